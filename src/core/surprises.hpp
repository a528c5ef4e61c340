#pragma once
// Wandering visitors: now and then a bard, an animal, a trader's cart or a
// delivery drone walks into the village picture; a tap catches it for a small
// gift. The timing loop belongs to the Village page; these are the rules.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/rng.hpp"
#include "core/simulation/amounts.hpp"

namespace tarrowen {

struct GameState;

/// A visitor as it is put on screen.
struct SurpriseVisit {
  std::string kind;   // "bard", "animal", "cart", "drone"
  double life = 0.0;  // seconds it stays, 20 to 40
  int side = 1;       // -1 left, 1 right
  double left = 0.0;  // seconds remaining, set by the caller
};

/// A gift or what was added: resource id (or "gems" for Amber) -> amount, in order.
using Gift = std::vector<std::pair<std::string, double>>;

namespace Surprises {

inline constexpr double FIRST_AFTER = 120.0;
inline constexpr double GAP_MIN = 600.0;
inline constexpr double GAP_MAX = 1200.0;
inline constexpr double LIFE_MIN = 20.0;
inline constexpr double LIFE_MAX = 40.0;
inline constexpr double AMBER_CHANCE = 0.06;
inline constexpr int AMBER_MAX = 3;

/// A kind of visitor and the ages it may come in.
struct KindRow {
  std::string_view kind;
  int from_age;
  int to_age;
  std::string_view line;  // "%s" is the gift
};
inline constexpr std::array<KindRow, 4> KINDS = {{
    {"bard", 0, 9, "A travelling bard played for you and left %s!"},
    {"animal", 0, 9, "A visitor brought you %s!"},
    {"cart", 1, 5, "A trader's cart left %s!"},
    {"drone", 6, 9, "A delivery drone dropped %s!"},
}};
/// The news line of a visitor that walked off uncaught.
inline constexpr std::string_view MISSED = "Something passed through the village. Maybe next time!";

/// Seconds until the next visitor: 120 for the first, else 600 to 1,200.
double next_delay(Rng& rng, bool first);
/// The wait is over, nobody shows, nothing is open over the screen and the picture is visible.
bool may_spawn(double wait_left, bool showing, bool overlay_open, bool visible);
/// The kinds allowed in an age, in table order.
std::vector<std::string_view> kinds_for(int age);
/// A visitor for the state's age.
SurpriseVisit pick(const GameState& s, Rng& rng);
/// The gift: rarely 1-3 Amber, else a minute or two of the two fastest resources.
Gift reward(const GameState& s, Rng& rng, const Simulation::Amounts& rates);
/// Adds the gift within the store caps; returns what was really added.
Gift grant(GameState& s, const Gift& gift);
/// The thanks line, or the full-stores line when nothing was added.
std::string line(const GameState& s, std::string_view kind, const Gift& got);

}  // namespace Surprises
}  // namespace tarrowen
