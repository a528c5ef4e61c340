#pragma once
// The age celebration: a full-screen card for a new age or a new colony, with
// the age's vignette, the name in large letters, the rewards and the mechanic
// the age brings. A press on the backdrop closes it; it changes nothing.

#include <QString>
#include <cstdint>

namespace tarrowen {

class MainScreen;

namespace Celebration {
/// The reward line: the Amber, the crowns (with their plural) and a colony's bonus.
QString reward_line(const QString& gems_label, int64_t crowns, bool colony);
}  // namespace Celebration

class CelebrationCard {
 public:
  static constexpr int MIN_WIDTH = 320;
  explicit CelebrationCard(MainScreen& screen) : m_(screen) {}
  /// Clears the overlay and shows the celebration of `era_name`.
  void open(const QString& era_name, int64_t crowns);

 private:
  MainScreen& m_;
};

}  // namespace tarrowen
