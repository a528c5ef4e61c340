/*
 * Draws a picture once into an image of device pixels and then copies pieces of it. `make` records
 * the scale, sub-pixel offset and size, and `fits` compares these with the painter at hand. Call
 * `make` whenever `fits` is false, before `copy`, which relies on the recorded values.
 */
#include "scenes/device_layer.hpp"

#include <QPainter>
#include <QRect>
#include <QRegion>
#include <cmath>

#include "scenes/village_sprites.hpp"

namespace tarrowen {

namespace {

// Where the painter puts the area's origin, split into whole device pixels and the rest.
struct Origin {
  QPointF whole, phase;
};

Origin origin(const QPainter& p) {
  const QPointF at = p.deviceTransform().map(QPointF(0, 0));
  // The small addend makes an origin of 9.9999999 count as pixel 10 with a phase near 0, not pixel
  // 9 with a phase near 1.
  const QPointF whole(std::floor(at.x() + 1e-6), std::floor(at.y() + 1e-6));
  return {whole, at - whole};
}

bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

}  // namespace

bool DeviceLayer::fits(const QPainter& p, QSizeF size) const {
  if (img_.isNull() || size != size_) return false;
  const QTransform& t = p.deviceTransform();
  const QPointF phase = origin(p).phase;
  // Rotated or sheared painters never fit, as only the two scale factors are kept.
  return t.type() <= QTransform::TxScale && near(t.m11(), sx_) && near(t.m22(), sy_) &&
         near(phase.x(), phase_.x()) && near(phase.y(), phase_.y());
}

void DeviceLayer::make(const QPainter& p, QSizeF size, const std::function<void(QPainter&)>& paint) {
  const QTransform& t = p.deviceTransform();
  sx_ = t.m11();
  sy_ = t.m22();
  phase_ = origin(p).phase;
  size_ = size;
  // Rounded up to keep a partly covered last column: width 100 at scale 1.25 and phase 0.5 gives
  // 125.5, so 126 pixels.
  const int w = int(std::ceil(phase_.x() + size.width() * sx_));
  const int h = int(std::ceil(phase_.y() + size.height() * sy_));
  img_ = QImage(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
  img_.fill(Qt::transparent);
  QPainter q(&img_);
  q.setTransform(QTransform(sx_, 0, 0, sy_, phase_.x(), phase_.y()));
  paint(q);
  q.end();
  ++made_;
}

void DeviceLayer::copy(QPainter& p, const QRect& area) const {
  if (img_.isNull()) return;
  const int left = int(std::floor(area.left() * sx_ + phase_.x()));
  const int top = int(std::floor(area.top() * sy_ + phase_.y()));
  // `QRect::right()` is the last column inside, hence the + 1.
  const int right = int(std::ceil((area.right() + 1) * sx_ + phase_.x()));
  const int bottom = int(std::ceil((area.bottom() + 1) * sy_ + phase_.y()));
  const QRect src = QRect(left, top, right - left, bottom - top) & img_.rect();
  if (src.isEmpty()) return;
  // Only the whole-pixel origin is added, because the phase is already drawn into the image.
  VillageSprites::blit(p, origin(p).whole + QPointF(src.topLeft()), img_, 1, src);
}

void DeviceLayer::copy(QPainter& p, const QRegion& area) const {
  for (const QRect& r : area) copy(p, r);
}

}  // namespace tarrowen
