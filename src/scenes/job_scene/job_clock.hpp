#pragma once
// The timing of one villager's job strip, apart from any widget: from the few
// samples the Work page feeds it (job, progress through the cycle, cycle length,
// skill level, stalled) it builds a smooth shown clock, paces swings, blows,
// catches and completions to the real cycle, judges taps against the impacts it
// has shown and chooses how often the picture needs redrawing. Clocks, the
// reduced-motion switch and the random start come in from outside, so every rule
// here runs and is tested without a display.

#include <QPointF>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tarrowen {

namespace JobTiming {

inline constexpr double STRIKE = 0.3;            ///< full strike length, s (0.6 x for the smith)
inline constexpr double HOLD = 0.18;             ///< full hold on the impact frame, s
inline constexpr double HIT_STOP = 0.06;         ///< longest freeze of the swing clocks at a blow, s
inline constexpr double HIT_SECONDS = 0.45;      ///< least time between two completions of a non-swing job, s
inline constexpr double FX_SECONDS = 0.9;        ///< life of a swing blow's effects, s
inline constexpr double POKE_SECONDS = 0.5;      ///< length of the poke hop, s
inline constexpr double LVL_UP_SECONDS = 0.9;    ///< length of the level-up burst, s
inline constexpr double PERFECT_SECONDS = 0.55;  ///< how long "Perfect!" shows, s
inline constexpr double BITE = 0.84;             ///< share of the fisher's wait at which the fish bites
inline constexpr double FISH_HAUL = 0.95;        ///< the haul of a caught fish, s
inline constexpr double FISH_CAST = 0.7;         ///< the cast after the haul, s
inline constexpr double FISH_CYCLE = 6.0;        ///< least time between two catches shown, s
inline constexpr double NATURAL = 1.8;           ///< shown cycle at tempo 1, s
inline constexpr double TEMPO_MAX = 5.0;         ///< tempo from skill level 100
inline constexpr double LOOP_TEMPO_MAX = 2.5;    ///< highest tempo of the loop poses
inline constexpr double REDRAW_STEP = 0.1;       ///< usual foreground redraw step, s
inline constexpr double REDRAW_QUIET = 1 / 7.5;  ///< step while stalled or resting, s
inline constexpr double REDRAW_LOOP = 0.2;       ///< step of the quick loop jobs, s
inline constexpr double REDRAW_FX = 1 / 30.0;    ///< step while effects run, s
inline constexpr double REDRAW_CALM = 0.5;       ///< step under reduced motion, s
inline constexpr double SKY_STEP = 0.5;          ///< timed background redraw, s
inline constexpr double NONE = std::numeric_limits<double>::infinity();  ///< a time that cannot be told

/// Jobs shown as a tool swing with a blow.
bool is_swing(std::string_view job);
/// Jobs whose loop poses run quickly (fisher, herbalist).
bool is_quick_loop(std::string_view job);
/// The sheet frame of a swing job's blow (7 for any other job).
int impact_frame(std::string_view job);
/// The tempo factor of a skill level: 1 at level 0 up to TEMPO_MAX from level 100.
double tempo(int lvl);
/// 3u^2 - 2u^3 of u = (v - a) / (b - a) clamped to 0..1.
double smoothstep(double a, double b, double v);

}  // namespace JobTiming

/// What the foreground pass leaves for the timing: where the tool meets the
/// work, the aim point of the scene (none when it set none), the frame drawn.
struct JobMarks {
  QPointF contact;
  std::optional<QPointF> laser_at;
  int shown = -1;
};

/// The clocks, marks and judgement of one job strip. Times are in seconds.
class JobClock {
 public:
  /// The host's inputs: a monotonic millisecond and microsecond clock and the
  /// reduced-motion switch, read afresh at every use.
  struct Inputs {
    std::function<int64_t()> ms;
    std::function<int64_t()> us;
    std::function<bool()> calm;
  };
  /// What a frame asks of the widget.
  struct Redraw {
    bool foreground = false;
    bool background = false;  ///< the timed sky redraw
  };

  /// A new strip; `seed` places its ambient clocks and tempo so cards do not move in step.
  JobClock(Inputs in, uint64_t seed);

  /// The intake, on every refresh of the host: job id ("" resting), class, progress
  /// fraction p (0..1), stalled, skill level, age id and the real cycle length.
  void set_state(std::string_view new_job, std::string_view new_cls, double p, bool is_stalled, int lvl = 0,
                 std::string_view new_era = "stone", double new_secs = 0.0);
  /// After a tap the core counted: restarts the poke hop (not under reduced motion).
  void poke();
  /// Judges a counted tap against the impacts shown: the bonus in seconds of work,
  /// 0 when it is not perfect. A perfect tap takes the bonus from the bucket,
  /// counts the streak and starts the "Perfect!" marker.
  double judge_tap();
  /// Whether the last judged tap was perfect.
  bool last_perfect() const { return last_perfect_; }
  /// One frame of `delta` seconds. Nothing runs while not visible; off screen the
  /// clocks run but nothing is redrawn.
  Redraw advance(double delta, bool visible, bool on_screen);
  /// Takes (and clears) the background redraw that a feed asked for.
  bool take_background();
  /// Stores the marks of the foreground pass just drawn.
  void set_marks(const JobMarks& m) { marks_ = m; }

  // ---- derived times ----
  /// max(secs, NATURAL / tempo(level)) while secs > 0, else 0.
  double cycle() const { return cycle_; }
  double strike_len() const;
  double hold_len() const;
  /// Real cycles per catch shown: max(1, ceil(FISH_CYCLE / secs - 0.01)); 1 without a cycle.
  int fish_every() const;
  /// Seconds since the last impact shown and until the next one (NONE when unknown),
  /// corrected for the time since the last frame.
  std::pair<double, double> impact_clock() const;
  /// The foreground redraw step of the moment.
  double redraw_step() const;
  /// Effects or motion that want a redraw on every frame.
  bool busy() const;
  /// The sheet frame to show: swing frames, loop frames, 0 resting.
  int frame() const;
  int swing_frame() const;
  int loop_frame() const;
  /// The wind-up fraction: the free phase in free mode, else the shown progress.
  double wind() const { return free_ ? phase_ : vis_; }
  /// The wait position of the fisher: the share of the multi-cycle wait that has passed.
  double fish_wait() const;
  bool calm() const { return in_.calm && in_.calm(); }

  // ---- fed values ----
  const std::string& job() const { return job_; }
  const std::string& cls() const { return cls_; }
  const std::string& era() const { return era_; }
  bool stalled() const { return stalled_; }
  int level() const { return level_; }
  double secs() const { return secs_; }

  // ---- clocks and marks (read by the painting) ----
  double time() const { return time_; }
  double pose_t() const { return pose_t_; }
  double tempo_var() const { return tempo_var_; }
  double rate() const { return rate_; }
  double vis() const { return vis_; }
  bool free_mode() const { return free_; }
  double phase() const { return phase_; }
  int times() const { return times_; }
  double hit() const { return hit_; }
  double strike() const { return strike_; }
  double stop() const { return stop_; }
  int hits() const { return hits_; }
  int fish_n() const { return fish_n_; }
  double poke_age() const { return poke_; }
  double lvl_up() const { return lvl_up_; }
  double perfect() const { return perfect_; }
  double bucket() const { return bucket_; }
  int streak() const { return streak_; }
  const std::string& streak_text() const { return streak_text_; }
  QPointF perfect_at() const { return perfect_at_; }
  const JobMarks& marks() const { return marks_; }

 private:
  void step_rate(double step, int64_t now);
  void swing();

  Inputs in_;
  std::string job_, cls_ = "bard", era_ = "stone";
  bool stalled_ = false;
  int level_ = 0;
  double secs_ = 0;

  double time_ = 0, pose_t_ = 0, tempo_var_ = 1;
  double last_ = 0;
  int64_t last_ms_ = 0;
  double rate_ = 0, vis_ = 0, cycle_ = 0;
  bool free_ = false;
  double phase_ = 0;
  int times_ = 0;
  double hit_ = 99, strike_ = 99, stop_ = 0;
  int hits_ = 0, fish_n_ = 0;
  double poke_ = 99, lvl_up_ = JobTiming::LVL_UP_SECONDS, perfect_ = 99;
  double bucket_ = 1.0;
  int64_t bucket_ms_ = 0;
  int streak_ = 0;
  std::string streak_text_;
  QPointF perfect_at_;
  int64_t proc_us_ = 0;
  double since_draw_ = 1.0, sky_wait_ = 0;
  bool bg_wanted_ = true;
  bool last_perfect_ = false;
  JobMarks marks_;
};

}  // namespace tarrowen
