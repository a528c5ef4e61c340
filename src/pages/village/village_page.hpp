#pragma once
// The Village page, the game's front page: the drawn village (a tap opens a
// building or a villager, or catches a wandering visitor), the goal card, the
// "Buildings" heading with the building list, and today's requests. It holds
// no game state: it reads the live game and acts through the core and the Hud.

#include <QPointer>
#include <optional>
#include <string>

#include "core/simulation/amounts.hpp"
#include "pages/common/balance_plan.hpp"
#include "pages/page.hpp"
#include "pages/village/goal.hpp"
#include "pages/village/visitors.hpp"

class QVariantAnimation;

namespace tarrowen {

class BuildingList;
class GoalCard;
class RequestsCard;
class VillageView;
struct VillageTarget;

class VillagePage : public Page {
  Q_OBJECT
 public:
  VillagePage(GameManager& gm, Hud& hud, QWidget* parent = nullptr);
  ~VillagePage() override;

  /// Rebuilds the two cards when asked, then updates requests, picture, goal and list.
  void refresh(const GameState& s) override;
  /// One frame while this page is shown: the picture moves on.
  void frame(double dt) override;
  /// Every frame, shown or not: the visitors' clock runs (a visitor that
  /// walks off while another tab is shown still leaves its news).
  void every_frame(double dt, bool current) override;

  /// Switches to this page and scrolls building `id`'s row 8 px below the top.
  void show_building(const std::string& id);
  /// Opens building `id`'s sheet.
  void open_building(const std::string& id);
  /// Acts on what a tap on the picture hit: a walker's sheet or a building's.
  void open_target(const VillageTarget& t);
  /// Catches the visitor on the picture: its gift, a chime, a toast, a save.
  void catch_visitor();

  /// The goal the Balance sheet plans toward (none for an unlock goal or no goal).
  static std::optional<Work::BalanceGoal> balance_goal(const GameState& s, const Simulation::Amounts& rates);

  VillageView* view() const { return view_; }
  GoalCard* goal_card() const { return goal_; }
  RequestsCard* requests_card() const { return daily_; }
  BuildingList* building_list() const { return build_; }
  VisitorTimer& visitors() { return timer_; }
  const Simulation::Amounts& rates() const { return rates_; }

 private:
  void rebuild();
  void jump_to(const std::string& id);
  QWidget* scroller() const;

  VillageView* view_ = nullptr;
  GoalCard* goal_ = nullptr;
  RequestsCard* daily_ = nullptr;
  QWidget* build_head_ = nullptr;
  BuildingList* build_ = nullptr;
  int balance_acc_ = 0;
  Simulation::Amounts rates_{};
  bool rates_ok_ = false;
  QPointer<QVariantAnimation> jump_tw_;
  VisitorTimer timer_;
};

}  // namespace tarrowen
