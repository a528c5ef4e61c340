/*
 * Recolours sprites pixel by pixel and keeps the results in one store shared by the whole process.
 * draw() turns a scene rectangle into a pixel size and paints what composed() returns; composed()
 * answers from the store when its inputs recur and otherwise builds, counts and stores a new
 * image. Nothing here locks the store, so calls must not overlap between threads.
 */
#include "scenes/job_scene/haze.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/art.hpp"
#include "ui/lru_cache.hpp"

namespace tarrowen::JobHaze {

namespace {

struct Store {
  LruCache<std::string, QImage> copies{HAZED_BYTES};
  int made = 0;
};

// A cache: each copy follows from its key alone, so it may live for the process;
// copies of old palettes and sizes go first.
Store& store() {
  static Store s;
  return s;
}

}  // namespace

QImage composed(std::string_view key, QSize px, double cut, const QColor& tint, const QColor& haze,
                double amount) {
  const QImage src = Art::tex(key);
  if (src.isNull() || px.isEmpty()) return {};
  // Clamping before the key is built lets out-of-range values share an entry with their limit;
  // capping cut at 0.99 keeps some source rows to draw.
  amount = std::clamp(amount, 0.0, 1.0);
  cut = std::clamp(cut, 0.0, 0.99);
  std::string id(key);
  // Amount and cut enter the key in thousandths, so 0.3001 and 0.3004 share whichever copy was
  // made first.
  id += '|' + std::to_string(px.width()) + 'x' + std::to_string(px.height()) + '|' +
        std::to_string(quint64(tint.rgba64())) + '|' + std::to_string(haze.rgba()) + '|' +
        std::to_string(std::lround(amount * 1000)) + '|' + std::to_string(std::lround(cut * 1000));
  Store& s = store();
  if (const QImage* hit = s.copies.find(id)) return *hit;

  QImage out(px, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter q(&out);
    q.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF rows(0, 0, src.width(), src.height() * (1 - cut));
    q.drawImage(QRectF(QPointF(0, 0), QSizeF(px)), src, rows);
  }
  // Premultiplied: the haze term is weighted by the pixel's own alpha.
  const double tr = tint.redF() * (1 - amount), tg = tint.greenF() * (1 - amount),
               tb = tint.blueF() * (1 - amount);
  const double hr = haze.redF() * amount, hg = haze.greenF() * amount, hb = haze.blueF() * amount;
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb c = row[x];
      const int a = qAlpha(c);
      if (a == 0) continue;
      // A premultiplied channel may not exceed its alpha. With a = 128, red 64, white tint, white
      // haze and amount 0.5, red becomes 32 + 64 = 96.
      const auto ch = [a](double v) { return std::clamp(int(std::lround(v)), 0, a); };
      row[x] = qRgba(ch(qRed(c) * tr + hr * a), ch(qGreen(c) * tg + hg * a), ch(qBlue(c) * tb + hb * a), a);
    }
  }
  ++s.made;
  s.copies.put(id, out);
  return out;
}

void draw(QPainter& p, std::string_view key, const QRectF& target, double cut, const QColor& tint,
          const QColor& haze, double amount, double dpr) {
  if (target.width() <= 0 || target.height() <= 0) return;
  // Rounding up avoids a copy smaller than its target: 10.2 wide at dpr 2 gives 21 pixels.
  const QSize px(std::max(1, int(std::ceil(target.width() * dpr))),
                 std::max(1, int(std::ceil(target.height() * dpr))));
  const QImage img = composed(key, px, cut, tint, haze, amount);
  if (img.isNull()) return;
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(target, img);
  p.restore();
}

int composed_count() { return store().made; }

size_t composed_bytes() { return store().copies.bytes(); }

// Also resets the count, so composed_count() starts again from zero.
void clear() {
  store().copies.clear();
  store().made = 0;
}

}  // namespace tarrowen::JobHaze
