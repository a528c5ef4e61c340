// The village view's draw pass and the layers it runs in order; the sky, the
// street (sale ghosts, the buildings with the walkers fitted in, pennants,
// celebrations, chimney smoke) and the frame (the ribbon and the card's edge).

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "core/achievements.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/rng.hpp"
#include "core/settings.hpp"
#include "core/traits.hpp"
#include "scenes/village_painters.hpp"
#include "scenes/village_view.hpp"
#include "scenes/village_wrap.hpp"
#include "scenes/vmeta.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

using VillagePaint::or_else;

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
  return key_num(r.x()) + "," + key_num(r.y()) + "," + key_num(r.width()) + "," + key_num(r.height());
}

// The light colour of the ages, by age index.
const QColor& age_light(int age) {
  static const QColor LIGHT[10] = {QColor("#FFA24A"), QColor("#FFB55A"), QColor("#FFB55A"), QColor("#FFBE62"),
                                   QColor("#FFC968"), QColor("#F2E7A0"), QColor("#FFE2A8"), QColor("#DDEEFF"),
                                   QColor("#FF5FD2"), QColor("#9FE6FF")};
  return LIGHT[std::clamp(age, 0, 9)];
}

}  // namespace

VillagePass begin_pass(QPainter& p, const VillageModel& model, VillageSprites& sprites) {
  VillagePass ps;
  ps.p = &p;
  ps.m = &model;
  ps.sprites = &sprites;
  ps.s = &model.state();
  ps.w = model.size().width();
  ps.h = model.size().height();
  ps.g = Layout::horizon(ps.h);
  ps.dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const Art::ScenePalette& pal = model.inputs().palette;
  ps.pal = &pal;
  ps.calm = model.inputs().calm;
  ps.t = model.time();
  ps.sky = or_else(pal.sky, QColor("#E3EEF8"));
  ps.palette_ground = or_else(pal.ground, QColor("#9FCB7E"));
  ps.night = Art::is_night(ps.sky);
  ps.winter = model.inputs().winter;
  ps.xmas = model.inputs().xmas;
  ps.tint = Art::tint(ps.sky, ps.palette_ground, ps.winter);
  ps.ground = ps.winter ? Art::winter_ground(ps.sky) : ps.palette_ground;
  // By night the ground lies in cool moonlight rather than in mud.
  if (ps.night && !ps.winter) ps.ground = Art::mix(ps.palette_ground, QColor("#3A5484"), 0.38);
  ps.ink = Art::ink(ps.sky);
  ps.era = std::string(Eras::id(*ps.s));
  ps.age = Eras::index(*ps.s);
  ps.light = age_light(ps.age);
  return ps;
}

void VillageView::paint_scene(QPainter& p, std::vector<QRect>* moving, const QRegion* dirty, bool placed) {
  VillagePass ps = begin_pass(p, model_, sprites_);
  if (ps.w <= 0 || ps.h <= 0) return;
  ps.moving = moving;
  ps.dirty = dirty;
  p.save();
  p.setClipRect(QRectF(0, 0, ps.w, ps.h), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  p.setRenderHint(QPainter::Antialiasing, true);
  sky_.paint(ps);
  if (!placed) {
    model_.relayout();  // the ground layers follow it by their own key
    model_.place_walkers();
  }
  ground_.paint(ps);
  street_.paint(ps);
  air_.paint(ps);
  frame_.paint(ps);
  p.restore();
}

namespace {

// The kept picture lands pixel for pixel only on a raster target under a plain
// offset and the device's own scale.
bool keeps(QPainter& p) {
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QTransform at = p.deviceTransform();
  return VillagePaint::layered(p) && at.type() <= QTransform::TxScale && at.m11() == dpr && at.m22() == dpr &&
         at.dx() == std::round(at.dx()) && at.dy() == std::round(at.dy());
}

}  // namespace

void VillageView::paint_frame(QPainter& p) {
  sync_size();
  const double w = model_.size().width(), h = model_.size().height();
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QTransform at = p.deviceTransform();
  if (!keeps(p)) return paint_scene(p, nullptr, nullptr);
  if (w <= 0 || h <= 0) return;
  render(dpr);
  p.save();
  p.setClipRect(QRectF(0, 0, w, h), p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  VillageSprites::blit(p, at.map(QPointF(0, 0)), picture_);
  p.restore();
}

void VillageView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const double dpr = p.device()->devicePixelRatioF();
  const QTransform at = p.deviceTransform();
  if (!keeps(p)) return paint_frame(p);
  sync_size();
  if (!fresh_) render(dpr);
  // The kept picture, piece by piece of what is asked for, each under its own
  // rectangle clip: a blit under the whole region would leave the fast path.
  const QRect view(0, 0, int(std::ceil(model_.size().width())), int(std::ceil(model_.size().height())));
  const QPoint origin = at.map(QPointF(0, 0)).toPoint();
  for (const QRect& r : e->region()) {
    const QRect piece = r & view;
    const QRect src = at.mapRect(QRectF(piece)).toAlignedRect().translated(-origin) & picture_.rect();
    if (src.isEmpty()) continue;
    p.setClipRect(piece);
    VillageSprites::blit(p, QPointF(origin + src.topLeft()), picture_, 1, src);
  }
}

QRegion VillageView::render(double dpr) {
  sync_size();
  const double w = model_.size().width(), h = model_.size().height();
  if (w <= 0 || h <= 0) return {};
  model_.relayout();  // the ground layers follow it by their own key
  std::string still = still_key(dpr), clock = clock_key();
  const QSize size(int(std::ceil(w * dpr)), int(std::ceil(h * dpr)));
  bool whole = picture_.size() != size || still != still_;
  // A new layout that moved little (a level rise) is painted again only there.
  std::vector<QRectF> damage;
  if (!whole && model_.plan_changes() != drawn_changes_) {
    const auto d = VillagePaint::plan_damage(drawn_plan_, drawn_grounds_, model_.plan(), model_.grounds(),
                                             model_.size());
    if (d)
      damage = *d;
    else
      whole = true;
  }
  if (whole || model_.plan_changes() != drawn_changes_) {
    drawn_changes_ = model_.plan_changes();
    drawn_plan_ = model_.plan();
    drawn_grounds_ = model_.grounds();
  }
  if (!whole && clock == clock_ && damage.empty()) return {};
  still_ = std::move(still);
  clock_ = std::move(clock);
  ++scene_passes_;
  model_.place_walkers();  // once for all the passes below, which share the clock
  const QRect all(0, 0, int(std::ceil(w)), int(std::ceil(h)));
  std::vector<QRect> now, parts;
  picture_.setDevicePixelRatio(dpr);
  double area = 0;
  for (const QRect& r : moving_) area += double(r.width()) * r.height();
  if (!whole && 2 * area <= w * h) {
    // A pass that draws nothing tells where the moving parts are now; the repaint
    // covers those and where they were.
    const QRegion none;
    QPainter q(&picture_);
    q.setClipRect(QRect(-8, -8, 1, 1));
    paint_scene(q, &now, &none, true);
    parts = moving_;
    parts.insert(parts.end(), now.begin(), now.end());
    for (const QRectF& r : damage) parts.push_back(r.toAlignedRect());
    // Each pixel repainted is copied to the screen as well: a pass less is worth
    // little extra area, but a new layout's many pieces are best merged.
    parts = VillagePaint::coarse(parts, all, damage.empty() ? 32 * 32 : 64 * 64);
    area = 0;
    for (const QRect& r : parts) area += double(r.width()) * r.height();
  }
  // Past half the view a clipped pass costs more than a whole one (snowfall).
  if (whole || 2 * area > w * h) {
    ++whole_passes_;
    if (whole) picture_ = VillagePaint::layer_image(w, h, dpr, VillagePaint::whole_width(w, dpr));
    now.clear();
    {
      QPainter q(&picture_);
      paint_scene(q, &now, nullptr, true);
    }
    picture_.setDevicePixelRatio(1);  // blitted pixel for pixel
    moving_ = std::move(now);
    return all;
  }
  QRegion dirty;
  if (!parts.empty()) {
    std::vector<QRect> again;
    QPainter q(&picture_);
    for (const QRect& r : parts) {
      const QRegion piece(r);
      q.setClipRect(r);
      paint_scene(q, &again, &piece, true);
      dirty += r;
    }
  }
  picture_.setDevicePixelRatio(1);
  moving_ = std::move(now);
  return dirty;
}

std::string VillageView::still_key(double dpr) const {
  const Art::SceneInputs& in = model_.inputs();
  const Art::ScenePalette& pal = in.palette;
  const GameState& s = model_.state();
  std::string k = key_num(model_.size().width()) + "x" + key_num(model_.size().height()) + "@" +
                  key_num(dpr) + "|" + model_.layout_mark() + "|" + std::to_string(Eras::index(s)) +
                  (in.winter ? "w" : "") + (in.xmas ? "x" : "") + (in.calm ? "c" : "") + "|" +
                  model_.pressed() + "|";
  for (const QColor* c :
       {&pal.sky, &pal.ground, &pal.panel, &pal.panel_light, &pal.text, &pal.accent, &pal.bg})
    k += c->isValid() ? std::to_string(c->rgba()) + "," : std::string("-,");
  // The trophies on show and the pennants over the houses.
  for (const char* t : {"banner", "builder_flag", "star_lanterns"})
    k += Achievements::trophy_on(s, t) ? '1' : '0';
  k += '|';
  for (const auto& v : s.villagers) k += char('0' + Traits::tier(v));
  return k;
}

std::string VillageView::clock_key() const {
  std::string k;
  auto add = [&k](double d) {
    char buf[40];
    k.append(buf, std::to_chars(buf, buf + sizeof buf, d, std::chars_format::hex).ptr);
    k += '|';
  };
  add(model_.time());
  for (const auto* timers : {&model_.bounces(), &model_.celebrations()}) {
    for (const auto& [id, left] : *timers) {
      k += id;
      add(left);
    }
    k += '/';
  }
  if (const auto& v = model_.surprise) {
    k += v->kind + std::to_string(v->side);
    add(v->life);
    add(v->left);
  }
  return k;
}

namespace {

using VillagePaint::ground_row;
using VillagePaint::layer_image;
using VillagePaint::layered;
using VillagePaint::whole_width;

// The moon, cut to a crescent by a disc of the sky's colour at that height.
void paint_moon(QPainter& p, double w, double h, const QColor& sky) {
  Art::ellipse(p, QPointF(w - 34, 30), 13, 1, QColor("#F2E3B0"));
  Art::ellipse(p, QPointF(w - 29, 26), 11, 1,
               Art::mix(Art::lighten(sky, 0.18), Art::darken(sky, 0.05), 26 / h));
}

}  // namespace

// ---- the sky ----

void SkyPainter::paint(VillagePass& ps) {
  QPainter& p = *ps.p;
  const double w = ps.w, h = ps.h;
  const std::string key =
      key_num(w) + "|" + key_num(h) + "|" + key_num(ps.dpr) + "|" + std::to_string(ps.sky.rgba());
  if (!layered(p)) {
    p.fillRect(QRectF(0, 0, w, h), ps.sky);
    Art::sky(p, QSizeF(w, h), ps.sky);
    if (ps.night) paint_moon(p, w, h, ps.sky);
  } else if (key != key_ || layer_.isNull()) {
    key_ = key;
    layer_ = layer_image(w, h, ps.dpr, true);
    QPainter q(&layer_);
    q.setRenderHint(QPainter::Antialiasing, true);
    q.fillRect(QRectF(0, 0, w, h), ps.sky);  // the card
    Art::sky(q, QSizeF(w, h), ps.sky);
    if (ps.night) paint_moon(q, w, h, ps.sky);
    q.end();
    layer_.setDevicePixelRatio(1);  // blitted pixel for pixel
  }
  if (layered(p)) {
    // Below the horizon the opaque ground layer covers the sky.
    const int rows =
        whole_width(w, ps.dpr) ? std::min(layer_.height(), ground_row(ps.g, ps.dpr)) : layer_.height();
    VillagePaint::blit_layer(ps, p.deviceTransform().map(QPointF(0, 0)), layer_,
                             QRect(0, 0, layer_.width(), rows));
  }
  if (ps.night) {
    if (const auto span = positive(w - 60)) {
      for (int k = 0; k < 7; ++k) {
        const double x = wrap(53.0 * k + 20, *span), y = 12 + wrap(29.0 * k, 50);
        if (VillagePaint::moved(ps, QRectF(x - 2, y - 2, 4, 4)))  // they twinkle
          VillagePaint::dot(ps, QPointF(x, y), 1.2,
                            Art::at_alpha(Qt::white, 0.6 + 0.3 * std::sin(2 * ps.t + k)));
      }
    }
  } else {
    if (VillagePaint::seen(ps, QRectF(w - 48, 16, 28, 28)))
      VillagePaint::dot(ps, QPointF(w - 34, 30), 13, QColor("#FFD978"));
    const double span = w + 120;
    // The lower cloud floats clear of the hill tops (30 above the horizon).
    const struct {
      const char* key;
      double x, bottom, height;
    } clouds[2] = {{"cloud1", wrap(4 * ps.t, span) - 60, 36, 20},
                   {"cloud3", wrap(6 * ps.t + 170, span) - 60, std::min(54.0, ps.g - 32), 16}};
    for (const auto& c : clouds) {
      const QImage img = Art::tex(c.key);
      if (img.isNull() || img.height() <= 0) continue;
      const double cw = c.height * img.width() / img.height();
      const QRectF at(c.x - cw / 2, c.bottom - c.height, cw, c.height);
      if (VillagePaint::moved(ps, at)) ps.sprites->draw(p, c.key, at, ps.tint, 0.9);
    }
  }
}

// ---- the street ----

void StreetPainter::paint(VillagePass& ps) {
  if (ps.night) VillagePaint::paint_lamp_pools(ps);
  VillagePaint::paint_ghosts(ps);
  VillagePaint::paint_buildings(ps);
  if (ps.night) VillagePaint::paint_window_glows(ps);
  VillagePaint::paint_pennants(ps);
  VillagePaint::paint_celebrations(ps);
}

namespace VillagePaint {

std::vector<QRect> coarse(const std::vector<QRect>& parts, const QRect& all, qint64 spare) {
  const auto area = [](const QRect& r) { return qint64(r.width()) * r.height(); };
  std::vector<QRect> out;
  for (const QRect& r : parts)
    if (const QRect in = r & all; !in.isEmpty()) out.push_back(in);
  for (size_t i = 0; i < out.size();) {
    bool grew = false;
    for (size_t j = 0; j < out.size() && !grew; ++j) {
      if (j == i) continue;
      const QRect u = out[i] | out[j];
      if (!out[i].intersects(out[j]) && area(u) - area(out[i]) - area(out[j]) > spare) continue;
      out[i] = u;
      out.erase(out.begin() + std::ptrdiff_t(j));
      if (j < i) --i;
      grew = true;
    }
    if (!grew) ++i;
  }
  return out;
}

void blit_layer(const VillagePass& ps, QPointF device_at, const QImage& img, const QRect& source) {
  const QRect src = source.isNull() ? img.rect() : source;
  if (!ps.dirty) return VillageSprites::blit(*ps.p, device_at, img, 1, src);
  // One blit per piece: a copy under a many-piece clip takes a slow path.
  const QTransform dt = ps.p->deviceTransform();
  const QPoint at = device_at.toPoint();
  for (const QRect& r : *ps.dirty) {
    const QRect part = dt.mapRect(QRectF(r)).toAlignedRect().translated(-at) & src;
    if (!part.isEmpty()) VillageSprites::blit(*ps.p, device_at + part.topLeft(), img, 1, part);
  }
}

QImage layer_image(double w, double h, double dpr, bool opaque) {
  QImage img(std::max(1, int(std::ceil(w * dpr))), std::max(1, int(std::ceil(h * dpr))),
             opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::transparent);
  return img;
}

std::optional<std::vector<QRectF>> plan_damage(const LayoutPlan& was, const VillageGrounds& had,
                                               const LayoutPlan& now, const VillageGrounds& has,
                                               QSizeF size) {
  if (was.names != now.names || was.depth != now.depth || was.roads != now.roads ||
      was.rects.size() != now.rects.size())
    return std::nullopt;
  auto out = ground_damage(was, had, now, has);
  if (!out) return out;
  // A building's footprint, sprite, base stamp, window glow and pennant.
  const auto reach = [](const QRectF& r) {
    const double w = r.width();
    return r.united(QRectF(r.center().x() - 0.7 * w, r.bottom() - 0.5 * w, 1.4 * w, 0.6 * w))
        .united(QRectF(r.left() - 0.6 * w, r.bottom() - 0.4 * w - 12, 2.2 * w, 0.6 * w + 16))
        .united(QRectF(r.center().x() + 0.08 * w - 2, r.top() - 9, 12, 14))
        .adjusted(-2, -2, 2, 2);
  };
  for (size_t i = 0; i < was.rects.size(); ++i)
    if (was.rects[i] != now.rects[i]) {
      out->push_back(reach(was.rects[i]));
      out->push_back(reach(now.rects[i]));
    }
  if (was.sale != now.sale) {
    for (const auto* sale : {&was.sale, &now.sale})
      for (const auto& ghost : *sale) out->push_back(ghost.second.adjusted(-2, -2, 2, 2));
  }
  const auto lamps_were = lamp_feet(was, size.width(), size.height());
  const auto lamps_are = lamp_feet(now, size.width(), size.height());
  if (lamps_were != lamps_are) {
    for (const auto* feet : {&lamps_were, &lamps_are})
      for (const QPointF& f : *feet) out->push_back(QRectF(f.x() - 32, f.y() - 36, 64, 52));
  }
  return out;
}

void paint_ghosts(VillagePass& ps) {
  for (const auto& [id, r] : ps.m->plan().sale) {
    const std::string key = ps.era + "_" + id;
    if (seen(ps, r)) ps.sprites->draw(*ps.p, key, r, ps.tint, ps.m->pressed() == key ? 0.5 : 0.22);
  }
}

std::vector<StreetEntry> street_order(const VillagePass& ps) {
  const LayoutPlan& plan = ps.m->plan();
  // What moves about the street, by its foot line.
  std::vector<StreetEntry> actors;
  for (int n = 0; n < 3; ++n)
    if (const auto& at = ps.m->walkers()[size_t(n)]) actors.push_back({StreetEntry::Walker, n, at->foot.y()});
  if (ps.night) {
    const auto feet = lamp_feet(plan, ps.w, ps.h);
    for (size_t n = 0; n < feet.size(); ++n) actors.push_back({StreetEntry::Lamp, int(n), feet[n].y()});
  }
  if (const auto foot = ps.m->animal_foot(ps.t)) actors.push_back({StreetEntry::Animal, 0, foot->y()});
  if (ps.m->surprise && ps.m->surprise->kind != "drone")
    actors.push_back({StreetEntry::Visitor, 0, ps.m->surprise_point().y()});
  std::stable_sort(actors.begin(), actors.end(),
                   [](const StreetEntry& a, const StreetEntry& b) { return a.foot < b.foot; });
  // Each stands in front of every item whose bottom edge lies above its foot and
  // behind the others: a figure behind a building is never drawn over its roof.
  std::vector<StreetEntry> out;
  size_t a = 0;
  for (size_t i = 0; i < plan.names.size(); ++i) {
    const double bottom = plan.rects[i].bottom();
    for (; a < actors.size() && actors[a].foot < bottom; ++a) out.push_back(actors[a]);
    out.push_back({StreetEntry::Item, int(i), bottom});
  }
  out.insert(out.end(), actors.begin() + std::ptrdiff_t(a), actors.end());
  return out;
}

void paint_buildings(VillagePass& ps) {
  for (const StreetEntry& e : street_order(ps)) {
    switch (e.kind) {
      case StreetEntry::Item:
        paint_item(ps, size_t(e.index));
        break;
      case StreetEntry::Walker:
        paint_walker(ps, e.index);
        break;
      case StreetEntry::Lamp:
        paint_lamps(ps, e.index);
        break;
      case StreetEntry::Animal:
        paint_animal(ps);
        break;
      case StreetEntry::Visitor:
        paint_visitor(ps);
        break;
    }
  }
}

QColor leaf_colour(const VillagePass& ps) {
  // The leaves of the age's tree, sampled once per age: the saturated pixels
  // stand for the leaves, the trunk and outline hardly count.
  static std::map<std::string, QColor> leaves;
  auto it = leaves.find(ps.era);
  if (it == leaves.end()) {
    QColor col("#6E9E58");
    const QImage img = Art::tex(ps.era + "_tree").convertToFormat(QImage::Format_ARGB32);
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < img.height(); y += 2) {
      const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x < img.width(); x += 2) {
        if (qAlpha(row[x]) < 230) continue;
        const QColor c = QColor::fromRgb(row[x]);
        const double weight = std::pow(c.hsvSaturationF(), 2);
        r += weight * c.redF(), g += weight * c.greenF(), b += weight * c.blueF(), n += weight;
      }
    }
    if (n > 0) col = QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
    it = leaves.emplace(ps.era, col).first;
  }
  return Art::times(it->second, ps.tint);
}

void paint_item(VillagePass& ps, size_t i) {
  QPainter& p = *ps.p;
  const std::string& key = ps.m->plan().names[i];
  const QRectF r = ps.m->plan().rects[i];
  const double w = r.width();
  // The footprint reaches 0.62 w to each side and 0.26 w above and below its centre.
  const QRectF under(r.center().x() - 0.7 * w, r.bottom() - 0.5 * w, 1.4 * w, 0.6 * w);
  const QRectF base(r.left() - 0.6 * w, r.bottom() - 0.4 * w - 12, 2.2 * w, 0.6 * w + 16);
  const std::string id = key.substr(key.find('_') + 1);
  const bool lively = (ps.xmas && is_house(key)) || ps.m->bouncing(id) > 0;  // it notes its own moving parts
  if (!lively && !seen(ps, r.united(under).united(base))) return;
  const QColor leaf = leaf_colour(ps);
  const QColor snow = ps.winter ? Art::times(QColor("#F6FAFF"), ps.tint) : QColor();
  const std::string place = rect_key(r) + "|" + std::to_string(ps.ground.rgba()) + "|" +
                            std::to_string(leaf.rgba()) + "|" + std::to_string(snow.rgba());
  ps.sprites->stamp(p, "foot|" + place, under, [&](QPainter& q) { Art::footprint(q, r, ps.ground); });
  const double left = ps.m->bouncing(id);
  if (left > 0 && ends_with(key, "_" + id)) {
    const double k = 1 - left / VillageModel::BOUNCE;
    const double s = std::sin(2 * M_PI * k) * (1 - k) * 0.14;
    const QSizeF sz(w * (1 - 0.6 * s), r.height() * (1 + s));
    const QRectF at(r.center().x() - sz.width() / 2, r.bottom() - sz.height(), sz.width(), sz.height());
    if (moved(ps, at.united(r))) {
      Art::draw_tinted(p, at, Art::tex(key), ps.tint);
      if (ps.night) Art::draw_tinted(p, at, Art::tex(key + "_lit"), ps.light);
    }
  } else {
    ps.sprites->draw(p, key, r, ps.tint);
    // Lit window panes, from the building's own mask when it has one.
    if (ps.night) ps.sprites->draw(p, key + "_lit", r, ps.light);
  }
  if (!ps.m->pressed().empty() && key == ps.m->pressed()) {
    // The sprite again, times (1.5, 1.5, 1.4) at alpha 0.45: the same as adding
    // 0.45 of (0.5, 0.5, 0.4) times itself.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    ps.sprites->draw(p, key, r, Art::times(ps.tint, QColor::fromRgbF(0.5, 0.5, 0.4)), 0.45);
    p.restore();
  }
  if (ps.xmas && is_house(key)) paint_festive(ps, r);
  // The skirt, bush and tufts over the building's base.
  ps.sprites->stamp(p, "base|" + place + "|" + std::to_string(i % 2), base, [&](QPainter& q) {
    Art::skirt(q, r, Art::darken(ps.ground, 0.06));
    // The shrub hugs the building's corner, clear of doors and windows.
    const double s = std::clamp(0.14 * w, 4.0, 7.0), side = i % 2 == 0 ? 1 : -1;
    Art::shrub(q, QPointF((side > 0 ? r.right() : r.left()) + side * 0.45 * s, r.bottom() + 0.5), s, leaf,
               snow);
    const QPointF c(r.center().x(), r.bottom() - 0.2 * w);
    const double th = std::clamp(0.18 * w, 6.0, 10.0);
    Art::tuft(q, c + QPointF(-0.5 * w, 0.06 * w), th, ps.ground);
    Art::tuft(q, c + QPointF(0.48 * w, 0.1 * w), 0.8 * th, ps.ground);
    if (i % 2 == 0) Art::tuft(q, c + QPointF(0.18 * w, 0.24 * w), 0.7 * th, ps.ground);
  });
}

QRectF walker_body(const VillagePass& ps, int n, QRectF* source) {
  const auto& at = ps.m->walkers()[size_t(n)];
  if (!at) return {};
  const QImage img = Art::tex(at->sheet);
  const StripMeta meta = VMeta::row(at->sheet);
  const int frame = ps.calm ? 0 : int(std::floor(ps.t * 7.5));
  const QRectF src = VMeta::frame_rect(meta, frame, img.width(), img.height());
  if (source) *source = src;
  const double scale = at->scale;
  const double ax = (at->going_left ? src.width() - meta.foot_x : meta.foot_x) * scale;
  return QRectF(at->foot.x() - ax, at->foot.y() - meta.foot_y * scale, src.width() * scale,
                src.height() * scale);
}

void paint_walker(VillagePass& ps, int n) {
  const auto& at = ps.m->walkers()[size_t(n)];
  if (!at) return;
  const QPointF f = at->foot;
  QRectF src;
  const QRectF body = walker_body(ps, n, &src);
  // The shadow, by night the lamp, and the body.
  const bool seen =
      moved(ps, ps.night ? QRectF(f.x() - 16, f.y() - 20, 32, 27) : QRectF(f.x() - 6.5, f.y() - 2, 13, 4));
  if (!moved(ps, body.adjusted(-1, -1, 0, 0)) && !seen) return;  // with the rim by night
  dot(ps, f, 6, Art::SHADOW, 0.28);                              // the ground shadow
  if (ps.night) {
    const QPointF lamp = f + QPointF(at->going_left ? -7 : 7, -11);
    dot(ps, lamp, 8, Art::at_alpha(ps.light, 0.12));
    dot(ps, lamp, 1.8, ps.light);
  }
  // By night a rim of cool light keeps the figure apart from the dark ground.
  if (ps.night)
    ps.sprites->silhouette(*ps.p, at->sheet, body.translated(-0.75, -0.75), NIGHT_RIM, at->going_left, src);
  ps.sprites->draw(*ps.p, at->sheet, body, ps.tint, 1, at->going_left, src);
}

void paint_pennants(VillagePass& ps) {
  const int count = int(ps.s->villagers.size());
  std::array<int, 2> best = {-1, -1};
  for (int i = 0; i < count; ++i) {
    const int home = Layout::home_of(i, count);
    best[size_t(home)] = std::max(best[size_t(home)], Traits::tier(ps.s->villagers[size_t(i)]));
  }
  int n = 0;
  for (size_t i = 0; i < ps.m->plan().names.size() && n < 2; ++i) {
    if (ps.m->plan().depth[i] != Layout::ROW_BACK || !is_house(ps.m->plan().names[i])) continue;
    const int tier = best[size_t(n++)];
    if (tier < 1) continue;
    const QRectF& r = ps.m->plan().rects[i];
    const QPointF foot(r.center().x() + 0.08 * r.width(), r.top() + 3);
    const QPointF top = foot - QPointF(0, 10);
    QPainter& p = *ps.p;
    const QRectF pole(foot.x() - 1, top.y() - 1, 2, 12);
    if (seen(ps, pole)) {
      ps.sprites->stamp(p, "pole|" + std::to_string(ps.ink.rgba()), pole, [&](QPainter& q) {
        q.setPen(QPen(ps.ink, 1));
        q.drawLine(foot, top);
      });
    }
    const double sway = ps.calm ? 0 : 0.8 * std::sin(1.9 * ps.t + foot.x());
    const QRectF cloth(top.x() - 1, top.y() - 1, 10, 7);
    if (!moved(ps, cloth)) continue;
    // A stamp per sway in steps of 1/32 px, too fine to see.
    const QColor col = Art::times(Art::hex(Traits::TIER_COLORS[size_t(std::clamp(tier, 0, 3))]), ps.tint);
    std::string key = "pennant|" + std::to_string(col.rgba());
    key += '|';
    key += std::to_string(std::lround(sway * 32));
    ps.sprites->stamp(p, key, cloth, [&](QPainter& q) {
      QPolygonF flag;
      flag << top << top + QPointF(7 + sway, 2.2) << top + QPointF(0, 4.4);
      q.setPen(Qt::NoPen);
      q.setBrush(col);
      q.drawPolygon(flag);
    });
  }
}

void star(VillagePass& ps, QPointF c, double r, const QColor& col) {
  QPolygonF poly;
  for (int k = 0; k < 10; ++k) {
    const double a = -M_PI / 2 + k * M_PI / 5, d = k % 2 == 0 ? r : 0.45 * r;
    poly << c + QPointF(std::cos(a) * d, std::sin(a) * d);
  }
  ps.p->setPen(Qt::NoPen);
  ps.p->setBrush(col);
  ps.p->drawPolygon(poly);
}

void glow(VillagePass& ps, QPointF c, double r, double a, const QColor& col) {
  if (!(r > 0) || !(a > 0)) return;
  // Kept as a stamp; alpha is taken in steps of 1/128, too fine to see.
  const double aq = std::round(a * 128) / 128;
  const std::string key = "glow|" + key_num(r) + "|" + key_num(aq) + "|" + std::to_string(col.rgba());
  ps.sprites->stamp(*ps.p, key, QRectF(c.x() - r, c.y() - 0.45 * r, 2 * r, 0.9 * r), [&](QPainter& q) {
    for (double k : {1.0, 0.7, 0.4}) Art::ellipse(q, c, r * k, 0.45, Art::at_alpha(col, aq / 2));
  });
}

void dot(VillagePass& ps, QPointF c, double r, const QColor& col, double squash) {
  if (!(r > 0) || col.alpha() == 0) return;
  // One stamp per radius (in steps of 1/8 px), squash and opaque colour; the
  // colour's alpha is the opacity it is blitted with.
  const double rq = std::max(0.125, std::round(r * 8) / 8);
  QColor solid = col;
  solid.setAlpha(255);
  const std::string key = "dot|" + key_num(rq) + "|" + key_num(squash) + "|" + std::to_string(solid.rgba());
  ps.sprites->stamp(
      *ps.p, key, QRectF(c.x() - rq, c.y() - rq * squash, 2 * rq, 2 * rq * squash),
      [&](QPainter& q) { Art::ellipse(q, c, rq, squash, solid); }, col.alphaF());
}

void paint_celebrations(VillagePass& ps) {
  for (const auto& [id, left] : ps.m->celebrations()) {
    size_t i = 0;
    while (i < ps.m->plan().names.size() && !ends_with(ps.m->plan().names[i], "_" + id)) ++i;
    if (i == ps.m->plan().names.size()) continue;  // the wall, or a building without a sprite
    const QRectF& r = ps.m->plan().rects[i];
    const double k = 1 - left / VillageModel::CELEBRATE, w = r.width();
    const QPointF b(r.center().x(), r.bottom() - 0.15 * w);
    // The glow, the dust, the stars and the rising line all stay within this.
    const double half = std::max(0.75 * w + 32, 60.0);
    if (!moved(ps, QRectF(r.center().x() - half, r.top() - 36, 2 * half, r.height() + 48))) continue;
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
    level_text(ps, QPointF(r.center().x(), r.top() - 4 - 14 * k), 1 - k);
  }
}

void level_text(VillagePass& ps, QPointF at, double opacity) {
  // The line's outlined glyphs are the dearest shapes of the picture at a phone's
  // pixel ratio, so its outline and its fill are stamps, each faded on its own
  // as the two fills were.
  static const QString text = QStringLiteral("+1 level");
  const QFont f = heading_font(12);
  struct Shape {
    QString font;
    QPainterPath path;
    QRectF bounds;
    double width = 0;
    // The outline stroked once, in device pixels at ratio `dpr`: stroking the
    // glyphs is dear, and each new place in the pixel grid makes a new stamp.
    QPainterPath outline;
    double dpr = 0;
  };
  static Shape shape;
  if (shape.path.isEmpty() || shape.font != f.toString()) {
    shape.font = f.toString();
    shape.dpr = 0;
    shape.path = QPainterPath();
    shape.path.addText(QPointF(0, 0), f, text);
    shape.bounds = shape.path.boundingRect().adjusted(-3, -3, 3, 3);  // the outline's half width and a pixel
    shape.width = QFontMetricsF(f).horizontalAdvance(text);
  }
  const QColor outline = or_else(ps.pal->panel, Qt::white), ink = or_else(ps.pal->text, Art::INK);
  const std::string id = "level|" + shape.font.toStdString() + "|";
  const std::string outline_key = id + "outline|" + std::to_string(outline.rgba());
  const std::string ink_key = id + "ink|" + std::to_string(ink.rgba());
  // Draws the line at `origin`, or only makes its stamps there.
  const auto line = [&](QPointF origin, bool draw) {
    const QRectF bounds = shape.bounds.translated(origin);
    const auto outline_paint = [&](QPainter& q) {
      // As the painter would stroke it: at its own curve threshold, which
      // follows the device scale.
      const double dpr = q.device()->devicePixelRatioF();
      if (shape.dpr != dpr) {
        QPainterPathStroker stroker(QPen(outline, 4 * dpr, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        shape.outline = stroker.createStroke(QTransform::fromScale(dpr, dpr).map(shape.path));
        shape.dpr = dpr;
      }
      q.fillPath(QTransform(1 / dpr, 0, 0, 1 / dpr, origin.x(), origin.y()).map(shape.outline), outline);
    };
    const auto ink_paint = [&](QPainter& q) { q.fillPath(shape.path.translated(origin), ink); };
    if (draw) {
      ps.sprites->stamp(*ps.p, outline_key, bounds, outline_paint, opacity);
      ps.sprites->stamp(*ps.p, ink_key, bounds, ink_paint, opacity);
    } else {
      ps.sprites->prepare(*ps.p, outline_key, bounds, outline_paint);
      ps.sprites->prepare(*ps.p, ink_key, bounds, ink_paint);
    }
  };
  // The line stands on a quarter of a device pixel (a little inside it, so
  // rounding cannot tip it into the next): a rise then passes through exactly
  // four places in the pixel grid, whose stamps its first frame makes.
  const QTransform& dt = ps.p->deviceTransform();
  const QPointF dev = dt.map(QPointF(at.x() - shape.width / 2, at.y()));
  const auto quarter = [](double v) { return std::round(v * 4) / 4 + 1.0 / 32; };
  const QPointF origin = dt.inverted().map(QPointF(quarter(dev.x()), quarter(dev.y())));
  const int made = ps.sprites->made();
  line(origin, true);
  // The line rises through every quarter of a device row: when this place was
  // new, the others are made now too, in this frame, instead of one in each of
  // the frames to come (each outline costs a millisecond and more at a phone's ratio).
  if (ps.sprites->made() != made) {
    const double row = 1 / dt.m22();
    for (int q = 1; q < 4; ++q) line(origin - QPointF(0, q * row / 4), false);
  }
}

void paint_smoke(VillagePass& ps) {
  const int puffs = ps.calm ? 1 : 3;
  for (size_t i = 0; i < ps.m->plan().names.size(); ++i) {
    const std::string& key = ps.m->plan().names[i];
    if (!is_house(key) && !ends_with(key, "_tavern") && !ends_with(key, "_forge")) continue;
    const QRectF& r = ps.m->plan().rects[i];
    const QPointF at(r.left() + 0.3 * r.width(), r.top() + 0.08 * r.height());
    for (int c = 0; c < puffs; ++c) {
      const double k = ps.calm ? 0.3 : wrap(0.35 * ps.t + 0.33 * c + 0.17 * double(i), 1);
      // The puff rises with its radius, which its stamp keeps in steps of 1/8 px:
      // each step then has one place in the pixel grid, so a chimney's stamps are
      // all made in its first rise instead of over a minute of near misses.
      const double rad = std::round((2 + 3.5 * k) * 8) / 8;
      const double rise = (rad - 2) / 3.5;
      const QPointF puff = at + QPointF(6 * rise, -16 * rise);
      if (moved(ps, QRectF(puff.x() - rad, puff.y() - rad, 2 * rad, 2 * rad)))
        dot(ps, puff, rad, QColor::fromRgbF(0.92, 0.92, 0.94, 0.45 * (1 - k)));
    }
  }
}

}  // namespace VillagePaint

// ---- the frame ----

void FramePainter::paint_ribbon(VillagePass& ps) {
  // The ribbon never leaves this band: a repaint elsewhere skips fitting its text.
  if (!VillagePaint::seen(ps, QRectF(0, 5, ps.w, RIBBON_H + 8))) return;
  QPainter& p = *ps.p;
  const AgeRow& row = Eras::current(*ps.s);
  const QFont font = heading_font(RIBBON_SIZE);
  if (key_.empty() || row.village != village_ || ps.w != fit_w_ || font != font_) {
    // Shrink to fit, then cut letters behind an ellipsis; never below 4 characters.
    village_ = std::string(row.village);
    fit_w_ = ps.w;
    font_ = font;
    key_ = village_ + "|" + key_num(ps.w) + "|" + font.key().toStdString();
    const QString name = QString::fromUtf8(row.village.data(), int(row.village.size()));
    const double room = std::min(0.56 * ps.w, ps.w - 168) - 20;
    int size = int(RIBBON_SIZE);
    QString text = name;
    while (size > RIBBON_MIN && QFontMetricsF(heading_font(size)).horizontalAdvance(text) > room) --size;
    const QFontMetricsF fm(heading_font(size));
    while (fm.horizontalAdvance(text) > room && text.size() > 4) {
      text.chop(2);  // after the first cut this takes the ellipsis and one letter
      text = text.trimmed() + QChar(0x2026);
    }
    text_ = text;
    size_ = size;
    width_ = fm.horizontalAdvance(text_);
  }
  const double tw = width_;
  const QRectF band(ps.w / 2 - tw / 2 - 10, 7, tw + 20, RIBBON_H);
  if (!VillagePaint::seen(ps, QRectF(band.left() - 12, 5, band.width() + 24, RIBBON_H + 8))) return;
  const QColor fill = or_else(ps.pal->panel, QColor("#FFF8EC"));
  const QColor ink = or_else(ps.pal->text, Art::INK);
  const std::string stamp_key = "ribbon|" + key_ + "|" + std::to_string(size_) + "|" +
                                std::to_string(fill.rgba()) + "|" + std::to_string(ink.rgba());
  ps.sprites->stamp(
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
        const QFont f = heading_font(size_);
        const QFontMetricsF fm(f);
        q.setFont(f);
        q.setPen(ink);
        q.drawText(QPointF(band.left() + 10, band.top() + (RIBBON_H + fm.ascent() - fm.descent()) / 2),
                   text_);
      });
}

void FramePainter::paint_card(VillagePass& ps) {
  QPainter& p = *ps.p;
  const double w = ps.w, h = ps.h, r = Art::RADIUS;
  const QColor bg = or_else(ps.pal->bg, ps.sky), line = Art::at_alpha(or_else(ps.pal->text, Art::INK), 0.12);
  auto corners = [&](QPainter& q) {
    Art::round_corners(q, QSizeF(w, h), bg);
    QPainterPath border;
    border.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), r, r);
    q.setBrush(Qt::NoBrush);
    q.setPen(QPen(line, 1));
    q.drawPath(border);
  };
  // The two sides with their corners come from stamps; the top and bottom edges are plain strips.
  const double c = std::min(r + 1, w / 2);
  std::string key;
  for (double x : {0.0, w - c}) {
    if (!VillagePaint::seen(ps, QRectF(x, 0, c, h))) continue;  // a repaint between the sides
    if (key.empty())
      key = "corner|" + key_num(w) + "x" + key_num(h) + "|" + std::to_string(bg.rgba()) + "|" +
            std::to_string(line.rgba());
    ps.sprites->stamp(p, key + "|" + key_num(x), QRectF(x, 0, c, h), corners);
  }
  if (w > 2 * c) {
    for (double y : {0.0, h - 1})
      if (VillagePaint::seen(ps, QRectF(c, y, w - 2 * c, 1))) p.fillRect(QRectF(c, y, w - 2 * c, 1), line);
  }
}

}  // namespace tarrowen
