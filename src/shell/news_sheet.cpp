/*
 * Shows the stored entries as cards and leads from a card's button to the page or sheet its entry
 * names. open() has row() build a card from each entry, then marks the entries seen and refreshes
 * the bell before the panel opens. A press reaches go() by way of the event loop, with the target
 * and argument the entry was filed with. A NewsSheet holds just a reference to the screen and is
 * made as a temporary wherever one is needed, so callbacks must capture the screen and not the
 * sheet object.
 */
#include "shell/news_sheet.hpp"

#include <QBoxLayout>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/notices.hpp"
#include "core/numeric.hpp"
#include "shell/main_screen.hpp"
#include "shell/news_feed.hpp"
#include "shell/settings_panel.hpp"
#include "shell/top_bar.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/resource_info.hpp"
#include "ui/sound.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }

// An entry's age and its "New" chip: side by side where both fit, else the chip under the age. The age
// wraps only at plain spaces ("12 min" holds together), so it is never given less than its widest piece.
class AgeLine : public QWidget {
 public:
  static constexpr int GAP = 6;

  AgeLine(Label* age, QWidget* chip) : age_(age), chip_(chip) {
    // Both become children of this widget, which then owns them; no layout manages them, so
    // place() sets their geometry by hand.
    age_->setParent(this);
    if (chip_) chip_->setParent(this);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override { return place(w, false); }
  QSize sizeHint() const override {
    const int w = one_line() + (chip_ ? GAP + chip_->sizeHint().width() : 0);
    return {w, place(w, false)};
  }
  QSize minimumSizeHint() const override {
    // The narrowest width that still works is the wider of the chip and the longest unbreakable
    // piece. With pieces of 40 and 24 pixels and a chip of 34, that is 41.
    int w = chip_ ? chip_->sizeHint().width() : 0;
    for (const QString& piece : age_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
      w = std::max(w, age_->fontMetrics().horizontalAdvance(piece) + 1);
    return {w, place(w, false)};
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    place(width(), true);
  }

 private:
  int one_line() const { return age_->fontMetrics().horizontalAdvance(age_->text()) + 1; }
  // Lays the two out at width w (when apply) and returns the height they take.
  int place(int w, bool apply) const {
    const QSize chip = chip_ ? chip_->sizeHint() : QSize();
    // With an age line of 80 and a chip of 34, a width of 120 (80 + 6 + 34) fits both side by
    // side; at 119 the chip drops 2 pixels below the age.
    if (chip_ && one_line() + GAP + chip.width() <= w) {
      const int ah = age_->heightForWidth(one_line());
      const int h = std::max(ah, chip.height());
      if (apply) {
        age_->setGeometry(0, (h - ah) / 2, one_line(), ah);
        chip_->setGeometry(one_line() + GAP, (h - chip.height()) / 2, chip.width(), chip.height());
      }
      return h;
    }
    // The width can be 0 before the first layout, so the height is asked for at least one pixel.
    const int ah = age_->heightForWidth(std::max(1, w));
    if (apply) {
      age_->setGeometry(0, 0, w, ah);
      if (chip_) chip_->setGeometry(0, ah + 2, chip.width(), chip.height());
    }
    return chip_ ? ah + 2 + chip.height() : ah;
  }
  Label* age_;
  QWidget* chip_;
};
}  // namespace

void NewsSheet::open() {
  GameState& s = m_.state();
  const int64_t now = to_whole(env().unix_time());
  Box* col = Kit::vbox(8);
  const Json list = Notices::entries(s);  // a copy: marking them seen below must not touch the rows
  if (list.empty()) {
    Label* quiet =
        Kit::para(QStringLiteral("All quiet for now. News from your village will show up here."), 15, true);
    quiet->setObjectName(QStringLiteral("news_empty"));
    col->add(quiet);
  } else {
    for (const Json& e : list) col->add(row(s, e, now));
  }
  col->add_stretch(1);
  Notices::mark_seen(s);
  // This has to follow mark_seen(), or the badge would still reflect the entries as unseen.
  m_.top_bar()->refresh_bell(s);
  m_.open_panel(QStringLiteral("Village news"), col, {},
                News::sheet_min_height(static_cast<int>(list.size())), 0.75);
}

QWidget* NewsSheet::row(GameState& s, const Json& e, int64_t now) {
  const bool done = Notices::done(s, e);
  // An entry without the field, or with anything but true in it, counts as unseen.
  const bool seen = Js::find(e, "seen") && e.at("seen") == true;
  const QString text = qs(Js::text(e, "text"));
  const QString go_to = qs(Js::text(e, "go"));
  const QString arg = qs(Js::display_text(e.contains("arg") ? e.at("arg") : Json("")));

  Panel* card = Kit::panel(QStringLiteral("Card"));
  card->setObjectName(QStringLiteral("news_row"));
  auto* row = new QHBoxLayout(card);
  row->setSpacing(10);
  IconView* icon = Icons::rect(qs(Notices::icon(e)), 28);
  if (done) Tween::set_opacity(icon, 0.4);
  row->addWidget(icon, 0, Qt::AlignVCenter);

  auto* mid = new QVBoxLayout();
  mid->setSpacing(2);
  Label* body = Kit::para(text, 15, done);
  Kit::shrink_to_fit(body, 12);
  mid->addWidget(body);
  const QString age = qs(Notices::ago(Js::whole(e, "t", now), now));
  // It wraps: on a narrow phone with large text the row keeps its "Show me" button in view.
  Label* age_label = Kit::para(age + (done ? QStringLiteral(", done") : QString()), 12, true);
  Panel* chip = nullptr;
  // A finished entry gets no chip even when it is unseen, as its check mark and dimmed icon
  // already tell its state.
  if (!seen && !done) {
    chip = Kit::chip(QStringLiteral("New"), QString(), 11);
    chip->setObjectName(QStringLiteral("news_new"));
  }
  mid->addWidget(new AgeLine(age_label, chip));
  row->addLayout(mid, 1);

  // An entry has a check mark when done, a button when it is open and has a target, and neither
  // when it is open without one.
  if (done) {
    IconView* check = Icons::rect(QStringLiteral("check"), 22);
    Tween::set_opacity(check, 0.6);
    row->addWidget(check, 0, Qt::AlignVCenter);
  } else if (!go_to.isEmpty()) {
    Button* show = Kit::button(QStringLiteral("Show me"));
    show->setObjectName(QStringLiteral("news_go"));
    show->set_min_height(48);
    show->setMinimumHeight(48);
    // It wraps before the entry's own words are squeezed past their longest one.
    show->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QFont f = show->font();
    // The size follows the player's text scale: at 1.5 it is 21 pixels.
    f.setPixelSize(static_cast<int>(std::lround(14 * UiTheme::display().text_scale)));
    show->setFont(f);
    MainScreen* m = &m_;
    QPointer<MainScreen> guard(m);
    // This NewsSheet may be long gone when the button is pressed, so the lambda holds copies of
    // the two strings and a guarded pointer to the screen, from which a new sheet object is made.
    QObject::connect(show, &QPushButton::clicked, show, [guard, go_to, arg] {
      Sound::play("click");
      // After the press: the sheet holding this button is replaced.
      QTimer::singleShot(0, guard, [guard, go_to, arg] {
        if (guard) NewsSheet(*guard).go(go_to, arg);
      });
    });
    row->addWidget(show, 0, Qt::AlignVCenter);
  }
  card->setAccessibleName(
      QStringLiteral("%1, %2%3").arg(text, age, done ? QStringLiteral(", done") : QString()));
  return card;
}

void NewsSheet::go(const QString& go_to, const QString& arg) {
  GameState& s = m_.state();
  MainScreen* m = &m_;
  // Handed to the sheets opened below as their way back; it builds the news afresh, so the entries
  // then show as seen.
  auto back = [m] { NewsSheet(*m).open(); };
  if (go_to == QLatin1String("villager")) {
    // Villagers are found by name, the argument their "spec" entries are filed with, and the first
    // match wins. When no villager bears the name, the loop ends and the overlay is just closed.
    for (size_t i = 0; i < s.villagers.size(); ++i)
      if (qs(s.villagers[i].name) == arg) {
        m_.open_villager(static_cast<int>(i), back);
        // Where no villager sheet opened, the villager's card on the Work page is the next best place.
        if (m_.sheet_title() == QLatin1String("Village news")) {
          m_.clear_overlay();
          m_.go_page(Kit::PAGE_WORK);
        }
        return;
      }
    m_.clear_overlay();
  } else if (go_to == QLatin1String("work") || go_to == QLatin1String("village") ||
             go_to == QLatin1String("ages")) {
    m_.clear_overlay();
    m_.go_page(go_to == QLatin1String("work")   ? Kit::PAGE_WORK
               : go_to == QLatin1String("ages") ? Kit::PAGE_AGES
                                                : Kit::PAGE_VILLAGE);
  } else if (go_to == QLatin1String("shop")) {
    SettingsPanel::open(m_, QStringLiteral("shop"));
  } else if (go_to == QLatin1String("achievements")) {
    m_.open_achievements(back);
  } else if (go_to == QLatin1String("res")) {
    const std::string r = arg.toStdString();
    // An argument that names no known resource ends here with the news sheet left open, before the
    // label and info text are looked up.
    if (Defs::resource_index(r) < 0) return;
    m_.open_info(qs(Eras::label(s, "resources", r)), ResourceInfo::text(s, r));
  }
}

}  // namespace tarrowen
