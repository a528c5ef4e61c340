// The village view's state, clocks, redraw throttle, feed, layout cache, press
// highlight, walkers' places and hit tests. The painting lives in
// village_paint.cpp, village_grounds.cpp and village_seasons.cpp.

#include "scenes/village_view.hpp"
#include "core/settings.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/simulation/buildings.hpp"

namespace tarrowen {

namespace {

const GameState& fresh_game() {
  static const GameState g;
  return g;
}

}  // namespace

VillageView::VillageView(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(HEIGHT);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

VillageView::~VillageView() = default;

void VillageView::set_state_source(std::function<const GameState*()> source) {
  source_ = std::move(source);
  built_.clear();
}

const GameState& VillageView::state() const {
  const GameState* s = source_ ? source_() : Art::live_state();
  return s ? *s : fresh_game();
}

bool VillageView::calm() const { return Settings::get(state(), Settings::REDUCE_MOTION); }

// ---- feeding ----

void VillageView::set_village(const Art::Levels& levels, int villagers) {
  const uint64_t serial = state().serial.value();
  if (serial != fed_serial_) {
    // Another game took the place of the one fed before: start as at creation.
    fed_serial_ = serial;
    levels_.reset();
    built_.clear();
  }
  if (levels_ && *levels_ == levels && villagers == villagers_) return;
  if (levels_) {
    const bool still = calm();
    for (size_t i = 0; i < levels.size(); ++i) {
      if (levels[i] <= (*levels_)[i]) continue;
      const std::string id(Defs::BUILDINGS[i].id);
      celebrate_[id] = CELEBRATE;
      if (!still) bounce_[id] = BOUNCE;
    }
  }
  levels_ = levels;
  villagers_ = villagers;
  built_.clear();
}

void VillageView::feed(const GameState& s) { set_village(s.buildings, int(s.villagers.size())); }

// ---- the frame ----

void VillageView::advance(double dt) {
  if (!isVisible()) return;
  const bool still = calm();
  if (!still) time_ += dt;
  since_draw_ += dt;
  for (auto* timers : {&bounce_, &celebrate_}) {
    for (auto it = timers->begin(); it != timers->end();) {
      it->second -= dt;
      it = it->second <= 0 ? timers->erase(it) : std::next(it);
    }
  }
  sale_acc_ += dt;
  if (sale_acc_ >= 1.0) {
    sale_acc_ = 0;
    compute_sale();
  }
  const double step = still && celebrate_.empty() && pressed_.empty() ? CALM_STEP : REDRAW_STEP;
  if (since_draw_ >= step - 0.005 && on_screen()) {
    since_draw_ = std::min(since_draw_ - step, step);
    request_redraw();
  }
}

void VillageView::compute_sale() {
  const GameState& s = state();
  std::vector<std::string> list;
  for (const auto& b : Defs::BUILDINGS)
    if (s.level(b.id) == 0 && Simulation::can_build(s, b.id)) list.emplace_back(b.id);
  if (list != sale_) {
    sale_ = std::move(list);
    built_.clear();
  }
}

bool VillageView::on_screen() const { return isVisible() && !visibleRegion().isEmpty(); }

void VillageView::request_redraw() {
  ++redraws_;
  update();
}

// ---- layout ----

std::string VillageView::mark_for(const GameState& s) const {
  return std::string(Eras::id(s)) + "|" + std::to_string(width()) + "|" + std::to_string(height()) + "|" +
         std::to_string(s.monuments.size());
}

void VillageView::relayout(const Pass& ps) {
  const std::string mark = mark_for(*ps.s);
  if (!built_.empty() && mark == built_) return;
  if (ps.w < 100) return;  // too narrow to lay out: keep what there was
  built_ = mark;
  ++layouts_;
  const Art::Levels levels = levels_ ? *levels_ : Art::Levels{};
  const bool monument =
      std::find(ps.s->monuments.begin(), ps.s->monuments.end(), ps.era) != ps.s->monuments.end();
  const QSizeF area(ps.w, ps.h);
  plan_ = Layout::plan(ps.era, levels, villagers_, monument, area, sale_);
  wall_trees_ = Layout::wall_trees(plan_, area);
  build_wall(ps);
  build_roads(ps);
  // The ground layers show the new layout.
  scenery_key_.clear();
}

void VillageView::drop_caches() {
  built_.clear();
  ribbon_key_.clear();
  sky_key_.clear();
  scenery_key_.clear();
  sky_layer_ = QImage();
  scenery_layer_ = QImage();
  ground_layer_ = QImage();
  sprites_.clear();
}

// ---- press and hit tests ----

void VillageView::press(QPointF p) {
  pressed_.clear();
  if (p.x() >= 0) {
    const VillageTarget t = target_at(p);
    if (!t.building.empty()) {
      const std::string era = built_.substr(0, built_.find('|'));
      pressed_ = (era.empty() ? std::string(Eras::id(state())) : era) + "_" + t.building;
    }
  }
  since_draw_ = 1;
  request_redraw();
}

VillageTarget VillageView::target_at(QPointF p) const {
  VillageTarget out;
  const int walker = Layout::walker_at(hits_, p);
  if (walker >= 0) {
    out.walker = walker;
    return out;
  }
  out.building = Layout::building_at(plan_.names, plan_.rects, p);
  if (out.building.empty()) out.building = Layout::sale_at(plan_.sale, p);
  return out;
}

QPointF VillageView::surprise_point() const {
  if (!surprise) return QPointF(-1, -1);
  const double w = width(), h = height();
  const SurpriseVisit& v = *surprise;
  const double stand = Layout::at_x(v.side > 0 ? 0.66 : 0.3, w);
  const double off = v.side > 0 ? w + 30 : -30;
  const double gone = v.life - v.left;
  const double k = calm() ? 1
                          : std::min(std::clamp(gone / SURPRISE_WALK, 0.0, 1.0),
                                     std::clamp(v.left / SURPRISE_WALK, 0.0, 1.0));
  const double x = off + (stand - off) * k;
  const double y = Layout::road_y(0, std::clamp(x, 0.0, std::max(w, 0.0)), std::max(w, 1.0), h) + 2;
  return QPointF(x, y);
}

bool VillageView::surprise_at(QPointF p) const {
  const QPointF f = surprise_point();
  if (f.x() < 0 || !surprise) return false;
  const double top = f.y() - (surprise->kind == "drone" ? 64 : 44);
  return p.x() >= f.x() - 26 && p.x() < f.x() + 26 && p.y() >= top && p.y() < top + 52;
}

double VillageView::celebrating(const std::string& id) const {
  const auto it = celebrate_.find(id);
  return it == celebrate_.end() ? 0 : it->second;
}

double VillageView::bouncing(const std::string& id) const {
  const auto it = bounce_.find(id);
  return it == bounce_.end() ? 0 : it->second;
}

// ---- taps ----

void VillageView::set_taps_enabled(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, !on); }

void VillageView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  taps_.press(e->globalPosition());
  press(e->position());
}

void VillageView::mouseMoveEvent(QMouseEvent* e) {
  if (!taps_.active()) return QWidget::mouseMoveEvent(e);
  taps_.move(e->globalPosition());
  if (taps_.spoiled() && !pressed_.empty()) press();  // it became a drag: no highlight
}

void VillageView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !taps_.active()) return QWidget::mouseReleaseEvent(e);
  const bool tap = taps_.release(e->globalPosition());
  if (!pressed_.empty()) press();
  if (!tap) return;
  if (surprise_at(e->position()))
    emit visitor_tapped();
  else
    emit target_tapped(target_at(e->position()));
}

// ---- the draw pass ----

void VillageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint_frame(p);
}

}  // namespace tarrowen
