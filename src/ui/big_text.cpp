#include "ui/big_text.hpp"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <tuple>

#include "ui/lru_cache.hpp"

namespace tarrowen::BigText {
namespace {

constexpr double KEPT_GLYPH_PX = 64;  // the toolkit keeps glyphs up to this many device pixels
constexpr int PHASES = 64;            // places a glyph keeps within a device pixel, each way
constexpr size_t BOUND = size_t(4) << 20;

struct Stamp {
  QImage img;
  QPoint offset;  // of its top left from the glyph's whole device pixel
};

// Family, style, pixel size (1/64), glyph, colour, scale (1/1000) each way, place within the pixel.
using Key = std::tuple<QString, QString, int, int, quint32, QRgb, int, int, int, int>;

auto& stamps() {
  static LruCache<Key, Stamp> cache(BOUND, [](const Stamp& s) { return bytes_of(s.img); });
  return cache;
}

const Stamp& stamp(const QRawFont& raw, quint32 glyph, const QColor& colour, double sx, double sy, int fx,
                   int fy) {
  const Key key{raw.familyName(),
                raw.styleName(),
                int(std::lround(raw.pixelSize() * 64)),
                int(raw.weight()),
                glyph,
                colour.rgba(),
                int(std::lround(sx * 1000)),
                int(std::lround(sy * 1000)),
                fx,
                fy};
  auto& cache = stamps();
  if (const Stamp* hit = cache.find(key)) return *hit;
  QPainterPath path = raw.pathForGlyph(glyph);
  path.setFillRule(Qt::WindingFill);  // as the toolkit fills text outlines
  const QPointF shift(double(fx) / PHASES, double(fy) / PHASES);
  const QRectF box = QTransform::fromScale(sx, sy).map(path).boundingRect().translated(shift);
  Stamp s;
  if (!path.isEmpty() && box.isValid()) {
    s.offset = QPoint(int(std::floor(box.left())) - 1, int(std::floor(box.top())) - 1);
    const QSize size(int(std::ceil(box.right())) + 1 - s.offset.x(),
                     int(std::ceil(box.bottom())) + 1 - s.offset.y());
    if (size.width() > 0 && size.height() > 0 && size.width() < 4096 && size.height() < 4096) {
      s.img = QImage(size, QImage::Format_ARGB32_Premultiplied);
      s.img.fill(Qt::transparent);
      QPainter q(&s.img);
      q.setRenderHint(QPainter::Antialiasing, true);
      q.translate(shift - QPointF(s.offset));
      q.scale(sx, sy);
      q.fillPath(path, colour);
    }
  }
  return cache.put(key, std::move(s));
}

}  // namespace

bool wanted(const QPainter& p, const QFont& font) {
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) return false;
  const double px = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
  return px * std::sqrt(t.m11() * t.m22()) > KEPT_GLYPH_PX;
}

bool draw(QPainter& p, const QRect& rect, int flags, const QString& text, const QFont& font,
          const QPaintDevice* device, const QColor& colour) {
  constexpr int OTHER = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextShowMnemonic | Qt::TextExpandTabs |
                        Qt::TextJustificationForced | Qt::TextForceRightToLeft | Qt::AlignJustify;
  if (flags & OTHER) return false;
  if (text.isEmpty()) return true;
  for (QChar c : text)
    if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      return false;
  // A leading space shifts right-aligned text in the toolkit's own layout.
  if (text.front().isSpace() || text.isRightToLeft()) return false;

  QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
  }
  const bool more = layout.createLine().isValid();
  layout.endLayout();
  if (!line.isValid()) return true;
  if (more) return false;

  // Where the toolkit's drawText puts one line in a rectangle: its own bounds
  // give the height, its line's advance the horizontal place.
  const double y = QFontMetricsF(font, device).boundingRect(QRectF(rect), flags, text).top() - rect.y();
  double x = 0;
  if (flags & Qt::AlignRight)
    x = rect.width() - line.horizontalAdvance();
  else if (flags & Qt::AlignHCenter)
    x = (rect.width() - line.horizontalAdvance()) / 2;
  // The toolkit places text in 1/64 of a pixel.
  const auto fixed = [](double v) { return std::round(v * 64) / 64; };
  const QPointF origin(fixed(rect.x() + x), fixed(rect.y() + y));

  const QTransform to_device = p.deviceTransform();
  const double sx = to_device.m11(), sy = to_device.m22();
  p.save();
  // Copies land pixel for pixel: nothing between them and the device.
  p.setWorldTransform(to_device.inverted() * p.worldTransform());
  for (const QGlyphRun& run : line.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
      const QPointF dev = to_device.map(origin + at[i]);
      int ix = int(std::floor(dev.x())), iy = int(std::floor(dev.y()));
      int fx = int(std::lround((dev.x() - ix) * PHASES)), fy = int(std::lround((dev.y() - iy) * PHASES));
      if (fx == PHASES) ++ix, fx = 0;
      if (fy == PHASES) ++iy, fy = 0;
      const Stamp& s = stamp(raw, glyphs[i], colour, sx, sy, fx, fy);
      if (!s.img.isNull()) p.drawImage(QPoint(ix, iy) + s.offset, s.img);
    }
  }
  p.restore();
  return true;
}

size_t cache_bytes() { return stamps().bytes(); }

}  // namespace tarrowen::BigText
