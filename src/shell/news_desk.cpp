/*
 * Passes village news on to the Notices and News functions and refreshes the bell after calls that
 * may have filed something, so the badge keeps up with the entries in the game state. The watch
 * held here carries what it saw from one pass to the next.
 */
#include "shell/news_desk.hpp"

#include <string>

#include "core/notices.hpp"
#include "shell/news_sheet.hpp"
#include "shell/top_bar.hpp"

namespace tarrowen {

void NewsDesk::refresh_bell(GameState& s) { top_.refresh_bell(s); }

void NewsDesk::notice(GameState& s, const QString& kind, const QString& text, const QString& go,
                      const QString& arg, const QString& key, int64_t now) {
  Notices::add(s, kind.toStdString(), text.toStdString(), now, key.toStdString(), go.toStdString(),
               arg.toStdString());
  refresh_bell(s);
}

void NewsDesk::file_toast(GameState& s, const QString& text, const std::optional<ToastNote>& note,
                          int64_t now) {
  if (News::file_toast(s, text, note, now)) refresh_bell(s);
}

void NewsDesk::file_away(GameState& s, const GameManager::Away& summary, int64_t now) {
  // Without a summary nothing is filed and the badge stays as it is.
  if (!summary) return;
  News::away_notices(s, *summary, now);
  refresh_bell(s);
}

void NewsDesk::pass(GameState& s, int64_t now) {
  watch_.pass(s, now);
  refresh_bell(s);
}

void NewsDesk::open() { NewsSheet(screen_).open(); }

}  // namespace tarrowen
