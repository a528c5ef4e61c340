#pragma once
// The shell tests' application (the shared one), a temporary data folder per
// fixture, and a main screen over a real game manager.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QSize>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.hpp"
#include "shell/credits_sheet.hpp"
#include "shell/frame_clock.hpp"
#include "shell/import_sheet.hpp"
#include "shell/main_screen.hpp"
#include "shell/news_desk.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/settings_panel.hpp"
#include "shell/sheet_host.hpp"
#include "shell/shell_texts.hpp"
#include "shell/top_bar.hpp"
#include "support/fake_env.hpp"
#include "support/qt_app.hpp"

namespace tarrowen::test {

/// What the tests look at inside a top bar.
struct TopBarProbe {
  static auto& title(TopBar& b) { return b.title_; }
  static auto& gems(TopBar& b) { return b.gems_; }
  static auto& gold(TopBar& b) { return b.gold_; }
  static auto& rate(TopBar& b) { return b.rate_; }
  static auto& amber(TopBar& b) { return b.amber_; }
  static auto& amber_cell(TopBar& b) { return b.amber_cell_; }
  static auto& bell(TopBar& b) { return b.bell_; }
  static auto& gear(TopBar& b) { return b.gear_; }
  static auto& bell_badge(TopBar& b) { return b.bell_badge_; }
  static auto& gold_row(TopBar& b) { return b.gold_row_; }
  static auto& res_labels(TopBar& b) { return b.res_labels_; }
  static auto& res_bubbles(TopBar& b) { return b.res_bubbles_; }
  static auto& res_arrows(TopBar& b) { return b.res_arrows_; }
  static auto& res_cells(TopBar& b) { return b.res_cells_; }
  static auto& res_falling(TopBar& b) { return b.res_falling_; }
  static auto& res_last(TopBar& b) { return b.res_last_; }
  static auto& res_popped(TopBar& b) { return b.res_popped_; }
  static auto& res_size(TopBar& b) { return b.res_size_; }
};

/// The first widget of type T named `name` in anything the overlay holds, or null.
template <class T>
T* in_overlay(MainScreen& m, const char* name) {
  for (const auto& e : m.overlay()->elements())
    if (auto* w = e.w->findChild<T*>(QString::fromLatin1(name))) return w;
  return nullptr;
}

/// The choice rows of the open sheet (its Close and Back buttons left out).
std::vector<QAbstractButton*> overlay_rows(MainScreen& m);

/// A fresh data folder under the build tree.
std::filesystem::path temp_folder(const std::string& name);

/// A main screen of 390 × 844 over a new game, its clock not running (tests drive frames).
struct ScreenRig {
  testing::FakeEnv fake;
  ScopedEnv scoped{fake};
  std::filesystem::path folder;
  GameManager gm;
  FrameClock clock;
  std::unique_ptr<MainScreen> screen;
  bool quit = false;
  bool reloaded = false;
  /// What each screen leaves for the next (the reload's memory).
  std::shared_ptr<ShellMemory> memory = std::make_shared<ShellMemory>();
  /// The reminder service the screen is given (none unless a test sets one before rebuild).
  Notify* notify = nullptr;

  explicit ScreenRig(const std::string& name, DevArgs::Record args = {});
  /// `seed` fills the fresh data folder (a save, say) before the game starts.
  ScreenRig(const std::string& name, const std::function<void(const std::filesystem::path&)>& seed);
  ~ScreenRig();
  /// Replaces the screen by a fresh one over the same game (what a reload does).
  void rebuild(QSize size = {390, 844});
  /// Runs one UI tick (a frame of 0.1 s).
  void tick() { screen->frame(0.1); }
};

}  // namespace tarrowen::test
