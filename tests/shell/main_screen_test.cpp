#include "shell/main_screen.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <utility>

#include "core/eras.hpp"
#include "core/notices.hpp"
#include "core/products.hpp"
#include "core/simulation/unlocks.hpp"
#include "pages/ages/next_age_card.hpp"
#include "pages/village/village_page.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "pages/work/unlock_screen.hpp"
#include "scenes/village_view.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/toast_card.hpp"
#include "shell/top_bar.hpp"
#include "shell/touch_scroll.hpp"
#include "shell_env.hpp"
#include "support/sound_log.hpp"
#include "ui/icons.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_ms;

std::vector<OptionRow> rows(int n, int* hits = nullptr) {
  std::vector<OptionRow> out;
  for (int i = 0; i < n; ++i)
    out.push_back(choice_row(QStringLiteral("Row %1").arg(i), [hits] {
      if (hits) ++*hits;
    }));
  return out;
}

QString sheet_title(MainScreen& m) {
  for (const auto& e : m.overlay()->elements())
    if (auto* l = e.w->findChild<Label*>(QStringLiteral("sheet_title"))) return l->text();
  return {};
}

bool has_info(MainScreen& m) {
  for (const auto& e : m.overlay()->elements())
    if (e.w->objectName() == QLatin1String("info_dialog")) return true;
  return false;
}

TEST(MainScreen, FirstTickRunsTheSlowPassAndTenthsFollow) {
  ScreenRig rig("cadence");
  test::SoundLog sounds;
  MainScreen& m = *rig.screen;
  // The jobs open at the start, those the game's first step records included, are no news.
  rig.gm.update(1.0);
  rig.tick();
  EXPECT_EQ(m.live_toast(), nullptr);
  EXPECT_EQ(std::count(sounds.ids.begin(), sounds.ids.end(), "collect"), 0);
  // A frame shorter than 0.1 s is no tick; ticks 2..10 run no slow pass, tick 11 does.
  m.frame(0.05);
  const int64_t was = Js::whole(rig.gm.state.lifetime, "unlocked", 0);
  ASSERT_EQ(was & Simulation::_job_bit("miner"), 0);
  rig.gm.state.lifetime["unlocked"] = was | Simulation::_job_bit("miner");
  rig.gm.update(1.0);  // the game's next second finds the new job
  for (int t = 2; t <= 10; ++t) rig.tick();
  EXPECT_EQ(m.live_toast(), nullptr);
  EXPECT_EQ(std::count(sounds.ids.begin(), sounds.ids.end(), "collect"), 0);
  EXPECT_FALSE(Notices::open_key(rig.gm.state, "job:miner"));
  rig.tick();
  // The new job is toasted, filed as unseen news, and rings with "collect".
  ASSERT_NE(m.live_toast(), nullptr);
  EXPECT_TRUE(m.live_toast()->text()->text().startsWith(QStringLiteral("New job: ")));
  EXPECT_TRUE(Notices::open_key(rig.gm.state, "job:miner"));
  EXPECT_EQ(std::count(sounds.ids.begin(), sounds.ids.end(), "collect"), 1);
}

TEST(MainScreen, AnAgeChangeRebuildsTheThemeInPlace) {
  ScreenRig rig("theme");
  MainScreen& m = *rig.screen;
  rig.tick();
  m.show_page(Kit::PAGE_AGES);
  const QColor before = UiTheme::P.bg;
  rig.gm.state.age = 5;
  rig.tick();
  EXPECT_NE(UiTheme::P.bg, before);
  EXPECT_EQ(UiTheme::P.bg.name(QColor::HexRgb).toUpper(),
            QString::fromLatin1(Products::palette_for(rig.gm.state).bg.data()).toUpper());
  EXPECT_EQ(m.current_page(), Kit::PAGE_AGES);  // the page stays
  EXPECT_FALSE(rig.reloaded);
  // The rebuild's own tick ran the slow pass again: the next nine do not.
  RefreshCadence next = m.cadence();
  EXPECT_FALSE(next.slow_due());
}

// The colour of the picture's most opaque pixel, made opaque.
QColor ink_of(const QPixmap& pm) {
  const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
  QRgb best = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) > qAlpha(best)) best = img.pixel(x, y);
  return QColor(qRed(best), qGreen(best), qBlue(best));
}

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
         std::abs(a.blue() - b.blue()) <= 6;
}

TEST(MainScreen, AThemeSwitchRedrawsTheAgesPagesPictures) {
  ScreenRig rig("theme_switch");
  MainScreen& m = *rig.screen;
  rig.gm.state.settings["theme"] = "light";
  rig.tick();
  m.show_page(Kit::PAGE_AGES);
  rig.tick();
  auto* next = m.page(Kit::PAGE_AGES)->findChild<NextAgeCard*>();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(near(ink_of(next->picture()->pixmap()), Qt::black));
  rig.gm.state.settings["theme"] = "dark";
  rig.tick();
  ASSERT_TRUE(UiTheme::dark());
  // The same age: only the theme tells the picture to change its ink.
  EXPECT_TRUE(near(ink_of(next->picture()->pixmap()), UiTheme::P.text))
      << ink_of(next->picture()->pixmap()).name().toStdString();
}

TEST(MainScreen, ATextScaleChangeReloadsTheScreen) {
  ScreenRig rig("scale");
  rig.tick();
  rig.gm.state.settings["text_scale"] = 1.3;
  rig.tick();
  EXPECT_TRUE(rig.reloaded);
  EXPECT_TRUE(rig.screen->stopped());
  EXPECT_TRUE(rig.screen->shell_memory().reopen_settings);
}

// Held inside another screen, the main screen is not reloaded: it rebuilds its theme at the new scale.
TEST(MainScreen, ATextScaleChangeInsideAnotherScreenRebuildsAtTheNewScale) {
  ScreenRig rig("scale_inside");
  ShellServices held;
  held.gm = &rig.gm;
  held.clock = &rig.clock;
  MainScreen m(held);
  m.frame(0.1);
  rig.gm.state.settings["text_scale"] = 1.3;
  m.frame(0.1);
  EXPECT_FALSE(m.stopped());
  EXPECT_EQ(UiTheme::current().default_size, 22);  // built at 1.3
  m.frame(0.1);
  EXPECT_EQ(UiTheme::current().default_size, 22);  // built at 1.3
  EXPECT_DOUBLE_EQ(UiTheme::display().text_scale, 1.3);
  rig.gm.state.settings["text_scale"] = 1.0;  // the kit's scale back for the tests that follow
  m.frame(0.1);
}

TEST(MainScreen, AScaleOutsideTheStepsDoesNotReloadForever) {
  ScreenRig rig("bad_scale");
  rig.gm.state.settings["text_scale"] = 7.0;  // read as the largest step
  rig.tick();
  ASSERT_TRUE(rig.reloaded);  // 1.0 to 1.3: one reload
  rig.memory->reopen_settings = false;
  rig.reloaded = false;
  rig.rebuild();
  for (int k = 0; k < 3; ++k) rig.tick();
  EXPECT_FALSE(rig.reloaded);  // built at 1.3, the stored 7.0 asks for nothing more
  EXPECT_FALSE(rig.screen->stopped());
}

TEST(MainScreen, TabsSwitchPagesAndTheCurrentTabScrollsToTop) {
  ScreenRig rig("tabs");
  MainScreen& m = *rig.screen;
  test::SoundLog sounds;
  EXPECT_EQ(m.current_page(), 0);
  QTest::mouseClick(m.tab(1), Qt::LeftButton);
  EXPECT_EQ(m.current_page(), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m.scroller(i)->isVisible(), i == 1) << i;
    EXPECT_EQ(m.tab(i)->isChecked(), i == 1) << i;
  }
  QTest::mouseClick(m.tab(1), Qt::LeftButton);  // the current tab stays pressed
  EXPECT_EQ(m.current_page(), 1);
  EXPECT_TRUE(m.tab(1)->isChecked());
  m.go_page(9);
  EXPECT_EQ(m.current_page(), 2);
  EXPECT_EQ(sounds.ids, (std::vector<std::string>{"tab", "tab"}));
}

TEST(MainScreen, TheVillagesVisitorClockRunsOnAnotherTab) {
  ScreenRig rig("visitor_clock");
  MainScreen& m = *rig.screen;
  rig.tick();  // the Village page builds its picture
  auto* village = static_cast<VillagePage*>(m.page(Kit::PAGE_VILLAGE));
  m.show_page(Kit::PAGE_WORK);
  m.frame(0.5);
  const double wait = village->visitors().wait();
  ASSERT_GT(wait, 0.0);
  for (int i = 0; i < 10; ++i) m.frame(0.5);
  EXPECT_NEAR(village->visitors().wait(), wait - 5.0, 1e-9);
}

// Behind a sheet the page's pictures stand still; they go on where they stood once it closes.
TEST(MainScreen, APagesPicturesStandStillBehindASheet) {
  ScreenRig rig("still_behind");
  MainScreen& m = *rig.screen;
  rig.tick();   // the Village page builds its picture,
  wait_ms(50);  // which shows once the events are through
  VillageView* view = static_cast<VillagePage*>(m.page(Kit::PAGE_VILLAGE))->view();
  ASSERT_NE(view, nullptr);
  m.frame(0.1);
  const double before = view->time();
  ASSERT_GT(before, 0.0);
  m.open_sheet(QStringLiteral("Over"), rows(2));
  for (int i = 0; i < 10; ++i) m.frame(0.1);
  EXPECT_DOUBLE_EQ(view->time(), before);
  m.clear_overlay(false);
  ASSERT_TRUE(m.overlay()->empty());
  m.frame(0.1);
  EXPECT_NEAR(view->time(), before + 0.1, 1e-9);
}

// A page that grows at its end (a new achievement, a longer list) repaints what
// moved and what it gained, not the cards above the change.
TEST(MainScreen, APageGrowingAtItsEndLeavesTheCardsAboveUnpainted) {
  ScreenRig rig("grow_end");
  MainScreen& m = *rig.screen;
  m.show_page(Kit::PAGE_AGES);
  wait_ms(400);
  QWidget* page = m.page(Kit::PAGE_AGES);
  ASSERT_NE(page->layout(), nullptr);
  QWidget* top = page->layout()->itemAt(0)->widget();
  ASSERT_NE(top, nullptr);
  struct Paints : QObject {
    int area = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint)
        for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) area += r.width() * r.height();
      return false;
    }
  } paints;
  auto* more = new QWidget();
  more->setFixedHeight(900);  // the page scrolls from here on
  page->layout()->addWidget(more);
  wait_ms(100);
  const int before = page->height();
  top->installEventFilter(&paints);
  more->setFixedHeight(1200);
  wait_ms(100);
  EXPECT_EQ(page->height(), before + 300);
  // At most the strip under the scroll bar, whose handle moved.
  EXPECT_LT(paints.area, top->width() * top->height() / 10);
  top->removeEventFilter(&paints);
}

// The frame is laid out again during an entrance (the top bar takes its size): each page
// still ends in its slot under the top bar.
TEST(MainScreen, EveryPageEndsItsEntranceInItsSlot) {
  ScreenRig rig("page_slot");
  MainScreen& m = *rig.screen;
  for (int i : {0, 1, 2, 0}) {
    m.show_page(i);
    wait_ms(350);
    EXPECT_EQ(m.scroller(i)->y(), m.top_bar()->geometry().bottom() + 1 + 10) << i;
  }
}

TEST(MainScreen, BackKeyClosesPopupThenStepsBackThenClearsThenVillageThenQuits) {
  ScreenRig rig("back");
  MainScreen& m = *rig.screen;
  m.show_page(Kit::PAGE_WORK);
  m.open_sheet(QStringLiteral("First"), rows(2));
  m.open_sheet(QStringLiteral("Second"), rows(2), [&m] { m.open_sheet(QStringLiteral("First"), rows(2)); });
  m.open_info(QStringLiteral("Help"), QStringLiteral("Some help."));
  ASSERT_TRUE(has_info(m));

  m.back();  // 1. only the dialog
  EXPECT_FALSE(has_info(m));
  EXPECT_EQ(sheet_title(m), QStringLiteral("Second"));
  m.back();  // 2. the sheet's back step
  EXPECT_EQ(sheet_title(m), QStringLiteral("First"));
  m.back();  // 3. a sheet without one is cleared
  EXPECT_TRUE(m.overlay()->empty());
  EXPECT_TRUE(m.overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
  m.back();  // 4. the Village page
  EXPECT_EQ(m.current_page(), Kit::PAGE_VILLAGE);
  EXPECT_FALSE(rig.quit);
  std::filesystem::remove(rig.folder / "save.json");
  m.back();  // 5. save and quit
  EXPECT_TRUE(rig.quit);
  EXPECT_TRUE(std::filesystem::exists(rig.folder / "save.json"));
}

TEST(MainScreen, ASheetReopenedUnderTheSameTitleKeepsItsScroll) {
  ScreenRig rig("reopen");
  MainScreen& m = *rig.screen;
  m.open_sheet(QStringLiteral("Long"), rows(30));
  ASSERT_TRUE(test::wait_until(
      [&] { return m.sheets().scroll() && m.sheets().scroll()->verticalScrollBar()->maximum() > 150; }));
  m.sheets().scroll()->verticalScrollBar()->setValue(150);
  m.open_sheet(QStringLiteral("Long"), rows(30));
  EXPECT_TRUE(test::wait_until([&] { return m.sheets().scroll()->verticalScrollBar()->value() == 150; }));
  EXPECT_EQ(m.findChild<OverlayLayer*>(QStringLiteral("leaving"))->elements().size(),
            0u);  // the old copy went at once
  m.open_sheet(QStringLiteral("Other"), rows(30));
  wait_ms(30);
  EXPECT_EQ(m.sheets().scroll()->verticalScrollBar()->value(), 0);
}

TEST(MainScreen, AChoiceRowRunsItsActionAndClearsTheOverlay) {
  ScreenRig rig("choice");
  MainScreen& m = *rig.screen;
  int hits = 0;
  std::vector<OptionRow> r = rows(3, &hits);
  r[2].disabled = true;
  m.open_sheet(QStringLiteral("Pick"), r);
  wait_ms(30);
  auto buttons = m.overlay()->findChildren<QAbstractButton*>(QStringLiteral("choice_row"));
  ASSERT_EQ(buttons.size(), 3);
  QTest::mouseClick(buttons[2], Qt::LeftButton);  // disabled: nothing
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(m.overlay()->empty());
  QTest::mouseClick(buttons[0], Qt::LeftButton);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(m.overlay()->empty());
  EXPECT_TRUE(m.overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
  wait_ms(400);  // the faded copy is freed
  EXPECT_TRUE(m.findChild<OverlayLayer*>(QStringLiteral("leaving"))->elements().empty());
}

TEST(MainScreen, ALayerOverTheScreenIsHiddenWhileItHoldsNothing) {
  // Shown, even an empty layer would be painted at every redraw of the village under it.
  ScreenRig rig("layers");
  MainScreen& m = *rig.screen;
  auto* leaving = m.findChild<OverlayLayer*>(QStringLiteral("leaving"));
  ASSERT_TRUE(leaving);
  const auto shown = [&] { return std::make_pair(m.overlay()->isVisible(), leaving->isVisible()); };
  EXPECT_EQ(shown(), std::make_pair(false, false));
  m.open_sheet(QStringLiteral("Pick"), rows(2));
  wait_ms(30);
  EXPECT_TRUE(m.overlay()->isVisible());
  QTest::mouseClick(m.overlay()->findChildren<QAbstractButton*>(QStringLiteral("choice_row"))[0],
                    Qt::LeftButton);
  wait_ms(30);
  EXPECT_EQ(shown(), std::make_pair(false, true));  // the sheet fades out on its own layer
  wait_ms(400);
  EXPECT_EQ(shown(), std::make_pair(false, false));
}

TEST(MainScreen, OnlyTheBareVillagePageIsCalm) {
  // The frame clock halves its rate for a calm screen: nothing else on show may move.
  ScreenRig rig("calm");
  MainScreen& m = *rig.screen;
  EXPECT_TRUE(m.calm());
  m.open_sheet(QStringLiteral("Pick"), rows(2));
  EXPECT_FALSE(m.calm());
  m.clear_overlay();
  EXPECT_TRUE(m.calm());
  for (int page : {1, 2}) {
    m.go_page(page);
    EXPECT_FALSE(m.calm()) << page;
  }
}

TEST(MainScreen, ARowWhoseActionOpensASheetLaterShowsThatSheet) {
  ScreenRig rig("chain");
  MainScreen& m = *rig.screen;
  std::vector<OptionRow> r;
  r.push_back(choice_row(QStringLiteral("Next"), [&m] {
    QTimer::singleShot(0, &m, [&m] { m.open_sheet(QStringLiteral("Next sheet"), rows(1)); });
  }));
  m.open_sheet(QStringLiteral("Start"), r);
  wait_ms(20);
  QTest::mouseClick(m.overlay()->findChild<QAbstractButton*>(QStringLiteral("choice_row")), Qt::LeftButton);
  wait_ms(20);
  EXPECT_EQ(sheet_title(m), QStringLiteral("Next sheet"));
}

// A drag that starts on a button scrolls its sheet with the finger and the button does not act.
TEST(MainScreen, ADragOverAButtonScrollsAndDoesNotPressIt) {
  ScreenRig rig("drag");
  MainScreen& m = *rig.screen;
  int hits = 0;
  m.open_sheet(QStringLiteral("Drag"), rows(30, &hits));
  wait_ms(40);
  QScrollBar* bar = m.sheets().scroll()->verticalScrollBar();
  bar->setValue(100);
  auto buttons = m.overlay()->findChildren<QAbstractButton*>(QStringLiteral("choice_row"));
  QAbstractButton* b = nullptr;
  for (QAbstractButton* c : buttons)
    if (c->isVisible() && c->mapTo(m.sheets().scroll()->viewport(), QPoint(0, 0)).y() > 40) {
      b = c;
      break;
    }
  ASSERT_NE(b, nullptr);
  const QPoint at(b->width() / 2, b->height() / 2);
  QTest::mousePress(b, Qt::LeftButton, {}, at);
  rig.fake.mono_ms += 16;
  QTest::mouseMove(b, at + QPoint(0, -6));
  EXPECT_EQ(bar->value(), 100);  // within the slop nothing moves
  rig.fake.mono_ms += 16;
  QTest::mouseMove(b, at + QPoint(0, -40));
  EXPECT_EQ(bar->value(), 140);  // one to one with the finger
  EXPECT_FALSE(b->isEnabled());
  rig.fake.mono_ms += 500;  // a slow release does not glide
  QTest::mouseRelease(b, Qt::LeftButton, {}, at + QPoint(0, -40));
  wait_ms(10);
  EXPECT_EQ(hits, 0);
  EXPECT_TRUE(b->isEnabled());
  EXPECT_EQ(bar->value(), 140);

  // A press that strays more than 10 px and comes back is no tap either.
  QTest::mousePress(b, Qt::LeftButton, {}, at);
  QTest::mouseMove(b, at + QPoint(0, 12));
  QTest::mouseMove(b, at);
  QTest::mouseRelease(b, Qt::LeftButton, {}, at);
  wait_ms(10);
  EXPECT_EQ(hits, 0);
  // A press released where it began is a tap.
  QTest::mouseClick(b, Qt::LeftButton, {}, at);
  EXPECT_EQ(hits, 1);
}

TEST(MainScreen, AQuickReleaseGlidesOnWithinTheRange) {
  ScreenRig rig("fling");
  MainScreen& m = *rig.screen;
  m.open_sheet(QStringLiteral("Fling"), rows(40));
  wait_ms(40);
  QScrollBar* bar = m.sheets().scroll()->verticalScrollBar();
  auto* b = m.overlay()->findChild<QAbstractButton*>(QStringLiteral("choice_row"));
  const QPoint at(b->width() / 2, b->height() / 2);
  QTest::mousePress(b, Qt::LeftButton, {}, at);
  for (int k = 1; k <= 4; ++k) {
    rig.fake.mono_ms += 20;
    QTest::mouseMove(b, at + QPoint(0, -15 * k));
  }
  const int released_at = bar->value();
  rig.fake.mono_ms += 10;
  QTest::mouseRelease(b, Qt::LeftButton, {}, at + QPoint(0, -60));
  ASSERT_NE(m.findChild<TouchScroll*>()->glide(), nullptr);
  wait_ms(900);
  EXPECT_GT(bar->value(), released_at);
  EXPECT_LE(bar->value(), bar->maximum());
}

TEST(MainScreen, TouchesHoldSixtyFramesForASecondAndAHalf) {
  ScreenRig rig("hold");
  MainScreen& m = *rig.screen;
  rig.tick();
  EXPECT_EQ(rig.clock.fps(), 30);
  QTest::mouseClick(m.top_bar(), Qt::LeftButton);
  EXPECT_EQ(rig.clock.fps(), 60);
  rig.fake.mono_ms += 1400;
  m.frame(0.01);
  EXPECT_EQ(rig.clock.fps(), 60);
  rig.fake.mono_ms += 200;
  m.frame(0.01);
  EXPECT_EQ(rig.clock.fps(), 30);
  rig.gm.state.settings["fps"] = 60;
  rig.tick();
  EXPECT_EQ(rig.clock.fps(), 60);
}

TEST(MainScreen, InfoDialogShowsParagraphsAndDividersAndEveryInfoButtonReachesIt) {
  ScreenRig rig("info");
  MainScreen& m = *rig.screen;
  Button* i = Kit::info(QStringLiteral("Title"), QStringLiteral("One\n\n---\n\nTwo [b]bold[/b]\n\nA --- B"));
  i->setParent(m.page(Kit::PAGE_VILLAGE));  // any "i" on the screen
  QTest::mouseClick(i, Qt::LeftButton);
  ASSERT_TRUE(has_info(m));
  QWidget* dialog = m.overlay()->top()->w;
  if (const QByteArray dir = qgetenv("TARROWEN_SHOT_DIR"); !dir.isEmpty()) {
    wait_ms(300);
    m.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/info.png"));
  }
  EXPECT_EQ(dialog->findChildren<Hairline*>().size(), 2);  // the one under the title and "---"
  EXPECT_EQ(help_paragraphs(QStringLiteral("a\r\nb\r\n\r\nc")).size(), 1u);
  QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("info_ok")), Qt::LeftButton);
  EXPECT_TRUE(m.overlay()->empty());
  delete i;
}

// The font row of the credits shows both licence texts from the shipped assets.
TEST(MainScreen, TheCreditsFontRowShowsTheFontLicences) {
  ScreenRig rig("credits");
  MainScreen& m = *rig.screen;
  CreditsSheet(m, &m).open();
  QAbstractButton* fonts = nullptr;
  for (auto* b : m.overlay()->findChildren<QAbstractButton*>(QStringLiteral("choice_row")))
    if (b->accessibleName().startsWith(QLatin1String("Fonts"))) fonts = b;
  ASSERT_NE(fonts, nullptr);
  fonts->click();
  wait_ms(30);
  EXPECT_EQ(sheet_title(m), QStringLiteral("Font licences"));
  int licences = 0;
  for (auto* l : m.overlay()->findChildren<Label*>())
    licences += static_cast<int>(l->text().count(QStringLiteral("SIL OPEN FONT LICENSE")));
  EXPECT_EQ(licences, 2);
}

// Choice rows keep their own height rule whatever their inner layout asks, and a
// sheet whose rows fit shows no scroll range.
TEST(MainScreen, ChoiceRowsAreAtLeast64HighAndAShortSheetDoesNotScroll) {
  ScreenRig rig("row_heights");
  MainScreen& m = *rig.screen;
  std::vector<OptionRow> r;
  r.push_back(choice_row(QStringLiteral("One line"), [] {}));
  OptionRow chip = choice_row(QStringLiteral("With a chip"), [] {});
  chip.value = QStringLiteral("12 Amber");
  r.push_back(chip);
  OptionRow bar = choice_row(QStringLiteral("With a bar"), [] {});
  bar.bar = 0.4;
  r.push_back(bar);
  m.open_sheet(QStringLiteral("Short"), r);
  wait_ms(40);
  ASSERT_TRUE(m.sheets().scroll());
  EXPECT_EQ(m.sheets().scroll()->verticalScrollBar()->maximum(), 0);
  r.push_back(choice_row(
      QStringLiteral("Two lines"), [] {}, QStringLiteral("A sub line under the main line")));
  QPixmap pic(88, 104);
  pic.setDevicePixelRatio(2.0);
  pic.fill(Qt::red);
  OptionRow framed = choice_row(QStringLiteral("A framed picture"), [] {});
  framed.texture = pic;
  framed.frame = QColor(Qt::blue);
  r.push_back(framed);
  m.open_sheet(QStringLiteral("Rows"), r);
  wait_ms(40);
  const auto rows = m.overlay()->findChildren<QAbstractButton*>(QStringLiteral("choice_row"));
  ASSERT_EQ(rows.size(), 5);
  for (QAbstractButton* b : rows) EXPECT_GE(b->height(), 64) << b->accessibleName().toStdString();
  // The framed picture is 44 × 52 inside its 2 px border and 2 px margin.
  const auto pics = rows[4]->findChildren<QLabel*>();
  bool found = false;
  for (QLabel* l : pics)
    if (!l->pixmap().isNull()) {
      found = true;
      EXPECT_EQ(l->size(), QSize(44, 52));
      EXPECT_EQ(l->parentWidget()->size(), QSize(52, 60));
    }
  EXPECT_TRUE(found);
}

TEST(MainScreen, UnselectedTabLabelsAreDimAndTheCurrentOneIsNot) {
  ScreenRig rig("tab_ink");
  MainScreen& m = *rig.screen;
  m.show_page(Kit::PAGE_WORK);
  const QColor dim = UiTheme::readable(UiTheme::P.text_dim, UiTheme::P.bg, 4.5);
  for (int i = 0; i < 3; ++i) {
    auto* label = m.tab(i)->findChild<Label*>();
    ASSERT_NE(label, nullptr);
    const QColor ink = label->palette().color(QPalette::WindowText);
    EXPECT_EQ(ink, i == Kit::PAGE_WORK ? UiTheme::P.text : dim) << i;
    auto* icon = m.tab(i)->findChild<IconView*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_LE(icon->width(), 24) << i;
  }
}

TEST(MainScreen, OpenVillagerWithABadIndexChangesNothing) {
  ScreenRig rig("villager");
  const Json before = rig.gm.state.settings;
  rig.screen->open_villager(99);
  rig.screen->open_villager(-1);
  EXPECT_EQ(rig.gm.state.settings, before);
  EXPECT_TRUE(rig.screen->overlay()->empty());
}

TEST(MainScreen, ARenameFromTheVillagerSheetComesBackToAFreshSheet) {
  ScreenRig rig("villager_rename");
  MainScreen& m = *rig.screen;
  m.open_villager(0);
  auto* rename = m.overlay()->findChild<QAbstractButton*>(QStringLiteral("rename"));
  ASSERT_NE(rename, nullptr);
  rename->click();
  QLineEdit* field = nullptr;
  ASSERT_TRUE(test::wait_until([&] { return (field = m.overlay()->findChild<QLineEdit*>("prompt_field")); }));
  field->setText(QStringLiteral("  Wren "));
  m.overlay()->findChild<QAbstractButton*>(QStringLiteral("prompt_save"))->click();
  EXPECT_EQ(rig.gm.state.villagers[0].name, "Wren");
  EXPECT_TRUE(test::wait_until([&] { return sheet_title(m).startsWith(QStringLiteral("Wren the ")); }));
}

TEST(MainScreen, AVillagerSheetAndARevealLieOnTheOverlay) {
  ScreenRig rig("villager_sheet");
  MainScreen& m = *rig.screen;
  const GameState& s = rig.gm.state;
  m.open_villager(0);
  EXPECT_EQ(sheet_title(m), VillagerInfo::title_of(s, 0));
  EXPECT_NE(m.overlay()->findChild<VillagerInfo*>(), nullptr);

  // The reveal lies over the sheet; the back key closes the reveal alone, and once it
  // has gone the sheet still takes touches.
  QPointer<UnlockScreen> r = UnlockScreen::villager(m, s, s.villagers[0]);
  m.back();
  EXPECT_TRUE(r->closing());
  EXPECT_TRUE(test::wait_until([&] { return r.isNull(); }));
  wait_ms(10);
  EXPECT_EQ(sheet_title(m), VillagerInfo::title_of(s, 0));
  EXPECT_FALSE(m.overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
  m.clear_overlay(false);

  // Alone on the overlay, the reveal leaves it letting touches through once it has gone.
  r = UnlockScreen::villager(m, s, s.villagers[0]);
  EXPECT_FALSE(m.overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
  r->close();
  EXPECT_TRUE(test::wait_until([&] { return r.isNull(); }));
  EXPECT_TRUE(test::wait_until([&] { return m.overlay()->empty(); }));
  EXPECT_TRUE(m.overlay()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace tarrowen
