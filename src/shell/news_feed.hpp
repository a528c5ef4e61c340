#pragma once
// What the village news files, without a widget: a toast's note, the news of
// a welcome-back card, and the once-a-second watchers over stores, buildings,
// charter goals, daily requests and the shop.

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pages/hud.hpp"

namespace tarrowen {

struct AwaySummary;
struct GameState;

namespace News {

/// The shortest time between two "full" entries of one store.
inline constexpr int64_t FULL_GAP_SECONDS = 1800;

/// Files a toast's note at `now`: a record files one entry, none files nothing.
/// True when an entry was filed.
bool file_toast(GameState& s, const QString& text, const std::optional<ToastNote>& note, int64_t now);
/// The "away" entry's text of a summary.
QString away_text(const GameState& s, const AwaySummary& a);
/// Files the news of a welcome-back card: its "away" line and one "spec" entry per name.
void away_notices(GameState& s, const AwaySummary& a, int64_t now);
/// The news sheet's minimum height for `entries` entries.
int sheet_min_height(int entries);

/// The watchers: what held at the last pass, compared each second with what holds now.
class Watch {
 public:
  /// One pass at unix second `now`. The first pass only records what already holds.
  void pass(GameState& s, int64_t now);
  /// True until the first pass.
  bool fresh() const { return last_.empty(); }

 private:
  std::vector<std::string> last_;
};

}  // namespace News
}  // namespace tarrowen
