// The village view's draw pass: the order of the picture, the sky, hills and
// ground, props and greenery, sale ghosts, the buildings with the walkers fitted
// in, pennants, celebrations, chimney smoke, the ribbon and the card's frame.

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/rng.hpp"
#include "core/settings.hpp"
#include "core/traits.hpp"
#include "scenes/village_view.hpp"
#include "scenes/village_wrap.hpp"
#include "scenes/vmeta.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

QColor live_or(std::string_view key, const QColor& fallback) {
  const QColor c = Art::live(key);
  return c.isValid() ? c : fallback;
}

QFont heading_font(double size) {
  QFont f = UiTheme::HEADING ? *UiTheme::HEADING : UiTheme::current().default_font;
  f.setPixelSize(std::max(1, int(size)));
  return f;
}

bool ends_with(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool is_house(const std::string& key) { return key.find("_house") != std::string::npos; }

std::string rect_key(const QRectF& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + "," + std::to_string(r.width()) + "," +
         std::to_string(r.height());
}

// The stable choice of the villager a walker shows on one lap.
int walker_villager(int64_t lap, int n, int count) {
  if (count <= 0) return -1;
  uint64_t st = uint64_t(lap) * 7919u + uint64_t(n) * 31u;
  return int(splitmix64(st) % uint64_t(count));
}

// The light colour of the ages, by age index.
const QColor& age_light(int age) {
  static const QColor LIGHT[10] = {QColor("#FFA24A"), QColor("#FFB55A"), QColor("#FFB55A"), QColor("#FFBE62"),
                                   QColor("#FFC968"), QColor("#F2E7A0"), QColor("#FFE2A8"), QColor("#DDEEFF"),
                                   QColor("#FF5FD2"), QColor("#9FE6FF")};
  return LIGHT[std::clamp(age, 0, 9)];
}

}  // namespace

VillageView::Pass VillageView::begin_pass(QPainter& p) const {
  Pass ps;
  ps.p = &p;
  ps.s = &state();
  ps.w = width();
  ps.h = height();
  ps.g = Layout::horizon(ps.h);
  ps.dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  ps.calm = Settings::get(*ps.s, Settings::REDUCE_MOTION);
  ps.t = time_;
  ps.sky = live_or("sky", QColor("#E3EEF8"));
  ps.palette_ground = live_or("ground", QColor("#9FCB7E"));
  ps.night = Art::is_night(ps.sky);
  ps.winter = Art::winter_on(*ps.s);
  ps.xmas = Art::xmas_on(*ps.s);
  ps.tint = Art::tint(ps.sky, ps.palette_ground, ps.winter);
  ps.ground = ps.winter ? Art::winter_ground(ps.sky) : ps.palette_ground;
  ps.ink = Art::ink(ps.sky);
  ps.era = std::string(Eras::id(*ps.s));
  ps.age = Eras::index(*ps.s);
  ps.light = age_light(ps.age);
  return ps;
}

void VillageView::paint_frame(QPainter& p) {
  Pass ps = begin_pass(p);
  if (ps.w <= 0 || ps.h <= 0) return;
  p.save();
  p.setClipRect(QRectF(0, 0, ps.w, ps.h));
  p.setRenderHint(QPainter::Antialiasing, true);
  paint_sky(ps);
  relayout(ps);
  paint_scenery_layer(ps);
  paint_pond(ps, true);
  paint_ghosts(ps);
  for (auto& h : hits_) h = WalkerHit{};
  paint_buildings(ps);
  if (ps.night) paint_window_glows(ps);
  paint_pennants(ps);
  paint_celebrations(ps);
  if (surprise) paint_visitor(ps);
  paint_smoke(ps);
  if (ps.xmas) paint_snowman(ps);
  paint_trophies(ps);
  if (ps.winter) paint_snowfall(ps);
  paint_ribbon(ps);
  paint_frame_card(ps);
  p.restore();
}

// Layers are kept only for raster targets (the screen, images); any other
// device (a recorder, a printer) gets every shape painted straight.
static bool layered(QPainter& p) {
  return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
}

// The moon, cut to a crescent by a disc of the sky's colour at that height.
static void paint_moon(QPainter& p, double w, double h, const QColor& sky) {
  Art::ellipse(p, QPointF(w - 34, 30), 13, 1, QColor("#F2E3B0"));
  Art::ellipse(p, QPointF(w - 29, 26), 11, 1,
               Art::mix(Art::lighten(sky, 0.18), Art::darken(sky, 0.05), 26 / h));
}

// The ground layer can be opaque when the view's width is a whole number of
// device pixels: then nothing of the sky shows below the horizon.
static bool whole_width(double w, double dpr) { return std::abs(w * dpr - std::round(w * dpr)) < 1e-6; }
// The first device row wholly below the horizon.
static int ground_row(double g, double dpr) { return std::max(0, int(std::ceil(g * dpr - 1e-6))); }

// A layer image of the view's size in device pixels.
static QImage layer_image(double w, double h, double dpr, bool opaque) {
  QImage img(std::max(1, int(std::ceil(w * dpr))), std::max(1, int(std::ceil(h * dpr))),
             opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::transparent);
  return img;
}

void VillageView::paint_sky(Pass& ps) {
  QPainter& p = *ps.p;
  const double w = ps.w, h = ps.h;
  const std::string key = std::to_string(w) + "|" + std::to_string(h) + "|" + std::to_string(ps.dpr) + "|" +
                          std::to_string(ps.sky.rgba());
  if (!layered(p)) {
    p.fillRect(QRectF(0, 0, w, h), ps.sky);
    Art::sky(p, QSizeF(w, h), ps.sky);
    if (ps.night) paint_moon(p, w, h, ps.sky);
  } else if (key != sky_key_ || sky_layer_.isNull()) {
    sky_key_ = key;
    sky_layer_ = layer_image(w, h, ps.dpr, true);
    QPainter q(&sky_layer_);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.fillRect(QRectF(0, 0, w, h), ps.sky);  // the card
    Art::sky(q, QSizeF(w, h), ps.sky);
    if (ps.night) paint_moon(q, w, h, ps.sky);
    q.end();
    sky_layer_.setDevicePixelRatio(1);  // blitted pixel for pixel
  }
  if (layered(p)) {
    // Below the horizon the opaque ground layer covers the sky.
    const int rows = whole_width(w, ps.dpr) ? std::min(sky_layer_.height(), ground_row(ps.g, ps.dpr))
                                            : sky_layer_.height();
    VillageSprites::blit(p, p.deviceTransform().map(QPointF(0, 0)), sky_layer_, 1,
                         QRect(0, 0, sky_layer_.width(), rows));
  }
  if (ps.night) {
    if (const auto span = positive(w - 60)) {
      for (int k = 0; k < 7; ++k) {
        const double x = wrap(53.0 * k + 20, *span), y = 12 + wrap(29.0 * k, 50);
        dot(ps, QPointF(x, y), 1.2, Art::at_alpha(Qt::white, 0.6 + 0.3 * std::sin(2 * ps.t + k)));
      }
    }
  } else {
    dot(ps, QPointF(w - 34, 30), 13, QColor("#FFD978"));
    const double span = w + 120;
    const struct {
      const char* key;
      double x, bottom, height;
    } clouds[2] = {{"cloud1", wrap(4 * ps.t, span) - 60, 36, 20},
                   {"cloud3", wrap(6 * ps.t + 170, span) - 60, 54, 16}};
    for (const auto& c : clouds) {
      const QImage img = Art::tex(c.key);
      if (img.isNull() || img.height() <= 0) continue;
      const double cw = c.height * img.width() / img.height();
      sprites_.draw(p, c.key, QRectF(c.x - cw / 2, c.bottom - c.height, cw, c.height), ps.tint, 0.9);
    }
  }
}

// Hills, ground, lawn, the pond's still water, the wall with its trees, props and
// greenery: everything that only changes with the layout, the palette or the
// season, painted once into a layer and blitted.
void VillageView::paint_scenery_layer(Pass& ps) {
  const std::string key = built_ + "|" + std::to_string(layouts_) + "|" + std::to_string(ps.dpr) + "|" +
                          std::to_string(ps.sky.rgba()) + "|" + std::to_string(ps.palette_ground.rgba()) +
                          "|" + std::to_string(int(ps.winter)) + std::to_string(int(ps.xmas)) + "|" +
                          std::to_string(ps.w) + "x" + std::to_string(ps.h);
  const bool keep = layered(*ps.p);
  if (!keep || key != scenery_key_ || scenery_layer_.isNull()) {
    scenery_key_ = keep ? key : std::string();
    if (keep) scenery_layer_ = layer_image(ps.w, ps.h, ps.dpr, false);
    std::optional<QPainter> layer;
    if (keep) {
      layer.emplace(&scenery_layer_);
      layer->setRenderHint(QPainter::Antialiasing, true);
    }
    QPainter& q = keep ? *layer : *ps.p;
    Pass lp = ps;
    lp.p = &q;
    const double w = ps.w, g = ps.g;
    const QColor hill =
        ps.night ? Art::lighten(Art::mix(ps.ground, ps.sky, 0.45), 0.06) : Art::mix(ps.ground, ps.sky, 0.7);
    Art::ellipse(q, QPointF(0.25 * w, g + 50), 80, 1, hill);
    Art::ellipse(q, QPointF(0.8 * w, g + 60), 90, 1, hill);
    q.fillRect(QRectF(0, g, w, ps.h - g), ps.ground);
    paint_lawn(lp);
    paint_pond(lp, false);
    paint_wall(lp);
    paint_props(lp);
    if (!keep) return;
    layer.reset();
    // Split at the horizon: the band above it keeps its alpha (the sky shows
    // between the hills), the part below is opaque and blits as a plain copy.
    const QImage full = scenery_layer_;
    const int rows = full.height();
    ground_top_ = std::min(rows, ground_row(g, ps.dpr));
    band_top_ = std::clamp(int(std::floor((g - 32) * ps.dpr)), 0, ground_top_);
    scenery_layer_ = full.copy(0, band_top_, full.width(), ground_top_ - band_top_);
    ground_layer_ = full.copy(0, ground_top_, full.width(), rows - ground_top_);
    if (whole_width(w, ps.dpr)) ground_layer_ = ground_layer_.convertToFormat(QImage::Format_RGB32);
    scenery_layer_.setDevicePixelRatio(1);  // blitted pixel for pixel
    ground_layer_.setDevicePixelRatio(1);
  }
  const QPointF origin = ps.p->deviceTransform().map(QPointF(0, 0));
  if (!scenery_layer_.isNull()) VillageSprites::blit(*ps.p, origin + QPointF(0, band_top_), scenery_layer_);
  if (!ground_layer_.isNull()) VillageSprites::blit(*ps.p, origin + QPointF(0, ground_top_), ground_layer_);
}

void VillageView::paint_props(Pass& ps) {
  QPainter& p = *ps.p;
  auto stand = [&](const std::string& key, const QRectF& box) {
    const QImage img = Art::tex(key);
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) return QRectF();
    const double k = std::min(box.width() / img.width(), box.height() / img.height());
    const QRectF r(box.center().x() - img.width() * k / 2, box.bottom() - img.height() * k, img.width() * k,
                   img.height() * k);
    Art::footprint(p, r, ps.ground);
    sprites_.draw(p, key, r, ps.tint);
    return r;
  };
  for (const auto& [key, box] : plan_.props) stand(key, box);
  for (const auto& [kind, box] : plan_.cozy) {
    const std::string key = kind == "garden"    ? "cozy_garden"
                            : kind == "flowers" ? (ps.era == "stellar" ? "stellar_bush" : "cozy_flowers")
                                                : ps.era + "_tree";
    const QRectF r = stand(key, box);
    if (ps.xmas && kind == "sapling" && !r.isEmpty()) paint_tree_lights(ps, r);
  }
}

void VillageView::paint_ghosts(Pass& ps) {
  for (const auto& [id, r] : plan_.sale) {
    const std::string key = ps.era + "_" + id;
    sprites_.draw(*ps.p, key, r, ps.tint, pressed_ == key ? 0.5 : 0.22);
  }
}

void VillageView::paint_buildings(Pass& ps) {
  const double h = ps.h;
  bool back_done = false, front_done = false;
  auto front = [&] {
    if (ps.night) paint_lamps(ps);
    paint_animal(ps);
    paint_walker(ps, 0);
    paint_walker(ps, 1);
    front_done = true;
  };
  for (size_t i = 0; i < plan_.names.size(); ++i) {
    const double bottom = plan_.rects[i].bottom();
    if (!back_done && bottom > h - Layout::BACK_ROAD_UP) {
      paint_walker(ps, 2);
      back_done = true;
    }
    if (!front_done && bottom > h - Layout::ROAD_UP) front();
    paint_item(ps, i);
  }
  if (!back_done) paint_walker(ps, 2);
  if (!front_done) front();
}

void VillageView::paint_item(Pass& ps, size_t i) {
  QPainter& p = *ps.p;
  const std::string& key = plan_.names[i];
  const QRectF r = plan_.rects[i];
  const double w = r.width();
  const std::string place = rect_key(r) + "|" + std::to_string(ps.ground.rgba());
  // The footprint reaches 0.62 w to each side and 0.26 w above and below its centre.
  const QRectF under(r.center().x() - 0.7 * w, r.bottom() - 0.5 * w, 1.4 * w, 0.6 * w);
  sprites_.stamp(p, "foot|" + place, under, [&](QPainter& q) { Art::footprint(q, r, ps.ground); });
  const std::string id = key.substr(key.find('_') + 1);
  const double left = bouncing(id);
  if (left > 0 && ends_with(key, "_" + id)) {
    const double k = 1 - left / BOUNCE;
    const double s = std::sin(2 * M_PI * k) * (1 - k) * 0.14;
    const QSizeF sz(w * (1 - 0.6 * s), r.height() * (1 + s));
    Art::draw_tinted(
        p, QRectF(r.center().x() - sz.width() / 2, r.bottom() - sz.height(), sz.width(), sz.height()),
        Art::tex(key), ps.tint);
  } else {
    sprites_.draw(p, key, r, ps.tint);
  }
  if (!pressed_.empty() && key == pressed_) {
    // The sprite again, times (1.5, 1.5, 1.4) at alpha 0.45: the same as adding
    // 0.45 of (0.5, 0.5, 0.4) times itself.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    sprites_.draw(p, key, r, Art::times(ps.tint, QColor::fromRgbF(0.5, 0.5, 0.4)), 0.45);
    p.restore();
  }
  if (ps.xmas && is_house(key)) paint_festive(ps, r);
  // The skirt, bush and tufts over the building's base.
  const QRectF base(r.left() - 0.6 * w, r.bottom() - 0.4 * w - 12, 2.2 * w, 0.6 * w + 16);
  sprites_.stamp(p, "base|" + place + "|" + std::to_string(i % 2), base, [&](QPainter& q) {
    Art::skirt(q, r, Art::darken(ps.ground, 0.06));
    const QPointF corner(i % 2 == 0 ? r.right() : r.left(), r.bottom() - 0.25 * w);
    const QPointF mid(r.center().x(), r.bottom());
    Art::bush(q, corner + (mid - corner) * 0.3 + QPointF(0, 2), std::clamp(0.14 * w, 4.0, 7.0), ps.ground);
    const QPointF c(r.center().x(), r.bottom() - 0.2 * w);
    const double th = std::clamp(0.18 * w, 6.0, 10.0);
    Art::tuft(q, c + QPointF(-0.5 * w, 0.06 * w), th, ps.ground);
    Art::tuft(q, c + QPointF(0.48 * w, 0.1 * w), 0.8 * th, ps.ground);
    if (i % 2 == 0) Art::tuft(q, c + QPointF(0.18 * w, 0.24 * w), 0.7 * th, ps.ground);
  });
}

void VillageView::paint_walker(Pass& ps, int n) {
  const int road = n < 2 ? 0 : 1;
  const auto [x0, x1] = plan_.roads[size_t(road)];
  const int count = int(ps.s->villagers.size());
  if (count < n + 1 || x1 - x0 < 30) return;
  const double w = ps.w;
  const double off = x0 < 0.5 && x1 > w - 0.5 ? WALK_OFF : -6;
  const double span = x1 - x0 + 2 * off;
  if (span <= 0) return;
  const double speed = WALK_SPEED * (1 - 0.18 * n);
  const double run = (ps.calm ? 0 : ps.t * speed) + span * (0.45 + 0.37 * n);
  const int64_t lap = int64_t(std::floor(run / span)) + n;
  const bool going_left = lap % 2 != 0;
  const double d = wrap(run, span);
  const double x = x0 - off + (going_left ? span - d : d);
  const int index = walker_villager(lap, n, count);
  const VillagerRecord& v = ps.s->villagers[size_t(index)];
  const std::string era = built_.empty() ? ps.era : built_.substr(0, built_.find('|'));
  if (!VMeta::has("v_" + era + "_" + v.cls + "_walk")) return;
  const std::string sheet = Art::strip(era, v.cls, v.sex.value_or(""), "walk");
  const QImage img = Art::tex(sheet);
  const StripMeta meta = VMeta::row(sheet);
  if (img.isNull() || meta.frames <= 0) return;
  const QPointF f(x, Layout::road_y(road, x, w, ps.h) + (road == 0 ? 3 : 1));
  const double scale = road == 0 ? WALK_SCALE : WALK_SCALE * 0.85;
  hits_[size_t(n)] = WalkerHit{f.x(), f.y(), index};
  dot(ps, f, 6, Art::SHADOW, 0.28);  // the ground shadow
  const int frame = ps.calm ? 0 : int(std::floor(ps.t * 7.5));
  if (ps.night) {
    const QPointF lamp = f + QPointF(going_left ? -7 : 7, -11);
    dot(ps, lamp, 8, Art::at_alpha(ps.light, 0.12));
    dot(ps, lamp, 1.8, ps.light);
  }
  const QRectF src = VMeta::frame_rect(meta, frame, img.width(), img.height());
  const double fw = src.width() * scale, fh = src.height() * scale;
  const double ax = (going_left ? src.width() - meta.foot_x : meta.foot_x) * scale;
  sprites_.draw(*ps.p, sheet, QRectF(f.x() - ax, f.y() - meta.foot_y * scale, fw, fh), ps.tint, 1, going_left,
                src);
}

void VillageView::paint_pennants(Pass& ps) {
  const int count = int(ps.s->villagers.size());
  std::array<int, 2> best = {-1, -1};
  for (int i = 0; i < count; ++i) {
    const int home = Layout::home_of(i, count);
    best[size_t(home)] = std::max(best[size_t(home)], Traits::tier(ps.s->villagers[size_t(i)]));
  }
  int n = 0;
  for (size_t i = 0; i < plan_.names.size() && n < 2; ++i) {
    if (plan_.depth[i] != Layout::ROW_BACK || !is_house(plan_.names[i])) continue;
    const int tier = best[size_t(n++)];
    if (tier < 1) continue;
    const QRectF& r = plan_.rects[i];
    const QPointF foot(r.center().x() + 0.08 * r.width(), r.top() + 3);
    const QPointF top = foot - QPointF(0, 10);
    QPainter& p = *ps.p;
    p.setPen(QPen(ps.ink, 1));
    p.drawLine(foot, top);
    const double sway = ps.calm ? 0 : 0.8 * std::sin(1.9 * ps.t + foot.x());
    QPolygonF flag;
    flag << top << top + QPointF(7 + sway, 2.2) << top + QPointF(0, 4.4);
    p.setPen(Qt::NoPen);
    p.setBrush(Art::times(Art::hex(Traits::TIER_COLORS[size_t(std::clamp(tier, 0, 3))]), ps.tint));
    p.drawPolygon(flag);
  }
}

void VillageView::star(Pass& ps, QPointF c, double r, const QColor& col) const {
  QPolygonF poly;
  for (int k = 0; k < 10; ++k) {
    const double a = -M_PI / 2 + k * M_PI / 5, d = k % 2 == 0 ? r : 0.45 * r;
    poly << c + QPointF(std::cos(a) * d, std::sin(a) * d);
  }
  ps.p->setPen(Qt::NoPen);
  ps.p->setBrush(col);
  ps.p->drawPolygon(poly);
}

void VillageView::glow(Pass& ps, QPointF c, double r, double a, const QColor& col) {
  if (!(r > 0) || !(a > 0)) return;
  // Kept as a stamp; alpha is taken in steps of 1/128, too fine to see.
  const double aq = std::round(a * 128) / 128;
  const std::string key =
      "glow|" + std::to_string(r) + "|" + std::to_string(aq) + "|" + std::to_string(col.rgba());
  sprites_.stamp(*ps.p, key, QRectF(c.x() - r, c.y() - 0.45 * r, 2 * r, 0.9 * r), [&](QPainter& q) {
    for (double k : {1.0, 0.7, 0.4}) Art::ellipse(q, c, r * k, 0.45, Art::at_alpha(col, aq / 2));
  });
}

void VillageView::dot(Pass& ps, QPointF c, double r, const QColor& col, double squash) {
  if (!(r > 0) || col.alpha() == 0) return;
  // One stamp per radius (in steps of 1/8 px), squash and opaque colour; the
  // colour's alpha is the opacity it is blitted with.
  const double rq = std::max(0.125, std::round(r * 8) / 8);
  QColor solid = col;
  solid.setAlpha(255);
  const std::string key =
      "dot|" + std::to_string(rq) + "|" + std::to_string(squash) + "|" + std::to_string(solid.rgba());
  sprites_.stamp(
      *ps.p, key, QRectF(c.x() - rq, c.y() - rq * squash, 2 * rq, 2 * rq * squash),
      [&](QPainter& q) { Art::ellipse(q, c, rq, squash, solid); }, col.alphaF());
}

void VillageView::paint_celebrations(Pass& ps) {
  QPainter& p = *ps.p;
  for (const auto& [id, left] : celebrate_) {
    size_t i = 0;
    while (i < plan_.names.size() && !ends_with(plan_.names[i], "_" + id)) ++i;
    if (i == plan_.names.size()) continue;  // the wall, or a building without a sprite
    const QRectF& r = plan_.rects[i];
    const double k = 1 - left / CELEBRATE, w = r.width();
    const QPointF b(r.center().x(), r.bottom() - 0.15 * w);
    if (ps.calm) {
      glow(ps, b, 0.7 * w, 0.35 * (1 - k), QColor("#FFE08A"));
      continue;
    }
    const QColor dust = Art::at_alpha(Art::lighten(ps.ground, 0.35), 0.55 * (1 - k));
    for (int d = 0; d < 6; ++d) {
      const double a = M_PI * (0.1 + 0.16 * d), s = d % 2 == 0 ? 1 : -1;
      dot(ps, b + QPointF(std::cos(a) * (6 + 18 * k) * s, -std::sin(a) * 6 * k), 2.5 + 4 * k, dust);
    }
    for (int s = 0; s < 4; ++s)
      star(ps, QPointF(r.left() + w * (0.2 + 0.2 * s), r.top() + 0.4 * r.height() - k * (14 + 4 * s)),
           2.6 * (1 - 0.5 * k), Art::at_alpha(QColor("#FFD54A"), 1 - k));
    const QFont f = heading_font(12);
    const QString text = QStringLiteral("+1 level");
    const double tw = QFontMetricsF(f).horizontalAdvance(text);
    QPainterPath path;
    path.addText(QPointF(r.center().x() - tw / 2, r.top() - 4 - 14 * k), f, text);
    p.save();
    p.setOpacity(1 - k);
    p.strokePath(path, QPen(live_or("panel", Qt::white), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, live_or("text", Art::INK));
    p.restore();
  }
}

void VillageView::paint_smoke(Pass& ps) {
  const int puffs = ps.calm ? 1 : 3;
  for (size_t i = 0; i < plan_.names.size(); ++i) {
    const std::string& key = plan_.names[i];
    if (!is_house(key) && !ends_with(key, "_tavern") && !ends_with(key, "_forge")) continue;
    const QRectF& r = plan_.rects[i];
    const QPointF at(r.left() + 0.3 * r.width(), r.top() + 0.08 * r.height());
    for (int c = 0; c < puffs; ++c) {
      const double k = ps.calm ? 0.3 : wrap(0.35 * ps.t + 0.33 * c + 0.17 * double(i), 1);
      dot(ps, at + QPointF(6 * k, -16 * k), 2 + 3.5 * k, QColor::fromRgbF(0.92, 0.92, 0.94, 0.45 * (1 - k)));
    }
  }
}

void VillageView::paint_ribbon(Pass& ps) {
  QPainter& p = *ps.p;
  const AgeRow& row = Eras::current(*ps.s);
  const QString name = QString::fromUtf8(row.village.data(), int(row.village.size()));
  const std::string key = std::string(row.village) + "|" + std::to_string(ps.w);
  if (key != ribbon_key_) {
    // Shrink to fit, then cut letters behind an ellipsis; never below 4 characters.
    ribbon_key_ = key;
    const double room = std::min(0.56 * ps.w, ps.w - 168) - 20;
    int size = int(RIBBON_SIZE);
    QString text = name;
    while (size > RIBBON_MIN && QFontMetricsF(heading_font(size)).horizontalAdvance(text) > room) --size;
    const QFontMetricsF fm(heading_font(size));
    while (fm.horizontalAdvance(text) > room && text.size() > 4) {
      text.chop(2);  // after the first cut this takes the ellipsis and one letter
      text = text.trimmed() + QChar(0x2026);
    }
    ribbon_text_ = text;
    ribbon_size_ = size;
  }
  const QFont f = heading_font(ribbon_size_);
  const QFontMetricsF fm(f);
  const double tw = fm.horizontalAdvance(ribbon_text_);
  const QRectF band(ps.w / 2 - tw / 2 - 10, 7, tw + 20, RIBBON_H);
  const QColor fill = live_or("panel", QColor("#FFF8EC"));
  const QColor ink = live_or("text", Art::INK);
  const std::string stamp_key = "ribbon|" + ribbon_key_ + "|" + std::to_string(ribbon_size_) + "|" +
                                std::to_string(fill.rgba()) + "|" + std::to_string(ink.rgba());
  sprites_.stamp(
      p, stamp_key, QRectF(band.left() - 12, 5, band.width() + 24, RIBBON_H + 8), [&](QPainter& q) {
        const QColor fold = Art::darken(fill, Art::SHADE);
        q.setPen(Qt::NoPen);
        for (int side : {-1, 1}) {
          // The swallow-tailed tail behind each end.
          const double inner = side < 0 ? band.left() + 4 : band.right() - 4;
          const double outer = inner + side * 14;
          const double top = band.top() + 4, bottom = band.bottom() + 4, mid = (top + bottom) / 2;
          QPolygonF tail;
          tail << QPointF(inner, top) << QPointF(outer, top) << QPointF(outer - side * 4, mid)
               << QPointF(outer, bottom) << QPointF(inner, bottom);
          q.setBrush(fold);
          q.drawPolygon(tail);
          const double end = side < 0 ? band.left() : band.right();
          QPolygonF crease;
          crease << QPointF(end - side * 4, band.bottom()) << QPointF(end - side * 8, band.bottom())
                 << QPointF(end - side * 4, band.bottom() + 4);
          q.setBrush(Art::darken(fold, Art::SHADE));
          q.drawPolygon(crease);
        }
        q.fillRect(band.translated(0, 1.5), QColor(0, 0, 0, 20));
        q.fillRect(band, fill);
        q.setFont(f);
        q.setPen(ink);
        q.drawText(QPointF(band.left() + 10, band.top() + (RIBBON_H + fm.ascent() - fm.descent()) / 2),
                   ribbon_text_);
      });
}

void VillageView::paint_frame_card(Pass& ps) {
  QPainter& p = *ps.p;
  const double w = ps.w, h = ps.h, r = Art::RADIUS;
  const QColor bg = live_or("bg", ps.sky), line = Art::at_alpha(live_or("text", Art::INK), 0.12);
  auto corners = [&](QPainter& q) {
    Art::round_corners(q, QSizeF(w, h), bg);
    QPainterPath border;
    border.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), r, r);
    q.setBrush(Qt::NoBrush);
    q.setPen(QPen(line, 1));
    q.drawPath(border);
  };
  // The two sides with their corners come from stamps; the top and bottom edges are plain strips.
  const std::string key = "corner|" + std::to_string(w) + "x" + std::to_string(h) + "|" +
                          std::to_string(bg.rgba()) + "|" + std::to_string(line.rgba());
  const double c = std::min(r + 1, w / 2);
  for (double x : {0.0, w - c}) sprites_.stamp(p, key + "|" + std::to_string(x), QRectF(x, 0, c, h), corners);
  if (w > 2 * c) {
    p.fillRect(QRectF(c, 0, w - 2 * c, 1), line);
    p.fillRect(QRectF(c, h - 1, w - 2 * c, 1), line);
  }
}

}  // namespace tarrowen
