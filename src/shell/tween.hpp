#pragma once
// Small property tweens of the shell: a widget's opacity (through an opacity
// effect that is removed again once it is fully opaque) and any number.

#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>

class QWidget;

namespace tarrowen::Tween {

/// Animates a number from `from` to `to` over `seconds`, calling `step` with
/// each value and `done` at the end. The animation belongs to `owner` and dies with it.
QVariantAnimation* number(QObject* owner, double from, double to, double seconds, QEasingCurve::Type curve,
                          std::function<void(double)> step, std::function<void()> done = {});
/// Fades `w` from `from` to `to` opacity; a fade to 1 removes the effect at its end.
QVariantAnimation* fade(QWidget* w, double from, double to, double seconds, QEasingCurve::Type curve,
                        std::function<void()> done = {});
/// Sets a widget's opacity at once (1 removes the effect).
void set_opacity(QWidget* w, double o);
/// The widget's opacity (1 without an effect).
double opacity(const QWidget* w);

}  // namespace tarrowen::Tween
