#pragma once
// Pictures of the job strip placed pixel for pixel: a sprite, a strip frame or a
// painted piece is scaled (or painted) once to the device pixels it covers,
// kept, and then copied without scaling on every paint. Qt's raster engine
// splits every large smooth-scaled or antialiased fill across its thread pool;
// a straight copy of a ready picture is one quick pass instead.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <functional>
#include <string>

namespace tarrowen::JobBlit {

/// Draws the `source` part of `img` (the whole image when null) into `target`,
/// multiplied by `tint`; the device rectangle its copy covered, which is all it
/// painted. A valid `rim` lights the copy's up-left edges in that colour (kept with
/// the copy). Under a rotating or shearing painter it draws directly, without a
/// rim, and returns an empty rectangle.
QRect image(QPainter& p, const QRectF& target, const QImage& img, const QColor& tint,
            const QRectF& source = QRectF(), const QColor& rim = QColor());

/// Lights the edges of `img` that face up and left: each inked pixel takes `rim` as
/// far as its neighbour `reach` pixels up-left is clear, under the picture's alpha.
void add_rim(QImage& img, const QColor& rim, int reach);

/// Draws a piece that `paint` draws into the area (0, 0)..size in painter units;
/// pieces are kept by `id` and the device size, so `id` must name everything
/// the drawing depends on.
void piece(QPainter& p, const std::string& id, const QRectF& target,
           const std::function<void(QPainter&, QSizeF)>& paint, double opacity = 1);

/// Draws a still piece that `paint` draws in painter units, kept by `id` (which must
/// name everything the drawing depends on) at the very device position `bounds`
/// falls on, fraction of a pixel and all, so its copy matches painting it there.
/// Under a turning painter it paints directly.
void still(QPainter& p, const std::string& id, const QRectF& bounds,
           const std::function<void(QPainter&)>& paint);

/// Draws a piece painted afresh on every call, as `piece` does but not kept: for
/// a shape whose parts must be composed among themselves before they meet the
/// scene. `paint` draws in painter units with `target`'s top-left at (0, 0).
void layer(QPainter& p, const QRectF& target, const std::function<void(QPainter&)>& paint);

/// Runs `draw` (whose paint lies inside `bounds` in painter units) once for each
/// band of `rows` device rows it covers, clipped to the band: Qt hands a fill of
/// many spans to its thread pool, and the bands' pixels are the whole's.
void in_rows(QPainter& p, const QRectF& bounds, int rows, const std::function<void()>& draw);

/// Fills the ellipse of radii rx, ry about `c` in `fill` as QPainter::drawEllipse
/// does, pixel for pixel, from an outline flattened once per size: the raster engine
/// flattens a small ellipse under a scaled painter into hundreds of points on every call.
void ellipse(QPainter& p, QPointF c, double rx, double ry, const QColor& fill);

/// Forgets every kept picture.
void clear();

/// The bytes of kept pictures past which the least recently used go. A card in
/// view at a phone's pixel ratio uses some 4.5 MB of copies over its loop, so this
/// holds the four cards a tall phone shows; cards scrolled away and old sizes go first.
inline constexpr size_t KEPT_BYTES = size_t(18) << 20;
/// The bytes of pictures kept now. Test probe.
size_t kept_bytes();

}  // namespace tarrowen::JobBlit
