// The new-villager reveal: the burst by tier, the sound by tier, the late
// outside press that closes it without its action, the button, the back
// key's close, and the entrance with and without motion.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include "core/game_manager.hpp"
#include "core/traits.hpp"
#include "pages/work/unlock_screen.hpp"
#include "support/page_rig.hpp"
#include "support/qt_app.hpp"
#include "support/shot_looks.hpp"
#include "ui/kit.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

// Opens the reveal for a made-up villager of a chosen tier and steers it with the rig's hand-set
// clock, mono_ms, while waits let the event loop run. Closing has two stages: closing() is true at
// once, and the screen deletes itself later, which is why most tests hold it in a QPointer. Sounds
// and the close call for the back key are read from the rig's recorders.
struct Rig : test::PageRig {
  using PageRig::PageRig;
  // The option is shared by the whole program, so it is put back here even when a failed ASSERT
  // leaves a test early.
  ~Rig() { UiTheme::set_option(&DisplayOptions::reduce_motion, false); }
  // The villager is never added to the game state. The caller does not own the returned screen,
  // and an empty go means that the button has no action.
  UnlockScreen* reveal(int tier, std::function<void()> go = {}) {
    VillagerRecord v = new_villager("Wren", "ranger");
    v.tier = tier;
    v.traits = {"lucky"};
    return UnlockScreen::villager(hud, gm.state, v, std::move(go));
  }
};

void press(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
}

TEST(UnlockScreen, TheBurstAndTheSoundFollowTheTier) {
  Rig rig("reveal_tiers");
  struct Row {
    int rays;
    double reach, disc;
    const char* sound;
  };
  // Each tier adds 4 rays, 12 to the reach and 4 to the disc: tier 2 has 12 + 8 = 20 rays, a reach
  // of 70 + 24 = 94 and a disc of 46 + 8 = 54.
  const Row rows[] = {
      {12, 70, 46, "hire"}, {16, 82, 50, "levelup"}, {20, 94, 54, "era"}, {24, 106, 58, "era"}};
  for (int t = 0; t < 4; ++t) {
    const UnlockScreen::BurstLook b = UnlockScreen::burst_look(t);
    EXPECT_EQ(b.rays, rows[t].rays) << t;
    EXPECT_DOUBLE_EQ(b.reach, rows[t].reach) << t;
    EXPECT_DOUBLE_EQ(b.disc, rows[t].disc) << t;
    // The whole list is compared below, so the sound of the tier before must be gone.
    rig.sounds.ids.clear();
    UnlockScreen* r = rig.reveal(t);
    EXPECT_EQ(rig.sounds.ids, std::vector<std::string>{rows[t].sound}) << t;
    // Common: accent rays, no marks, no tier name; above: the readable tier colour and its name.
    auto* name = r->findChild<QLabel*>(QStringLiteral("reveal_tier"));
    if (t == 0) {
      EXPECT_EQ(b.colour, UiTheme::P.accent);
      EXPECT_EQ(name, nullptr);
    } else {
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(name->text(), QString::fromLatin1(Traits::TIER_NAMES[size_t(t)].data()));
      EXPECT_EQ(b.colour,
                UiTheme::readable(QColor(QString::fromLatin1(Traits::TIER_COLORS[size_t(t)].data())),
                                  UiTheme::P.bg, 3.0));
    }
    r->close();
  }
  // A tier past the last one gets the look of tier 3.
  EXPECT_EQ(UnlockScreen::burst_look(9).rays, 24);  // clamped
}

TEST(UnlockScreen, OutsidePressesCloseOnlyAfterTheWaitAndNeverRunTheAction) {
  Rig rig("reveal_outside");
  int went = 0;
  QPointer<UnlockScreen> r = rig.reveal(1, [&] { ++went; });
  ASSERT_EQ(rig.hud.cards.size(), 1u);
  const QLabel* head = r->findChild<QLabel*>(QStringLiteral("reveal_headline"));
  EXPECT_EQ(head->text(), "Wren has joined Ember Hollow!");
  QTest::qWait(5);
  const QPoint outside(4, 4);
  rig.fake.mono_ms = 700;
  press(r, outside);
  // At 700 the press is still ignored and at 5000 it closes, so the wait ends somewhere between;
  // the exact limit is not pinned here.
  EXPECT_FALSE(r->closing());
  // On the dialog itself nothing happens at any time.
  rig.fake.mono_ms = 5000;
  // Pressed after the wait has run out, so that only the place of the press can be the reason it
  // is ignored.
  press(r->dialog(), QPoint(10, 10));
  EXPECT_FALSE(r->closing());
  press(r, outside);
  EXPECT_TRUE(r->closing());
  EXPECT_EQ(went, 0);
  r->close();  // a second close does nothing
  EXPECT_TRUE(test::wait_until([&] { return r.isNull(); }));
  EXPECT_EQ(went, 0);
}

TEST(UnlockScreen, TheButtonClosesThenRunsItsActionOnceAndTheBackKeyCloses) {
  Rig rig("reveal_button");
  int went = 0;
  QPointer<UnlockScreen> r = rig.reveal(3, [&] { ++went; });
  auto* go = static_cast<QAbstractButton*>(r->button());
  EXPECT_EQ(go->text(), "Put Wren to work");
  go->click();
  EXPECT_TRUE(r->closing());
  EXPECT_EQ(went, 1);
  // The raw button pointer is still good here because no events have run since the first click.
  // After the wait below it is not.
  go->click();
  EXPECT_EQ(went, 1);
  EXPECT_TRUE(test::wait_until([&] { return r.isNull(); }));

  QPointer<UnlockScreen> b = rig.reveal(0, [&] { ++went; });
  // The second part of the recorded card is its close call. The count stays at 1, so closing this
  // way leaves the action out.
  rig.hud.cards.back().second();  // what the back key runs
  EXPECT_TRUE(b->closing());
  EXPECT_EQ(went, 1);
}

TEST(UnlockScreen, TheEntranceGrowsUnlessMotionIsReduced) {
  Rig rig("reveal_motion");
  QPointer<UnlockScreen> r = rig.reveal(2);
  EXPECT_TRUE(r->entering());
  // The live dialog waits out of sight while its picture grows, then takes over.
  EXPECT_LT(r->dialog()->x(), 0);
  rig.fake.mono_ms = 100;
  EXPECT_TRUE(test::wait_until([&] { return !r->entering(); }));
  EXPECT_GE(r->dialog()->x(), 0);
  rig.fake.mono_ms = 1100;
  EXPECT_TRUE(test::wait_until([&] { return r->spin() > 0.0; }));
  r->close();

  // Set before the screen is made, because the entrance must be absent from its first moment.
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);
  QPointer<UnlockScreen> still = rig.reveal(2);
  EXPECT_FALSE(still->entering());
  EXPECT_GE(still->dialog()->x(), 0);
  rig.fake.mono_ms = 5000;
  test::wait_ms(60);
  // The clock is far past 1100, where the rays were already turning above, so a zero here comes
  // from the option and not from an early look.
  EXPECT_DOUBLE_EQ(still->spin(), 0.0);

  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
  test::for_each_look("reveal", [&](const test::Look& look) {
    QWidget screen;
    screen.resize(look.width, 844);
    screen.setAutoFillBackground(true);
    QPalette pal = screen.palette();
    pal.setColor(QPalette::Window, UiTheme::P.bg);
    screen.setPalette(pal);
    screen.show();
    QPointer<UnlockScreen> shot = rig.reveal(3);
    // setParent hides a widget, so it has to be shown again once it is in place.
    shot->setParent(&screen);
    shot->setGeometry(screen.rect());
    shot->show();
    // Added rather than set, so that the clock never runs backwards from one look to the next.
    rig.fake.mono_ms += 1500;
    test::wait_until([&] { return !shot->entering(); });
    test::wait_ms(250);
    EXPECT_TRUE(screen.grab().save(look.file));
    delete shot.data();
  });
}

}  // namespace
}  // namespace tarrowen
