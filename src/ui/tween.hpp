#pragma once
// The game's one tween helper: any number over time, a widget's opacity
// (through an opacity effect that is removed again once it is fully opaque),
// and the overshooting ease that pops and entrances use.

#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>

class QWidget;

namespace tarrowen::Tween {

/// A tween of one number from `from` to `to` over `seconds` (at least 1 ms),
/// owned by `owner`, not started: the caller connects it and starts it (or adds it to a group).
QVariantAnimation* make(QObject* owner, double from, double to, double seconds, const QEasingCurve& curve);
/// Animates a number from `from` to `to` over `seconds`, calling `step` with
/// each value (the first at once) and `done` at the end. Started; it belongs to `owner` and dies with it.
QVariantAnimation* number(QObject* owner, double from, double to, double seconds, const QEasingCurve& curve,
                          std::function<void(double)> step, std::function<void()> done = {});
/// Fades `w` from `from` to `to` opacity; a fade to 1 removes the effect at its end.
QVariantAnimation* fade(QWidget* w, double from, double to, double seconds, const QEasingCurve& curve,
                        std::function<void()> done = {});
/// The same fade for a widget whose picture stands still while it fades (a toast,
/// a card on its way out): it is drawn once, at the fade's first paint, and that
/// picture is faded and moved, instead of the widget and all its children being
/// drawn again on every frame.
QVariantAnimation* fade_still(QWidget* w, double from, double to, double seconds, const QEasingCurve& curve,
                              std::function<void()> done = {});
/// The "back" ease-out: overshoots slightly, then settles.
QEasingCurve back_out();
/// Sets a widget's opacity at once (1 removes the effect).
void set_opacity(QWidget* w, double o);
/// The widget's opacity (1 without an effect).
double opacity(const QWidget* w);

}  // namespace tarrowen::Tween
