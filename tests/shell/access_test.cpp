// What a screen reader reaches and does: every control acts the same through its accessible action as
// under a finger, says the state it shows, and an open sheet is all there is to reach.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "pages/page.hpp"
#include "pages/village/building_list.hpp"
#include "shell/settings_panel.hpp"
#include "shell/settings_switch.hpp"
#include "shell/top_bar.hpp"
#include "shell_env.hpp"
#include "ui/access.hpp"
#include "ui/kit.hpp"
#include "ui/tappable.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;

// Every visible control under `root` (buttons and tappable areas), found by its spoken name.
QWidget* control(QWidget* root, const QString& name) {
  // The search goes through all descendants and returns the first match, so if two controls share
  // a name only the first is found. Labels and plain containers are skipped by the two casts even
  // when their text matches. The result is null if nothing matches.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<Tappable*>(w)) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    // The name is compared as the accessible interface reports it, so a control whose spoken name
    // changes is no longer found by its old one.
    if (a && a->text(QAccessible::Name) == name) return w;
  }
  return nullptr;
}

// Looks in the overlay layer only, so a control of the same name on the page underneath cannot be
// returned by mistake.
QWidget* in_open(MainScreen& m, const QString& name) { return control(m.overlay(), name); }

// The value comes back as JSON text, so a stored string keeps its quotes. A bare - means the key
// is not in the settings at all, which keeps "never written" apart from every stored value.
std::string setting(const ScreenRig& rig, const char* key) {
  const Json& s = rig.gm.state.settings;
  return s.contains(key) ? s[key].dump() : std::string("-");
}

// The accessible checked state of every checkable control under `root` against what the screen shows.
void expect_checked_as_shown(QWidget* root, const char* where) {
  // The screen is the reference here: the accessible state is compared with what the widget itself
  // holds, never with an expected value passed in.
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    // A fatal assertion only leaves this helper. The caller carries on with its next statement,
    // and the test is still marked as failed.
    ASSERT_NE(a, nullptr);
    const QString name = a->text(QAccessible::Name);
    // A settings row is a button with a Switch inside it, and its state is read from that switch
    // rather than from the button's own isChecked(). This branch therefore has to come before the
    // one for plain checkable buttons. It also requires the row to report itself as checkable.
    if (auto* sw = b->findChild<Switch*>()) {
      EXPECT_TRUE(a->state().checkable) << where << ": " << name.toStdString();
      EXPECT_EQ(a->state().checked, sw->on()) << where << ": " << name.toStdString();
    } else if (b->isCheckable()) {
      EXPECT_EQ(a->state().checked, b->isChecked()) << where << ": " << name.toStdString();
    }
  }
}

// One control to try in both ways. For each run find comes first, then the activation, then
// outcome, and scope last. Each of them gets the rig of the current run and the lambdas capture
// nothing, so no widget pointer is carried from one run into the next. The name also becomes part
// of the run's folder name.
struct Case {
  const char* name;
  /// Opens what holds the control and returns it.
  std::function<QWidget*(ScreenRig&)> find;
  /// What a player can tell from the screen and the settings after the activation.
  std::function<std::string(ScreenRig&)> outcome;
  /// Where the checked states are compared (the control's own screen or sheet).
  std::function<QWidget*(ScreenRig&)> scope;
};

// The panel has to be opened first, since its controls are looked up in the overlay.
QWidget* settings_control(ScreenRig& rig, const char* section, const QString& name) {
  SettingsPanel::open(*rig.screen, QString::fromLatin1(section));
  return in_open(*rig.screen, name);
}

// Puts the page number, the checked tabs and the visible scrollers into one text. With page 1
// current, only tab 1 checked and only scroller 1 visible, it reads "page 1 tabs off on off hidden
// shown hidden". A tab that is highlighted without its page being shown therefore gives a
// different text.
std::string tabs_outcome(ScreenRig& rig) {
  std::string out = "page " + std::to_string(rig.screen->current_page()) + " tabs";
  for (int i = 0; i < 3; ++i) out += rig.screen->tab(i)->isChecked() ? " on" : " off";
  for (int i = 0; i < 3; ++i) out += rig.screen->scroller(i)->isVisible() ? " shown" : " hidden";
  return out;
}

// Joins the stored value and the drawn switch, so changing one without the other shows up as a
// difference. The row is looked up again after the activation, and a missing row or switch reads
// as off.
std::string switch_outcome(ScreenRig& rig, const char* key, const QString& row) {
  QWidget* r = in_open(*rig.screen, row);
  Switch* sw = r ? r->findChild<Switch*>() : nullptr;
  return setting(rig, key) + (sw && sw->on() ? " on" : " off");
}

// All choice buttons on the sheet share one object name, so the title prefix picks out a single
// group. With the title "Theme", a checked button named "Theme: Dark" adds " Dark+" and an
// unchecked one ends in "-". Listing the whole group also shows whether the previous choice was
// released.
std::string choice_outcome(ScreenRig& rig, const char* key, const QString& title) {
  std::string out = setting(rig, key);
  const QString prefix = title + QStringLiteral(": ");
  for (QAbstractButton* b :
       rig.screen->overlay()->findChildren<QAbstractButton*>(QStringLiteral("choice_button")))
    if (b->accessibleName().startsWith(prefix))
      out += " " + b->accessibleName().mid(prefix.size()).toStdString() + (b->isChecked() ? "+" : "-");
  return out;
}

QWidget* whole(ScreenRig& rig) { return rig.screen.get(); }
QWidget* sheet(ScreenRig& rig) { return rig.screen->overlay(); }

// The list is built on the first call and kept, so the reference stays valid for the whole test
// run.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"tab Work", [](ScreenRig& r) { return control(r.screen.get(), QStringLiteral("Work")); }, tabs_outcome,
       whole},
      {"tab Ages", [](ScreenRig& r) { return control(r.screen.get(), QStringLiteral("Ages")); }, tabs_outcome,
       whole},
      {"tab Village, already shown",
       [](ScreenRig& r) { return control(r.screen.get(), QStringLiteral("Village")); }, tabs_outcome, whole},
      {"theme Dark",
       [](ScreenRig& r) { return settings_control(r, "display", QStringLiteral("Theme: Dark")); },
       [](ScreenRig& r) { return choice_outcome(r, "theme", QStringLiteral("Theme")); }, sheet},
      {"numbers Scientific",
       [](ScreenRig& r) { return settings_control(r, "display", QStringLiteral("Numbers: Scientific")); },
       [](ScreenRig& r) { return choice_outcome(r, "notation", QStringLiteral("Numbers")); }, sheet},
      {"frame rate in force",
       [](ScreenRig& r) { return settings_control(r, "display", QStringLiteral("Frame rate: 30 fps")); },
       [](ScreenRig& r) { return choice_outcome(r, "fps", QStringLiteral("Frame rate")); }, sheet},
      {"switch Haptics", [](ScreenRig& r) { return settings_control(r, "sound", QStringLiteral("Haptics")); },
       [](ScreenRig& r) { return switch_outcome(r, "haptics", QStringLiteral("Haptics")); }, sheet},
      {"switch Reduce motion",
       [](ScreenRig& r) { return settings_control(r, "display", QStringLiteral("Reduce motion")); },
       [](ScreenRig& r) { return switch_outcome(r, "reduce_motion", QStringLiteral("Reduce motion")); },
       sheet},
      {"buy ten levels",
       [](ScreenRig& r) { return control(r.screen->page(0), QStringLiteral("Buy ten levels")); },
       [](ScreenRig& r) {
         // The result compared is the list's buying mode, not a purchase.
         auto* list = r.screen->page(0)->findChild<BuildingList*>();
         return list ? "mode " + std::to_string(list->mode()) : std::string("none");
       },
       [](ScreenRig& r) { return static_cast<QWidget*>(r.screen->page(0)); }},
      {"show skills",
       [](ScreenRig& r) {
         // Each run starts with a new screen, so the Work page has to be brought up again every
         // time.
         r.screen->show_page(Kit::PAGE_WORK);
         return control(r.screen->page(1), QStringLiteral("Show skills"));
       },
       [](ScreenRig& r) {
         QWidget* skills = r.screen->page(1)->findChild<QWidget*>(QStringLiteral("skills"));
         return std::string(skills && static_cast<QAbstractButton*>(skills)->isChecked() ? "skills" : "list");
       },
       [](ScreenRig& r) { return static_cast<QWidget*>(r.screen->page(1)); }},
      {"villager card",
       [](ScreenRig& r) {
         r.screen->show_page(Kit::PAGE_WORK);
         r.screen->page(1)->refresh(r.gm.state);  // builds the cards
         r.screen->page(1)->refresh(r.gm.state);  // fills them
         // The name is taken from the state because it is part of the card's spoken name, so the
         // search follows whatever the first villager is called.
         const QString name = QString::fromStdString(r.gm.state.villagers.at(0).name);
         return control(r.screen->page(1), QStringLiteral("Help %1").arg(name));
       },
       [](ScreenRig& r) { return std::to_string(r.gm.state.villagers.at(0).progress); },
       [](ScreenRig& r) { return static_cast<QWidget*>(r.screen->page(1)); }},
      {"gold row",
       [](ScreenRig& r) { return control(r.screen->top_bar(), QStringLiteral("gold, tap for details")); },
       [](ScreenRig& r) {
         // The two runs have separate screens, so what opened is compared by object name and not
         // by pointer. With nothing open, top() is null.
         const OverlayLayer::Element* top = r.screen->overlay()->top();
         return std::string(top ? top->w->objectName().toStdString() : "nothing open");
       },
       whole},
      {"stock cell",
       [](ScreenRig& r) { return control(r.screen->top_bar(), QStringLiteral("wood, tap for details")); },
       [](ScreenRig& r) {
         const OverlayLayer::Element* top = r.screen->overlay()->top();
         return std::string(top ? top->w->objectName().toStdString() : "nothing open");
       },
       whole},
  };
  return all;
}

// How a run activates its control: a simulated left click, or the accessible action interface.
enum class Way { Finger, Action };

// Runs one case on a fresh village and folds what can be observed into one string, so that two
// runs compare with a single equality. Problems such as a missing control are returned as text in
// the same way. The named argument is written only by an Action run.
std::string activate(const Case& c, Way way, std::string& named) {
  // A demo village: buildings to buy and villagers to help.
  std::string folder = std::string("access_") + (way == Way::Finger ? "tap_" : "act_") + c.name;
  // The tap_ and act_ parts keep the two runs of a case in separate folders. With its spaces
  // replaced, "theme Dark" under a finger becomes "access_tap_theme_Dark".
  std::replace(folder.begin(), folder.end(), ' ', '_');
  ScreenRig rig(folder, DevArgs::Record{{"demo", "true"}});
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);
  rig.tick();  // the pages fill on the first frame
  QWidget* w = c.find(rig);
  if (!w) return "control not found";
  const std::filesystem::path file = rig.folder / "save.json";
  // The file is removed after the control was found and before it is activated. A save written
  // while setting up or opening a sheet thus does not count, and a file found later comes from the
  // activation or what followed it. Removing a file that does not exist is not an error.
  std::filesystem::remove(file);
  if (way == Way::Finger) {
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  } else {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    QAccessibleActionInterface* act = a ? a->actionInterface() : nullptr;
    if (!act) return "no action interface";
    const QStringList names = act->actionNames();
    // Press is preferred when a control offers both actions. The name kept here also decides which
    // action is performed below.
    if (names.contains(QAccessibleActionInterface::pressAction()))
      named = "Press";
    else if (names.contains(QAccessibleActionInterface::toggleAction()))
      named = "Toggle";
    else
      return "neither Press nor Toggle";
    act->doAction(named == "Press" ? QAccessibleActionInterface::pressAction()
                                   : QAccessibleActionInterface::toggleAction());
  }
  // The wait runs the event loop, so work that was queued by the activation can finish before the
  // result is read.
  QTest::qWait(20);
  std::string out = c.outcome(rig);
  out += std::filesystem::exists(file) ? " saved " : " unsaved ";
  // These four settings are added for every case, whichever control was used, so a side effect on
  // an unrelated setting also makes the two runs differ.
  out += setting(rig, "theme") + setting(rig, "notation") + setting(rig, "haptics") +
         setting(rig, "reduce_motion");
  expect_checked_as_shown(c.scope(rig), c.name);
  // The option belongs to UiTheme and not to the rig, so it would stay on for later runs if it
  // were not put back.
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
  // The Work page's view outlives its screen: leave the list showing for the next case.
  if (auto* list = rig.screen->page(1)->findChild<QAbstractButton*>(QStringLiteral("villagers")))
    list->click();
  return out;
}

// Each case runs twice from the same starting point, and the finger's result is the expected value
// for the action's.
TEST(Accessibility, EveryControlDoesUnderItsActionWhatATapDoes) {
  QAccessible::setActive(true);
  for (const Case& c : cases()) {
    std::string action;
    const std::string tapped = activate(c, Way::Finger, action);
    const std::string acted = activate(c, Way::Action, action);
    EXPECT_EQ(acted, tapped) << c.name << " (" << action << ")";
    // If the control were missing in both runs, the two error texts would be equal and the
    // comparison above would pass, so this is checked separately.
    EXPECT_EQ(tapped.find("not found"), std::string::npos) << c.name;
  }
  QAccessible::setActive(false);
}

// Every interface reachable from the window downward.
void walk(QAccessibleInterface* a, std::vector<QAccessibleInterface*>& out, int depth = 0) {
  // The window is at depth 0 and interfaces down to depth 60 are collected. The limit ends the
  // recursion even if a child leads back to one of its parents.
  if (!a || depth > 60) return;
  out.push_back(a);
  for (int i = 0; i < a->childCount(); ++i) walk(a->child(i), out, depth + 1);
}

// Each interface is judged by its own state. An invisible or disabled container is left out, but
// its descendants are still visited and count if they report themselves as reachable.
std::vector<QWidget*> reachable_controls(QWidget* window) {
  std::vector<QAccessibleInterface*> all;
  walk(QAccessible::queryAccessibleInterface(window), all);
  std::vector<QWidget*> out;
  for (QAccessibleInterface* a : all) {
    auto* w = qobject_cast<QWidget*>(a->object());
    if (!w || a->state().invisible || a->state().disabled) continue;
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<Tappable*>(w)) out.push_back(w);
  }
  return out;
}

// Goes from the bare page to a sheet, to a dialog on that sheet and back again, comparing what can
// be reached at each stage.
TEST(Accessibility, AnOpenSheetOrDialogIsAllThereIsToReach) {
  QAccessible::setActive(true);
  ScreenRig rig("access_modal");
  MainScreen& m = *rig.screen;
  QWidget* window = m.window();
  // Only true descendants of the holder count, not the holder itself. Because the result is a set,
  // comparing its size with the list's also fails when a control is reachable twice.
  auto inside = [](QWidget* holder, const std::vector<QWidget*>& ws) {
    std::set<QWidget*> out;
    for (QWidget* w : ws)
      if (holder->isAncestorOf(w)) out.insert(w);
    return out;
  };
  const std::vector<QWidget*> before = reachable_controls(window);
  EXPECT_NE(control(m.top_bar(), QStringLiteral("Settings")), nullptr);
  // The Settings button has to be reachable at the start, otherwise its absence behind the sheet
  // would prove nothing.
  EXPECT_TRUE(std::find(before.begin(), before.end(), control(m.top_bar(), QStringLiteral("Settings"))) !=
              before.end());

  SettingsPanel::open(m, QStringLiteral("display"));
  std::vector<QWidget*> open = reachable_controls(window);
  // With an empty list the size comparison below would pass as 0 against 0.
  ASSERT_FALSE(open.empty());
  EXPECT_EQ(inside(m.overlay(), open).size(), open.size()) << "a control behind the sheet is reachable";
  // This interface is kept for the rest of the test, and its role and name have to follow whatever
  // is on top at the time.
  QAccessibleInterface* layer = QAccessible::queryAccessibleInterface(m.overlay());
  EXPECT_EQ(layer->role(), QAccessible::Dialog);
  EXPECT_EQ(layer->text(QAccessible::Name), QStringLiteral("Display"));
  // Hit testing finds the sheet too, never the page under it.
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&m);
  // childAt() expects screen coordinates, hence the mapping.
  const QPoint page_point = m.mapToGlobal(QPoint(m.width() / 2, 200));
  QAccessibleInterface* hit = root->childAt(page_point.x(), page_point.y());
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->object(), m.overlay());

  // A control kept from before the sheet opened does nothing while it is covered, as under a finger.
  QWidget* tab = control(&m, QStringLiteral("Work"));
  QAccessible::queryAccessibleInterface(tab)->actionInterface()->doAction(
      QAccessibleActionInterface::pressAction());
  EXPECT_EQ(m.current_page(), Kit::PAGE_VILLAGE);

  // A dialog on the sheet hides the sheet as well.
  m.open_info(QStringLiteral("Your journey"), QStringLiteral("Ages follow ages."));
  open = reachable_controls(window);
  // The sheet lies in the overlay as well, so from here the dialog has to be the holder. Testing
  // against the whole overlay would accept the sheet's controls too.
  QWidget* dialog = m.overlay()->top()->w;
  EXPECT_EQ(inside(dialog, open).size(), open.size()) << "the sheet under the dialog is reachable";
  EXPECT_NE(in_open(m, QStringLiteral("Got it")), nullptr);
  EXPECT_EQ(layer->text(QAccessible::Name), QStringLiteral("Your journey"));

  // The back key closes what is on top, the same as its own close.
  m.back();
  // Only one layer has closed: the sheet is on top again and gives the overlay its name back.
  EXPECT_EQ(layer->text(QAccessible::Name), QStringLiteral("Display"));
  m.clear_overlay(false);
  EXPECT_EQ(layer->role(), QAccessible::Pane);
  const std::vector<QWidget*> after = reachable_controls(window);
  // Compared as sets, so the order in which the tree is walked does not matter.
  EXPECT_EQ(std::set<QWidget*>(after.begin(), after.end()), std::set<QWidget*>(before.begin(), before.end()));
  QAccessible::setActive(false);
}

TEST(Accessibility, TheBackKeyDoesWhatTheSheetsCloseDoes) {
  // Each way gets its own screen and folder, so the second pass does not start from what the first
  // one left behind.
  for (const bool by_key : {false, true}) {
    ScreenRig rig(by_key ? "access_back_key" : "access_back_close");
    MainScreen& m = *rig.screen;
    SettingsPanel::open(m, QString());  // the top page: no back step
    auto* close = test::in_overlay<QAbstractButton>(m, "sheet_close");
    ASSERT_NE(close, nullptr);
    if (by_key)
      m.back();  // what the window does with the back key
    else
      close->click();
    EXPECT_TRUE(m.overlay()->empty()) << by_key;
    EXPECT_EQ(m.current_page(), Kit::PAGE_VILLAGE) << by_key;
  }
}

}  // namespace
}  // namespace tarrowen
