#include "ui/tween.hpp"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cmath>

namespace tarrowen::Tween {
namespace {

// An opacity effect that keeps the picture it drew first rather than rendering
// the widget again for every frame of the fade. The picture is taken again when
// the widget's size changes or its layout is to change (a child added late).
class StillOpacity : public QGraphicsOpacityEffect {
 public:
  explicit StillOpacity(QWidget* w) : QGraphicsOpacityEffect(w) { w->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    const QEvent::Type t = e->type();
    if (t == QEvent::LayoutRequest || t == QEvent::ChildAdded || t == QEvent::ChildRemoved) kept_ = QPixmap();
    return QGraphicsOpacityEffect::eventFilter(watched, e);
  }
  void draw(QPainter* p) override {
    if (opacity() <= 0.0) return;
    const QSize size = kept_.deviceIndependentSize().toSize();
    const QRectF box = sourceBoundingRect(Qt::LogicalCoordinates);
    if (kept_.isNull() || size != box.toAlignedRect().size() ||
        kept_.devicePixelRatio() != (p->device() ? p->device()->devicePixelRatio() : 1.0))
      kept_ = sourcePixmap(Qt::LogicalCoordinates, &offset_, QGraphicsEffect::NoPad);
    if (kept_.isNull()) return;
    p->save();
    p->setOpacity(p->opacity() * opacity());
    p->drawPixmap(offset_, kept_);
    p->restore();
  }

 private:
  QPixmap kept_;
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
  if (o >= 0.999) {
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
  set_opacity(w, from < 0.999 ? from : 0.999);
  return number(
      w, from, to, seconds, curve,
      [guard](double v) {
        if (guard) set_opacity(guard, std::min(v, 0.999));
      },
      [guard, to, done] {
        if (guard && to >= 0.999) set_opacity(guard, 1.0);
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
