// The age's monument, tree and two decor props, the job-scene props, the clouds,
// the cozy greenery and the two vehicle visitors.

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

// These three colours stay the same in each era, while the colours read from Style change with it.
// BARK is also the default colour of the trunk helper in tree_draw.
const QColor LEAF("#6DB35A");
const QColor BARK("#8A5A36");
const QColor GOLD("#F2C14E");

// A doorway or window outline: up the left side, over a half circle of diameter w, down the right
// side. The negative sweep takes the arc clockwise over the top. The height must be at least w /
// 2, or the sides would run backwards; for 8 × 11 the arc takes the upper 4 units and the straight
// sides the lower 7.
QPainterPath arch_path(double x, double y, double w, double h) {
  QPainterPath p;
  p.moveTo(x, y + h);
  p.lineTo(x, y + w / 2);
  p.arcTo(QRectF(x, y, w, w), 180, -180);
  p.lineTo(x + w, y + h);
  p.closeSubpath();
  return p;
}

// ---- monuments (42 × 62) ----

void shrine_draw(Canvas& c, const Style& s) {
  // On the 42 × 62 canvas the ground line g is 61, which leaves one unit below for the outline,
  // and the middle m is 21. Positions mix shares of W and H with fixed units measured from g and
  // m, so another canvas size would change the proportions and not just the scale.
  const double W = c.w(), H = c.h(), g = H - 1, m = W / 2;
  // There is no default case: an era outside 0 to 9 leaves the image fully transparent. Within a
  // case the order of calls is the depth order, as later shapes cover earlier ones.
  switch (s.era) {
    case 0: {  // a trilithon of standing stones over a fire
      c.box(W * 0.12, H * 0.34, W * 0.2, g - H * 0.34, s.stone, 1.5);
      c.box(W * 0.68, H * 0.34, W * 0.2, g - H * 0.34, s.stone, 1.5);
      // The lintel ends at 0.35 H while the posts begin at 0.34 H. It is drawn after them so that
      // this small overlap hides their tops.
      c.box(W * 0.06, H * 0.24, W * 0.88, H * 0.11, lighten(s.stone, 0.08), 1.5);
      c.box(W * 0.4, H * 0.52, W * 0.2, g - H * 0.52, darken(s.stone, 0.05), 1.5);
      c.glow(pt(m, g - 3), 7, QColor("#FF9A3C"), 0.4);
      c.poly({pt(m - 3, g), pt(m, g - 7), pt(m + 3, g)}, QColor("#F28A3C"), false);
      break;
    }
    case 1: {  // a stepped ziggurat crowned with bronze
      for (int i = 0; i < 4; ++i) {
        // Each step is 0.2 W narrower than the one below, giving 0.96, 0.76, 0.56 and 0.36 of W,
        // and odd steps are lighter so that the terraces can be told apart.
        const double w = W * (0.96 - 0.2 * i), h = H * 0.14;
        c.box(m - w / 2, g - h * (i + 1), w, h, i % 2 ? lighten(s.wall, 0.08) : s.wall);
      }
      // H * 0.56 is the height of the four steps of 0.14 H together. If their number or height
      // changes, this line and the glow below must change too, or the shrine on top will float or
      // sink.
      c.box(m - 3, g - H * 0.56 - 8, 6, 8, s.metal);
      c.glow(pt(m, g - H * 0.56 - 10), 5, s.glow, 0.4);
      c.line(pt(m - 3, g - H * 0.18), pt(m + 3, g - H * 0.18), 0.8, darken(s.wall, 0.4));
      break;
    }
    case 2: {  // a column with a golden statue
      c.box(m - 10, g - 6, 20, 6, s.stone);
      c.box(m - 4.5, H * 0.3, 9, g - 6 - H * 0.3, s.wall);
      for (double xx = m - 3; xx <= m + 3; xx += 2)
        c.line(pt(xx, H * 0.32), pt(xx, g - 6.5), 0.35, darken(s.wall, 0.15));
      c.box(m - 6, H * 0.27, 12, 2.5, s.trim);
      c.disc(pt(m, H * 0.1), 3, GOLD);
      c.poly({pt(m - 4, H * 0.27), pt(m - 2.5, H * 0.14), pt(m + 2.5, H * 0.14), pt(m + 4, H * 0.27)}, GOLD);
      c.line(pt(m + 2.5, H * 0.17), pt(m + 6, H * 0.04), 0.9, GOLD);
      c.glow(pt(m + 6, H * 0.04), 2.5, QColor("#FFE08A"), 0.6);
      break;
    }
    case 3: {  // a keep with a banner
      c.box(W * 0.18, H * 0.26, W * 0.64, g - H * 0.26, s.stone);
      // The last merlon starts at 0.72 W and ends at 0.82 W, exactly the right edge of the keep
      // (0.18 + 0.64). They are drawn unshaded, being too narrow for a side of their own to read
      // well.
      for (int i = 0; i < 4; ++i)
        c.box(W * 0.18 + i * W * 0.18, H * 0.21, W * 0.1, H * 0.05, s.stone, 0, false);
      c.fill(arch_path(m - 4, g - 11, 8, 11), darken(s.wood, 0.3));
      c.fill(arch_path(m - 1.5, H * 0.36, 3, 5), s.glass);
      c.line(pt(m, H * 0.21), pt(m, H * 0.02), 0.7, s.trim);
      c.poly({pt(m, H * 0.03), pt(m + 9, H * 0.07), pt(m, H * 0.11)}, s.accent);
      break;
    }
    case 4: {  // a cathedral dome with its lantern
      c.box(W * 0.1, H * 0.55, W * 0.8, g - H * 0.55, s.wall);
      for (int i = 0; i < 3; ++i) c.fill(arch_path(W * (0.2 + 0.25 * i), H * 0.66, 4, 8), s.glass);
      c.box(W * 0.22, H * 0.42, W * 0.56, H * 0.14, lighten(s.wall, 0.1));
      QPainterPath dome;
      dome.moveTo(W * 0.2, H * 0.43);
      // A Bézier curve does not reach its control points: the crown lies at 0.25 × 0.43 + 0.75 ×
      // 0.1 = 0.1825 of H, not at 0.1. The lantern's base at 0.19 H and the upper ends of the ribs
      // at 0.18 H depend on this height.
      dome.cubicTo(W * 0.2, H * 0.1, W * 0.8, H * 0.1, W * 0.8, H * 0.43);
      dome.closeSubpath();
      c.fill(dome, s.roof);
      c.p().save();
      // shade_round fills a plain rectangle, here one that runs past the canvas, so the clip is
      // what gives the shade the dome's shape. The save and restore around it keep the clip from
      // cutting off the lantern drawn next.
      c.p().setClipPath(dome);
      c.shade_round(QRectF(m + 3, 0, W, H), darken(s.roof, Art::SHADE));
      for (double k : {0.35, 0.5, 0.65})
        c.line(pt(W * k, H * 0.43), pt(m + (W * k - m) * 0.3, H * 0.18), 0.5, s.trim);
      c.p().restore();
      c.box(m - 2.5, H * 0.1, 5, H * 0.09, s.trim);
      c.disc(pt(m, H * 0.07), 1.6, GOLD);
      break;
    }
    case 5: {  // a brick clock tower
      c.box(W * 0.28, H * 0.22, W * 0.44, g - H * 0.22, s.wall);
      c.poly_shaded(QPolygonF({pt(W * 0.24, H * 0.23), pt(m, H * 0.02), pt(W * 0.76, H * 0.23)}), s.roof, m);
      c.disc(pt(m, H * 0.34), 6, QColor("#F6F0DC"));
      c.line(pt(m, H * 0.34), pt(m, H * 0.34 - 4), 0.7, QColor("#2E2A28"));
      c.line(pt(m, H * 0.34), pt(m + 3, H * 0.34 + 1), 0.7, QColor("#2E2A28"));
      c.fill(arch_path(m - 3.5, g - 10, 7, 10), darken(s.wall, 0.4));
      // The bands fall at 31, 37 and 43. The loop stops at g - 12 = 49, which keeps them above the
      // door, whose arch begins at g - 10 = 51.
      for (double yy = H * 0.5; yy < g - 12; yy += 6) c.line(pt(W * 0.28, yy), pt(W * 0.72, yy), 0.6, s.trim);
      break;
    }
    case 6: {  // a glass tower with a spire
      c.box(W * 0.26, H * 0.18, W * 0.48, g - H * 0.18, s.glass);
      for (double yy = H * 0.22; yy < g - 2; yy += 4)
        c.line(pt(W * 0.26, yy), pt(W * 0.74, yy), 0.35, s.trim);
      c.line(pt(m, H * 0.18), pt(m, H * 0.02), 0.8, s.metal);
      c.box(W * 0.36, H * 0.12, W * 0.28, H * 0.06, s.wall);
      c.line(pt(W * 0.32, H * 0.6), pt(W * 0.5, H * 0.3), 0.8, at_alpha(Qt::white, 0.6));
      break;
    }
    case 7: {  // a data obelisk with a screen
      c.poly_shaded(QPolygonF({pt(W * 0.3, g), pt(W * 0.38, H * 0.1), pt(m, H * 0.02), pt(W * 0.62, H * 0.1),
                               pt(W * 0.7, g)}),
                    s.wall, m + 2);
      c.box(W * 0.4, H * 0.3, W * 0.2, H * 0.3, darken(s.roof, 0.2), 1, false);
      for (double yy = H * 0.34; yy < H * 0.56; yy += 3)
        c.line(pt(W * 0.43, yy), pt(W * 0.55, yy), 0.8, s.glow);
      c.glow(pt(m, H * 0.05), 4, s.glow, 0.6);
      break;
    }
    case 8: {  // a neon tower
      for (int i = 0; i < 4; ++i) {
        const double w = W * (0.7 - 0.12 * i), y = g - (i + 1) * H * 0.2;
        c.box(m - w / 2, y, w, H * 0.2, s.wall);
        c.line(pt(m - w / 2 - 1.5, y + 0.4), pt(m + w / 2 + 1.5, y + 0.4), 1.1, i % 2 ? s.glow : s.accent);
      }
      // The mast starts at the top of the fourth tier, since four tiers of 0.2 H make 0.8 H. The
      // two figures must change together.
      c.line(pt(m, g - H * 0.8), pt(m, 1.5), 0.8, s.trim);
      c.glow(pt(m, 2), 4, s.accent, 0.7);
      c.disc(pt(m, 2), 1.2, s.accent, false);
      break;
    }
    case 9: {  // a rocket on its pad (it lifts off in the era vignette)
      c.box(W * 0.12, g - 3.5, W * 0.76, 3.5, s.metal, 0.8);
      QPainterPath body;
      body.moveTo(m - 7, g - 5);
      body.lineTo(m - 7, H * 0.32);
      body.cubicTo(m - 7, H * 0.14, m - 2, H * 0.05, m, H * 0.02);
      body.cubicTo(m + 2, H * 0.05, m + 7, H * 0.14, m + 7, H * 0.32);
      body.lineTo(m + 7, g - 5);
      body.closeSubpath();
      c.fill(body, s.wall);
      c.p().save();
      c.p().setClipPath(body);
      c.shade_round(QRectF(m + 1.5, 0, W, H), darken(s.wall, Art::SHADE));
      // The rectangle spans the whole width, and the clip cuts it to the nose cone. It comes after
      // the shade and paints over it, so the nose has one flat colour.
      c.p().fillRect(QRectF(0, H * 0.02, W, H * 0.16), s.accent);
      c.p().restore();
      // The clipped fills above covered the inner half of the ink line. Filling with transparent
      // paint changes no colour inside but draws the outline again; the same step is used below
      // wherever a clipped shape needs its edge back.
      c.fill(body, Qt::transparent);
      c.poly({pt(m - 7, g - 16), pt(m - 13, g - 5), pt(m - 7, g - 5)}, s.accent);
      // poly does not shade, so the right fin is given the darker colour by hand to match the
      // shaded side of the body.
      c.poly({pt(m + 7, g - 16), pt(m + 13, g - 5), pt(m + 7, g - 5)}, darken(s.accent, Art::SHADE));
      c.disc(pt(m, H * 0.34), 3.2, s.glass);
      c.disc(pt(m - 0.8, H * 0.33), 1, lighten(s.glass, 0.6), false);
      c.line(pt(m - 7, H * 0.55), pt(m + 7, H * 0.55), 0.9, s.trim);
      break;
    }
  }
}

// ---- trees (24 × 32) ----

void tree_draw(Canvas& c, const Style& s) {
  // On the 24 × 32 canvas g is 31 and m is 12. The trunk comes first in the eras that use the
  // helper below, so that the crown drawn over it hides its cut top.
  const double W = c.w(), H = c.h(), g = H - 1, m = W / 2;
  auto trunk = [&](double w, double top, const QColor& col = BARK) {
    // The trunk widens from w at the top to 1.2 w at the foot. For w = 4 it spans 10 to 14 above
    // and 9.6 to 14.4 below, and the shade starts at 12.4, a little right of the middle.
    c.poly_shaded(QPolygonF({pt(m - w * 0.6, g), pt(m - w / 2, top), pt(m + w / 2, top), pt(m + w * 0.6, g)}),
                  col, m + w * 0.1);
  };
  switch (s.era) {
    case 0: {  // a pine
      trunk(3, H * 0.6);
      const QColor pine("#4E8F52");
      for (int i = 0; i < 3; ++i) {
        // The tiers go from bottom to top. Each is 0.36 H tall but sits only 0.22 H above the
        // last, so it covers the tip of the one below by 0.14 H, about 4.5 units, and no trunk
        // shows between them.
        const double y0 = H * (0.78 - 0.22 * i), hw = W * (0.46 - 0.1 * i);
        c.poly_shaded(QPolygonF({pt(m - hw, y0), pt(m, y0 - H * 0.36), pt(m + hw, y0)}),
                      i % 2 ? lighten(pine, 0.06) : pine, m);
      }
      break;
    }
    case 1: {  // a date palm
      QPainterPath tr;
      tr.moveTo(m - 1.4, g);
      tr.quadTo(m - 3, H * 0.5, m + 0.5, H * 0.28);
      tr.lineTo(m + 2.4, H * 0.3);
      tr.quadTo(m - 0.6, H * 0.5, m + 1.4, g);
      tr.closeSubpath();
      c.fill(tr, QColor("#A07A4A"));
      for (double yy = H * 0.4; yy < g; yy += 2.5)
        c.line(pt(m - 1.8, yy), pt(m + 1.2, yy - 0.4), 0.35, QColor("#6A4E2E"));
      const QPointF top(m + 1.2, H * 0.27);
      for (int i = 0; i < 6; ++i) {
        // The angles run from 189° to 351°, and as y grows downwards these point up from the
        // crown. The H * 0.16 added to the tip then pulls the fan down: the first tip hangs almost
        // 4 units below the crown, while the fourth still rises about 2.6 above it.
        const double a = M_PI * (1.05 + i * 0.18);
        QPainterPath f;
        const QPointF tip = top + QPointF(std::cos(a) * W * 0.5, std::sin(a) * H * 0.25 + H * 0.16);
        f.moveTo(top);
        // The blade goes out along a high curve and comes back along a lower one. The gap between
        // the two control heights, 0.14 H and 0.04 H, makes its thickness, so equal values would
        // thin it much.
        f.quadTo(top + QPointF(std::cos(a) * W * 0.3, -H * 0.14), tip);
        f.quadTo(top + QPointF(std::cos(a) * W * 0.25, -H * 0.04), top);
        c.fill(f, i % 2 ? QColor("#5E9E48") : QColor("#4E8A3E"));
      }
      c.disc(top + QPointF(-1, 1.5), 1.2, QColor("#C8782A"), false);
      break;
    }
    case 2: {  // an olive tree: wide and silvery
      QPainterPath tr;
      tr.moveTo(m - 2.5, g);
      tr.cubicTo(m - 1, H * 0.75, m - 4, H * 0.6, m - 2, H * 0.45);
      tr.lineTo(m + 1.5, H * 0.45);
      tr.cubicTo(m + 0, H * 0.65, m + 3.5, H * 0.75, m + 2.5, g);
      tr.closeSubpath();
      c.fill(tr, QColor("#8A7058"));
      const QColor olive("#93A86A");
      foliage(c, m - 5, H * 0.4, 6, olive);
      foliage(c, m + 5, H * 0.38, 5.5, darken(olive, 0.05));
      // The middle clump is drawn last and lightest, so that it stands in front of the two at the
      // sides.
      foliage(c, m, H * 0.26, 6.5, lighten(olive, 0.05));
      break;
    }
    case 3: {  // a big oak
      trunk(4, H * 0.5);
      const QColor oak("#5FA050");
      foliage(c, m - 5, H * 0.42, 7, darken(oak, 0.05));
      foliage(c, m + 5, H * 0.42, 7, darken(oak, 0.1));
      foliage(c, m, H * 0.25, 8.5, oak);
      break;
    }
    case 4: {  // a cypress
      trunk(2.4, H * 0.8);
      QPainterPath cy;
      cy.moveTo(m, 1);
      cy.cubicTo(m + W * 0.34, H * 0.3, m + W * 0.3, H * 0.7, m, H * 0.86);
      cy.cubicTo(m - W * 0.3, H * 0.7, m - W * 0.34, H * 0.3, m, 1);
      c.fill(cy, QColor("#3F7A48"));
      c.p().save();
      c.p().setClipPath(cy);
      c.shade_round(QRectF(m + 1, 0, W, H), darken(QColor("#3F7A48"), Art::SHADE));
      c.p().restore();
      // The shade covered the inner half of the outline on the right, so the edge is drawn again.
      // The width 0.5 and alpha 0.62 repeat the canvas's starting ink by hand and would not follow
      // a change made there; the poplar below does the same.
      c.stroke(cy, 0.5, at_alpha(Art::INK, 0.62));
      break;
    }
    case 5: {  // a poplar, a little sooty
      trunk(2.6, H * 0.7);
      QPainterPath po;
      po.addEllipse(QPointF(m, H * 0.42), W * 0.26, H * 0.4);
      c.fill(po, QColor("#7A9A58"));
      c.p().save();
      c.p().setClipPath(po);
      c.shade_round(QRectF(m + 1.5, 0, W, H), darken(QColor("#7A9A58"), Art::SHADE));
      c.p().restore();
      c.stroke(po, 0.5, at_alpha(Art::INK, 0.62));
      break;
    }
    case 6: {  // a round street tree in a planter
      trunk(2.2, H * 0.55);
      // Drawn after the trunk, so that the planter hides its foot. At 10 units it is far wider
      // than the trunk's 2.64 at the ground.
      c.box(m - 5, g - 3, 10, 3, QColor("#B8BCC2"), 0.5);
      foliage(c, m, H * 0.35, 9, QColor("#6CB860"));
      break;
    }
    case 7: {  // a trimmed cube topiary
      trunk(2.2, H * 0.6);
      c.box(m - 4.5, g - 3, 9, 3, QColor("#F3F7F7"), 0.5);
      c.box(m - 9, H * 0.14, 18, H * 0.46, QColor("#66C070"), 3);
      c.p().fillRect(QRectF(m - 8, H * 0.2, 6, 1.2), lighten(QColor("#66C070"), 0.3));
      break;
    }
    case 8: {  // a neon tree
      trunk(2.4, H * 0.55, QColor("#4A4266"));
      const QColor pink("#C95AC0"), cyan("#5FC8E8");
      foliage(c, m - 4, H * 0.4, 6, darken(pink, 0.15));
      foliage(c, m + 4, H * 0.42, 6, darken(cyan, 0.2));
      foliage(c, m, H * 0.26, 7, pink);
      for (int i = 0; i < 5; ++i)
        c.glow(pt(m - 6 + i * 3, H * (0.25 + 0.04 * (i % 3))), 1.4, QColor("#FFE0FF"), 0.8);
      break;
    }
    case 9: {  // an alien mushroom tree: a tall stem under a close cap, a shelf cap on the right
      const QColor stem("#E0D4F0"), violet("#8A5AC8");
      QPainterPath st;
      st.moveTo(m - 2.2, g);
      st.quadTo(m - 3, H * 0.62, m - 1.3, H * 0.3);
      st.lineTo(m + 1.3, H * 0.3);
      st.quadTo(m + 2.6, H * 0.62, m + 2.2, g);
      st.closeSubpath();
      c.fill(st, stem);
      c.p().save();
      c.p().setClipPath(st);
      c.shade_round(QRectF(m + 0.6, 0, W, H), darken(stem, Art::SHADE));
      c.p().restore();
      c.fill(st, Qt::transparent);
      // Draws one domed cap between l and r, with its shade and a renewed outline. Here top is the
      // height of the control points and not of the cap itself: for the large cap, 0.02 H gives a
      // crown at about 0.105 H.
      const auto cap = [&](double l, double r, double top, double base, const QColor& col) {
        QPainterPath cp;
        cp.moveTo(l, base);
        cp.cubicTo(l, top, r, top, r, base);
        // The lower edge bends upwards to make the cap hollow. A quadratic curve goes halfway to
        // its control point, so the middle rises by 0.11 of base - top, about 1.2 units for the
        // large cap.
        cp.quadTo((l + r) / 2, base - (base - top) * 0.22, l, base);
        c.fill(cp, col);
        c.p().save();
        c.p().setClipPath(cp);
        c.shade_round(QRectF((l + r) / 2 + 1.5, 0, W, H), darken(col, Art::SHADE));
        c.p().restore();
        c.fill(cp, Qt::transparent);
      };
      // The shelf cap begins at m + 0.8, inside the stem, so that it seems to grow out of it. The
      // large cap must also come after the stem, because it hides the stem's flat top at 0.3 H.
      cap(m + 0.8, m + 8.2, H * 0.47, H * 0.6, lighten(violet, 0.08));
      cap(m - 7.6, m + 7.6, H * 0.02, H * 0.36, violet);
      // The first three dots lie on the large cap and the last, at 0.53 H, on the shelf cap. They
      // need to move with the caps.
      for (QPointF d :
           {pt(m - 3.6, H * 0.2), pt(m + 1.8, H * 0.12), pt(m + 4.4, H * 0.26), pt(m + 5, H * 0.53)}) {
        c.glow(d, 1.8, QColor("#9FE6FF"), 0.6);
        c.disc(d, 0.8, QColor("#DFF8FF"), false);
      }
      break;
    }
  }
}

// ---- decor props (20 × 18) ----

void decor_draw(Canvas& c, const Style& s, int which) {
  const double W = c.w(), H = c.h(), g = H - 1, m = W / 2;
  // Gives each era two neighbouring numbers, with which counted from 1: era 3 gives 6 for which =
  // 1 and 7 for which = 2. A which of 0 would pick the second prop of the era before, and a result
  // outside 0 to 19 draws nothing.
  const int k = s.era * 2 + which - 1;
  switch (k) {
    case 0:  // campfire ring
      for (int i = 0; i < 5; ++i) c.disc(pt(m - 6 + i * 3, g - 1.5 - (i % 2) * 0.6), 1.8, s.stone);
      c.line(pt(m - 4, g - 2), pt(m + 4, g - 5), 1.2, s.wood);
      c.line(pt(m + 4, g - 2), pt(m - 4, g - 5), 1.2, darken(s.wood, 0.1));
      c.glow(pt(m, g - 6), 5, QColor("#FF9A3C"), 0.4);
      // Two unlined flames, the smaller and paler one on top, are drawn after the logs and the
      // glow so that the fire stands in front of both.
      c.poly({pt(m - 2.5, g - 3.5), pt(m, g - 11), pt(m + 2.5, g - 3.5)}, QColor("#F28A3C"), false);
      c.poly({pt(m - 1.2, g - 3.5), pt(m, g - 7.5), pt(m + 1.2, g - 3.5)}, QColor("#FFD36A"), false);
      break;
    case 1:  // a rock with a bone
      c.poly_shaded(QPolygonF({pt(2, g), pt(4, g - 8), pt(10, g - 11), pt(16, g - 7), pt(18, g)}), s.stone,
                    11);
      c.line(pt(5, g - 1), pt(13, g - 3), 1.6, QColor("#F4EEE0"));
      c.disc(pt(5, g - 1), 1.2, QColor("#F4EEE0"), false);
      c.disc(pt(13, g - 3), 1.2, QColor("#F4EEE0"), false);
      break;
    case 2:
    case 4: {  // amphorae
      for (int i = 0; i < 2; ++i) {
        // The first jar is 0.75 H tall and the second 0.6 H, so 13.5 and 10.8 units, with centres
        // 8 units apart. Eras 1 and 2 share this drawing for which = 1.
        const double cx = m - 4 + i * 8, hh = H * (0.75 - 0.15 * i);
        QPainterPath a;
        a.moveTo(cx - 1, g);
        a.cubicTo(cx - 5, g - hh * 0.3, cx - 4, g - hh * 0.8, cx - 1.2, g - hh * 0.85);
        a.lineTo(cx - 1.2, g - hh);
        a.lineTo(cx + 1.2, g - hh);
        a.lineTo(cx + 1.2, g - hh * 0.85);
        a.cubicTo(cx + 4, g - hh * 0.8, cx + 5, g - hh * 0.3, cx + 1, g);
        a.closeSubpath();
        c.fill(a, i ? QColor("#C8784A") : QColor("#B86A3E"));
        c.line(pt(cx - 3.2, g - hh * 0.5), pt(cx + 3.2, g - hh * 0.5), 0.6, QColor("#3E2A22"));
      }
      break;
    }
    case 3:  // a reed basket of fruit
      c.box(m - 6, g - 5, 12, 5, QColor("#C9A060"), 1.5);
      for (int i = 0; i < 4; ++i)
        c.disc(pt(m - 4 + i * 2.6, g - 6), 1.6, i % 2 ? QColor("#E0505A") : QColor("#F2C14E"));
      c.line(pt(m - 5, g - 2.5), pt(m + 5, g - 2.5), 0.5, QColor("#8A6236"));
      break;
    case 5:  // a bust on a plinth
      c.box(m - 3.5, g - 7, 7, 7, s.stone);
      c.disc(pt(m, g - 11.5), 2.8, QColor("#F3EEE2"));
      c.poly({pt(m - 3.5, g - 7), pt(m - 2, g - 9.5), pt(m + 2, g - 9.5), pt(m + 3.5, g - 7)},
             QColor("#F3EEE2"));
      break;
    case 6:  // a barrel and a cart wheel
      barrel(c, s, m - 3, g, 6, 8);
      c.disc(pt(m + 5, g - 5), 5, s.wood);
      c.disc(pt(m + 5, g - 5), 3.6, darken(s.wood, 0.25), false);
      for (int i = 0; i < 4; ++i) {
        // Each line is a whole diameter, so four of them, 45° apart, make eight spokes. Their half
        // length of 3.6 equals the radius of the dark inner disc and ends them at the rim.
        const double a = i * M_PI / 4;
        c.line(pt(m + 5 - std::cos(a) * 3.6, g - 5 - std::sin(a) * 3.6),
               pt(m + 5 + std::cos(a) * 3.6, g - 5 + std::sin(a) * 3.6), 0.6, s.wood);
      }
      break;
    case 7:  // a well
      c.box(m - 5, g - 5, 10, 5, s.stone, 1);
      c.line(pt(m - 4, g - 5), pt(m - 4, g - 12), 0.8, s.wood);
      c.line(pt(m + 4, g - 5), pt(m + 4, g - 12), 0.8, s.wood);
      c.poly_shaded(QPolygonF({pt(m - 6, g - 11.5), pt(m, g - 15.5), pt(m + 6, g - 11.5)}), s.roof, m);
      c.line(pt(m, g - 11.5), pt(m, g - 7), 0.4, s.trim);
      break;
    case 8:  // a fountain
      c.oval(pt(m, g - 2), 8, 2.6, s.stone, true);
      c.oval(pt(m, g - 2.6), 6.5, 1.6, QColor("#8EC5EA"));
      // The pillar ends at g - 2, inside the water, and is drawn after it so that it seems to
      // stand in the basin. The upper bowl then covers the pillar's top, and the jets fall in
      // front.
      c.box(m - 1, g - 9, 2, 7, s.stone, 0, false);
      c.oval(pt(m, g - 9), 3.5, 1.1, s.stone, true);
      c.line(pt(m, g - 10), pt(m - 3, g - 6), 0.5, QColor("#BFE3FA"));
      c.line(pt(m, g - 10), pt(m + 3, g - 6), 0.5, QColor("#BFE3FA"));
      break;
    case 9:  // an urn of flowers
      c.poly_shaded(QPolygonF({pt(m - 4, g - 7), pt(m + 4, g - 7), pt(m + 2.5, g), pt(m - 2.5, g)}),
                    QColor("#D9CBB3"), m + 1);
      foliage(c, m, g - 9, 4, LEAF);
      for (int i = 0; i < 3; ++i)
        c.disc(pt(m - 2.5 + i * 2.5, g - 11 + (i % 2)), 1.1, i == 1 ? GOLD : QColor("#E56B6F"), false);
      break;
    case 10:  // coal cart
      c.box(m - 6, g - 6, 12, 4.5, s.metal, 0.5);
      for (int i = 0; i < 4; ++i) c.disc(pt(m - 4 + i * 2.6, g - 6.5), 1.5, QColor("#2E2C30"), false);
      c.disc(pt(m - 3.5, g - 1.2), 1.3, QColor("#3E3A36"));
      c.disc(pt(m + 3.5, g - 1.2), 1.3, QColor("#3E3A36"));
      break;
    case 11:  // a water pump
      c.box(m - 1.8, g - 10, 3.6, 10, s.metal, 0.5);
      c.line(pt(m + 1.8, g - 8), pt(m + 6, g - 11), 0.8, s.metal);
      c.line(pt(m - 1.8, g - 7), pt(m - 4.5, g - 6), 0.9, s.metal);
      c.box(m - 7, g - 2, 6, 2, darken(s.wood, 0.1), 0.3);
      break;
    case 12:  // a park bench
      c.box(m - 8, g - 6, 16, 1.8, QColor("#B07A4A"), 0.3);
      c.box(m - 8, g - 10, 16, 2.4, QColor("#B07A4A"), 0.3);
      c.line(pt(m - 6.5, g - 4.5), pt(m - 6.5, g), 0.9, QColor("#3E3A36"));
      c.line(pt(m + 6.5, g - 4.5), pt(m + 6.5, g), 0.9, QColor("#3E3A36"));
      break;
    case 13:  // a post box
      c.box(m - 3, g - 11, 6, 11, QColor("#D84A3A"), 2.5);
      c.line(pt(m - 1.8, g - 7), pt(m + 1.8, g - 7), 0.6, QColor("#3E2A22"));
      break;
    case 14:  // a charging post
      c.box(m - 2.5, g - 12, 5, 12, s.wall, 1);
      c.box(m - 1.6, g - 10.5, 3.2, 3, darken(s.roof, 0.2), 0.4, false);
      c.line(pt(m - 1, g - 9), pt(m + 1, g - 9), 0.6, s.glow);
      c.line(pt(m + 2.5, g - 5), pt(m + 6, g - 1), 0.6, QColor("#3E3A36"));
      break;
    case 15:  // a recycling bin with a screen
      c.box(m - 4, g - 9, 8, 9, s.trim, 1.5);
      c.p().fillRect(QRectF(m - 2.5, g - 7.5, 5, 2), s.glow);
      c.line(pt(m - 4, g - 9), pt(m + 4, g - 9), 0.9, lighten(s.trim, 0.3));
      break;
    case 16:  // a holo sign
      c.line(pt(m, g), pt(m, g - 6), 1.0, s.trim);
      // The panel is see-through, so it is drawn without the shaded side.
      c.box(m - 7, g - 15, 14, 9, at_alpha(s.accent, 0.35), 1, false);
      // Traces the same rectangle and corner radius as the box above. At 0.7 units this line is
      // wider than the 0.5 of the ink outline and covers it with the accent colour; if one
      // rectangle moves, the other must follow.
      c.stroke(
          [&] {
            QPainterPath p;
            p.addRoundedRect(QRectF(m - 7, g - 15, 14, 9), 1, 1);
            return p;
          }(),
          0.7, s.accent);
      c.line(pt(m - 4.5, g - 12), pt(m + 3, g - 12), 0.8, s.glow);
      c.line(pt(m - 4.5, g - 9.5), pt(m + 1, g - 9.5), 0.8, s.glow);
      break;
    case 17:  // a vending machine
      c.box(m - 4.5, g - 14, 9, 14, s.wall, 1);
      c.p().fillRect(QRectF(m - 3, g - 12.5, 4, 8), at_alpha(s.glow, 0.8));
      c.p().fillRect(QRectF(m + 1.8, g - 12, 1.4, 1.4), s.accent);
      c.glow(pt(m - 1, g - 8.5), 4, s.glow, 0.3);
      break;
    case 18:  // a crystal cluster
      for (int i = 0; i < 3; ++i) {
        // The centres are 4 units apart and the heights are 8, 13 and 8, so the middle crystal
        // towers over its neighbours. The split at cx gives each one a light and a dark facet.
        const double cx = m - 4 + i * 4, hh = 8 + (i == 1 ? 5 : 0);
        c.poly_shaded(QPolygonF({pt(cx - 2.2, g), pt(cx - 1.6, g - hh * 0.8), pt(cx, g - hh),
                                 pt(cx + 1.6, g - hh * 0.8), pt(cx + 2.2, g)}),
                      i == 1 ? QColor("#B99CF0") : QColor("#9FE6FF"), cx);
      }
      c.glow(pt(m, g - 6), 6, QColor("#C9B8FF"), 0.3);
      break;
    case 19:  // a dish antenna
      c.line(pt(m, g), pt(m, g - 7), 1.0, s.metal);
      c.box(m - 4, g - 2, 8, 2, s.metal, 0.3);
      {
        QPainterPath dish;
        dish.moveTo(m - 7, g - 13);
        // Two curves between the same end points, one bending deeper than the other, enclose the
        // thin bowl of the dish. The feed arm drawn afterwards starts inside it.
        dish.quadTo(m - 2, g - 4, m + 6, g - 8);
        dish.quadTo(m - 1, g - 9, m - 7, g - 13);
        c.fill(dish, s.wall);
      }
      c.line(pt(m - 1, g - 9), pt(m + 2, g - 13), 0.5, s.metal);
      c.glow(pt(m + 2, g - 13), 1.6, s.accent, 0.8);
      break;
  }
}

// ---- job-scene props, clouds, greenery, vehicles ----

QImage prop(std::string_view key) {
  // Each branch makes a canvas of its own size, so the coordinates here are plain design units and
  // not shares of W and H. A key that matches no branch gives a null QImage, which callers can
  // tell by isNull().
  if (key == "prop_rock") {
    Canvas c(40, 26, PX);
    c.poly_shaded(QPolygonF({pt(1, 25), pt(4, 12), pt(13, 4), pt(24, 2), pt(33, 8), pt(39, 18), pt(39, 25)}),
                  QColor("#9A948C"), 24);
    // The lit top face shares three corners with the rock's outline. If those corners move, both
    // polygons need the change.
    c.poly({pt(4, 12), pt(13, 4), pt(24, 2), pt(18, 10)}, QColor("#B4AEA6"), false);
    c.line(pt(14, 14), pt(21, 18), 0.7, QColor("#6E6A66"));
    c.line(pt(26, 10), pt(30, 16), 0.6, QColor("#6E6A66"));
    c.disc(pt(10, 19), 1.4, QColor("#E8C25A"), false);  // a glint of ore
    c.disc(pt(30, 21), 1.1, QColor("#E8C25A"), false);
    return c.done();
  }
  if (key == "prop_anvil") {
    Canvas c(40, 28, PX);
    c.box(13, 14, 14, 13, QColor("#5A4A3A"), 1);  // the block
    QPolygonF top;
    top << pt(2, 5) << pt(36, 5) << pt(33, 10) << pt(28, 11) << pt(28, 14) << pt(12, 14) << pt(12, 11)
        << pt(6, 10);
    c.poly_shaded(top, QColor("#5E6470"), 26);
    c.p().fillRect(QRectF(6, 5, 28, 1.6), QColor("#8C929A"));
    return c.done();
  }
  if (key == "prop_cauldron") {
    Canvas c(30, 26, PX);
    c.line(pt(8, 25), pt(6, 18), 1.4, QColor("#3E3A36"));
    c.line(pt(22, 25), pt(24, 18), 1.4, QColor("#3E3A36"));
    QPainterPath pot;
    pot.moveTo(2, 6);
    pot.lineTo(28, 6);
    pot.cubicTo(29, 18, 22, 24, 15, 24);
    pot.cubicTo(8, 24, 1, 18, 2, 6);
    c.fill(pot, QColor("#4A4E56"));
    c.p().save();
    c.p().setClipPath(pot);
    c.p().fillRect(QRectF(18, 0, 20, 30), darken(QColor("#4A4E56"), Art::SHADE));
    c.p().restore();
    // Brings back the outline that the clipped shade covered. The rim comes after it: its ellipse
    // spans x = 2 to 28, just the width of the pot's mouth, and hides the straight upper edge.
    c.fill(pot, Qt::transparent);
    c.oval(pt(15, 6), 13, 2.4, QColor("#3A3E46"), true);
    // The stew is a smaller ellipse set 0.3 units lower, which leaves the dark rim showing around
    // it.
    c.oval(pt(15, 6.3), 11, 1.6, QColor("#E0A058"));  // the stew
    return c.done();
  }
  if (key == "prop_alchemy") {
    Canvas c(40, 40, PX);
    c.box(2, 24, 36, 3, QColor("#A86F42"), 0.5);
    c.line(pt(5, 27), pt(5, 39), 1.4, darken(QColor("#A86F42"), 0.2));
    c.line(pt(35, 27), pt(35, 39), 1.4, darken(QColor("#A86F42"), 0.2));
    // A round flask, a tall one and a coil.
    c.disc(pt(11, 18.5), 5.5, QColor("#9B7BC8"));
    c.box(9.8, 8, 2.4, 6, QColor("#DDE8EE"), 0, false);
    c.box(20, 10, 4, 14, QColor("#E56B6F"), 1.5);
    c.box(20.6, 6, 2.8, 4, QColor("#DDE8EE"), 0, false);
    c.disc(pt(31, 20), 4, QColor("#9BE37A"));
    c.line(pt(31, 16), pt(31, 9), 0.8, QColor("#DDE8EE"));
    c.line(pt(31, 9), pt(23, 7), 0.8, QColor("#DDE8EE"));
    c.disc(pt(9.5, 17), 1.5, at_alpha(Qt::white, 0.7), false);
    return c.done();
  }
  if (key == "prop_herbs") {
    Canvas c(46, 17, PX);
    c.box(1, 11, 44, 5.5, QColor("#7A5232"), 1.5);
    for (int i = 0; i < 7; ++i) {
      const double x = 4.5 + i * 6.1;
      foliage(c, x, 8.5, 3.4, i % 2 ? darken(LEAF, 0.1) : LEAF);
      // Puts a blossom on the plants 0, 3 and 6, the two ends and the middle of the row.
      if (i % 3 == 0) c.disc(pt(x + 1, 6), 1, QColor("#B9A3E3"), false);
    }
    return c.done();
  }
  if (key == "prop_wheat_a" || key == "prop_wheat_b") {
    const bool ripe = key == "prop_wheat_b";
    Canvas c(48, ripe ? 30 : 16, PX);
    const double g = c.h() - 1;
    c.box(0.5, g - 2.5, 47, 2.5, QColor("#7A5232"), 1);
    for (int i = 0; i < 12; ++i) {
      // Here top is a y value, so a smaller one means a taller stalk. The remainders vary the
      // heights in a fixed pattern: 3, 4, 5 for the ripe field and 4, 6 for the green one.
      const double x = 2.5 + i * 3.8, top = ripe ? 3 + (i % 3) : 4 + (i % 2) * 2;
      const QColor stem = ripe ? QColor("#C9A040") : QColor("#7CC36A");
      // The stalks start at g - 2, half a unit inside the soil box, so that no gap shows at their
      // feet.
      c.line(pt(x, g - 2), pt(x + 0.6, top + 2), 0.8, stem);
      if (ripe)
        c.oval(pt(x + 0.8, top + 2.5), 1.2, 3, QColor("#F2C14E"), true);
      else
        c.oval(pt(x + 1.6, top + 4), 1.6, 0.8, lighten(stem, 0.1));
    }
    return c.done();
  }
  if (key == "prop_fish") {
    Canvas c(16, 9, PX);
    QPainterPath body;
    body.moveTo(1.5, 4.5);
    body.cubicTo(4, 0.5, 10, 0.5, 12, 4.5);
    body.cubicTo(10, 8.5, 4, 8.5, 1.5, 4.5);
    c.fill(body, QColor("#7FA8C8"));
    c.poly({pt(11.5, 4.5), pt(15.5, 1.5), pt(15.5, 7.5)}, QColor("#6A92B4"));
    c.disc(pt(4, 3.8), 0.7, QColor("#2E2A28"), false);
    c.line(pt(5, 6), pt(10, 6), 0.5, QColor("#F4F1EA"));
    return c.done();
  }
  if (key == "prop_drone") {
    Canvas c(20, 10, PX);
    c.line(pt(2, 3), pt(18, 3), 0.8, QColor("#3E3A46"));
    c.oval(pt(3, 2.2), 3, 0.8, at_alpha(QColor("#C9D3D6"), 0.9), true);
    c.oval(pt(17, 2.2), 3, 0.8, at_alpha(QColor("#C9D3D6"), 0.9), true);
    c.box(6, 3, 8, 4.5, QColor("#E8E6F2"), 2);
    c.disc(pt(10, 8), 1.3, QColor("#5FE6FF"));
    return c.done();
  }
  return {};
}

QImage cloud(int which) {
  // Size 1 is the large cloud; other values give the small one.
  Canvas c(which == 1 ? 40 : 30, which == 1 ? 20 : 16, PX);
  // The fainter ink has to be set before the fill below, which reads it for the outline.
  c.set_ink(at_alpha(Art::INK, 0.18), 0.5);
  const double W = c.w(), H = c.h();
  QPainterPath path;
  path.addEllipse(QPointF(W * 0.3, H * 0.62), W * 0.22, H * 0.32);
  path.addEllipse(QPointF(W * 0.55, H * 0.45), W * 0.25, H * 0.4);
  path.addEllipse(QPointF(W * 0.76, H * 0.64), W * 0.18, H * 0.28);
  path.addRoundedRect(QRectF(W * 0.1, H * 0.6, W * 0.8, H * 0.34), H * 0.17, H * 0.17);
  // The puffs overlap. The default odd-even rule would leave holes where two of them meet, so the
  // winding rule must be set before the path is simplified.
  path.setFillRule(Qt::WindingFill);
  // Merges the four shapes into one outline; without this the ink would also trace the arcs inside
  // the cloud.
  path = path.simplified();
  c.fill(path, Qt::white);
  c.p().save();
  c.p().setClipPath(path);
  c.p().fillRect(QRectF(0, H * 0.75, W, H), QColor("#E4ECF4"));
  c.p().restore();
  return c.done();
}

QImage greenery(std::string_view key) {
  if (key == "cozy_garden") {
    Canvas c(18, 10, PX);
    c.box(0.5, 4, 17, 5.5, QColor("#7A5232"), 1);
    for (int i = 0; i < 4; ++i) {
      const double x = 2.8 + i * 4.1;
      // The odd places hold pumpkins and the even ones leaves, in a row 4.1 units apart.
      if (i % 2)
        c.disc(pt(x, 4.5), 1.7, QColor("#E8763A"));  // pumpkins
      else
        foliage(c, x, 3.6, 2.1, LEAF);
    }
    // The pickets stand at 0.8, 3.6 and so on up to 17.6, seven in all. The fence is drawn last
    // because it stands in front of the plants.
    for (double x = 0.8; x < 18; x += 2.8) c.line(pt(x, 9.5), pt(x, 6.5), 0.6, QColor("#C8A070"));
    c.line(pt(0.5, 7.5), pt(17.5, 7.5), 0.5, QColor("#C8A070"));
    return c.done();
  }
  if (key == "cozy_flowers") {
    Canvas c(14, 12, PX);
    foliage(c, 7, 8, 4.5, LEAF);
    const QColor cols[] = {QColor("#F2C14E"), QColor("#E56B6F"), QColor("#B9A3E3"), QColor("#F4F1EA")};
    const QPointF at[] = {pt(4, 5.5), pt(8, 4), pt(10.5, 6.5), pt(6.5, 7.5)};
    // The two arrays are read side by side, so they must keep the same length as this loop's
    // bound.
    for (int i = 0; i < 4; ++i) {
      for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5;
        // The five petals lie 72° apart, 1.1 units from the centre. Neighbours are about 1.3 units
        // apart and 1.8 wide, so they overlap into one flower, and the pale heart is laid over
        // them afterwards.
        c.oval(at[i] + QPointF(std::cos(a) * 1.1, std::sin(a) * 1.1), 0.9, 0.9, cols[i]);
      }
      c.oval(at[i], 0.6, 0.6, QColor("#FFE9A8"));
    }
    return c.done();
  }
  if (key == "stellar_bush") {
    Canvas c(14, 14, PX);
    for (int i = 0; i < 5; ++i) {
      const double x = 2.5 + i * 2.3, top = 3 + (i % 2) * 2.5;
      c.line(pt(7, 13), pt(x, top + 1), 0.7, QColor("#7A5AB0"));
      c.glow(pt(x, top), 2.2, QColor("#9FE6FF"), 0.5);
      c.disc(pt(x, top), 1.1, i % 2 ? QColor("#C9A6EE") : QColor("#9FE6FF"));
    }
    // The stems all start at (7, 13); the mound is drawn last to hide the point where they meet.
    c.oval(pt(7, 12.5), 5, 1.4, QColor("#6A4E8A"), true);
    return c.done();
  }
  return {};
}

QImage vehicle(std::string_view kind) {
  if (kind == "cart") {  // a merchant's cart with a canopy
    Canvas c(34, 26, PX);
    c.box(4, 10, 24, 9, QColor("#A86F42"), 1);
    QPainterPath canopy;
    canopy.moveTo(5, 10);
    canopy.cubicTo(5, 0, 27, 0, 27, 10);
    canopy.closeSubpath();
    c.fill(canopy, QColor("#F4EAD4"));
    c.p().save();
    c.p().setClipPath(canopy);
    // The stripes start at 7, 13, 19 and 25. The last would reach 28, one unit past the canopy,
    // and the clip trims it at the edge.
    for (double x = 7; x < 27; x += 6) c.p().fillRect(QRectF(x, 0, 3, 10), QColor("#E56B6F"));
    c.p().restore();
    // Draws the canopy's outline again, as the stripes covered its inner half.
    c.fill(canopy, Qt::transparent);
    c.line(pt(28, 15), pt(33.5, 17), 1, QColor("#7A4E2E"));
    c.disc(pt(10, 20), 4.5, QColor("#7A4E2E"));
    c.disc(pt(10, 20), 1.2, QColor("#F2C14E"), false);
    c.disc(pt(23, 20.5), 4, QColor("#7A4E2E"));
    c.disc(pt(23, 20.5), 1.1, QColor("#F2C14E"), false);
    c.disc(pt(16, 8), 2, QColor("#F2C14E"));
    return c.done();
  }
  if (kind == "drone") {  // a delivery drone with its parcel
    Canvas c(34, 24, PX);
    c.line(pt(3, 5), pt(31, 5), 1.2, QColor("#3E3A46"));
    for (double x : {4.0, 30.0}) {
      c.line(pt(x, 5), pt(x, 2.5), 0.9, QColor("#3E3A46"));
      c.oval(pt(x, 2.2), 5, 1.1, at_alpha(QColor("#C9D3D6"), 0.9), true);
    }
    c.box(10, 5, 14, 6, QColor("#E8E6F2"), 2.5);
    c.disc(pt(17, 8), 1.4, QColor("#5FE6FF"));
    c.line(pt(13, 11), pt(13, 14), 0.6, QColor("#3E3A46"));
    c.line(pt(21, 11), pt(21, 14), 0.6, QColor("#3E3A46"));
    // The parcel starts at y = 14, where the two cords from the body end, so its position and
    // their length belong together.
    c.box(11, 14, 12, 8.5, QColor("#C8965A"), 0.6);
    c.line(pt(17, 14), pt(17, 22.5), 0.8, QColor("#F4EAD4"));
    return c.done();
  }
  return {};
}

}  // namespace

QImage shrine(int era) {
  // At 4.5 pixels per unit the image is 189 × 279 pixels. The drawing function reads its size from
  // the canvas in units, so the density can change without touching the shapes.
  Canvas c(42, 62, 4.5);
  shrine_draw(c, style(era));
  return c.done();
}

QImage tree(int era) {
  Canvas c(24, 32, 5);
  tree_draw(c, style(era));
  return c.done();
}

QImage decor(int era, int which) {
  Canvas c(20, 18, 5);
  // The which argument is expected to be 1 or 2, as decor_draw counts from 1.
  decor_draw(c, style(era), which);
  return c.done();
}

// Tells where a prop touches the ground, as shares of its image: the empty strip below the feet by
// height, then the left and right ends of the feet by width. The anvil gives 1/28, 13/40 and
// 27/40, because its block ends at y = 27 of 28 and spans x = 13 to 27; the wider top does not
// count. These figures are copied by hand, so a change to a drawing or its canvas needs one here.
Footing footing(std::string_view key) {
  // The props stand on their bottom row; these are the feet of each drawing above.
  struct Row {
    std::string_view key;
    Footing f;
  };
  static constexpr Row ROWS[] = {
      {"prop_rock", {1.0 / 26, 1.0 / 40, 39.0 / 40}},     {"prop_anvil", {1.0 / 28, 13.0 / 40, 27.0 / 40}},
      {"prop_cauldron", {1.0 / 26, 6.0 / 30, 24.0 / 30}}, {"prop_alchemy", {1.0 / 40, 4.0 / 40, 36.0 / 40}},
      {"prop_herbs", {0.5 / 17, 1.0 / 46, 45.0 / 46}},    {"prop_wheat_a", {1.0 / 16, 0.5 / 48, 47.5 / 48}},
      {"prop_wheat_b", {1.0 / 30, 0.5 / 48, 47.5 / 48}},
  };
  for (const auto& r : ROWS)
    if (r.key == key) return r.f;
  // Keys without a row, such as prop_fish and prop_drone, get a value-initialised Footing.
  return {};
}

QImage misc(std::string_view key) {
  // substr from position 0 is valid for short and even empty keys, which just fail the comparison.
  // The whole key is passed on, prefix included, as prop compares full names.
  if (key.substr(0, 5) == "prop_") return prop(key);
  if (key == "cloud1") return cloud(1);
  if (key == "cloud3") return cloud(3);
  // A new drawing in greenery also needs its key in this list, or the call falls through to the
  // null image at the end.
  if (key == "cozy_garden" || key == "cozy_flowers" || key == "stellar_bush") return greenery(key);
  if (key == "surprise_cart") return vehicle("cart");
  if (key == "surprise_drone") return vehicle("drone");
  return {};
}

}  // namespace tarrowen::Sprites
