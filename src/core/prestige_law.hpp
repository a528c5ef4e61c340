#pragma once
// The arithmetic of the long loop, free of any game state: what a run's gold is
// worth in crowns, the gold a given crown count needs, the crown multiplier, the
// ticket of every age and colony, colony names and the number words of goal
// texts. The state operations in prestige.hpp are built on these.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarrowen::Prestige {

/// Run gold per squared crown.
inline constexpr double DIVISOR = 3000.0;
/// Added before flooring so a run of exactly 108,000 gold is worth 6 crowns, not 5.
inline constexpr double CROWN_MARGIN = 1e-9;
/// Crown law factor while the colony mechanic is active (the last age).
inline constexpr double COLONY_FACTOR = 1.5;
/// Production added by every crown held.
inline constexpr double CROWN_BONUS = 0.1;
/// The ticket's crowns for leaving ages 0 to 8.
inline constexpr std::array<int64_t, 9> ADVANCE_CROWNS = {0, 6, 15, 30, 60, 500, 2200, 6000, 25000};
/// The ticket's crowns for the first colony.
inline constexpr double COLONY_CROWNS = 35000.0;
/// Ticket growth per colony already founded.
inline constexpr double COLONY_GROWTH = 1.3;
/// Compounding production bonus per colony.
inline constexpr double COLONY_BONUS = 0.1;
/// The age index from which every advance founds a colony.
inline constexpr int64_t LAST_AGE = 9;
/// Colony names in founding order; from the eleventh on they repeat with a number.
inline constexpr std::array<std::string_view, 10> COLONY_NAMES = {
    "Kepler's Rest", "Vega Hearth",  "Tau Landing", "Lyra Fields", "Orion Hollow",
    "Cygnus Gate",   "Altair Grove", "Rigel Shore", "Sirius Ring", "Polaris Home"};

/// Crowns a run of `run_gold` is worth in total under crown law factor `factor`:
/// floor(sqrt(gold / 3000) * factor + 1e-9). Negative or non-finite gold is worth 0.
int64_t run_worth(double run_gold, double factor);

/// Run gold at which a run is worth `crowns` in total: (crowns / factor)^2 * 3000.
double gold_for_worth(double crowns, double factor);

/// Production multiplier of `crowns` held with `colonies` founded:
/// (1 + 0.1 * crowns) * 1.1^colonies.
double multiplier_for(int64_t crowns, int64_t colonies);

/// The colony ticket: 35000 * 1.3^colonies snapped to the nearest 100, an exact
/// half going up. Computed in exact decimal arithmetic, so 59,150 gives 59,200
/// however the floating product would have rounded. Saturates at the int64 range.
int64_t colony_crowns(int64_t colonies);

/// The ticket's crowns to leave age index `age`: ADVANCE_CROWNS below the last
/// age, the colony ticket from it on.
int64_t ticket_crowns(int64_t age, int64_t colonies);

/// Name of colony number `n` counted from 0: the ten names in turn, and from the
/// eleventh on the name followed by a space and n / 10 + 1 ("Kepler's Rest 2").
std::string colony_name(int64_t n);

/// A whole number for goal texts: "1.5 million", "200 billion", "100,000", "150".
std::string count_text(int64_t n);

}  // namespace tarrowen::Prestige
