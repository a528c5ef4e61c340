#pragma once
// The job scene on every villager card of the Work page: the villager at its job
// in front of a small landscape of the job and age, paced to the real work cycle,
// with its blows, catches, effects and the "Perfect!" of a tap on the beat. The
// Work page feeds it the villager's state at each refresh, ticks it every frame
// and forwards counted taps; the scene never reads or writes the game itself.

#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scenes/job_scene/job_clock.hpp"
#include "scenes/job_scene/job_paint.hpp"
#include "scenes/job_scene/layers.hpp"

namespace tarrowen {

class JobScene : public QWidget {
  Q_OBJECT
 public:
  /// A scene with the process's monotonic clocks and the reduced-motion switch of
  /// its inputs; `seed` places its ambient clocks (random when 0).
  explicit JobScene(QWidget* parent = nullptr, uint64_t seed = 0);
  /// A scene with its own clocks (tests).
  JobScene(JobClock::Inputs inputs, uint64_t seed, QWidget* parent = nullptr);

  /// The intake at every refresh: job ("" resting), class, progress fraction, stalled,
  /// skill level, age and the real cycle length in seconds (0 resting).
  void set_state(const std::string& job, const std::string& cls, double p, bool stalled, int level = 0,
                 const std::string& era = "stone", double secs = 0.0);
  /// The state's building levels: the job's building shows once it is built.
  void set_buildings(const Art::Levels& levels);
  /// Host-written looks, set before each `set_state`. A change of season or
  /// palette redraws the landscape.
  void set_inputs(const Art::SceneInputs& inputs);
  /// The flat colour the scene sits on (invalid: unknown). The landscape's rounded
  /// corners are composed onto it, so the scene then covers its whole rectangle.
  void set_backing(const QColor& c);
  void set_sex(const std::string& sex) { look_.sex = sex; }
  void set_traits(const std::vector<std::string>& traits);
  void set_tier(int tier) { look_.tier = tier; }

  /// After a tap the core counted: the hop and its ring.
  void poke();
  /// Right after `poke`: the perfect bonus in seconds of work (0 when not perfect);
  /// a perfect tap plays "perfect" and shows its marker.
  double judge_tap();
  /// One frame of `delta` seconds from the frame clock. Hidden scenes stand still;
  /// scenes scrolled out of view keep their clocks but do not redraw.
  void tick(double delta);
  /// The same with visibility told by the host (a page that knows its scroll position).
  void tick(double delta, bool visible, bool on_screen);

  /// The tempo factor of a skill level.
  static double tempo(int level) { return JobTiming::tempo(level); }

  const JobClock& clock() const { return clock_; }
  const JobLook& look() const { return look_; }
  /// Redraw counters (probes for tests).
  int foreground_passes() const { return fg_passes_; }
  int background_passes() const { return bg_passes_; }
  /// The widget region asked to repaint since the last call (probe for tests).
  QRegion take_repaint() { return std::exchange(asked_, QRegion()); }

  QSize sizeHint() const override { return QSize(360, 104); }
  QSize minimumSizeHint() const override { return QSize(0, 104); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void init();
  /// Runs the passes that are due; the widget region they changed.
  QRegion run_passes();
  /// Renders what is due and repaints only what changed.
  void redraw();

  JobClock clock_;
  JobLook look_;
  JobBackdrop backdrop_;
  JobFigureCache figure_;
  JobLayers layers_;
  bool bg_dirty_ = true, fg_dirty_ = true;
  int fg_passes_ = 0, bg_passes_ = 0;
  QRegion asked_;
};

}  // namespace tarrowen
