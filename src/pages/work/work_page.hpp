#pragma once
// The Work page: the crew card, one card per villager with its living job
// scene, and the hire button; the job, hire and balance sheets open from it.
// It keeps widgets, never the state: every action goes through the core.

#include <QPointer>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>

#include "core/rng.hpp"
#include "pages/page.hpp"
#include "pages/work/balance_sheet.hpp"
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

  /// Switches between the skills view (true) and the villager list (false).
  void show_skills(bool on);
  /// True while the skills view shows.
  bool showing_skills() const { return _skills_on; }

  /// Villager i's job sheet (nothing for an index the game does not have).
  void _open_jobs(const GameState& s, int i, std::function<void()> back = {});
  /// The hire sheet.
  void _open_hire();
  /// The balance sheet (nothing when there is no plan).
  void open_balance();
  /// The moves that bring the village's goal sooner.
  std::vector<Simulation::PlanMove> balance_plan(const GameState& s) const;
  /// A counted tap on card i: the core's tap, then the scene's judgement and the perfect bonus.
  void tap_card(int i);
  /// Sends stalled villager i to make what it lacks.
  void _fix_stall(int i);
  /// The greeting of villager i's card after a hire: into view, a pop, a ring for a tier.
  void _welcome(int i);

  /// The Village page's goal, for Balance (unset: no goal, Balance hides).
  Work::GoalSource goal_source;
  /// Shows a building's row on the Village page (unset: the page is shown).
  std::function<void(std::string_view)> show_building;
  /// Makes each card's job scene (tests hand in scenes with their own clocks).
  std::function<JobScene*()> make_scene;

  std::deque<Work::WorkCard> _cards;
  Button* _hire_btn = nullptr;
  Work::CrewCard* _crew = nullptr;
  int64_t _built_rev = -1;
  int _balance_acc = 0;

 private:
  void rebuild(const GameState& s);
  void update_hire(const GameState& s);
  /// The part of the screen the page shows through (screen coordinates).
  QRect view_rect() const;
  void apply_view();
  void _on_tap(int i);
  QWidget* fx() const;

  /// The view last chosen, for every Work page of the run (a rebuilt screen keeps it).
  static inline bool _skills_on = false;
  Box* _switch = nullptr;
  QWidget* _list_host = nullptr;
  QVBoxLayout* _list = nullptr;
  QWidget* _skills = nullptr;
  Rng _rng;
  int64_t last_frame_ms_ = -1;
  int64_t last_tick_ms_ = -1;
};

}  // namespace tarrowen
