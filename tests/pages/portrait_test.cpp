// A villager's portrait: the first frame of its walk strip, a gear for the
// automaton, the village icon when the strip is missing.
#include <gtest/gtest.h>

#include "core/chronicle.hpp"
#include "core/game_state.hpp"
#include "pages/common/portrait.hpp"
#include "scenes/art.hpp"
#include "scenes/vmeta.hpp"
#include "support/qt_app.hpp"
#include "ui/icons.hpp"

namespace tarrowen {
namespace {

bool same(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

TEST(Portrait, TheFirstFrameOfTheWalkStripOrAnIcon) {
  const std::string key = Art::strip("stone", "ranger", "", "walk");
  const QImage strip = Art::tex(key);
  ASSERT_FALSE(strip.isNull());
  const StripMeta row = VMeta::row(key);
  ASSERT_GT(row.frames, 0);
  const QPixmap pm = portrait("stone", "ranger", "", false, 2.0);
  EXPECT_EQ(pm.width(), strip.width() / row.frames);
  EXPECT_EQ(pm.height(), strip.height());
  EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), 2.0);
  EXPECT_EQ(pm.toImage().convertToFormat(QImage::Format_ARGB32),
            strip.copy(0, 0, pm.width(), strip.height()).convertToFormat(QImage::Format_ARGB32));

  // The automaton is a gear whatever its class; a class without a strip is the village icon.
  EXPECT_TRUE(same(portrait("stone", "ranger", "", true), Icons::tex("gear", PORTRAIT_ICON_PX)));
  EXPECT_TRUE(
      same(portrait("stone", "no_such_class", "", false), Icons::tex("tab_village", PORTRAIT_ICON_PX)));

  // A live villager and a chronicle snapshot of it give the same picture in the same age.
  GameState s;
  const VillagerRecord v = new_villager("Edda", "ranger");
  EXPECT_TRUE(same(portrait(s, v), portrait("stone", Chronicle::who(v))));
}

}  // namespace
}  // namespace tarrowen
