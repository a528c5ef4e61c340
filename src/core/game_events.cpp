/*
 * Turns changes in a GameState into a bounded queue of news. EventWatch::pass compares the unlock
 * mask, the count of specialty offers and the full stores with what it saw last time, pushes
 * events for what is new and keeps the new values; prime sets that baseline silently. GameEvents
 * holds the queue until take moves it out.
 */
#include "core/game_events.hpp"

#include <algorithm>
#include <utility>

#include "core/achievements.hpp"
#include "core/daily.hpp"
#include "core/defs.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/specialties.hpp"

namespace tarrowen {

namespace {
uint32_t full_stores(const GameState& s) {
  uint32_t bits = 0;
  for (size_t i = 0; i < Defs::RESOURCES.size(); ++i) {
    const std::string_view r = Defs::RESOURCES[i];
    if (Simulation::resource_visible(s, r) && Simulation::is_full(s, r)) bits |= uint32_t{1} << i;
  }
  return bits;
}
}  // namespace

void GameEvents::push(GameEvent e) {
  using K = GameEvent::Kind;
  // These two kinds replace a queued event of their own kind, so only the latest waits; the others
  // pile up until the oldest drop off past MAX.
  if (e.kind == K::specialty_offered || e.kind == K::offline_summary) {
    std::erase_if(list_, [&e](const GameEvent& old) { return old.kind == e.kind; });
  }
  list_.push_back(std::move(e));
  while (list_.size() > MAX) list_.pop_front();
}

std::vector<GameEvent> GameEvents::take() {
  std::vector<GameEvent> out(std::make_move_iterator(list_.begin()), std::make_move_iterator(list_.end()));
  list_.clear();
  return out;
}

void EventWatch::prime(const GameState& s) {
  // A fresh game opens its first jobs on its first step: they are no news either.
  unlock_mask_ = Simulation::unlocked_mask(s);
  for (std::string_view job : Simulation::unlocked_jobs(s)) unlock_mask_ |= Simulation::_job_bit(job);
  spec_offers_ = Specialties::offers_made(s);
  full_ = full_stores(s);
  primed_ = true;
}

void EventWatch::pass(GameState& s, double now, GameEvents& out) {
  using K = GameEvent::Kind;
  if (!primed_) prime(s);
  if (Daily::needs_roll(s, now)) {
    Daily::ensure(s, now, Simulation::net_rates(s, false));
    out.push(GameEvent::make(K::day_rolled, {}, Daily::rolled_day(s).value_or(-1)));
  }
  const int64_t mask = Simulation::unlocked_mask(s);
  if ((mask & ~unlock_mask_) != 0) {
    for (const auto& job : Defs::JOBS) {
      const int64_t bit = Simulation::_job_bit(job.id);
      if ((mask & bit) && !(unlock_mask_ & bit))
        out.push(GameEvent::make(K::job_unlocked, std::string(job.id)));
    }
  }
  unlock_mask_ |= mask;  // the mask never clears
  const int64_t offers = Specialties::offers_made(s);
  // Several offers since the last pass make one event carrying the difference: 2 seen before and 5
  // now sends 3.
  if (offers > spec_offers_) {
    out.push(GameEvent::make(K::specialty_offered, Specialties::offered_to(s), offers - spec_offers_));
  }
  spec_offers_ = offers;
  const uint32_t full = full_stores(s);
  for (size_t i = 0; i < Defs::RESOURCES.size(); ++i) {
    const uint32_t bit = uint32_t{1} << i;
    // Only the change from not full to full is news: full_ 0b001 and full 0b011 give one event,
    // for resource 1. Because full_ is then overwritten rather than merged, a store seen drained
    // and later refilled is reported again.
    if ((full & bit) && !(full_ & bit))
      out.push(GameEvent::make(K::store_filled, std::string(Defs::RESOURCES[i])));
  }
  full_ = full;
  // The check records what was earned and grants its Amber whether or not anyone is told.
  for (const Achievements::AchievementRow& a : Achievements::check(s))
    out.push(GameEvent::make(K::achievement_earned, std::string(a.id)));
}

}  // namespace tarrowen
