#pragma once
// The job sheet of one villager: every open job with what it makes and how
// fast this villager would make it, resting, the next job to open, and a rename.

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "ui/option_row.hpp"

namespace tarrowen {

class GameManager;
class Hud;

namespace Work {

/// The sheet's title for villager `i`: "Job for %s".
QString job_sheet_title(const GameState& s, int i);
/// The rows of villager `i`'s job sheet. Row actions act on `gm`'s live state;
/// with `back`, every row but the rename returns there once the sheet has closed.
/// `ctx` carries the deferred steps (the prompt, the way back) and ends them when freed.
std::vector<OptionRow> job_rows(GameManager& gm, Hud& hud, QObject* ctx, int i,
                                std::function<void()> back = {});

}  // namespace Work
}  // namespace tarrowen
