#pragma once
// The first-steps tour: nine steps whose current one follows from the state
// itself (a step is done as soon as its condition holds, whoever did it). Its
// progress lives in settings "guide"; the cards speak the current age's words.

#include <array>
#include <string>
#include <string_view>

#include "core/json.hpp"

namespace tarrowen {

struct GameState;

/// One card of the tour.
struct GuideCard {
  std::string title;
  std::string body;
  std::string action;  // "cards", "job", "build", "hire", "details", "got_it"
  std::string button;  // "Show me", or "Got it" on the last step
  std::string target;  // a building id on the two "build" steps, else ""

  bool empty() const { return title.empty(); }
  bool operator==(const GuideCard&) const = default;
};

namespace Guide {

inline constexpr std::array<std::string_view, 9> STEPS = {"tap",     "shells", "job",   "longhouse", "hire",
                                                          "inspect", "boost",  "tools", "goal"};
inline constexpr int TAPS = 3;
inline constexpr std::array<std::string_view, 4> OLD_HINTS = {"start", "start1", "start2", "start3"};
inline constexpr std::array<std::string_view, 6> COVERS = {"start",  "start1", "start2",
                                                           "start3", "tavern", "era_goal"};

/// What the screen tells the tour: details were opened; a way to open them is on screen.
struct Context {
  bool inspected = false;
  bool inspect_ready = true;
};

/// True while the tour is not done (creates settings "guide" on first use).
bool running(GameState& s);
/// The current step's id after passing over every step already met; "" when not running or just finished.
std::string advance(GameState& s, const Context& ctx);
/// Whether a step's condition holds.
bool met(const GameState& s, std::string_view step, const Context& ctx);
/// Ends the tour as finished and marks every hint it covers as seen.
void finish(GameState& s);
/// Ends the tour as skipped and marks the old starting hints as seen.
void skip(GameState& s);
/// Starts the tour again from the first step.
void replay(GameState& s);
/// The card of a step; empty for an id that is not a step.
GuideCard card(const GameState& s, std::string_view step, double hire_cost = 0.0,
               std::string_view inspect_text = "");
/// The village is past its start (old hints seen, a later age, >2 villagers, or a building).
bool past_start(const GameState& s);

}  // namespace Guide
}  // namespace tarrowen
