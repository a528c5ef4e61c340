#pragma once
// The village news as the main screen keeps it: the bell's badge, filing
// notices and toasts, the watch that files news of its own on the slow pass,
// and opening the "Village news" sheet.

#include <QString>
#include <cstdint>
#include <optional>

#include "core/game_manager.hpp"
#include "pages/hud.hpp"
#include "shell/news_feed.hpp"

namespace tarrowen {

class MainScreen;
class TopBar;
struct GameState;

class NewsDesk {
 public:
  /// The news of `screen`, its bell on `top`.
  NewsDesk(MainScreen& screen, TopBar& top) : screen_(screen), top_(top) {}

  /// Brings the bell's badge up to date.
  void refresh_bell(GameState& s);
  /// Files an unseen entry at unix second `now` and refreshes the bell.
  void notice(GameState& s, const QString& kind, const QString& text, const QString& go, const QString& arg,
              const QString& key, int64_t now);
  /// Files a toast's text as `note` says (none files nothing) at `now`.
  void file_toast(GameState& s, const QString& text, const std::optional<ToastNote>& note, int64_t now);
  /// Files what a catch-up brought at `now`.
  void file_away(GameState& s, const GameManager::Away& summary, int64_t now);
  /// The slow pass's look at what has become news since the last one.
  void pass(GameState& s, int64_t now);
  /// Opens the "Village news" sheet (the bell, the news argument, the back step of what it leads to).
  void open();

 private:
  MainScreen& screen_;
  TopBar& top_;
  News::Watch watch_;
};

}  // namespace tarrowen
