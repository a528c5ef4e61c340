#pragma once
// The picture of a villager outside the Work cards: the first frame of its
// walk strip for the age, class and sex; the gear for the automaton; the
// village icon when the strip or its table row is missing.

#include <QPixmap>
#include <string_view>

namespace tarrowen {

struct GameState;
struct VillagerRecord;

/// Villager `v` as drawn in the current age, `height_px` logical pixels tall at
/// device pixel ratio `dpr` (icons are square at that size).
QPixmap portrait(const GameState& s, const VillagerRecord& v, int height_px, qreal dpr);

/// The first walk frame of a figure (age id, class, sex "" / "m" / "f"), `height_px`
/// tall at `dpr`; a null picture when the strip image or its table row is missing.
QPixmap walk_frame(std::string_view era, std::string_view cls, std::string_view sex, int height_px,
                   qreal dpr);

}  // namespace tarrowen
