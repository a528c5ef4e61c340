/*
 * Animates short-lived child widgets on a layer: icons that travel to a target and squares that
 * fan out and fade. fly() gives each icon a Landing child that holds the arrival callback, then
 * starts its tween after a staggered delay. land_all() finds the same icons by object name and
 * triggers the same Landing, whose flag keeps the callback to one run whichever path comes first.
 * Lambdas hold QPointers, since a widget can be deleted while its effect is pending.
 */
#include "shell/flying_effects.hpp"

#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

RoundedFill::RoundedFill(std::function<QColor()> colour, double radius, QWidget* parent)
    : QWidget(parent), colour_(std::move(colour)), radius_(radius) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedFill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // The callback is asked at each paint, so a changed palette shows at the next repaint.
  p.setBrush(colour_ ? colour_() : QColor());
  p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

}  // namespace tarrowen

namespace tarrowen::Effects {

namespace {
// generateDouble() stays below 1, so hi itself is not drawn.
double uniform(double lo, double hi) { return lo + (hi - lo) * QRandomGenerator::global()->generateDouble(); }

// Uses the widget's current size, so it must be sized first. A 20 px icon centred on (100, 50)
// gets its corner at (90, 40).
void centre_on(QWidget* w, QPointF local) {
  w->move(static_cast<int>(std::lround(local.x() - w->width() / 2.0)),
          static_cast<int>(std::lround(local.y() - w->height() / 2.0)));
}

// What a flying icon does on arrival, run once whether it arrives or is landed early.
class Landing : public QObject {
 public:
  Landing(std::function<void()> land, QObject* parent) : QObject(parent), land_(std::move(land)) {}
  void arrive() {
    if (landed_) return;
    // Set before the callback runs, so a callback that leads back here does not run twice.
    landed_ = true;
    if (land_) land_();
  }

 private:
  std::function<void()> land_;
  bool landed_ = false;
};

// These names are the only link between fly() and land_all().
const QString FLIGHT = QStringLiteral("flight"), LANDING = QStringLiteral("landing");

}  // namespace

void fly(QWidget* layer, const QString& icon, QPointF from, QPointF to, int count, std::function<void()> land,
         const Flight& look) {
  if (UiTheme::display().reduce_motion || !layer || count <= 0) return;
  // The target is mapped once, so icons in flight do not follow a layer that moves.
  const QPointF end = QPointF(layer->mapFromGlobal(to.toPoint()));
  for (int i = 0; i < count; ++i) {
    IconView* v = Icons::rect(icon, look.px);
    // setParent() hides a widget, which is why show() is called further down.
    v->setParent(layer);
    v->setObjectName(FLIGHT);
    // A child of the icon, so it is deleted with it; each one holds its own copy of the callback.
    QPointer<Landing> landing(new Landing(land, v));
    landing->setObjectName(LANDING);
    v->setAttribute(Qt::WA_TransparentForMouseEvents);
    v->resize(look.px, look.px);
    const QPointF start =
        QPointF(layer->mapFromGlobal(from.toPoint())) +
        QPointF(uniform(-look.spread_x, look.spread_x), uniform(-look.spread_y, look.spread_y));
    centre_on(v, start);
    v->show();
    v->raise();
    QPointer<IconView> guard(v);
    // The icon is the timer's context, so deleting it cancels the start. At a stagger of 0.06 icon
    // 3 sets off after 180 ms.
    QTimer::singleShot(static_cast<int>(std::lround(i * look.stagger * 1000.0)), v,
                       [guard, start, end, landing] {
                         if (!guard) return;
                         Tween::number(
                             guard, 0.0, 1.0, Kit::MOTION.fly, QEasingCurve::InQuad,
                             [guard, start, end](double t) {
                               if (guard) centre_on(guard, start + (end - start) * t);
                             },
                             [guard, landing] {
                               if (landing) landing->arrive();
                               if (guard) guard->deleteLater();
                             });
                       });
  }
}

void land_all(QWidget* layer) {
  if (!layer) return;
  for (QWidget* v : layer->findChildren<QWidget*>(FLIGHT, Qt::FindDirectChildrenOnly)) {
    v->setObjectName(QString());  // landed: a second call passes it by
    // deleteLater() waits for the event loop; hiding takes the icon off the screen now.
    v->hide();
    // Landing has no Q_OBJECT, so it is looked up by name as a plain QObject and cast.
    if (QObject* l = v->findChild<QObject*>(LANDING, Qt::FindDirectChildrenOnly))
      static_cast<Landing*>(l)->arrive();
    v->deleteLater();  // its timer and tween go with it
  }
}

void puff(QWidget* layer, QPointF at) {
  if (UiTheme::display().reduce_motion || !layer) return;
  const QPointF c = QPointF(layer->mapFromGlobal(at.toPoint()));
  for (int k = 0; k < 5; ++k) {
    auto* d = new RoundedFill([] { return UiTheme::at_alpha(UiTheme::P.text_dim, 0.45); }, 6.0, layer);
    d->setFixedSize(10, 10);
    centre_on(d, c);
    d->show();
    d->raise();
    // Angles run from pi to 2 pi in steps of 45 degrees. As y grows downwards this is the upper
    // half: k = 0 goes left, k = 2 straight up by 22 px, k = 4 right.
    const double a = std::numbers::pi + k * std::numbers::pi / 4.0;
    const QPointF dir(std::cos(a) * 22.0, std::sin(a) * 22.0);
    QPointer<RoundedFill> guard(d);
    Tween::number(
        d, 0.0, 1.0, 0.45, QEasingCurve::OutQuad,
        [guard, c, dir](double t) {
          if (guard) centre_on(guard, c + dir * t);
        },
        [guard] {
          if (guard) guard->deleteLater();
        });
    // Runs as long as the movement, so the square has faded out when it is deleted.
    Tween::fade(d, 1.0, 0.0, 0.45, QEasingCurve::Linear);
  }
}

}  // namespace tarrowen::Effects
