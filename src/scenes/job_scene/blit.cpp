#include "scenes/job_scene/blit.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/art.hpp"
#include "ui/lru_cache.hpp"

namespace tarrowen::JobBlit {

namespace {

// A cache: each copy follows from its key alone, so it may live for the process;
// old sizes and tints after a palette or size change age out first.
LruCache<std::string, QImage>& store() {
  static LruCache<std::string, QImage> s(KEPT_BYTES);
  return s;
}

// The device rectangle a target covers, to whole pixels; false when the painter turns.
bool device_rect(const QPainter& p, const QRectF& target, QRect& out) {
  const QTransform dt = p.deviceTransform();
  if (dt.type() > QTransform::TxScale) return false;
  const QRectF d = dt.mapRect(target);
  out = QRect(int(std::lround(d.left())), int(std::lround(d.top())), std::max(1, int(std::lround(d.width()))),
              std::max(1, int(std::lround(d.height()))));
  return true;
}

// Qt's raster engine hands a fill of 96 rows or more to its thread pool, unless it
// copies straight; waiting for the pool costs more than these fills take.
constexpr int BAND = 64;

// Copies a ready picture onto the device rectangle without scaling.
void place(QPainter& p, const QRect& dev, QImage img, double opacity = 1) {
  p.save();
  if (opacity < 1) p.setOpacity(p.opacity() * opacity);
  p.resetTransform();
  const double dpr = p.deviceTransform().m11() > 0 ? p.deviceTransform().m11() : 1;
  // Undo the device pixel ratio too, so the engine copies the picture straight.
  p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
  img.setDevicePixelRatio(1);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QPoint at = dev.topLeft() + img.offset();  // a copy cut to its ink keeps its place
  if (opacity < 1) {
    // Seen through, it blends row by row: bands of rows come out the same.
    for (int y = 0; y < img.height(); y += BAND)
      p.drawImage(at + QPoint(0, y), img, QRect(0, y, img.width(), std::min(BAND, img.height() - y)));
  } else {
    p.drawImage(at, img);
  }
  p.restore();
}

// The copy kept under `id`, null until the caller paints it.
QImage& kept(const std::string& id) { return store().slot(id); }

// A cubic curve, as the raster engine splits it.
struct Cubic {
  double x1, y1, x2, y2, x3, y3, x4, y4;
};

// The engine's flattening of a curve: halves until the control points lie within
// `threshold` of the chord (of the start, for a short one), nine levels at most.
// The same steps in the same order give the same points.
void flatten(const Cubic& curve, double threshold, std::vector<QPointF>& out) {
  Cubic stack[10];
  int levels[10];
  stack[0] = curve;
  levels[0] = 9;
  int top = 0;
  while (top >= 0) {
    Cubic* b = &stack[top];
    const double y4y1 = b->y4 - b->y1, x4x1 = b->x4 - b->x1;
    double l = std::abs(x4x1) + std::abs(y4y1), d;
    if (l > 1.) {
      d = std::abs((x4x1) * (b->y1 - b->y2) - (y4y1) * (b->x1 - b->x2)) +
          std::abs((x4x1) * (b->y1 - b->y3) - (y4y1) * (b->x1 - b->x3));
    } else {
      d = std::abs(b->x1 - b->x2) + std::abs(b->y1 - b->y2) + std::abs(b->x1 - b->x3) +
          std::abs(b->y1 - b->y3);
      l = 1.;
    }
    if (d < threshold * l || levels[top] == 0) {
      out.emplace_back(b->x4, b->y4);
      --top;
    } else {
      const Cubic o = *b;
      const auto mid = [](double u, double v) { return (u + v) * .5; };
      const double m12x = mid(o.x1, o.x2), m12y = mid(o.y1, o.y2), m23x = mid(o.x2, o.x3),
                   m23y = mid(o.y2, o.y3);
      const double m34x = mid(o.x3, o.x4), m34y = mid(o.y3, o.y4);
      const double ax = mid(m12x, m23x), ay = mid(m12y, m23y), bx = mid(m23x, m34x), by = mid(m23y, m34y);
      const double cx = mid(ax, bx), cy = mid(ay, by);
      b[1] = {o.x1, o.y1, m12x, m12y, ax, ay, cx, cy};
      b[0] = {cx, cy, bx, by, m34x, m34y, o.x4, o.y4};
      levels[top + 1] = --levels[top];
      ++top;
    }
  }
}

// The flattened outline of the ellipse filling (0, 0, w, h): the four quarter curves
// drawEllipse builds, clockwise from the right.
std::vector<QPointF> ellipse_outline(double w, double h, double threshold) {
  constexpr double KAPPA = 0.5522847498;
  const double w2 = w / 2, w2k = w2 * KAPPA, h2 = h / 2, h2k = h2 * KAPPA;
  const QPointF k[13] = {{w, h2},       {w, h2 + h2k}, {w2 + w2k, h}, {w2, h},       {w2 - w2k, h},
                         {0, h2 + h2k}, {0, h2},       {0, h2 - h2k}, {w2 - w2k, 0}, {w2, 0},
                         {w2 + w2k, 0}, {w, h2 - h2k}, {w, h2}};
  std::vector<QPointF> out{k[0]};
  for (int i = 0; i < 12; i += 3)
    flatten({k[i].x(), k[i].y(), k[i + 1].x(), k[i + 1].y(), k[i + 2].x(), k[i + 2].y(), k[i + 3].x(),
             k[i + 3].y()},
            threshold, out);
  return out;
}

}  // namespace

void ellipse(QPainter& p, QPointF c, double rx, double ry, const QColor& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  const QTransform dt = p.deviceTransform();
  if (rx <= 0 || ry <= 0 || dt.type() > QTransform::TxScale || !p.testRenderHint(QPainter::Antialiasing)) {
    p.drawEllipse(c, rx, ry);
    return;
  }
  // The engine's curve threshold is a quarter of a device pixel in painter units.
  const double scale =
      dt.type() == QTransform::TxScale ? std::max(std::abs(dt.m11()), std::abs(dt.m22())) : 1;
  const double x = c.x() - rx, y = c.y() - ry, w = 2 * rx, h = 2 * ry, threshold = 0.25 / scale;
  // Kept in the ellipse's own corner: moved to its place, the points differ from the
  // engine's only in the last bits, far below the 64th of a pixel it rounds to.
  struct Kept {
    double w, h, threshold;
    std::vector<QPointF> pts;
  };
  static std::vector<Kept> kept;
  auto it = std::find_if(kept.begin(), kept.end(),
                         [&](const Kept& k) { return k.w == w && k.h == h && k.threshold == threshold; });
  if (it == kept.end()) {
    if (kept.size() >= 64) kept.erase(kept.begin());
    kept.push_back({w, h, threshold, ellipse_outline(w, h, threshold)});
    it = kept.end() - 1;
  }
  static std::vector<QPointF> at;
  at.resize(it->pts.size());
  for (size_t i = 0; i < at.size(); ++i) at[i] = QPointF(x + it->pts[i].x(), y + it->pts[i].y());
  p.drawPolygon(at.data(), int(at.size()));
}

void in_rows(QPainter& p, const QRectF& bounds, int rows, const std::function<void()>& draw) {
  // A pixel past the bounds for antialiasing; the clips are whole device rows.
  const QRect dev = p.deviceTransform().mapRect(bounds).toAlignedRect().adjusted(-2, -2, 2, 2);
  if (dev.height() <= rows) {
    draw();
    return;
  }
  const QTransform world = p.worldTransform();
  for (int y = dev.top(); y <= dev.bottom(); y += rows) {
    p.save();
    p.resetTransform();
    const double dpr = p.deviceTransform().m11() > 0 ? p.deviceTransform().m11() : 1;
    p.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
    p.setClipRect(QRect(dev.left(), y, dev.width(), std::min(rows, dev.bottom() + 1 - y)), Qt::IntersectClip);
    p.setWorldTransform(world);
    draw();
    p.restore();
  }
}

void add_rim(QImage& img, const QColor& rim, int reach) {
  if (img.isNull() || !rim.isValid() || rim.alpha() == 0 || reach <= 0) return;
  if (img.format() != QImage::Format_ARGB32_Premultiplied)
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = img.width(), h = img.height();
  // The alpha before any pixel changes: the rim reads its neighbours from it.
  std::vector<uint8_t> a(size_t(w) * size_t(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < w; ++x) a[size_t(y) * size_t(w) + size_t(x)] = uint8_t(qAlpha(row[x]));
  }
  const int rr = rim.red(), rg = rim.green(), rb = rim.blue(), ra = rim.alpha();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int al = a[size_t(y) * size_t(w) + size_t(x)];
      if (al == 0) continue;
      const int nx = x - reach, ny = y - reach;
      const int na = nx >= 0 && ny >= 0 ? a[size_t(ny) * size_t(w) + size_t(nx)] : 0;
      // How much light falls here, 0..255: open toward the light, and the rim's own alpha.
      const int k = (255 - na) * ra / 255;
      if (k == 0) continue;
      const QRgb c = row[x];
      const auto blend = [&](int v, int r) { return v + ((r * al / 255 - v) * k) / 255; };
      row[x] = qRgba(blend(qRed(c), rr), blend(qGreen(c), rg), blend(qBlue(c), rb), al);
    }
  }
}

QRect image(QPainter& p, const QRectF& target, const QImage& img, const QColor& tint, const QRectF& source,
            const QColor& rim) {
  if (img.isNull() || target.width() <= 0 || target.height() <= 0) return {};
  QRect dev;
  if (!device_rect(p, target, dev)) {
    Art::draw_tinted(p, target, img, tint, source);
    return {};
  }
  const QRectF src = source.isNull() ? QRectF(img.rect()) : source;
  std::string id = "i";
  id.append(std::to_string(img.cacheKey())).append(":").append(std::to_string(int(src.x())));
  id.append(",").append(std::to_string(int(src.y()))).append(",").append(std::to_string(int(src.width())));
  id.append(",").append(std::to_string(int(src.height()))).append(":").append(std::to_string(dev.width()));
  id.append("x")
      .append(std::to_string(dev.height()))
      .append(":")
      .append(std::to_string(quint64(tint.rgba64())));
  const bool lit = rim.isValid() && rim.alpha() > 0;
  if (lit) id.append(":r").append(std::to_string(rim.rgba()));
  QImage& out = kept(id);
  if (out.isNull()) {
    // Only the source's pixels and the ring around them the smoothing reads are
    // tinted: a villager strip holds many frames, and a copy needs one.
    const QRect box = src.toAlignedRect().adjusted(-1, -1, 1, 1) & img.rect();
    out = QImage(dev.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QImage part = Art::tinted_part(img, tint, box);
    QPainter q(&out);
    q.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Each device pixel samples the source on its own, so bands of whole rows come out the same.
    for (int y = 0; y < dev.height(); y += BAND) {
      q.setClipRect(QRect(0, y, dev.width(), BAND));
      q.drawImage(QRectF(0, 0, dev.width(), dev.height()), part, src.translated(-box.topLeft()));
    }
    q.end();
    // Half a foreground unit of rim reads as light on the edge at any density.
    if (lit) add_rim(out, rim, std::clamp(int(std::lround(0.4 * dev.width() / target.width())), 1, 4));
    // A strip's frame has room for the reach of its tool: most of it is clear.
    out = Art::inked_part(out);
  }
  place(p, dev, out);
  return QRect(dev.topLeft() + out.offset(), out.size());
}

void piece(QPainter& p, const std::string& id, const QRectF& target,
           const std::function<void(QPainter&, QSizeF)>& paint, double opacity) {
  if (target.width() <= 0 || target.height() <= 0) return;
  QRect dev;
  if (!device_rect(p, target, dev)) {
    p.save();
    p.setOpacity(p.opacity() * opacity);
    p.translate(target.topLeft());
    paint(p, target.size());
    p.restore();
    return;
  }
  QImage& out = kept("p" + id + ':' + std::to_string(dev.width()) + 'x' + std::to_string(dev.height()));
  if (out.isNull()) {
    out = QImage(dev.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter q(&out);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.scale(dev.width() / target.width(), dev.height() / target.height());
    paint(q, target.size());
  }
  place(p, dev, out, opacity);
}

void still(QPainter& p, const std::string& id, const QRectF& bounds,
           const std::function<void(QPainter&)>& paint) {
  const QTransform dt = p.deviceTransform();
  if (dt.type() > QTransform::TxScale || bounds.isEmpty()) {
    paint(p);
    return;
  }
  // A pixel past the bounds for antialiasing; the shape keeps its place within the
  // whole pixels it lands on, so it covers the same parts of them.
  const QRect dev = dt.mapRect(bounds).toAlignedRect().adjusted(-1, -1, 1, 1);
  const QTransform at = dt * QTransform::fromTranslate(-dev.left(), -dev.top());
  std::string key = "s" + id;
  for (double v : {at.m11(), at.m22(), at.dx(), at.dy()})
    key.append(":").append(std::to_string(qRound64(v * 1e9)));
  key.append(":").append(std::to_string(dev.width())).append("x").append(std::to_string(dev.height()));
  QImage& out = kept(key);
  if (out.isNull()) {
    out = QImage(dev.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter q(&out);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.setTransform(at);
    q.setPen(Qt::NoPen);
    paint(q);
  }
  place(p, dev, out);
}

void layer(QPainter& p, const QRectF& target, const std::function<void(QPainter&)>& paint) {
  if (target.width() <= 0 || target.height() <= 0) return;
  QRect dev;
  if (!device_rect(p, target, dev)) {
    p.save();
    p.translate(target.topLeft());
    paint(p);
    p.restore();
    return;
  }
  QImage out(dev.size(), QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter q(&out);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.scale(dev.width() / target.width(), dev.height() / target.height());
    paint(q);
  }
  place(p, dev, std::move(out));
}

void clear() { store().clear(); }

size_t kept_bytes() { return store().bytes(); }

}  // namespace tarrowen::JobBlit
