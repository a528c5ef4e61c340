// The settings sheet's sections: what each one holds and what each control writes.
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <memory>

#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "core/notify.hpp"
#include "core/perks.hpp"
#include "core/products.hpp"
#include "core/save_system.hpp"
#include "core/settings.hpp"
#include "core/simulation/mechanics.hpp"
#include "shell/credits_sheet.hpp"
#include "shell/guide_coach.hpp"
#include "shell/import_sheet.hpp"
#include "shell/main_screen.hpp"
#include "shell/settings_panel.hpp"
#include "shell/shop_panel.hpp"
#include "shell/stats_sheet.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

// Passes the length along because a string_view need not end in a null character.
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }

// Where the sheet's switches store: the settings table, telling its listeners.
Settings::Changes& changes(MainScreen* hud) { return hud->game()->settings_changes; }

// Strict parsing turns a malformed address into an invalid QUrl instead of a silently corrected
// one.
void open_link(const QString& url) { QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode)); }

// The tour starts again from its first step not yet done, with a coach on the main screen.
void replay_first_steps(MainScreen& hud) { GuideCoach::replay(hud); }

}  // namespace

// The callbacks given to the builders only write to the settings table; add_choice and add_switch
// save the game after calling them. Controls show the values read while the page is built, and
// later change only through their own clicks.
void SettingsPanel::display() {
  const GameState& now = state();
  Box* look = add_group(QStringLiteral("Look"));
  add_choice(
      look, QStringLiteral("Theme"),
      [](const Json& v) {
        // Reading a string out of another kind of value would fail, so such a value becomes an
        // empty text and, like an unknown theme name, gives an empty explanation.
        const std::string t = v.is_string() ? v.get<std::string>() : std::string();
        if (t == "auto") return QStringLiteral("Follows your phone's light or dark mode");
        if (t == "light") return QStringLiteral("Always light");
        if (t == "dark") return QStringLiteral("Always dark, easy on the eyes at night");
        return QString();
      },
      {{"auto", QStringLiteral("Phone")},
       {"light", QStringLiteral("Light")},
       {"dark", QStringLiteral("Dark")}},
      Settings::stored(now.settings, Settings::THEME),
      [this](const Json& v) { changes(hud_).set(state(), Settings::THEME, Js::as_text(v)); });
  gap_line(look);
  // The one choice here that does not write its setting directly: set_text_size() first stores the
  // scroll position, scaled to the new size.
  add_choice(
      look, QStringLiteral("Text size"),
      [](const Json&) { return QStringLiteral("The screen redraws at the new size"); },
      {{1.0, QStringLiteral("100%")}, {1.15, QStringLiteral("115%")}, {1.3, QStringLiteral("130%")}},
      Settings::stored(now.settings, Settings::TEXT_SCALE),
      [this](const Json& v) { set_text_size(Js::as_num(v, 1.0)); });
  gap_line(look);
  // The explanation is a worked sample: example() formats 1234567 in the notation being offered,
  // so the line changes with each new choice.
  add_choice(
      look, QStringLiteral("Numbers"),
      [](const Json& v) { return QStringLiteral("Big numbers look like %1").arg(example(Js::as_text(v))); },
      {{"standard", QStringLiteral("Standard")},
       {"scientific", QStringLiteral("Scientific")},
       {"engineering", QStringLiteral("Engineering")}},
      Settings::stored(now.settings, Settings::NOTATION),
      [this](const Json& v) { changes(hud_).set(state(), Settings::NOTATION, Js::as_text(v)); });

  Box* motion = add_group(QStringLiteral("Motion"));
  // The choice shows the rate in force.
  const int64_t fps = Settings::get(now, Settings::FPS);
  add_choice(
      motion, QStringLiteral("Frame rate"),
      [](const Json& v) {
        // same() compares numbers by value, so 60 matches whether it is held as a whole number or
        // as 60.0.
        return same(v, 60) ? QStringLiteral("Smoother, uses more battery") : QStringLiteral("Saves battery");
      },
      {{30, QStringLiteral("30 fps")}, {60, QStringLiteral("60 fps")}}, fps,
      [this](const Json& v) { changes(hud_).set(state(), Settings::FPS, Js::as_whole(v)); });
  gap_line(motion);
  add_switch(motion, QStringLiteral("Floating numbers"),
             QStringLiteral("\"+1 Wood\" rising from busy villagers"), Settings::get(now, Settings::FLOATERS),
             [this](bool on) { changes(hud_).set(state(), Settings::FLOATERS, on); });
  gap_line(motion);
  add_switch(motion, QStringLiteral("Reduce motion"),
             QStringLiteral("Calmer villager animations, no bounces"),
             Settings::get(now, Settings::REDUCE_MOTION),
             [this](bool on) { changes(hud_).set(state(), Settings::REDUCE_MOTION, on); });
}

// The two sliders write while they are dragged and save on release; the haptics switch writes and
// saves on each click.
void SettingsPanel::sound() {
  Box* col = add_group({});
  add_slider(col, Settings::MUSIC_VOL, QStringLiteral("Music"));
  gap_line(col);
  add_slider(col, Settings::SOUND_VOL, QStringLiteral("Sound effects"));
  gap_line(col);
  add_switch(col, QStringLiteral("Haptics"), QStringLiteral("Gentle vibration on taps and purchases"),
             Settings::get(state(), Settings::HAPTICS),
             [this](bool on) { changes(hud_).set(state(), Settings::HAPTICS, on); });
}

void SettingsPanel::play() {
  const GameState& s = state();
  // Without the manager mechanic the whole group is left out, so the page then starts with the
  // notifications.
  if (Mechanics::has(s, Mechanics::MANAGER)) {
    // The perk halves the interval shown, and the text rounds it to whole seconds: an interval of
    // 15 would become 7.5 and read as 8.
    const double every = Mechanics::MANAGER_SECONDS / (Perks::has(s, "keen_manager") ? 2.0 : 1.0);
    Box* helpers = add_group(QStringLiteral("Helpers"));
    add_switch(helpers, QStringLiteral("Manager"),
               QStringLiteral("Buys the cheapest affordable building every %1\u00A0seconds")
                   .arg(static_cast<int>(std::lround(every))),
               Settings::get(s, Settings::MANAGER),
               [this](bool on) { changes(hud_).set(state(), Settings::MANAGER, on); });
  }
  Box* notes = add_group(QStringLiteral("Notifications"));
  MainScreen* hud = hud_;
  // The reminder comes when the villagers' offline shift is over, so the line says that.
  add_switch(notes, QStringLiteral("Villagers stopped"),
             QStringLiteral("One note when your villagers' offline shift ends and they stop working"),
             Settings::get(s, Settings::NOTIFICATIONS), [this, hud](bool on) {
               changes(hud).set(state(), Settings::NOTIFICATIONS, on);
               // Permission is asked for only when the switch goes on, after the choice is stored;
               // the choice stays stored whatever the player answers. A screen with no notifier
               // skips the question.
               if (on && hud->notify()) hud->notify()->ask_permission();
             });
  Box* guide = add_group(QStringLiteral("Guide"));
  add_link(guide, QStringLiteral("Show first steps again"),
           QStringLiteral("The guide for a new village; steps you have done are skipped"), {}, [hud] {
             // The replay is started first and the overlay cleared after it, because the coach
             // works on the main screen that this sheet covers.
             replay_first_steps(*hud);
             hud->clear_overlay();
           });
}

// The Amber balance, the achievement count and the shop mark are read once, while the page is
// built. Coming back through SettingsPanel::open() builds a new page and so reads them afresh.
void SettingsPanel::village() {
  const GameState& s = state();
  MainScreen* hud = hud_;
  Box* col = add_group({});
  SettingsRow* shop = add_link(
      col, QStringLiteral("Shop"), QStringLiteral("Amber unlocks and monuments, all earned by playing"),
      QStringLiteral("%1 Amber").arg(s.gems), [hud] { SettingsPanel::open(*hud, QStringLiteral("shop")); });
  // Must follow add_link(), since the dot is placed relative to the chevron that add_link() puts
  // last in the row.
  if (Products::shop_ready(s)) add_mark(shop);
  gap_line(col);
  add_link(col, QStringLiteral("Village stats"), QStringLiteral("Everything your village has ever made"), {},
           [hud] { StatsSheet(*hud).open(); });
  gap_line(col);
  // The way back from the achievements is kept by another page and may run after this panel is
  // gone, so it holds a guarded pointer to the screen and nothing of the panel.
  QPointer<MainScreen> self(hud);
  add_link(col, QStringLiteral("Achievements"), QStringLiteral("Stars for milestones, each with a reward"),
           QStringLiteral("%1 / %2").arg(Achievements::done_count(s)).arg(Achievements::LIST.size()),
           [hud, self] {
             // The click handler in add_link() has already stored the scroll position, so going
             // back to this section can reopen it at the same place.
             hud->open_achievements([self] {
               if (self) SettingsPanel::open(*self, QStringLiteral("village"));
             });
           });

  Box* code = add_group(QStringLiteral("Save code"));
  // A plain row and not a link: it opens no page, so it needs neither a chevron nor a remembered
  // scroll position.
  SettingsRow* copy =
      add_row(code, QStringLiteral("Copy save code"),
              QStringLiteral("Your whole village as one line of text, to keep safe or move to a new phone"));
  copy->setObjectName(QStringLiteral("copy_code"));
  connect(copy, &QAbstractButton::clicked, this, [this, copy] {
    // Saved first, so the code and the file on disk hold the same village.
    save();
    if (QClipboard* clip = QGuiApplication::clipboard())
      clip->setText(QString::fromStdString(SaveSystem::export_code(state())));
    copy->sub()->setText(QStringLiteral("Copied. Paste it somewhere safe."));
    Sound::play("collect");
  });
  gap_line(code);
  // The click handler needs the row that add_link() has yet to return. The shared holder is made
  // first, captured empty and filled by the assignment; as it holds a QPointer, it reads null once
  // the row is destroyed.
  auto load = std::make_shared<QPointer<SettingsRow>>();
  *load = add_link(code, QStringLiteral("Load a save code"),
                   QStringLiteral("Copy a save code first, then tap here"), {}, [hud, load] {
                     // The order matters: open_clipboard() runs first and may replace this sheet,
                     // so the row is looked at only after it returns. Success, or a row that is
                     // gone, ends here.
                     if (ImportSheet(*hud).open_clipboard() || !*load) return;
                     // A toast would lie under this sheet: the refusal shows in the row just tapped.
                     Label* sub = (*load)->sub();
                     sub->setText(ImportSheet::refused_text());
                     sub->set_fixed_colour(UiTheme::P.warn);
                     sub->show();
                     (*load)->setAccessibleDescription(ImportSheet::refused_text());
                     // Once the row has grown with its longer line, it is scrolled wholly into view.
                     QTimer::singleShot(0, *load, [row = *load] {
                       if (!row) return;
                       // Delivers the pending layout requests now; otherwise the scroll area would
                       // measure the row at its old, shorter height and could leave the last line
                       // out of view.
                       QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                       // Walks up to the nearest enclosing scroll area and stops there; with none
                       // above the row, nothing is scrolled.
                       for (QWidget* p = row->parentWidget(); p; p = p->parentWidget())
                         if (auto* sa = qobject_cast<QScrollArea*>(p)) {
                           // Keeps 16 pixels free above or below the row and asks for no sideways
                           // margin.
                           sa->ensureWidgetVisible(row, 0, 16);
                           break;
                         }
                     });
                   });
  (*load)->setObjectName(QStringLiteral("load_code"));
}

// The shop page is one ready-made widget and uses none of the row builders. Without a game it
// stays empty.
void SettingsPanel::shop() {
  if (hud_->game()) column()->addWidget(new ShopPanel(*hud_->game()));
}

void SettingsPanel::help() {
  MainScreen* hud = hud_;
  Box* col = add_group({});
  // Rows that depend on an address are left out when it is empty. Each later row asks gap_line()
  // for its divider, which draws none in an empty group, so the first row shown has no line above
  // it whichever rows are missing.
  if (!feedback_.isEmpty())
    add_link(
        col, QStringLiteral("Send feedback"),
        QStringLiteral("Opens an email with the game version and your village summary, nothing personal"), {},
        [hud] { SettingsPanel::send_feedback(*hud); });
  if (!privacy_.isEmpty()) {
    gap_line(col);
    // The handler keeps its own copy of the address, so it does not read the panel's member when
    // clicked.
    add_link(col, QStringLiteral("Privacy policy"),
             QStringLiteral("Your village stays on this phone. Opens the full policy"), {},
             [url = privacy_] { open_link(url); });
  }
  // Like feedback and privacy: a row that would open nothing is not shown.
  if (const QString tip = qs(Products::SUPPORT_URL); !tip.isEmpty()) {
    gap_line(col);
    add_link(col, QStringLiteral("Support the game"),
             QStringLiteral(
                 "The game is free and sells nothing. A gift on Mossbell is welcome and unlocks nothing"),
             {}, [tip] { open_link(tip); });
  }
  gap_line(col);
  add_link(col, QStringLiteral("Credits and licences"),
           QStringLiteral("The people whose work made this village"), {},
           [hud] { CreditsSheet(*hud, hud).open(); });
}

}  // namespace tarrowen
