/*
 * Tests the bar at the top of the screen: its figures and rates, the arrows for rising and falling
 * stocks, which resource cells show, and the Amber cell that opens the Shop. A TopBar is built
 * alone, without a main screen, and fed by hand: tick_texts and tick_amounts write the figures,
 * slow_trends the arrows, slow_visibility the cells. Private parts are reached through
 * TopBarProbe. The Qt application must exist before any widget, so each test that builds a bar
 * calls test::app first.
 */
#include "shell/top_bar.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "core/defs.hpp"
#include "core/game_state.hpp"
#include "shell_env.hpp"
#include "ui/kit.hpp"
#include "ui/trend_arrow.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

TEST(TopBar, AmountSizesAndRateTexts) {
  struct Size {
    const char* text;
    int px;
  };
  // The font shrinks as the text grows: 13 px for three characters, 11 for five, 10 for six.
  for (const Size& c : {Size{"999", 13}, Size{"1.00K", 11}, Size{"10.00K", 10}, Size{"100.0K", 10}})
    EXPECT_EQ(TopBar::amount_size(QString::fromLatin1(c.text)), c.px) << c.text;
  struct Rate {
    double per_sec;
    const char* text;
  };
  // Below ten, one decimal is kept and rounded, so 9.96 reads +10.0. From ten on the fraction is
  // cut, so 12.7 reads +12, and thousands are shortened. Zero keeps its plus sign.
  for (const Rate& c : {Rate{2.5, "+2.5/s"}, Rate{9.96, "+10.0/s"}, Rate{12.7, "+12/s"},
                        Rate{1500, "+1.50K/s"}, Rate{0.0, "+0.0/s"}})
    EXPECT_EQ(TopBar::rate_text(c.per_sec), QString::fromLatin1(c.text)) << c.per_sec;
}

TEST(TopBar, TicksWriteAmountsPopAtMostOncePerSecondAndShowFalling) {
  test::app();
  testing::FakeEnv fake;
  // Puts the fake clock in place for this scope, so that pops can be timed without waiting.
  ScopedEnv scoped(fake);
  TopBar bar;
  GameState s;
  s.gems = 12345;
  *s.res_ptr("wood") = 999;
  bar.tick_texts(s);
  bar.tick_amounts(s);
  EXPECT_EQ(test::TopBarProbe::gems(bar)->text(), QStringLiteral("12345"));
  EXPECT_EQ(test::TopBarProbe::res_labels(bar)[0]->text(), QStringLiteral("999"));
  // The first tick has no earlier amount to compare with; it sets the starting point for the next.
  EXPECT_EQ(test::TopBarProbe::res_popped(bar)[0], 0);  // nothing pops on the first tick
  fake.mono_ms = 5000;
  *s.res_ptr("wood") = 1000;
  bar.tick_amounts(s);
  EXPECT_EQ(test::TopBarProbe::res_labels(bar)[0]->text(), QStringLiteral("1.00K"));
  EXPECT_EQ(test::TopBarProbe::res_size(bar)[0], 11);
  // The time of the pop is stored, here 5000. The rise at 5500 comes 500 ms later, so the stored
  // time must not move.
  EXPECT_EQ(test::TopBarProbe::res_popped(bar)[0], 5000);
  fake.mono_ms = 5500;
  *s.res_ptr("wood") = 1001;
  bar.tick_amounts(s);
  EXPECT_EQ(test::TopBarProbe::res_popped(bar)[0], 5000);  // not again within the second

  Simulation::Amounts rates{};
  // Rates are indexed by resource and cells start one later: entry k + 1 belongs to cell k, so
  // rates[1] drives cell 0.
  rates[1] = -0.5;  // wood falls
  rates[2] = 0.3;   // ore rises
  bar.slow_trends(rates);
  EXPECT_EQ(test::TopBarProbe::res_arrows(bar)[0]->trend(), -1);
  EXPECT_EQ(test::TopBarProbe::res_arrows(bar)[1]->trend(), 1);
  EXPECT_EQ(test::TopBarProbe::res_bubbles(bar)[0]->variation(), QStringLiteral("BubbleWarn"));
  // A rate of exactly zero is neither rising nor falling: the arrow goes neutral and the warning
  // bubble turns plain again.
  rates[1] = 0.0;
  bar.slow_trends(rates);
  EXPECT_EQ(test::TopBarProbe::res_arrows(bar)[0]->trend(), 0);
  EXPECT_EQ(test::TopBarProbe::res_bubbles(bar)[0]->variation(), QStringLiteral("Bubble"));
}

TEST(TopBar, TheGoldCountShowsItsWholeNumberOnANarrowPhoneAtLargeText) {
  test::app();
  // Text scale and notation are global, so both are kept here and restored at the end.
  const double scale = UiTheme::display().text_scale;
  const std::string notation = UiTheme::display().notation;
  UiTheme::set_option(&DisplayOptions::text_scale, 1.3);
  for (const char* mode : {"standard", "scientific"})
    for (double gold : {380.0, 17100.0, 7.53e15})
      for (int phone : {240, 320, 360, 430}) {
        // Set before the bar is built and before the expected figure is formatted, so both use the
        // same notation.
        UiTheme::set_option(&DisplayOptions::notation, mode);
        TopBar bar;
        bar.resize(phone - 36, 200);  // the bar's width inside the screen's margins
        bar.show();
        GameState s;
        *s.res_ptr("gold") = gold;
        // Fills every resource cell with a wide figure, so the gold count has to hold its place
        // beside full neighbours.
        for (int k = 0; k < TopBar::CELLS; ++k) *s.res_ptr(Defs::RESOURCES[size_t(k) + 1]) = 17100;
        bar.tick_texts(s);
        bar.tick_amounts(s);
        // Forces the layout and handles waiting events, since the widths measured below would
        // otherwise be out of date.
        bar.layout()->activate();
        test::app().processEvents();
        SCOPED_TRACE(::testing::Message() << mode << " " << gold << " at " << phone << " px");
        const QString figure = Kit::fmt(gold);
        // Compares the beginning alone, as the label may carry more text after the figure.
        EXPECT_TRUE(test::TopBarProbe::gold(bar)->text().startsWith(figure))
            << test::TopBarProbe::gold(bar)->text().toStdString();
        // The text's drawn width must fit inside the label, or the end of the number would be cut
        // off.
        EXPECT_LE(test::TopBarProbe::gold(bar)->fontMetrics().horizontalAdvance(
                      test::TopBarProbe::gold(bar)->text()),
                  test::TopBarProbe::gold(bar)->contentsRect().width());
        EXPECT_LE(test::TopBarProbe::gold(bar)->geometry().right(),
                  test::TopBarProbe::gold(bar)->parentWidget()->width());
        // At 240 px just the gold count is held to this; the resource cells must show whole
        // figures from 320 px on.
        if (phone >= 320) {
          for (int k = 0; k < TopBar::CELLS; ++k) {
            FigureLabel* l = test::TopBarProbe::res_labels(bar)[size_t(k)];
            if (!l->isVisible()) continue;
            EXPECT_EQ(l->text(), Kit::fmt(17100));  // its suffix with it
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width());
          }
        }
      }
  UiTheme::set_option(&DisplayOptions::text_scale, scale);
  UiTheme::set_option(&DisplayOptions::notation, notation);
}

TEST(TopBar, CellsShowOnlyForResourcesTheVillageCanSee) {
  test::app();
  TopBar bar;
  // Without this, isVisible would be false for every cell, whatever the bar decided.
  bar.show();
  GameState s;
  bar.slow_visibility(s);
  *s.res_ptr("meals") = 1;
  bar.slow_visibility(s);
  // A single meal in stock is enough to bring up the last cell.
  EXPECT_TRUE(test::TopBarProbe::res_cells(bar)[TopBar::CELLS - 1]->isVisible());
  EXPECT_FALSE(test::TopBarProbe::res_cells(bar)[4]->isVisible());  // bars: never made, not makeable yet
}

// A press on the count, on the icon or in the gap between them opens the Shop, at any phone width.
TEST(TopBar, TheWholeAmberCellOpensTheShop) {
  test::app();
  for (const int width : {320, 430}) {
    TopBar bar;
    int opened = 0;
    bar.on_shop = [&opened] { ++opened; };
    bar.resize(width, 160);
    bar.show();
    GameState s;
    s.gems = 12345;
    // Writes the five-digit count first, so the cell is measured and pressed with a wide number in
    // it.
    bar.tick_texts(s);
    QCoreApplication::processEvents();
    EXPECT_GE(test::TopBarProbe::amber_cell(bar)->width(), 44) << width;
    EXPECT_GE(test::TopBarProbe::amber_cell(bar)->height(), 44) << width;
    // Each widget's position is relative to its own parent, so all three rectangles are mapped to
    // the bar before points are taken from them.
    const QRect count =
        QRect(test::TopBarProbe::gems(bar)->mapTo(&bar, QPoint()), test::TopBarProbe::gems(bar)->size());
    const QRect icon =
        QRect(test::TopBarProbe::amber(bar)->mapTo(&bar, QPoint()), test::TopBarProbe::amber(bar)->size());
    const QRect cell = QRect(test::TopBarProbe::amber_cell(bar)->mapTo(&bar, QPoint()),
                             test::TopBarProbe::amber_cell(bar)->size());
    // The middle of the count, the middle of the icon, and two opposite corners just inside the
    // cell, where neither of them needs to reach.
    for (const QPoint at : {count.center(), icon.center(), cell.topRight() + QPoint(-1, 1),
                            cell.bottomLeft() + QPoint(1, -1)}) {
      // Finds the innermost widget at that point and clicks that one, as a real press would, so a
      // child that swallowed the press would be noticed.
      QWidget* hit = bar.childAt(at);
      ASSERT_NE(hit, nullptr) << width << " at " << at.x() << "," << at.y();
      const int before = opened;
      QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&bar, at));
      // Exactly one more: the press must not be lost, nor open the Shop twice by being handled in
      // both the child and the cell.
      EXPECT_EQ(opened, before + 1) << width << " at " << at.x() << "," << at.y();
    }
  }
}

}  // namespace
}  // namespace tarrowen
