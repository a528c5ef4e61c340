#pragma once
// The villager sheet: everything about one villager and every action on one
// villager. Its portrait and tier, a job change and a rename, its place in the
// village order, the specialty choices it has earned, its work with every
// factor of its speed, its traits and class strengths, each skill with its
// rank and the way to the next level, its neighbours, and letting it go.
// It lives in the body of a bottom sheet and refreshes its own numbers.

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "ui/kit_widgets.hpp"

class QTimer;
class QVBoxLayout;

namespace tarrowen {

class GameManager;
class Hud;
class Label;
class ThinBar;
struct GameState;
struct VillagerRecord;
namespace test {
struct VillagerInfoProbe;
}  // namespace test

class VillagerInfo : public Box {
  Q_OBJECT
 public:
  /// Refresh period of the live numbers, in milliseconds.
  static constexpr int64_t REFRESH_MS = 100;

  /// Builds the whole sheet for villager `i` of the live game and fills every number.
  /// `back` is passed on to every fresh copy.
  VillagerInfo(GameManager& gm, Hud& hud, int i, std::function<void()> back = {}, QWidget* parent = nullptr);
  ~VillagerInfo() override;

  /// "%s the %s": the villager's name and its class in the current age.
  static QString title_of(const GameState& s, int i);
  /// Villager `i`'s sheet on the Hud's bottom panel, titled by `title_of` (nothing for a bad index).
  static void open(GameManager& gm, Hud& hud, int i, std::function<void()> back = {});
  /// Rebuilds the changing sections when the rebuild key changed, then writes the live numbers.
  void refresh(const GameState& s);

 private:
  friend struct test::VillagerInfoProbe;

  void add_head(const GameState& s);
  void add_actions();
  void add_order_row(const GameState& s);
  void add_steps(const GameState& s);
  void fill_spec(const GameState& s);
  void fill_work(const GameState& s);
  void add_traits(const GameState& s);
  void fill_skills(const GameState& s);
  void confirm_dismiss();
  void ask_rename();
  void move_by(int d);
  /// This villager's sheet again, after the current event, with the same way back.
  void reopen(int i);
  /// A `Card` panel added to the sheet; returns the column inside it.
  Box* add_card();
  void tick();

  int i_;
  std::function<void()> back_;
  QString key_;
  Box* spec_ = nullptr;
  Box* work_ = nullptr;
  Box* skills_ = nullptr;
  ThinBar* bar_ = nullptr;
  Label* status_ = nullptr;
  Label* done_ = nullptr;
  /// Skill id to the bar and label of its row in the skills card.
  std::map<std::string, std::pair<ThinBar*, Label*>> xp_;
  GameManager& gm_;
  Hud& hud_;
  QTimer* timer_ = nullptr;
  int64_t last_ms_ = -1;
  int64_t acc_ = 0;
};

}  // namespace tarrowen
