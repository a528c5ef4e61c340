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
#include "shell/frame_clock.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "support/fake_env.hpp"
#include "support/qt_app.hpp"

namespace tarrowen::test {

/// What the tests look at inside a main screen.
struct MainScreenSeam {
  static OverlayLayer* leaving(MainScreen& m) { return m._leaving; }
  static QScrollArea* sheet_scroll(MainScreen& m) { return m._sheet_scroll; }
  static QString sheet_title(MainScreen& m) { return m._sheet_title; }
  static const QString& theme_key(MainScreen& m) { return m._theme_key; }
  static double built_scale(MainScreen& m) { return m._built_scale; }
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
