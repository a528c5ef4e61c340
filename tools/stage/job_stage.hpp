#pragma once
// Puts a job strip's timing into a named moment with a hand-driven clock: the
// wind-up, the strike, 0.1 s after the blow, a perfect tap, the fisher's haul,
// cast and bite, resting and stalled. Shared by the scene and page tests, the
// benchmarks and the screenshot tool, so they all look at the same moments.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QColor>

#include "scenes/art.hpp"
#include "scenes/job_scene/job_clock.hpp"

namespace tarrowen::test {

/// A millisecond/microsecond clock moved by hand, and the reduced-motion switch.
struct HandClock {
  int64_t us = 1'000'000;
  bool calm = false;
  JobClock::Inputs inputs() {
    return {[this] { return us / 1000; }, [this] { return us; }, [this] { return calm; }};
  }
  void add(double seconds) { us += int64_t(seconds * 1e6 + 0.5); }
};

/// One strip and its hand clock.
struct Stage {
  HandClock hand;
  std::unique_ptr<JobClock> clock;
  std::string job, cls, era;
  int level = 20;
  /// Runs just before a judged tap (a paint, so the tap finds the marks of a drawn frame).
  std::function<void()> before_tap;
  double secs = 3.0;

  Stage(std::string job_, std::string era_ = "stone", std::string cls_ = "knight", bool calm = false,
        uint64_t seed = 7)
      : job(std::move(job_)), cls(std::move(cls_)), era(std::move(era_)) {
    hand.calm = calm;
    clock = std::make_unique<JobClock>(hand.inputs(), seed);
    if (job == "fisher") secs = 6.0;
  }
  void feed(double p, bool stalled = false) {
    clock->set_state(job, cls, p, stalled, level, era, job.empty() ? 0 : secs);
  }
  /// Frames of 1/60 s for `seconds`.
  void run(double seconds, double dt = 1 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += dt) {
      hand.add(dt);
      clock->advance(dt, true, true);
    }
  }
  /// Steady progress: feeds from p0 to p1 every 0.1 s.
  void progress(double p0, double p1) {
    for (double p = p0; p <= p1 + 1e-9; p += 0.05) {
      feed(p);
      run(0.1);
    }
  }
  /// Finishes the real cycle (a wrap of the fed fraction).
  void wrap() { feed(0.02); }

  void tap() {
    if (before_tap) before_tap();
    clock->judge_tap();
  }

  /// Puts the strip in a named moment: "windup", "strike", "swing" (late in the
  /// strike, the trail at its fullest), "hit", "perfect", "levelup" (a level rise
  /// 0.2 s ago, during the wind-up or the fisher's wait), "haul", "cast", "bite",
  /// "resting" or "stalled". False for an unknown name.
  bool go(const std::string& phase) {
    if (phase == "levelup") {
      go("windup");
      ++level;
      feed(job == "fisher" ? 0.52 : 0.62);
      run(0.2);
      return true;
    }
    if (phase == "resting") {
      job.clear();
      feed(0);
      run(0.5);
      return true;
    }
    feed(0.05);
    run(0.2);
    if (phase == "stalled") {
      progress(0.1, 0.5);
      feed(0.5, true);
      run(0.3);
      return true;
    }
    if (job == "fisher") {
      if (phase == "haul" || phase == "cast") {
        progress(0.1, 0.95);
        wrap();
        run(phase == "haul" ? 0.45 : 1.25);
        return true;
      }
      if (phase == "bite" || phase == "perfect" || phase == "windup") {
        const double to = phase == "windup" ? 0.5 : 0.84;
        progress(0.05, to - 0.05);
        feed(to);
        run(phase == "perfect" ? 0.0 : 0.05);
        if (phase == "perfect") {
          run(1 / 60.0);
          tap();
          run(0.15);
        }
        return true;
      }
      return false;
    }
    if (phase == "windup") {
      progress(0.1, 0.6);
      return true;
    }
    progress(0.1, 0.95);
    wrap();
    if (!JobTiming::is_swing(job)) {
      if (phase == "strike") run(0.05);
      if (phase == "hit") run(0.1);
      if (phase == "perfect") {
        run(0.05);
        tap();
        run(0.15);
      }
      return phase == "strike" || phase == "hit" || phase == "perfect";
    }
    if (phase == "strike" || phase == "swing") {
      run(clock->strike_len() * (phase == "strike" ? 0.55 : 0.9));
      return true;
    }
    // Up to the blow, then on.
    while (clock->hit() < 0) run(1 / 60.0);
    if (phase == "hit") {
      run(0.1);
      return true;
    }
    if (phase == "perfect") {
      run(0.05);
      tap();
      run(0.15);
      return true;
    }
    return false;
  }
};

/// The page's inputs the strips are looked at in: a fixed day palette, no season.
inline Art::SceneInputs day_inputs() {
  Art::SceneInputs in;
  in.palette.sky = QColor("#CFE3F2");
  in.palette.ground = QColor("#9FCB7E");
  in.palette.panel = QColor("#FFFFFF");
  return in;
}

}  // namespace tarrowen::test
