/*
 * Shows the celebration card for a new age or a colony and checks its texts, its vignette and its
 * title animation. The second argument of celebrate_era() decides the reward line: 1 announces a
 * crown, 0 the lasting production bonus. The theme and motion options outlive a screen, so the
 * tests that change them put them back at the end.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "core/eras.hpp"
#include "scenes/era_art.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell_env.hpp"
#include "ui/kit.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_ms;

TEST(CelebrationCard, ANewAgeShowsItsMechanicAndAColonyDoesNot) {
  ScreenRig rig("celebrate");
  MainScreen& m = *rig.screen;
  rig.gm.state.age = 3;
  const QString name = QString::fromUtf8(Eras::current(rig.gm.state).name.data());
  m.celebrate_era(name, 1);
  ASSERT_NE(test::in_overlay<Label>(m, "celebration_title"), nullptr);
  EXPECT_EQ(test::in_overlay<Label>(m, "celebration_title")->text(), name);
  EXPECT_NE(test::in_overlay<Panel>(m, "celebration_mechanic"), nullptr);
  EXPECT_TRUE(
      test::in_overlay<Label>(m, "celebration_reward")->text().contains(QStringLiteral("+1 crown (")));

  m.celebrate_era(QStringLiteral("New Harrow"), 0);
  // Lets the event loop run, so the first card is gone before the overlay is searched for its
  // parts.
  wait_ms(1);
  EXPECT_EQ(test::in_overlay<Panel>(m, "celebration_mechanic"), nullptr);
  EXPECT_TRUE(test::in_overlay<Label>(m, "celebration_reward")
                  ->text()
                  .contains(QStringLiteral("+10% production for good")));
  // The second card replaced the first instead of being stacked on it.
  ASSERT_EQ(m.overlay()->elements().size(), 1u);

  // A press on the backdrop closes it and changes nothing in the game.
  const int64_t gems = rig.gm.state.gems;
  QWidget* dim = m.overlay()->elements().front().w;
  // The point lies in the corner of the backdrop, away from the card.
  QTest::mousePress(dim, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(m.overlay()->empty());
  EXPECT_EQ(rig.gm.state.gems, gems);
}

// Under the dark theme the new age's vignette is a night picture: the moon, not the sun.
TEST(CelebrationCard, UnderTheDarkThemeTheVignetteShowsTheMoon) {
  ScreenRig rig("celebrate_dark");
  MainScreen& m = *rig.screen;
  rig.gm.state.settings["theme"] = "dark";
  // The setting takes effect with a frame, so the tick has to come before the card is opened.
  rig.tick();
  ASSERT_TRUE(UiTheme::dark());
  rig.gm.state.age = 2;
  m.celebrate_era(QString::fromUtf8(Eras::current(rig.gm.state).name.data()), 1);
  EraArt* art = nullptr;
  for (const auto& e : m.overlay()->elements())
    if (!art) art = e.w->findChild<EraArt*>();
  ASSERT_NE(art, nullptr);
  // A fixed moment keeps the pixel counts from depending on how long the test has been running.
  art->set_time(5.5);
  const QImage shot = art->grab().toImage();
  int sun = 0, moon = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // Each channel may differ by the slack. The sun gets a wide 24, so even shades near it count
      // against the picture, and the moon a narrow 4, so little else passes for it.
      const auto like = [&c](const QColor& k, int slack) {
        return std::abs(c.red() - k.red()) <= slack && std::abs(c.green() - k.green()) <= slack &&
               std::abs(c.blue() - k.blue()) <= slack;
      };
      sun += like(EraArt::SUN, 24);
      moon += like(QColor("#F2E3B0"), 4);
    }
  EXPECT_EQ(sun, 0);
  // Asking for more than 200 pixels means a few stray matches are not taken for a moon.
  EXPECT_GT(moon, 200);
  rig.gm.state.settings["theme"] = "light";
  rig.tick();
}

TEST(CelebrationCard, WithReducedMotionTheTitleShowsAtFullSizeAtOnce) {
  ScreenRig rig("celebrate_calm");
  MainScreen& m = *rig.screen;
  const QString name = QString::fromUtf8(Eras::current(rig.gm.state).name.data());
  m.celebrate_era(name, 2);
  // With motion allowed the title starts below full size, which shows that the exact 1.0 further
  // down comes from the option.
  EXPECT_LT(test::in_overlay<Label>(m, "celebration_title")->paint_scale(), 1.0);
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);
  m.celebrate_era(name, 2);
  wait_ms(1);
  EXPECT_EQ(test::in_overlay<Label>(m, "celebration_title")->paint_scale(), 1.0);
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
}

}  // namespace
}  // namespace tarrowen
