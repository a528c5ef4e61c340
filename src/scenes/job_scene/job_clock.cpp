/*
 * Progress samples arrive through `set_state`, which measures how fast the job moves; `advance`
 * then carries the shown progress on at that rate between samples and steps the effect timers.
 * Frame choice, redraw pacing and tap judgement all read those same clocks, so a tap is measured
 * against what was shown. Effect timers are ages that count up: 0 starts an effect and a large
 * value means it is long over. `hit_` may also be negative, and then it counts down to a blow.
 */
#include "scenes/job_scene/job_clock.hpp"

#include <algorithm>
#include <cmath>

#include "core/rng.hpp"
#include "core/simulation/taps.hpp"
#include "scenes/rig/strips.hpp"

namespace tarrowen {

namespace JobTiming {

bool is_swing(std::string_view job) {
  return job == "woodcutter" || job == "miner" || job == "smith" || job == "farmer" || job == "fighter";
}

bool is_quick_loop(std::string_view job) { return job == "fisher" || job == "herbalist"; }

int impact_frame(std::string_view job) { return is_swing(job) ? Rig::impact(job) : 7; }

// The exponent keeps early levels modest: level 50 gives 1 + 4 * 0.5^1.3, about 2.6, not the 3 of
// a straight line.
double tempo(int lvl) {
  const double c = std::clamp(lvl / 100.0, 0.0, 1.0);
  return 1 + (TEMPO_MAX - 1) * std::pow(c, 1.3);
}

double smoothstep(double a, double b, double v) {
  const double u = std::clamp((v - a) / (b - a), 0.0, 1.0);
  return u * u * (3 - 2 * u);
}

}  // namespace JobTiming

using namespace JobTiming;

JobClock::JobClock(Inputs in, uint64_t seed) : in_(std::move(in)) {
  Rng rng(seed);
  time_ = 60 * rng.real();
  pose_t_ = 8 * rng.real();
  tempo_var_ = 0.92 + 0.16 * rng.real();
  // Each card's sky redraw at its own phase, so the visible cards do not all redraw in one frame.
  sky_wait_ = SKY_STEP * rng.real();
}

// The caps here and in `hold_len` leave at least 45% of a cycle for the wind-up. At the shortest
// cycle, 1.8 / 5 = 0.36 s, the strike is 0.144 s and the hold 0.054 s.
double JobClock::strike_len() const {
  const double full = job_ == "smith" ? 0.6 * STRIKE : STRIKE;
  return cycle_ > 0 ? std::min(full, 0.4 * cycle_) : full;
}

double JobClock::hold_len() const { return cycle_ > 0 ? std::min(HOLD, 0.15 * cycle_) : HOLD; }

int JobClock::fish_every() const {
  if (secs_ <= 0) return 1;
  // The 0.01 keeps a ratio just above a whole number from adding a cycle: 6 / 1.999 still gives 3.
  return std::max(1, int(std::ceil(FISH_CYCLE / secs_ - 0.01)));
}

double JobClock::fish_wait() const {
  if (stalled_) return 0;
  const int every = fish_every();
  // `fish_every` can shrink between feeds while `fish_n_` keeps its old count, so the count is
  // capped to hold the share within 0..1.
  return (std::min(fish_n_, every - 1) + vis_) / every;
}

void JobClock::set_state(std::string_view new_job, std::string_view new_cls, double p, bool is_stalled,
                         int lvl, std::string_view new_era, double new_secs) {
  p = std::clamp(p, 0.0, 1.0);
  const bool same_job = new_job == job_;
  if (same_job && !new_job.empty() && lvl > level_ && !calm()) lvl_up_ = 0;
  level_ = lvl;
  secs_ = new_secs;
  cycle_ = secs_ > 0 ? std::max(secs_, NATURAL / tempo(level_)) : 0;

  const bool was_free = free_;
  // Free mode: real cycles too short to show one by one. At level 0 with 0.6 s cycles the shown
  // cycle is 1.8 s, and each shown swing stands for 3 real ones.
  free_ = is_swing(new_job) && secs_ > 0 && secs_ < cycle_;
  // Rounded half away from zero.
  times_ = free_ ? int(std::round(cycle_ / secs_)) : 0;
  // Starting from the fed progress keeps `wind()` from jumping as it changes from `vis_` to
  // `phase_`.
  if (free_ && !was_free) phase_ = p;

  if (!same_job || new_era != era_) {
    era_ = std::string(new_era);
    bg_wanted_ = true;
  }

  const int64_t now = in_.ms ? in_.ms() : 0;
  // A drop of more than 0.02 is a finished cycle; the tolerance keeps exactly 0.02 out.
  if (same_job && last_ - p > 0.02 + 1e-9) {
    if (is_swing(new_job)) {
      // In free mode `advance` starts the swings when the phase wraps, so real wraps are ignored
      // here.
      if (!free_) swing();
    } else if (new_job == "fisher") {
      fish_n_ = (fish_n_ + 1) % fish_every();
      // A catch still being hauled or cast is not restarted.
      if (fish_n_ == 0 && hit_ > FISH_HAUL + FISH_CAST) {
        hit_ = 0;
        ++hits_;
      }
    } else if (hit_ > HIT_SECONDS) {
      hit_ = 0;
      ++hits_;
    }
    vis_ = p;
    // The step is unwrapped across the cycle's end: from 0.95 to 0.05 is 0.10, not -0.90.
    step_rate(p + 1 - last_, now);
  } else if (same_job && !is_stalled) {
    step_rate(p - last_, now);
    // Small differences are left alone so the picture does not twitch at every feed; only a gap
    // above 0.1 snaps.
    if (std::abs(vis_ - p) > 0.1) vis_ = p;
  } else {
    vis_ = p;
    rate_ = 0;
  }
  // Stored last, because the comparisons and `step_rate` above need the previous sample.
  job_ = std::string(new_job);
  cls_ = std::string(new_cls);
  stalled_ = is_stalled;
  last_ = p;
  last_ms_ = now;
}

// Samples under 20 ms apart keep the old rate, as the quotient would be too noisy; a gap over 1 s
// or a step backwards drops it to 0. Otherwise 30% of the difference is taken: 0.5 moving towards
// 0.6 gives 0.53.
void JobClock::step_rate(double step, int64_t now) {
  const double dt = (now - last_ms_) / 1000.0;
  if (dt < 0.02) return;
  if (dt > 1 || step < 0) {
    rate_ = 0;
    return;
  }
  const double r = step / dt;
  rate_ = rate_ <= 0 ? r : rate_ + (r - rate_) * 0.3;
}

void JobClock::swing() {
  // A wrap that comes while a strike still runs starts no new swing.
  if (strike_ <= strike_len()) return;
  strike_ = 0;
  // The blow lies one strike ahead. The small offset makes `hit_` cross zero just before `strike_`
  // reaches its end, so the impact frame never shows ahead of its blow.
  hit_ = -strike_len() + 0.0001;
}

void JobClock::poke() {
  if (calm()) return;
  poke_ = 0;
  since_draw_ = 1.0;  // redraw at the next frame
}

bool JobClock::take_background() {
  const bool b = bg_wanted_;
  bg_wanted_ = false;
  return b;
}

JobClock::Redraw JobClock::advance(double delta, bool visible, bool on_screen) {
  Redraw out;
  if (!visible) return out;
  const bool still = calm();
  if (!still) {
    time_ += delta;
    pose_t_ += delta * std::min(tempo(level_), LOOP_TEMPO_MAX) * tempo_var_;
  }
  if (free_ && !stalled_) {
    phase_ += delta / (cycle_ * tempo_var_);
    if (phase_ >= 1) {
      // Whole turns are dropped together, so a long frame that takes the phase to 2.3 leaves 0.3
      // and starts at most one swing.
      phase_ -= std::floor(phase_);
      if (!still) swing();
    }
  }
  const double before = hit_;
  // During the freeze both swing clocks stand still together, which keeps their offset intact.
  if (stop_ > 0) {
    stop_ -= delta;
  } else {
    hit_ += delta;
    strike_ += delta;
  }
  poke_ += delta;
  lvl_up_ += delta;
  perfect_ += delta;
  proc_us_ = in_.us ? in_.us() : 0;
  // The blow counts only on the frame where `hit_` crosses zero, hence the value saved before
  // stepping.
  if (before < 0 && hit_ >= 0 && is_swing(job_)) {
    ++hits_;
    if (!still) stop_ = std::min(HIT_STOP, 0.2 * strike_len());
  }
  // Shown progress waits at 1 until a feed reports the wrap.
  if (!stalled_) vis_ = std::min(vis_ + rate_ * delta, 1.0);
  since_draw_ += delta;
  if (!on_screen) return out;

  sky_wait_ += delta;
  if (sky_wait_ >= SKY_STEP && !still) {
    sky_wait_ = 0;
    out.background = true;
  }
  const double step = redraw_step();
  if (since_draw_ >= step - 0.005) {
    out.foreground = true;
    // The remainder carries over to keep the average pace: 0.117 s at a 0.1 s step leaves 0.017.
    // The cap prevents a burst of redraws after a long gap.
    since_draw_ = std::min(since_draw_ - step, step);
  } else if (busy() || frame() != marks_.shown) {
    out.foreground = true;
    since_draw_ = 0;
  }
  return out;
}

bool JobClock::busy() const {
  if (calm()) return false;
  if (is_swing(job_) &&
      (strike_ < strike_len() + hold_len() || stop_ > 0 || (hit_ >= 0 && hit_ < FX_SECONDS)))
    return true;
  return poke_ < POKE_SECONDS || lvl_up_ < LVL_UP_SECONDS || perfect_ < PERFECT_SECONDS;
}

// The order matters: effects outrank every slower step, and reduced motion, under which `busy` is
// false, outranks the rest.
double JobClock::redraw_step() const {
  if (busy()) return REDRAW_FX;
  if (calm()) return REDRAW_CALM;
  if (stalled_ || job_.empty()) return REDRAW_QUIET;
  if (!is_swing(job_) && hit_ >= 0 && hit_ < 1.6 * HIT_SECONDS) return REDRAW_FX;
  if (job_ == "fisher" && ((hit_ >= 0 && hit_ < FISH_HAUL + FISH_CAST + 0.8) || vis_ > 0.78))
    return REDRAW_FX;
  if (is_quick_loop(job_)) return REDRAW_LOOP;
  return REDRAW_STEP;
}

int JobClock::swing_frame() const {
  if (stalled_) return 2;
  if (!calm()) {
    const int f = impact_frame(job_);
    const double sl = strike_len(), hl = hold_len(), s = strike_;
    if (s < sl) {
      const int n = f - 4;
      if (n <= 0) return 4;
      return 4 + std::min(n - 1, int(std::floor(std::pow(std::max(s, 0.0) / sl, 1.6) * n)));
    }
    if (s < sl + hl) {
      if (job_ == "fighter") return std::min(7, f + int(std::floor((s - sl) / hl * (8 - f))));
      return f;
    }
  }
  return std::min(3, int(std::floor(smoothstep(0, 1, wind()) * 4)));
}

int JobClock::loop_frame() const {
  if (stalled_) return 0;
  if (job_ == "alchemist") {
    // A triangle wave over 2 pose seconds, so the frames run 0 to 3 and back without a jump.
    const double u = pose_t_ / 2 - std::floor(pose_t_ / 2);
    return int(std::lround(smoothstep(0, 1, 1 - std::abs(2 * u - 1)) * 3));
  }
  // The cook's stir goes round: all eight frames once every 2 pose seconds.
  const int k = int(std::floor((job_ == "cook" ? 4 : 8) * pose_t_)) % 8;
  // `%` keeps the sign of its left operand, so a negative remainder is moved into 0..7.
  return k < 0 ? k + 8 : k;
}

int JobClock::frame() const {
  if (job_.empty()) return 0;
  return is_swing(job_) ? swing_frame() : loop_frame();
}

std::pair<double, double> JobClock::impact_clock() const {
  const double lag = in_.us ? std::max<int64_t>(0, in_.us() - proc_us_) / 1e6 : 0.0;
  double since = NONE, until = NONE;
  if (is_swing(job_)) {
    if (hit_ >= 0) {
      since = hit_ + lag;
      // A swing starts at the wrap and lands a strike later. Phase 0.75 of a 1.8 s cycle, with a
      // 0.3 s strike and no variation, leaves 0.45 + 0.3 = 0.75 s.
      if (free_)
        until = (1 - phase_) * cycle_ * tempo_var_ + strike_len() - lag;
      else if (rate_ > 0)
        until = (1 - vis_) / rate_ + strike_len() - lag;
    } else {
      until = -hit_ - lag;
    }
  } else if (job_ == "fisher") {
    if (rate_ > 0) {
      const int every = fish_every();
      // Position and speed are both scaled to the whole wait: with 3 cycles a catch, rate 0.5 and
      // w = 0.54, the bite is 0.30 / 0.167 = 1.8 s away.
      const double w = (std::min(fish_n_, every - 1) + vis_) / every, speed = rate_ / every;
      if (w >= BITE)
        since = (w - BITE) / speed + lag;
      else
        until = (BITE - w) / speed - lag;
    }
  } else {
    if (hit_ >= 0) since = hit_ + lag;
    if (rate_ > 0) until = (1 - vis_) / rate_ - lag;
  }
  return {since, until};
}

double JobClock::judge_tap() {
  last_perfect_ = false;
  if (job_.empty() || stalled_) return 0;
  const auto [since, until] = impact_clock();
  if (!Combo::is_perfect(since, until)) return 0;
  last_perfect_ = true;
  const int64_t now = in_.ms ? in_.ms() : 0;
  // The bucket is refilled for the time since the last perfect tap before the bonus is worked out
  // from it.
  bucket_ = Combo::refill(bucket_, (now - bucket_ms_) / 1000.0);
  bucket_ms_ = now;
  double cyc = secs_;
  if (job_ == "fisher") cyc *= fish_every();
  if (is_swing(job_)) cyc = std::max(cyc, cycle_);
  const double b = Combo::bonus(cyc, bucket_);
  bucket_ -= b;
  // Must come before `perfect_` is reset, since the streak is worked out from the age of the
  // previous perfect tap.
  streak_ = Combo::streak(streak_, perfect_);
  streak_text_ = std::to_string(streak_);
  streak_text_.insert(streak_text_.begin(), 'x');
  perfect_ = 0;
  perfect_at_ = job_ == "fisher" && marks_.laser_at ? *marks_.laser_at : marks_.contact;
  // Longer than any redraw step, so the next on-screen frame paints the marker.
  since_draw_ = 1.0;
  return b;
}

}  // namespace tarrowen
