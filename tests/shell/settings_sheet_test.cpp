/*
 * Tests the settings sheet from its section summaries to a text-size change that survives a
 * reload. Most tests open a section through SettingsPanel::open, find rows and choices by their
 * visible titles, press them, and then compare the game's settings, the row's own text, the sounds
 * played and the save file. SaveWatch and SoundLog record only what happens after they are
 * created, so they are set up after the sheet opens and before the press under test.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <filesystem>

#include "core/guide.hpp"
#include "core/perks.hpp"
#include "core/products.hpp"
#include "core/save_system.hpp"
#include "shell/main_screen.hpp"
#include "shell/settings_panel.hpp"
#include "shell/settings_sections.hpp"
#include "shell/settings_switch.hpp"
#include "shell/top_bar.hpp"
#include "shell_env.hpp"
#include "support/fake_scheduler.hpp"
#include "support/sound_log.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_ms;
using test::wait_until;

// Looks the panel up anew on each call and gives null when none is open, so the helpers below keep
// no pointer to a panel that navigation may have replaced.
SettingsPanel* open_panel(MainScreen& m) { return test::in_overlay<SettingsPanel>(m, "settings_panel"); }

// Null means either that no panel is open or that no row has this exact title. A test that expects
// a row to be missing should therefore also find one that is there.
SettingsRow* row(MainScreen& m, const QString& title) {
  if (SettingsPanel* p = open_panel(m))
    for (SettingsRow* r : p->findChildren<SettingsRow*>())
      if (r->title()->text() == title) return r;
  return nullptr;
}

// Choices share one object name, so the accessible name tells them apart.
QWidget* choice(MainScreen& m, const QString& title) {
  if (SettingsPanel* p = open_panel(m))
    for (QWidget* c : p->findChildren<QWidget*>(QStringLiteral("choice")))
      if (c->accessibleName() == title) return c;
  return nullptr;
}

// The search stays inside one choice, so an equal label under another title cannot match. The
// label must match exactly.
Button* choice_button(MainScreen& m, const QString& title, const QString& label) {
  if (QWidget* c = choice(m, title))
    for (Button* b : c->findChildren<Button*>(QStringLiteral("choice_button")))
      if (b->text() == label) return b;
  return nullptr;
}

// A missing choice, a missing label and an empty explanation all give an empty string, so an empty
// result alone does not prove that the choice exists.
QString explain(MainScreen& m, const QString& title) {
  QWidget* c = choice(m, title);
  Label* l = c ? c->findChild<Label*>(QStringLiteral("explain")) : nullptr;
  return l ? l->text() : QString();
}

/// Whether a press saved: the save file is removed first and comes back only with a save.
struct SaveWatch {
  std::filesystem::path file;
  // Removing a file that is not there is no error, so this also works before the first save. Once
  // the file is back, saved() stays true, so each press that is judged by itself needs a new
  // watch.
  explicit SaveWatch(const ScreenRig& rig) : file(rig.folder / "save.json") { std::filesystem::remove(file); }
  bool saved() const { return std::filesystem::exists(file); }
};

TEST(SettingsSections, SummariesReadTheSettingsWithTheirDefaults) {
  struct Case {
    const char* section;
    Json settings;
    int age;
    const char* text;
  };
  // The odd rows fix the fallbacks: an unknown theme or frame rate reads as the default, a volume
  // of 140 is held to 100%, a volume of 0 reads as off, and the sound switch wins over its volume.
  // The gameplay line names the first steps at age 0 and the manager at age 6. The shop has no
  // summary.
  const Case cases[] = {
      {"display", Json::object(), 0, "Phone theme, 100%, 30 fps"},
      {"display", {{"theme", "dark"}, {"text_scale", 1.15}, {"fps", 60.0}}, 0, "Dark, 115%, 60 fps"},
      {"display", {{"theme", "sepia"}, {"fps", 45}}, 0, "Phone theme, 100%, 30 fps"},
      {"sound", Json::object(), 0, "Music 60%, sound 80%, haptics on"},
      {"sound", {{"music_vol", 0}}, 0, "Music off, sound 80%, haptics on"},
      {"sound",
       {{"music_vol", 35}, {"sound_vol", 140}, {"haptics", false}},
       0,
       "Music 35%, sound 100%, haptics off"},
      {"sound", {{"sound", false}}, 0, "Music 60%, sound off, haptics on"},
      {"play", Json::object(), 0, "First steps, notifications on"},
      {"play", {{"manager", false}, {"notifications", false}}, 6, "Manager off, notifications off"},
      {"village", Json::object(), 0, "0 of 20 achievements, Shop, stats, save code"},
      {"help", Json::object(), 0, "Feedback, privacy and credits"},
      {"shop", Json::object(), 0, ""},
  };
  for (const Case& c : cases) {
    GameState s;
    s.settings = c.settings;
    s.age = c.age;
    EXPECT_EQ(Sections::summary(QString::fromLatin1(c.section), s), QString::fromLatin1(c.text)) << c.text;
  }
  EXPECT_EQ(Sections::title_of(QStringLiteral("shop")), QStringLiteral("Shop"));
  EXPECT_EQ(Sections::title_of(QStringLiteral("play")), QStringLiteral("Gameplay"));
  // An unknown id falls back to the title of the top page.
  EXPECT_EQ(Sections::title_of(QStringLiteral("nowhere")), QStringLiteral("Settings"));
  EXPECT_EQ(Sections::parent_of(QStringLiteral("shop")), QStringLiteral("village"));
  // An empty parent means that the section hangs directly under the top page.
  EXPECT_EQ(Sections::parent_of(QStringLiteral("sound")), QString());
}

TEST(SettingsPanel, NumberSamplesAndValueMatching) {
  // The starting notation is set by hand, so the later check that it came back does not depend on
  // an earlier test.
  UiTheme::set_option(&DisplayOptions::notation, "standard");
  EXPECT_EQ(SettingsPanel::example("standard"), QStringLiteral("1.23M"));
  EXPECT_EQ(SettingsPanel::example("scientific"), QStringLiteral("1.23e6"));
  EXPECT_EQ(SettingsPanel::example("engineering"), QStringLiteral("1.23e6"));
  EXPECT_EQ(UiTheme::display().notation, "standard");  // only borrowed for the sample
  EXPECT_TRUE(SettingsPanel::same(60.0, 60));
  // In binary floating point 1.1 + 0.05 is not exactly 1.15, so the comparison needs a tolerance.
  // Without one, a stored scale could fail to match its own button.
  EXPECT_TRUE(SettingsPanel::same(1.15, 1.1 + 0.05));
  EXPECT_FALSE(SettingsPanel::same(1.15, 1.3));
  EXPECT_TRUE(SettingsPanel::same("dark", "dark"));
  EXPECT_FALSE(SettingsPanel::same("60", 60.5));
}

TEST(SettingsSheet, TopPageListsTheSectionsWithSummariesAndMarksAnAffordableShop) {
  ScreenRig rig("settings_top");
  MainScreen& m = *rig.screen;
  // Enough gems to make something in the shop affordable, which the next line confirms before the
  // marker is tested.
  rig.gm.state.gems = 500;
  ASSERT_TRUE(Products::shop_ready(rig.gm.state));
  // The gear: the top page, at its top whatever was remembered.
  m.shell_memory().settings_section = QString();
  // A leftover offset is planted here so that the 0 read after the click proves the gear resets
  // it.
  m.shell_memory().settings_scroll = 50;
  ASSERT_TRUE(test::TopBarProbe::gear(*m.top_bar())->isVisible());
  test::TopBarProbe::gear(*m.top_bar())->click();
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Settings"));
  EXPECT_EQ(m.shell_memory().settings_scroll, 0);
  for (const Sections::Section& s : Sections::SECTIONS) {
    // Title and id are converted with their explicit size, so the conversion does not rely on a
    // terminating zero.
    SettingsRow* r = row(m, QString::fromUtf8(s.title.data(), static_cast<qsizetype>(s.title.size())));
    ASSERT_NE(r, nullptr) << s.title;
    EXPECT_EQ(
        r->sub()->text(),
        Sections::summary(QString::fromUtf8(s.id.data(), static_cast<qsizetype>(s.id.size())), rig.gm.state));
    // The shop lies under the village section, so that row alone carries the dot on the top page.
    EXPECT_EQ(r->findChild<Dot*>(QStringLiteral("attention")) != nullptr, s.id == "village") << s.id;
  }
  SettingsRow* reset = row(m, QStringLiteral("Start over"));
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->title()->palette().color(QPalette::WindowText), UiTheme::P.warn);
  EXPECT_TRUE(open_panel(m)->findChild<Label*>(QStringLiteral("version"))->text().startsWith("Version "));
  // A section row opens its section, whose back step is the top page.
  row(m, QStringLiteral("Sound and feel"))->click();
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Sound and feel"));
  m.back();
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Settings"));
}

TEST(SettingsSheet, ChoicesSaveAtOnceAndTheChoiceInForceDoesNothing) {
  ScreenRig rig("settings_choice");
  MainScreen& m = *rig.screen;
  // Stored as a floating-point number on purpose: the 60 fps button must still show as the one in
  // force.
  rig.gm.state.settings["fps"] = 60.0;
  SettingsPanel::open(m, QStringLiteral("display"));
  test::SoundLog sounds;
  EXPECT_TRUE(choice_button(m, "Frame rate", "60 fps")->isChecked());
  EXPECT_FALSE(choice_button(m, "Frame rate", "30 fps")->isChecked());
  EXPECT_TRUE(choice_button(m, "Theme", "Phone")->isChecked());
  EXPECT_EQ(explain(m, "Numbers"), QStringLiteral("Big numbers look like 1.23M"));
  {
    // Pressing the choice already in force must not write a save, play a click or release the
    // button.
    SaveWatch watch(rig);
    choice_button(m, "Numbers", "Standard")->click();
    EXPECT_FALSE(watch.saved());
    EXPECT_TRUE(sounds.ids.empty());
    EXPECT_TRUE(choice_button(m, "Numbers", "Standard")->isChecked());
  }
  // Both notations show this sample as 1.23e6, so the explanation cannot tell them apart. The
  // stored setting is checked after the loop for that reason.
  for (const char* mode : {"Scientific", "Engineering"}) {
    SaveWatch watch(rig);
    choice_button(m, "Numbers", mode)->click();
    EXPECT_TRUE(watch.saved()) << mode;
    EXPECT_EQ(explain(m, "Numbers"), QStringLiteral("Big numbers look like 1.23e6")) << mode;
  }
  EXPECT_EQ(Js::text(rig.gm.state.settings, "notation"), "engineering");
  // Two clicks for two real changes. The earlier press on Standard added none.
  EXPECT_EQ(sounds.ids, (std::vector<std::string>{"click", "click"}));
  choice_button(m, "Theme", "Dark")->click();
  EXPECT_EQ(Js::text(rig.gm.state.settings, "theme"), "dark");
  EXPECT_EQ(explain(m, "Theme"), QStringLiteral("Always dark, easy on the eyes at night"));
  choice_button(m, "Frame rate", "30 fps")->click();
  EXPECT_EQ(rig.gm.state.settings["fps"], Json(30));
  EXPECT_EQ(explain(m, "Frame rate"), QStringLiteral("Saves battery"));
}

TEST(SettingsSheet, AStoredValueOutsideTheChoicesPressesNoButton) {
  ScreenRig rig("settings_odd");
  rig.gm.state.settings["theme"] = "sepia";
  SettingsPanel::open(*rig.screen, QStringLiteral("display"));
  for (const char* label : {"Phone", "Light", "Dark"})
    EXPECT_FALSE(choice_button(*rig.screen, "Theme", label)->isChecked()) << label;
  // With no choice in force there is nothing to explain. The next press shows that such a value
  // can still be replaced normally.
  EXPECT_EQ(explain(*rig.screen, "Theme"), QString());
  choice_button(*rig.screen, "Theme", "Light")->click();
  EXPECT_EQ(Js::text(rig.gm.state.settings, "theme"), "light");
}

TEST(SettingsSheet, SlidersStepInFivesAndSaveOnlyWhenLetGo) {
  ScreenRig rig("settings_slider");
  MainScreen& m = *rig.screen;
  rig.gm.state.settings["music_vol"] = 0;
  SettingsPanel::open(m, QStringLiteral("sound"));
  test::SoundLog sounds;
  // Both sliders share an object name, so they are told apart by position: music first, then
  // sound. The sound slider shows the default of 80 because nothing is stored for it.
  const auto sliders = open_panel(m)->findChildren<QSlider*>(QStringLiteral("volume_slider"));
  const auto values = open_panel(m)->findChildren<Label*>(QStringLiteral("volume_value"));
  ASSERT_EQ(sliders.size(), 2);
  EXPECT_EQ(sliders[0]->accessibleName(), QStringLiteral("Music"));
  EXPECT_EQ(values[0]->text(), QStringLiteral("Off"));
  EXPECT_EQ(sliders[1]->value(), 80);
  SaveWatch watch(rig);
  // Marks the slider as held, as during a drag. The value 62 snaps to 60, and the setting and
  // label follow at once while the save waits for the release.
  sliders[0]->setSliderDown(true);
  sliders[0]->setValue(62);
  EXPECT_EQ(sliders[0]->value(), 60);
  EXPECT_EQ(rig.gm.state.settings["music_vol"], Json(60));
  EXPECT_EQ(values[0]->text(), QStringLiteral("60%"));
  EXPECT_FALSE(watch.saved());
  sliders[0]->setSliderDown(false);  // let go
  EXPECT_TRUE(watch.saved());
  // Dragging and letting go play no click, unlike a choice or a switch.
  EXPECT_TRUE(sounds.ids.empty());
  EXPECT_EQ(Sections::summary(QStringLiteral("sound"), rig.gm.state),
            QStringLiteral("Music 60%, sound 80%, haptics on"));
}

TEST(SettingsSheet, ASwitchRowFlipsWritesPlaysAndSaves) {
  ScreenRig rig("settings_switch");
  MainScreen& m = *rig.screen;
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);  // the knob jumps
  SettingsPanel::open(m, QStringLiteral("sound"));
  test::SoundLog sounds;
  SettingsRow* haptics = row(m, QStringLiteral("Haptics"));
  ASSERT_NE(haptics, nullptr);
  EXPECT_EQ(haptics->accessibleName(), QStringLiteral("Haptics"));
  SaveWatch watch(rig);
  haptics->click();
  // The fallback passed here is true, so a false result proves that the press really wrote the
  // setting.
  EXPECT_FALSE(Js::flag(rig.gm.state.settings, "haptics", true));
  EXPECT_EQ(haptics->findChild<Label*>(QStringLiteral("switch_word"))->text(), QStringLiteral("Off"));
  // 0 is the knob's off position. It can be read right after the click only because reduced motion
  // skips the slide.
  EXPECT_DOUBLE_EQ(haptics->findChild<Switch*>()->t(), 0.0);
  EXPECT_TRUE(watch.saved());
  EXPECT_EQ(sounds.ids, (std::vector<std::string>{"click"}));
  // The option lives in UiTheme, not in this rig, so it is put back for the tests that follow.
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
}

TEST(SettingsSheet, GameplayHelpersFromTheModernAgeAndThePermissionOnlyWhenSwitchedOn) {
  ScreenRig rig("settings_play");
  // The raw pointer is kept to steer and read the scheduler, but the Notify below owns it. It must
  // not be deleted here.
  testing::FakeScheduler* sched = new testing::FakeScheduler();
  sched->granted = false;
  Notify notify{std::unique_ptr<NotificationScheduler>(sched)};
  // The rig's constructor has already built a screen without a reminder service, so the service
  // reaches a screen only through the rebuild.
  rig.notify = &notify;
  rig.rebuild();
  MainScreen& m = *rig.screen;
  SettingsPanel::open(m, QStringLiteral("play"));
  EXPECT_EQ(row(m, QStringLiteral("Manager")), nullptr);
  SettingsRow* stopped = row(m, QStringLiteral("Villagers stopped"));
  stopped->click();  // off: nothing asked
  EXPECT_FALSE(Js::flag(rig.gm.state.settings, "notifications", true));
  EXPECT_EQ(sched->permission_requests, 0);
  stopped->click();  // on, not granted: asked
  EXPECT_EQ(sched->permission_requests, 1);
  // The switch is on at this point, so the next click turns it off and the one after turns it on
  // again. With the permission granted, the count stays at 1.
  sched->granted = true;
  stopped->click();
  stopped->click();  // on, granted: not asked again
  EXPECT_EQ(sched->permission_requests, 1);

  rig.gm.state.age = 6;
  rig.gm.state.perks = {"keen_manager"};
  ASSERT_TRUE(Perks::has(rig.gm.state, "keen_manager"));
  // Opened again so that the rows are built from the new age and perks.
  SettingsPanel::open(m, QStringLiteral("play"));
  SettingsRow* manager = row(m, QStringLiteral("Manager"));
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->sub()->text(),
            QStringLiteral("Buys the cheapest affordable building every 5\u00A0seconds"));
}

TEST(SettingsSheet, CopySaveCodeSavesFirstAndItsCodeImportsBackToTheSave) {
  ScreenRig rig("settings_copy");
  MainScreen& m = *rig.screen;
  rig.gm.state.gems = 77;  // not saved yet
  QGuiApplication::clipboard()->clear();
  SettingsPanel::open(m, QStringLiteral("village"));
  test::SoundLog sounds;
  SettingsRow* copy = row(m, QStringLiteral("Copy save code"));
  ASSERT_NE(copy, nullptr);
  // A chevron marks a row that leads to another sheet. This one acts on the spot.
  EXPECT_EQ(copy->findChild<Label*>(QStringLiteral("chevron")), nullptr);
  copy->click();
  const QString code = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(code.startsWith(QStringLiteral("TARROWEN1:")));
  // Read from disk rather than from the running game: the 77 gems can only be there if the press
  // saved before it copied.
  std::optional<GameState> saved = SaveSystem::load_game(rig.folder);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->gems, 77);
  // The round trip is compared with the whole saved state, so a field lost in the code would show
  // up.
  std::optional<GameState> back = SaveSystem::import_code(code.toStdString(), *saved);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, *saved);
  EXPECT_EQ(copy->sub()->text(), QStringLiteral("Copied. Paste it somewhere safe."));
  EXPECT_EQ(sounds.ids, (std::vector<std::string>{"collect"}));
}

// A toast would lie under the sheet: the refusal shows in the row the player tapped, in view, and the
// sheet stays open with nothing changed, filed or played.
TEST(SettingsSheet, ARefusedSaveCodeSaysSoInTheRowThatWasTapped) {
  // Run at a narrow and a wide phone width, because the refusal text wraps differently and changes
  // the row's height.
  for (const int width : {320, 430}) {
    ScreenRig rig("settings_refused");
    MainScreen& m = *rig.screen;
    // Inside a phone-wide window, as in the game: a window of its own would keep its layout's minimum width.
    struct Hosted {
      QWidget window;
      MainScreen& m;
      Hosted(MainScreen& screen, QSize size) : m(screen) {
        window.resize(size);
        m.setParent(&window);
        m.setMinimumSize(0, 0);  // what its layout asked while it was a window of its own
        m.setGeometry(QRect(QPoint(), size));
        window.show();
      }
      // The rig owns the screen through a unique_ptr, while a Qt parent deletes its children.
      // Detaching the screen before the window goes prevents a double delete. It works because
      // hosted is declared after the rig and so is destroyed first.
      ~Hosted() { m.setParent(nullptr); }
    } hosted(m, QSize(width, 640));
    wait_ms(5);
    ASSERT_EQ(m.width(), width);
    QGuiApplication::clipboard()->setText(QStringLiteral("hello from another game"));
    SettingsPanel::open(m, QStringLiteral("village"));
    wait_ms(40);
    SettingsRow* load = row(m, QStringLiteral("Load a save code"));
    ASSERT_NE(load, nullptr);
    // A full copy of the state, so the comparison after the refusal covers every field that
    // equality looks at.
    const GameState before = rig.gm.state;
    test::SoundLog sounds;
    load->click();
    wait_ms(40);
    EXPECT_EQ(m.sheet_title(), QStringLiteral("Your village")) << width;
    // The same pointer as before the press: the row was changed in place, not rebuilt with the
    // sheet.
    EXPECT_EQ(row(m, QStringLiteral("Load a save code")), load);
    EXPECT_EQ(load->sub()->text(),
              QStringLiteral("No save code found. Copy the whole code first, starting with TARROWEN1:"));
    EXPECT_EQ(load->sub()->palette().color(QPalette::WindowText), UiTheme::P.warn);
    EXPECT_EQ(m.live_toast(), nullptr);
    EXPECT_EQ(rig.gm.state, before);
    EXPECT_TRUE(sounds.ids.empty());
    // The whole row, its new line included, is inside the sheet's visible part.
    QScrollArea* sa = m.sheets().scroll();
    ASSERT_NE(sa, nullptr);
    // The row's rectangle is mapped into the viewport's coordinates, so a row scrolled partly out
    // of view fails the containment check.
    const QRect line(load->mapTo(sa->viewport(), QPoint()), load->size());
    EXPECT_TRUE(sa->viewport()->rect().contains(line))
        << width << ": " << line.y() << "+" << line.height() << " in " << sa->viewport()->height();
    // The row must be at least as tall as its contents need at this width, or the wrapped refusal
    // would be cut off.
    EXPECT_GE(load->height(), load->heightForWidth(load->width())) << "the row grew with its line";
  }
}

TEST(SettingsSheet, YourVillageLinksCarryTheirChipsAndComeBack) {
  ScreenRig rig("settings_village");
  MainScreen& m = *rig.screen;
  rig.gm.state.gems = 12;
  SettingsPanel::open(m, QStringLiteral("village"));
  // The chip has no name to search by, so it is found as the first label that is neither the
  // title, the line under it nor the chevron.
  auto chip_text = [](SettingsRow* r) {
    for (Label* l : r->findChildren<Label*>())
      if (l != r->title() && l != r->sub() && l->objectName() != QLatin1String("chevron")) return l->text();
    return QString();
  };
  EXPECT_EQ(chip_text(row(m, QStringLiteral("Shop"))), QStringLiteral("12 Amber"));
  EXPECT_EQ(chip_text(row(m, QStringLiteral("Achievements"))), QStringLiteral("0 / 20"));
  row(m, QStringLiteral("Achievements"))->click();
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Achievements"));
  m.back();
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Your village"));
  row(m, QStringLiteral("Village stats"))->click();
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Village stats"));
}

TEST(SettingsSheet, HelpShowsOnlyRowsThatLeadSomewhere) {
  ScreenRig rig("settings_help");
  MainScreen& m = *rig.screen;
  SettingsPanel::open(m, QStringLiteral("help"));
  EXPECT_NE(row(m, QStringLiteral("Send feedback")), nullptr);
  EXPECT_EQ(row(m, QStringLiteral("Privacy policy")), nullptr);  // no policy link is configured
  EXPECT_NE(row(m, QStringLiteral("Support the game")), nullptr);
  row(m, QStringLiteral("Credits and licences"))->click();
  EXPECT_EQ(m.sheet_title(), QStringLiteral("Credits"));

  // Set up directly to choose the links: an empty feedback link removes that row, and a policy
  // link adds the one missing above. The panel is created without a parent, so the test deletes it
  // itself.
  auto* p = new SettingsPanel();
  p->setup(m, QString(), QStringLiteral("https://example.org/privacy"), QStringLiteral("help"));
  QStringList titles;
  for (SettingsRow* r : p->findChildren<SettingsRow*>()) titles << r->title()->text();
  EXPECT_EQ(titles, (QStringList{"Privacy policy", "Support the game", "Credits and licences"}));
  delete p;
}

// The whole road of a text-size change: the choice, the reload, and the sheet back on its
// section at the offset scaled by the new size over the old.
TEST(SettingsSheet, TextSizeReloadReopensTheSectionAtTheScaledOffset) {
  const QSize phone(390, 480);  // short, so the display section scrolls well past 520
  ScreenRig rig("settings_text_size");
  Guide::finish(rig.gm.state);  // no first-steps card to take room on so short a screen
  rig.rebuild(phone);
  MainScreen& m = *rig.screen;
  SettingsPanel::open(m, QStringLiteral("display"));
  QScrollArea* sa = m.sheets().scroll();
  // A scroll bar clamps values to its maximum, so setting 400 has to wait until the layout gives
  // it that range.
  ASSERT_TRUE(wait_until([&] { return sa->verticalScrollBar()->maximum() >= 400; }));
  sa->verticalScrollBar()->setValue(400);
  // The scale goes from 1.0 to 1.3, so the remembered offset becomes 400 × 1.3 = 520.
  choice_button(m, "Text size", "130%")->click();
  EXPECT_DOUBLE_EQ(Js::num(rig.gm.state.settings, "text_scale"), 1.3);
  EXPECT_EQ(m.shell_memory().settings_scroll, 520);
  rig.tick();
  // The rig only notes that a reload was asked for. The rebuild below stands in for it and shares
  // the same shell memory, which carries the section and offset over.
  ASSERT_TRUE(rig.reloaded);
  rig.rebuild(phone);
  MainScreen& fresh = *rig.screen;
  ASSERT_TRUE(wait_until([&] {
    // The new screen may have no sheet yet, hence the null check inside the wait.
    QScrollArea* now = fresh.sheets().scroll();
    return now && now->verticalScrollBar()->value() == 520;
  }));
  EXPECT_EQ(fresh.sheet_title(), QStringLiteral("Display"));
  EXPECT_EQ(UiTheme::current().default_size, 22);  // built at 1.3
  EXPECT_TRUE(choice_button(fresh, "Text size", "130%")->isChecked());
  EXPECT_EQ(fresh.shell_memory().settings_scroll, 0);  // used once
}

TEST(SettingsSheet, TheSettingsArgumentOpensItsSection) {
  ScreenRig rig("settings_arg",
                DevArgs::Record{{"demo", "true"}, {"celebrate", "true"}, {"settings", "display"}});
  ASSERT_TRUE(wait_until([&] { return rig.screen->sheet_title() == QLatin1String("Display"); }));
  // The title is read again a little later, so a sheet opened on account of the other arguments
  // would be noticed if it took this one's place.
  wait_ms(5);
  EXPECT_EQ(rig.screen->sheet_title(), QStringLiteral("Display"));
  // The value "true" names no section, so the top page opens.
  ScreenRig top("settings_arg_top", DevArgs::Record{{"settings", "true"}});
  ASSERT_TRUE(wait_until([&] { return top.screen->sheet_title() == QLatin1String("Settings"); }));
}

}  // namespace
}  // namespace tarrowen
