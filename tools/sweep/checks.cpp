// What a player sees as broken in one laid-out screen: a label cut without an
// ellipsis, a label or button cut by the box that holds it, content wider than
// the box or the view that shows it, two widgets of one layout on top of each
// other, a control smaller than a finger, without a name for screen readers or
// with one that says nothing ("i", "x10", "+5"), a control that tells a screen
// reader another on/off state than it shows, and a toast or floater lying over
// a control of the frame.
#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <set>

#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/settings_switch.hpp"
#include "shell/toast_card.hpp"
#include "sweep/sweep.hpp"
#include "ui/access.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/tappable.hpp"
#include "ui/thin_bar.hpp"

namespace tarrowen::Sweep {

namespace {

constexpr int MIN_TAP = 44;

QString spoken_name(QWidget* w) {
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

bool really_visible(QWidget* w) { return w && w->isVisible() && !w->visibleRegion().isEmpty(); }

QString describe(QWidget* w) {
  QString s = QString::fromLatin1(w->metaObject()->className());
  QString name = spoken_name(w);
  if (name.isEmpty())
    if (auto* l = qobject_cast<QLabel*>(w)) name = l->text();
  name = name.simplified();
  if (!name.isEmpty()) s += QStringLiteral(" \"%1\"").arg(name.left(48));
  if (!w->objectName().isEmpty()) s += QStringLiteral(" #") + w->objectName();
  return s;
}

QString place(QWidget* w) {
  const QPoint at = w->mapTo(w->window(), QPoint());
  return QStringLiteral(" (%1×%2 at %3,%4)").arg(w->width()).arg(w->height()).arg(at.x()).arg(at.y());
}

// True when the label shows less of its text than it holds, without saying so.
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

bool is_viewport(QWidget* p) {
  auto* sa = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
  return sa && sa->viewport() == p;
}

// The container that cuts `w` off at one of its edges, or null. A scroll
// area's view shows the rest by scrolling: it cuts nothing, and its own box
// is what is checked above it.
QWidget* cut_by(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (is_viewport(p)) return nullptr;
    const QRect r(w->mapTo(p, QPoint()), w->size());
    if (r.left() < -1 || r.right() > p->width() || r.top() < -1 || r.bottom() > p->height()) return p;
    if (p->isWindow()) break;
  }
  return nullptr;
}

// The widgets a layout places, its nested layouts' included.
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

// True when `w` is one cell of a strip of tap cells laid edge to edge, so
// that a finger anywhere on the strip lands on some cell (the top bar's
// resources on a narrow phone). Such a cell must still be 44 px high.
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

bool under(QWidget* w, const std::vector<QWidget*>& roots) {
  for (QWidget* r : roots)
    if (w == r || r->isAncestorOf(w)) return true;
  return false;
}

QRect on_window(QWidget* w) { return QRect(w->mapTo(w->window(), QPoint()), w->size()); }

// What is wrong with the name a screen reader says for `w`, or nothing.
QString name_fault(QWidget* w) {
  const QString name = spoken_name(w).trimmed();
  if (name.isEmpty()) return QStringLiteral("without an accessible name");
  if (Access::is_bare(name))
    return QStringLiteral("with an accessible name that says nothing (\"%1\")").arg(name);
  return QString();
}

// What is wrong with the on/off state `b` tells a screen reader against what it shows, or nothing.
QString state_fault(QAbstractButton* b) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
  if (!a) return QString();
  const QAccessible::State st = a->state();
  if (auto* sw = b->findChild<Switch*>()) {
    if (!st.checkable) return QStringLiteral("shows a switch but tells no on/off state");
    if (st.checked != sw->on())
      return QStringLiteral("tells a screen reader another state than its switch shows");
    return QString();
  }
  if (!b->isCheckable()) return QString();
  if (!st.checkable || st.checked != b->isChecked())
    return QStringLiteral("tells a screen reader another checked state than it shows");
  if (const QButtonGroup* g = b->group(); g && b->isChecked()) {
    int on = 0;
    for (QAbstractButton* o : g->buttons()) on += o->isChecked() ? 1 : 0;
    if (on > 1) return QStringLiteral("%1 choices of its group shown chosen at once").arg(on);
  }
  return QString();
}

}  // namespace

std::vector<Finding> check(const std::vector<QWidget*>& roots, MainScreen* screen) {
  std::vector<Finding> out;
  std::set<std::pair<std::string, std::string>> seen;
  auto fault = [&](QWidget* w, const QString& what) {
    std::string who = describe(w).toStdString();
    if (!seen.insert({who, what.toStdString()}).second) return;
    out.push_back({who, (what + place(w)).toStdString()});
  };
  if (roots.empty()) return out;
  QWidget* window = roots.front()->window();
  const int window_w = window->width();
  for (QWidget* root : roots) {
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.prepend(root);
    for (QWidget* w : all) {
      if (!really_visible(w)) continue;
      // Wider than the screen: the outermost widget that runs past its edge.
      const QRect r = on_window(w);
      if ((r.left() < -1 || r.right() > window_w) && w->parentWidget() && !is_viewport(w->parentWidget())) {
        const QRect pr = on_window(w->parentWidget());
        if (pr.left() >= -1 && pr.right() <= window_w)
          fault(w, QStringLiteral("runs past the screen's edge"));
      }
      if (auto* sa = qobject_cast<QScrollArea*>(w); sa && sa->widget() && sa->widget()->isVisible()) {
        const int over = sa->widget()->width() - sa->viewport()->width();
        if (over > 1 || sa->horizontalScrollBar()->maximum() > 0)
          fault(sa, QStringLiteral("content wider than its view by %1 px").arg(std::max(over, 1)));
      }
      if (QLayout* layout = w->layout(); layout && !is_viewport(w)) {
        const int need = layout->minimumSize().width();
        if (need > w->width() + 1)
          fault(w, QStringLiteral("content needs %1 px, has %2").arg(need).arg(w->width()));
      }
      // Laid out narrower than it can be drawn: a row that places its children by hand gave it less.
      if (w->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored && !is_viewport(w) && !w->isWindow()) {
        const int least = w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width();
        if (least > w->width() + 1)
          fault(w, QStringLiteral("squeezed below its minimum (%1 px, has %2)").arg(least).arg(w->width()));
      }
      auto* l = qobject_cast<QLabel*>(w);
      if (l && cut_without_ellipsis(l)) fault(w, QStringLiteral("label cut without an ellipsis"));
      if (auto* b = qobject_cast<QAbstractButton*>(w); b && !b->text().isEmpty()) {
        // A button that wraps its text says how tall its text needs it; one that does not must be wide
        // enough.
        if (b->hasHeightForWidth()) {
          const int need = b->heightForWidth(b->width());
          if (need > b->height() + 1)
            fault(w, QStringLiteral("button text cut by its box (needs %1 px high)").arg(need));
          // A word wider than the line's room is broken in two. The room is the width less what the
          // button asks beside its text: a text of one line asks its own width plus that.
          const QFontMetrics fm(b->font());
          const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 6;
          const int text_w = fm.horizontalAdvance(b->text());
          const int beside = text_w <= 300 ? b->sizeHint().width() - text_w - icon : -1;
          // Only the kit's own buttons, and only while the text wraps (a one-line button draws smaller).
          const bool wraps = b->heightForWidth(b->width()) > b->heightForWidth(1 << 16);
          if (qobject_cast<Button*>(b) && wraps && beside >= 0) {
            const int room = b->width() - beside - icon;
            for (const QString& word : b->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
              if (fm.horizontalAdvance(word) > room + 1) {
                fault(w, QStringLiteral("a word of its text broken across lines (\"%1\")").arg(word));
                break;
              }
          }
        } else if (QFontMetrics(b->font()).horizontalAdvance(b->text()) > b->contentsRect().width()) {
          fault(w, QStringLiteral("button text cut by its box"));
        }
      }
      if (l || qobject_cast<QAbstractButton*>(w))
        if (QWidget* box = cut_by(w)) fault(w, QStringLiteral("cut by %1").arg(describe(box)));
      if (takes_taps(w)) {
        const bool narrow = w->width() < MIN_TAP && !in_touching_strip(w);
        if (narrow || w->height() < MIN_TAP) fault(w, QStringLiteral("control under 44 × 44 px"));
        if (const QString why = name_fault(w); !why.isEmpty()) fault(w, QStringLiteral("control ") + why);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
          if (const QString why = state_fault(b); !why.isEmpty()) fault(w, why);
      }
      // A bar says what it measures; its value comes with it.
      if (qobject_cast<ThinBar*>(w) || qobject_cast<QScrollBar*>(w))
        if (const QString why = name_fault(w); !why.isEmpty()) fault(w, QStringLiteral("bar ") + why);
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
  }

  // Toasts and floaters lie over the pages, never over the frame's own controls.
  if (!screen) return out;
  std::vector<QWidget*> floating;
  for (QWidget* w : screen->findChildren<ToastCard*>(Qt::FindDirectChildrenOnly))
    if (really_visible(w)) floating.push_back(w);
  if (QWidget* fx = screen->fx_layer())
    for (QWidget* w : fx->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (really_visible(w)) floating.push_back(w);
  if (floating.empty()) return out;
  std::vector<QWidget*> pages;
  for (int i = 0; i < 3; ++i) pages.push_back(screen->scroller(i));
  std::vector<QWidget*> overlays = {screen->overlay()};
  for (QWidget* f : floating) {
    const QRect fr = on_window(f);
    if (fr.left() < 0 || fr.right() >= window_w) fault(f, QStringLiteral("runs past the screen's edge"));
    for (QWidget* c : window->findChildren<QWidget*>()) {
      if (!really_visible(c) || !takes_taps(c) || under(c, {f}) || under(c, pages) || under(c, overlays))
        continue;
      if (c->isAncestorOf(f)) continue;
      const QRect overlap = fr.intersected(on_window(c));
      if (overlap.width() > 1 && overlap.height() > 1)
        fault(f, QStringLiteral("drawn over %1").arg(describe(c)));
    }
  }
  return out;
}

}  // namespace tarrowen::Sweep
