#pragma once
// A villager's picture outside the Work cards: the first frame of its walk
// strip in a given age. The automaton is a gear; a villager whose strip or
// strip row is missing gets the village icon instead of nothing.

#include <QPixmap>
#include <cstddef>
#include <string_view>

namespace tarrowen {

class IconView;
struct ChronicleWho;
struct GameState;
struct VillagerRecord;

/// Size of the icon that stands in for a portrait (the gear, the village).
inline constexpr int PORTRAIT_ICON_PX = 48;

/// The bytes of portrait frames kept, past which the least recently used go: a frame
/// at a phone's ratio is some 50 to 400 kB, and every age and class has its own.
inline constexpr size_t PORTRAIT_BYTES = size_t(16) << 20;
/// The bytes of portrait frames kept now. Test probe.
size_t portrait_bytes();

/// Frame 0 of a figure's walk strip (age id, class, sex "" / "m" / "f"): the image's left edge, its full
/// height, one frame wide, at device pixel ratio `dpr`. A null picture when the strip or its row is missing.
QPixmap walk_frame(std::string_view era, std::string_view cls, std::string_view sex, double dpr = 2.0);
/// The same frame shown `height_px` logical pixels tall at `dpr`.
QPixmap walk_frame(std::string_view era, std::string_view cls, std::string_view sex, int height_px,
                   double dpr);

/// A villager of class `cls` and sex `sex` ("", "m", "f") as drawn in age `era`, at device pixel ratio `dpr`.
QPixmap portrait(std::string_view era, std::string_view cls, std::string_view sex, bool automaton,
                 double dpr = 2.0);
/// A live villager as it looks in the current age.
QPixmap portrait(const GameState& s, const VillagerRecord& v, double dpr = 2.0);
/// The same, `height_px` tall at `dpr` (the stand-in icons are square at that size).
QPixmap portrait(const GameState& s, const VillagerRecord& v, int height_px, double dpr);
/// A chronicle snapshot as it looked in age `era` (the villager may have left since).
QPixmap portrait(std::string_view era, const ChronicleWho& who, double dpr = 2.0);

/// A still picture shown w × h, kept in proportion and centred. Not an icon: re-inking icons leaves it alone.
IconView* picture_view(const QPixmap& pm, int w, int h);

}  // namespace tarrowen
