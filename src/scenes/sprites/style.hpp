#pragma once
// The look of each age for the static sprites: its building materials and the
// shared pieces (walls, roofs, windows, doors, chimneys) drawn in that look, so
// that every building of an age belongs to the same village.

#include <QColor>

#include "scenes/sprites/canvas.hpp"

namespace tarrowen::Sprites {

/// Building materials of one age.
struct Style {
  int era;        ///< age index 0..9
  QColor wall;    ///< main wall material
  QColor trim;    ///< beams, frames, cornices
  QColor roof;    ///< roof covering
  QColor wood;    ///< timber of props
  QColor stone;   ///< stonework, foundations
  QColor metal;   ///< tools, machinery
  QColor glass;   ///< windows by day
  QColor accent;  ///< signs, flags, trims
  QColor glow;    ///< lit things (neon, screens, fires)
};

/// The style of an age index (clamped to 0..9).
const Style& style(int era);

/// Walls of a building body in the age's construction (mud brick, timber frame...).
void walls(Canvas& c, const Style& s, double x, double y, double w, double h);
/// A roof standing on y = base over x .. x + w, rh high, in the age's manner.
void roof(Canvas& c, const Style& s, double x, double base, double w, double rh);
/// A window in the age's manner.
void window(Canvas& c, const Style& s, double x, double y, double w, double h);
/// A door in the age's manner.
void door(Canvas& c, const Style& s, double x, double y, double w, double h);
/// A chimney (or vent) whose top is at y_top, centred on cx; k widens it.
void chimney(Canvas& c, const Style& s, double cx, double y_top, double h, double k = 1);
/// A house body with roof, door, windows and chimney; `floors` 1 or 2.
void house_body(Canvas& c, const Style& s, double x, double y, double w, double h, double rh, int floors,
                bool chimney_left = true);
/// A stack of log ends (the sawmill's, the woodcutter's).
void log_pile(Canvas& c, const QColor& wood, double cx, double base, double r, int rows);
/// A shaded crate.
void crate(Canvas& c, const Style& s, double x, double y, double w, double h);
/// A barrel.
void barrel(Canvas& c, const Style& s, double cx, double base, double w, double h);
/// A sack of grain.
void sack(Canvas& c, double cx, double base, double r);
/// A tuft of foliage: three overlapping shaded discs.
void foliage(Canvas& c, double cx, double cy, double r, const QColor& leaf);

}  // namespace tarrowen::Sprites
