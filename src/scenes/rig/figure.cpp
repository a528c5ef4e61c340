#include "scenes/rig/figure.hpp"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "scenes/art.hpp"

namespace tarrowen::Rig {

using Art::at_alpha;
using Art::darken;
using Art::lighten;

namespace {

const QColor INKC = at_alpha(Art::INK, 0.7);
constexpr double OUT = 0.9;  // outline width around limbs and shapes (units)

QPointF dir(double a) { return QPointF(std::cos(a), std::sin(a)); }
QPointF perp(QPointF v) { return QPointF(-v.y(), v.x()); }
double len(QPointF v) { return std::hypot(v.x(), v.y()); }

// Two-bone reach from a to target with bone lengths l1, l2; bend > 0 puts the
// middle joint on the left of the line a -> target (seen in rig space).
QPointF reach(QPointF a, QPointF target, double l1, double l2, double bend) {
  QPointF d = target - a;
  double dist = std::clamp(len(d), 0.01, l1 + l2 - 0.01);
  const double base = std::atan2(d.y(), d.x());
  const double cosang = std::clamp((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist), -1.0, 1.0);
  const double ang = base + (bend > 0 ? 1 : -1) * std::acos(cosang);
  return a + dir(ang) * l1;
}

double tool_length(Tool t) {
  switch (t) {
    case Tool::Axe:
      return 30;
    case Tool::Pick:
      return 29;
    case Tool::Hoe:
      return 32;
    case Tool::Hammer:
      return 19;
    case Tool::Sword:
      return 34;
    case Tool::Club:
      return 20;
    case Tool::Rod:
      return 84;
    case Tool::Sickle:
      return 14;
    case Tool::Ladle:
      return 24;
    default:
      return 0;
  }
}

// The working point of a tool in its own frame (x along the handle from the grip).
QPointF tool_point(Tool t) {
  switch (t) {
    case Tool::Axe:
      return {34.5, -5};
    case Tool::Pick:
      return {30.5, -16.5};
    case Tool::Hoe:
      return {32.5, -12.5};
    case Tool::Hammer:
      return {17.5, -8};
    case Tool::Sword:
      return {34, 0};
    case Tool::Club:
      return {21, 0};
    case Tool::Rod:
      return {84, 0};
    case Tool::Sickle:
      return {11.7, -11.2};
    case Tool::Ladle:
      return {23.5, -3.5};
    case Tool::Flask:
      return {0, 8};
    default:
      return {0, 0};
  }
}

// What a tool covers in its own frame, for the figure's bounds.
QRectF tool_box(Tool t) {
  switch (t) {
    case Tool::Axe:
      return QRectF(QPointF(-8, -15), QPointF(39, 5));
    case Tool::Pick:
      return QRectF(QPointF(-7, -18), QPointF(34, 11));
    case Tool::Hoe:
      return QRectF(QPointF(-9, -14), QPointF(37, 3));
    case Tool::Hammer:
      return QRectF(QPointF(-4, -9), QPointF(23, 9));
    case Tool::Sword:
      return QRectF(QPointF(-5, -6), QPointF(36, 6));
    case Tool::Sickle:
      return QRectF(QPointF(-5, -17), QPointF(21, 4));
    case Tool::Ladle:
      return QRectF(QPointF(-4, -9), QPointF(30, 3));
    default:
      return {};
  }
}

// Where the figure is left to the raster engine (a clip path, another kind of image),
// round ends and discs go to it as plain edges rather than curves and strokes, which it
// takes several times quicker: as many edges as keep every edge within a tenth of a
// pixel of the true circle at the painter's scale.

// Pixels per rig unit of the painter.
double scale_of(const QPainter& p) {
  const QTransform& t = p.worldTransform();
  return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

// Edges for half a circle of radius r (units) at `px` pixels per unit.
int half_turn_edges(double r, double px) {
  const double r_px = std::max(r * px, 0.5);
  const double step = 2 * std::acos(1 - std::min(0.1 / r_px, 1.0));
  return std::clamp(int(std::ceil(M_PI / step)), 3, 64);
}

// A circle of radius r about c as a closed polygon, counter-clockwise (or clockwise).
QPolygonF circle(QPointF c, double r, double px, bool clockwise = false) {
  const int n = 2 * half_turn_edges(r, px);
  QPolygonF ring;
  ring.reserve(n);
  for (int k = 0; k < n; ++k) ring << c + dir((clockwise ? -2 : 2) * M_PI * k / n) * r;
  return ring;
}

// The area a round-capped, round-joined stroke of width w along pts covers: one capsule
// a segment (their round ends make the joints), filled with the winding rule so that
// the union is covered once.
QPainterPath capsules(const QPolygonF& pts, double w, double px) {
  const double r = w / 2;
  const int n = half_turn_edges(r, px);
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  QPolygonF ring;
  ring.reserve(2 * n + 2);
  for (qsizetype i = 0; i + 1 < pts.size(); ++i) {
    const QPointF a = pts[i], b = pts[i + 1], d = b - a;
    const double ang = len(d) > 1e-9 ? std::atan2(d.y(), d.x()) : 0.0;
    ring.clear();
    for (int k = 0; k <= n; ++k) ring << a + dir(ang + M_PI / 2 + M_PI * k / n) * r;
    for (int k = 0; k <= n; ++k) ring << b + dir(ang - M_PI / 2 + M_PI * k / n) * r;
    path.addPolygon(ring);
    path.closeSubpath();
  }
  return path;
}

void fill(QPainter& p, const QPainterPath& path, const QColor& col) {
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawPath(path);
}

// The clip rectangle (in pixels) of the frame being painted on its image, which `paint`
// takes down at its start, before it turns anything: a painter's own clip bounds are
// loose once it rotates.
struct FrameClip {
  const QPaintDevice* device = nullptr;
  QRect rect;
};
thread_local FrameClip frame_clip;
// Clip paths in force on the painters of this file: nothing is painted straight into
// pixels under one.
thread_local int clip_paths = 0;

// Clips the painter to a path until the end of the scope.
class ClipTo {
 public:
  ClipTo(QPainter& p, const QPainterPath& path, Qt::ClipOperation op) : p_(p) {
    p_.save();
    p_.setClipPath(path, op);
    ++clip_paths;
  }
  ~ClipTo() {
    --clip_paths;
    p_.restore();
  }
  ClipTo(const ClipTo&) = delete;
  ClipTo& operator=(const ClipTo&) = delete;

 private:
  QPainter& p_;
};

// Whether the painter plainly paints over an image of ours, so that a shape may be
// painted straight into its pixels: the image (ARGB32 premultiplied), the pixels it may
// touch (the frame's clip rectangle) and the pixels per unit. Not on another device or
// format, at an opacity or composition other than plain over, under a clip path or a clip
// of unknown shape, or through a transform that shears or stretches one way more than the
// other.
bool direct(QPainter& p, QImage*& img, QRect& area, double& scale) {
  if (clip_paths > 0 || !p.device() || p.device()->devType() != QInternal::Image) return false;
  img = static_cast<QImage*>(p.device());
  if (img->format() != QImage::Format_ARGB32_Premultiplied || p.opacity() != 1 ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QTransform& t = p.worldTransform();
  const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
  if (t.type() == QTransform::TxProject || std::abs(sx - sy) > 1e-9 * sx ||
      std::abs(t.m11() * t.m21() + t.m12() * t.m22()) > 1e-9 * sx * sx)
    return false;
  area = img->rect();
  if (p.hasClipping()) {
    if (frame_clip.device != p.device()) return false;
    area &= frame_clip.rect;
  }
  scale = sx;
  return true;
}

// Premultiplied colour channels, 0..255.
struct Premul {
  double a, r, g, b;
  explicit Premul(const QColor& c)
      : a(c.alphaF() * 255), r(c.redF() * a), g(c.greenF() * a), b(c.blueF() * a) {}
};

// Blends a premultiplied colour over a pixel at a cover between 0 and 1.
void over(double& a, double& r, double& g, double& b, const Premul& c, double cover) {
  const double keep = 1 - c.a * cover / 255;
  a = c.a * cover + a * keep;
  r = c.r * cover + r * keep;
  g = c.g * cover + g * keep;
  b = c.b * cover + b * keep;
}

// One layer of a round stroke: its width (units) and colour.
struct Layer {
  double w;
  QColor col;
};

// Paints round-capped, round-joined strokes along pts straight into the image's pixels,
// layer over layer (each over the one before): a pixel takes the cover its centre's
// distance to the line gives (a ramp one pixel wide across the edge). Several times
// quicker than the raster engine's fill for shapes this small, and the union of the
// segments is covered once, as a stroke covers it. False, with nothing painted, where
// that cannot be done (see `direct`).
bool paint_round(QPainter& p, const QPolygonF& pts, std::initializer_list<Layer> layers) {
  QImage* target = nullptr;
  QRect area;
  double sx = 0;
  if (pts.isEmpty() || !direct(p, target, area, sx)) return false;
  QImage& img = *target;
  const QTransform& t = p.worldTransform();
  struct Ink {
    double r;  // radius in pixels
    Premul c;
  };
  std::vector<Ink> inks;
  double reach = 0;
  for (const Layer& l : layers) {
    inks.push_back({l.w / 2 * sx, Premul(l.col)});
    reach = std::max(reach, l.w / 2 * sx + 0.5);
  }
  QPolygonF d = t.map(pts);
  if (d.size() == 1) d << d[0];
  struct Seg {
    QPointF a, v, u;  // start, direction, unit direction
    double len, inv;  // length, 1 / length² (0 for a point)
  };
  std::vector<Seg> segs;
  for (qsizetype i = 0; i + 1 < d.size(); ++i) {
    const QPointF v = d[i + 1] - d[i];
    const double l = len(v);
    segs.push_back({d[i], v, l > 1e-9 ? v / l : QPointF(1, 0), l, l > 1e-9 ? 1 / (l * l) : 0.0});
  }
  const QRectF box = d.boundingRect().adjusted(-reach, -reach, reach, reach);
  area &= QRect(QPoint(int(std::floor(box.left())), int(std::floor(box.top()))),
                QPoint(int(std::ceil(box.right())), int(std::ceil(box.bottom()))));
  const double reach2 = reach * reach;
  // Inside the last layer, where it is opaque and covers the whole pixel, it is all that shows.
  const Ink& top = inks.back();
  const double solid2 = top.c.a >= 255 && top.r > 0.5 ? (top.r - 0.5) * (top.r - 0.5) : -1;
  const QRgb solid = qRgba(int(top.c.r + 0.5), int(top.c.g + 0.5), int(top.c.b + 0.5), 255);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const double cy = y + 0.5;
    // The columns this row can touch: per segment, its two end discs and the band
    // between them (two linear conditions in x), all within reach.
    double lo = 1e300, hi = -1e300;
    for (const Seg& s : segs) {
      for (const QPointF& e : {s.a, s.a + s.v}) {
        const double dy = cy - e.y();
        if (std::abs(dy) < reach) {
          const double h = std::sqrt(reach2 - dy * dy);
          lo = std::min(lo, e.x() - h);
          hi = std::max(hi, e.x() + h);
        }
      }
      // |u.x (cy - a.y) - u.y (x - a.x)| <= reach and 0 <= u.x (x - a.x) + u.y (cy - a.y) <= len.
      double b0 = -1e300, b1 = 1e300;
      const auto within = [&](double k, double c, double from, double to) {  // from <= k x + c <= to
        if (std::abs(k) < 1e-12) {
          if (c < from || c > to) b0 = 1e300;
          return;
        }
        const double x0 = (from - c) / k, x1 = (to - c) / k;
        b0 = std::max(b0, std::min(x0, x1));
        b1 = std::min(b1, std::max(x0, x1));
      };
      within(-s.u.y(), s.u.x() * (cy - s.a.y()) + s.u.y() * s.a.x(), -reach, reach);
      within(s.u.x(), -s.u.x() * s.a.x() + s.u.y() * (cy - s.a.y()), 0, s.len);
      if (b0 <= b1) lo = std::min(lo, b0), hi = std::max(hi, b1);
    }
    if (lo > hi) continue;
    const int x0 = std::max(area.left(), int(std::floor(lo))),
              x1 = std::min(area.right(), int(std::ceil(hi)));
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = x0; x <= x1; ++x) {
      const QPointF c(x + 0.5, cy);
      double best = reach2;
      for (const Seg& s : segs) {
        const QPointF w = c - s.a;
        const QPointF q = w - s.v * std::clamp(QPointF::dotProduct(w, s.v) * s.inv, 0.0, 1.0);
        best = std::min(best, QPointF::dotProduct(q, q));
      }
      if (best >= reach2) continue;
      if (best <= solid2) {
        row[x] = solid;
        continue;
      }
      const double dist = std::sqrt(best);
      const QRgb px = row[x];
      double da = qAlpha(px), dr = qRed(px), dg = qGreen(px), db = qBlue(px);
      for (const Ink& k : inks) {
        const double cover = std::clamp(k.r - dist + 0.5, 0.0, 1.0);
        if (cover > 0) over(da, dr, dg, db, k.c, cover);
      }
      row[x] = qRgba(int(dr + 0.5), int(dg + 0.5), int(db + 0.5), int(da + 0.5));
    }
  }
  return true;
}

// Paints a closed path straight into the image's pixels: its fill (in `col`; with a valid
// `dark`, in `col` left of x = split in the painter's units and in `dark` right of it, the
// lit and the shaded side) and, with `outline`, the ink band centred on its edge as a
// round-joined stroke covers it. A pixel takes the cover its centre's signed distance to
// the edge gives. False, with nothing painted, for an open path, a split under a turning
// painter, or where `direct` says no.
bool paint_path(QPainter& p, const QPainterPath& path, const QColor& col, const QColor& dark, double split,
                bool outline) {
  QImage* img = nullptr;
  QRect area;
  double sx = 0;
  if (!direct(p, img, area, sx)) return false;
  const QTransform& t = p.worldTransform();
  const bool shade = dark.isValid();
  if (shade && t.type() > QTransform::TxScale) return false;
  // Flattened in pixels, within a quarter pixel (as fine as the raster engine's own).
  struct Edge {
    QPointF a, v;
    double inv;  // 1 / |v|²
  };
  std::vector<Edge> edges;
  const QTransform half = QTransform::fromScale(0.5, 0.5);
  for (const QPolygonF& q2 : path.toSubpathPolygons(t * QTransform::fromScale(2, 2))) {
    const QPolygonF q = half.map(q2);
    if (q.size() < 3 || len(q.back() - q.front()) > 1e-3) return false;  // an open outline has ends
    for (qsizetype i = 0; i + 1 < q.size(); ++i) {
      const QPointF v = q[i + 1] - q[i];
      const double l2 = QPointF::dotProduct(v, v);
      if (l2 > 1e-12) edges.push_back({q[i], v, 1 / l2});
    }
  }
  if (edges.empty()) return true;
  const double ink_r = outline ? OUT / 2 * sx : 0, reach = ink_r + 0.5;
  QRectF box;
  for (const Edge& e : edges) box |= QRectF(e.a, e.a + e.v).normalized();
  box.adjust(-reach, -reach, reach, reach);
  area &= QRect(QPoint(int(std::floor(box.left())), int(std::floor(box.top()))),
                QPoint(int(std::ceil(box.right())), int(std::ceil(box.bottom()))));
  const Premul lit(col), shaded(shade ? dark : col), ink(INKC);
  const QRgb lit_px = qRgba(int(lit.r + 0.5), int(lit.g + 0.5), int(lit.b + 0.5), int(lit.a + 0.5));
  const QRgb shaded_px =
      qRgba(int(shaded.r + 0.5), int(shaded.g + 0.5), int(shaded.b + 0.5), int(shaded.a + 0.5));
  const bool opaque = col.alpha() == 255 && (!shade || dark.alpha() == 255);
  // The split in pixels, and which side of it is lit (a mirrored painter swaps them).
  const double split_px = t.m11() * split + t.dx();
  const bool lit_left = t.m11() > 0;
  const bool winding = path.fillRule() == Qt::WindingFill;
  std::vector<std::pair<double, int>> crossings;
  std::vector<const Edge*> near;
  std::vector<std::pair<double, double>> spans;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    near.clear();
    spans.clear();
    for (const Edge& e : edges) {
      const double y0 = e.a.y(), y1 = e.a.y() + e.v.y();
      if ((y0 <= cy && cy < y1) || (y1 <= cy && cy < y0))
        crossings.push_back({e.a.x() + (cy - y0) * e.v.x() / e.v.y(), y1 > y0 ? 1 : -1});
      if (std::min(y0, y1) - reach >= cy || std::max(y0, y1) + reach <= cy) continue;
      near.push_back(&e);
      // The part of the edge within reach of this row, widened by the reach.
      double t0 = 0, t1 = 1;
      if (std::abs(e.v.y()) > 1e-12) {
        t0 = std::clamp((cy - reach - y0) / e.v.y(), 0.0, 1.0);
        t1 = std::clamp((cy + reach - y0) / e.v.y(), 0.0, 1.0);
      }
      const double xa = e.a.x() + e.v.x() * t0, xb = e.a.x() + e.v.x() * t1;
      spans.push_back({std::min(xa, xb) - reach, std::max(xa, xb) + reach});
    }
    if (crossings.empty() && spans.empty()) continue;
    std::sort(crossings.begin(), crossings.end());
    std::sort(spans.begin(), spans.end());
    double lo = 1e300, hi = -1e300;
    if (!crossings.empty()) lo = crossings.front().first, hi = crossings.back().first;
    if (!spans.empty()) {
      lo = std::min(lo, spans.front().first);
      for (const auto& sp : spans) hi = std::max(hi, sp.second);
    }
    const int x0 = std::max(area.left(), int(std::floor(lo))),
              x1 = std::min(area.right(), int(std::ceil(hi)));
    QRgb* row = reinterpret_cast<QRgb*>(img->scanLine(y));
    size_t k = 0, sp = 0;
    int wind = 0;
    for (int x = x0; x <= x1; ++x) {
      const double cx = x + 0.5;
      while (k < crossings.size() && crossings[k].first < cx) wind += crossings[k++].second;
      const bool inside = winding ? wind != 0 : (wind & 1) != 0;
      while (sp < spans.size() && spans[sp].second < cx) ++sp;
      bool close = false;
      for (size_t i = sp; i < spans.size() && spans[i].first <= cx; ++i)
        if (spans[i].second >= cx) {
          close = true;
          break;
        }
      const bool left = cx < split_px;
      const bool is_lit = !shade || left == lit_left;
      if (!close) {
        if (!inside) continue;
        if (opaque) {
          row[x] = is_lit ? lit_px : shaded_px;
          continue;
        }
      }
      double dist = 1e300;
      if (close) {
        for (const Edge* e : near) {
          const QPointF w = QPointF(cx, cy) - e->a;
          const QPointF q = w - e->v * std::clamp(QPointF::dotProduct(w, e->v) * e->inv, 0.0, 1.0);
          dist = std::min(dist, QPointF::dotProduct(q, q));
        }
        dist = std::sqrt(dist);
      }
      const double fill_cover = std::clamp(inside ? 0.5 + dist : 0.5 - dist, 0.0, 1.0);
      const double ink_cover = outline ? std::clamp(ink_r - dist + 0.5, 0.0, 1.0) : 0.0;
      if (fill_cover <= 0 && ink_cover <= 0) continue;
      const QRgb px = row[x];
      double a = qAlpha(px), r = qRed(px), g = qGreen(px), b = qBlue(px);
      if (fill_cover > 0) over(a, r, g, b, is_lit ? lit : shaded, fill_cover);
      if (ink_cover > 0) over(a, r, g, b, ink, ink_cover);
      row[x] = qRgba(int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a + 0.5));
    }
  }
  return true;
}

// A limb (or a handle): a round stroke in its colour over a wider one in ink.
void limb(QPainter& p, const QPolygonF& pts, double w, const QColor& col) {
  if (paint_round(p, pts, {{w + 2 * OUT, INKC}, {w, col}})) return;
  const double px = scale_of(p);
  fill(p, capsules(pts, w + 2 * OUT, px), INKC);
  fill(p, capsules(pts, w, px), col);
}

void shape(QPainter& p, const QPainterPath& path, const QColor& col, bool outline = true) {
  if (paint_path(p, path, col, QColor(), 0, outline)) return;
  p.setPen(outline ? QPen(INKC, OUT, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
  p.setBrush(col);
  p.drawPath(path);
}

// A disc with its soft outline: the fill, then the ink ring centred on its edge.
void disc(QPainter& p, QPointF c, double r, const QColor& col, bool outline = true) {
  QPainterPath round;
  round.addEllipse(c, r, r);
  if (paint_path(p, round, col, QColor(), 0, outline)) return;
  const double px = scale_of(p);
  QPainterPath body;
  body.addPolygon(circle(c, r, px));
  fill(p, body, col);
  if (!outline) return;
  QPainterPath ring;
  ring.setFillRule(Qt::WindingFill);
  ring.addPolygon(circle(c, r + OUT / 2, px));
  ring.closeSubpath();
  ring.addPolygon(circle(c, std::max(r - OUT / 2, 0.0), px, true));
  ring.closeSubpath();
  fill(p, ring, INKC);
}

// A stroke from a to b, round caps.
void line(QPainter& p, QPointF a, QPointF b, double w, const QColor& col) {
  if (paint_round(p, QPolygonF({a, b}), {{w, col}})) return;
  fill(p, capsules(QPolygonF({a, b}), w, scale_of(p)), col);
}

// A closed path filled with its part right of x = split a shade darker (light from
// the upper left), then outlined: one fill with a hard-stop gradient, no clipping.
void shaded(QPainter& p, const QPainterPath& path, const QColor& col, double split) {
  if (paint_path(p, path, col, darken(col, Art::SHADE), split, true)) return;
  const QRectF bb = path.boundingRect();
  QLinearGradient g(bb.left(), 0, bb.right(), 0);
  const double t = bb.width() > 0 ? std::clamp((split - bb.left()) / bb.width(), 0.0, 1.0) : 1.0;
  const QColor dark = darken(col, Art::SHADE);
  g.setColorAt(0, col);
  g.setColorAt(t, col);
  g.setColorAt(std::min(1.0, t + 1e-4), dark);
  g.setColorAt(1, t >= 1 ? col : dark);
  p.setPen(QPen(INKC, OUT, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(g);
  p.drawPath(path);
}

void draw_tool(QPainter& p, const Pose& pose, const Joints& j, const Look& look) {
  if (pose.tool == Tool::None) return;
  p.save();
  p.translate(j.tool_grip);
  p.rotate(pose.tool_angle * 180 / M_PI);
  const QColor wood = look.tool_wood, metal = look.tool_metal;
  const bool lit = look.period >= 3;
  const QColor edge = lit ? look.glow : lighten(metal, 0.35);
  auto handle = [&](double from, double to, double w) {
    limb(p, QPolygonF({QPointF(from, 0), QPointF(to, 0)}), w, wood);
  };
  switch (pose.tool) {
    case Tool::Axe: {
      handle(-7, 30, 3.1);
      if (look.period == 0)  // a stone head lashed on with hide
        line(p, QPointF(19, 0), QPointF(24, 0), 3.9, QColor("#7A5236"));
      QPainterPath head;
      head.moveTo(20, 3.2);
      head.lineTo(29, 3.2);
      head.quadTo(36, -3, 33.5, -14);
      head.quadTo(27, -10.5, 21, -6.5);
      head.closeSubpath();
      if (lit) {
        p.setPen(Qt::NoPen);
        p.setBrush(at_alpha(look.glow, 0.35));
        p.drawEllipse(QPointF(30, -5), 8, 8);
      }
      shape(p, head, metal);
      line(p, QPointF(33.2, -12.8), QPointF(34.6, -2), 1.6, edge);
      break;
    }
    case Tool::Pick: {
      handle(-6, 29, 3.0);
      QPainterPath head;
      head.moveTo(26, 10.5);
      head.quadTo(35, 1, 30.5, -17);
      head.quadTo(29, -4, 22.5, 8.5);
      head.closeSubpath();
      shape(p, head, metal);
      line(p, QPointF(30.6, -16), QPointF(32.6, -7), 1.3, edge);
      break;
    }
    case Tool::Hoe: {
      handle(-8, 31, 2.9);
      QPainterPath blade;
      blade.moveTo(28, 2);
      blade.lineTo(33.5, 2);
      blade.lineTo(36.5, -13);
      blade.lineTo(28.5, -13);
      blade.closeSubpath();
      shape(p, blade, metal);
      line(p, QPointF(29.2, -12.7), QPointF(36, -12.7), 1.3, edge);
      break;
    }
    case Tool::Hammer: {
      handle(-3, 17, 2.8);
      QPainterPath head;
      head.addRoundedRect(QRectF(13, -8, 9, 16), 1.8, 1.8);
      shape(p, head, metal);
      line(p, QPointF(13.8, -7.2), QPointF(21.2, -7.2), 1.3, lit ? look.glow : edge);
      break;
    }
    case Tool::Sword: {
      limb(p, QPolygonF({QPointF(-4.5, 0), QPointF(2, 0)}), 2.8, darken(wood, 0.2));
      QPainterPath blade;
      blade.moveTo(2, 2.2);
      blade.lineTo(29, 1.9);
      blade.lineTo(35, 0);
      blade.lineTo(29, -1.9);
      blade.lineTo(2, -2.2);
      blade.closeSubpath();
      if (lit) {
        line(p, QPointF(4, 0), QPointF(33, 0), 6.5, at_alpha(look.glow, 0.35));
      }
      shape(p, blade, lit ? lighten(look.glow, 0.3) : lighten(metal, 0.3));
      line(p, QPointF(4, 0.5), QPointF(29, 0.4), 0.7, at_alpha(Qt::white, 0.8));
      limb(p, QPolygonF({QPointF(2, -5.5), QPointF(2, 5.5)}), 2.3, QColor("#D9A441"));
      break;
    }
    case Tool::Club: {
      QPainterPath club;
      club.moveTo(-3, 1.4);
      club.lineTo(14, 3.5);
      club.quadTo(23, 4.5, 23, 0);
      club.quadTo(23, -4.5, 14, -3.5);
      club.lineTo(-3, -1.4);
      club.closeSubpath();
      shape(p, club, QColor("#8A5A36"));
      disc(p, QPointF(17, 2), 0.9, QColor("#C9C2B8"), false);
      disc(p, QPointF(20, -1.5), 0.9, QColor("#C9C2B8"), false);
      break;
    }
    case Tool::Rod: {
      line(p, QPointF(-8, 0), QPointF(84, 0), 2.6, INKC);
      line(p, QPointF(-8, 0), QPointF(84, 0), 1.4, lit ? look.glow : wood);
      limb(p, QPolygonF({QPointF(-8, 0), QPointF(2, 0)}), 2.8, darken(wood, 0.25));
      disc(p, QPointF(3, -2.5), 2.6, metal);
      const QPointF h = QPointF(3, -2.5) + dir(pose.reel) * 2.4;
      line(p, QPointF(3, -2.5), h, 0.9, darken(metal, 0.3));
      break;
    }
    case Tool::Sickle: {
      handle(-4, 6, 2.8);
      QPainterPath blade;
      blade.moveTo(4.5, 1.9);
      blade.cubicTo(18.1, 3.2, 19.7, -12.8, 8.5, -16);
      blade.cubicTo(14.9, -9.6, 13.3, -1.6, 4.5, -1.9);
      blade.closeSubpath();
      shape(p, blade, lit ? lighten(look.glow, 0.2) : lighten(metal, 0.2));
      break;
    }
    case Tool::Ladle: {
      handle(-3, 19, 2.3);
      QPainterPath bowl;
      bowl.moveTo(18.5, -3);
      bowl.arcTo(QRectF(18.5, -8.5, 11, 11), 180, -180);
      bowl.closeSubpath();
      shape(p, bowl, metal);
      break;
    }
    case Tool::Flask: {  // a round flask held by its neck, its brew bright against any ground
      QPainterPath bottle;
      bottle.moveTo(-1.5, 9);
      bottle.lineTo(1.5, 9);
      bottle.lineTo(1.5, 3.5);
      bottle.cubicTo(7.5, 2, 8, -8, 0, -8);
      bottle.cubicTo(-8, -8, -7.5, 2, -1.5, 3.5);
      bottle.closeSubpath();
      const QColor brew = lit ? look.glow : QColor("#5FD35A");
      p.setPen(Qt::NoPen);
      p.setBrush(at_alpha(brew, 0.25));
      p.drawEllipse(QPointF(0, -3), 9, 9);
      shape(p, bottle, QColor("#EAF6FA"));
      QPainterPath liquid;
      liquid.moveTo(-6.3, -1.5);
      liquid.cubicTo(-3, -0.5, 3, -2.5, 6.3, -1.5);
      liquid.cubicTo(6.5, -7, 3, -7.4, 0, -7.4);
      liquid.cubicTo(-3, -7.4, -6.5, -7, -6.3, -1.5);
      shape(p, liquid, brew, false);
      disc(p, QPointF(-2.5, -4.5), 1.1, lighten(brew, 0.6), false);
      disc(p, QPointF(1.8, -3.2), 0.8, lighten(brew, 0.6), false);
      line(p, QPointF(-4.2, 0.2), QPointF(-3.2, 2), 0.8, at_alpha(Qt::white, 0.9));
      QPainterPath cork;
      cork.addRoundedRect(QRectF(-2, 8.5, 4, 3), 0.8, 0.8);
      shape(p, cork, QColor("#A86F42"));
      break;
    }
    default:
      break;
  }
  p.restore();
}

void draw_hat(QPainter& p, QPointF h, double r, const Look& look) {
  const QColor c = look.hat_col, t = look.hat_trim;
  const bool female = look.female;
  QPainterPath path;
  switch (look.hat) {
    case Hat::None:
      break;
    case Hat::Helmet: {  // round helmet with a nose guard and a plume
      path.moveTo(h + QPointF(-r - 1, 3.5));
      path.arcTo(QRectF(h.x() - r - 1, h.y() - r + 4, 2 * r + 2, 2 * r), 180, 180);
      path.lineTo(h + QPointF(r + 1, 3.5));
      path.closeSubpath();
      shaded(p, path, c, h.x() + r * 0.2);
      line(p, h + QPointF(-r, 4), h + QPointF(r + 1, 4), 1.6, t);
      disc(p, h + QPointF(-2, r + 3), 2.6, look.trim);
      break;
    }
    case Hat::Crest: {  // the hoplite's helmet with its crest
      path.moveTo(h + QPointF(-r - 1, -4));
      path.arcTo(QRectF(h.x() - r - 1, h.y() - r - 2, 2 * r + 2, 2 * r + 4), 160, 200);
      path.lineTo(h + QPointF(r + 1, 0));
      path.lineTo(h + QPointF(r * 0.2, 0));
      path.lineTo(h + QPointF(r * 0.2, -6));
      path.closeSubpath();
      shape(p, path, c);
      QPainterPath crest;
      crest.moveTo(h + QPointF(-r * 0.9, r * 0.5));
      crest.quadTo(h + QPointF(-r * 0.2, r * 1.9), h + QPointF(r * 0.6, r * 1.1));
      crest.quadTo(h + QPointF(-r * 0.1, r * 1.2), h + QPointF(-r * 0.9, r * 0.5));
      shape(p, crest, t);
      break;
    }
    case Hat::Hood: {
      path.moveTo(h + QPointF(-r - 2, -r * 0.9));
      path.quadTo(h + QPointF(-r - 3, r + 3), h + QPointF(r * 0.3, r + 2));
      path.quadTo(h + QPointF(r + 2, r * 0.6), h + QPointF(r * 0.7, r * 0.15));
      path.quadTo(h + QPointF(-r * 0.1, r * 0.45), h + QPointF(-r * 0.5, -r * 0.6));
      path.closeSubpath();
      shaded(p, path, c, h.x() + r * 0.3);
      break;
    }
    case Hat::Wizard: {
      path.moveTo(h + QPointF(-r - 4, r * 0.35));
      path.lineTo(h + QPointF(r + 4, r * 0.35));
      path.lineTo(h + QPointF(r * 0.5, r * 0.7));
      path.quadTo(h + QPointF(-r * 0.1, r * 2.4), h + QPointF(-r * 0.9, r * 2.2));
      path.quadTo(h + QPointF(-r * 0.3, r * 1.8), h + QPointF(-r * 0.6, r * 0.7));
      path.closeSubpath();
      shaded(p, path, c, h.x() + r * 0.2);
      line(p, h + QPointF(-r * 0.6, r * 0.75), h + QPointF(r * 0.5, r * 0.75), 1.8, t);
      disc(p, h + QPointF(-r * 0.1, r * 1.35), 1.4, t, false);
      break;
    }
    case Hat::Cap: {
      path.moveTo(h + QPointF(-r - 0.5, r * 0.25));
      path.arcTo(QRectF(h.x() - r - 0.5, h.y() - r * 0.4, 2 * r + 1, 2 * r * 0.75), 180, 180);
      path.lineTo(h + QPointF(r + 7, r * 0.25));
      path.lineTo(h + QPointF(r + 7, r * 0.1));
      path.closeSubpath();
      shaded(p, path, c, h.x() + r * 0.3);
      break;
    }
    case Hat::Feather:
    case Hat::TopHat: {
      const bool top = look.hat == Hat::TopHat;
      QPainterPath brim;
      brim.addEllipse(h + QPointF(0, r * 0.45), r + 5, 2.4);
      shape(p, brim, c);
      path.addRoundedRect(QRectF(h.x() - r * 0.75, h.y() + r * 0.45, r * 1.5, top ? r * 1.3 : r * 0.75), 2.5,
                          2.5);
      shaded(p, path, c, h.x() + r * 0.2);
      line(p, h + QPointF(-r * 0.75, r * 0.62), h + QPointF(r * 0.75, r * 0.62), 1.6, t);
      if (!top) {
        QPainterPath f;
        f.moveTo(h + QPointF(-r * 0.5, r * 0.9));
        f.quadTo(h + QPointF(-r * 1.45, r * 1.85), h + QPointF(-r * 1.75, r * 1.4));
        f.quadTo(h + QPointF(-r * 1.1, r * 1.4), h + QPointF(-r * 0.5, r * 0.9));
        shape(p, f, t);
      }
      break;
    }
    case Hat::Beret: {
      path.addEllipse(h + QPointF(-1.5, r * 0.75), r * 1.05, r * 0.42);
      shape(p, path, c);
      disc(p, h + QPointF(-1.5, r * 1.2), 1.3, darken(c, 0.2), false);
      break;
    }
    case Hat::Laurel: {
      for (int i = 0; i < 7; ++i) {
        const double a = M_PI * (0.15 + 0.12 * i);
        QPainterPath leaf;
        leaf.addEllipse(h + dir(a) * (r * 0.95), 2.6, 1.4);
        shape(p, leaf, c, false);
      }
      line(p, h + dir(M_PI * 0.12) * r * 0.95, h + dir(M_PI * 0.9) * r * 0.95, 0.6, darken(c, 0.3));
      break;
    }
    case Hat::HardHat: {
      path.moveTo(h + QPointF(-r - 2.5, r * 0.25));
      path.lineTo(h + QPointF(r + 3.5, r * 0.25));
      path.lineTo(h + QPointF(r, r * 0.4));
      path.arcTo(QRectF(h.x() - r, h.y() - r * 0.45, 2 * r, 2 * r * 0.85), 0, -180);
      path.closeSubpath();
      shaded(p, path, c, h.x() + r * 0.3);
      line(p, h + QPointF(0, r * 0.4), h + QPointF(0, r * 1.2), 1.5, lighten(c, 0.3));
      break;
    }
    case Hat::Visor:
    case Hat::Goggles: {
      const bool visor = look.hat == Hat::Visor;
      QPainterPath band;
      band.addRoundedRect(QRectF(h.x() - r * 0.2, h.y() - 1.2, r * 1.35, visor ? 5.5 : 4.5), 2.2, 2.2);
      if (visor) {
        p.setPen(Qt::NoPen);
        p.setBrush(at_alpha(look.glow, 0.35));
        p.drawEllipse(h + QPointF(r * 0.6, 1.5), r * 0.9, 5);
      }
      line(p, h + QPointF(-r, 1.6), h + QPointF(r * 0.2, 1.6), 1.4, t);
      shape(p, band, visor ? look.glow : c);
      if (!visor) {
        disc(p, h + QPointF(r * 0.35, 1), 2.3, lighten(look.glow, 0.3));
        disc(p, h + QPointF(r * 0.85, 1), 2.1, lighten(look.glow, 0.3));
      }
      break;
    }
    case Hat::Headset: {
      QPainterPath arc;
      arc.moveTo(h + QPointF(-r * 0.55, -1));
      arc.quadTo(h + QPointF(-r * 0.3, r * 1.5), h + QPointF(r * 0.35, r * 0.95));
      p.strokePath(arc, QPen(INKC, 3.2, Qt::SolidLine, Qt::RoundCap));
      p.strokePath(arc, QPen(c, 1.8, Qt::SolidLine, Qt::RoundCap));
      disc(p, h + QPointF(-r * 0.45, -1.5), 3.4, c);
      line(p, h + QPointF(-r * 0.25, -3.5), h + QPointF(r * 0.55, -6.5), 0.9, t);
      disc(p, h + QPointF(r * 0.6, -6.6), 1.0, look.glow);
      break;
    }
    case Hat::Space: {  // drawn after the face: a glass bubble with a collar
      QPainterPath glass;
      glass.addEllipse(h + QPointF(0.5, 0.5), r + 4.5, r + 4);
      QPolygonF ridge;
      {  // the helmet's shell in the class colour over the crown and the back, a visor in
         // front: the bubble's outline from the visor's top edge round the back to its
         // back edge, closed along the two edges (a plain polygon, quick to paint)
        const QPointF cc = h + QPointF(0.5, 0.5);
        const double rx = r + 4.5, ry = r + 4, top = h.y() + r * 0.42, back = h.x() - r * 0.25;
        const double from = std::asin(std::clamp((top - cc.y()) / ry, -1.0, 1.0));
        const double to = 2 * M_PI - std::acos(std::clamp((back - cc.x()) / rx, -1.0, 1.0));
        QPolygonF shell;
        for (int i = 0; i <= 40; ++i) {
          const double at = from + (to - from) * i / 40;
          shell << cc + QPointF(rx * std::cos(at), ry * std::sin(at));
        }
        shell << QPointF(back, top);
        QPainterPath sp;
        sp.addPolygon(shell);
        sp.closeSubpath();
        shaded(p, sp, c, h.x() + r * 0.3);
        // A woman's shell carries a light band round it, a man's a raised ridge over the
        // crown; both over the glass, so they stay bright.
        const double lo = female ? from + 0.3 : M_PI * 0.3, hi = female ? M_PI * 1.15 : M_PI * 0.95;
        const double k = female ? 0.84 : 1.0;
        for (int i = 0; i <= 8; ++i) {
          const double at = lo + (hi - lo) * i / 8;
          ridge << cc + QPointF(rx * k * std::cos(at), ry * k * std::sin(at));
        }
      }
      p.setPen(QPen(INKC, OUT));
      p.setBrush(at_alpha(QColor("#CFEAFF"), 0.28));
      p.drawPath(glass);
      if (female)
        limb(p, ridge, 2.2, QColor("#F3F7F7"));
      else
        limb(p, ridge, 3.4, darken(c, 0.25));
      QPainterPath hl;
      hl.arcMoveTo(QRectF(h.x() - r, h.y() - r + 1, 2 * r, 2 * r), -110);
      hl.arcTo(QRectF(h.x() - r, h.y() - r + 1, 2 * r, 2 * r), -110, -50);
      p.strokePath(hl, QPen(at_alpha(Qt::white, 0.85), 1.6, Qt::SolidLine, Qt::RoundCap));
      QPainterPath collar;
      collar.addRoundedRect(QRectF(h.x() - r * 0.8, h.y() - r - 4.5, r * 1.6, 4), 2, 2);
      shape(p, collar, t);
      break;
    }
    case Hat::Headdress: {  // feathers over a band
      for (int i = 0; i < 4; ++i) {
        QPainterPath f;
        const QPointF b = h + QPointF(-r * 0.6 + i * r * 0.3, r * 0.75);
        f.moveTo(b);
        f.quadTo(b + QPointF(-3, 6), b + QPointF(-1.5 + i * 0.8, 10 - std::abs(i - 1.5) * 2));
        f.quadTo(b + QPointF(2, 6), b);
        shape(p, f, i % 2 ? t : c);
      }
      line(p, h + QPointF(-r * 0.95, r * 0.5), h + QPointF(r * 0.9, r * 0.55), 2, darken(t, 0.2));
      break;
    }
  }
}

// A swinging ponytail behind the head, tied with a band in the trim.
void ponytail(QPainter& p, QPointF h, double r, const Look& look) {
  QPainterPath tail;
  tail.moveTo(h + QPointF(-r * 0.8, r * 0.35));
  tail.quadTo(h + QPointF(-r * 1.75, r * 0.2), h + QPointF(-r * 1.55, -r * 0.95));
  tail.quadTo(h + QPointF(-r * 1.2, -r * 0.3), h + QPointF(-r * 0.8, -r * 0.15));
  tail.closeSubpath();
  shape(p, tail, look.hair);
  disc(p, h + QPointF(-r * 0.95, r * 0.1), 2.2, look.trim);
}

// Hair behind the head, long enough to show below any hat: a fall to the shoulders,
// a ponytail swinging out behind, a bun at the nape, a braid down the back.
void hair_behind(QPainter& p, QPointF h, double r, const Look& look) {
  if (look.hat == Hat::Space) {  // the helmet keeps the rest inside; a tail comes out at the back
    if (look.female) ponytail(p, h + QPointF(-1.5, -1), r, look);
    return;
  }
  switch (look.hair_style) {
    case Hair::Long: {
      QPainterPath back;
      back.moveTo(h + QPointF(-r * 0.2, r * 0.6));
      back.quadTo(h + QPointF(-r * 1.3, r * 0.55), h + QPointF(-r * 1.15, -r * 0.6));
      back.quadTo(h + QPointF(-r * 1.1, -r * 1.5), h + QPointF(-r * 0.3, -r * 1.45));
      back.quadTo(h + QPointF(-r * 0.5, -r * 0.9), h + QPointF(-r * 0.2, -r * 0.5));
      back.closeSubpath();
      shape(p, back, look.hair);
      break;
    }
    case Hair::Ponytail:
      ponytail(p, h, r, look);
      break;
    case Hair::Bun:
      disc(p, h + QPointF(-r * 1.0, r * 0.05), 5.8, look.hair);
      line(p, h + QPointF(-r * 0.78, r * 0.35), h + QPointF(-r * 0.78, -r * 0.25), 1.4, look.trim);
      break;
    case Hair::Braid: {  // plaits hanging down the back to a tie and a tuft
      const QPointF lobes[] = {{-0.9, -0.05}, {-1.0, -0.4}, {-1.08, -0.75}, {-1.14, -1.08}};
      for (int i = 3; i >= 0; --i) {
        QPainterPath lobe;
        lobe.addEllipse(h + lobes[i] * r, 3.6 - i * 0.3, 3.0);
        shape(p, lobe, i % 2 ? darken(look.hair, 0.08) : look.hair);
      }
      QPainterPath tuft;
      tuft.moveTo(h + QPointF(-r * 1.12, -r * 1.22));
      tuft.lineTo(h + QPointF(-r * 1.32, -r * 1.5));
      tuft.lineTo(h + QPointF(-r * 0.96, -r * 1.48));
      tuft.closeSubpath();
      shape(p, tuft, look.hair);
      disc(p, h + QPointF(-r * 1.14, -r * 1.24), 1.7, look.trim);
      break;
    }
    default:
      break;
  }
}

// The hair over the top and back of the head, down to the fringe.
void hair_cap(QPainter& p, QPointF h, double r, const Look& look) {
  if (look.orc) return;
  if (look.hair_style == Hair::Bald) {  // a fringe of hair round the back, low
    QPolygonF fringe;
    for (double deg : {150.0, 178.0, 206.0, 230.0}) fringe << h + dir(deg * M_PI / 180) * (r * 0.84);
    limb(p, fringe, 3.4, look.hair);
    return;
  }
  const bool crop = look.hair_style == Hair::Cropped;
  QPainterPath cap;
  cap.addEllipse(h + QPointF(-0.6, 0.9), r + (crop ? 0.4 : 0.9), r * 0.96 + (crop ? 0.2 : 0.6));
  // The hairline: a cropped cut sits higher over the brow and the temple.
  const double f = crop ? 2.5 : 0;
  QPainterPath keep;
  keep.moveTo(h + QPointF(-r - 4, -r * 0.05 + f));
  keep.lineTo(h + QPointF(-3.5, r * 0.05 + f));
  keep.lineTo(h + QPointF(1, r * 0.45 + f));
  keep.lineTo(h + QPointF(r * 0.55, r * 0.4 + f));
  keep.lineTo(h + QPointF(r + 4, r * 0.5 + f));
  keep.lineTo(h + QPointF(r + 4, r + 5));
  keep.lineTo(h + QPointF(-r - 4, r + 5));
  keep.closeSubpath();
  {
    const ClipTo clip(p, keep, Qt::IntersectClip);
    shape(p, cap, look.hair);
    if (look.hair_style == Hair::Long) {  // a lock framing the face
      QPainterPath lock;
      lock.moveTo(h + QPointF(r * 0.35, r * 0.55));
      lock.quadTo(h + QPointF(r * 0.95, r * 0.1), h + QPointF(r * 0.9, -r * 0.35));
      lock.quadTo(h + QPointF(r * 0.55, r * 0.05), h + QPointF(r * 0.05, r * 0.45));
      shape(p, lock, look.hair, false);
    }
  }
  // A quiff over the brow where no hat brim sits on it.
  const bool open = look.hat == Hat::None || look.hat == Hat::Laurel || look.hat == Hat::Headset ||
                    look.hat == Hat::Visor || look.hat == Hat::Goggles;
  if (look.hair_style == Hair::Quiff && open) {
    QPainterPath tuft;
    tuft.moveTo(h + QPointF(-r * 0.1, r * 0.9));
    tuft.quadTo(h + QPointF(r * 0.5, r * 1.35), h + QPointF(r * 0.95, r * 0.75));
    tuft.quadTo(h + QPointF(r * 0.55, r * 0.85), h + QPointF(r * 0.35, r * 0.55));
    tuft.closeSubpath();
    shape(p, tuft, look.hair);
  }
}

// A man's beard, moustache or stubble over the jaw.
void facial_hair(QPainter& p, QPointF h, double r, const Look& look) {
  const QColor c = look.hair;
  auto moustache = [&](double w) {
    QPainterPath m;
    m.moveTo(h + QPointF(r * 0.3, -r * 0.42));
    m.quadTo(h + QPointF(r * 0.55, -r * 0.2 + w), h + QPointF(r * 0.86, -r * 0.4));
    m.quadTo(h + QPointF(r * 0.58, -r * 0.38), h + QPointF(r * 0.3, -r * 0.42));
    m.closeSubpath();
    shape(p, m, c);
  };
  switch (look.facial) {
    case Facial::Beard:
    case Facial::LongBeard: {
      const double drop = look.facial == Facial::LongBeard ? 1.55 : 1.15;
      QPainterPath beard;
      beard.moveTo(h + QPointF(-1, -3));
      beard.quadTo(h + QPointF(4, -r * drop), h + QPointF(r * 0.9, -r * 0.45));
      beard.quadTo(h + QPointF(r * 0.6, -r * 0.3), h + QPointF(r * 0.4, -r * 0.45));
      beard.quadTo(h + QPointF(4, -r * 0.3), h + QPointF(-1, -3));
      shape(p, beard, c);
      if (look.facial == Facial::LongBeard) moustache(0.5);
      break;
    }
    case Facial::Moustache:
      moustache(1.2);
      break;
    case Facial::Goatee: {
      QPainterPath g;
      g.addEllipse(h + QPointF(r * 0.58, -r * 0.86), 2.4, 2.2);
      shape(p, g, c);
      moustache(0);
      break;
    }
    case Facial::Stubble: {  // a shadow over the jaw, no outline
      QPainterPath s;
      s.moveTo(h + QPointF(-1, -2));
      s.quadTo(h + QPointF(3, -r * 1.08), h + QPointF(r * 0.95, -r * 0.4));
      s.quadTo(h + QPointF(r * 0.6, -r * 0.3), h + QPointF(r * 0.15, -r * 0.5));
      s.quadTo(h + QPointF(2, -r * 0.2), h + QPointF(-1, -2));
      shape(p, s, at_alpha(darken(c, 0.1), 0.4), false);
      break;
    }
    case Facial::None:
      break;
  }
}

void draw_head(QPainter& p, const Pose& pose, const Joints& j, const Look& look) {
  const QPointF h = j.head;
  const double r = j.head_r;
  hair_behind(p, h, r, look);
  // The head itself: a man's with a squarer jaw, the round outline from the cheek over
  // the crown to under the ear, then a chin with a corner.
  QPainterPath head;
  if (look.female || look.orc) {
    head.addEllipse(h, r, r * 0.96);
  } else {
    QPolygonF round;
    for (int i = 0; i <= 40; ++i) {
      const double a = (-15 + 275.0 * i / 40) * M_PI / 180;
      round << h + QPointF(r * std::cos(a), r * 0.96 * std::sin(a));
    }
    head.addPolygon(round);
    head.lineTo(h + QPointF(r * 0.5, -r * 1.0));
    head.quadTo(h + QPointF(r * 0.9, -r * 1.0), h + QPointF(r * 0.97, -r * 0.25));
    head.closeSubpath();
  }
  const QColor skin = look.orc ? QColor("#8DB060") : look.skin;
  shape(p, head, skin);
  // Ear: no ink ring, which reads as another eye at card size.
  if (look.hair_style == Hair::Bald || look.orc)
    disc(p, h + QPointF(-3, -1.5), 2.3, darken(skin, 0.1), false);
  if (look.orc) {  // pointed ear
    QPainterPath ear;
    ear.moveTo(h + QPointF(-3, 1));
    ear.lineTo(h + QPointF(-9, 6));
    ear.lineTo(h + QPointF(-5, -2));
    shape(p, ear, skin);
  }
  hair_cap(p, h, r, look);
  facial_hair(p, h, r, look);
  // Face: two big eyes looking forward under brows, a blush and a small smile;
  // a woman's arched brows, lashes and coloured lips, a man's straight heavy brows.
  const QColor eye("#2E2430");
  const QColor brow = darken(look.hair, 0.25);
  for (double ex : {r * 0.22, r * 0.68}) {
    const QPointF e = h + QPointF(ex, 0.5);
    if (look.female) {
      QPainterPath arch;
      arch.moveTo(e + QPointF(-1.9, 3.7));
      arch.quadTo(e + QPointF(0, 5.4), e + QPointF(2.1, 4.0));
      p.strokePath(arch, QPen(brow, 0.75, Qt::SolidLine, Qt::RoundCap));
    } else if (!look.orc) {
      line(p, e + QPointF(-2.0, 4.1), e + QPointF(2.1, 3.7), 1.5, brow);
    }
    if (pose.eyes_closed) {
      QPainterPath lid;
      lid.moveTo(e + QPointF(-1.8, 0.4));
      lid.quadTo(e + QPointF(0, -1.6), e + QPointF(1.8, 0.4));
      p.strokePath(lid, QPen(eye, 0.9, Qt::SolidLine, Qt::RoundCap));
      if (look.female) line(p, e + QPointF(1.6, 0.3), e + QPointF(2.6, 0.9), 0.7, eye);
    } else {
      p.setPen(Qt::NoPen);
      p.setBrush(look.orc ? QColor("#E8D040") : eye);
      // Eyes big enough to read on a 24 px face.
      p.drawEllipse(e, 1.8, 2.5);
      p.setBrush(Qt::white);
      p.drawEllipse(e + QPointF(0.6, 0.9), 0.65, 0.7);
      if (look.female) {
        line(p, e + QPointF(1.0, 2.1), e + QPointF(2.6, 3.1), 0.8, eye);
        line(p, e + QPointF(1.6, 1.2), e + QPointF(3.1, 1.7), 0.8, eye);
      }
    }
  }
  p.setPen(Qt::NoPen);
  p.setBrush(at_alpha(QColor("#F07A7A"), look.female ? 0.55 : 0.25));
  p.drawEllipse(h + QPointF(r * 0.78, -r * 0.3), look.female ? 2.6 : 2.2, 1.5);
  const bool covered = look.facial == Facial::Beard || look.facial == Facial::LongBeard;
  if (look.lips.isValid()) {
    QPainterPath lips;
    lips.moveTo(h + QPointF(r * 0.4, -r * 0.44));
    lips.quadTo(h + QPointF(r * 0.56, -r * 0.34), h + QPointF(r * 0.72, -r * 0.44));
    lips.quadTo(h + QPointF(r * 0.56, -r * 0.68), h + QPointF(r * 0.4, -r * 0.44));
    lips.closeSubpath();
    shape(p, lips, look.lips, false);
  } else if (!covered) {
    const double dy = look.facial == Facial::Moustache || look.facial == Facial::Goatee ? -0.1 : 0;
    QPainterPath mouth;
    mouth.moveTo(h + QPointF(r * 0.38, -r * (0.42 - dy)));
    mouth.quadTo(h + QPointF(r * 0.55, -r * (0.6 - dy)), h + QPointF(r * 0.72, -r * (0.42 - dy)));
    p.strokePath(mouth, QPen(darken(skin, 0.5), 1.0, Qt::SolidLine, Qt::RoundCap));
  }
  if (look.orc) {  // tusks
    for (double tx : {r * 0.35, r * 0.7}) {
      QPainterPath tusk;
      tusk.moveTo(h + QPointF(tx - 0.8, -r * 0.5));
      tusk.lineTo(h + QPointF(tx, -r * 0.25));
      tusk.lineTo(h + QPointF(tx + 0.8, -r * 0.5));
      shape(p, tusk, QColor("#F4EEE0"), false);
    }
  }
  draw_hat(p, h, r, look);
}

// The class's worn sign, behind the body (the orb floats beside the back shoulder).
// u runs forward across the body and v up along it, from the neck.
void draw_badge(QPainter& p, const Joints& j, QPointF up, QPointF fwd, const Look& look) {
  if (look.badge == Badge::None) return;
  const QColor c = look.badge_col, t = look.badge_trim;
  auto at = [&](double u, double v) { return j.neck + fwd * u + up * v; };
  switch (look.badge) {
    case Badge::Shield: {
      QPainterPath sh;
      if (look.period == 0) {  // a round wooden shield with a boss
        sh.addEllipse(at(-8.5, -9), 8.5, 8.5);
        shape(p, sh, c);
        disc(p, at(-8.5, -9), 6.3, t, false);
        disc(p, at(-8.5, -9), 2.4, lighten(look.tool_metal, 0.2));
      } else if (look.period == 1) {  // a kite shield with a cross
        sh.moveTo(at(-2, 0));
        sh.lineTo(at(-16, 0));
        sh.quadTo(at(-16, -12), at(-9, -20));
        sh.quadTo(at(-2, -12), at(-2, 0));
        sh.closeSubpath();
        shape(p, sh, c);
        line(p, at(-9, -1.5), at(-9, -16.5), 2.2, t);
        line(p, at(-14, -6), at(-4, -6), 2.2, t);
      } else {  // a tall panel; a lit edge in the light ages
        sh.addRoundedRect(QRectF(-16.5, -21, 14, 21), 3, 3);
        QTransform m(fwd.x(), fwd.y(), up.x(), up.y(), j.neck.x(), j.neck.y());
        const QPainterPath panel = m.map(sh);
        shape(p, panel, c);
        line(p, at(-9.5, -3), at(-9.5, -18), 2.2, look.period == 3 ? look.glow : t);
        line(p, at(-14, -10.5), at(-5, -10.5), 2.2, look.period == 3 ? look.glow : t);
      }
      break;
    }
    case Badge::Quiver: {
      if (look.period <= 1) {  // a quiver, the fletchings over the shoulder
        for (int i = 0; i < 3; ++i) {
          const QPointF a = at(-10.5 + i * 1.6, 3), b = at(-13.5 + i * 1.6, 9.5);
          line(p, a, b, 0.9, look.tool_wood);
          QPainterPath f;
          f.moveTo(b);
          f.lineTo(b + up * 0.5 - fwd * 3.2 - up * 3.5);
          f.lineTo(b - fwd * 0.6 - up * 4.5);
          f.closeSubpath();
          shape(p, f, i == 1 ? lighten(t, 0.35) : t, false);
        }
        limb(p, QPolygonF({at(-5, -18), at(-10, 4)}), 5.5, c);
        line(p, at(-9.6, 2.2), at(-9.8, 3.4), 4.5, darken(c, 0.25));
      } else {  // a pack with a rolled bedroll on top
        QPainterPath pack;
        pack.addRoundedRect(QRectF(-14, -18, 10, 15), 2.5, 2.5);
        QTransform m(fwd.x(), fwd.y(), up.x(), up.y(), j.neck.x(), j.neck.y());
        if (look.period == 3) line(p, at(-12, -4), at(-15, 6), 0.8, INKC);
        shape(p, m.map(pack), c);
        limb(p, QPolygonF({at(-15, -2), at(-5, -2)}), 5, t);
        if (look.period == 3) disc(p, at(-15, 6.5), 1.4, look.glow);
      }
      break;
    }
    case Badge::Orb: {
      const QPointF o = at(-12, -7);
      p.setPen(Qt::NoPen);
      p.setBrush(at_alpha(look.glow, 0.3));
      p.drawEllipse(o, 6.5, 6.5);
      disc(p, o, 3.6, c);
      disc(p, o + (up - fwd) * 1.1, 1.3, lighten(c, 0.7), false);
      break;
    }
    case Badge::Satchel: {
      QPainterPath bag;
      bag.addRoundedRect(QRectF(-15, -26, 10, 10), 2.5, 2.5);
      QTransform m(fwd.x(), fwd.y(), up.x(), up.y(), j.neck.x(), j.neck.y());
      // A hammer's handle and head out of the bag.
      line(p, at(-11, -17), at(-15, -8), 1.6, look.tool_wood);
      QPainterPath head;
      head.addRoundedRect(QRectF(-18.5, -9.5, 7, 3.6), 1, 1);
      shape(p, m.map(head), look.tool_metal);
      shape(p, m.map(bag), c);
      line(p, at(-15, -20), at(-5, -20), 1.3, t);
      break;
    }
    case Badge::Lute: {
      const QPointF body = at(-10, -14), tip = at(-19, 10);
      limb(p, QPolygonF({body, tip}), 2.6, darken(c, 0.25));
      QPainterPath peg;
      peg.addEllipse(tip, 2.2, 2.2);
      shape(p, peg, t);
      QPainterPath bowl;
      bowl.addEllipse(body, 6.5, 6.5);
      shape(p, bowl, c);
      disc(p, body, 2, darken(c, 0.45), false);
      line(p, body, tip, 0.5, look.period == 3 ? look.glow : lighten(c, 0.6));
      break;
    }
    case Badge::None:
      break;
  }
}

// Head room around the head's centre (rig units): the widest hat, feather, ponytail
// and beard, with their outlines.
const QRectF HEAD_BOX(-2.35 * HEAD_R, -1.55 * HEAD_R, 4.1 * HEAD_R, 4.2 * HEAD_R);
// Room around a foot point for its boot, and around a hand.
const QRectF BOOT_BOX(-4.5, -1.5, 10.5, 7);
const QRectF HAND_BOX(-4.5, -4.5, 9, 9);
// Where a sleeper lies from the foot point: its boots clear of the frame's right
// edge, its back on the ground.
const QPointF LIE_SHIFT(-6, 6);

// Paints a part drawn by `draw` around rig point `at` (draw works in rig units from
// the part's anchor). With stamps and a painter that only scales and moves, the part
// is painted once into its own image at the painter's scale, then copied onto the
// frame with its anchor on the nearest whole pixel.
template <class Draw>
void stamped(QPainter& p, Stamps* stamps, Stamps::Key key, QPointF at, const QRectF& box, Draw draw) {
  const QTransform w = p.worldTransform();
  if (!stamps || w.type() > QTransform::TxScale) {
    p.save();
    p.translate(at);
    draw(p);
    p.restore();
    return;
  }
  Stamps::Part& part = stamps->parts[size_t(key)];
  if (part.img.isNull() || part.sx != w.m11() || part.sy != w.m22()) {
    const QRectF dev = QTransform::fromScale(w.m11(), w.m22()).mapRect(box);
    part.anchor = QPoint(-int(std::floor(dev.left())), -int(std::floor(dev.top())));
    part.img = QImage(int(std::ceil(dev.right())) + part.anchor.x(),
                      int(std::ceil(dev.bottom())) + part.anchor.y(), QImage::Format_ARGB32_Premultiplied);
    part.img.fill(Qt::transparent);
    part.sx = w.m11();
    part.sy = w.m22();
    QPainter q(&part.img);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.translate(part.anchor);
    q.scale(part.sx, part.sy);
    draw(q);
  }
  const QPointF d = w.map(at);
  p.save();
  p.resetTransform();
  p.drawImage(QPoint(int(std::lround(d.x())) - part.anchor.x(), int(std::lround(d.y())) - part.anchor.y()),
              part.img);
  p.restore();
}

}  // namespace

Joints solve(const Pose& pose) {
  Joints j;
  const double leg = THIGH + SHIN;
  j.hip = QPointF(pose.shift, leg - pose.crouch * 9 + pose.bob);
  j.foot_front = pose.foot_front;
  j.foot_back = pose.foot_back;
  j.knee_front = reach(j.hip, j.foot_front, THIGH, SHIN, -1);
  j.knee_back = reach(j.hip, j.foot_back, THIGH, SHIN, -1);
  const QPointF up(std::sin(pose.lean), std::cos(pose.lean));
  j.neck = j.hip + up * TORSO;
  const double ha = pose.lean + pose.head_tilt;
  j.head = j.neck + QPointF(std::sin(ha), std::cos(ha)) * (HEAD_R - 2);
  j.head_r = HEAD_R;
  const QPointF side = perp(up) * -1.0;  // forward, across the body
  j.shoulder_front = j.neck - up * 3.5 + side * 1.5;
  j.shoulder_back = j.neck - up * 3.5 - side * 1.5;
  j.hand_front = j.hip + pose.hand_front;
  j.tool_grip = j.hand_front;
  if (pose.two_hands)
    j.hand_back = j.tool_grip - dir(pose.tool_angle) * 6;
  else
    j.hand_back = j.hip + pose.hand_back;
  // Elbows bend down and back (to the right of the line from the shoulder).
  j.elbow_front = reach(j.shoulder_front, j.hand_front, UPPER_ARM, FORE_ARM, -1);
  j.elbow_back = reach(j.shoulder_back, j.hand_back, UPPER_ARM, FORE_ARM, -1);
  const QPointF tp = tool_point(pose.tool);
  if (pose.tool == Tool::Flask)
    j.tool_tip = j.tool_grip + tp;
  else
    j.tool_tip = j.tool_grip + dir(pose.tool_angle) * tp.x() + perp(dir(pose.tool_angle)) * tp.y();
  return j;
}

QRectF bounds(const Pose& pose) {
  const Joints j = solve(pose);
  // Room behind the head for a ponytail swinging out, in front for a cap's peak.
  QRectF b(j.head - QPointF(1.85 * HEAD_R, HEAD_R + 1), QSizeF(2.85 * HEAD_R + 8, 2 * HEAD_R + 1 + 16));
  // Head room covers the tallest hat (a wizard's) and a hair bun.
  b.setBottom(j.head.y() + HEAD_R * 2.5);
  auto add = [&](QPointF q, double r) { b = b.united(QRectF(q - QPointF(r, r), QSizeF(2 * r, 2 * r))); };
  for (QPointF q :
       {j.hip, j.neck, j.hand_front, j.hand_back, j.elbow_front, j.elbow_back, j.knee_front, j.knee_back})
    add(q, 9);
  add(j.foot_front + QPointF(3, 0), 5);
  add(j.foot_back, 5);
  add(j.hip + QPointF(0, -j.hip.y()), 11);  // a robe's hem
  {  // the class signs on the back: a lute's neck, a shield, a floating orb
    const QPointF up(std::sin(pose.lean), std::cos(pose.lean)), fwd(up.y(), -up.x());
    add(j.neck - fwd * 19 + up * 10, 3.5);
    add(j.neck - fwd * 10 - up * 10, 9.5);
    add(j.neck - fwd * 12 - up * 7, 7);
  }
  if (pose.tool != Tool::None) {
    const QRectF tb = tool_box(pose.tool);
    const QPointF d = dir(pose.tool_angle), n = perp(d);
    for (const QPointF q : {tb.topLeft(), tb.topRight(), tb.bottomLeft(), tb.bottomRight()})
      add(j.tool_grip + d * q.x() + n * q.y(), 2);
    const double L = tool_length(pose.tool);
    add(j.tool_grip - dir(pose.tool_angle) * 8, 4);
    add(j.tool_grip + dir(pose.tool_angle) * L, pose.tool == Tool::Rod ? 1 : 11);
    add(j.tool_tip, 5);
  }
  if (pose.lying) {
    // The whole head room (a feather, a ponytail), turned a quarter counter-clockwise
    // about the foot point and moved as `paint` moves it.
    b = b.united(QRectF(j.head.x() - 2.2 * HEAD_R, j.head.y() - 1.55 * HEAD_R, 3.7 * HEAD_R, 4.1 * HEAD_R));
    b = QRectF(-b.bottom(), b.left(), b.height(), b.width()).translated(LIE_SHIFT);
  }
  return b;
}

void paint(QPainter& p, const Pose& pose, const Look& look, Stamps* stamps) {
  struct Restore {
    FrameClip outer = frame_clip;
    ~Restore() { frame_clip = outer; }
  } restore;
  frame_clip = {};
  if (p.hasClipping() && p.worldTransform().type() <= QTransform::TxScale) {
    const QRectF c = p.worldTransform().mapRect(p.clipBoundingRect());
    frame_clip = {p.device(),
                  QRect(QPoint(int(std::lround(c.left())), int(std::lround(c.top()))),
                        QPoint(int(std::lround(c.right())) - 1, int(std::lround(c.bottom())) - 1))};
  }
  const Joints j = solve(pose);
  p.save();
  if (pose.lying) {  // y up: a quarter turn counter-clockwise lays the head to the left
    p.translate(LIE_SHIFT);
    p.rotate(90);
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor top = look.top, legs = look.legs;
  const QPointF up = (j.neck - j.hip) / TORSO;
  const QPointF fwd(up.y(), -up.x());
  // Cape behind everything.
  if (look.cape) {
    QPainterPath cape;
    cape.moveTo(j.neck - fwd * 4 + up * 1);
    cape.quadTo(j.hip - fwd * 12 + up * 4, j.hip - fwd * 10 - up * 12);
    cape.lineTo(j.hip - fwd * 1 - up * 10);
    cape.lineTo(j.neck + fwd * 2);
    cape.closeSubpath();
    shape(p, cape, darken(look.trim, 0.1));
  }
  // Back limbs, a shade darker.
  const QColor sleeve = look.sleeve.isValid() ? look.sleeve : top;
  const QColor back_legs = darken(legs, 0.16), back_top = darken(sleeve, 0.16);
  limb(p, QPolygonF({j.hip - fwd * 1.5, j.knee_back, j.foot_back}), 6.5, back_legs);
  stamped(p, stamps, Stamps::BOOT_BACK, j.foot_back, BOOT_BOX, [&](QPainter& q) {
    QPainterPath boot;
    boot.addRoundedRect(QRectF(-3.2, -0.2, 7.6, 4.4), 2, 2);
    shape(q, boot, darken(look.boots, 0.12));
  });
  // The sleeve's cut at the forearm: rolled up over bare skin, or a wide cuff.
  auto forearm = [&](QPointF elbow, QPointF hand, double shade) {
    const QPointF d = hand - elbow;
    if (look.bare_arms)
      limb(p, QPolygonF({elbow + d * 0.3, hand}), 4, darken(look.skin, shade));
    else if (look.cuff.isValid())
      limb(p, QPolygonF({elbow + d * 0.55, elbow + d * 0.8}), 6, darken(look.cuff, shade));
  };
  limb(p, QPolygonF({j.shoulder_back, j.elbow_back, j.hand_back}), 5, back_top);
  forearm(j.elbow_back, j.hand_back, 0.16);
  stamped(p, stamps, Stamps::HAND_BACK, j.hand_back, HAND_BOX, [&](QPainter& q) {
    disc(q, QPointF(0, 0), 2.8, darken(look.orc ? QColor("#8DB060") : look.skin, 0.1));
  });
  if (!pose.lying) draw_badge(p, j, up, fwd, look);  // laid aside for the night
  // Front leg.
  limb(p, QPolygonF({j.hip + fwd * 1.5, j.knee_front, j.foot_front}), 6.5, legs);
  stamped(p, stamps, Stamps::BOOT_FRONT, j.foot_front, BOOT_BOX, [&](QPainter& q) {
    QPainterPath boot;
    boot.addRoundedRect(QRectF(-3, -0.2, 8, 4.4), 2, 2);
    shape(q, boot, look.boots);
  });
  // Torso: a soft rounded body, broad-shouldered and straight, or narrow in the waist
  // over wider hips; a robe, a skirt, a tunic's hem or a hide hem below it.
  const QPointF neck = j.neck - up * look.stature;
  QPainterPath body;
  {
    const double hip = 7.5 + look.hips, waist = 9.5 + look.build - look.hips * 2.2,
                 shoulder = 6.5 + look.build, waist_y = 10 + look.build;
    const QPointF a = j.hip - fwd * hip - up * 2, b = j.hip + fwd * hip - up * 2;
    const QPointF c = neck + fwd * shoulder - up * 1.5, d = neck - fwd * shoulder - up * 1.5;
    body.moveTo(a);
    body.lineTo(b);
    body.quadTo(j.hip + fwd * waist + up * waist_y, c);
    body.quadTo(neck + up * 2.5, d);
    body.quadTo(j.hip - fwd * waist + up * waist_y, a);
    body.closeSubpath();
  }
  if (look.hem > 0 && !look.robe && !look.hide) {  // a skirt or a tunic's hem over the thighs
    const double top_w = 7 + look.hips, w = top_w + look.hem_flare;
    QPainterPath hem;
    hem.moveTo(j.hip - fwd * top_w + up * 3);
    hem.lineTo(j.hip + fwd * top_w + up * 3);
    hem.lineTo(j.hip + fwd * w - up * look.hem);
    hem.quadTo(j.hip - up * (look.hem + 1.5), j.hip - fwd * w - up * look.hem);
    hem.closeSubpath();
    shaded(p, hem, top, j.hip.x() + 3.5);
  }
  if (look.robe || look.hide) {
    QPainterPath skirt;
    // A woman's hides hang to the knee.
    const double hem = look.robe ? 3.5 : j.hip.y() * (look.female ? 0.38 : 0.55);
    const QPointF base = j.hip;
    skirt.moveTo(base - fwd * 7 + up * 2);
    skirt.lineTo(base + fwd * 7 + up * 2);
    skirt.lineTo(QPointF(base.x() + 10.5, hem));
    if (look.hide) {
      for (int i = 0; i < 5; ++i)
        skirt.lineTo(QPointF(base.x() + 10.5 - (i + 0.5) * 4.2, hem + (i % 2 ? 2.2 : -0.5)));
    }
    skirt.lineTo(QPointF(base.x() - 10.5, hem));
    skirt.closeSubpath();
    const QColor sc = look.robe ? top : look.legs;
    shaded(p, skirt, sc, base.x() + 3.5);
  }
  shaded(p, body, top, j.hip.x() + fwd.x() * 2.5 + up.x() * 10);
  // Trim: a belt (on the hip, or at a woman's waist), a tabard stripe or a collar in the
  // class colour.
  {
    const ClipTo clip(p, body, Qt::IntersectClip);
    line(p, j.hip - fwd * 10 + up * look.belt, j.hip + fwd * 10 + up * look.belt, 2.4, look.trim);
    if (look.apron) {
      QPainterPath apron;
      apron.addRoundedRect(QRectF(j.hip.x() - 1, j.hip.y() - 8, 9, 22), 2, 2);
      shape(p, apron, look.trim);
    } else {
      line(p, neck - up * 1 + fwd * 1, j.hip + up * 2.5 + fwd * 3, 2.0, lighten(look.trim, 0.15));
    }
    if (look.neon) line(p, neck - up * 2 - fwd * 7, neck - up * 2 + fwd * 7, 1.1, look.glow);
  }
  // A tool whose handle would cross the face passes behind the head (over the body),
  // as it does in a swing seen from the side.
  bool behind_head = false;
  if (pose.tool != Tool::None && pose.tool != Tool::Flask) {
    const QPointF a = j.tool_grip - dir(pose.tool_angle) * 4,
                  b = j.tool_grip + dir(pose.tool_angle) * tool_length(pose.tool);
    const QPointF ab = b - a;
    const double t = std::clamp(QPointF::dotProduct(j.head - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    behind_head = len(a + ab * t - j.head) < j.head_r + 2;
  }
  // Raised over the back of the head in a wind-up, the front arm passes behind the head
  // as well, so the face stays clear.
  const bool arm_behind =
      behind_head && j.hand_front.y() > j.neck.y() && j.hand_front.x() < j.head.x() + j.head_r * 0.35;
  auto front_arm = [&] {
    limb(p, QPolygonF({j.shoulder_front, j.elbow_front, j.hand_front}), 5, lighten(sleeve, 0.04));
    forearm(j.elbow_front, j.hand_front, 0);
    if (look.neon)
      line(p, j.elbow_front, j.elbow_front + (j.hand_front - j.elbow_front) * 0.35, 1.0, look.glow);
    stamped(p, stamps, Stamps::HAND_FRONT, j.hand_front, HAND_BOX,
            [&](QPainter& q) { disc(q, QPointF(0, 0), 3, look.orc ? QColor("#8DB060") : look.skin); });
  };
  if (behind_head) draw_tool(p, pose, j, look);
  if (arm_behind) front_arm();
  stamped(p, stamps, pose.eyes_closed ? Stamps::HEAD_CLOSED : Stamps::HEAD, j.head - up * look.stature,
          HEAD_BOX, [&](QPainter& q) {
            Joints at_origin = j;
            at_origin.head = QPointF(0, 0);
            draw_head(q, pose, at_origin, look);
          });
  if (!behind_head) draw_tool(p, pose, j, look);
  if (!arm_behind) front_arm();  // over the tool
  p.restore();
}

}  // namespace tarrowen::Rig
