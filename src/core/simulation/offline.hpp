#pragma once
// Time away: the village keeps working while the game is closed, more slowly
// and only up to a cap, and the player is greeted with what it did.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.hpp"

namespace tarrowen {

struct GameState;

/// What one catch-up (or several merged) produced, for the welcome-back card.
struct AwaySummary {
  int64_t seconds = 0;  // simulated seconds, 0 up to the cap
  int64_t elapsed = 0;  // wall seconds since the last simulated second (may be <= 0)
  bool capped = false;  // the absence was longer than the cap
  std::vector<std::pair<std::string, double>> gains;  // resource -> change, table order, ~0 left out
  bool comeback = false;                              // the comeback boost started
  std::vector<std::pair<std::string, int64_t>> full;  // resource -> seconds in, in the order they filled
  std::vector<std::string> moments;                   // at most 3 short lines
  std::vector<std::string> specs;                     // villagers with a new specialty choice
  bool preview = false;                               // the developer demo's sample card

  /// A gain by resource id (0 when absent).
  double gain(std::string_view res) const;
  /// The record form, for screens and logs.
  Json to_json() const;
  bool operator==(const AwaySummary&) const = default;
};

namespace Simulation {

inline constexpr int64_t OFFLINE_CAP_SECONDS = 28'800;
inline constexpr int64_t LONG_OFFLINE_CAP_SECONDS = 86'400;
inline constexpr int64_t LONG_REST_EXTRA_SECONDS = 14'400;
inline constexpr double OFFLINE_STEP = 60.0;
inline constexpr double OFFLINE_EFFICIENCY = 0.5;
inline constexpr double REMOTE_EFFICIENCY = 0.75;
inline constexpr double NIGHT_SHIFT_EXTRA = 0.1;
inline constexpr int COMEBACK_DAYS = 3;
inline constexpr double COMEBACK_SECONDS = 1'800.0;
inline constexpr int64_t CHRONICLE_RETURN_SECONDS = 600;
inline constexpr int64_t AWAY_CARD_SECONDS = 60;
/// Lifetime key: seconds the clock stood behind the last simulated second when
/// that stamp was taken back to the clock. A later jump forward of at least as
/// much is the clock's return, not time away.
inline constexpr std::string_view CLOCK_BACK = "clock_back";

/// The longest simulated absence in seconds (8 h; 24 h with the Long shift; +4 h with Long rest).
int64_t offline_cap(const GameState& s);
/// The offline pace: 0.5, 0.75 with Remote work, +0.1 with Night shift.
double offline_efficiency(const GameState& s);
/// Simulates the time since the last simulated second, up to the cap, at the offline pace.
AwaySummary apply_offline(GameState& s, int64_t now_unix);
/// True when a summary covers at least 60 simulated seconds.
bool away_worth_showing(const AwaySummary& a);
/// One summary for an unseen one followed by a newer one.
AwaySummary merge_away(const AwaySummary& a, const AwaySummary& b);

}  // namespace Simulation
}  // namespace tarrowen
