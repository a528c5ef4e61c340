// The twelve buildings and the two houses of every age. Each building keeps one
// signature that tells what it is in any age (the sawmill's blade and logs, the
// mine's tunnel and cart, the dock's pier on water...), dressed in the age's style.

#include <QLinearGradient>
#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/art.hpp"
#include "scenes/sprites/canvas.hpp"
#include "scenes/sprites/sprites.hpp"
#include "scenes/sprites/style.hpp"

namespace tarrowen::Sprites {

using Art::at_alpha;
using Art::darken;
using Art::lighten;
using Art::mix;

namespace {

const QColor LEAF("#6DB35A");
const QColor FIRE("#F28A3C");
const QColor FLAME("#FFD36A");

bool late(const Style& s) { return s.era >= 7; }

// The age's glow as a material (a tinted dome, a glowing blade): the age's own colour
// even while its lights are being picked out for the night.
QColor glow_material(const Style& s) { return style(s.era).glow; }

// A saw blade: a toothed disc with a hub.
void blade(Canvas& c, const Style& s, QPointF ctr, double r) {
  QPolygonF teeth;
  for (int i = 0; i < 32; ++i) {
    const double a = i * M_PI / 16;
    const double rr = i % 2 ? r : r * 0.86;
    teeth << ctr + QPointF(std::cos(a) * rr, std::sin(a) * rr);
  }
  const QColor steel = s.era >= 8 ? glow_material(s) : lighten(s.metal, 0.45);
  if (s.era >= 8) c.glow(ctr, r * 1.5, glow_material(s), 0.35);
  c.poly(teeth, steel);
  c.disc(ctr, r * 0.7, lighten(steel, 0.15), false);
  c.disc(ctr, r * 0.22, darken(s.metal, 0.2), true);
}

void flame(Canvas& c, QPointF base, double w, double h) {
  QPainterPath f;
  f.moveTo(base + QPointF(-w / 2, 0));
  f.cubicTo(base + QPointF(-w / 2, -h * 0.5), base + QPointF(-w * 0.1, -h * 0.6), base + QPointF(0, -h));
  f.cubicTo(base + QPointF(w * 0.2, -h * 0.55), base + QPointF(w / 2, -h * 0.5), base + QPointF(w / 2, 0));
  f.closeSubpath();
  c.fill(f, FIRE, false);
  QPainterPath core;
  core.moveTo(base + QPointF(-w / 4, 0));
  core.quadTo(base + QPointF(-w / 5, -h * 0.45), base + QPointF(0, -h * 0.6));
  core.quadTo(base + QPointF(w / 5, -h * 0.45), base + QPointF(w / 4, 0));
  core.closeSubpath();
  c.fill(core, FLAME, false);
}

// The dock's water along the bottom of the sprite: the village pond's own blue (the
// stellar age's violet), fading out toward the left where the pond lies beside the
// dock, so the two read as one water.
void water(Canvas& c, const Style& s, double x, double y, double w, double h) {
  const QColor col = s.era == 9 ? QColor("#8E6BE0") : mix(QColor("#5E9EC4"), QColor("#E3EEF8"), 0.2);
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, w, h), h * 0.45, h * 0.45);
  QLinearGradient fade(x, 0, x + w * 0.4, 0);
  fade.setColorAt(0, at_alpha(col, 0));
  fade.setColorAt(1, col);
  QPainter& p = c.p();
  p.setPen(Qt::NoPen);
  p.setBrush(fade);
  p.drawPath(path);
  const QColor lit = lighten(col, 0.35);
  c.line(pt(x + w * 0.35, y + 0.6), pt(x + w - 2, y + 0.6), 0.7, lit);
  for (int i = 0; i < 3; ++i) {
    const double xx = x + w * (0.2 + 0.3 * i);
    c.line(pt(xx, y + h * 0.55), pt(xx + 3.5, y + h * 0.55), 0.5, at_alpha(Qt::white, 0.7));
  }
}

// A spoked wheel: a rim, its spokes and a hub (winding wheels, water wheels).
void spoked_wheel(Canvas& c, QPointF ctr, double r, const QColor& col, int spokes, double rim_w = 0.9) {
  for (int i = 0; i < spokes; ++i) {
    const double a = i * M_PI / spokes;
    const QPointF d(std::cos(a) * r, std::sin(a) * r);
    c.line(ctr - d, ctr + d, 0.45, darken(col, 0.15));
  }
  c.p().save();
  c.p().setBrush(Qt::NoBrush);
  c.p().setPen(QPen(col, rim_w));
  c.p().drawEllipse(ctr, r, r);
  c.p().restore();
  c.disc(ctr, r * 0.18, darken(col, 0.3), false);
}

// The dark mouth of a mine cut square into a bank, propped by a timber set.
void adit(Canvas& c, double x, double top, double w, double g, const QColor& timber) {
  c.box(x, top, w, g - top, QColor("#2E2622"), 0, false);
  c.line(pt(x + 0.4, g), pt(x + 0.4, top + 0.5), 1.4, timber);
  c.line(pt(x + w - 0.4, g), pt(x + w - 0.4, top + 0.5), 1.4, timber);
  c.box(x - 1.6, top - 1.2, w + 3.2, 2.2, lighten(timber, 0.12), 0.3);
}

// Ore heaped in a container whose top edge is at y, spread over w.
void ore_heap(Canvas& c, double cx, double y, double w, const QColor& ore) {
  c.disc(pt(cx - w * 0.28, y - 0.6), w * 0.18, ore);
  c.disc(pt(cx + w * 0.25, y - 0.4), w * 0.16, darken(ore, 0.1));
  c.disc(pt(cx, y - 1.2), w * 0.22, lighten(ore, 0.1));
}

// A log lying along y (its top), x .. x + len, its cut end to the right.
void log_side(Canvas& c, const QColor& wood, double x, double y, double len, double d) {
  c.box(x, y, len, d, wood, d * 0.45);
  c.oval(pt(x + len, y + d / 2), d * 0.38, d / 2, lighten(wood, 0.35), true);
}

// The sawmill of the bronze to the renaissance ages: the saw and what drives it.
void early_sawmill(Canvas& c, const Style& s) {
  const double W = c.w(), H = c.h(), g = H - 1;
  const QColor bronze("#C8893A"), iron = lighten(s.metal, 0.35);
  if (s.era == 1) {
    // A bronze hand saw cutting a log laid on two trestles, under a reed shade.
    c.line(pt(W * 0.56, g), pt(W * 0.56, H * 0.2), 1.0, s.wood);
    c.line(pt(W * 0.97, g), pt(W * 0.97, H * 0.2), 1.0, darken(s.wood, 0.15));
    c.poly_shaded(QPolygonF({pt(W * 0.5, H * 0.24), pt(W * 0.62, H * 0.1), pt(W * 0.99, H * 0.1),
                             pt(W * 0.99, H * 0.24)}),
                  s.roof, W * 0.8);
    for (double tx : {W * 0.3, W * 0.62})
      for (int sgn : {-1, 1})
        c.line(pt(tx - sgn * 3, g), pt(tx + sgn * 2.5, g - 9), 0.9, darken(s.wood, 0.1));
    log_side(c, s.wood, W * 0.22, g - 10.5, W * 0.5, 4.2);
    // The saw: a toothed bronze blade down into the log, its handle up and back.
    QPolygonF saw;
    saw << pt(W * 0.52, g - 14) << pt(W * 0.6, g - 6.5);
    for (int i = 0; i < 5; ++i)  // the teeth along its cutting edge
      saw << pt(W * 0.6 - i * 1.3, g - 6.5 - i * 0.4) << pt(W * 0.6 - i * 1.3 - 0.65, g - 5.5 - i * 0.4);
    saw << pt(W * 0.47, g - 8.4) << pt(W * 0.47, g - 13.2);
    c.poly(saw, bronze);
    c.line(pt(W * 0.49, g - 13.6), pt(W * 0.43, g - 18), 1.6, darken(s.wood, 0.2));
    for (double k = 0.2; k < 1; k += 0.2) {  // sawdust
      c.disc(pt(W * 0.52 + k * 2, g - k * 5), 0.35, lighten(s.wood, 0.5), false);
    }
    log_pile(c, s.wood, W * 0.1, g, 2.6, 2);
    return;
  }
  if (s.era == 2) {
    // A two-man pit saw: a log on bearers over a dug pit, the long blade through it
    // with the top sawyer's handle above, all under a tiled roof on two columns.
    c.box(W * 0.16, g - 4, W * 0.62, 4, QColor("#3A2E26"), 0, false);  // the pit
    for (double px : {W * 0.14, W * 0.8}) {
      c.box(px - 1.4, H * 0.3, 2.8, g - H * 0.3, s.stone, 0.3);
      c.box(px - 2.2, H * 0.3, 4.4, 1.4, lighten(s.stone, 0.15), 0.2, false);
    }
    c.poly_shaded(QPolygonF({pt(W * 0.06, H * 0.3), pt(W * 0.47, H * 0.08), pt(W * 0.88, H * 0.3)}), s.roof,
                  W * 0.47);
    c.box(W * 0.06, H * 0.3 - 0.5, W * 0.82, 1.6, s.trim, 0, false);
    for (double bx : {W * 0.24, W * 0.64}) c.box(bx, g - 6, 2, 2, darken(s.wood, 0.2), 0, false);
    log_side(c, s.wood, W * 0.18, g - 10, W * 0.56, 4);
    const double sx = W * 0.47;
    c.box(sx - 0.7, g - 20, 1.4, 19, iron, 0, false);  // the blade, down into the pit
    c.line(pt(sx - 4, g - 20.5), pt(sx + 4, g - 20.5), 1.1, darken(s.wood, 0.15));    // the tiller
    c.line(pt(sx - 2.5, g - 1.2), pt(sx + 2.5, g - 1.2), 0.9, darken(s.wood, 0.15));  // the box handle
    log_pile(c, s.wood, W * 0.93, g, 2.4, 2);
    return;
  }
  const double hx = W * 0.38, hw = W * 0.58, top = H * 0.5;
  if (s.era == 3) {
    // A frame saw driven by a water wheel turning in the mill race.
    c.box(0, g - 3, W * 0.36, 3, mix(QColor("#5E9EC4"), QColor("#E3EEF8"), 0.2), 0.8, false);
    spoked_wheel(c, pt(W * 0.2, g - 11), 10, s.wood, 4, 1.3);
    for (int i = 0; i < 8; ++i) {  // its paddles
      const double a = i * M_PI / 4;
      c.line(pt(W * 0.2 + std::cos(a) * 9, g - 11 + std::sin(a) * 9),
             pt(W * 0.2 + std::cos(a) * 11.5, g - 11 + std::sin(a) * 11.5), 1.2, darken(s.wood, 0.1));
    }
    c.line(pt(W * 0.2, g - 11), pt(hx + 3, g - 11), 0.8, darken(s.metal, 0.2));  // the axle
  } else {
    // A saw driven by a windmill: the sails turn over the saw house.
    const double mx = W * 0.2;
    c.poly_shaded(QPolygonF({pt(mx - 6, g), pt(mx - 3.5, H * 0.32), pt(mx + 3.5, H * 0.32), pt(mx + 6, g)}),
                  s.wall, mx + 1);
    c.poly({pt(mx - 4.2, H * 0.33), pt(mx, H * 0.2), pt(mx + 4.2, H * 0.33)}, s.roof);
    const QPointF hub = pt(mx + 1, H * 0.3);
    for (int i = 0; i < 4; ++i) {
      const double a = M_PI / 4 + i * M_PI / 2;
      const QPointF tip = hub + QPointF(std::cos(a) * 12, std::sin(a) * 12);
      const QPointF side = QPointF(-std::sin(a), std::cos(a)) * 2.2;
      c.line(hub, tip, 0.6, darken(s.wood, 0.2));
      c.poly({hub + (tip - hub) * 0.3, tip, tip + side, hub + (tip - hub) * 0.3 + side},
             lighten(s.trim, 0.0));
    }
    c.disc(hub, 1.1, darken(s.wood, 0.2), false);
    c.box(mx - 1.2, g - 5, 2.4, 5, darken(s.wood, 0.3), 0.6, false);
  }
  // The saw house, open at the front: a frame saw standing in it over a log.
  c.box(hx, top, hw, g - top, darken(s.wall, 0.35), 0, false);
  for (double px : {hx + 0.8, hx + hw - 0.8}) c.box(px - 1, top, 2, g - top, s.wood);
  roof(c, s, hx - 1, top, hw + 2, H * 0.26);
  const double fx = hx + hw * 0.5;
  c.line(pt(fx - 4, top + 1.5), pt(fx - 4, g - 2), 0.9, lighten(s.wood, 0.15));
  c.line(pt(fx + 4, top + 1.5), pt(fx + 4, g - 2), 0.9, lighten(s.wood, 0.15));
  c.line(pt(fx - 4, top + 2), pt(fx + 4, top + 2), 0.9, lighten(s.wood, 0.15));
  c.box(fx - 0.6, top + 2, 1.2, g - top - 5, iron, 0, false);     // the upright blade
  c.box(hx + 1.5, g - 3, hw - 3, 2.4, darken(s.wood, 0.1), 0.3);  // the carriage
  log_side(c, s.wood, hx + 2, g - 6.6, hw * 0.62, 3.6);
  c.box(fx - 0.6, g - 7, 1.2, 4.2, iron, 0, false);
}

void sawmill(Canvas& c, const Style& s) {
  const double W = c.w(), H = c.h(), g = H - 1;
  if (s.era >= 1 && s.era <= 4) return early_sawmill(c, s);
  if (s.era == 0) {  // a wood pile: a lean-to of poles over stacked logs, a stump with an axe
    QPolygonF lean;
    lean << pt(W * 0.38, g) << pt(W * 0.62, H * 0.16) << pt(W * 0.95, g);
    c.poly_shaded(lean, s.roof, W * 0.66);
    for (double k = 0.45; k < 0.95; k += 0.1) c.line(pt(W * k, g), pt(W * 0.62, H * 0.16), 0.4, s.trim);
    log_pile(c, s.wood, W * 0.3, g, 3.6, 3);
    c.box(W * 0.7, g - 5, 8, 5, darken(s.wood, 0.15), 1);
    c.oval(pt(W * 0.7 + 4, g - 5), 4, 1.2, lighten(s.wood, 0.3), true);
    c.line(pt(W * 0.74 + 2, g - 5.5), pt(W * 0.86, g - 13), 0.9, s.trim);
    c.poly({pt(W * 0.84, g - 14.5), pt(W * 0.9, g - 13.5), pt(W * 0.87, g - 10.5)}, s.stone);
    return;
  }
  // An open shed with the blade inside, and logs waiting at the front.
  const double sx = W * 0.34, sw = W * 0.6, top = H * 0.42;
  c.box(sx + 1, top, sw - 2, g - top, darken(s.wall, 0.35), 0, false);  // the dark inside
  for (double px : {sx + 1.5, sx + sw - 1.5}) c.box(px - 1, top, 2, g - top, s.era >= 5 ? s.metal : s.wood);
  roof(c, s, sx, top, sw, H * 0.3);
  blade(c, s, pt(sx + sw * 0.52, g - 9.5), 7.5);
  c.box(sx + 2, g - 4, sw - 4, 3, s.era >= 6 ? s.metal : darken(s.wood, 0.1), 0.4);  // the saw bench
  // A log on the bench, against the blade.
  c.box(sx + 2.5, g - 7.6, sw * 0.36, 3.6, late(s) ? s.accent : s.wood, 1.6);
  c.oval(pt(sx + 2.5 + sw * 0.36, g - 5.8), 1.4, 1.8, lighten(s.wood, 0.35), true);
  {  // sawn timber stacked on bearers, strapped in the light ages
    const QColor board = s.era == 9 ? QColor("#B8A0D8") : lighten(s.wood, 0.25);
    for (int row = 0; row < 4; ++row) {
      const double yy = g - 2.2 - row * 2.6;
      c.box(W * 0.02 + (row % 2) * 0.8, yy - 2.2, W * 0.28, 2.2, row % 2 ? board : darken(board, 0.08), 0.2);
    }
    c.box(W * 0.04, g - 1.4, 2, 1.4, darken(s.wood, 0.3), 0, false);
    c.box(W * 0.25, g - 1.4, 2, 1.4, darken(s.wood, 0.3), 0, false);
    if (s.era >= 7)
      for (double px : {W * 0.09, W * 0.23})
        c.line(pt(px, g - 12.2), pt(px, g - 1.4), 0.6, s.era == 8 ? s.accent : s.glow);
  }
  if (s.era == 5) chimney(c, s, sx + sw * 0.85, H * 0.02, H * 0.3);
}

// The mine of the bronze to the renaissance ages: each its own way of winning ore.
void early_mine(Canvas& c, const Style& s) {
  const double W = c.w(), H = c.h(), g = H - 1;
  const QColor timber = s.wood;
  if (s.era == 1) {
    // A timber-propped adit driven into a grassy bank, green copper ore in a hand cart.
    QPolygonF bank;
    bank << pt(W * 0.3, g) << pt(W * 0.42, H * 0.5) << pt(W * 0.6, H * 0.4) << pt(W * 0.86, H * 0.36)
         << pt(W - 1, H * 0.44) << pt(W - 1, g);
    c.poly_shaded(bank, QColor("#B08A62"), W * 0.8);
    c.line(pt(W * 0.44, H * 0.49), pt(W * 0.6, H * 0.4), 1.3, LEAF);
    c.line(pt(W * 0.6, H * 0.4), pt(W * 0.98, H * 0.42), 1.3, LEAF);
    adit(c, W * 0.56, H * 0.6, W * 0.22, g, timber);
    // The hand cart: a plank box on one solid wheel, its shafts reaching left.
    const double cx = W * 0.2;
    c.line(pt(cx + 4, g - 6), pt(cx - 9, g - 3.5), 0.8, darken(timber, 0.15));
    ore_heap(c, cx + 1, g - 7, 10, QColor("#3FA27A"));
    c.box(cx - 4, g - 7.5, 10, 4, timber, 0.5);
    c.disc(pt(cx + 1, g - 2.4), 2.4, darken(timber, 0.2));
    c.disc(pt(cx + 1, g - 2.4), 0.7, lighten(timber, 0.3), false);
    c.line(pt(cx - 7.5, g), pt(cx - 7, g - 3.2), 0.7, darken(timber, 0.2));  // its prop
    return;
  }
  if (s.era == 2) {
    // A stone-cut quarry: a stepped face of pale stone with a gallery cut in it,
    // columns of dressed blocks ready to go and a shear-legs crane lifting one.
    const QColor rock = QColor("#D8CDB4");
    QPolygonF face;
    face << pt(W * 0.36, g) << pt(W * 0.36, H * 0.66) << pt(W * 0.52, H * 0.66) << pt(W * 0.52, H * 0.46)
         << pt(W * 0.7, H * 0.46) << pt(W * 0.7, H * 0.28) << pt(W - 1, H * 0.28) << pt(W - 1, g);
    c.poly_shaded(face, rock, W * 0.86);
    for (double y : {H * 0.37, H * 0.56, H * 0.76, H * 0.88})
      c.line(pt(y < H * 0.46   ? W * 0.71
                : y < H * 0.66 ? W * 0.53
                               : W * 0.37,
                y),
             pt(W - 1.5, y), 0.3, darken(rock, 0.22));
    c.box(W * 0.76, H * 0.62, W * 0.14, g - H * 0.62, QColor("#2E2622"), 0.3, false);  // the gallery
    const QColor block = lighten(rock, 0.1);
    for (int col = 0; col < 2; ++col)
      for (int k = 0; k < 3 - col; ++k)
        c.box(W * 0.03 + col * 7, g - 5 * (k + 1), 6, 5, k % 2 ? darken(block, 0.05) : block, 0.2);
    // The shear legs over the lowest step, a block hanging from its rope.
    const QPointF apex = pt(W * 0.4, H * 0.14);
    c.line(pt(W * 0.3, g), apex, 1.0, timber);
    c.line(pt(W * 0.5, H * 0.66), apex, 1.0, darken(timber, 0.15));
    c.line(apex, pt(W * 0.4, H * 0.5), 0.35, darken(timber, 0.45));
    c.box(W * 0.4 - 3, H * 0.5, 6, 4, block, 0.2);
    c.line(pt(W * 0.3, H * 0.62), pt(W * 0.37, H * 0.42), 0.5, darken(timber, 0.3));  // the winch rope
    return;
  }
  if (s.era == 3) {
    // A timber headframe over the shaft with its big wooden winding wheel, a
    // plank shed beside it and a barrow of ore.
    QPolygonF hill;
    hill << pt(W * 0.55, g) << pt(W * 0.66, H * 0.6) << pt(W * 0.84, H * 0.52) << pt(W - 1, H * 0.58)
         << pt(W - 1, g);
    c.poly_shaded(hill, s.stone, W * 0.86);
    adit(c, W * 0.72, H * 0.72, W * 0.16, g, timber);
    const double fx = W * 0.36, top = H * 0.1;
    c.line(pt(fx - 9, g), pt(fx - 1, top + 5), 1.3, timber);
    c.line(pt(fx + 9, g), pt(fx + 1, top + 5), 1.3, darken(timber, 0.15));
    for (double k : {0.35, 0.65}) {
      const double y = g - (g - top - 5) * k;
      c.line(pt(fx - 9 + 8 * k, y), pt(fx + 9 - 8 * k, y), 0.7, timber);
    }
    c.line(pt(fx - 7, g - 10), pt(fx + 7, g - 22), 0.45, darken(timber, 0.2));  // a brace
    spoked_wheel(c, pt(fx, top + 5), 6, lighten(timber, 0.1), 4, 1.1);
    c.line(pt(fx + 6, top + 5), pt(fx + 6, g - 6), 0.35, darken(timber, 0.45));
    c.box(fx + 4.3, g - 6, 3.4, 3, darken(timber, 0.1), 0.4);       // the bucket
    c.box(fx - 9, g - 3, 18, 3, darken(s.stone, 0.2), 0.2, false);  // the shaft's collar
    // The shed: planks under a shingle roof.
    c.box(W * 0.02, H * 0.62, W * 0.2, g - H * 0.62, lighten(timber, 0.2), 0);
    c.poly({pt(W * 0.0, H * 0.63), pt(W * 0.12, H * 0.48), pt(W * 0.24, H * 0.63)}, s.roof);
    c.box(W * 0.07, g - 6, W * 0.08, 6, darken(timber, 0.3), 0, false);
    return;
  }
  // Renaissance: a horse gin. A horse walks the sweep round the winding drum under
  // its little roof, and the rope runs to the pulley of a headframe over the shaft.
  const double dx = W * 0.3;
  c.oval(pt(dx, g - 1), W * 0.26, 2.2, darken(QColor("#B89A70"), 0.05));  // the horse's trodden ring
  c.line(pt(dx, g - 1), pt(dx, H * 0.4), 1.2, darken(timber, 0.2));       // the upright
  c.box(dx - 5, H * 0.46, 10, 6, timber, 1.6);                            // the drum, rope wound round it
  for (double y : {H * 0.46 + 2, H * 0.46 + 4})
    c.line(pt(dx - 5, y), pt(dx + 5, y), 0.35, darken(timber, 0.4));
  c.poly_shaded(QPolygonF({pt(dx - 10, H * 0.42), pt(dx, H * 0.22), pt(dx + 10, H * 0.42)}), s.roof, dx);
  c.line(pt(dx + 1, H * 0.72), pt(W * 0.02, g - 9.5), 1.1, lighten(timber, 0.1));  // the sweep
  // The horse, head down into the collar.
  const QColor horse("#7A4E32");
  const double hx = W * 0.12, hy = g - 7.5;
  c.line(pt(hx - 3.5, hy + 1), pt(hx - 3.8, g), 0.9, darken(horse, 0.2));
  c.line(pt(hx + 3.2, hy + 1), pt(hx + 3.6, g), 0.9, darken(horse, 0.2));
  c.oval(pt(hx, hy), 5, 2.6, horse, true);
  c.line(pt(hx + 4, hy - 1), pt(hx + 6.2, hy - 3.6), 1.6, horse);
  c.oval(pt(hx + 6.8, hy - 3.4), 1.6, 1.0, horse, true);
  c.line(pt(hx - 5, hy - 0.5), pt(hx - 6.4, hy + 2.4), 0.6, darken(horse, 0.4));  // the tail
  // The spoil heap behind the shaft, and the headframe with its pulley over it, the
  // rope running from the drum.
  c.poly_shaded(QPolygonF({pt(W * 0.56, g), pt(W * 0.64, H * 0.7), pt(W * 0.74, H * 0.57),
                           pt(W * 0.84, H * 0.5), pt(W * 0.94, H * 0.54), pt(W - 1, H * 0.66), pt(W - 1, g)}),
                QColor("#8A8278"), W * 0.86);
  const double fx = W * 0.76, top = H * 0.18;
  c.line(pt(fx - 7, g), pt(fx, top), 1.2, timber);
  c.line(pt(fx + 7, g), pt(fx, top), 1.2, darken(timber, 0.15));
  c.line(pt(fx - 4.4, g - (g - top) * 0.38), pt(fx + 4.4, g - (g - top) * 0.38), 0.7, timber);
  spoked_wheel(c, pt(fx, top + 1), 3.4, lighten(timber, 0.1), 3, 0.9);
  c.line(pt(dx + 5, H * 0.5), pt(fx - 2.5, top + 1.5), 0.35, darken(timber, 0.45));
  c.line(pt(fx + 3.4, top + 1), pt(fx + 3.4, g - 7), 0.35, darken(timber, 0.45));
  c.box(fx - 8, g - 3, 16, 3, s.stone, 0.3);  // the shaft's stone collar
  ore_heap(c, fx + 3.4, g - 6.4, 5, QColor("#3A3A40"));
  c.box(fx + 1.2, g - 7, 4.4, 3.2, darken(timber, 0.1), 0.4);  // the kibble coming up
}

void forge(Canvas& c, const Style& s) {  // the mine
  const double W = c.w(), H = c.h(), g = H - 1;
  if (s.era >= 1 && s.era <= 4) return early_mine(c, s);
  // Its one sign in every age is a dark mouth into the rock; around it stands the age's
  // way of winning ore: a flint pit here, a pithead's winding tower, a drill rig (the
  // bronze to the renaissance ages have their own drawing).
  const QColor rock = s.era == 9 ? QColor("#A49CC4") : (s.era >= 7 ? QColor("#8E8A98") : s.stone);
  const double chx = W * 0.22;
  if (s.era >= 5 && s.era <= 6) {  // the pithead: a lattice headframe with its wheel, an engine house
    chimney(c, s, W * 0.1, H * 0.12, H * 0.4);
    c.box(W * 0.02, H * 0.5, W * 0.22, g - H * 0.5, s.era == 5 ? s.wall : s.metal, 0.4);
    window(c, s, W * 0.06, H * 0.58, W * 0.06, H * 0.1);
    const QColor steel = s.era == 5 ? darken(s.metal, 0.1) : QColor("#C84A3A");
    c.line(pt(chx + 3, g), pt(chx + 10, H * 0.1), 1.1, steel);
    c.line(pt(chx + 17, g - 8), pt(chx + 10, H * 0.1), 1.1, steel);
    for (double k = 0.25; k < 0.9; k += 0.2) {
      const double y = g - (g - H * 0.1) * k;
      c.line(pt(chx + 3 + 7 * k, y), pt(chx + 17 - 7 * k * (g - 8 - H * 0.1) / (g - H * 0.1), y + 3), 0.45,
             steel);
    }
    c.disc(pt(chx + 10, H * 0.1), 3.6, lighten(s.metal, 0.25));
    c.disc(pt(chx + 10, H * 0.1), 1.2, darken(s.metal, 0.3), false);
    c.line(pt(chx + 13.3, H * 0.1), pt(chx + 13.3, H * 0.5), 0.35, darken(s.metal, 0.4));
  } else if (s.era >= 7) {  // a drill rig standing over the bore
    const QColor frame = s.era == 8 ? s.accent : s.trim;
    c.line(pt(chx, g - 2), pt(chx + 6, H * 0.06), 1.0, frame);
    c.line(pt(chx + 12, g - 2), pt(chx + 6, H * 0.06), 1.0, frame);
    c.line(pt(chx + 6, H * 0.06), pt(chx + 6, g - 6), 1.4, lighten(s.metal, 0.3));
    for (double k = 0.3; k < 0.9; k += 0.2)
      c.line(pt(chx + 6 * k, g - (g - H * 0.06) * (1 - k)),
             pt(chx + 12 - 6 * k, g - (g - H * 0.06) * (1 - k)), 0.5, frame);
    c.glow(pt(chx + 6, H * 0.06), 2.6, s.glow, 0.7);
    c.glow(pt(chx + 6, g - 4), 3.5, s.glow, 0.5);
  }
  // The hill and its rocks.
  QPolygonF hill;
  hill << pt(W * (s.era >= 5 ? 0.3 : 0.05), g) << pt(W * (s.era >= 5 ? 0.36 : 0.14), H * 0.55)
       << pt(W * 0.38, H * 0.38) << pt(W * 0.58, H * 0.28) << pt(W * 0.8, H * 0.4) << pt(W * 0.94, H * 0.62)
       << pt(W - 1, g);
  c.poly_shaded(hill, rock, W * 0.64);
  c.poly({pt(W * 0.42, H * 0.36), pt(W * 0.6, H * 0.3), pt(W * 0.52, H * 0.42)}, lighten(rock, 0.15), false);
  // The mouth: a shallow cave in the Stone Age, later framed in timber, steel or light.
  const double tx = W * 0.44, tw = W * (s.era == 0 ? 0.3 : 0.24), ty = H * (s.era == 0 ? 0.58 : 0.5);
  QPainterPath mouth;
  mouth.moveTo(tx, g);
  mouth.lineTo(tx, ty + tw / 2);
  mouth.arcTo(QRectF(tx, ty, tw, tw), 180, -180);
  mouth.lineTo(tx + tw, g);
  mouth.closeSubpath();
  c.fill(mouth, QColor("#2E2622"));
  if (s.era > 0) {
    const QColor frame = s.era >= 6 ? (s.era >= 8 ? s.accent : QColor("#E0B030")) : s.wood;
    c.line(pt(tx - 0.5, g), pt(tx - 0.5, ty + 1), 1.6, frame);
    c.line(pt(tx + tw + 0.5, g), pt(tx + tw + 0.5, ty + 1), 1.6, frame);
    c.line(pt(tx - 1.5, ty + 1), pt(tx + tw + 1.5, ty + 1), 1.8, frame);
  }
  if (s.era >= 7) c.glow(pt(tx + tw / 2, g - 4), tw * 0.6, s.glow, 0.4);
  const double cx = W * 0.82;
  const QColor ore = s.era == 0 ? QColor("#5A5A66") : (s.era >= 7 ? s.glow : QColor("#3A3A40"));
  if (s.era == 0) {  // flint nodules heaped on the ground, a hammerstone beside them
    for (QPointF d : {pt(cx - 3, g - 1.6), pt(cx + 0.5, g - 1.8), pt(cx + 3.5, g - 1.4), pt(cx - 1, g - 4)})
      c.disc(d, 1.9, QColor("#5A5A66"));
    c.disc(pt(cx - 7, g - 1.6), 1.6, lighten(rock, 0.1));
  } else {  // rails and a cart (a hover cart in the light ages)
    c.line(pt(tx + tw / 2 - 2, g - 0.4), pt(W * 0.98, g - 0.4), 0.6, darken(s.metal, 0.2));
    c.disc(pt(cx - 2.5, g - 4.6), 1.8, ore);
    c.disc(pt(cx + 1, g - 5.2), 2.2, ore);
    c.disc(pt(cx + 3.5, g - 4.4), 1.5, ore);
    c.box(cx - 5, g - 4.6, 10, 3.4, s.metal, 0.4);
    if (s.era >= 7) {
      c.glow(pt(cx, g - 0.8), 4, s.glow, 0.5);
    } else {
      c.disc(pt(cx - 2.8, g - 1.2), 1.1, QColor("#3E3A36"));
      c.disc(pt(cx + 2.8, g - 1.2), 1.1, QColor("#3E3A36"));
    }
  }
  // A pick (an antler pick in the Stone Age) leaning on the mouth.
  c.line(pt(tx - 3, g), pt(tx - 7, g - 9), 0.8, s.era == 0 ? QColor("#E8DCC0") : s.wood);
  QPainterPath pick;
  pick.moveTo(tx - 10, g - 8);
  pick.quadTo(tx - 7, g - 10.6, tx - 3.6, g - 9.2);
  c.stroke(pick, 1.1, s.era >= 8 ? s.glow : s.era == 0 ? QColor("#E8DCC0") : lighten(s.metal, 0.2));
}

void chapel(Canvas& c, const Style& s) {  // herb garden with its tower
  const double W = c.w(), H = c.h(), g = H - 1;
  const QColor berry = s.era == 9 ? QColor("#C9A6EE") : QColor("#E0505A");
  if (s.era == 0) {  // berry grove around a tall standing stone
    c.poly_shaded(QPolygonF({pt(W * 0.42, g), pt(W * 0.44, H * 0.14), pt(W * 0.52, H * 0.06),
                             pt(W * 0.6, H * 0.16), pt(W * 0.62, g)}),
                  s.stone, W * 0.54);
    c.line(pt(W * 0.47, H * 0.3), pt(W * 0.56, H * 0.34), 0.6, darken(s.stone, 0.3));
    c.disc(pt(W * 0.52, H * 0.4), 2, s.accent);
  } else {
    const double hx = W * 0.08, hw = W * 0.52, hy = H * 0.42;
    walls(c, s, hx, hy, hw, g - hy - 9);
    roof(c, s, hx, hy, hw, H * 0.16);
    door(c, s, hx + hw * 0.4, g - 9 - 8, hw * 0.2, 8);
    // The tower.
    const double tx = W * 0.62, tw = W * 0.24, ty = H * 0.14;
    if (s.era == 5 || s.era == 6) {  // glasshouse arch with a brick or steel tower
      walls(c, s, tx, ty, tw, g - ty - 9);
    } else if (s.era == 8) {  // hydro tower: stacked green glass
      c.box(tx, ty - H * 0.08, tw, g - ty + H * 0.08 - 9, darken(s.wall, 0.2), 1);
      for (double yy = ty - H * 0.05; yy < g - 12; yy += 5) {
        c.p().fillRect(QRectF(tx + 1, yy, tw - 2, 2.2), at_alpha(LEAF, 0.9));
        c.line(pt(tx + 1, yy + 2.6), pt(tx + tw - 1, yy + 2.6), 0.5, s.glow);
      }
    } else {
      walls(c, s, tx, ty, tw, g - ty - 9);
    }
    window(c, s, tx + tw * 0.3, ty + 3, tw * 0.4, tw * 0.55);
    // Its cap: spire, dome or beacon.
    if (s.era == 4 || s.era == 7 || s.era == 9) {
      QPainterPath dome;
      dome.moveTo(tx - 0.5, ty);
      dome.arcTo(QRectF(tx - 0.5, ty - tw * 0.55, tw + 1, tw * 1.1), 180, -180);
      dome.closeSubpath();
      c.fill(dome, s.era == 4 ? QColor("#7FB5A0") : (s.era == 7 ? LEAF : at_alpha(s.roof, 0.9)));
      c.line(pt(tx + tw / 2, ty - tw * 0.55), pt(tx + tw / 2, ty - tw * 0.85), 0.6, s.trim);
      c.disc(pt(tx + tw / 2, ty - tw * 0.88), 0.9, s.accent, false);
    } else if (s.era == 8) {
      c.line(pt(tx + tw / 2, ty - H * 0.08), pt(tx + tw / 2, 1.5), 0.7, s.trim);
      c.glow(pt(tx + tw / 2, 2), 2.5, s.accent, 0.6);
    } else if (s.era <= 2) {  // temple gable over the tower
      c.poly_shaded(QPolygonF({pt(tx - 1.5, ty), pt(tx + tw / 2, ty - tw * 0.5), pt(tx + tw + 1.5, ty)}),
                    s.roof, tx + tw / 2);
    } else {  // a spire with a bell window
      c.poly_shaded(QPolygonF({pt(tx - 1, ty), pt(tx + tw / 2, 1), pt(tx + tw + 1, ty)}), s.roof,
                    tx + tw / 2);
      c.disc(pt(tx + tw / 2, ty + 4.2), 1.1, QColor("#E0B040"), false);
    }
    if (s.era == 5 || s.era == 6) {  // the glass arch of the glasshouse over the hall
      QPainterPath arch;
      arch.moveTo(hx, hy + 2);
      arch.arcTo(QRectF(hx, hy - 8, hw, 20), 180, -180);
      arch.closeSubpath();
      c.fill(arch, at_alpha(QColor("#CFE8F2"), 0.85));
      for (double k = 0.25; k < 1; k += 0.25)
        c.line(pt(hx + hw * k, hy + 2), pt(hx + hw * k, hy - 6.5), 0.35, s.metal);
    }
  }
  // The garden beds in front, full of herbs and berries, edged as the age edges them:
  // a ring of field stones, wattle, timber boards, brick, then lit growing trays.
  const double by = g - 8.5;
  if (s.era == 0) {
    c.box(W * 0.04, by + 4, W * 0.92, 4.5, QColor("#6A4A30"), 2);
    for (double xx = W * 0.06; xx < W * 0.95; xx += 3.4) c.disc(pt(xx, g - 1.6), 1.5, s.stone);
  } else if (s.era <= 2) {
    c.box(W * 0.04, by + 3, W * 0.92, 5.5, QColor("#9A7040"), 1.2);
    for (double xx = W * 0.06; xx < W * 0.95; xx += 2.2)
      c.line(pt(xx, by + 3.4), pt(xx, g - 0.4), 0.35, QColor("#6A4A28"));
    c.line(pt(W * 0.05, by + 5.6), pt(W * 0.95, by + 5.6), 0.4, QColor("#C8A060"));
  } else if (s.era <= 4) {
    c.box(W * 0.04, by + 3, W * 0.92, 5.5, QColor("#7A5232"), 1.2);
  } else if (s.era <= 6) {
    const QColor brick = s.era == 5 ? QColor("#B95B40") : s.stone;
    c.box(W * 0.04, by + 3, W * 0.92, 5.5, brick, 0.6);
    for (double yy = by + 4.8; yy < g; yy += 1.8)
      c.line(pt(W * 0.04, yy), pt(W * 0.96, yy), 0.25, darken(brick, 0.2));
  } else {
    c.box(W * 0.04, by + 3, W * 0.92, 5.5, s.era == 8 ? darken(s.wall, 0.25) : s.stone, 1.6);
    c.line(pt(W * 0.07, by + 4.2), pt(W * 0.93, by + 4.2), 0.6, s.era == 8 ? s.accent : s.glow);
  }
  for (int i = 0; i < 9; ++i) {
    const double xx = W * (0.09 + 0.1 * i);
    const QColor leaf = s.era == 9 ? QColor("#8A70D0") : (i % 3 == 1 ? darken(LEAF, 0.12) : LEAF);
    foliage(c, xx, by + 1.6, 2.5, leaf);
    if (i % 2 == 0) c.disc(pt(xx + 0.8, by + 0.6), 0.8, i % 4 == 0 ? berry : QColor("#F2C14E"), false);
  }
}

// The colours that tell a building's trade in any age.
const QColor TAVERN_RED("#B8483A");
const QColor AMBER("#E8A040");
const QColor OVEN_ORANGE("#E8843A");
const QColor EMBER("#F26A2E");
const QColor STORE_GREEN("#5E8A4A");
const QColor HAY("#E8C25A");
const QColor BARN_RED("#B8503E");

// Whether an age builds flat roofs (a roof terrace, a crane house on top).
bool flat_roofed(const Style& s) { return s.era == 1 || (s.era >= 6 && s.era <= 8); }

// A sign board hung from a bracket reaching out of a wall at wall_x (to the right
// for len > 0); gives the board's centre.
QPointF hanging_sign(Canvas& c, const Style& s, double wall_x, double y, double len, double bw, double bh,
                     const QColor& board) {
  const QColor iron = s.era == 0 ? s.trim : s.era >= 5 ? darken(s.metal, 0.2) : darken(s.wood, 0.2);
  const double end = wall_x + len, bx = end - (len > 0 ? bw / 2 + 0.4 : -bw / 2 - 0.4);
  c.line(pt(wall_x, y), pt(end, y), 0.8, iron);
  c.line(pt(wall_x, y + 2.4), pt(wall_x + len * 0.55, y), 0.45, iron);
  for (int side : {-1, 1})
    c.line(pt(bx + side * bw * 0.32, y), pt(bx + side * bw * 0.32, y + 1.2), 0.3, iron);
  c.box(bx - bw / 2, y + 1.1, bw, bh, board, 0.6);
  return pt(bx, y + 1.1 + bh / 2);
}

// A tankard with its head of foam, the tavern's sign.
void tankard(Canvas& c, QPointF m, double k, const QColor& col) {
  QPainterPath handle;
  handle.moveTo(m + QPointF(1.0, -0.8) * k);
  handle.cubicTo(m + QPointF(2.4, -0.8) * k, m + QPointF(2.4, 1.0) * k, m + QPointF(1.0, 1.0) * k);
  c.stroke(handle, 0.45 * k, col);
  c.box(m.x() - 1.3 * k, m.y() - 1.2 * k, 2.4 * k, 2.8 * k, col, 0.3 * k, false);
  c.oval(m + QPointF(-0.1, -1.3) * k, 1.5 * k, 0.7 * k, QColor("#FFF6E0"));
}

// Steam or smoke rising from a chimney top, drifting right.
void plume(Canvas& c, QPointF top, const QColor& col, double k = 1) {
  const double a = col.alphaF();
  for (int i = 0; i < 3; ++i)
    c.disc(top + QPointF(0.4 + i * 1.6, -1.6 - i * 2.3) * k, (1.2 + i * 0.45) * k,
           at_alpha(col, a * (1 - i * 0.22)), false);
}

void tavern(Canvas& c, const Style& s) {  // the inn: wide, a porch and a big hanging sign, warm colours
  const double W = c.w(), H = c.h(), g = H - 1;
  const double x = W * 0.04, w = W * 0.76, y = H * 0.42, h = g - y, rh = H * 0.34;
  const double mid = x + w / 2;
  if (s.era == 9) {  // the lounge's ring deck, its far side behind the dome
    c.p().save();
    c.p().setClipRect(QRectF(0, 0, W, y - rh * 0.3));
    c.stroke(
        [&] {
          QPainterPath ring;
          ring.addEllipse(pt(mid, y - rh * 0.3), w * 0.62, 2.4);
          return ring;
        }(),
        1.0, darken(s.accent, 0.15));
    c.p().restore();
  }
  house_body(c, s, x, y, w, h, rh, s.era >= 1 ? 2 : 1);
  // The taproom's windows either side of the porch.
  const double dh = std::min(h * 0.62, 8.5), wy = g - dh + 1.6;
  const bool wide = s.era == 6 || s.era == 7;
  const double ww = wide ? 6 : 3.8, wh = wide ? 4 : (s.era == 2 || s.era == 4 ? 5.2 : 4.2);
  if (s.era >= 1) {
    window(c, s, x + w * 0.07, wy, ww, wh);
    window(c, s, x + w * 0.93 - ww, wy, ww, wh);
  }
  // The porch over the door: a striped awning in the inn's red on two posts.
  const double px = mid - w * 0.17, pw = w * 0.34, py = g - dh - 2.6;
  if (s.era == 0) {  // a hide stretched on poles, firelight at the door
    c.line(pt(px, g), pt(px + 1, py + 1), 0.7, s.trim);
    c.line(pt(px + pw, g), pt(px + pw - 1, py + 1), 0.7, s.trim);
    c.poly_shaded(QPolygonF({pt(px - 1.5, py + 2.4), pt(px + 1.5, py), pt(px + pw - 1.5, py),
                             pt(px + pw + 1.5, py + 2.4)}),
                  QColor("#C8966A"), mid + 2);
    c.glow(pt(mid, g - 2), 5, FIRE, 0.35);
  } else {
    const QColor post = s.era >= 5 ? s.metal : s.wood;
    c.line(pt(px + 0.6, py + 2), pt(px + 0.6, g), 0.8, post);
    c.line(pt(px + pw - 0.6, py + 2), pt(px + pw - 0.6, g), 0.8, darken(post, 0.1));
    const QColor cloth = s.era >= 8 ? darken(s.wall, 0.3) : TAVERN_RED;
    c.box(px - 1, py, pw + 2, 2.4, cloth, 0.3);
    if (s.era < 8) {
      for (double sx = px + 1; sx < px + pw; sx += 3)
        c.p().fillRect(QRectF(sx, py + 0.3, 1.3, 1.8), QColor("#F4E6CC"));
    }
    for (double sx = px - 0.4; sx < px + pw + 1; sx += 2)  // the scalloped edge
      c.disc(pt(sx + 0.6, py + 2.4), 0.6, cloth, false);
    if (s.era >= 8) c.line(pt(px - 0.6, py + 2.4), pt(px + pw + 0.6, py + 2.4), 0.5, s.glow);
  }
  // The big sign on its bracket, a tankard painted on it (in neon in the late ages).
  const bool neon = s.era >= 7;
  const QPointF sc =
      hanging_sign(c, s, x + w, y + 2.5, W - 1 - (x + w), 6.2, 5.2, neon ? darken(s.wall, 0.45) : AMBER);
  tankard(c, sc + QPointF(-0.3, 0.4), 1.1, neon ? s.glow : TAVERN_RED);
  // A barrel of ale under the sign.
  barrel(c, s, W * 0.91, g, 3.8, 4.8);
  // On a flat roof, a terrace under a red and white parasol.
  if (flat_roofed(s)) {
    const double ux = x + w * 0.72, top = y - (s.era == 1 ? rh * 0.45 : s.era == 7 ? rh * 0.5 : 2) - 0.4;
    c.line(pt(ux, top), pt(ux, top - 7.5), 0.6, s.era >= 6 ? s.metal : s.wood);
    QPainterPath shade;
    shade.moveTo(ux - 6, top - 6);
    shade.quadTo(ux - 5, top - 9.6, ux, top - 10);
    shade.quadTo(ux + 5, top - 9.6, ux + 6, top - 6);
    shade.closeSubpath();
    c.fill(shade, s.era == 8 ? s.accent : TAVERN_RED);
    c.p().save();
    c.p().setClipPath(shade);
    for (double k : {-3.4, 1.4}) c.p().fillRect(QRectF(ux + k, top - 10.5, 2, 5), QColor("#F4E6CC"));
    c.p().restore();
    c.fill(shade, Qt::transparent);
  }
  if (s.era == 9) {  // the ring deck's near side, in front of the dome
    c.p().save();
    c.p().setClipRect(QRectF(0, y - rh * 0.3, W, 4));
    c.stroke(
        [&] {
          QPainterPath ring;
          ring.addEllipse(pt(mid, y - rh * 0.3), w * 0.62, 2.4);
          return ring;
        }(),
        1.2, s.accent);
    c.p().restore();
  }
}

void walls_sprite(Canvas& c, const Style& s) {  // a stretch of the village wall with its gate
  const double W = c.w(), H = c.h(), g = H - 1;
  const double wy = H * 0.42;
  if (s.era == 0) {  // palisade of pointed stakes
    // Stakes with their tops peeled pale, so the fence reads on a tan day ground and a
    // dark night one alike.
    const QColor peeled("#E8D4AE");
    for (double x = 1; x < W - 2; x += 3.4) {
      const double tip = wy - 1 - std::fmod(x * 7, 3);
      c.poly_shaded(
          QPolygonF({pt(x, g), pt(x, wy + 2), pt(x + 1.6, tip), pt(x + 3.2, wy + 2), pt(x + 3.2, g)}), s.wood,
          x + 2.2);
      c.poly({pt(x + 0.3, wy + 2.4), pt(x + 1.6, tip + 0.6), pt(x + 2.9, wy + 2.4)}, peeled, false);
    }
    c.line(pt(1, wy + 6), pt(W - 1, wy + 6), 0.9, peeled);
    c.box(W * 0.42, g - 11, W * 0.16, 11, darken(s.wood, 0.5), 0, false);
    return;
  }
  const QColor col = s.era == 1 ? s.wall : (s.era >= 6 ? s.wall : s.stone);
  c.box(1, wy, W - 2, g - wy, col);
  if (s.era <= 4) {  // battlements and block joints
    for (double x = 1; x < W - 3; x += 5) c.box(x, wy - 3, 3, 3, col, 0, false);
    for (double yy = wy + 3; yy < g; yy += 3)
      for (double x = 3 + std::fmod(yy, 2) * 2; x < W - 2; x += 6)
        c.line(pt(x, yy - 3), pt(x, yy), 0.3, darken(col, 0.2));
  } else if (s.era <= 6) {
    c.line(pt(1, wy + 2), pt(W - 1, wy + 2), 0.5, darken(col, 0.2));
    c.line(pt(1, wy - 3), pt(W - 1, wy - 3), 0.6, s.metal);
    for (double x = 3; x < W; x += 5) c.line(pt(x, wy - 3), pt(x, wy), 0.5, s.metal);
  } else {  // panels with a glowing strip
    for (double x = 8; x < W; x += 10) c.line(pt(x, wy), pt(x, g), 0.5, darken(col, 0.25));
    c.line(pt(2, wy - 1.5), pt(W - 2, wy - 1.5), 1.4, s.glow);
  }
  // The gate towers.
  for (double tx : {W * 0.3, W * 0.7}) {
    const double tw = 9, ty = H * 0.14;
    c.box(tx - tw / 2, ty, tw, g - ty, s.era >= 7 ? s.wall : col);
    if (s.era <= 4) {
      for (int i = 0; i < 3; ++i) c.box(tx - tw / 2 + i * 3.4, ty - 2.4, 2.2, 2.4, col, 0, false);
      window(c, s, tx - 1.2, ty + 4, 2.4, 3.4);
    } else {
      c.glow(pt(tx, ty), 3, s.era >= 7 ? s.glow : s.accent, 0.5);
      c.disc(pt(tx, ty - 0.5), 1.2, s.era >= 7 ? s.glow : s.accent, false);
    }
  }
  // The gate between them.
  QPainterPath gate;
  const double gx = W * 0.42, gw = W * 0.16;
  gate.moveTo(gx, g);
  gate.lineTo(gx, g - 7);
  gate.arcTo(QRectF(gx, g - 7 - gw / 2, gw, gw), 180, -180);
  gate.lineTo(gx + gw, g);
  gate.closeSubpath();
  c.fill(gate, s.era >= 7 ? at_alpha(s.glow, 0.5) : darken(s.wood, 0.35));
}

void dock(Canvas& c, const Style& s) {  // a pier on the water, a boat tied to it
  const double W = c.w(), H = c.h(), g = H - 1;
  water(c, s, 0.5, H * 0.58, W - 1, g - H * 0.58);
  const double deck = H * 0.56;
  // A boathouse or net hut at the back left.
  if (s.era == 0) {  // a weir of stakes and a net
    for (double x = W * 0.12; x < W * 0.9; x += 4) c.line(pt(x, deck - 6), pt(x + 0.4, g - 2), 1.0, s.wood);
    for (double x = W * 0.12; x < W * 0.86; x += 4)
      c.line(pt(x, deck - 3), pt(x + 4, deck + 2), 0.35, s.trim);
    c.line(pt(W * 0.1, deck - 4.5), pt(W * 0.9, deck - 4.5), 0.6, s.trim);
    c.disc(pt(W * 0.6, g - 3), 1.2, QColor("#8FB3C8"), false);
    return;
  }
  house_body(c, s, W * 0.06, H * 0.26, W * 0.4, deck - H * 0.26, H * 0.2, 1, false);
  // Posts and deck.
  const QColor plank = s.era >= 7 ? s.metal : s.wood;
  for (double x = W * 0.08; x < W * 0.95; x += 6)
    c.box(x, deck, 1.6, g - deck - 1.5, darken(plank, 0.25), 0, false);
  c.box(1, deck - 1.5, W * 0.96, 2.4, plank, 0.4);
  if (s.era >= 8) c.line(pt(2, deck + 1), pt(W * 0.96, deck + 1), 0.6, s.accent);
  // The boat.
  const double bx = W * 0.68, by = H * 0.72;
  QPainterPath hull;
  hull.moveTo(bx - 9, by);
  hull.lineTo(bx + 9, by);
  hull.quadTo(bx + 7, by + 5, bx + 4, by + 5);
  hull.lineTo(bx - 5, by + 5);
  hull.quadTo(bx - 8, by + 4, bx - 9, by);
  c.fill(hull, s.era >= 6 ? QColor("#F4F4F6") : darken(s.wood, 0.05));
  c.line(pt(bx - 8.5, by + 1.4), pt(bx + 8.5, by + 1.4), 0.7, s.accent);
  if (s.era <= 4) {  // a mast with a sail
    c.line(pt(bx, by), pt(bx, by - 14), 0.7, s.trim);
    c.poly_shaded(QPolygonF({pt(bx + 0.5, by - 13), pt(bx + 7, by - 2), pt(bx + 0.5, by - 2)}),
                  QColor("#F4EAD4"), bx + 4);
  } else {  // a cabin
    c.box(bx - 3, by - 4, 6, 4, s.era >= 8 ? s.wall : QColor("#F4F4F6"), 0.5);
    window(c, s, bx - 1.6, by - 3.2, 2.2, 1.8);
  }
  // A barrel of fish on the deck.
  barrel(c, s, W * 0.55, deck - 1.4, 3.6, 4.6);
  c.disc(pt(W * 0.55, deck - 6.6), 0.9, QColor("#9FC3D8"), false);
}

// A barn's gambrel roof standing on y = base over x .. x + w, rh high, in the age's covering.
void gambrel(Canvas& c, const Style& s, double x, double base, double w, double rh) {
  const double mid = x + w / 2, o = 1.2;
  QPolygonF shape;
  shape << pt(x - o, base) << pt(x + w * 0.04, base - rh * 0.56) << pt(x + w * 0.3, base - rh * 0.92)
        << pt(mid, base - rh) << pt(x + w * 0.7, base - rh * 0.92) << pt(x + w * 0.96, base - rh * 0.56)
        << pt(x + w + o, base);
  const QColor col = s.era == 9 ? s.wall : s.roof;
  c.poly_shaded(shape, col, mid);
  QPainterPath clip;
  clip.addPolygon(shape);
  c.p().save();
  c.p().setClipPath(clip);
  const QColor line = darken(col, 0.22);
  if (s.era <= 5) {  // courses of thatch, shingle or slate
    for (double yy = base - rh + 2.4; yy < base; yy += 2.4)
      c.line(pt(x - o, yy), pt(x + w + o, yy), 0.3, line);
  } else if (s.era == 6) {  // ribbed steel
    for (double xx = x + 1.5; xx < x + w; xx += 2) c.line(pt(xx, base - rh), pt(xx, base), 0.3, line);
  } else if (s.era == 7) {  // solar panels
    for (double xx = x + 2; xx < x + w; xx += 3.5)
      c.line(pt(xx, base - rh), pt(xx, base), 0.3, lighten(col, 0.4));
    c.line(pt(x - o, base - rh * 0.5), pt(x + w + o, base - rh * 0.5), 0.3, lighten(col, 0.4));
  } else {  // a lit band at the roof's break
    c.line(pt(x - o, base - rh * 0.56), pt(x + w + o, base - rh * 0.56), 0.8, s.era == 8 ? s.accent : s.trim);
  }
  c.p().restore();
  c.fill(QPainterPath(clip), Qt::transparent);
}

// A round bale of hay, its rolled end to the front.
void hay_bale(Canvas& c, QPointF foot, double r) {
  const QPointF ctr = foot - QPointF(0, r);
  c.disc(ctr, r, HAY);
  c.p().save();
  c.p().setBrush(Qt::NoBrush);
  c.p().setPen(QPen(darken(HAY, 0.25), 0.3));
  c.p().drawEllipse(ctr, r * 0.62, r * 0.62);
  c.p().drawEllipse(ctr, r * 0.28, r * 0.28);
  c.p().restore();
}

void farmstead(Canvas& c, const Style& s) {  // a gambrel barn with its hay loft, bales and field
  const double W = c.w(), H = c.h(), g = H - 1;
  // The field: furrows of crops in front, right.
  const double fx = W * 0.44, fy = H * 0.56;
  QPolygonF field;
  field << pt(fx, fy) << pt(W - 1, fy) << pt(W - 1, g) << pt(fx - 4, g);
  c.poly(field, s.era == 9 ? QColor("#6A4E8A") : QColor("#8A6238"));
  for (int r = 0; r < 4; ++r) {
    const double yy = fy + 2 + r * (g - fy - 2) / 4;
    for (double x = fx + 1 - r; x < W - 2; x += 3.2) {
      const QColor crop = s.era == 9 ? QColor("#C9A6EE") : (r % 2 ? QColor("#E8C25A") : QColor("#9ACB5A"));
      c.line(pt(x, yy + 2), pt(x - 0.4, yy - 1.2), 0.9, crop);
      c.disc(pt(x - 0.4, yy - 1.6), 0.75, crop, false);
    }
  }
  if (s.era == 8 || s.era == 9) {  // a vertical farm tower or a farm dome over the field
    if (s.era == 8) {
      c.box(W * 0.6, 1, W * 0.28, fy - 1, darken(s.wall, 0.1), 1);
      for (double yy = 3; yy < fy - 2; yy += 3.6) {
        c.p().fillRect(QRectF(W * 0.6 + 1, yy, W * 0.28 - 2, 1.8), LEAF);
        c.line(pt(W * 0.6 + 1, yy + 2.2), pt(W * 0.88 - 1, yy + 2.2), 0.4, s.accent);
      }
    } else {
      QPainterPath dome;
      dome.moveTo(fx - 2, g);
      dome.arcTo(QRectF(fx - 2, fy - 12, W - fx + 1, (g - fy + 12) * 2), 180, -180);
      dome.closeSubpath();
      c.fill(dome, at_alpha(QColor("#D8CCFF"), 0.45));
    }
  }
  // The barn: red boards from the middle ages on, under a gambrel roof with its hay loft.
  const double bx = 1, bw = W * 0.42, by = H * 0.5, rh = H * 0.42, mid = bx + bw / 2;
  Style red = s;
  if (s.era >= 3 && s.era <= 7) red.wall = s.era == 7 ? mix(BARN_RED, s.wall, 0.25) : BARN_RED;
  if (s.era == 8) red.wall = mix(BARN_RED, s.wall, 0.55);
  walls(c, red, bx, by, bw, g - by);
  gambrel(c, s, bx, by, bw, rh);
  {  // the loft door under the ridge, hay spilling from it
    const double lx = mid - 2.3, ly = by - rh * 0.66;
    c.box(lx, ly, 4.6, 4.4, darken(red.wall, 0.5), 0.2, false);
    c.line(pt(mid, ly - 0.8), pt(mid, ly - 2.4), 0.6, darken(s.wood, 0.2));  // the hay hook
    for (double k = 0; k < 4; k += 0.8)
      c.line(pt(lx + 0.4 + k, ly + 4.4), pt(lx + 0.1 + k * 1.1, ly + 2.6), 0.45, HAY);
  }
  if (s.era == 0) {
    door(c, s, bx + bw * 0.38, g - 7, bw * 0.24, 7);
  } else {  // the barn's cross-braced doors
    const double dx = bx + bw * 0.28, dw = bw * 0.44, dy = by + (g - by) * 0.28;
    const QColor leaf = s.era >= 8 ? darken(red.wall, 0.3) : lighten(red.wall, 0.1);
    const QColor brace = s.era >= 8 ? s.glow : QColor("#F4EEE4");
    c.box(dx, dy, dw, g - dy, leaf, 0, false);
    c.line(pt(dx, dy), pt(dx + dw, g), 0.6, brace);
    c.line(pt(dx + dw, dy), pt(dx, g), 0.6, brace);
    c.line(pt(dx + dw / 2, dy), pt(dx + dw / 2, g), 0.35, darken(leaf, 0.3));
    c.box(dx - 0.5, dy - 0.4, dw + 1, 0.9, brace, 0, false);
    window(c, s, bx + bw * 0.06, by + (g - by) * 0.3, 2.6, 2.6);
    window(c, s, bx + bw * 0.94 - 2.6, by + (g - by) * 0.3, 2.6, 2.6);
  }
  // Bales of hay by the barn.
  hay_bale(c, pt(W * 0.47, g), 2.8);
  c.box(W * 0.5, g - 3.6, 4.4, 3.6, darken(HAY, 0.05), 0.4);
  if (s.era >= 5 && s.era <= 7) {  // a tractor at the field's edge
    c.box(W * 0.54, fy - 6, 7, 4.5, s.accent, 1);
    c.disc(pt(W * 0.54 + 1.6, fy - 1.4), 2, QColor("#3E3A36"));
    c.disc(pt(W * 0.54 + 6, fy - 1), 1.4, QColor("#3E3A36"));
  }
}

void granary(Canvas& c, const Style& s) {  // tall round stores of grain
  const double W = c.w(), H = c.h(), g = H - 1;
  auto silo = [&](double cx, double w, double top) {
    QColor body = s.era >= 5 ? (s.era >= 8 ? s.wall : lighten(s.metal, 0.45)) : s.wall;
    if (s.era == 8) body = lighten(s.wall, 0.1);
    c.box(cx - w / 2, top, w, g - top, body, s.era <= 1 ? w * 0.2 : 0.6);
    if (s.era >= 5)
      for (double yy = top + 4; yy < g - 1; yy += 4)
        c.line(pt(cx - w / 2, yy), pt(cx + w / 2, yy), 0.35, darken(body, 0.2));
    // Its cap.
    if (s.era <= 4 || s.era == 5) {
      c.poly_shaded(QPolygonF({pt(cx - w / 2 - 1.5, top + 0.5), pt(cx, top - w * 0.55),
                               pt(cx + w / 2 + 1.5, top + 0.5)}),
                    s.roof, cx);
    } else {
      QPainterPath dome;
      dome.moveTo(cx - w / 2, top + 0.2);
      dome.arcTo(QRectF(cx - w / 2, top - w * 0.3, w, w * 0.6), 180, -180);
      dome.closeSubpath();
      c.fill(dome, s.era == 8 ? at_alpha(glow_material(s), 0.8) : darken(body, 0.1));
    }
  };
  if (s.era == 2 || s.era == 3) {  // a hall on stilts (horreum, staddle granary)
    const double y = H * 0.4;
    walls(c, s, W * 0.08, y, W * 0.84, g - y - 4);
    roof(c, s, W * 0.08, y, W * 0.84, H * 0.3);
    for (double x = W * 0.14; x < W * 0.9; x += W * 0.2) {
      c.box(x - 1, g - 4, 2, 4, s.stone, 0, false);
      c.oval(pt(x, g - 4), 2, 0.8, darken(s.stone, 0.1), true);
    }
    door(c, s, W * 0.42, y + (g - y - 4) * 0.35, W * 0.16, (g - y - 4) * 0.65);
  } else {
    silo(W * 0.34, W * 0.36, H * 0.32);
    silo(W * 0.68, W * 0.3, H * 0.46);
    if (s.era == 8) {  // frost on the cryo pantry
      c.line(pt(W * 0.2, H * 0.55), pt(W * 0.48, H * 0.55), 0.7, QColor("#DFF6FF"));
      c.glow(pt(W * 0.34, H * 0.7), 6, s.glow, 0.25);
    }
    if (s.era >= 6)
      window(c, s, W * 0.29, H * 0.55, W * 0.1, W * 0.1);
    else
      door(c, s, W * 0.28, g - 7, W * 0.12, 7);
  }
  sack(c, W * 0.12, g, 2.6);
  sack(c, W * 0.9, g, 2.2);
}

void smithy(Canvas& c, const Style& s) {  // a shop, its tall forge stack and the open forge under a lean-to
  const double W = c.w(), H = c.h(), g = H - 1;
  const double x = W * 0.03, w = W * 0.52, y = H * 0.46, h = g - y;
  // The forge stack stands clear of the shop (and of a stellar dome): ember sparks at its top.
  const double sx = x + w + 2.9, st = H * 0.17;
  const QColor stack = s.era >= 6 ? (s.era == 9 ? s.stone : s.metal) : (s.era == 5 ? s.wall : s.stone);
  c.box(sx - 2.5, st + 1, 5, g - st - 1, stack);
  for (double yy = st + 4; yy < g - 2 && s.era <= 5; yy += 3.2)
    c.line(pt(sx - 2.5, yy), pt(sx + 2.5, yy), 0.25, darken(stack, 0.22));
  c.box(sx - 3.1, st, 6.2, 1.8, darken(stack, 0.14), 0.2, false);
  if (s.era >= 8) c.line(pt(sx - 2.3, st + 3), pt(sx + 2.3, st + 3), 0.6, s.accent);
  plume(c, pt(sx, st), at_alpha(QColor("#6E6A6A"), 0.55), 0.8);
  for (QPointF d : {pt(sx - 1.4, st - 1.4), pt(sx + 1.8, st - 2.6), pt(sx - 0.6, st - 3.8)})
    c.disc(d, 0.45, s.era >= 8 ? s.glow : EMBER, false);
  // The shop: door, window and the anvil sign on its wall.
  walls(c, s, x, y, w, h);
  roof(c, s, x, y, w, H * 0.24);
  const double dw = 5, dh = std::min(h * 0.62, 8.5);
  door(c, s, x + w * 0.62, g - dh, dw, dh);
  const bool wide = s.era == 6 || s.era == 7;
  window(c, s, x + w * 0.14, y + h * 0.4, wide ? 7 : 4, wide ? 4.4 : 4.6);
  {
    const double bx = x + w * 0.5, by = y + h * 0.14;
    c.box(bx - 3.6, by, 7.2, 3.8, s.era >= 8 ? darken(s.wall, 0.45) : QColor("#3E3A40"), 0.5);
    const QColor mark = s.era >= 7 ? s.glow : EMBER;
    c.poly({pt(bx - 2.4, by + 1), pt(bx + 2.4, by + 1), pt(bx + 1.4, by + 2), pt(bx + 0.6, by + 2),
            pt(bx + 1.2, by + 3), pt(bx - 1.4, by + 3), pt(bx - 0.6, by + 2), pt(bx - 1.4, by + 1.8)},
           mark, false);
  }
  // The lean-to: an open front over the hearth and the anvil.
  const double lx = sx + 2.5, lr = W - 0.6, ly = H * 0.5, ry = H * 0.6;
  QPolygonF inside;
  inside << pt(lx, ly + 1) << pt(lr - 1, ry + 1) << pt(lr - 1, g) << pt(lx, g);
  c.poly(inside, darken(s.era == 0 ? QColor("#8A6A4A") : s.wall, 0.55), false);
  const QColor post = s.era == 0 ? s.trim : s.era >= 5 ? s.metal : s.wood;
  c.line(pt(lr - 1.4, ry + 1), pt(lr - 1.4, g), 1.0, post);
  // The hearth: a stone bed of glowing coals, a flame on it.
  const double hx = lx + 3.6;
  const QColor coal = s.era >= 8 ? s.glow : FIRE;
  c.glow(pt(hx, g - 4.5), 6, coal, 0.5);
  c.box(hx - 3, g - 4.6, 6, 4.6, darken(s.era >= 6 ? s.metal : s.stone, 0.1), 0.6);
  c.box(hx - 2.2, g - 5.4, 4.4, 1.2, coal, 0.4, false);
  flame(c, pt(hx, g - 5.2), 3.4, 4.2);
  // The roof of the lean-to over it all.
  QPolygonF lean;
  lean << pt(lx - 0.4, ly - 0.6) << pt(lr, ry - 0.6) << pt(lr, ry + 1.2) << pt(lx - 0.4, ly + 1.4);
  const QColor cover = s.era == 9 ? s.trim : s.era == 7 ? s.roof : s.roof;
  c.poly_shaded(lean, cover, lx + (lr - lx) * 0.6);
  if (s.era >= 8) c.line(pt(lx, ly + 1.4), pt(lr, ry + 1.2), 0.5, s.era == 8 ? s.accent : s.glow);
  // The anvil (a flat stone in the Stone Age) with a hammer on it.
  const double ax = lr - 5.2;
  if (s.era == 0) {
    c.box(ax - 3.4, g - 3.6, 6.8, 3.6, s.stone, 1.4);
    c.disc(pt(ax + 1, g - 4.8), 1.4, lighten(s.stone, 0.15));
    c.p().fillRect(QRectF(ax - 2.6, g - 4.2, 2.4, 0.7), EMBER);
    return;
  }
  const QColor iron = s.era == 1 ? QColor("#B07A3A") : s.era >= 7 ? lighten(s.metal, 0.2) : QColor("#4A4E56");
  c.box(ax - 1.4, g - 3.4, 2.8, 3.4, darken(iron, 0.15), 0.3);
  c.poly({pt(ax - 4.4, g - 6), pt(ax + 3.4, g - 6), pt(ax + 2.8, g - 3.8), pt(ax - 2.2, g - 3.8),
          pt(ax - 4, g - 5)},
         iron);
  c.p().fillRect(QRectF(ax - 2.2, g - 7.2, 3.6, 1.2), s.era >= 8 ? s.glow : EMBER);
  c.line(pt(ax + 0.4, g - 6.4), pt(ax - 2.4, g - 10), 0.6, s.era >= 6 ? s.metal : s.wood);  // the hammer
  c.box(ax - 3.8, g - 11.4, 2.8, 1.8, lighten(s.metal, 0.2), 0.3, false);
}

void kitchen(Canvas& c, const Style& s) {  // the bakehouse: an oven, a steaming chimney and the loaf sign
  const double W = c.w(), H = c.h(), g = H - 1;
  const double x = W * 0.3, w = W * 0.64, y = H * 0.48, h = g - y, rh = H * 0.26;
  // The big kitchen chimney at the right gable, steaming (a flue standing on a stellar
  // dome, not seen through it; a smoke hole in the Stone Age thatch).
  const double cx = x + w * 0.78;
  double ct = H * 0.22;
  if (s.era != 0 && s.era != 9) chimney(c, s, cx, ct, y - ct + 1, 1.5);
  walls(c, s, x, y, w, h);
  roof(c, s, x, y, w, rh);
  if (s.era == 9) {
    const double k = (cx - (x + w / 2)) / (w / 2 - 0.5);
    ct = y - rh * std::sqrt(1 - k * k) - 5;
    chimney(c, s, cx, ct, 5.6, 1.5);
  }
  if (s.era == 0)
    plume(c, pt(x + w * 0.5, y - rh - 1.4), at_alpha(QColor("#E8E4DE"), 0.8), 0.8);
  else
    plume(c, pt(cx, ct), at_alpha(QColor("#F4F6F8"), 0.9), 1.0);
  const double dw = 5, dh = std::min(h * 0.66, 8.5);
  door(c, s, x + w * 0.5 - dw / 2, g - dh, dw, dh);
  const bool wide = s.era == 6 || s.era == 7;
  const double ww = wide ? 6.2 : 3.8, wh = wide ? 4 : (s.era == 2 || s.era == 4 ? 5.4 : 4.2);
  window(c, s, x + w * 0.1, y + h * 0.42, ww, wh);
  window(c, s, x + w * 0.9 - ww, y + h * 0.42, ww, wh);
  // The sign over the door: a loaf on an orange board (lit in the late ages).
  {
    const double bx = x + w * 0.5, by = y + h * 0.06;
    const bool neon = s.era >= 7;
    c.box(bx - 4.4, by, 8.8, 3.6, neon ? darken(s.wall, 0.45) : OVEN_ORANGE, 0.8);
    const QColor loaf = neon ? s.glow : QColor("#F6D79A");
    c.oval(pt(bx, by + 1.9), 2.8, 1.2, loaf, !neon);
    for (double k : {-1.2, 0.0, 1.2})
      c.line(pt(bx + k - 0.3, by + 1.4), pt(bx + k + 0.4, by + 2.3), 0.3,
             neon ? darken(s.wall, 0.45) : QColor("#B8742E"));
  }
  // An orange awning over the windows from the renaissance on.
  if (s.era >= 4 && s.era <= 7) {
    for (double ax : {x + w * 0.1, x + w * 0.9 - ww}) {
      const double ay = y + h * 0.42 - 2.2;
      c.box(ax - 0.8, ay, ww + 1.6, 1.8, OVEN_ORANGE, 0.3, false);
      for (double sx = ax; sx < ax + ww; sx += 2.4)
        c.p().fillRect(QRectF(sx, ay + 0.2, 1.1, 1.4), QColor("#F4EEE4"));
    }
  }
  // The cooking fire on the left, by age: a fire pit with a pot on a tripod, a clay
  // dome oven, an iron range with its stovepipe, a glowing oven.
  const double ox = W * 0.16, oy = g;
  if (s.era == 0) {
    for (int i = 0; i < 5; ++i) c.disc(pt(ox - 6 + i * 3, oy - 0.9), 1.2, s.stone);
    flame(c, pt(ox, oy - 1), 6, 6);
    c.line(pt(ox - 6, oy), pt(ox, oy - 13), 0.7, s.wood);
    c.line(pt(ox + 6, oy), pt(ox, oy - 13), 0.7, s.wood);
    c.line(pt(ox, oy - 13), pt(ox, oy - 9), 0.3, s.trim);
    QPainterPath pot;
    pot.moveTo(ox - 3.2, oy - 9);
    pot.lineTo(ox + 3.2, oy - 9);
    pot.quadTo(ox + 3.4, oy - 4.5, ox, oy - 4.5);
    pot.quadTo(ox - 3.4, oy - 4.5, ox - 3.2, oy - 9);
    c.fill(pot, QColor("#5A4A40"));
  } else if (s.era <= 4) {
    QPainterPath dome;
    dome.moveTo(ox - 8, oy);
    dome.arcTo(QRectF(ox - 8, oy - 10, 16, 20), 180, -180);
    dome.closeSubpath();
    const QColor clay("#C8784A");
    c.fill(dome, clay);
    c.p().save();
    c.p().setClipPath(dome);
    c.shade_round(QRectF(ox + 2, oy - 12, 10, 12), darken(clay, Art::SHADE));
    c.p().restore();
    c.fill(dome, Qt::transparent);
    QPainterPath mouth;
    mouth.moveTo(ox - 3, oy);
    mouth.arcTo(QRectF(ox - 3, oy - 4.5, 6, 9), 180, -180);
    mouth.closeSubpath();
    c.fill(mouth, FIRE, false);
    c.glow(pt(ox, oy - 1.5), 4, FLAME, 0.4);
  } else if (s.era <= 6) {
    const QColor iron = s.era == 5 ? QColor("#3E3A40") : lighten(s.metal, 0.3);
    c.box(ox + 3, oy - 22, 2, 13, darken(iron, 0.1), 0.3);
    c.box(ox - 7, oy - 9, 14, 9, iron, 0.8);
    c.box(ox - 5.5, oy - 6, 6, 4.5, s.era == 5 ? FIRE : darken(iron, 0.35), 0.5, false);
    c.glow(pt(ox - 2.5, oy - 3.8), 3, s.era == 5 ? FLAME : s.glow, 0.35);
    c.box(ox + 2, oy - 5.5, 3.5, 1, lighten(s.metal, 0.5), 0.3, false);
    c.box(ox - 6, oy - 10, 12, 1.2, darken(iron, 0.2), 0.3, false);
  } else {
    c.box(ox - 7, oy - 11, 14, 11, s.wall, 2);
    c.box(ox - 5, oy - 8, 10, 5.5, darken(s.wall, 0.45), 1.2, false);
    c.glow(pt(ox, oy - 5.2), 4.5, s.glow, 0.55);
    c.line(pt(ox - 4, oy - 9.6), pt(ox + 4, oy - 9.6), 0.5, s.era == 8 ? s.accent : s.glow);
  }
}

void storehouse(Canvas& c, const Style& s) {  // long and low, big doors, a hoist over them
  const double W = c.w(), H = c.h(), g = H - 1;
  const double x = W * 0.03, w = W * 0.94, y = H * 0.52, h = g - y;
  const double mid = x + w / 2;
  walls(c, s, x, y, w, h);
  roof(c, s, x, y, w, H * (s.era == 0 ? 0.3 : 0.18));
  // The loft over the doors, standing out of the roof, with its hoist beam and a
  // crate hanging from it (not yet in the Stone Age).
  const double lw = 11, lx = mid - lw / 2, ly = y - 8;
  if (s.era > 0) {
    walls(c, s, lx, ly, lw, 8.4);
    roof(c, s, lx, ly, lw, H * 0.14);
    c.box(lx + lw * 0.3, ly + 2, lw * 0.4, 6, darken(s.wall, 0.5), 0.2, false);  // the loft door
    const QColor beam = s.era >= 5 ? darken(s.metal, 0.1) : darken(s.wood, 0.1);
    c.line(pt(lx + lw - 1, ly + 1.6), pt(lx + lw + 7.5, ly + 1.6), 1.0, beam);
    c.disc(pt(lx + lw + 6.8, ly + 2.4), 0.8, lighten(s.metal, 0.2), false);
    c.line(pt(lx + lw + 7.6, ly + 2.4), pt(lx + lw + 7.6, y + 2.6), 0.3, darken(beam, 0.4));
    crate(c, s, lx + lw + 5, y + 2.6, 5.2, 4.6);
  }
  // The wide double doors, painted the store's green (a roller door from the industrial age).
  const double dx = mid - w * 0.18, dw = w * 0.36, dy = y + h * 0.2;
  if (s.era >= 5) {
    const QColor roller = mix(lighten(s.metal, 0.3), STORE_GREEN, s.era >= 8 ? 0.2 : 0.4);
    c.box(dx, dy, dw, g - dy, roller, 0.3, false);
    for (double yy = dy + 1.5; yy < g; yy += 1.5)
      c.line(pt(dx, yy), pt(dx + dw, yy), 0.3, darken(roller, 0.15));
    c.box(dx - 0.8, dy - 1.2, dw + 1.6, 1.4, darken(s.metal, 0.15), 0.2, false);
  } else {
    const QColor leaf = s.era == 0 ? s.wood : STORE_GREEN, frame = s.era == 0 ? s.trim : QColor("#7A5232");
    c.box(dx - 0.8, dy - 0.8, dw + 1.6, g - dy + 0.8, frame, 0.3, false);
    for (int side = 0; side < 2; ++side) {
      const double lx0 = dx + side * dw / 2 + 0.3, lw0 = dw / 2 - 0.6;
      c.box(lx0, dy, lw0, g - dy, leaf, 0.2, false);
      c.line(pt(lx0 + 0.3, dy + 0.8), pt(lx0 + lw0 - 0.3, dy + 0.8), 0.5, frame);
      c.line(pt(lx0 + 0.3, g - 0.8), pt(lx0 + lw0 - 0.3, g - 0.8), 0.5, frame);
      c.line(pt(lx0 + 0.3, g - 0.8), pt(lx0 + lw0 - 0.3, dy + 0.8), 0.5, frame);
    }
  }
  // High small windows: a store keeps out the sun.
  window(c, s, x + w * 0.08, y + h * 0.18, 3.2, 2.6);
  window(c, s, x + w * 0.92 - 3.2, y + h * 0.18, 3.2, 2.6);
  // Goods piled outside, as each age stores them: woven baskets, clay jars, crates and
  // barrels, pallets and drums, then stacked cargo pods.
  if (s.era == 0) {
    for (QPointF b : {pt(4.5, g), pt(W - 5, g), pt(W - 12, g)}) {
      QPainterPath basket;
      basket.moveTo(b + QPointF(-3.5, -6));
      basket.lineTo(b + QPointF(3.5, -6));
      basket.quadTo(b + QPointF(3.5, 0), b);
      basket.quadTo(b + QPointF(-3.5, 0), b + QPointF(-3.5, -6));
      c.fill(basket, QColor("#C8A060"));
      for (double yy = -4.5; yy < -0.5; yy += 1.5)
        c.line(b + QPointF(-3, yy), b + QPointF(3, yy), 0.3, QColor("#8A6A3A"));
    }
    sack(c, 5, g - 6, 2.6);
  } else if (s.era <= 2) {
    for (QPointF b : {pt(3.5, g), pt(8.5, g), pt(W - 5, g), pt(W - 11, g)}) {
      QPainterPath jar;
      jar.moveTo(b + QPointF(-0.8, -9));
      jar.lineTo(b + QPointF(0.8, -9));
      jar.cubicTo(b + QPointF(3.8, -7.5), b + QPointF(3.2, -2), b);
      jar.cubicTo(b + QPointF(-3.2, -2), b + QPointF(-3.8, -7.5), b + QPointF(-0.8, -9));
      c.fill(jar, QColor("#C8643C"));
      c.line(b + QPointF(-2.6, -5.5), b + QPointF(2.6, -5.5), 0.4, QColor("#3A2A22"));
    }
  } else if (s.era <= 6) {
    crate(c, s, 1, g - 7, 7, 7);
    crate(c, s, 2.5, g - 13, 5.5, 6);
    barrel(c, s, W - 4.5, g, 5, 7);
    crate(c, s, W - 13, g - 5.5, 5.5, 5.5);
    if (s.era >= 5) c.box(0.5, g - 1, 9, 1, darken(s.wood, 0.2), 0, false);  // a pallet under them
  } else {
    const QColor pod = s.era == 9 ? QColor("#D6D8E8") : s.era == 8 ? QColor("#5A5488") : QColor("#E8EEF0");
    c.box(0.5, g - 6, 9.5, 6, pod, 1.5);
    c.box(2, g - 11.5, 7, 5.5, darken(pod, 0.06), 1.5);
    c.box(W - 10.5, g - 6, 10, 6, pod, 1.5);
    for (double gx : {5.2, W - 5.5}) c.line(pt(gx - 2, g - 3), pt(gx + 2, g - 3), 0.6, s.glow);
  }
}

// A flask in a round window (the lab's sign from the bronze age on).
void flask_in(Canvas& c, QPointF wc, double k) {
  QPainterPath flask;
  flask.moveTo(wc + QPointF(-0.8, -3) * k);
  flask.lineTo(wc + QPointF(0.8, -3) * k);
  flask.lineTo(wc + QPointF(0.8, -1) * k);
  flask.lineTo(wc + QPointF(3, 2.6) * k);
  flask.lineTo(wc + QPointF(-3, 2.6) * k);
  flask.lineTo(wc + QPointF(-0.8, -1) * k);
  flask.closeSubpath();
  c.fill(flask, QColor("#9BE37A"));
}

// The lab of the bronze to the renaissance ages: where its age studied the world.
void early_lab(Canvas& c, const Style& s) {
  const double W = c.w(), H = c.h(), g = H - 1;
  if (s.era == 1) {
    // A stepped mud-brick tower, a fire bowl on its top to watch the stars by.
    const double tiers[3][2] = {{0.08, 0.62}, {0.18, 0.42}, {0.28, 0.24}};
    for (int i = 0; i < 3; ++i) {
      const double x = W * tiers[i][0], w = W - 2 * x, y = H * tiers[i][1];
      const double bottom = i == 0 ? g : H * tiers[i - 1][1];
      c.box(x, y, w, bottom - y, i % 2 ? darken(s.wall, 0.06) : s.wall, 0.6);
    }
    c.box(W * 0.44, H * 0.2, W * 0.12, H * 0.04, s.metal, 0.4);
    flame(c, pt(W * 0.5, H * 0.2), 3.6, 5);
    c.disc(pt(W * 0.5, H * 0.5), W * 0.11, s.glass);
    flask_in(c, pt(W * 0.5, H * 0.5), 0.8);
    door(c, s, W * 0.58, g - 9, W * 0.22, 9);
    return;
  }
  if (s.era == 2) {
    // A scholar's study: a colonnade under a pediment, scrolls racked inside, a
    // brazier burning before it and an armillary sphere on a tall pillar.
    const double x = W * 0.03, w = W * 0.66, top = H * 0.56;
    c.box(x, top, w, g - top, darken(s.wall, 0.3), 0, false);
    for (int i = 0; i < 5; ++i) {  // the scroll rack: round ends of rolled scrolls
      for (int j = 0; j < 3; ++j)
        c.disc(pt(x + 4 + j * 3.2, top + 3.5 + i * 3.4), 1.3, i % 2 ? QColor("#F2E6C4") : QColor("#E8D6A8"));
    }
    c.box(x + w * 0.58, top + 6, w * 0.3, 1.4, s.wood, 0.2, false);  // a reading desk, a scroll open on it
    c.box(x + w * 0.6, top + 4.6, w * 0.26, 1.4, QColor("#F2E6C4"), 0.3, false);
    c.line(pt(x + w * 0.62, top + 7.4), pt(x + w * 0.62, g - 2), 0.6, s.wood);
    c.line(pt(x + w * 0.84, top + 7.4), pt(x + w * 0.84, g - 2), 0.6, s.wood);
    for (double px : {x + 1.2, x + w * 0.5, x + w - 1.2}) c.box(px - 1.2, top, 2.4, g - top, s.wall, 0.3);
    c.box(x - 1, top - 2, w + 2, 2, s.trim, 0.2);
    c.poly_shaded(QPolygonF({pt(x - 1, top - 2), pt(x + w / 2, top - 9), pt(x + w + 1, top - 2)}), s.roof,
                  x + w / 2);
    c.box(x - 1, g - 1.6, w + 2, 1.6, s.stone, 0, false);  // the step
    // The brazier: a bronze bowl on a tripod.
    const double bx = x + w + 2.5;
    c.line(pt(bx - 2, g), pt(bx, g - 6), 0.6, darken(QColor("#C8893A"), 0.2));
    c.line(pt(bx + 2, g), pt(bx, g - 6), 0.6, darken(QColor("#C8893A"), 0.2));
    c.fill(
        [&] {
          QPainterPath bowl;
          bowl.moveTo(bx - 3, g - 7);
          bowl.quadTo(bx, g - 3.5, bx + 3, g - 7);
          bowl.closeSubpath();
          return bowl;
        }(),
        QColor("#C8893A"));
    flame(c, pt(bx, g - 7), 3.4, 5);
    // The armillary sphere: rings crossing on a fluted pillar.
    const double ax = W * 0.9, ay = H * 0.3;
    c.box(ax - 1.6, ay + 5, 3.2, g - ay - 5, s.wall, 0.3);
    c.box(ax - 2.6, g - 2, 5.2, 2, s.stone, 0.2);
    c.box(ax - 2.6, ay + 4.2, 5.2, 1.6, s.stone, 0.2);
    c.p().save();
    c.p().setBrush(Qt::NoBrush);
    c.p().setPen(QPen(QColor("#C8893A"), 0.7));
    c.p().drawEllipse(pt(ax, ay), 3.6, 3.6);
    c.p().drawEllipse(pt(ax, ay), 3.6, 1.3);
    c.p().drawEllipse(pt(ax, ay), 1.3, 3.6);
    c.p().restore();
    c.disc(pt(ax, ay), 1.0, QColor("#7FA7C9"), false);
    return;
  }
  if (s.era == 3) {
    // An alchemist's round stone tower with a smoking chimney up its side.
    const double x = W * 0.16, w = W * 0.56, y = H * 0.22;
    c.box(x, y, w, g - y, s.stone, 0);
    for (int row = 1; row * 3.2 < g - y; ++row) {  // its courses, the joints staggered
      const double yy = y + row * 3.2;
      c.line(pt(x + 0.4, yy), pt(x + w - 0.4, yy), 0.25, darken(s.stone, 0.25));
      for (double jx = x + (row % 2 ? 3 : 5.5); jx < x + w - 1; jx += 5)
        c.line(pt(jx, yy - 3.2), pt(jx, yy), 0.25, darken(s.stone, 0.25));
    }
    for (double cx = x; cx < x + w - 1; cx += 4.6)  // battlements
      c.box(cx, y - 3, 3, 3, s.stone, 0.2);
    const double chx = x + w + 2.6;
    c.box(chx - 2, H * 0.08, 4, g - H * 0.08, darken(s.stone, 0.08), 0.3);
    c.box(chx - 2.6, H * 0.08 - 1, 5.2, 2, darken(s.stone, 0.2), 0.3);
    for (int i = 0; i < 3; ++i)
      c.disc(pt(chx + 1 + i * 1.8, H * 0.06 - i * 3), 1.6 + i * 0.4,
             at_alpha(mix(QColor("#9BE37A"), Qt::white, 0.45), 0.85 - i * 0.2), false);
    const QPointF wc(x + w / 2, y + (g - y) * 0.3);
    c.disc(wc, w * 0.22, s.glass);
    flask_in(c, wc, 1.0);
    window(c, s, x + w * 0.4, y + (g - y) * 0.55, w * 0.2, 4);
    door(c, s, x + w * 0.32, g - 9, w * 0.36, 9);
  } else {
    // A domed observatory: a wide drum under a copper dome, its shutter open and a
    // telescope reaching out.
    const double x = W * 0.06, w = W * 0.88, y = H * 0.5;
    walls(c, s, x, y, w, g - y);
    c.box(x - 1, y - 1.5, w + 2, 2, s.trim, 0.3);
    QPainterPath dome;
    dome.moveTo(x, y - 1.5);
    dome.arcTo(QRectF(x, y - 1.5 - w * 0.5, w, w), 180, -180);
    dome.closeSubpath();
    c.fill(dome, QColor("#7FB5A0"));
    c.p().save();
    c.p().setClipPath(dome);
    c.shade_round(QRectF(x + w * 0.62, y - w * 0.6, w * 0.4, w * 0.6), darken(QColor("#7FB5A0"), 0.18));
    c.p().restore();
    c.box(x + w * 0.44, y - 1.5 - w * 0.5, w * 0.12, w * 0.5, darken(s.wall, 0.5), 0, false);  // the slit
    c.line(pt(x + w * 0.5, y - w * 0.2), pt(x + w * 0.84, y - w * 0.62), 2.0, QColor("#B08A4A"));
    c.disc(pt(x + w * 0.5, y - w * 0.2), 1.1, darken(s.metal, 0.2), false);
    c.disc(pt(x + w * 0.5, y + (g - y) * 0.3), W * 0.1, s.glass);
    flask_in(c, pt(x + w * 0.5, y + (g - y) * 0.3), 0.8);
    door(c, s, x + w * 0.4, g - 9, w * 0.2, 9);
    window(c, s, x + w * 0.1, y + 4, w * 0.14, 6);
    window(c, s, x + w * 0.76, y + 4, w * 0.14, 6);
    return;
  }
  // Bubbling glassware on a bench outside.
  c.box(W * 0.02, g - 5, W * 0.26, 1.5, s.wood, 0.3);
  for (int i = 0; i < 2; ++i) {
    const double bx = W * 0.06 + i * 4;
    c.disc(pt(bx, g - 7.4), 1.8, i ? QColor("#E56B6F") : QColor("#9B7BC8"));
    c.box(bx - 0.5, g - 10.8, 1.0, 2.2, QColor("#DDE8EE"), 0, false);
  }
}

void lab(Canvas& c, const Style& s) {  // a tall tower of glassware
  const double W = c.w(), H = c.h(), g = H - 1;
  if (s.era >= 1 && s.era <= 4) return early_lab(c, s);
  const double x = W * 0.16, w = W * 0.68, y = H * 0.3;
  walls(c, s, x, y, w, g - y);
  // The tower's cap: a pointed hat in the Stone Age, later a dome or an observatory.
  if (s.era == 0) {
    c.poly_shaded(QPolygonF({pt(x - 2, y), pt(x + w / 2, 2), pt(x + w + 2, y)}), s.roof, x + w / 2);
    c.disc(pt(x + w / 2, 3), 1.3, QColor("#F2C14E"), false);
  } else {
    QPainterPath dome;
    dome.moveTo(x - 0.5, y);
    dome.arcTo(QRectF(x - 0.5, y - w * 0.5, w + 1, w), 180, -180);
    dome.closeSubpath();
    c.fill(dome, s.era >= 8 ? at_alpha(glow_material(s), 0.7) : lighten(s.metal, 0.35));
    c.box(x + w * 0.45, y - w * 0.5 - 1, w * 0.3, 2, s.trim, 0.4, false);  // a telescope slot
    if (s.era >= 6) {
      c.line(pt(x + w * 0.8, y - w * 0.35), pt(x + w * 0.95, y - w * 0.62), 0.6, s.trim);
      c.glow(pt(x + w * 0.95, y - w * 0.62), 1.6, s.accent, 0.7);
    }
  }
  // A big round window with a flask in it.
  const QPointF wc(x + w / 2, y + (g - y) * 0.3);
  c.disc(wc, w * 0.22, s.era >= 8 ? darken(s.wall, 0.3) : s.glass);
  if (s.era == 0) {  // a bundle of drying herbs hung in the opening
    c.line(wc + QPointF(0, -3.2), wc + QPointF(0, -1.4), 0.4, s.trim);
    for (int i = -1; i <= 1; ++i)
      c.line(wc + QPointF(0, -1.6), wc + QPointF(i * 2.2, 2.8), 0.9,
             i ? QColor("#6DB35A") : QColor("#8FC46A"));
  } else if (s.era <= 6) {  // test tubes in a rack
    for (int i = -1; i <= 1; ++i) {
      c.box(wc.x() + i * 2.2 - 0.7, wc.y() - 2.8, 1.4, 5, QColor("#EAF6FA"), 0.6, false);
      c.box(wc.x() + i * 2.2 - 0.7, wc.y() + 0.2, 1.4, 2, i ? QColor("#E56B6F") : QColor("#9BE37A"), 0.6,
            false);
    }
    c.line(wc + QPointF(-3.4, 0.6), wc + QPointF(3.4, 0.6), 0.5, s.trim);
  } else {  // an atom: a nucleus and two orbits
    const QColor orbit = s.era >= 8 ? s.accent : s.trim;
    c.p().save();
    c.p().setBrush(Qt::NoBrush);
    c.p().setPen(QPen(orbit, 0.5));
    c.p().translate(wc);
    for (int a : {30, -30}) {
      c.p().save();
      c.p().rotate(a);
      c.p().drawEllipse(QPointF(0, 0), 3.4, 1.4);
      c.p().restore();
    }
    c.p().restore();
    c.glow(wc, 1.8, s.glow, 0.6);
    c.disc(wc, 0.9, s.glow, false);
  }
  door(c, s, x + w * 0.35, g - 9, w * 0.3, 9);
  // Bubbling glassware on a bench outside.
  c.box(W * 0.02, g - 5, W * 0.26, 1.5, s.wood, 0.3);
  for (int i = 0; i < 2; ++i) {
    const double bx = W * 0.08 + i * 5;
    c.disc(pt(bx, g - 7.8), 2.2, i ? QColor("#E56B6F") : QColor("#9B7BC8"));
    c.box(bx - 0.6, g - 11.6, 1.2, 2.4, QColor("#DDE8EE"), 0, false);
  }
  c.disc(pt(W * 0.1, g - 14), 0.8, at_alpha(Qt::white, 0.8), false);
}

}  // namespace

namespace {

struct Size {
  const char* id;
  double w, h;
  void (*fn)(Canvas&, const Style&);
};

const Size* find_size(std::string_view id) {
  static const Size SIZES[] = {
      {"sawmill", 50, 38, sawmill},     {"forge", 50, 48, forge},           {"chapel", 56, 60, chapel},
      {"tavern", 48, 40, tavern},       {"walls", 50, 30, walls_sprite},    {"dock", 46, 36, dock},
      {"farmstead", 50, 33, farmstead}, {"granary", 47, 42, granary},       {"smithy", 47, 45, smithy},
      {"kitchen", 47, 42, kitchen},     {"storehouse", 47, 42, storehouse}, {"lab", 42, 62, lab},
  };
  for (const auto& row : SIZES)
    if (id == row.id) return &row;
  return nullptr;
}

QImage building_in(const Style& s, const Size& row) {
  Canvas c(row.w, row.h, PX);
  row.fn(c, s);
  return c.done();
}

QImage house_in(const Style& s, int which) {
  const double W = which == 1 ? 40 : 48, H = which == 1 ? 34 : 40;
  Canvas c(W, H, PX);
  const double g = H - 1;
  const double x = W * 0.1, w = W * 0.8, y = H * (which == 1 ? 0.45 : 0.4);
  Style st = s;
  if (which == 2) st.roof = Art::mix(s.roof, s.accent, 0.25);  // the second house is told apart by its roof
  house_body(c, st, x, y, w, g - y, H * 0.4, which == 2 && s.era >= 2 ? 2 : 1);
  if (which == 1) {  // a bench or a pot by the door
    barrel(c, s, x + w + 2, g, 3, 4);
  } else {
    foliage(c, x - 1, g - 3, 3, LEAF);
  }
  return c.done();
}

// The panes of a sprite, white where they show: the sprite drawn once with white
// glass and once with black, so whatever stands in front of a pane hides it here too.
// The late ages light their neon as well. Null when nothing is glazed.
template <class Draw>
QImage lit_mask(const Style& s, Draw draw) {
  Style on = s, off = s;
  on.glass = Qt::white;
  off.glass = Qt::black;
  if (s.era >= 7) {
    on.glow = Qt::white;
    off.glow = Qt::black;
  }
  const QImage a = draw(on), b = draw(off);
  QImage out(a.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  bool any = false;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    auto* po = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d =
          std::max({qRed(pa[x]) - qRed(pb[x]), qGreen(pa[x]) - qGreen(pb[x]), qBlue(pa[x]) - qBlue(pb[x])});
      if (d < 4) continue;
      // Shaded rims and highlights of a pane take part of the glass colour: lift them.
      const int v = std::min(255, d * 5 / 3);
      po[x] = qRgba(v, v, v, v);
      any = true;
    }
  }
  return any ? out : QImage();
}

}  // namespace

QImage building(int era, std::string_view id) {
  const Size* row = find_size(id);
  return row ? building_in(style(era), *row) : QImage();
}

QImage house(int era, int which) { return house_in(style(era), which); }

QImage lit(int era, std::string_view what) {
  const Style& s = style(era);
  if (const Size* row = find_size(what))
    return lit_mask(s, [&](const Style& st) { return building_in(st, *row); });
  if (what == "house1" || what == "house2") {
    const int which = what == "house1" ? 1 : 2;
    return lit_mask(s, [&](const Style& st) { return house_in(st, which); });
  }
  return {};
}

}  // namespace tarrowen::Sprites
