#pragma once
// The two kept pictures of a job strip in device pixels, the landscape and the
// figure over it. Each pass paints its layer afresh into a spare picture and
// compares it with the one shown, so the widget repaints only what really
// changed, and copies both layers there pixel for pixel. The foreground is clear
// outside the tiles its painters report ink in, so only those are cleared and
// compared, and it names the tiles that changed: a figure and a float far apart
// repaint as two small parts, not the span between them.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSizeF>
#include <cstdint>
#include <vector>

#include "scenes/job_scene/job_paint.hpp"

namespace tarrowen {

/// The tiles of a picture that may hold ink, a few device pixels square.
class JobInkTiles {
 public:
  static constexpr int TILE = 16;
  /// No ink in a picture of `px` device pixels (all of it when `all`).
  void reset(QSize px, bool all);
  void add(const QRect& dev);
  JobInkTiles& operator|=(const JobInkTiles& o);
  /// The inked rectangles, one a run of tiles in a row of them, clipped to the picture.
  std::vector<QRect> rects() const;
  QSize size() const { return px_; }
  bool on(int tx, int ty) const { return on_[size_t(ty * cols_ + tx)] != 0; }
  /// A tile known to be clear after all.
  void drop(int tx, int ty) { on_[size_t(ty * cols_ + tx)] = 0; }
  int cols() const { return cols_; }
  int rows() const { return rows_; }

 private:
  QSize px_;
  int cols_ = 0, rows_ = 0;
  std::vector<uint8_t> on_;
};

class JobLayers {
 public:
  /// Sizes both layers to `size` scene pixels at `dpr`; a change forgets them.
  void resize(QSizeF size, double dpr);
  QSize device_size() const { return px_; }
  /// Forgets both pictures (the next passes repaint them whole); false when there were none.
  bool release();
  /// The flat colour under the scene: the background is composed onto it (only an
  /// opaque colour counts).
  void set_backing(const QColor& c) { backing_ = c; }
  const QColor& backing() const { return backing_; }
  double dpr() const { return dpr_; }

  /// The background pass: the device rectangle that changed (all of it after a resize).
  QRect background(const JobClock& clock, const JobLook& look, JobBackdrop& out);
  /// The foreground pass; stores its marks in the clock. The bounding rectangle of
  /// what changed; `parts` has the same change as a few rectangles inside it.
  QRect foreground(JobClock& clock, const JobLook& look, const JobBackdrop& bg, JobFigureCache& cache);
  /// The last foreground pass's change as disjoint device rectangles of whole tiles
  /// (clipped to the picture), each holding some of it; all of it after a resize.
  const std::vector<QRect>& parts() const { return parts_; }

  /// Whether the background covers every device pixel of the widget fully (whole
  /// device pixels, composed onto an opaque backing), so nothing behind shows.
  bool opaque() const { return opaque_; }

  /// Copies the device rectangle `dev` of the background and then the foreground to
  /// the same place under a painter of any device pixel ratio.
  void draw(QPainter& p, const QRect& dev) const;

  /// The device rectangle of a widget rectangle (rounded out) and back.
  QRect to_device(const QRect& r) const;
  QRect to_widget(const QRect& dev) const;

  const QImage& background_image() const { return bg_; }
  const QImage& foreground_image() const { return fg_; }

 private:
  QImage& begin_pass();

  QSizeF size_;
  double dpr_ = 1;
  QSize px_;
  QImage bg_, fg_;
  JobInkTiles fg_ink_;               ///< outside them the foreground is clear
  std::vector<uint64_t> fg_prints_;  ///< the foreground's tile prints
  std::vector<uint16_t> fg_rows_;    ///< and the rows of each tile that hold its ink
  std::vector<QRect> parts_;
  QColor backing_;
  bool opaque_ = false;
};

namespace JobPaint {
/// The bounding rectangle of the pixels that differ between two pictures of one
/// size within `parts` (all of `b` when the sizes differ, empty when they are alike).
QRect changed(const QImage& a, const QImage& b, const std::vector<QRect>& parts);
inline QRect changed(const QImage& a, const QImage& b) { return changed(a, b, {b.rect()}); }

/// A print of each tile of a picture on the grid of `ink`, row by row: 0 for a clear
/// tile and for every tile outside the ink (where the picture must be clear). Tiles
/// that differ anywhere have different prints, but for a chance of one in 2^64.
/// With `inked_rows`, also each tile's first and last rows holding ink, as
/// first << 8 | last (all its rows when it cannot tell).
std::vector<uint64_t> tile_prints(const QImage& img, const JobInkTiles& ink,
                                  std::vector<uint16_t>* inked_rows = nullptr);

/// Where two pictures of one size and format differ, told by their tile prints on
/// `grid`'s tiles: the exact bounding rectangle of the differing pixels, and the
/// tiles holding any of them as a few disjoint rectangles inside it.
struct Change {
  QRect bounds;
  std::vector<QRect> parts;
};
Change changed_tiles(const QImage& a, const std::vector<uint64_t>& prints_a, const QImage& b,
                     const std::vector<uint64_t>& prints_b, const JobInkTiles& grid);
}  // namespace JobPaint

}  // namespace tarrowen
