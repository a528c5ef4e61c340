#include "scenes/village_sprites.hpp"

#include <QPainter>
#include <cmath>

#include "scenes/art.hpp"

namespace tarrowen {

void VillageSprites::draw(QPainter& p, std::string_view key, const QRectF& target, const QColor& tint,
                          double opacity, bool mirror, const QRectF& source) {
  if (target.width() <= 0 || target.height() <= 0 || opacity <= 0) return;
  const QImage img = Art::tex(key);
  if (img.isNull()) return;
  const QRectF src = source.isNull() ? QRectF(img.rect()) : source;
  // The target in device pixels, snapped to whole pixels; the view paints with
  // translations and the device pixel ratio only, so this is a plain rectangle.
  const QTransform dt = p.deviceTransform();
  const QRectF dev = dt.mapRect(target);
  const int dw = int(std::lround(dev.width())), dh = int(std::lround(dev.height()));
  if (dw <= 0 || dh <= 0) return;
  const QRgba64 t = tint.rgba64();
  std::string id(key);
  id += '|' + std::to_string(int(src.x())) + ',' + std::to_string(int(src.y())) + ',' +
        std::to_string(int(src.width())) + ',' + std::to_string(dw) + 'x' + std::to_string(dh) + '|' +
        std::to_string(quint64(t)) + (mirror ? "|m" : "");
  auto it = copies_.find(id);
  if (it == copies_.end()) {
    if (copies_.size() >= MOST) copies_.clear();
    QImage part = Art::tinted(img, tint);
    if (src != QRectF(img.rect())) part = part.copy(src.toAlignedRect());
    QImage scaled = part.scaled(dw, dh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mirror) scaled = scaled.mirrored(true, false);
    scaled = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    it = copies_.emplace(std::move(id), std::move(scaled)).first;
    ++made_;
  }
  const QPointF at(std::round(dev.x()), std::round(dev.y()));
  p.save();
  p.setOpacity(p.opacity() * opacity);
  p.resetTransform();
  // Device pixels: undo the device pixel ratio that the painter still applies.
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  QImage& copy = it->second;
  copy.setDevicePixelRatio(dpr);
  p.drawImage(at / dpr, copy);
  p.restore();
}

}  // namespace tarrowen
