// What the kit's widgets tell a screen reader, and that its actions do what a finger does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QBoxLayout>
#include <QTest>
#include <functional>
#include <memory>

#include "app_env.hpp"
#include "ui/access.hpp"
#include "ui/choice_group.hpp"
#include "ui/kit.hpp"
#include "ui/tappable.hpp"
#include "ui/thin_bar.hpp"

namespace tarrowen {
namespace {

// Reads and drives kit widgets through the accessible interface Qt hands out for them, so roles,
// names, states and actions are seen as assistive software sees them. One helper fetches a
// widget's interface; the other runs a named action only if the widget lists it, and says whether
// it did. The tests set a widget up, then compare the interface's answers with the widget's own
// state, or count the signals and callbacks an action sets off. Each test calls test::app() first,
// because widgets cannot exist without an application.
QAccessibleInterface* iface(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }

// False means nothing was run, so a test can assert that an action is absent. True means only that
// the action was listed and requested; its effect has to be checked separately. The widget must
// have an accessible interface, as the pointer is used at once.
bool act(QWidget* w, const QString& action) {
  QAccessibleActionInterface* a = iface(w)->actionInterface();
  if (!a || !a->actionNames().contains(action)) return false;
  a->doAction(action);
  return true;
}

// However a choice becomes the checked one, the group says so once; mirroring its own state says nothing.
TEST(AccessChoiceGroup, EveryWayOfChoosingIsTheSameAndMirroringIsQuiet) {
  test::app();
  struct Way {
    const char* name;
    std::function<void(QAbstractButton*)> choose;
  };
  // The ways differ in what Qt emits: a mouse click and click() emit both toggled and clicked,
  // while toggle() and setChecked() emit toggled alone. A group listening only to clicked would
  // miss a choice made in code.
  const Way ways[] = {
      {"finger", [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }},
      {"click", [](QAbstractButton* b) { b->click(); }},
      {"toggle", [](QAbstractButton* b) { b->toggle(); }},
      {"set checked", [](QAbstractButton* b) { b->setChecked(true); }},
      {"Press", [](QAbstractButton* b) { act(b, QAccessibleActionInterface::pressAction()); }},
      {"Toggle",
       [](QAbstractButton* b) {
         // Calls doAction directly, so this way does not depend on Toggle being listed; the checks
         // on the chosen ids show whether it worked.
         iface(b)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
       }},
  };
  for (const Way& way : ways) {
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    ChoiceGroup group(&host, QAccessible::PageTab);
    std::vector<int> chosen;
    QObject::connect(&group, &ChoiceGroup::chosen, [&chosen](int id) { chosen.push_back(id); });
    std::vector<Button*> buttons;
    // Ids are ten times the index (0, 10, 20), so an index reported in place of an id is caught:
    // the third button must give 20, not 2.
    for (int i = 0; i < 3; ++i) {
      buttons.push_back(Kit::button(QStringLiteral("Tab %1").arg(i)));
      group.add(buttons.back(), i * 10);
      // The layout belongs to the host, so adding a button makes the host its parent and owner.
      // The vector only borrows the pointers.
      row->addWidget(buttons.back());
    }
    // Runs after the signal is connected; otherwise the empty list below would prove nothing about
    // set_current staying quiet.
    group.set_current(0);
    host.show();
    EXPECT_TRUE(chosen.empty()) << way.name;
    way.choose(buttons[2]);
    EXPECT_EQ(chosen, std::vector<int>{20}) << way.name;
    EXPECT_EQ(group.current(), 20) << way.name;
    way.choose(buttons[2]);  // the choice in force stays chosen, nothing new
    EXPECT_EQ(chosen, std::vector<int>{20}) << way.name;
    // Toggling a checked button asks it to turn off, so this fails if the group lets the choice in
    // force be cleared.
    EXPECT_TRUE(buttons[2]->isChecked()) << way.name;
    for (Button* b : buttons) {
      EXPECT_EQ(iface(b)->role(), QAccessible::PageTab) << way.name;
      EXPECT_EQ(iface(b)->state().checked, b->isChecked()) << way.name;
    }
  }
}

// Each row prepares a button in its own way and lists the expected answers. A row with an empty
// action takes a separate path: neither Press nor Toggle may be listed, and requesting Press
// anyway must not click.
TEST(AccessButton, RoleStateAndActionFollowWhatTheButtonIs) {
  test::app();
  bool shown_on = true;
  struct Case {
    const char* name;
    std::function<void(Button*)> make;
    QAccessible::Role role;
    QString action;  // empty: none
    bool checkable;
  };
  const Case cases[] = {
      {"plain", [](Button*) {}, QAccessible::Button, QAccessibleActionInterface::pressAction(), false},
      {"toggle", [](Button* b) { b->setCheckable(true); }, QAccessible::CheckBox,
       QAccessibleActionInterface::toggleAction(), true},
      {"row with a switch", [&](Button* b) { Access::show_checked(b, [&] { return shown_on; }); },
       QAccessible::CheckBox, QAccessibleActionInterface::toggleAction(), true},
      {"disabled", [](Button* b) { b->setEnabled(false); }, QAccessible::Button, QString(), false},
  };
  for (const Case& c : cases) {
    Button b(QStringLiteral("Haptics"));
    c.make(&b);
    int clicks = 0;
    // Counts clicked rather than toggled, so a Toggle action that changed the state without a
    // click would leave the count at 0 and fail.
    QObject::connect(&b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    QAccessibleInterface* a = iface(&b);
    EXPECT_EQ(a->role(), c.role) << c.name;
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Haptics")) << c.name;
    EXPECT_EQ(a->state().checkable, c.checkable) << c.name;
    const QStringList names = a->actionInterface()->actionNames();
    if (c.action.isEmpty()) {
      EXPECT_FALSE(names.contains(QAccessibleActionInterface::pressAction())) << c.name;
      EXPECT_FALSE(names.contains(QAccessibleActionInterface::toggleAction())) << c.name;
      a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      EXPECT_EQ(clicks, 0) << c.name;
      continue;
    }
    EXPECT_TRUE(names.contains(c.action)) << c.name;
    a->actionInterface()->doAction(c.action);
    EXPECT_EQ(clicks, 1) << c.name << ": the action is a click, as a finger's";
  }
  // The state comes from the function, which is called again on each query. Flipping the captured
  // variable, with no call on the button, must turn checked from true to false. The variable has
  // to outlive the button, since it is captured by reference.
  Button row(QStringLiteral("Haptics"));
  Access::show_checked(&row, [&] { return shown_on; });
  EXPECT_TRUE(iface(&row)->state().checked);
  shown_on = false;
  EXPECT_FALSE(iface(&row)->state().checked);
}

// The same widget is asked before and after on_tap is set, so the action list must follow the
// callback present at the time of asking.
TEST(AccessTappable, PressIsItsTapAndOnlyWhenItTakesTaps) {
  test::app();
  Tappable area;
  area.setAccessibleName(QStringLiteral("Help Aldric"));
  EXPECT_FALSE(act(&area, QAccessibleActionInterface::pressAction())) << "no tap, no action";
  int taps = 0;
  area.on_tap = [&taps] { ++taps; };
  EXPECT_EQ(iface(&area)->role(), QAccessible::Button);
  EXPECT_EQ(iface(&area)->text(QAccessible::Name), QStringLiteral("Help Aldric"));
  EXPECT_TRUE(act(&area, QAccessibleActionInterface::pressAction()));
  EXPECT_EQ(taps, 1);
}

// The bar has no name of its own at first, so it takes the text of the label beside it in the card
// and adds "progress".
TEST(AccessBar, AProgressBarSaysWhatItMeasuresAndHowFar) {
  test::app();
  QWidget card;
  auto* col = new QVBoxLayout(&card);
  col->addWidget(Kit::label(QStringLiteral("Aldric")));
  auto* bar = new ThinBar(6);
  col->addWidget(bar);
  // The bar takes a fraction, while the interface reports percent: 0.4 becomes the text 40% and
  // the number 40.
  bar->set_value(0.4);
  QAccessibleInterface* a = iface(bar);
  EXPECT_EQ(a->role(), QAccessible::ProgressBar);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Aldric progress"));
  EXPECT_EQ(a->text(QAccessible::Value), QStringLiteral("40%"));
  ASSERT_NE(a->valueInterface(), nullptr);
  EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 40);
  // A name set explicitly replaces the derived one and comes back unchanged, with no second
  // "progress" added.
  bar->setAccessibleName(QStringLiteral("Gather 150 Wild grain progress"));
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Gather 150 Wild grain progress"));
}

TEST(AccessNames, BareNamesAndTheNamesTheKitGives) {
  test::app();
  // A name is bare when it tells a listener nothing by itself: a lone letter, a figure with its
  // sign or suffix, a blank or a symbol. A number beside a word, such as "Lv 3", is not bare.
  for (const char* bare : {"i", "x10", "+5", "130%", "1.23K", "", " ", "‹"})
    EXPECT_TRUE(Access::is_bare(QString::fromUtf8(bare))) << bare;
  for (const char* named : {"Max", "Buy ten levels", "Theme: Dark", "84 Wood", "Lv 3"})
    EXPECT_FALSE(Access::is_bare(QString::fromUtf8(named))) << named;
  // The title's first capital is lowered after "About", but a word all in capitals keeps its form.
  EXPECT_EQ(Kit::info_name(QStringLiteral("Your journey")), QStringLiteral("About your journey"));
  EXPECT_EQ(Kit::info_name(QStringLiteral("AMBER")), QStringLiteral("About AMBER"));
  const std::unique_ptr<Button> mark(Kit::info(QStringLiteral("Crown perks"), QString()));
  EXPECT_EQ(mark->accessibleName(), QStringLiteral("About crown perks"));
  FigureLabel stock;
  stock.set_figure(QStringLiteral("84"));
  stock.set_spoken_unit(QStringLiteral("Wood"));
  EXPECT_EQ(stock.accessibleName(), QStringLiteral("84 Wood"));
  // The spoken unit serves while no unit is drawn, giving "84 Wood". Once set_figure brings a
  // unit, that one wins, although Wood was never cleared.
  stock.set_figure(QStringLiteral("85"), QStringLiteral("Logs"));
  EXPECT_EQ(stock.accessibleName(), QStringLiteral("85 Logs")) << "the drawn unit is the one read";
}

}  // namespace
}  // namespace tarrowen
