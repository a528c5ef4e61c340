/*
 * Holds the palettes of the ten ages and paints the building pieces and props that share them. A
 * caller takes a `Style` from `style` and passes it with a `Canvas` to a piece function, which
 * mostly switches on `s.era` for the form and takes its colours from the same `Style`.
 * `house_body` joins the pieces into a whole house, and its call order matters because later
 * pieces cover earlier ones. The y axis grows downward, so a roof rises from `base` to smaller
 * values. Clips are set between a painter save and restore, so they don't reach the next piece.
 */
#include "scenes/sprites/style.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "scenes/art.hpp"

namespace tarrowen::Sprites {

using Art::darken;
using Art::lighten;
using Art::mix;

namespace {

QColor C(const char* h) { return QColor(h); }

// The first value of a row is its age and must equal the row's position: `style` looks rows up by
// index, while the drawing functions switch on the stored value.
const std::array<Style, 10> STYLES = {{
    // stone: pale daub, dark sticks and a deep thatch, apart in value from the tan ground
    {0, C("#EBDDBE"), C("#6A4630"), C("#8E6434"), C("#86562F"), C("#B9B4AA"), C("#8D8A86"), C("#4A3A2E"),
     C("#E58A3C"), C("#FFB35A")},
    // bronze: mud brick, reed roofs, copper
    {1, C("#DDB083"), C("#8C5E3C"), C("#C9B073"), C("#9A6A40"), C("#C2A47A"), C("#C98A3C"), C("#5A4030"),
     C("#3FA396"), C("#FFC06A")},
    // classical: marble, columns, terracotta
    {2, C("#F3EEE2"), C("#D6CBB2"), C("#C8643C"), C("#A87448"), C("#E3DCCB"), C("#8C8C94"), C("#5B4A3A"),
     C("#3C74B0"), C("#FFD27A")},
    // medieval: timber frame, plaster, slate
    {3, C("#F0E4C8"), C("#7A4E2E"), C("#6A7894"), C("#A86F42"), C("#A8A29A"), C("#7C8088"), C("#4D5A73"),
     C("#C23B3B"), C("#FFC868")},
    // renaissance: stucco, terracotta, domes
    {4, C("#EFC994"), C("#FFF4E0"), C("#C65A3A"), C("#A86F42"), C("#D9CBB3"), C("#B08A4A"), C("#4E5E78"),
     C("#2E8A7A"), C("#FFCC70")},
    // industrial: brick, slate, iron
    {5, C("#B95B40"), C("#E0D4C2"), C("#4F4B55"), C("#8A6040"), C("#9A948C"), C("#5E5A57"), C("#3E4656"),
     C("#C9733D"), C("#F2E7A0")},
    // modern: concrete and glass
    {6, C("#DCDFE3"), C("#8E98A4"), C("#767E88"), C("#B07A4A"), C("#B8BCC2"), C("#6C737C"), C("#8EC5EA"),
     C("#3E8EDE"), C("#FFE2A8")},
    // digital: white panels, teal, solar
    {7, C("#F3F7F7"), C("#22A7A0"), C("#2F4D6E"), C("#B08A5A"), C("#C9D3D6"), C("#7A8A90"), C("#9FE0E6"),
     C("#22A7A0"), C("#7FF0E8")},
    // cyber: steel-violet panels lighter than the night ground, dark frames, neon
    {8, C("#7C78AE"), C("#2A2442"), C("#56508A"), C("#8A7A9A"), C("#9A96C0"), C("#8A84B0"), C("#5FE6FF"),
     C("#FF5FD2"), C("#5FE6FF")},
    // stellar: white hulls, violet glass
    {9, C("#F2F0FA"), C("#9C8CF0"), C("#D4CCFF"), C("#8A70B0"), C("#D6D8E8"), C("#A4AAB4"), C("#9FE6FF"),
     C("#F08A4B"), C("#9FE6FF")},
}};

}  // namespace

// An index out of range takes the nearest age, so -1 gives stone and 12 gives stellar. The
// reference points into the constant table, so callers may keep it.
const Style& style(int era) { return STYLES[std::clamp(era, 0, 9)]; }

// Fills the wall, then lays the age's pattern over it. The clip has the outline of the fill, so
// the loops below may run past an edge and still leave nothing outside the wall.
void walls(Canvas& c, const Style& s, double x, double y, double w, double h) {
  QPainter& p = c.p();
  // One radius serves both the fill and the clip, so that the pattern follows the corners. A
  // stellar wall of 30 by 20 gets 20 * 0.22 = 4.4; most ages have square corners.
  const double r = s.era == 9 ? std::min(w, h) * 0.22 : (s.era == 1 ? 1.2 : 0);
  c.box(x, y, w, h, s.wall, r);
  p.save();
  QPainterPath clip;
  clip.addRoundedRect(QRectF(x, y, w, h), r, r);
  p.setClipPath(clip);
  const QColor line = darken(s.wall, 0.16);
  switch (s.era) {
    case 0:  // bound sticks
      for (double xx = x + 2.5; xx < x + w - 1; xx += 3.2)
        c.line(pt(xx, y + 0.5), pt(xx + 0.3, y + h), 0.45, darken(s.wall, 0.18));
      c.line(pt(x, y + h * 0.35), pt(x + w, y + h * 0.33), 0.6, s.trim);
      break;
    case 1:  // mud brick courses
      for (double yy = y + 2.4; yy < y + h; yy += 2.4) c.line(pt(x, yy), pt(x + w, yy), 0.3, line);
      break;
    case 2:  // columns
    {
      // One bay for about every 7 units, but at least two, which also keeps the division by `n`
      // valid. The loop includes `n`, so there is one column more than bays: a width of 30 gives n
      // = 4 and five columns, from x + 1.6 to x + 28.4.
      const int n = std::max(2, int(w / 7));
      for (int i = 0; i <= n; ++i) {
        const double cx = x + 1.6 + (w - 3.2) * i / n;
        c.box(cx - 1.1, y + 1.2, 2.2, h - 1.2, lighten(s.wall, 0.4), 0, false);
        c.line(pt(cx - 1.6, y + 1.2), pt(cx + 1.6, y + 1.2), 0.8, s.trim);
      }
      c.line(pt(x, y + 0.6), pt(x + w, y + 0.6), 1.2, s.trim);
      break;
    }
    case 3:  // timber frame
      c.line(pt(x, y + 0.5), pt(x + w, y + 0.5), 1.1, s.trim);
      c.line(pt(x, y + h * 0.5), pt(x + w, y + h * 0.5), 0.9, s.trim);
      // Posts stand a quarter of the width apart but never closer than 5, so narrow walls don't
      // fill up with timber. At a width of 30 the step is 7.5 and posts fall at 0.5, 8, 15.5 and
      // 23.
      for (double xx = x + 0.5; xx <= x + w; xx += std::max(5.0, w / 4)) {
        c.line(pt(xx, y), pt(xx, y + h), 0.9, s.trim);
        // The brace climbs from the middle rail to the top over 0.6 of a bay, and is left out
        // where fewer than 5 units remain to the right edge.
        if (xx + 5 < x + w) c.line(pt(xx, y + h * 0.5), pt(xx + std::max(5.0, w / 4) * 0.6, y), 0.7, s.trim);
      }
      break;
    case 4:  // stucco with a cornice and quoins
      c.line(pt(x, y + 0.7), pt(x + w, y + 0.7), 1.4, s.trim);
      for (double yy = y + 3; yy < y + h - 1; yy += 3) {
        c.p().fillRect(QRectF(x, yy, 1.8, 1.5), s.trim);
        c.p().fillRect(QRectF(x + w - 1.8, yy, 1.8, 1.5), darken(s.trim, 0.1));
      }
      break;
    case 5:  // brick bond
      for (double yy = y + 1.8; yy < y + h; yy += 1.8) {
        c.line(pt(x, yy), pt(x + w, yy), 0.25, darken(s.wall, 0.22));
        const double off = std::fmod((yy - y) / 1.8, 2.0) < 1 ? 0 : 1.8;
        // Joints are 3.6 apart, so an offset of 1.8 shifts a course by half a brick. Each joint
        // spans just the course above `yy`.
        for (double xx = x + off; xx < x + w; xx += 3.6)
          c.line(pt(xx, yy - 1.8), pt(xx, yy), 0.2, darken(s.wall, 0.22));
      }
      c.line(pt(x, y + 0.6), pt(x + w, y + 0.6), 1.2, s.trim);
      break;
    case 6:  // concrete slabs with a bright painted stair tower
      for (double yy = y + h / 3; yy < y + h; yy += h / 3) c.line(pt(x, yy), pt(x + w, yy), 0.35, line);
      // The tower stays 3 units wide up to a wall width of 25 and grows with the wall beyond that.
      // It is painted last, so it covers the slab lines at the left end.
      p.fillRect(QRectF(x, y, std::max(3.0, w * 0.12), h), Art::at_alpha(s.accent, 0.85));
      break;
    case 7:  // white panels with a teal band
      for (double xx = x + 4; xx < x + w; xx += 5) c.line(pt(xx, y), pt(xx, y + h), 0.25, line);
      p.fillRect(QRectF(x, y + h - 2.2, w, 1.2), s.trim);
      break;
    case 8:  // dark panels with a neon strip
      for (double xx = x + 4; xx < x + w; xx += 5) c.line(pt(xx, y), pt(xx, y + h), 0.3, darken(s.wall, 0.3));
      c.line(pt(x, y + 1.2), pt(x + w, y + 1.2), 0.9, s.accent);
      c.line(pt(x, y + h - 1.4), pt(x + w, y + h - 1.4), 0.7, s.glow);
      break;
    case 9:  // hull seams and a violet band
      c.line(pt(x, y + h * 0.62), pt(x + w, y + h * 0.62), 1.0, s.trim);
      c.line(pt(x, y + h * 0.25), pt(x + w, y + h * 0.25), 0.3, line);
      break;
  }
  p.restore();
}

// `base` is the eaves line, where the walls begin, and `rh` a nominal height that the ages use
// differently: the slate gable rises to 1.1 of it, the terracotta roofs to 0.7, and the modern
// parapet ignores it and is 2 units high. Code that places things on a roof must allow for this.
void roof(Canvas& c, const Style& s, double x, double base, double w, double rh) {
  const double mid = x + w / 2;
  switch (s.era) {
    case 0: {  // thatched dome hut roof
      QPainterPath path;
      path.moveTo(x - 2, base + 0.5);
      path.cubicTo(x - 1, base - rh * 0.9, mid - w * 0.25, base - rh * 1.05, mid, base - rh);
      path.cubicTo(mid + w * 0.25, base - rh * 1.05, x + w + 1, base - rh * 0.9, x + w + 2, base + 0.5);
      path.closeSubpath();
      c.fill(path, s.roof);
      // The shade and the thatch bands are wider than the dome, so they are cut to its outline.
      // The restore comes before the crossed poles, which stick out above the top and would
      // otherwise be cut off.
      c.p().save();
      c.p().setClipPath(path);
      c.shade_round(QRectF(mid + w * 0.1, base - rh - 2, w, rh + 4), darken(s.roof, Art::SHADE));
      // Start and step both scale with `rh`, so there are three bands at any height, at 0.7, 0.42
      // and 0.14 of it above the eaves.
      for (double yy = base - rh * 0.7; yy < base; yy += rh * 0.28)
        c.line(pt(x - 2, yy), pt(x + w + 2, yy + 0.4), 0.45, darken(s.roof, 0.22));
      c.p().restore();
      c.line(pt(mid - 1.5, base - rh - 1.6), pt(mid + 0.4, base - rh + 0.5), 0.8, s.trim);
      c.line(pt(mid + 1.5, base - rh - 1.6), pt(mid - 0.4, base - rh + 0.5), 0.8, s.trim);
      break;
    }
    case 1: {  // flat roof with a reed mat and beam ends
      c.box(x - 1, base - rh * 0.45, w + 2, rh * 0.45, s.roof, 0.8);
      for (double xx = x + 1.5; xx < x + w; xx += 4) c.disc(pt(xx, base - rh * 0.05), 0.7, s.trim, false);
      break;
    }
    case 2:    // low pediment
    case 4: {  // low hipped terracotta
      QPolygonF tri;
      const double over = 1.5;
      // The classical roof comes to a point, while the renaissance one has a flat ridge over the
      // middle 56% of the width. Both overhang the walls by 1.5 and share the tile code below.
      if (s.era == 2)
        tri << pt(x - over, base) << pt(mid, base - rh * 0.7) << pt(x + w + over, base);
      else
        tri << pt(x - over, base) << pt(x + w * 0.22, base - rh * 0.7) << pt(x + w * 0.78, base - rh * 0.7)
            << pt(x + w + over, base);
      c.poly_shaded(tri, s.roof, mid);
      {  // tile rows, kept on the roof near its low ends
        QPainterPath clip;
        clip.addPolygon(tri);
        c.p().save();
        c.p().setClipPath(clip);
        // The upper end of a line moves a fifth of the way toward the middle, so the rows fan in
        // with the slopes. At a width of 20 the first line starts 9 left of the middle and leans
        // 1.8.
        for (double xx = x + 1; xx < x + w; xx += 2.2)
          c.line(pt(xx, base - 0.4), pt(xx + (mid - xx) * 0.2, base - rh * 0.5), 0.25, darken(s.roof, 0.25));
        c.p().restore();
      }
      c.line(pt(x - over, base), pt(x + w + over, base), 0.9, darken(s.roof, 0.2));
      if (s.era == 2) c.disc(pt(mid, base - rh * 0.34), 1.1, s.trim, false);
      break;
    }
    case 3: {  // steep slate gable
      QPolygonF tri;
      tri << pt(x - 2, base) << pt(mid, base - rh * 1.1) << pt(x + w + 2, base);
      c.poly_shaded(tri, s.roof, mid);
      // The half width shrinks in step with the height, so the course lines end exactly on the
      // slopes and need no clip. At a width of 20 the half width is 12 at the eaves and 6 at k =
      // 0.5.
      for (double k = 0.25; k < 1; k += 0.25) {
        const double yy = base - rh * 1.1 * k;
        const double half = (w / 2 + 2) * (1 - k);
        c.line(pt(mid - half, yy), pt(mid + half, yy), 0.3, darken(s.roof, 0.25));
      }
      break;
    }
    case 5: {  // slate gable with a skylight ridge
      QPolygonF tri;
      tri << pt(x - 1.5, base) << pt(x + w * 0.15, base - rh * 0.8) << pt(x + w * 0.85, base - rh * 0.8)
          << pt(x + w + 1.5, base);
      c.poly_shaded(tri, s.roof, mid);
      c.line(pt(x + w * 0.2, base - rh * 0.4), pt(x + w * 0.8, base - rh * 0.4), 0.5, lighten(s.roof, 0.25));
      break;
    }
    case 6:  // flat parapet
      c.box(x - 0.8, base - 2, w + 1.6, 2, s.roof, 0.3);
      break;
    case 7: {  // solar panels
      c.box(x - 0.6, base - 1.4, w + 1.2, 1.4, s.wall, 0.3);
      // A panel is drawn only where more than 5 units are left, so a roof 6 wide or less has none.
      // A width of 20 fits three, starting at 1, 7.5 and 14.
      for (double xx = x + 1; xx + 5 < x + w; xx += 6.5) {
        QPolygonF panel;
        panel << pt(xx, base - 1.4) << pt(xx + 5.5, base - 1.4) << pt(xx + 4.5, base - 1.4 - rh * 0.45)
              << pt(xx - 0.6, base - 1.4 - rh * 0.45);
        c.poly(panel, s.roof);
        c.line(pt(xx + 1.2, base - 1.4 - rh * 0.22), pt(xx + 4.6, base - 1.4 - rh * 0.22), 0.25,
               lighten(s.roof, 0.4));
      }
      break;
    }
    case 8: {  // flat with a neon edge and an antenna
      c.box(x - 0.8, base - 1.8, w + 1.6, 1.8, s.roof, 0.3);
      c.line(pt(x - 0.6, base - 1.9), pt(x + w + 0.6, base - 1.9), 0.6, s.accent);
      c.line(pt(x + w * 0.8, base - 1.8), pt(x + w * 0.8, base - rh * 0.9), 0.5, s.trim);
      c.glow(pt(x + w * 0.8, base - rh * 0.9), 1.6, s.accent, 0.6);
      c.disc(pt(x + w * 0.8, base - rh * 0.9), 0.6, s.accent, false);
      break;
    }
    case 9: {  // glass dome
      QPainterPath dome;
      dome.moveTo(x + 0.5, base);
      // The ellipse is twice `rh` high and centred on `base`, so sweeping clockwise from its left
      // end draws just the upper half, with its top at base - rh. `house_body` repeats this curve
      // to stand a vent on it, so the two must change together.
      dome.arcTo(QRectF(x + 0.5, base - rh, w - 1, rh * 2), 180, -180);
      dome.closeSubpath();
      c.fill(dome, Art::at_alpha(s.roof, 0.85));
      c.stroke(
          [&] {
            QPainterPath hl;
            // The arc needs its own start point first, because `arcTo` would otherwise join it by
            // a straight line from the path's origin. It follows the dome 2 units inside, from 150
            // to 110 degrees, which is the upper left.
            hl.arcMoveTo(QRectF(x + 2.5, base - rh + 2, w - 5, rh * 2 - 4), 150);
            hl.arcTo(QRectF(x + 2.5, base - rh + 2, w - 5, rh * 2 - 4), 150, -40);
            return hl;
          }(),
          0.8, Art::at_alpha(Qt::white, 0.8));
      c.line(pt(x, base), pt(x + w, base), 1.0, s.trim);
      break;
    }
  }
}

// Draws one window with x, y as its top left corner. Sills and lintels in some ages reach up to
// 0.5 beyond the given width, so neighbouring windows need a little room.
void window(Canvas& c, const Style& s, double x, double y, double w, double h) {
  switch (s.era) {
    case 0:
      c.oval(pt(x + w / 2, y + h / 2), w / 2, h / 2, s.glass, true);
      break;
    case 1:
      c.box(x, y, w, h, s.glass, 0.4, false);
      c.line(pt(x - 0.4, y), pt(x + w + 0.4, y), 0.7, s.trim);
      break;
    case 2:
    case 4: {
      QPainterPath arch;
      arch.moveTo(x, y + h);
      arch.lineTo(x, y + w / 2);
      // The head is a half circle of radius w / 2, so `h` must be at least that for the sides to
      // run downward. A window 3 wide and 4.5 high has a head of 1.5 above straight sides of 3.
      arch.arcTo(QRectF(x, y, w, w), 180, -180);
      arch.lineTo(x + w, y + h);
      arch.closeSubpath();
      c.fill(arch, s.glass);
      if (s.era == 4) {
        c.line(pt(x + w / 2, y + 0.6), pt(x + w / 2, y + h), 0.35, s.trim);
        c.line(pt(x - 0.5, y + h), pt(x + w + 0.5, y + h), 0.8, s.trim);
      }
      break;
    }
    case 3:
    case 5:
      c.box(x, y, w, h, s.glass, 0, false);
      c.line(pt(x + w / 2, y), pt(x + w / 2, y + h), 0.4, s.trim);
      c.line(pt(x, y + h / 2), pt(x + w, y + h / 2), 0.4, s.trim);
      if (s.era == 3) c.line(pt(x - 0.4, y + h + 0.2), pt(x + w + 0.4, y + h + 0.2), 0.6, s.trim);
      break;
    case 6:
    case 7: {
      c.box(x, y, w, h, s.glass, 0.2, false);
      c.line(pt(x + w * 0.2, y + h * 0.8), pt(x + w * 0.55, y + h * 0.2), 0.4, Art::at_alpha(Qt::white, 0.7));
      break;
    }
    case 8:
      c.box(x, y, w, h, darken(s.wall, 0.4), 0.3, false);
      c.p().fillRect(QRectF(x + 0.5, y + h * 0.55, w - 1, h * 0.3), s.glow);
      // Centred at 0.7 of the height, the middle of the lit strip, which runs from 0.55 to 0.85.
      c.glow(pt(x + w / 2, y + h * 0.7), w * 0.6, s.glow, 0.3);
      break;
    case 9:
      c.disc(pt(x + w / 2, y + h / 2), std::min(w, h) / 2, s.glass);
      c.disc(pt(x + w / 2 - 0.4, y + h / 2 - 0.4), std::min(w, h) / 5, lighten(s.glass, 0.6), false);
      break;
  }
}

// Draws a door with x, y as its top left corner and its foot at y + h. The bronze, medieval and
// industrial ages share the plain panel door of the default case.
void door(Canvas& c, const Style& s, double x, double y, double w, double h) {
  switch (s.era) {
    case 0: {  // a hide flap
      QPolygonF tri;
      tri << pt(x, y + h) << pt(x + w / 2, y) << pt(x + w, y + h);
      c.poly(tri, darken(s.wall, 0.45));
      break;
    }
    case 2:
    case 4: {
      QPainterPath arch;
      arch.moveTo(x, y + h);
      arch.lineTo(x, y + w / 2);
      arch.arcTo(QRectF(x, y, w, w), 180, -180);
      arch.lineTo(x + w, y + h);
      arch.closeSubpath();
      c.fill(arch, s.era == 2 ? darken(s.glass, 0.1) : s.wood);
      break;
    }
    case 6:
    case 7:
      c.box(x, y, w, h, s.era == 6 ? s.glass : s.trim, 0.2, false);
      c.line(pt(x + w / 2, y), pt(x + w / 2, y + h), 0.35, darken(s.wall, 0.4));
      break;
    case 8:
      c.box(x, y, w, h, darken(s.wall, 0.45), 0.4, false);
      c.line(pt(x + 0.4, y + 0.4), pt(x + w - 0.4, y + 0.4), 0.6, s.accent);
      break;
    case 9:
      // A radius of nearly half the width rounds the door into a capsule; the seam therefore
      // starts 1 unit below the top.
      c.box(x, y, w, h, lighten(s.trim, 0.3), w * 0.45, false);
      c.line(pt(x + w / 2, y + 1), pt(x + w / 2, y + h), 0.35, s.trim);
      break;
    default:
      c.box(x, y, w, h, s.era == 5 ? darken(s.accent, 0.2) : s.wood, 0.3, false);
      c.line(pt(x + w / 2, y + 0.5), pt(x + w / 2, y + h), 0.3, darken(s.wood, 0.3));
      c.disc(pt(x + w * 0.75, y + h * 0.55), 0.35, s.metal, false);
      break;
  }
}

// Draws a chimney centred on `cx` and reaching down from `y_top` by `h`. `k` scales only the
// widths, so a narrower chimney keeps its height and the thickness of its cap.
void chimney(Canvas& c, const Style& s, double cx, double y_top, double h, double k) {
  switch (s.era) {
    case 0:  // a smoke hole: two crossed poles
      c.line(pt(cx - 1.6 * k, y_top), pt(cx + 0.6 * k, y_top + h), 0.8, s.trim);
      c.line(pt(cx + 1.6 * k, y_top), pt(cx - 0.6 * k, y_top + h), 0.8, s.trim);
      break;
    case 6:
    case 7:
      c.box(cx - 1.2 * k, y_top, 2.4 * k, h, s.metal, 0.3);
      c.box(cx - 1.6 * k, y_top, 3.2 * k, 0.8, darken(s.metal, 0.1), 0.2, false);
      break;
    case 8:
    case 9:
      c.box(cx - 1.2 * k, y_top, 2.4 * k, h, s.era == 8 ? s.trim : s.stone, 0.6);
      c.line(pt(cx - 1 * k, y_top + 0.7), pt(cx + 1 * k, y_top + 0.7), 0.5, s.glow);
      break;
    default: {
      const QColor col = s.era == 5 ? darken(s.wall, 0.05) : (s.era <= 2 ? s.stone : darken(s.stone, 0.05));
      // The shaft starts 0.8 down and the cap is 1.1 thick, so they overlap by 0.3 and no gap
      // shows between them.
      c.box(cx - 1.5 * k, y_top + 0.8, 3 * k, h - 0.8, col);
      c.box(cx - 1.9 * k, y_top, 3.8 * k, 1.1, darken(col, 0.1), 0, false);
      break;
    }
  }
}

// Draws a whole house front, where y is the top of the walls, y + h the ground line and the roof
// rises from y. Only a `floors` value of 2 gives the upper storey layout; others are drawn as one
// storey.
void house_body(Canvas& c, const Style& s, double x, double y, double w, double h, double rh, int floors,
                bool chimney_left) {
  if (s.era == 0) {  // a hut: low walls under a deep thatch dome
    // The walls lose at the top what the roof gains, so the ground line and the peak stay in
    // place. With h = 10 and rh = 8 the drop is 3: walls of 7 under a roof of 11, which still
    // peaks 8 above the old wall top.
    const double drop = h * 0.3;
    y += drop;
    h -= drop;
    rh += drop;
    floors = 1;
  }
  const double cx = chimney_left ? x + w * 0.3 : x + w * 0.72;
  const double top = y - rh;
  // Drawn before the walls and roof so that they cover its foot. It normally starts a quarter of
  // `rh` below the peak; the steep medieval gable needs it to start higher to stand clear of the
  // slope.
  if (s.era != 9) chimney(c, s, cx, top + (s.era == 3 ? 0.5 : rh * 0.25), rh * 0.8);
  walls(c, s, x, y, w, h);
  roof(c, s, x, y, w, rh);
  if (s.era == 9) {  // a vent standing on the glass dome, not seen through it
    // `k` is the vent's offset from the middle as a share of the dome's half width, and the clamp
    // keeps the square root valid. With w = 21, rh = 10 and the vent on the right, k = 0.462 and
    // the glass there is about 8.9 above the walls. The vent starts 3.6 above that and is 4.2
    // high, so its foot sinks 0.6 into the dome.
    const double k = std::clamp((cx - (x + w / 2)) / (w / 2 - 0.5), -1.0, 1.0);
    const double surface = y - rh * std::sqrt(1 - k * k);
    chimney(c, s, cx, surface - 3.6, 4.2);
  }
  // The limits keep the door near human size on any house: a front 30 wide and 12 high gets a door
  // of 5.4 by 7.44.
  const double dw = std::clamp(w * 0.18, 3.5, 6.0), dh = std::min(h * 0.62, 8.5);
  door(c, s, x + w * 0.5 - dw / 2, y + h - dh, dw, dh);
  const bool wide = s.era == 6 || s.era == 7;  // big picture windows of concrete and glass
  const double ww = wide ? std::clamp(w * 0.22, 4.0, 8.0) : std::clamp(w * 0.14, 2.8, 4.6);
  // Arched windows are taller so that straight sides remain below the round head. At a house width
  // of 30 the plain ones are 4.2 by 4.62, the arched ones 4.2 by 6.3, and the picture windows 6.6
  // by about 4.1.
  const double wh = wide ? ww * 0.62 : ww * (s.era == 2 || s.era == 4 ? 1.5 : 1.1);
  const double wy = floors == 2 ? y + h * 0.16 : y + h * 0.3;
  window(c, s, x + w * 0.16, wy, ww, wh);
  // Subtracting the window's own width leaves the same margin of 0.16 of the front on both sides.
  window(c, s, x + w * 0.84 - ww, wy, ww, wh);
  if (floors == 2) window(c, s, x + w * 0.5 - ww / 2, y + h * 0.12, ww, wh * 0.8);
}

// Stacks logs with their cut ends to the viewer, from the ground at `base` upward. The bottom row
// has rows + 1 logs and each higher row one fewer, so three rows hold 4 + 3 + 2 = 9.
void log_pile(Canvas& c, const QColor& wood, double cx, double base, double r, int rows) {
  int n = rows + 1;
  for (int row = 0; row < rows; ++row, --n) {
    // Rows rise by 1.75 radii, less than a full log, so that the upper logs settle into the gaps
    // of the row below.
    const double yy = base - r - row * r * 1.75;
    for (int i = 0; i < n; ++i) {
      const double xx = cx + (i - (n - 1) / 2.0) * r * 2.05;
      c.disc(pt(xx, yy), r, darken(wood, 0.12));
      c.oval(pt(xx - 0.1 * r, yy - 0.1 * r), r * 0.62, r * 0.62, lighten(wood, 0.35));
      c.oval(pt(xx - 0.1 * r, yy - 0.1 * r), r * 0.2, r * 0.2, darken(wood, 0.05));
    }
  }
}

// Here y is the top edge, unlike `barrel` and `sack`, which are placed by their base.
void crate(Canvas& c, const Style& s, double x, double y, double w, double h) {
  const QColor col = s.era >= 6 ? (s.era == 8 ? s.trim : mix(s.metal, s.accent, 0.35)) : s.wood;
  c.box(x, y, w, h, col, 0.3);
  if (s.era < 6) {
    c.line(pt(x + 0.6, y + 0.6), pt(x + w - 0.6, y + h - 0.6), 0.5, darken(col, 0.3));
    c.line(pt(x + 0.6, y + h / 2), pt(x + w - 0.6, y + h / 2), 0.35, darken(col, 0.3));
  } else {
    c.line(pt(x + w * 0.2, y + h * 0.35), pt(x + w * 0.7, y + h * 0.35), 0.5,
           s.era >= 8 ? s.glow : lighten(col, 0.4));
  }
}

void barrel(Canvas& c, const Style& s, double cx, double base, double w, double h) {
  // Barrels turn from wood to metal at the industrial age, one age earlier than crates do.
  const QColor col = s.era >= 5 ? (s.era >= 8 ? s.metal : mix(s.metal, s.accent, 0.4)) : s.wood;
  c.box(cx - w / 2, base - h, w, h, col, w * 0.3);
  const QColor hoop = s.era >= 5 ? lighten(col, 0.3) : C("#4A4440");
  c.line(pt(cx - w / 2, base - h * 0.25), pt(cx + w / 2, base - h * 0.25), 0.5, hoop);
  c.line(pt(cx - w / 2, base - h * 0.75), pt(cx + w / 2, base - h * 0.75), 0.5, hoop);
}

void sack(Canvas& c, double cx, double base, double r) {
  QPainterPath path;
  path.moveTo(cx - r, base);
  path.cubicTo(cx - r * 1.3, base - r * 1.3, cx - r * 0.4, base - r * 1.9, cx, base - r * 1.8);
  path.cubicTo(cx + r * 0.4, base - r * 1.9, cx + r * 1.3, base - r * 1.3, cx + r, base);
  path.closeSubpath();
  c.fill(path, C("#E2CFA0"));
  c.line(pt(cx - r * 0.35, base - r * 1.55), pt(cx + r * 0.35, base - r * 1.55), 0.5, C("#9A7A4A"));
  // The shade rectangle reaches to 2.2r right of the middle, well past the cloth, so it is clipped
  // to the sack's outline.
  c.p().save();
  c.p().setClipPath(path);
  c.shade_round(QRectF(cx + r * 0.2, base - 2 * r, r * 2, r * 2), darken(C("#E2CFA0"), Art::SHADE));
  c.p().restore();
}

void foliage(Canvas& c, double cx, double cy, double r, const QColor& leaf) {
  c.disc(pt(cx - r * 0.55, cy + r * 0.2), r * 0.62, darken(leaf, 0.08));
  c.disc(pt(cx + r * 0.55, cy + r * 0.25), r * 0.58, darken(leaf, 0.14));
  c.disc(pt(cx, cy - r * 0.2), r * 0.75, leaf);
  c.oval(pt(cx - r * 0.25, cy - r * 0.45), r * 0.28, r * 0.2, lighten(leaf, 0.25));
}

}  // namespace tarrowen::Sprites
