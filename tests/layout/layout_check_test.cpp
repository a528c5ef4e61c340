// The layout check: every screen the developer arguments open, in the whole
// application at the narrowest phone width (320 px) and the largest text
// (1.3), is searched for a label whose text is cut without an ellipsis, two
// widgets of one layout that overlap, a control that takes taps but is smaller
// than 44 × 44 px, and a control without a name for screen readers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <string>
#include <vector>

#include "e2e/player.hpp"
#include "platform/qt_env.hpp"
#include "shell/app_window.hpp"
#include "shell/game_app.hpp"
#include "shell/main_screen.hpp"
#include "support/qt_app.hpp"
#include "ui/tappable.hpp"

namespace tarrowen::test {
namespace {

constexpr int WIDTH = 320;
constexpr int MIN_TAP = 44;

QString describe(QWidget* w) {
  QString s = QString::fromLatin1(w->metaObject()->className());
  const QString name = spoken_name(w);
  if (!name.isEmpty())
    s += QStringLiteral(" \"%1\"").arg(name.left(40));
  else if (auto* l = qobject_cast<QLabel*>(w))
    s += QStringLiteral(" \"%1\"").arg(l->text().left(40));
  if (!w->objectName().isEmpty()) s += QStringLiteral(" #") + w->objectName();
  return s;
}

/// True when the label shows less of its text than it holds, without saying so.
bool cut_without_ellipsis(QLabel* l) {
  const QString text = l->text();
  if (text.isEmpty() || !l->pixmap().isNull()) return false;
  const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  if (box.width() <= 0 || box.height() <= 0) return false;
  const bool rich =
      l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
  if (rich) {
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setDocumentMargin(0);
    doc.setHtml(text);
    if (l->wordWrap()) {
      doc.setTextWidth(box.width());
      return doc.size().height() > box.height() + 2 || doc.idealWidth() > box.width() + 1;
    }
    return doc.idealWidth() > box.width() + 1;
  }
  if (text.endsWith(QChar(0x2026))) return false;
  const QFontMetrics fm(l->font());
  if (l->wordWrap()) {
    const QRect need =
        fm.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap | int(l->alignment()), text);
    // A word longer than the line cannot wrap: it runs past the edge.
    return need.height() > box.height() + 2 || need.width() > box.width() + 1;
  }
  return fm.horizontalAdvance(text) > box.width() + 1 || fm.height() > box.height() + 4;
}

/// The container that cuts `w` at its left or right edge, or null: a label
/// wider than the box that shows it loses its ends without an ellipsis. Boxes
/// that scroll sideways show the rest by scrolling.
QWidget* cut_sideways_by(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (auto* sa = qobject_cast<QScrollArea*>(p->parentWidget()); sa && sa->viewport() == p) {
      if (sa->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
          sa->horizontalScrollBar()->maximum() > 0)
        return nullptr;
    }
    const int left = w->mapTo(p, QPoint()).x();
    if (left < -1 || left + w->width() > p->width() + 1) return p;
    if (p->isWindow()) break;
  }
  return nullptr;
}

/// The widgets a layout places, its nested layouts' included.
void placed(QLayout* layout, std::vector<QWidget*>& out) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* w = item->widget())
      out.push_back(w);
    else if (QLayout* inner = item->layout())
      placed(inner, out);
  }
}

bool takes_taps(QWidget* w) {
  if (!w->isEnabled() || w->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
  if (auto* t = qobject_cast<Tappable*>(w)) return static_cast<bool>(t->on_tap);
  return qobject_cast<QAbstractButton*>(w) != nullptr;
}

/// True when `w` is one cell of a strip of tap cells laid edge to edge, so
/// that a finger anywhere on the strip lands on some cell (the top bar's
/// resources on a narrow phone). Such a cell must still be 44 px high.
bool in_touching_strip(QWidget* w) {
  QWidget* parent = w->parentWidget();
  if (!parent) return false;
  for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == w || !really_visible(other) || !takes_taps(other)) continue;
    const QRect a = w->geometry(), b = other->geometry();
    const bool same_row = a.top() == b.top() && a.height() == b.height();
    if (same_row && (a.right() + 1 == b.left() || b.right() + 1 == a.left())) return true;
  }
  return false;
}

/// Every fault of the window's visible widgets.
std::vector<std::string> faults(QWidget* window) {
  std::vector<std::string> out;
  auto fault = [&out](QWidget* w, const QString& what) {
    out.push_back((what + QStringLiteral(": ") + describe(w) +
                   QStringLiteral(" at %1,%2 %3×%4")
                       .arg(w->mapTo(w->window(), QPoint()).x())
                       .arg(w->mapTo(w->window(), QPoint()).y())
                       .arg(w->width())
                       .arg(w->height()))
                      .toStdString());
  };
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!really_visible(w)) continue;
    auto* l = qobject_cast<QLabel*>(w);
    if (l && cut_without_ellipsis(l))
      fault(w, QStringLiteral("cut label"));
    else if (l || qobject_cast<QAbstractButton*>(w))
      if (QWidget* box = cut_sideways_by(w)) fault(w, QStringLiteral("cut by %1").arg(describe(box)));
    if (takes_taps(w)) {
      const bool narrow = w->width() < MIN_TAP && !in_touching_strip(w);
      if (narrow || w->height() < MIN_TAP) fault(w, QStringLiteral("tap target under 44 px"));
      if (spoken_name(w).trimmed().isEmpty()) fault(w, QStringLiteral("no accessible name"));
    }
    if (QLayout* layout = w->layout()) {
      std::vector<QWidget*> kids;
      placed(layout, kids);
      for (size_t i = 0; i < kids.size(); ++i)
        for (size_t j = i + 1; j < kids.size(); ++j) {
          QWidget* a = kids[i];
          QWidget* b = kids[j];
          if (!really_visible(a) || !really_visible(b)) continue;
          const QRect overlap = a->geometry().intersected(b->geometry());
          if (overlap.width() > 1 && overlap.height() > 1)
            fault(a, QStringLiteral("overlaps %1").arg(describe(b)));
        }
    }
  }
  return out;
}

struct Screen {
  const char* name;
  DevArgs::Record args;
};

std::vector<Screen> screens() {
  const DevArgs::Record base{{"demo", "true"}, {"big", "true"}};
  auto with = [&base](std::initializer_list<std::pair<const std::string, std::string>> more) {
    DevArgs::Record r = base;
    for (const auto& kv : more) r[kv.first] = kv.second;
    return r;
  };
  return {
      {"village page", with({{"page", "0"}})},
      {"work page", with({{"page", "1"}})},
      {"ages page", with({{"page", "2"}})},
      {"last age, every building, crowns",
       with({{"page", "2"}, {"era", "9"}, {"built", "true"}, {"rich", "true"}})},
      {"stalled work", with({{"page", "1"}, {"stall", "true"}})},
      {"welcome back", with({{"away", "true"}})},
      {"village news", with({{"news", "true"}})},
      {"news bell", with({{"news", "bell"}})},
      {"settings", with({{"settings", "true"}})},
      {"settings display", with({{"settings", "display"}})},
      {"settings sound", with({{"settings", "sound"}})},
      {"settings gameplay", with({{"settings", "play"}})},
      {"settings village", with({{"settings", "village"}})},
      {"settings help", with({{"settings", "help"}})},
      {"settings shop", with({{"settings", "shop"}})},
      {"achievements", with({{"achievements", "true"}})},
      {"job sheet", with({{"page", "1"}, {"sheet", "true"}})},
      {"villager sheet", with({{"sheet", "0"}})},
      {"credits", with({{"credits", "true"}})},
      {"village stats", with({{"stats", "true"}})},
      {"new age", with({{"celebrate", "true"}})},
      {"dark", with({{"theme", "dark"}})},
      {"new game with the coach", {{"big", "true"}}},  // a fresh data folder: no demo
  };
}

class LayoutCheck : public ::testing::TestWithParam<Screen> {
 protected:
  static void SetUpTestSuite() {
    app();
    static QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
  }
};

TEST_P(LayoutCheck, NothingCutOverlappingOrTooSmall) {
  Platform::QtEnv env;
  ScopedEnv scoped(env);
  GameApp game(GetParam().args);
  game.window().resize(WIDTH, AppWindow::HEIGHT);
  game.show();
  ASSERT_TRUE(wait_for([&] { return game.window().main_screen() != nullptr; }, 15000));
  wait_ms(1500);  // sheets slide in, cards fade in, counters count up
  const std::vector<std::string> found = faults(&game.window());
  std::string all;
  for (const std::string& f : found) all += "\n  " + f;
  EXPECT_TRUE(found.empty()) << GetParam().name << ":" << all;
  game.window().close();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LayoutCheck, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<Screen>& i) {
                           std::string n = i.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace tarrowen::test
