#pragma once
// The kit's scale animations: one running animation per widget at a time,
// kept under the tag "kit_scale_tween" so a new one stops the old one first.

#include <QEasingCurve>
#include <vector>

class QObject;
class QVariantAnimation;
class QWidget;

namespace tarrowen::Kit::detail {

/// One leg of a scale animation: to `target` over `seconds` with `easing`.
struct ScaleStep {
  double target;
  double seconds;
  QEasingCurve::Type easing;
};

/// Runs the steps in order on a Scalable widget, starting from its current
/// scale, after stopping the widget's previous scale animation. Does nothing
/// for widgets that cannot scale themselves.
void scale_tween(QWidget* w, const std::vector<ScaleStep>& steps);

}  // namespace tarrowen::Kit::detail
