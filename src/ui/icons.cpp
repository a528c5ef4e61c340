#include "ui/icons.hpp"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/assets.hpp"
#include "ui/lru_cache.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

IconView::IconView(const QString& id, int px, QWidget* parent) : QWidget(parent), id_(id), px_(px) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setMinimumSize(px, px);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setProperty("icon_id", id);
  setProperty("icon_px", px);
}

void IconView::set_pixmap(const QPixmap& pm) {
  pm_ = pm;
  update();
}

void IconView::paintEvent(QPaintEvent*) {
  if (pm_.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Shrunk to fit, kept in proportion and centred.
  const QSizeF src = pm_.deviceIndependentSize();
  const double k = std::min(width() / src.width(), height() / src.height());
  const QSizeF s = src * k;
  p.drawPixmap(QRectF(QPointF((width() - s.width()) / 2.0, (height() - s.height()) / 2.0), s), pm_,
               QRectF(pm_.rect()));
}

namespace Icons {
namespace {

QString& raster_folder() {
  // Where the art files lie: read once, the assets do not move while the game runs (tests may point it
  // elsewhere).
  static QString dir = Platform::asset_path(QStringLiteral("art/rendered"));  // beside the sprites
  return dir;
}

std::map<QString, bool>& raster_known() {
  // A cache of which art files exist: the folder does not change while the game runs.
  static std::map<QString, bool> known;
  return known;
}

QString raster_path(const QString& id) { return raster_folder() + "/icon_" + id + ".png"; }

bool has_raster(const QString& id) {
  auto& known = raster_known();
  auto it = known.find(id);
  if (it == known.end()) it = known.emplace(id, QFileInfo::exists(raster_path(id))).first;
  return it->second;
}

// Pixels on a side of an icon shown px wide at pixel ratio r.
int side_of(int px, double r) { return std::max(1, int(std::lround(px * r))); }

// A cache of scaled art files by id and size: the files do not change while the game runs.
LruCache<std::tuple<QString, int, int>, QPixmap>& art_icons() {
  static LruCache<std::tuple<QString, int, int>, QPixmap> cache(ART_ICON_BYTES);
  return cache;
}

using DrawnKey = std::tuple<QString, int, int, QString>;
// A cache of drawn icons keyed by everything they show (id, size, ink): a key always draws the same.
LruCache<DrawnKey, QPixmap>& drawn_icons() {
  static LruCache<DrawnKey, QPixmap> cache(DRAWN_ICON_BYTES);
  return cache;
}

QPixmap raster_tex(const QString& id, int px, double r) {
  auto& cache = art_icons();
  const int side = side_of(px, r);
  const auto key = std::make_tuple(raster_folder() + "|" + id, px, side);
  if (const QPixmap* hit = cache.find(key)) return *hit;
  QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  const QImage src(raster_path(id));
  if (!src.isNull()) {
    const double k = double(side) / std::max(src.width(), src.height());
    const int w = std::max(1, int(src.width() * k)), h = std::max(1, int(src.height() * k));
    const QImage scaled = src.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawImage((side - w) / 2, (side - h) / 2, scaled);
  }
  QPixmap pm = QPixmap::fromImage(out);
  pm.setDevicePixelRatio(double(side) / px);
  return cache.put(key, pm);
}

const Shape* shape_of(std::string_view id) {
  for (const Shape& s : SHAPES)
    if (s.id == id) return &s;
  return nullptr;
}

}  // namespace

QString trait_icon(std::string_view trait) {
  for (const auto& [t, icon] : TRAIT)
    if (t == trait) return QString::fromUtf8(icon.data(), qsizetype(icon.size()));
  return QStringLiteral("star");
}

bool has_shape(std::string_view id) { return shape_of(id) != nullptr; }

QColor ink() {
  const QColor bg = UiTheme::P.bg;
  // Plain luminance on the stored channels, not the gamma-decoded one of the contrast rule.
  const double lum =
      0.2126 * (bg.red() / 255.0) + 0.7152 * (bg.green() / 255.0) + 0.0722 * (bg.blue() / 255.0);
  if (lum > 0.4) return QColor(INK);
  return UiTheme::P.text;
}

double ratio() {
  const double r = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  return std::max(2.0, r);
}

QPixmap tex(const QString& id, int px) { return tex_at(id, px, ratio()); }

QPixmap tex_at(const QString& id, int px, double r) {
  px = std::max(1, px);
  r = std::max(1.0, r);
  if (has_raster(id)) return raster_tex(id, px, r);
  const QColor c = ink();
  const int side = side_of(px, r);
  auto& cache = drawn_icons();
  const DrawnKey key{id, px, side, c.name(QColor::HexRgb).toLower()};
  if (const QPixmap* hit = cache.find(key)) return *hit;
  const Shape* s = shape_of(id.toStdString());
  if (!s) s = shape_of("idle");
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  QPixmap pm;
  if (img.isNull()) {
    // Could not render: a transparent stand-in.
    QImage blank(px, px, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    pm = QPixmap::fromImage(blank);
  } else {
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 24.0, side / 24.0);
    s->draw(p, c);
    p.end();
    pm = QPixmap::fromImage(img);
    pm.setDevicePixelRatio(double(side) / px);
  }
  return cache.put(key, pm);
}

IconView* rect(const QString& id, int px) {
  auto* v = new IconView(id, px);
  v->set_pixmap(tex(id, px));
  return v;
}

void tag(QAbstractButton* button, const QString& id, int px) {
  if (!button) return;
  button->setProperty("icon_id", id);
  button->setProperty("icon_px", px);
  button->setIcon(QIcon(tex(id, px)));
  button->setIconSize(QSize(px, px));
}

void refresh_all(QWidget* root) {
  if (!root) return;
  QList<QWidget*> all = root->findChildren<QWidget*>();
  all.prepend(root);
  for (QWidget* w : all) {
    const QVariant id = w->property("icon_id");
    if (!id.isValid()) continue;
    const int px = w->property("icon_px").toInt();
    if (auto* v = qobject_cast<IconView*>(w))
      v->set_pixmap(tex(id.toString(), px));
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
      b->setIcon(QIcon(tex(id.toString(), px)));
  }
}

QString raster_dir() { return raster_folder(); }

size_t cache_bytes() { return art_icons().bytes() + drawn_icons().bytes(); }

void set_raster_dir(const QString& dir) {
  raster_folder() = dir;
  raster_known().clear();
}

}  // namespace Icons
}  // namespace tarrowen
