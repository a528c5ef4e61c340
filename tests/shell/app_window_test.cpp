#include "shell/app_window.hpp"

#include <gtest/gtest.h>

#include <QTest>

#include "shell/boot_splash.hpp"
#include "shell/main_screen.hpp"
#include "shell_env.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

struct WindowRig {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  GameManager gm;
  FrameClock clock;
  std::unique_ptr<AppWindow> window;
  explicit WindowRig(const char* name, DevArgs::Record args = {}) : gm(test::temp_folder(name)) {
    test::app();
    gm.start();
    ShellServices s;
    s.gm = &gm;
    s.clock = &clock;
    window = std::make_unique<AppWindow>(s, std::move(args));
    window->show();
  }
};

TEST(AppWindow, TheSplashHandsOverToTheMainScreenInAPhoneShapedWindow) {
  WindowRig rig("window_boot", {{"page", "2"}});
  EXPECT_EQ(rig.window->size(), QSize(AppWindow::WIDTH, AppWindow::HEIGHT));
  rig.window->show_splash();
  auto* splash = qobject_cast<BootSplash*>(rig.window->current());
  ASSERT_NE(splash, nullptr);
  while (splash->status() == BootSplash::Status::Loading) test::wait_ms(5);
  for (int k = 0; k < 6; ++k) rig.clock.step(0.1);
  EXPECT_EQ(rig.window->main_screen(), nullptr);  // not before 0.7 s
  rig.clock.step(0.1);
  MainScreen* m = rig.window->main_screen();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->current_page(), Kit::PAGE_AGES);  // the developer argument's page
  EXPECT_EQ(m->size(), rig.window->size());
}

TEST(AppWindow, ATextSizeChangeReplacesTheMainScreenAndKeepsItsMemory) {
  WindowRig rig("window_reload");
  MainScreen* first = rig.window->show_main();
  rig.clock.step(0.1);
  rig.gm.state.settings["text_scale"] = 1.15;
  rig.clock.step(0.1);
  EXPECT_TRUE(first->stopped());
  test::wait_ms(20);  // the reload runs after the frame, the old screen goes after it
  MainScreen* second = rig.window->main_screen();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->shell_memory().reopen_settings);  // the fresh screen took the reopen over
  EXPECT_EQ(&second->shell_memory(), &first->shell_memory());
  // The fresh screen's "i" buttons open its own info dialog.
  QPushButton* info = nullptr;
  for (QPushButton* b : second->findChildren<QPushButton*>())
    if (!info && b->text() == QLatin1String("i")) info = b;
  ASSERT_NE(info, nullptr);
  info->click();
  EXPECT_NE(second->overlay()->findChild<QWidget*>(QStringLiteral("info_dialog")), nullptr);
  rig.clock.step(0.1);
  EXPECT_FALSE(second->stopped());
  EXPECT_NEAR(UiTheme::display().text_scale, 1.15, 1e-9);
}

TEST(AppWindow, EscapeIsTheBackKeyAndClosingSaves) {
  WindowRig rig("window_keys");
  MainScreen* m = rig.window->show_main();
  m->show_page(Kit::PAGE_WORK);
  QTest::keyClick(rig.window.get(), Qt::Key_Escape);
  EXPECT_EQ(m->current_page(), Kit::PAGE_VILLAGE);
  bool closed = false;
  rig.window->on_close = [&] { closed = true; };
  rig.window->close();
  EXPECT_TRUE(closed);
}

// Quitting closes the window; the back key has saved and scheduled the reminder already.
TEST(AppWindow, TheCloseAfterTheBackKeyQuitDoesNotLeaveASecondTime) {
  WindowRig rig("window_quit");
  MainScreen* m = rig.window->show_main();
  int closes = 0;
  rig.window->on_close = [&] { ++closes; };
  m->back();  // the Village page with nothing open: save, reminder, quit
  rig.window->close();
  EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace tarrowen
