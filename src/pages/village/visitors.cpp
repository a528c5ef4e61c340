#include "pages/village/visitors.hpp"

namespace tarrowen {

VisitorTimer::Event VisitorTimer::step(const GameState& s, double dt, const Frame& f,
                                       std::optional<SurpriseVisit>& visit) {
  if (!f.picture || !f.saving) return Event::None;
  if (wait_ < 0) wait_ = Surprises::next_delay(rng_, true);
  if (visit) {
    // The wait stands still while a visitor stays.
    visit->left -= dt;
    if (visit->left > 0) return Event::None;
    visit.reset();
    return Event::Left;
  }
  wait_ -= dt;
  if (Surprises::may_spawn(wait_, false, f.overlay, f.shown)) {
    SurpriseVisit v = Surprises::pick(s, rng_);
    v.left = v.life;
    visit = v;
    wait_ = Surprises::next_delay(rng_, false);
    return Event::Came;
  }
  // Ran out unseen: the next chance is a first wait away.
  if (wait_ <= 0) wait_ = -1.0;
  return Event::None;
}

}  // namespace tarrowen
