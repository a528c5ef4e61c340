#include "scenes/art.hpp"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "platform/assets.hpp"
#include "scenes/sprites/sprites.hpp"
#include "ui/lru_cache.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::Art {

namespace {

struct Cache {
  Cache() {
    // A miss costs nothing and is searched for again and again, so it stays; so do the
    // strips of the age on show, which every page of it asks for.
    images.set_keep([this](const std::string& key, const QImage& img) {
      return img.isNull() || (!kept_prefix.empty() && key.starts_with(kept_prefix));
    });
  }
  std::string rendered = Platform::asset_path_utf8("art/rendered");
  std::string flat = Platform::asset_path_utf8("art/flat");
  bool drawn = true;
  int searches = 0;
  std::string kept_prefix;                             // "v_<age>_" of the age on show
  LruCache<std::string, QImage> images{SPRITE_BYTES};  // a null image marks a miss
  // Tinted copies, keyed by the image's cache key and the tint's rgba.
  LruCache<std::string, QImage> tinted{TINTED_BYTES};
};

// The sprite cache: an answer follows from the name and the art folders set before
// the first lookup, so it may live for the process, bounded by bytes.
Cache& cache() {
  static Cache c;
  return c;
}

QImage load_from(const std::string& folder, std::string_view name) {
  const QString path =
      QString::fromStdString(folder) + "/" + QString::fromUtf8(name.data(), name.size()) + ".png";
  if (!QFile::exists(path)) return {};
  QImage img(path);
  if (img.isNull()) return {};
  return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

// ---- sprite lookup ----

QImage tex(std::string_view name) {
  Cache& c = cache();
  const std::string key(name);
  if (const QImage* hit = c.images.find(key)) return *hit;
  ++c.searches;
  QImage img = load_from(c.rendered, name);
  if (img.isNull()) img = load_from(c.flat, name);
  if (img.isNull() && c.drawn) img = Sprites::draw(name);
  c.images.put(key, img);
  return img;
}

bool has(std::string_view name) { return !tex(name).isNull(); }

void set_folders(const std::string& rendered, const std::string& flat) {
  cache().rendered = rendered;
  cache().flat = flat;
}

void set_drawn_art(bool on) { cache().drawn = on; }
int folder_searches() { return cache().searches; }

void keep_age(std::string_view era) {
  std::string prefix = era.empty() ? std::string() : "v_" + std::string(era) + "_";
  if (prefix != cache().kept_prefix) cache().kept_prefix = std::move(prefix);
}

CacheUse sprite_cache_use() {
  Cache& c = cache();
  return {c.images.bytes(), c.images.bound(), c.tinted.bytes(), c.tinted.bound()};
}

bool holds(std::string_view name) { return cache().images.contains(std::string(name)); }

void reset_cache() {
  cache().images.clear();
  cache().tinted.clear();
  cache().searches = 0;
}

double night_floor(const QColor& t) {
  // Only the night's tints are grey and dim; a coloured or daylight tint multiplies.
  if (t.hsvSaturationF() > 0.25) return 0;
  return std::clamp((0.92 - luminance(t)) * 1.5, 0.0, 0.22);
}

namespace {

bool is_white(const QColor& t) { return t.rgba64() == QRgba64::fromRgba64(65535, 65535, 65535, 65535); }

void tint_in_place(QImage& out, const QColor& t) {
  const int mr = int(std::lround(t.redF() * 256)), mg = int(std::lround(t.greenF() * 256)),
            mb = int(std::lround(t.blueF() * 256)), ma = int(std::lround(t.alphaF() * 256));
  const int f = int(std::lround(night_floor(t) * 256));
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb px = row[x];
      if (qAlpha(px) == 0) continue;
      // Premultiplied: a channel c of alpha a lifts to a * f + c * (1 - f).
      const int a0 = qAlpha(px);
      const auto lift = [&](int ch) { return f ? (a0 * f + ch * (256 - f)) >> 8 : ch; };
      const int r = (lift(qRed(px)) * mr >> 8) * ma >> 8, g = (lift(qGreen(px)) * mg >> 8) * ma >> 8,
                b = (lift(qBlue(px)) * mb >> 8) * ma >> 8, a = a0 * ma >> 8;
      row[x] = qRgba(r, g, b, a);
    }
  }
}

}  // namespace

QImage tinted(const QImage& img, const QColor& t) {
  if (img.isNull() || is_white(t)) return img;
  Cache& c = cache();
  const std::string key = std::to_string(img.cacheKey()) + ":" + std::to_string(quint64(t.rgba64()));
  if (const QImage* hit = c.tinted.find(key)) return *hit;
  QImage out = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  tint_in_place(out, t);
  c.tinted.put(key, out);
  return out;
}

QImage tinted_part(const QImage& img, const QColor& t, const QRect& part) {
  QImage out = img.copy(part).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (!out.isNull() && !is_white(t)) tint_in_place(out, t);
  return out;
}

QImage inked_part(const QImage& img) {
  int top = img.height(), bottom = -1, left = img.width(), right = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    int x0 = 0, x1 = img.width() - 1;
    while (x0 <= x1 && qAlpha(row[x0]) == 0) ++x0;
    if (x0 > x1) continue;
    while (qAlpha(row[x1]) == 0) --x1;
    top = std::min(top, y), bottom = y;
    left = std::min(left, x0), right = std::max(right, x1);
  }
  if (bottom < 0) top = bottom = left = right = 0;  // all clear: one pixel is left
  if (left == 0 && top == 0 && right == img.width() - 1 && bottom == img.height() - 1) return img;
  QImage out = img.copy(left, top, right - left + 1, bottom - top + 1);
  out.setOffset(QPoint(left, top));
  return out;
}

void draw_tinted(QPainter& p, const QRectF& target, const QImage& img, const QColor& t,
                 const QRectF& source) {
  if (img.isNull() || target.isEmpty()) return;
  const QImage shown = tinted(img, t);
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(target, shown, source.isNull() ? QRectF(shown.rect()) : source);
  p.restore();
}

void sprite(QPainter& p, std::string_view name, double cx, double bottom, double height, const QColor& t) {
  const QImage img = tex(name);
  if (img.isNull() || img.height() == 0) return;
  const double w = height * img.width() / img.height();
  draw_tinted(p, QRectF(cx - w / 2, bottom - height, w, height), img, t);
}

QRectF sprite_fit(QPainter& p, std::string_view name, double cx, double bottom, double max_w, double max_h,
                  const QColor& t) {
  const QImage img = tex(name);
  if (img.isNull() || img.width() == 0 || img.height() == 0) return QRectF(cx, bottom, 0, 0);
  const double k = std::min(max_w / img.width(), max_h / img.height());
  const double w = img.width() * k, h = img.height() * k;
  const QRectF r(cx - w / 2, bottom - h, w, h);
  draw_tinted(p, r, img, t);
  return r;
}

// ---- colour rules ----

bool is_night(const QColor& sky) { return luminance(sky) < 0.4; }
QColor ink(const QColor& sky) { return is_night(sky) ? INK_DARK : INK; }

QColor tint(const QColor& sky, const QColor& ground, bool winter) {
  QColor t = mix(Qt::white, lighten(mix(ground, sky, 0.5), 0.35), 0.3);
  if (is_night(sky)) {
    // The darker the night ground, the less the sprites are dimmed, so that a dark
    // suit or panel still stands lighter than the ground it is on.
    const double lift = std::clamp(0.3 - luminance(ground), 0.0, 0.2) * 2.2;
    t = mix(lighten(sky, 0.5), Qt::white, 0.22 + lift);
  }
  if (winter) t = mix(t, WINTER_WASH, 0.5);
  return t;
}

QColor winter_ground(const QColor& sky) { return is_night(sky) ? SNOW_NIGHT : SNOW_DAY; }

// ---- primitives ----

void ellipse(QPainter& p, QPointF c, double r, double squash, const QColor& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(c, r, r * squash);
}

void circle(QPainter& p, QPointF c, double r, const QColor& fill) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  ellipse(p, c, r, 1, darken(fill, SHADE));
  ellipse(p, c + QPointF(-0.14 * r, -0.14 * r), 0.84 * r, 1, fill);
  p.restore();
}

void bird(QPainter& p, QPointF c, double span, double flap, const QColor& col) {
  const double lift = 0.35 * span + 0.8 * flap;
  QPainterPath shape;
  for (const double side : {-1.0, 1.0}) {
    const QPointF tip = c + QPointF(side * span, -lift);
    shape.moveTo(c);
    shape.quadTo(c + QPointF(side * span * 0.45, -0.3 * lift - 0.3 * span), tip);
    shape.quadTo(c + QPointF(side * span * 0.55, -0.3 * lift - 0.08 * span), c + QPointF(0, 0.12 * span));
    shape.closeSubpath();
  }
  shape.addEllipse(c + QPointF(0, 0.05 * span), 0.2 * span, 0.14 * span);
  shape.setFillRule(Qt::WindingFill);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(col);
  p.drawPath(shape);
  p.restore();
}

void rect(QPainter& p, const QRectF& r, const QColor& fill) {
  p.save();
  p.setPen(Qt::NoPen);
  p.fillRect(r, fill);
  p.fillRect(QRectF(r.left() + 0.6 * r.width(), r.top(), 0.4 * r.width(), r.height()), darken(fill, SHADE));
  p.restore();
}

void sky(QPainter& p, QSizeF area, const QColor& col) {
  QLinearGradient g(0, 0, 0, area.height());
  g.setColorAt(0, lighten(col, 0.18));
  g.setColorAt(1, darken(col, 0.05));
  p.fillRect(QRectF(QPointF(0, 0), area), g);
}

void round_corners(QPainter& p, QSizeF area, const QColor& bg, double r) {
  const double w = area.width(), h = area.height();
  // Corner point, then the centre of its quarter circle, then the starting angle.
  const struct {
    QPointF corner, centre;
    double from;
  } corners[4] = {{{0, 0}, {r, r}, M_PI},
                  {{w, 0}, {w - r, r}, 1.5 * M_PI},
                  {{w, h}, {w - r, h - r}, 0},
                  {{0, h}, {r, h - r}, 0.5 * M_PI}};
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(bg);
  for (const auto& c : corners) {
    QPolygonF poly;
    poly << c.corner;
    for (int i = 0; i <= 8; ++i) {
      const double a = c.from + i * M_PI / 16;
      poly << c.centre + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    p.drawPolygon(poly);
  }
  p.restore();
}

void ground_shadow(QPainter& p, QPointF foot, double r) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  ellipse(p, foot, r, 0.28, SHADOW);
  p.restore();
}

void footprint(QPainter& p, const QRectF& r, const QColor& ground) {
  const double w = r.width();
  const QPointF c(r.center().x(), r.bottom() - 0.2 * w);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  // Drawn in a frame squashed to 0.42 about the centre, so round gradients become the
  // flat ellipses of a patch of worn ground and one soft shadow darker toward its middle.
  p.translate(c);
  p.scale(1, 0.42);
  QRadialGradient worn(QPointF(0, 0), 0.62 * w);
  const QColor patch = darken(ground, 0.06);
  worn.setColorAt(0, patch);
  worn.setColorAt(0.85, patch);
  worn.setColorAt(1, at_alpha(patch, 0));
  p.setBrush(worn);
  p.drawEllipse(QPointF(0, 0), 0.62 * w, 0.62 * w);
  const QPointF s(0.05 * w, 0.03 * w / 0.42);
  QRadialGradient shade(s, 0.56 * w);
  shade.setColorAt(0, QColor(0, 0, 0, 52));
  shade.setColorAt(0.7, QColor(0, 0, 0, 36));
  shade.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(shade);
  p.drawEllipse(s, 0.56 * w, 0.56 * w);
  p.restore();
}

void skirt(QPainter& p, const QRectF& r, const QColor& ground) {
  // Our buildings are seen from the front, so the ground meets them along a level
  // base line: one low band over the whole base, ground-coloured at the bottom and
  // clear at its top, its ends rounded off so no edge shows either side.
  const double w = r.width();
  const double lift = std::min(std::max(0.1 * w, 3.0), 5.0);
  const QRectF band(r.left() + 0.02 * w, r.bottom() - lift, 0.96 * w, lift);
  QLinearGradient g(0, band.bottom(), 0, band.top());
  g.setColorAt(0, at_alpha(ground, 0.75));
  g.setColorAt(0.45, at_alpha(ground, 0.35));
  g.setColorAt(1, at_alpha(ground, 0));
  QPainterPath shape;
  shape.addRoundedRect(band, lift, lift / 2);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillPath(shape, g);
  p.restore();
}

void bush(QPainter& p, QPointF f, double s, const QColor& ground) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  ellipse(p, f + QPointF(-0.55 * s, -0.45 * s), 0.5 * s, 1, darken(ground, 0.3));
  ellipse(p, f + QPointF(0.55 * s, -0.4 * s), 0.45 * s, 1, darken(ground, 0.3));
  ellipse(p, f + QPointF(0, -0.7 * s), 0.62 * s, 1, darken(ground, 0.16));
  ellipse(p, f + QPointF(-0.2 * s, -0.9 * s), 0.26 * s, 1, lighten(ground, 0.06));
  p.restore();
}

void shrub(QPainter& p, QPointF f, double s, const QColor& leaf, const QColor& snow) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  ellipse(p, f + QPointF(0.1 * s, 0), 1.1 * s, 0.28, SHADOW);
  const QColor low = darken(leaf, 0.28), mid = darken(leaf, 0.1), lit = lighten(leaf, 0.16);
  ellipse(p, f + QPointF(-0.55 * s, -0.42 * s), 0.5 * s, 1, low);
  ellipse(p, f + QPointF(0.55 * s, -0.4 * s), 0.48 * s, 1, low);
  ellipse(p, f + QPointF(0, -0.72 * s), 0.6 * s, 1, mid);
  ellipse(p, f + QPointF(-0.45 * s, -0.62 * s), 0.34 * s, 1, mid);
  ellipse(p, f + QPointF(-0.22 * s, -0.95 * s), 0.28 * s, 1, lit);
  ellipse(p, f + QPointF(0.42 * s, -0.62 * s), 0.18 * s, 1, lit);
  if (snow.isValid()) {
    // Snow lies on the upper leaves only.
    ellipse(p, f + QPointF(-0.05 * s, -1.1 * s), 0.5 * s, 0.5, snow);
    ellipse(p, f + QPointF(-0.6 * s, -0.78 * s), 0.3 * s, 0.5, snow);
    ellipse(p, f + QPointF(0.55 * s, -0.74 * s), 0.26 * s, 0.5, snow);
  }
  p.restore();
}

void tuft(QPainter& p, QPointF f, double h, const QColor& ground) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  for (int b = 0; b < 3; ++b) {
    const QPointF base = f + QPointF((b - 1) * 0.18 * h, 0);
    const QPointF tip = f + QPointF((b - 1) * 0.45 * h, b == 1 ? -h : -0.7 * h);
    QPolygonF tri;
    tri << base - QPointF(0.14 * h, 0) << base + QPointF(0.14 * h, 0) << tip;
    p.setBrush(b == 0 ? lighten(ground, 0.1) : darken(ground, 0.22));
    p.drawPolygon(tri);
  }
  p.restore();
}

// ---- live inputs ----

ScenePalette live_palette() {
  // The theme's live colours, replaced by every theme build.
  const ThemeColours& c = UiTheme::P;
  return {c.sky, c.ground, c.panel, c.panel_light, c.text, c.accent, c.bg};
}

}  // namespace tarrowen::Art
