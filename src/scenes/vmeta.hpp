#pragma once
// The strip table: for every villager strip image, how many frames it holds,
// where each frame lies and which pixel of a frame is the figure's foot point.
// Made once from the same rig that draws the strips, so it always matches them.

#include <QRectF>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarrowen {

/// One row of the strip table, in pixels of the strip image. A walk row is short
/// (frame count and foot point only: frames are equal slices of the image); every
/// other row adds the stride (frame width + 2) and the frame width.
struct StripMeta {
  int frames = 0;
  int foot_x = 0, foot_y = 0;
  int stride = 0;   ///< 0 in a short row
  int frame_w = 0;  ///< 0 in a short row

  /// A short (walk) row: three numbers.
  bool is_short() const { return stride == 0; }
  /// How many numbers the row holds: 3 or 5.
  size_t size() const { return is_short() ? 3 : 5; }
  /// The i-th number in table order (frames, foot x, foot y, stride, frame width).
  int operator[](size_t i) const;
  bool operator==(const StripMeta&) const = default;
};

namespace VMeta {

/// The table type: strip key -> row.
using Table = std::unordered_map<std::string, StripMeta>;

/// The strip table: 1,100 figure rows (10 ages x 5 classes x 2 sexes x 11 poses) and "v_orc".
extern const Table& META;

/// True when the table holds the key.
bool has(std::string_view key);
/// The row of a key; a row of zeros for a key the table lacks.
StripMeta row(std::string_view key);
/// Frame k (taken modulo the frame count) of a strip image of the given size: the
/// source rectangle, spanning the full image height.
QRectF frame_rect(const StripMeta& row, int k, double image_w, double image_h);

}  // namespace VMeta
}  // namespace tarrowen
