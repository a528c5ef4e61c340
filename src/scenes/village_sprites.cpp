/*
 * Draws sprites and painted shapes from ready-made images held in one cache, copies_. draw and
 * stamp each build a text key, look it up, and on a miss make the image and hand it to keep;
 * either way blit then puts it on the painter. Opacity and the whole-pixel position stay out of
 * the keys, so a fading sprite, or one moved by whole pixels, reuses its copy.
 */
#include "scenes/village_sprites.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "scenes/art.hpp"

namespace tarrowen {

void VillageSprites::silhouette(QPainter& p, std::string_view key, const QRectF& target, const QColor& col,
                                bool mirror, const QRectF& source) {
  // The colour's alpha moves out of the tint and into the opacity, so the same colour at alpha 0.3
  // and at 0.8 shares one opaque copy and blit does the fading.
  QColor solid = col;
  solid.setAlpha(255);
  draw(p, key, target, solid, col.alphaF(), mirror, source, true);
}

void VillageSprites::draw(QPainter& p, std::string_view key, const QRectF& target, const QColor& tint,
                          double opacity, bool mirror, const QRectF& source, bool shape_only) {
  if (target.width() <= 0 || target.height() <= 0 || opacity <= 0) return;
  const QImage img = Art::tex(key);
  if (img.isNull()) return;
  const QRectF src = source.isNull() ? QRectF(img.rect()) : source;
  // The target in device pixels, snapped to whole pixels; the view paints with
  // translations and the device pixel ratio only, so this is a plain rectangle.
  const QTransform dt = p.deviceTransform();
  const QRectF dev = dt.mapRect(target);
  // Size and corner are rounded separately: a target at x 10.4 and 20.3 wide becomes 20 pixels
  // starting at x 10. A side under half a pixel rounds to 0 and nothing is drawn.
  const int dw = int(std::lround(dev.width())), dh = int(std::lround(dev.height()));
  if (dw <= 0 || dh <= 0) return;
  const QRgba64 t = tint.rgba64();
  std::string id(key);
  id += '|' + std::to_string(int(src.x())) + ',' + std::to_string(int(src.y())) + ',' +
        std::to_string(int(src.width())) + ',' + std::to_string(dw) + 'x' + std::to_string(dh) + '|' +
        std::to_string(quint64(t)) + (mirror ? "|m" : "") + (shape_only ? "|s" : "");
  const QPointF at(std::round(dev.x()), std::round(dev.y()));
  if (const QImage* hit = copies_.find(id)) return blit(p, at + QPointF(hit->offset()), *hit, opacity);
  QImage part = shape_only ? img : Art::tinted(img, tint);
  // Cut out before scaling, so that smoothing at the edges cannot mix in pixels from a
  // neighbouring frame of the strip.
  if (src != QRectF(img.rect())) part = part.copy(src.toAlignedRect());
  QImage scaled = part.scaled(dw, dh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (mirror) scaled = scaled.mirrored(true, false);
  if (shape_only) {
    scaled = scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    scaled.setDevicePixelRatio(1);
    QPainter q(&scaled);
    // SourceIn keeps the alpha already in the image and replaces its colour: a half-transparent
    // edge pixel stays half transparent, now in the tint. This is why shape_only skips Art::tinted
    // above.
    q.setCompositionMode(QPainter::CompositionMode_SourceIn);
    q.fillRect(scaled.rect(), tint);
  }
  const QImage& copy = keep(id, scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  blit(p, at + QPointF(copy.offset()), copy, opacity);
}

// Counts and stores the image. Callers add the stored image's offset() to the device point when
// they blit, so the offset has to stay with the copy.
const QImage& VillageSprites::keep(const std::string& id, QImage img) {
  ++made_;
  return copies_.put(id, Art::inked_part(img));
}

void VillageSprites::blit(QPainter& p, QPointF device_at, const QImage& img, double opacity,
                          const QRect& source) {
  p.save();
  // Multiplies with the opacity the painter already has: 0.5 on a painter at 0.5 blends at 0.25.
  // restore() undoes this and the transform.
  p.setOpacity(p.opacity() * opacity);
  // A world transform that cancels everything after it (the device pixel ratio,
  // and the offset of a painter redirected by a widget grab) leaves no transform
  // at all, so the image is blended row by row instead of sampled.
  p.setWorldTransform(p.deviceTransform().inverted() * p.worldTransform());
  const QRect src = source.isNull() ? img.rect() : source;
  // An image with ratio 2 would be drawn at half its pixel size, so the ratio is set to 1 on a
  // local copy and one image pixel covers one device pixel.
  if (img.devicePixelRatio() != 1) {
    QImage flat = img;
    flat.setDevicePixelRatio(1);
    p.drawImage(device_at, flat, src);
  } else {
    p.drawImage(device_at, img, src);
  }
  p.restore();
}

void VillageSprites::stamp(QPainter& p, const std::string& key, const QRectF& bounds,
                           const std::function<void(QPainter&)>& paint, double opacity) {
  if (opacity <= 0) return;
  QPointF at;
  if (const QImage* img = stamp_image(p, key, bounds, paint, at))
    blit(p, at + QPointF(img->offset()), *img, opacity);
}

// Goes through the same stamp_image as stamp, so the key matches and a later stamp finds the
// image; the position is dropped.
void VillageSprites::prepare(QPainter& p, const std::string& key, const QRectF& bounds,
                             const std::function<void(QPainter&)>& paint) {
  QPointF at;
  stamp_image(p, key, bounds, paint, at);
}

const QImage* VillageSprites::stamp_image(QPainter& p, const std::string& key, const QRectF& bounds,
                                          const std::function<void(QPainter&)>& paint, QPointF& at) {
  // Written as a negated test so that a NaN width or height is refused too.
  if (!(bounds.width() > 0 && bounds.height() > 0)) return nullptr;
  const QRectF dev = p.deviceTransform().mapRect(bounds);
  if (!std::isfinite(dev.x()) || !std::isfinite(dev.y()) || !std::isfinite(dev.width()) ||
      !std::isfinite(dev.height()))
    return nullptr;
  const double ox = std::floor(dev.x()), oy = std::floor(dev.y());
  // The shape keeps its place inside the pixel grid to a quarter of a pixel.
  const int fx = int(std::lround((dev.x() - ox) * 4)), fy = int(std::lround((dev.y() - oy) * 4));
  const int iw = int(std::ceil(dev.right() - ox)) + 1, ih = int(std::ceil(dev.bottom() - oy)) + 1;
  if (iw <= 0 || ih <= 0 || iw > 8192 || ih > 8192) return nullptr;
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const std::string id = key + "|" + std::to_string(iw) + "x" + std::to_string(ih) + "|" +
                         std::to_string(fx) + "," + std::to_string(fy) + "|" + key_num(dpr);
  // Set before the lookup because a hit needs it as well: one image serves many whole-pixel
  // positions. The quarter steps only choose the key, so a stamp made at x 10.30 is reused at
  // 10.35, both giving step 1.
  at = QPointF(ox, oy);
  if (const QImage* hit = copies_.find(id)) return hit;
  QImage img(iw, ih, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::transparent);
  {
    QPainter q(&img);
    q.setRenderHint(QPainter::Antialiasing, true);
    // Logical units whose origin lies where the shape's own coordinates put it.
    const QPointF shift = (QPointF(dev.x(), dev.y()) - QPointF(ox, oy)) / dpr - bounds.topLeft();
    // For example, with ratio 2, bounds starting at x 50 and a device x of 100.5, the shift is 0.5
    // / 2 - 50 = -49.75; the shape's left edge then lands at 0.25 units, half a pixel into the
    // image.
    q.translate(shift);
    paint(q);
  }
  img.setDevicePixelRatio(1);
  // The pointer leads into copies_, which may drop images when a new one is put, so stamp blits it
  // at once and does not keep it.
  return &keep(id, std::move(img));
}

}  // namespace tarrowen
