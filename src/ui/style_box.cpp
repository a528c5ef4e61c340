#include "ui/style_box.hpp"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "ui/lru_cache.hpp"

namespace tarrowen {
namespace {

// A rounded rectangle with its own radius per corner (radii clamped to fit).
QPainterPath rounded(const QRectF& r, std::array<double, 4> c) {
  const double lim = std::min(r.width(), r.height()) / 2.0;
  for (double& v : c) v = std::clamp(v, 0.0, std::max(0.0, lim));
  QPainterPath path;
  path.moveTo(r.left() + c[0], r.top());
  path.lineTo(r.right() - c[1], r.top());
  if (c[1] > 0) path.arcTo(QRectF(r.right() - 2 * c[1], r.top(), 2 * c[1], 2 * c[1]), 90, -90);
  path.lineTo(r.right(), r.bottom() - c[2]);
  if (c[2] > 0) path.arcTo(QRectF(r.right() - 2 * c[2], r.bottom() - 2 * c[2], 2 * c[2], 2 * c[2]), 0, -90);
  path.lineTo(r.left() + c[3], r.bottom());
  if (c[3] > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * c[3], 2 * c[3], 2 * c[3]), 270, -90);
  path.lineTo(r.left(), r.top() + c[0]);
  if (c[0] > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * c[0], 2 * c[0]), 180, -90);
  path.closeSubpath();
  return path;
}

std::array<double, 4> radii(const StyleBox& b) {
  return {double(b.corners[0]), double(b.corners[1]), double(b.corners[2]), double(b.corners[3])};
}

// One box-blur pass over the alpha of a premultiplied image, along one axis.
void blur_pass(std::vector<float>& a, int w, int h, int radius, bool horizontal) {
  if (radius <= 0) return;
  std::vector<float> out(a.size());
  const int n = horizontal ? w : h, lines = horizontal ? h : w;
  const float scale = 1.0f / float(2 * radius + 1);
  for (int line = 0; line < lines; ++line) {
    auto at = [&](int i) -> float {
      if (i < 0 || i >= n) return 0.0f;
      return horizontal ? a[size_t(line) * w + i] : a[size_t(i) * w + line];
    };
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
      (horizontal ? out[size_t(line) * w + i] : out[size_t(i) * w + line]) = sum * scale;
      sum += at(i + radius + 1) - at(i - radius);
    }
  }
  a.swap(out);
}

// The bytes of shadows kept: a card's shadow at a phone's ratio is about 1.5 MB, and
// the Work page shows some ten sizes of them.
constexpr size_t SHADOW_BYTES = size_t(24) << 20;

// The soft shadow of a box shape, blurred once and kept: cards of one size share it.
using ShadowKey = std::tuple<int, int, int, int, int, int, int, QRgb, int>;
// A cache: a key always blurs to the same image; sizes come and go with layouts.
LruCache<ShadowKey, QImage>& shadows() {
  static LruCache<ShadowKey, QImage> cache(SHADOW_BYTES);
  return cache;
}

const QImage& shadow_image(const QSizeF& size, const StyleBox& b, double dpr) {
  using Key = ShadowKey;
  auto& cache = shadows();
  const int sw = int(std::ceil(size.width())), sh = int(std::ceil(size.height()));
  const Key key{sw,
                sh,
                b.corners[0],
                b.corners[1],
                b.corners[2],
                b.corners[3],
                b.shadow_size,
                b.shadow.rgba(),
                int(dpr * 100)};
  if (const QImage* hit = cache.find(key)) return *hit;

  const int pad = b.shadow_size * 2;
  const int w = int(std::ceil((sw + 2 * pad) * dpr)), h = int(std::ceil((sh + 2 * pad) * dpr));
  QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter mp(&mask);
    mp.setRenderHint(QPainter::Antialiasing);
    mp.scale(dpr, dpr);
    mp.fillPath(rounded(QRectF(pad, pad, sw, sh), radii(b)), Qt::black);
  }
  std::vector<float> alpha(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = float(qAlpha(row[x])) / 255.0f;
  }
  // Three box passes approximate a gaussian that has faded out shadow_size past the edge.
  const int radius = std::max(1, int(std::lround(b.shadow_size * dpr / 3.0)));
  for (int i = 0; i < 3; ++i) {
    blur_pass(alpha, w, h, radius, true);
    blur_pass(alpha, w, h, radius, false);
  }
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  const QColor c = b.shadow;
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const float k = alpha[size_t(y) * w + x] * float(c.alphaF());
      row[x] = qPremultiply(qRgba(c.red(), c.green(), c.blue(), int(std::lround(k * 255.0f))));
    }
  }
  img.setDevicePixelRatio(dpr);
  return cache.put(key, std::move(img));
}

}  // namespace

QMargins shadow_pad(const StyleBox& box) {
  if (!box.draw || !box.has_shadow()) return {};
  // Three quarters of the spread: what lies beyond is too faint to show a cut.
  const int e = (box.shadow_size * 3 + 3) / 4;
  const int ox = box.shadow_offset.x(), oy = box.shadow_offset.y();
  return QMargins(std::max(0, e - ox), std::max(0, e - oy), std::max(0, e + ox), std::max(0, e + oy));
}

size_t shadow_bytes() { return shadows().bytes(); }

void paint_box(QPainter& p, const QRectF& r, const StyleBox& box) {
  if (!box.draw || r.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, box.anti_aliased);
  p.setPen(Qt::NoPen);
  if (box.has_shadow()) {
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QImage& img = shadow_image(r.size(), box, dpr);
    const int pad = box.shadow_size * 2;
    const QPointF at = r.topLeft() + QPointF(box.shadow_offset) - QPointF(pad, pad);
    // An opaque fill hides the shadow's middle: blend only the band around it
    // (a card's shadow covers the whole card, and cards repaint with their scenes).
    const int inset = *std::max_element(box.corners.begin(), box.corners.end()) +
                      std::max({box.border_width.left(), box.border_width.top(), box.border_width.right(),
                                box.border_width.bottom()});
    const QRect hole(QPoint(int(std::ceil(r.left() + inset)), int(std::ceil(r.top() + inset))),
                     QPoint(int(std::floor(r.right() - inset)) - 1, int(std::floor(r.bottom() - inset)) - 1));
    if (box.fill.alpha() == 255 && hole.width() > 0 && hole.height() > 0) {
      p.save();
      const QRect whole = QRectF(at, img.deviceIndependentSize()).toAlignedRect();
      p.setClipRegion(QRegion(whole).subtracted(QRegion(hole)), Qt::IntersectClip);
      p.drawImage(at, img);
      p.restore();
    } else {
      p.drawImage(at, img);
    }
  }
  const QMargins& bw = box.border_width;
  const bool has_border = box.border.alpha() > 0 && (bw.left() || bw.top() || bw.right() || bw.bottom());
  const QPainterPath outer = rounded(r, radii(box));
  if (!has_border) {
    p.fillPath(outer, box.fill);
  } else {
    // The border is the ring between the outer shape and the inner one inset by each side's width.
    const QRectF inner_r = r.adjusted(bw.left(), bw.top(), -bw.right(), -bw.bottom());
    std::array<double, 4> ic = radii(box);
    ic[0] = std::max(0.0, ic[0] - std::max(bw.left(), bw.top()));
    ic[1] = std::max(0.0, ic[1] - std::max(bw.right(), bw.top()));
    ic[2] = std::max(0.0, ic[2] - std::max(bw.right(), bw.bottom()));
    ic[3] = std::max(0.0, ic[3] - std::max(bw.left(), bw.bottom()));
    const QPainterPath inner = rounded(inner_r, ic);
    if (box.fill.alpha() == 255) {
      p.fillPath(outer, box.border);
    } else {
      p.fillPath(outer.subtracted(inner), box.border);
    }
    p.fillPath(inner, box.fill);
  }
  p.restore();
}

}  // namespace tarrowen
