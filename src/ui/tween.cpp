#include "ui/tween.hpp"

#include <QChildEvent>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QWidget>
#include <cmath>
#include <vector>

#include "ui/style_box.hpp"

namespace tarrowen::Tween {
namespace {

// An opacity effect that keeps the picture it drew first rather than rendering
// the widget again for every frame of the fade. The picture is taken again when
// the widget's size changes or its layout is to change (a child added late).
class StillOpacity : public QGraphicsOpacityEffect {
 public:
  explicit StillOpacity(QWidget* w) : QGraphicsOpacityEffect(w) {
    for (const QObject* c : w->children())
      if (c->isWidgetType()) widgets_.insert(c);
    w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    // A child widget coming or going changes the picture; a child tween does not.
    // A child on its way out is no longer known as a widget, so they are kept by name.
    if (t == QEvent::LayoutRequest) kept_ = QImage();
    if (t == QEvent::ChildAdded && static_cast<QChildEvent*>(e)->child()->isWidgetType()) {
      widgets_.insert(static_cast<QChildEvent*>(e)->child());
      kept_ = QImage();
    }
    if (t == QEvent::ChildRemoved && widgets_.remove(static_cast<QChildEvent*>(e)->child())) kept_ = QImage();
    return QGraphicsOpacityEffect::eventFilter(watched, e);
  }
  void draw(QPainter* p) override {
    if (opacity() <= 0.0) return;
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    const double device_dpr = p->device() ? p->device()->devicePixelRatio() : 1.0;
    if (kept_.isNull() || (QSizeF(kept_.size()) / dpr_).toSize() != box.toAlignedRect().size() ||
        dpr_ != device_dpr) {
      const QPixmap taken = sourcePixmap(Qt::LogicalCoordinates, &offset_, QGraphicsEffect::NoPad);
      dpr_ = taken.devicePixelRatio();
      kept_ = taken.toImage();
      kept_.setDevicePixelRatio(1);  // copied pixel for pixel
    }
    if (kept_.isNull()) return;
    p->save();
    p->setOpacity(p->opacity() * opacity());
    if (!blit(*p)) p->drawImage(QRectF(QPointF(offset_), QSizeF(kept_.size()) / dpr_), kept_);
    p->restore();
  }

 private:
  // The picture pixel for device pixel, one copy per rectangle of what is being
  // repainted: a copy under the whole region, or drawn through the scale of the
  // device pixel ratio, leaves the raster engine's fast path and costs several
  // times as much (two milliseconds a frame for a toast at a phone's ratio).
  bool blit(QPainter& p) const {
    const QTransform to_device = p.deviceTransform();
    const QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || to_device.type() > QTransform::TxScale ||
        to_device.m11() != dpr_ || to_device.m22() != dpr_)
      return false;
    const QPointF at = to_device.map(QPointF(offset_));
    if (at.x() != std::round(at.x()) || at.y() != std::round(at.y())) return false;
    const QRect bounds(at.toPoint(), kept_.size());
    const std::vector<QRect> parts = repaint_parts(*engine, bounds);
    p.setWorldTransform(to_device.inverted() * p.worldTransform());
    for (const QRect& part : parts)
      if (!part.isEmpty()) p.drawImage(part.topLeft(), kept_, part.translated(-bounds.topLeft()));
    return true;
  }

  QImage kept_;                   // the widget's picture, device pixels
  double dpr_ = 1;                // the ratio it was taken at
  QSet<const QObject*> widgets_;  // the child widgets drawn in it
  QPoint offset_;
};

}  // namespace

QVariantAnimation* make(QObject* owner, double from, double to, double seconds, const QEasingCurve& curve) {
  auto* a = new QVariantAnimation(owner);
  a->setStartValue(from);
  a->setEndValue(to);
  a->setDuration(std::max(1, static_cast<int>(std::lround(seconds * 1000.0))));
  a->setEasingCurve(curve);
  return a;
}

QEasingCurve back_out() {
  QEasingCurve c(QEasingCurve::OutBack);
  c.setOvershoot(1.70158);
  return c;
}

QVariantAnimation* number(QObject* owner, double from, double to, double seconds, const QEasingCurve& curve,
                          std::function<void(double)> step, std::function<void()> done) {
  QVariantAnimation* a = make(owner, from, to, seconds, curve);
  if (step) {
    QObject::connect(a, &QVariantAnimation::valueChanged, a,
                     [step](const QVariant& v) { step(v.toDouble()); });
    step(from);
  }
  if (done) QObject::connect(a, &QVariantAnimation::finished, a, [done] { done(); });
  a->start(QAbstractAnimation::DeleteWhenStopped);
  return a;
}

void set_opacity(QWidget* w, double o) {
  if (!w) return;
  if (o >= 1.0) {
    w->setGraphicsEffect(nullptr);  // fully opaque widgets paint without the effect's cost
    return;
  }
  auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
  if (!e) {
    e = new QGraphicsOpacityEffect(w);
    w->setGraphicsEffect(e);
  }
  e->setOpacity(o);
}

double opacity(const QWidget* w) {
  auto* e = w ? qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()) : nullptr;
  return e ? e->opacity() : 1.0;
}

QVariantAnimation* fade(QWidget* w, double from, double to, double seconds, const QEasingCurve& curve,
                        std::function<void()> done) {
  QPointer<QWidget> guard(w);
  // Never quite opaque while it runs: the effect (a still fade's kept picture) stays to the end.
  set_opacity(w, std::min(from, 0.999));
  return number(
      w, from, to, seconds, curve,
      [guard](double v) {
        if (guard) set_opacity(guard, std::min(v, 0.999));
      },
      [guard, to, done] {
        if (guard && to >= 1.0) set_opacity(guard, 1.0);
        if (done) done();
      });
}

QVariantAnimation* fade_still(QWidget* w, double from, double to, double seconds, const QEasingCurve& curve,
                              std::function<void()> done) {
  if (w && !dynamic_cast<StillOpacity*>(w->graphicsEffect())) {
    auto* e = new StillOpacity(w);
    e->setOpacity(opacity(w));
    w->setGraphicsEffect(e);
  }
  return fade(w, from, to, seconds, curve, std::move(done));
}

}  // namespace tarrowen::Tween
