// The village view's widget side: the model it feeds and moves, its redraws and
// taps. The painting lives in village_paint.cpp, village_grounds.cpp and
// village_seasons.cpp.

#include "scenes/village_view.hpp"
#include "core/settings.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

VillageView::VillageView(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(HEIGHT);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents, true);
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

VillageView::~VillageView() = default;

void VillageView::sync_size() { model_.set_size(QSizeF(width(), height())); }

// ---- feeding ----

void VillageView::set_state(const GameState& s, const Art::SceneInputs& inputs) {
  sync_size();
  model_.set_state(s, inputs);
}

void VillageView::set_game(const GameState& s, const Art::SceneInputs& inputs) {
  sync_size();
  model_.set_game(s, inputs);
}

void VillageView::set_village(const Art::Levels& levels, int villagers) {
  model_.set_village(levels, villagers);
}

// ---- the frame ----

void VillageView::advance(double dt) {
  if (!isVisible()) return;
  sync_size();
  // Where the view shows is dear to find out at every frame: asked only when a
  // redraw is due.
  if (model_.advance(dt, [this] { return on_screen(); })) request_redraw();
}

bool VillageView::on_screen() const { return Kit::on_screen(this); }

void VillageView::request_redraw() {
  ++redraws_;
  // Kept off the screen it is only painted by grabs, at their own ratio.
  if (!isVisible() || testAttribute(Qt::WA_DontShowOnScreen)) return update();
  // Drawn now, so only what changed goes to the screen; and put there now, as
  // the frame's own work, instead of on another turn of the event loop.
  const QRegion changed = render(devicePixelRatioF());
  if (changed.isEmpty()) return;
  fresh_ = true;  // the paint below follows at once: the picture is the one just rendered
  repaint(changed);
  fresh_ = false;
}

void VillageView::drop_caches() {
  model_.drop_layout();
  sky_.clear();
  ground_.clear();
  frame_.clear();
  sprites_.clear();
  picture_ = QImage();
  still_.clear();
  moving_.clear();
}

void VillageView::forget_layers() {
  sky_.clear();
  ground_.clear();
  frame_.clear();
  picture_ = QImage();
}

void VillageView::press(QPointF p) {
  sync_size();
  model_.press(p);
  request_redraw();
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
  if (taps_.spoiled() && !model_.pressed().empty()) press();  // it became a drag: no highlight
}

void VillageView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !taps_.active()) return QWidget::mouseReleaseEvent(e);
  const bool tap = taps_.release(e->globalPosition());
  if (!model_.pressed().empty()) press();
  if (!tap) return;
  if (surprise_at(e->position()))
    emit visitor_tapped();
  else
    emit target_tapped(target_at(e->position()));
}

// ---- the draw pass ----

}  // namespace tarrowen
