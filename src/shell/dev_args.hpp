#pragma once
// The developer arguments of debug builds: "--key" or "--key=value" on the
// command line set up a demo village, choose the start page or take a
// screenshot and quit. Release builds read none. Keys whose screens the game
// does not have are read and ignored.

#include <QStringList>
#include <cstdint>
#include <map>
#include <string>

#include "core/game_manager.hpp"

namespace tarrowen {
class MainScreen;
}

namespace tarrowen::DevArgs {

/// Key → value; a key given without "=" holds "true".
using Record = std::map<std::string, std::string>;

/// The arguments after the program name, in order; a later key replaces an
/// earlier one. Empty when `debug` is false.
Record parse(const QStringList& args, bool debug);
/// A value read as a decimal number (locale-independent); 0 when it is none.
double number(const std::string& text);
/// True when the record holds `key`.
bool has(const Record& a, const std::string& key);

/// The demo village at age index `age` (clamped to 0..9): four villagers and
/// places, every stock at 40 and gold at 380, sawmill 2 and house 3.
GameState demo_state(int age);

/// With "demo": turns saving off, puts the demo village in place of the game
/// and applies "era", "fresh", "tiers", "built", "full", "stall", "rich", "ready",
/// "big", "scale", "theme" and "away", in that order, at unix second `now`.
/// Nothing without "demo". True when applied.
bool apply_demo(GameManager& gm, const Record& a, int64_t now);

/// The sample news: fills the wood store, opens a specialty choice for every
/// "Mira" and files six entries of every kind, the oldest first, before `now`.
void demo_news(GameState& s, int64_t now);

/// Opens on the live screen what the arguments ask for, in the README's order:
/// "celebrate", "settings", "credits", "stats", "achievements", "sheet",
/// "news", "skills", "hire", "balance", "ranking", "try", "reveal",
/// "building", "advance", "reset", "restart", "prompt", "info" and "toast";
/// each takes the overlay over from the one before.
void open_screens(MainScreen& m, const Record& a);

/// The page to show first: "page" clamped to 0..2 (0 without it or for a word).
int start_page(const Record& a);
/// The villager whose sheet opens at start ("sheet=N"): a whole number from 0; -1 without
/// a value.
int sheet_index(const Record& a);
/// "sheet" without a value: the job sheet of the villager at index 1 opens at start.
bool job_sheet(const Record& a);
/// Frames to wait before the screenshot: "wait", 40 when absent, at least 1.
int shot_frames(const Record& a);

}  // namespace tarrowen::DevArgs
