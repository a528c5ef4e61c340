// The layout check: the sweep's every state, built in the whole application,
// at the phone widths 320 to 430 px, text 1.0 to 1.3, light and dark, must
// show nothing cut, squeezed, overlapping, too small to tap or unnamed. One
// test per state, so the states run side by side under ctest -j.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "shell/settings_switch.hpp"
#include "support/qt_app.hpp"
#include "sweep/sweep.hpp"
#include "ui/access.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/thin_bar.hpp"

namespace tarrowen::test {
namespace {

// Runs while gtest registers the tests, so each state's name becomes the parameter of one test,
// which looks the state up again by that name.
std::vector<std::string> state_names() {
  std::vector<std::string> out;
  for (const Sweep::State& s : Sweep::states()) out.push_back(s.name);
  return out;
}

class LayoutSweep : public ::testing::TestWithParam<std::string> {};

// Joins the faults of every case of one state into a single message, so one failing run lists them
// all.
TEST_P(LayoutSweep, NothingCutSqueezedOrOutOfReach) {
  const Sweep::State* state = Sweep::find(GetParam());
  // Must be a fatal check, since the next line dereferences the pointer.
  ASSERT_NE(state, nullptr);
  const Sweep::Outcome out = Sweep::run(*state);
  std::string all;
  for (const Sweep::Fault& f : out.faults) all += "\n  " + f.line();
  // A sweep that built no case would also report no faults; this keeps such an empty run from
  // passing.
  EXPECT_GT(out.cases, 0);
  EXPECT_TRUE(out.faults.empty()) << out.faults.size() << " faults in " << out.cases << " cases:" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryState, LayoutSweep, ::testing::ValuesIn(state_names()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           // gtest takes only letters, digits and underscores here, and names must
                           // stay unique: states called "a-b" and "a b" would both become "a_b"
                           // and clash.
                           std::string n = i.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// Small screens with one known fault each: the checks must name it.
struct Broken {
  const char* name;
  // Adds the faulty widgets to the page's layout, which takes them over.
  std::function<void(QVBoxLayout*)> fill;
  // Matched exactly, case included, so rewording a finding in the sweep means changing it here
  // too.
  const char* expect;  // a piece of the fault's text
};

// Called during test registration, so widgets may be created only inside the lambdas, which run
// once the application exists.
std::vector<Broken> broken() {
  return {
      {"a one-line button as wide as its text",
       [](QVBoxLayout* v) {
         auto* b = new QPushButton(QStringLiteral(
             "Buy the missing 30 Timber and 7 Copper ore for 296 Silver, then build the Copper mine"));
         // The minimum width stops the layout from squeezing the button, so it pushes the page
         // past 320 px.
         b->setMinimumSize(b->sizeHint().width(), 48);
         v->addWidget(b);
       },
       "wider than its view"},
      {"a label cut without an ellipsis",
       [](QVBoxLayout* v) {
         auto* l = new QLabel(QStringLiteral(
             "A very long line of text that cannot fit in the box of a phone three hundred wide"));
         l->setMinimumWidth(0);
         // Ignored takes the text's width out of the layout's sums, so the label is squeezed and
         // its text cut instead of widening the page.
         l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
         v->addWidget(l);
       },
       "label cut without an ellipsis"},
      {"a small button",
       [](QVBoxLayout* v) {
         auto* b = new QPushButton(QStringLiteral("x"));
         b->setFixedSize(30, 30);
         v->addWidget(b);
       },
       "control under 44"},
      {"a button without a name",
       [](QVBoxLayout* v) {
         auto* b = new QPushButton();
         // 60 px clears the 44 px limit, leaving the missing name as the fault.
         b->setFixedSize(60, 60);
         v->addWidget(b);
       },
       "without an accessible name"},
      {"a button named by a bare symbol",
       [](QVBoxLayout* v) {
         // With no accessible name set, the button's text serves as its name.
         auto* b = new QPushButton(QStringLiteral("x10"));
         b->setFixedSize(60, 60);
         v->addWidget(b);
       },
       "name that says nothing (\"x10\")"},
      {"a bar named by a bare number",
       [](QVBoxLayout* v) {
         auto* bar = new ThinBar(6);
         bar->setAccessibleName(QStringLiteral("40%"));
         v->addWidget(bar);
       },
       "bar with an accessible name that says nothing"},
      {"two choices of one group shown chosen",
       [](QVBoxLayout* v) {
         auto* group = new QButtonGroup(v);
         // An exclusive group would uncheck the first button as soon as the second checked one
         // joined.
         group->setExclusive(false);
         for (const char* t : {"Village", "Work"}) {
           auto* b = new QPushButton(QString::fromLatin1(t));
           b->setCheckable(true);
           b->setChecked(true);
           b->setFixedSize(100, 48);
           group->addButton(b);
           v->addWidget(b);
         }
       },
       "2 choices of its group shown chosen at once"},
      {"a row that shows a switch but tells no state",
       [](QVBoxLayout* v) {
         auto* row = new Button(QStringLiteral("Haptics"));
         auto* h = new QHBoxLayout(row);
         h->addWidget(new Switch(true));
         row->setFixedSize(200, 60);
         v->addWidget(row);
       },
       "shows a switch but tells no on/off state"},
      {"a switch row whose state is told wrong",
       [](QVBoxLayout* v) {
         auto* row = new Button(QStringLiteral("Haptics"));
         auto* h = new QHBoxLayout(row);
         auto* sw = new Switch(true);
         h->addWidget(sw);
         // The row reports off while its switch was built with true.
         Access::show_checked(row, [] { return false; });
         row->setFixedSize(200, 60);
         v->addWidget(row);
       },
       "another state than its switch shows"},
  };
}

class LayoutChecks : public ::testing::TestWithParam<Broken> {};

TEST_P(LayoutChecks, NameTheFault) {
  // Qt needs its application object before any widget is made.
  app();
  // Owns the whole tree: deleting the window deletes the scroll area, page and fixture widgets.
  auto window = std::make_unique<QWidget>();
  auto* outer = new QVBoxLayout(window.get());
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea();
  // The page follows the view's width but never shrinks below its own minimum, so too wide a
  // fixture sticks out.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget();
  auto* v = new QVBoxLayout(page);
  GetParam().fill(v);
  // Takes up the spare height, so the fixture isn't stretched to fill it.
  v->addStretch(1);
  scroll->setWidget(page);
  outer->addWidget(scroll);
  window->resize(320, 600);
  window->show();
  // Showing and layout finish through the event loop, so sizes may not be settled before this.
  wait_ms(20);
  std::string all;
  for (const Sweep::Finding& f : Sweep::check({window.get()})) all += f.what + "; ";
  // Other findings may appear beside the expected one; on failure all of them are printed.
  EXPECT_NE(all.find(GetParam().expect), std::string::npos) << GetParam().name << ": " << all;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LayoutChecks, ::testing::ValuesIn(broken()),
                         [](const ::testing::TestParamInfo<Broken>& i) {
                           // For example, "a one-line button as wide as its text" becomes
                           // "a_one_line_button_as_wide_as_its_text".
                           std::string n = i.param.name;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
}  // namespace tarrowen::test
