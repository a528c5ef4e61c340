#pragma once
// What happened in the game that a player may be told of. The game manager
// fills the list once per simulated second, at its offline catch-up and at an
// age advance; whatever shows the news takes it. Nothing here knows a screen:
// a game that runs without one keeps only the latest events.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarrowen {

struct AwaySummary;
struct GameState;

/// One thing that happened.
struct GameEvent {
  enum class Kind {
    achievement_earned,  ///< id: the achievement
    job_unlocked,        ///< id: the job
    specialty_offered,   ///< id: the villager last offered one ("" unknown); amount: slots opened
    day_rolled,          ///< amount: the new local day number
    age_advanced,        ///< id: the new age's name; amount: crowns gained
    colony_founded,      ///< id: the colony's name; amount: crowns gained
    store_filled,        ///< id: the resource
    offline_summary,     ///< away: the summary waiting to be seen
  };
  Kind kind = Kind::day_rolled;
  std::string id;
  int64_t amount = 0;
  std::shared_ptr<const AwaySummary> away;

  static GameEvent make(Kind k, std::string what = {}, int64_t n = 0,
                        std::shared_ptr<const AwaySummary> summary = nullptr) {
    return GameEvent{k, std::move(what), n, std::move(summary)};
  }
};

/// The pending events, oldest first, at most MAX of them.
class GameEvents {
 public:
  /// More than a screen ever leaves waiting; beyond it the oldest go.
  static constexpr size_t MAX = 64;

  /// Adds an event. A specialty offer or an offline summary replaces a pending
  /// one of its kind: only the latest is news.
  void push(GameEvent e);
  /// The pending events, oldest first; the list is empty afterwards.
  std::vector<GameEvent> take();
  void clear() { list_.clear(); }
  size_t size() const { return list_.size(); }
  const std::deque<GameEvent>& pending() const { return list_; }

 private:
  std::deque<GameEvent> list_;
};

/// The once-a-second checks: what held at the last pass against what holds now.
class EventWatch {
 public:
  /// Records what already holds as known: the open jobs (those the next step
  /// records included), the specialty count and the full stores.
  void prime(const GameState& s);
  /// One pass at unix time `now`: rolls the daily requests when a new day has
  /// come, then reports new jobs, new specialty slots, stores that filled and
  /// the achievements earned (which it grants).
  void pass(GameState& s, double now, GameEvents& out);

 private:
  bool primed_ = false;
  int64_t unlock_mask_ = 0;
  int64_t spec_offers_ = 0;
  uint32_t full_ = 0;  // one bit per resource, in resource-table order
};

}  // namespace tarrowen
