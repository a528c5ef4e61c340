#pragma once
// The village view's copies of its sprites, each already tinted and scaled to the
// device pixels it covers, so a redraw only blits them. Kept per (key, part of the
// image, device size, tint, mirrored); a palette change simply makes new copies.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <charconv>
#include <functional>
#include <string>
#include <string_view>

#include "ui/lru_cache.hpp"

class QPainter;

namespace tarrowen {

/// A number for a copy's key, in the shortest form that reads back the same:
/// keys are built at every pass, and std::to_string formats through printf.
inline std::string key_num(double v) {
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

/// Tinted, scaled sprite copies of one view.
class VillageSprites {
 public:
  /// The most bytes of pixels kept; past them the least recently drawn copies go
  /// (old palettes, sizes and ages leave copies behind).
  static constexpr size_t MOST_BYTES = size_t(64) << 20;

  /// Draws sprite `key` (the part `source` of its image, or all of it) into `target`
  /// (in the painter's units), multiplied by `tint`, at `opacity`, mirrored left to
  /// right when asked. The copy lands on whole device pixels. Nothing when the sprite
  /// is missing or the target is empty.
  void draw(QPainter& p, std::string_view key, const QRectF& target, const QColor& tint, double opacity = 1,
            bool mirror = false, const QRectF& source = QRectF(), bool shape_only = false);
  /// Draws the sprite's shape alone (its alpha) filled with `col`, placed like `draw`
  /// would place it: a rim of light behind a figure.
  void silhouette(QPainter& p, std::string_view key, const QRectF& target, const QColor& col,
                  bool mirror = false, const QRectF& source = QRectF());
  /// Draws what `paint` draws inside `bounds` (in the painter's units) from an image
  /// made once per `key` at the painter's device scale, then only blitted: for shapes
  /// that stay the same from pass to pass. `key` must name everything `paint` shows.
  void stamp(QPainter& p, const std::string& key, const QRectF& bounds,
             const std::function<void(QPainter&)>& paint, double opacity = 1);
  /// Makes the stamp stamp() would draw here, drawing nothing: for a shape about to
  /// show at places it has not stood yet, made in a frame that is slow anyway.
  void prepare(QPainter& p, const std::string& key, const QRectF& bounds,
               const std::function<void(QPainter&)>& paint);
  /// Blits an image pixel for device pixel with its top left corner at a device
  /// point, whatever the painter's device pixel ratio: the raster engine's fast path.
  static void blit(QPainter& p, QPointF device_at, const QImage& img, double opacity = 1,
                   const QRect& source = QRect());
  /// Forgets every copy.
  void clear() { copies_.clear(); }
  /// Copies made so far (a probe for tests: a redraw that changes nothing makes none).
  int made() const { return made_; }
  size_t size() const { return copies_.size(); }
  /// The bytes of the copies kept now.
  size_t bytes() { return copies_.bytes(); }

 private:
  /// The stamp for `key` at `bounds`, made when missing; `at` is the device pixel it
  /// is placed from. Null for an empty or unplaceable shape.
  const QImage* stamp_image(QPainter& p, const std::string& key, const QRectF& bounds,
                            const std::function<void(QPainter&)>& paint, QPointF& at);
  /// Keeps a new copy (making room first) and returns it.
  const QImage& keep(const std::string& id, QImage img);

  LruCache<std::string, QImage> copies_{MOST_BYTES};
  int made_ = 0;
};

}  // namespace tarrowen
