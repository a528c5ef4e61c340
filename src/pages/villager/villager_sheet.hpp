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
class WorkPage;
struct GameState;
struct VillagerRecord;

class VillagerInfo : public Box {
  Q_OBJECT
 public:
  /// Refresh period of the live numbers, in milliseconds.
  static constexpr int64_t REFRESH_MS = 100;

  /// Builds the whole sheet for villager `i` of the live game and fills every number.
  /// `vp` (may be null) opens the job sheet; `back` is passed on to every fresh copy.
  VillagerInfo(GameManager& gm, Hud& hud, WorkPage* vp, int i, std::function<void()> back = {},
               QWidget* parent = nullptr);
  ~VillagerInfo() override;

  /// "%s the %s": the villager's name and its class in the current age.
  static QString title_of(const GameState& s, int i);
  /// Villager `i`'s sheet on the Hud's bottom panel, titled by `title_of` (nothing for a bad index).
  static void open(GameManager& gm, Hud& hud, WorkPage* vp, int i, std::function<void()> back = {});
  /// The resource id that stands for a skill: the first output of the first job that trains it.
  static std::string _product(std::string_view skill);
  /// The texts of every factor of `v`'s speed in `skill` at `level`, in the order `speed` multiplies them.
  static QStringList _speed_parts(const GameState& s, const VillagerRecord& v, std::string_view skill,
                                  int level);

  /// Rebuilds the changing sections when the rebuild key changed, then writes the live numbers.
  void refresh(const GameState& s);

  int _i;
  std::function<void()> _back;
  QString _key;
  Box* _spec = nullptr;
  Box* _work = nullptr;
  Box* _skills = nullptr;
  ThinBar* _bar = nullptr;
  Label* _status = nullptr;
  Label* _done = nullptr;
  /// Skill id to the bar and label of its row in the skills card.
  std::map<std::string, std::pair<ThinBar*, Label*>> _xp;

 private:
  void _head(const GameState& s);
  void _actions();
  void _order_row(const GameState& s);
  void _steps(const GameState& s);
  void _fill_spec(const GameState& s);
  void _fill_work(const GameState& s);
  void _traits(const GameState& s);
  void _fill_skills(const GameState& s);
  void _confirm_dismiss();
  void _rename();
  void _move(int d);
  /// This villager's sheet again, after the current event, with the same way back.
  void reopen(int i);
  /// A `Card` panel added to the sheet; returns the column inside it.
  Box* _card();
  void tick();

  GameManager& gm_;
  Hud& hud_;
  QPointer<WorkPage> vp_;
  QTimer* timer_ = nullptr;
  int64_t last_ms_ = -1;
  int64_t _acc = 0;
};

}  // namespace tarrowen
