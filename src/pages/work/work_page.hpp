#pragma once
// The Work page: the crew card, one card per villager with its living job
// scene, and the hire button; the job, hire and balance sheets open from it.
// It keeps widgets, never the state: every action goes through the core.

#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/rng.hpp"
#include "pages/common/balance_plan.hpp"
#include "pages/page.hpp"
#include "pages/work/villager_card.hpp"
#include "ui/tap_tracker.hpp"

class QButtonGroup;

namespace tarrowen {

class Box;
class Button;
class JobScene;

namespace Work {
class CrewCard;
}  // namespace Work
namespace test {
struct WorkPageProbe;
}  // namespace test

class WorkPage : public Page {
  Q_OBJECT
 public:
  /// Counted taps on one card within the window that pop a quip bubble.
  static constexpr int TAP_SPAM_COUNT = 12;
  static constexpr int64_t TAP_SPAM_WINDOW_MS = 4000;
  static constexpr double TAP_SLOP = TapTracker::SLOP;
  /// Period of a card's rotating status line.
  static constexpr int64_t QUIP_ROTATE_MS = 8000;

  WorkPage(GameManager& gm, Hud& hud, QWidget* parent = nullptr);
  ~WorkPage() override;

  /// Rebuilds the list when its key changed, then updates the crew card, every card and the hire button.
  void refresh(const GameState& s) override;
  /// One frame of `dt` seconds: ticks every card's job scene.
  void frame(double dt) override;

  /// Switches between the skills view (true) and the villager list (false); the choice outlives the
  /// screen (the Hud's memory).
  void show_skills(bool on);
  /// True while the skills view shows.
  bool showing_skills() const;

  /// Villager i's job sheet (nothing for an index the game does not have).
  void open_jobs(const GameState& s, int i, std::function<void()> back = {});
  /// The hire sheet.
  void open_hire();
  /// The balance sheet (nothing when there is no plan).
  void open_balance();
  /// The moves that bring the village's goal sooner.
  std::vector<Simulation::PlanMove> balance_plan(const GameState& s) const;
  /// A counted tap on card i: the core's tap, then the scene's judgement and the perfect bonus.
  void tap_card(int i);
  /// Sends stalled villager i to make what it lacks.
  void fix_stall(int i);
  /// The greeting of villager i's card after a hire: into view, a pop, a ring for a tier.
  void welcome(int i);

  /// Where Balance takes the village's goal from (unset: no goal, Balance hides).
  void set_goal_source(Work::GoalSource source) { goal_source_ = std::move(source); }
  /// Makes each card's job scene from now on (tests hand in scenes with their own clocks).
  void set_scene_maker(std::function<JobScene*()> make) { make_scene_ = std::move(make); }

  // What the guide points at (null while the list has not been built).
  /// Villager i's card.
  QWidget* card_panel(int i) const;
  /// Villager i's job button.
  QWidget* job_button(int i) const;
  /// The hire button under the list.
  QWidget* hire_button() const;

 private:
  friend struct test::WorkPageProbe;

  void rebuild(const GameState& s);
  void update_hire(const GameState& s);
  /// The part of the screen the page shows through (screen coordinates).
  QRect view_rect() const;
  void apply_view();
  void on_tap(int i);
  QWidget* fx() const;

  Work::GoalSource goal_source_;
  std::function<JobScene*()> make_scene_;
  std::deque<Work::WorkCard> cards_;
  Button* hire_btn_ = nullptr;
  Work::CrewCard* crew_ = nullptr;
  int64_t built_rev_ = -1;
  int balance_acc_ = 0;
  Box* switch_ = nullptr;
  QWidget* list_host_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QWidget* skills_ = nullptr;
  Rng rng_;
  int64_t last_frame_ms_ = -1;
  int64_t last_tick_ms_ = -1;
};

}  // namespace tarrowen
