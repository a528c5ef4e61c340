#include "scenes/job_scene.hpp"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>

#include "audio/sfx.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

namespace {

const QElapsedTimer& monotonic() {
  static const QElapsedTimer t = [] {
    QElapsedTimer e;
    e.start();
    return e;
  }();
  return t;
}

JobClock::Inputs live_inputs(const JobLook* look) {
  return {[] { return int64_t(monotonic().elapsed()); },
          [] { return int64_t(monotonic().nsecsElapsed() / 1000); }, [look] { return look->scene.calm; }};
}

uint64_t seed_or_random(uint64_t seed) { return seed ? seed : QRandomGenerator::global()->generate64(); }

}  // namespace

// The clock reads the look's switch only once the scene is built.
JobScene::JobScene(QWidget* parent, uint64_t seed)
    : JobScene(live_inputs(&look_), seed_or_random(seed), parent) {}

JobScene::JobScene(JobClock::Inputs inputs, uint64_t seed, QWidget* parent)
    : QWidget(parent), clock_(std::move(inputs), seed) {
  init();
}

void JobScene::init() {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setMinimumSize(0, 104);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void JobScene::set_inputs(const Art::SceneInputs& inputs) {
  if (inputs == look_.scene) return;
  look_.scene = inputs;
  bg_dirty_ = true;
  update();
}

void JobScene::set_state(const std::string& job, const std::string& cls, double p, bool stalled, int level,
                         const std::string& era, double secs) {
  clock_.set_state(job, cls, p, stalled, level, era, secs);
  if (clock_.take_background()) {
    bg_dirty_ = true;
    fg_dirty_ = true;
    update();
  }
}

void JobScene::set_backing(const QColor& c) {
  if (c == layers_.backing()) return;
  layers_.set_backing(c);
  bg_dirty_ = true;
  update();
}

void JobScene::set_buildings(const Art::Levels& levels) {
  if (look_.levels && *look_.levels == levels) return;
  look_.levels = levels;
  bg_dirty_ = true;
  update();
}

void JobScene::set_traits(const std::vector<std::string>& traits) {
  if (traits == look_.traits) return;
  look_.traits = traits;
  bg_dirty_ = true;
}

void JobScene::poke() {
  clock_.poke();
  if (!clock_.calm()) {
    fg_dirty_ = true;
    redraw();
  }
}

double JobScene::judge_tap() {
  const double bonus = clock_.judge_tap();
  if (clock_.last_perfect()) {
    play_sound("perfect");
    fg_dirty_ = true;
    redraw();
  }
  return bonus;
}

void JobScene::tick(double delta) { tick(delta, isVisible(), Kit::on_screen(this)); }

void JobScene::tick(double delta, bool visible, bool on_screen) {
  const JobClock::Redraw r = clock_.advance(delta, visible, on_screen);
  if (!visible || !on_screen) {
    // Out of sight the pictures are only memory: drawn afresh when the scene shows again.
    if (layers_.release()) bg_dirty_ = fg_dirty_ = true;
    return;
  }
  if (r.background) bg_dirty_ = true;
  if (r.foreground) fg_dirty_ = true;
  if (bg_dirty_ || fg_dirty_) redraw();
}

void JobScene::resizeEvent(QResizeEvent*) {
  bg_dirty_ = true;
  fg_dirty_ = true;
}

QRegion JobScene::run_passes() {
  if (width() <= 0 || height() <= 0) return {};
  layers_.resize(QSizeF(size()), devicePixelRatioF());
  QRegion changed;
  if (bg_dirty_) {
    changed = layers_.to_widget(layers_.background(clock_, look_, backdrop_));
    bg_dirty_ = false;
    ++bg_passes_;
    fg_dirty_ = true;  // the foreground takes the new tint and ground
    // Opaque only while the landscape covers every device pixel: then nothing under it repaints.
    if (testAttribute(Qt::WA_OpaquePaintEvent) != layers_.opaque())
      setAttribute(Qt::WA_OpaquePaintEvent, layers_.opaque());
  }
  if (fg_dirty_) {
    layers_.foreground(clock_, look_, backdrop_, figure_);
    for (const QRect& part : layers_.parts()) changed |= layers_.to_widget(part);
    fg_dirty_ = false;
    ++fg_passes_;
  }
  return changed;
}

void JobScene::redraw() {
  const QRegion r = run_passes();
  if (r.isEmpty()) return;
  asked_ |= r;
  update(r);
}

void JobScene::paintEvent(QPaintEvent* e) {
  if (width() <= 0 || height() <= 0) return;
  if (bg_dirty_ || fg_dirty_) {
    // Drawn here when nothing ticked since the change; what changed outside this paint comes next.
    const QRegion r = run_passes();
    if (!(r - e->region()).isEmpty()) {
      asked_ |= r;
      update(r);
    }
  }
  // Device rectangles that do not overlap: a pixel drawn twice over a see-through
  // landscape would blend twice.
  QRegion dev;
  for (const QRect& r : e->region()) dev |= layers_.to_device(r);
  QPainter p(this);
  for (const QRect& r : dev) layers_.draw(p, r);
}

}  // namespace tarrowen
