#pragma once
// The hire sheet: three travellers who want to join, each with its class
// strengths, traits and tier, and a row that brings three others (free once a
// day, then Amber).

#include <QObject>
#include <QPixmap>
#include <QString>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "core/simulation/hiring.hpp"
#include "ui/option_row.hpp"

namespace tarrowen {

class GameManager;
class Hud;

namespace Work {

/// The given names offered to travellers, by sex.
extern const std::array<std::string_view, 10> NAMES_M;
extern const std::array<std::string_view, 10> NAMES_F;
Simulation::HireNames names_by_sex();
/// Help text of the hire sheet (two paragraphs, CRLF pairs between them).
QString hire_info();

/// "Hire for %s %s": the hire cost and the age's gold word.
QString hire_title(const GameState& s);
/// A traveller's picture: the first frame of its walk strip, else its first trait's icon.
QPixmap candidate_picture(std::string_view era, const Simulation::HireCandidate& c);

/// What a hire sheet does beyond the core: `arrived` after a hire, once the
/// sheet has closed; `reopen` after a reroll, once the sheet has closed.
struct HireFlow {
  std::function<void()> arrived;
  std::function<void()> reopen;
};
/// The rows of the hire sheet, drawn from `gm`'s live state, which they only read
/// (the travellers' seed is rolled by whoever asks for the sheet). `ctx` carries the
/// deferred steps.
std::vector<OptionRow> hire_rows(GameManager& gm, QObject* ctx, const HireFlow& flow);

}  // namespace Work
}  // namespace tarrowen
