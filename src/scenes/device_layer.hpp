#pragma once
// A widget's unchanging part, drawn once at the device pixels it lands on and
// then only copied pixel for pixel: the copy looks exactly as if drawn afresh,
// at a fraction of the cost of the shapes, gradients and scaled sprites in it.

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <functional>

class QPainter;
class QRect;
class QRegion;

namespace tarrowen {

class DeviceLayer {
 public:
  /// True when the layer was drawn for an area of `size` at this painter's scale and
  /// sub-pixel offset (a widget moved by whole device pixels keeps its layer).
  bool fits(const QPainter& p, QSizeF size) const;
  /// Draws `paint` (in the painter's units, the area's top left at 0, 0) into a fresh layer.
  void make(const QPainter& p, QSizeF size, const std::function<void(QPainter&)>& paint);
  /// Copies the part of the layer under `area` (the painter's units) to where it belongs.
  void copy(QPainter& p, const QRect& area) const;
  /// The same for each rectangle of a region (a few small ones cost less than their bounds).
  void copy(QPainter& p, const QRegion& area) const;
  bool empty() const { return img_.isNull(); }
  void clear() { img_ = QImage(); }
  /// Layers drawn so far (a probe for tests: a redraw of what did not change draws none).
  int made() const { return made_; }

 private:
  QImage img_;
  QSizeF size_;
  double sx_ = 0, sy_ = 0;
  QPointF phase_;
  int made_ = 0;
};

}  // namespace tarrowen
