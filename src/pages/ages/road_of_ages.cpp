/*
 * Draws the ages as shrines along a winding road, with the current one bobbing. The RoadGeometry
 * functions turn widget size and station number into positions. What stands still is cached in two
 * layers, one under and one over the moving shrine. tick advances the bob and asks for a repaint,
 * small if look() still equals the look last drawn; paintEvent makes the same comparison to decide
 * which layers to remake, then stacks under, shrine and over.
 */
#include "pages/ages/road_of_ages.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/json.hpp"
#include "core/prestige.hpp"
#include "core/settings.hpp"
#include "scenes/art.hpp"
#include "scenes/layout.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/lru_cache.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace RoadGeometry {

// Stations are spread evenly with 20 pixels free at each end: 5 stations on a width of 440 stand
// at 20, 120, 220, 320 and 420. The lower bound of 1 keeps a single station from dividing by zero.
double station_x(int i, int n, double w) { return 20.0 + (w - 40.0) * i / std::max(1, n - 1); }

// One and a half waves across the width, swinging 6 pixels about h - 16, so the road stays between
// h - 22 and h - 10.
double road_y(double x, double w, double h) {
  return h - 16.0 - 6.0 * std::sin(x / std::max(1.0, w) * 2.0 * std::numbers::pi * 1.5);
}

QPointF foot(int i, int n, double w, double h) {
  const double x = station_x(i, n, w);
  return {x, road_y(x, w, h) + 3.0};
}

std::vector<QPointF> road(double w, double h) {
  std::vector<QPointF> pts;
  pts.reserve(ROAD_POINTS);
  for (int k = 0; k < ROAD_POINTS; ++k) {
    const double x = 8.0 + (w - 16.0) * k / (ROAD_POINTS - 1);
    pts.emplace_back(x, road_y(x, w, h));
  }
  return pts;
}

// Keeps whole points only, so the walked part can end slightly short of x.
std::vector<QPointF> walked(const std::vector<QPointF>& road, double x) {
  std::vector<QPointF> out;
  for (const QPointF& p : road)
    if (p.x() <= x) out.push_back(p);
  return out;
}

QRectF flag_rect(double pole_x, double pole_top, double flag_w, double w) {
  // Keeps the flag 2 pixels inside the widget: a 60 wide flag at pole 290 on a width of 300 starts
  // at 238. The inner maximum matters when the flag is wider than the widget, as std::clamp must
  // not get an upper bound below its lower one.
  const double left = std::clamp(pole_x, 2.0, std::max(2.0, w - flag_w - 2.0));
  return {left, pole_top - 1.0, flag_w, 14.0};
}

double halo_radius(double sprite_h, double x, double w) {
  // The halo shrinks near the sides rather than being cut off: a 48 high sprite would get 28.8,
  // but at x = 20 it gets 20.
  return std::max(0.0, std::min({sprite_h * 0.6, x, w - x}));
}

}  // namespace RoadGeometry

namespace {

QFont flag_font() {
  QFont f = UiTheme::current().default_font;
  f.setPixelSize(11);
  return f;
}

}  // namespace

QImage silhouette(const QImage& img, const QColor& ink) {
  if (img.isNull()) return img;
  // A cache by image and ink: a key always makes the same silhouette.
  static LruCache<std::pair<qint64, QRgb>, QImage> cache(SILHOUETTE_BYTES);
  const auto key = std::make_pair(img.cacheKey(), ink.rgba());
  if (const QImage* hit = cache.find(key)) return *hit;
  QImage out = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  // SourceIn replaces the colours with the ink and keeps the image's shape by multiplying the
  // alphas: a half transparent pixel under ink of alpha 0.4 ends at 0.2.
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(out.rect(), ink);
  // Painting has to end before the image is handed to the cache and shared.
  p.end();
  return cache.put(key, out);
}

QColor silhouette_ink(double alpha) {
  const QColor base = UiTheme::dark() ? UiTheme::P.text : QColor(0, 0, 0);
  return UiTheme::at_alpha(base, alpha);
}

AgesRoad::AgesRoad(GameManager& gm, QWidget* parent) : QWidget(parent), gm_(gm) {
  setMinimumHeight(MIN_HEIGHT);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool AgesRoad::on_screen() const { return Kit::on_screen(this); }

void AgesRoad::tick(double dt) {
  // Off screen the bob's clock stands still too, so it resumes where it stopped.
  if (!on_screen()) return;
  const bool calm = Settings::get(gm_.state, Settings::REDUCE_MOTION);
  if (!calm) time_ += dt;
  since_ += dt;
  // With reduced motion the slower step still runs, so that changes in the state get noticed and
  // drawn.
  const double step = calm ? 1.0 : REDRAW_STEP;
  if (since_ >= step - 0.005) {
    // The remainder carries over to keep the pace even, but at most one step of it: 3.2 at a step
    // of 1 leaves 1, not 2.2, so a long gap causes no burst of redraws.
    since_ = std::min(since_ - step, step);
    ++redraws_;
    // Only the current shrine bobs: the rest is redrawn when what it shows changes.
    if (look() == drawn_)
      update(moving_rect());
    else
      update();
  }
}

// Gathers what the cached layers depend on. Anything new that they paint from has to be added
// here, or they would go on showing the old picture.
AgesRoad::Look AgesRoad::look() const {
  const GameState& s = gm_.state;
  Look k;
  k.size = size();
  k.cur = Eras::index(s);
  k.last = Prestige::is_last_age(s);
  // Bit i stands for age i: monuments in ages 0 and 2 give the value 5.
  for (size_t i = 0; i < Eras::ERAS.size(); ++i)
    if (std::find(s.monuments.begin(), s.monuments.end(), std::string(Eras::ERAS[i].id)) != s.monuments.end())
      k.monuments |= 1u << i;
  std::tie(k.flag, k.ready) = flag_text();
  const ThemeColours& c = UiTheme::P;
  k.colours = {c.text.rgba(), c.accent.rgba(), c.text_dim.rgba(), c.outline.rgba()};
  k.dark = UiTheme::dark();
  k.font = flag_font();
  return k;
}

// The current shrine is fitted into a larger box than the others, so a change of age alters sizes
// as well as places.
QSizeF AgesRoad::shrine_size(int i, int cur) {
  const std::string name = std::string(Eras::ERAS[static_cast<size_t>(i)].id) + "_shrine";
  return i == cur ? Layout::fit_size(name, 34, 48) : Layout::fit_size(name, 27, 38);
}

QRect AgesRoad::moving_rect() const {
  using namespace RoadGeometry;
  const int n = static_cast<int>(Eras::ERAS.size());
  const int cur = Eras::index(gm_.state);
  const QSizeF sz = shrine_size(cur, cur);
  // The 2 pixels added above and below equal the swing of the bob in paint_part; a wider swing
  // there would leave traces outside this area. With the foot at 84 and a height of 48, the band
  // runs from 34 to 86.
  const QPointF ft = foot(cur, n, width(), height());
  // The shrine's place over the whole of its bob, with a pixel for its smoothed edges.
  const QRectF band(ft.x() - sz.width() / 2, ft.y() - 2.0 - sz.height(), sz.width(), sz.height() + 4.0);
  return band.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
}

void AgesRoad::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const Look now = look();
  // The crowns on the flag change often: they redraw the layer over the shrine alone.
  const bool moved = !under_.fits(p, size()) || !over_.fits(p, size());
  if (moved || !now.same_stations(drawn_))
    under_.make(p, size(), [this](QPainter& q) { paint_part(q, Part::Under); });
  if (moved || !(now == drawn_)) over_.make(p, size(), [this](QPainter& q) { paint_part(q, Part::Over); });
  // Stored only after both layers were checked against the previous look.
  drawn_ = now;
  under_.copy(p, e->region());
  paint_part(p, Part::Shrine);
  over_.copy(p, e->region());
}

void AgesRoad::paint_part(QPainter& p, Part part) {
  using namespace RoadGeometry;
  const GameState& s = gm_.state;
  const bool calm = Settings::get(s, Settings::REDUCE_MOTION);
  const double w = width(), h = height();
  const int n = static_cast<int>(Eras::ERAS.size());
  const int cur = Eras::index(s);
  const QColor text = UiTheme::P.text;
  const QColor accent = UiTheme::P.accent;

  p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  if (part == Part::Under) {
    const std::vector<QPointF> pts = road(w, h);
    p.setPen(QPen(UiTheme::at_alpha(text, 0.1), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
    const std::vector<QPointF> done = walked(pts, station_x(cur, n, w));
    if (done.size() >= 2) {
      p.setPen(QPen(UiTheme::at_alpha(accent, 0.6), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(done.data(), static_cast<int>(done.size()));
    }
  }
  // The halo is an ellipse that should have no outline, and the road may have left a wide pen set.
  p.setPen(Qt::NoPen);

  // One station in its order: the halo and shadow on the ground, the shrine, then its flag or star.
  const bool last = Prestige::is_last_age(s);
  // The three switches let one station be split between layers, which only the current one needs.
  const auto station = [&](int i, bool ground, bool shrine, bool mark) {
    const std::string name = std::string(Eras::ERAS[static_cast<size_t>(i)].id) + "_shrine";
    const bool is_cur = i == cur;
    const QSizeF sz = shrine_size(i, cur);
    const double bob = is_cur && !calm ? 2.0 * std::sin(time_ * 2.2) : 0.0;
    const QPointF ft = foot(i, n, w, h);
    if (ground && is_cur) {
      const double r = halo_radius(sz.height(), ft.x(), w);
      p.setBrush(UiTheme::at_alpha(accent, 0.16));
      p.drawEllipse(QPointF(ft.x(), ft.y() - sz.height() * 0.45), r, r);
    }
    // Stations beyond the next age get no shadow, matching their faint silhouettes.
    if (ground && i <= cur + 1) Art::ground_shadow(p, ft, sz.width() * 0.45);
    const QImage img = Art::tex(name);
    if (shrine && !img.isNull() && !sz.isEmpty()) {
      const QRectF target(ft.x() - sz.width() / 2, ft.y() - bob - sz.height(), sz.width(), sz.height());
      if (i <= cur)
        p.drawImage(target, img);
      else  // the next age a silhouette, the later ones barely there
        p.drawImage(target, silhouette(img, silhouette_ink(i == cur + 1 ? 0.4 : 0.12)));
    }
    if (!mark) return;
    // The bob is left out here: the flag belongs to a cached layer and has to stay still while the
    // shrine moves.
    const QPointF top(ft.x(), ft.y() - sz.height() - 2.0);
    // The flag marks the goal, so it stands on the next age, or on the current one when no age
    // follows.
    if (i == cur + 1 || (is_cur && last)) {
      flag(p, top);
    } else if (i < cur) {
      const std::string id(Eras::ERAS[static_cast<size_t>(i)].id);
      if (std::find(s.monuments.begin(), s.monuments.end(), id) != s.monuments.end())
        p.drawPixmap(QRectF(ft.x() - 6, ft.y() - sz.height() - 15, 12, 12),
                     Icons::tex(QStringLiteral("star"), 12), QRectF());
    }
  };
  // The stations behind and the current one's ground lie under the bobbing shrine;
  // its flag and the stations to come lie over it.
  switch (part) {
    case Part::Under:
      for (int i = 0; i < cur; ++i) station(i, true, true, true);
      station(cur, true, false, false);
      break;
    case Part::Shrine:
      station(cur, false, true, false);
      break;
    case Part::Over:
      // Draws something only in the last age, when the current station carries the flag.
      station(cur, false, false, true);
      for (int i = cur + 1; i < n; ++i) station(i, true, true, true);
      break;
  }
}

std::pair<QString, bool> AgesRoad::flag_text() const {
  const GameState& s = gm_.state;
  const int64_t need = Prestige::crowns_needed(s);
  if (need <= 0) return {};
  // Pending crowns count, and a surplus is capped: 8 held and 5 pending against a need of 10 count
  // as 10, which is ready.
  const int64_t have = std::min(need, s.prestige_currency + Prestige::pending_gain(s));
  return {QStringLiteral("%1 / %2").arg(Kit::fmt(double(have)), Kit::fmt(double(need))), have >= need};
}

void AgesRoad::flag(QPainter& p, QPointF top) {
  const auto [text, ready] = flag_text();
  if (text.isEmpty()) return;
  const QFont f = flag_font();
  const double tw = QFontMetricsF(f).horizontalAdvance(text);
  const double pole_top = top.y() - 16.0;
  // Saved and restored so that the stations drawn afterwards do not inherit the flag's pen and
  // font.
  p.save();
  p.setPen(QPen(UiTheme::P.text_dim, 1.5));
  p.drawLine(top, QPointF(top.x(), pole_top));
  // The extra 10 pixels leave a margin of 5 on each side of the text. Near an edge the flag slides
  // along while its pole stays over the shrine.
  const QRectF r = RoadGeometry::flag_rect(top.x(), pole_top, tw + 10.0, width());
  const QColor accent = UiTheme::P.accent;
  p.fillRect(r, ready ? accent : UiTheme::pastel(accent));
  p.setFont(f);
  p.setPen(UiTheme::P.outline);
  p.drawText(QPointF(r.left() + 5.0, pole_top + 10.0), text);
  p.restore();
}

}  // namespace tarrowen
