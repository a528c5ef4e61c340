#pragma once
// The style box record: how one flat panel or button state is painted. Named
// style variations are made of these, and the kit's own widgets paint them.

#include <QColor>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <array>
#include <vector>

class QPaintEngine;
class QPainter;

namespace tarrowen {

/// One flat panel look: fill, per-side border widths, per-corner radii, inner
/// margins and a soft drop shadow. A default record draws nothing.
struct StyleBox {
  bool draw = true;                        ///< false: an empty style (nothing painted)
  QColor fill{0, 0, 0, 0};                 ///< inside colour
  QColor border{0, 0, 0, 0};               ///< border colour
  QMargins border_width{0, 0, 0, 0};       ///< left, top, right, bottom widths in px
  std::array<int, 4> corners{0, 0, 0, 0};  ///< radii: top-left, top-right, bottom-right, bottom-left
  QMargins margins{0, 0, 0, 0};            ///< content margins inside the box
  QColor shadow{0, 0, 0, 0};               ///< shadow colour (alpha 0: no shadow)
  int shadow_size = 0;                     ///< how far the shadow spreads, px
  QPoint shadow_offset{0, 0};              ///< where the shadow sits relative to the box
  bool anti_aliased = true;                ///< smooth edges

  /// All four corners at one radius.
  void set_corners(int r) { corners = {r, r, r, r}; }
  /// All four sides at one border width.
  void set_border(int w) { border_width = QMargins(w, w, w, w); }
  /// All four margins at one value.
  void set_margins(int m) { margins = QMargins(m, m, m, m); }
  /// True when the shadow is visible.
  bool has_shadow() const { return shadow.alpha() > 0 && shadow_size > 0; }
  /// The content rectangle of a box drawn in `r`.
  QRectF content(const QRectF& r) const { return r.marginsRemoved(margins.toMarginsF()); }

  bool operator==(const StyleBox&) const = default;
};

/// Room a widget keeps around its box so the soft shadow is not cut by the
/// widget's own edges (widgets cannot paint outside themselves).
QMargins shadow_pad(const StyleBox& box);

/// Paints `box` into `r` (shadow first, then border, then fill). On a raster device
/// under a plain shift the box is drawn once per size and pixel ratio and copied.
void paint_box(QPainter& p, const QRectF& r, const StyleBox& box);
/// The pieces of `bounds` (device pixels) inside what `engine` is repainting, one per
/// rectangle of its region: a copy that lies inside one rectangle of the region stays
/// on the raster engine's fast path, one under the whole region does not. Past a
/// handful of rectangles, their bounding one.
std::vector<QRect> repaint_parts(const QPaintEngine& engine, const QRect& bounds);

/// The bytes of blurred shadows kept now. Test probe.
size_t shadow_bytes();

/// The soft shadow of a `size` box as kept (a long box's is widened from a short
/// one), and the same blurred whole. Test probes.
QImage kept_shadow(const QSizeF& size, const StyleBox& box, double dpr);
QImage whole_shadow(const QSizeF& size, const StyleBox& box, double dpr);
/// Box pictures made from the whole box rather than one cut short (on), and none
/// kept from before. Test probe.
void make_pictures_whole(bool on);

/// Paints `box` into `r` shape by shape, never from a kept picture.
void paint_box_shapes(QPainter& p, const QRectF& r, const StyleBox& box);

}  // namespace tarrowen
