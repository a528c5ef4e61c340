#include "scenes/job_scene/layers.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace tarrowen {

namespace JobPaint {

QRect changed(const QImage& a, const QImage& b, const std::vector<QRect>& parts) {
  if (a.size() != b.size() || a.format() != b.format() || a.depth() != 32) return b.rect();
  std::vector<QRect> in;
  for (const QRect& p : parts)
    if (const QRect r = p & b.rect(); !r.isEmpty()) in.push_back(r);
  if (in.empty()) return {};
  const auto row_a = [&](int y) { return reinterpret_cast<const quint32*>(a.constScanLine(y)); };
  const auto row_b = [&](int y) { return reinterpret_cast<const quint32*>(b.constScanLine(y)); };
  const auto differ = [&](int y, int x0, int x1) {
    return x0 <= x1 && std::memcmp(row_a(y) + x0, row_b(y) + x0, size_t(x1 - x0 + 1) * 4) != 0;
  };
  const auto first = [&](int y, int x0) {
    const quint32 *pa = row_a(y), *pb = row_b(y);
    while (pa[x0] == pb[x0]) ++x0;
    return x0;
  };
  const auto last = [&](int y, int x1) {
    const quint32 *pa = row_a(y), *pb = row_b(y);
    while (pa[x1] == pb[x1]) --x1;
    return x1;
  };
  int left = b.width(), right = -1;
  // Whether row y differs anywhere in the parts, widening the columns to all of its changes.
  const auto row = [&](int y) {
    bool any = false;
    for (const QRect& r : in)
      if (y >= r.top() && y <= r.bottom() && differ(y, r.left(), r.right())) {
        left = std::min(left, first(y, r.left()));
        right = std::max(right, last(y, r.right()));
        any = true;
      }
    return any;
  };
  int top = 0, bottom = b.height() - 1;
  while (top <= bottom && !row(top)) ++top;
  if (top > bottom) return {};
  while (bottom > top && !row(bottom)) --bottom;
  // Between the first and last changed rows only a change outside the columns found so far counts.
  for (int y = top + 1; y < bottom; ++y)
    for (const QRect& r : in) {
      if (y < r.top() || y > r.bottom()) continue;
      if (differ(y, r.left(), std::min(r.right(), left - 1))) left = first(y, r.left());
      if (differ(y, std::max(r.left(), right + 1), r.right())) right = last(y, r.right());
    }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

std::vector<uint64_t> tile_prints(const QImage& img, const JobInkTiles& ink,
                                  std::vector<uint16_t>* inked_rows) {
  const int cols = ink.cols(), rows = ink.rows();
  std::vector<uint64_t> out(size_t(std::max(0, cols * rows)), 0);
  if (inked_rows) inked_rows->assign(out.size(), uint16_t(JobInkTiles::TILE - 1));
  if (img.size() != ink.size() || img.depth() != 32) return out;
  constexpr int T = JobInkTiles::TILE;
  constexpr uint64_t K = 0x9E3779B97F4A7C15ULL;
  constexpr int AHEAD = 3;
  // Each step is a bijection of its lane, and so is the merge of the lanes, so a
  // change to any one pair of pixels always changes the print; a clear tile keeps 0.
  const auto step = [](uint64_t v, uint64_t pair) { return std::rotl((v ^ pair) * K, 29); };
  const int w = img.width(), h = img.height();
  std::vector<std::array<uint64_t, 4>> lanes(static_cast<size_t>(cols));
  std::vector<std::pair<int, int>> spans(static_cast<size_t>(cols));  // a tile's first and last inked rows
  for (int ty = 0; ty < rows; ++ty) {
    for (int tx = 0; tx < cols;) {
      if (!ink.on(tx, ty)) {
        ++tx;
        continue;
      }
      const int from = tx;
      while (tx < cols && ink.on(tx, ty)) ++tx;
      for (int t = from; t < tx; ++t) {
        lanes[size_t(t)] = {0, 0, 0, 0};
        spans[size_t(t)] = {T, -1};
      }
      // Row by row across the run, four lanes a tile, so the chains run side by side.
      const int y_end = std::min(h, ty * T + T);
      for (int y = ty * T; y < y_end; ++y) {
        const uchar* row = img.constScanLine(y);
        // The painters leave little of the picture in the cache: ask for a later row
        // while this one is hashed.
        if (y + AHEAD < y_end) {
          const uchar* next = row + AHEAD * img.bytesPerLine();
          for (int x = from * T * 4; x < std::min(w, tx * T) * 4; x += 64) __builtin_prefetch(next + x);
        }
        for (int t = from; t < tx; ++t) {
          std::array<uint64_t, 4>& l = lanes[size_t(t)];
          const int c0 = t * T, c1 = std::min(w, c0 + T);
          if (c1 - c0 == T) {
            uint64_t q[T / 2];
            std::memcpy(q, row + c0 * 4, sizeof q);
            uint64_t any = 0;
            for (uint64_t v : q) any |= v;
            if (any != 0) {
              std::pair<int, int>& sp = spans[size_t(t)];
              sp.first = std::min(sp.first, y - ty * T);
              sp.second = y - ty * T;
            } else if ((l[0] | l[1] | l[2] | l[3]) == 0) {
              // A step of clear lanes over clear pixels leaves them clear: the clear
              // rows above a tile's ink cost no multiplies.
              continue;
            }
            for (int k = 0; k < T / 2; k += 4) {
              l[0] = step(l[0], q[k]);
              l[1] = step(l[1], q[k + 1]);
              l[2] = step(l[2], q[k + 2]);
              l[3] = step(l[3], q[k + 3]);
            }
          } else {
            spans[size_t(t)] = {0, T - 1};
            const auto* px = reinterpret_cast<const quint32*>(row);
            for (int x = c0, k = 0; x < c1; x += 2, ++k)
              l[size_t(k % 4)] = step(l[size_t(k % 4)], px[x] | (x + 1 < c1 ? uint64_t(px[x + 1]) << 32 : 0));
          }
        }
      }
      for (int t = from; t < tx; ++t) {
        const std::array<uint64_t, 4>& l = lanes[size_t(t)];
        out[size_t(ty * cols + t)] =
            l[0] ^ std::rotl(l[1] * K, 13) ^ std::rotl(l[2] * K, 31) ^ std::rotl(l[3] * K, 47);
        const std::pair<int, int>& sp = spans[size_t(t)];
        if (inked_rows && sp.second >= 0)
          (*inked_rows)[size_t(ty * cols + t)] = uint16_t(sp.first << 8 | sp.second);
      }
    }
  }
  return out;
}

Change changed_tiles(const QImage& a, const std::vector<uint64_t>& prints_a, const QImage& b,
                     const std::vector<uint64_t>& prints_b, const JobInkTiles& grid) {
  Change out;
  if (a.size() != b.size() || a.format() != b.format() || a.depth() != 32 || grid.size() != b.size() ||
      prints_a.size() != prints_b.size() || prints_b.size() != size_t(grid.cols() * grid.rows())) {
    out.bounds = b.rect();
    out.parts = {b.rect()};
    return out;
  }
  constexpr int T = JobInkTiles::TILE;
  const int w = b.width(), h = b.height(), cols = grid.cols(), rows = grid.rows();
  const auto row_a = [&](int y) { return reinterpret_cast<const quint32*>(a.constScanLine(y)); };
  const auto row_b = [&](int y) { return reinterpret_cast<const quint32*>(b.constScanLine(y)); };
  std::vector<uint8_t> hit(prints_b.size(), 0);
  int hits = 0;
  for (size_t i = 0; i < hit.size(); ++i)
    if (prints_a[i] != prints_b[i]) {
      hit[i] = 1;
      ++hits;
    }
  if (hits == 0) return out;
  // The exact bounds lie in the outermost changed tiles.
  int t_top = rows, t_bottom = -1, t_left = cols, t_right = -1;
  for (int ty = 0; ty < rows; ++ty)
    for (int tx = 0; tx < cols; ++tx)
      if (hit[size_t(ty * cols + tx)]) {
        t_top = std::min(t_top, ty);
        t_bottom = std::max(t_bottom, ty);
        t_left = std::min(t_left, tx);
        t_right = std::max(t_right, tx);
      }
  int left = w, right = -1, top = h, bottom = -1;
  for (int ty = t_top; ty <= t_bottom; ++ty)
    for (int tx = t_left; tx <= t_right; ++tx) {
      if (!hit[size_t(ty * cols + tx)]) continue;
      if (ty != t_top && ty != t_bottom && tx != t_left && tx != t_right) continue;
      const int c0 = tx * T, c1 = std::min(w, c0 + T) - 1;
      const int y_end = std::min(h, ty * T + T);
      for (int y = ty * T; y < y_end; ++y) {
        const quint32 *pa = row_a(y), *pb = row_b(y);
        if (y + 3 < y_end) {
          __builtin_prefetch(row_a(y + 3) + c0);
          __builtin_prefetch(row_b(y + 3) + c0);
        }
        int f = c0, l = c1;
        while (f <= c1 && pa[f] == pb[f]) ++f;
        if (f > c1) continue;
        while (pa[l] == pb[l]) --l;
        left = std::min(left, f);
        right = std::max(right, l);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  out.bounds = QRect(QPoint(left, top), QPoint(right, bottom));
  // Runs of changed tiles in each row, bridging gaps of a few tiles (a copy costs
  // more to start than a few tiles take), then runs of the same columns stacked.
  constexpr int BRIDGE = 2;
  std::vector<size_t> open;  // parts that reach down to the previous row
  for (int ty = 0; ty < rows; ++ty) {
    std::vector<size_t> now;
    for (int tx = 0; tx < cols;) {
      if (!hit[size_t(ty * cols + tx)]) {
        ++tx;
        continue;
      }
      const int from = tx;
      int end = tx + 1;  // one past the last changed tile of the run
      for (int k = end; k < cols && k <= end + BRIDGE; ++k)
        if (hit[size_t(ty * cols + k)]) end = k + 1;
      tx = end;
      const QRect r = QRect(from * T, ty * T, (end - from) * T, T) & out.bounds;
      const auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return out.parts[i].left() == r.left() && out.parts[i].right() == r.right();
      });
      if (above != open.end()) {
        out.parts[*above].setBottom(r.bottom());
        now.push_back(*above);
      } else {
        out.parts.push_back(r);
        now.push_back(out.parts.size() - 1);
      }
    }
    open = std::move(now);
  }
  return out;
}

}  // namespace JobPaint

namespace {

// One spare picture for every strip: passes run one at a time on the GUI thread,
// and after a pass the spare holds the layer it replaced.
struct Spare {
  QImage img;
  JobInkTiles ink;             ///< outside them the picture is clear
  std::vector<uint16_t> rows;  ///< the rows of each tile that may be inked, as tile_prints tells them
};

Spare& spare() {
  static Spare s;
  return s;
}

// Clears the inked tiles, in each run of them only the rows between its tiles' first
// and last inked rows (all of them without `rows`).
void clear(QImage& img, const JobInkTiles& ink, const std::vector<uint16_t>& rows) {
  constexpr int T = JobInkTiles::TILE;
  const bool known = rows.size() == size_t(ink.cols() * ink.rows());
  const qsizetype stride = img.bytesPerLine();
  for (const QRect& r : ink.rects()) {
    int top = r.top(), bottom = r.bottom();
    if (known) {
      const int ty = r.top() / T;
      int first = T, last = -1;
      for (int tx = r.left() / T; tx <= r.right() / T; ++tx) {
        const uint16_t v = rows[size_t(ty * ink.cols() + tx)];
        first = std::min(first, v >> 8);
        last = std::max(last, v & 0xFF);
      }
      top = r.top() + first;
      bottom = std::min(bottom, r.top() + last);
    }
    uchar* row = img.bits() + top * stride + r.left() * 4;
    for (int y = top; y <= bottom; ++y, row += stride) std::memset(row, 0, size_t(r.width()) * 4);
  }
}

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

}  // namespace

void JobInkTiles::reset(QSize px, bool all) {
  px_ = px;
  cols_ = (px.width() + TILE - 1) / TILE;
  rows_ = (px.height() + TILE - 1) / TILE;
  on_.assign(size_t(std::max(0, cols_ * rows_)), all ? 1 : 0);
}

void JobInkTiles::add(const QRect& dev) {
  const QRect r = dev & QRect(QPoint(), px_);
  if (r.isEmpty()) return;
  for (int ty = r.top() / TILE; ty <= r.bottom() / TILE; ++ty)
    std::memset(on_.data() + ty * cols_ + r.left() / TILE, 1, size_t(r.right() / TILE - r.left() / TILE + 1));
}

JobInkTiles& JobInkTiles::operator|=(const JobInkTiles& o) {
  if (o.px_ != px_) {
    reset(px_, true);
    return *this;
  }
  for (size_t i = 0; i < on_.size(); ++i) on_[i] |= o.on_[i];
  return *this;
}

std::vector<QRect> JobInkTiles::rects() const {
  std::vector<QRect> out;
  for (int ty = 0; ty < rows_; ++ty) {
    const uint8_t* row = on_.data() + ty * cols_;
    for (int tx = 0; tx < cols_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      const int from = tx;
      while (tx < cols_ && row[tx]) ++tx;
      out.push_back(QRect(from * TILE, ty * TILE, (tx - from) * TILE, TILE) & QRect(QPoint(), px_));
    }
  }
  return out;
}

void JobLayers::resize(QSizeF size, double dpr) {
  if (size == size_ && dpr == dpr_ && !bg_.isNull()) return;
  size_ = size;
  dpr_ = dpr;
  px_ = QSize(std::max(1, int(std::ceil(size.width() * dpr))),
              std::max(1, int(std::ceil(size.height() * dpr))));
  bg_ = QImage();
  fg_ = QImage();
  opaque_ = false;
}

bool JobLayers::release() {
  if (bg_.isNull() && fg_.isNull()) return false;
  bg_ = QImage();
  fg_ = QImage();
  return true;
}

QImage& JobLayers::begin_pass() {
  Spare& s = spare();
  // An opaque landscape is kept as RGB32; its bytes are the same premultiplied pixels.
  if (s.img.format() == QImage::Format_RGB32) s.img.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
  if (s.img.size() != px_ || s.img.format() != QImage::Format_ARGB32_Premultiplied) {
    s.img = QImage(px_, QImage::Format_ARGB32_Premultiplied);
    s.ink.reset(px_, true);
    s.rows.clear();
  }
  return s.img;
}

QRect JobLayers::background(const JobClock& clock, const JobLook& look, JobBackdrop& out) {
  QImage& s = begin_pass();
  // Painting onto the colour beneath is the same as laying the picture over it afterwards.
  s.fill(backing_.isValid() && backing_.alpha() == 255 ? backing_ : QColor(Qt::transparent));
  s.setDevicePixelRatio(dpr_);
  {
    QPainter p(&s);
    out = JobPaint::background(p, size_, clock, look, dpr_);
  }
  // Kept at ratio 1, so a copy of any part lands on the same device pixels.
  s.setDevicePixelRatio(1);
  if (bg_.format() == QImage::Format_RGB32) bg_.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
  const QRect r = bg_.isNull() ? s.rect() : JobPaint::changed(bg_, s);
  bg_.swap(s);
  spare().ink.reset(px_, true);  // the old landscape covers it all
  spare().rows.clear();
  // Painted over an opaque colour in source-over only, every pixel keeps full alpha.
  opaque_ = backing_.isValid() && backing_.alpha() == 255 && whole(size_.width() * dpr_) &&
            whole(size_.height() * dpr_);
  // Told it has no alpha, Qt copies it row by row on this thread instead of blending it.
  if (opaque_) bg_.reinterpretAsFormat(QImage::Format_RGB32);
  return r;
}

QRect JobLayers::foreground(JobClock& clock, const JobLook& look, const JobBackdrop& bg,
                            JobFigureCache& cache) {
  QImage& s = begin_pass();
  clear(s, spare().ink, spare().rows);
  s.setDevicePixelRatio(dpr_);
  std::vector<QRect> drawn;
  {
    QPainter p(&s);
    clock.set_marks(JobPaint::foreground(p, size_, clock, look, bg, cache, &drawn));
  }
  s.setDevicePixelRatio(1);
  JobInkTiles ink;
  ink.reset(px_, false);
  for (const QRect& d : drawn) ink.add(d);
  // Prints of the new picture's tiles, so the next pass compares with this one
  // without reading it back; outside its ink it is clear.
  std::vector<uint16_t> rows;
  std::vector<uint64_t> prints = JobPaint::tile_prints(s, ink, &rows);
  QRect r = s.rect();
  parts_ = {r};
  if (!fg_.isNull()) {
    JobPaint::Change c = JobPaint::changed_tiles(fg_, fg_prints_, s, prints, ink);
    r = c.bounds;
    parts_ = std::move(c.parts);
  }
  fg_.swap(s);
  // The old picture's clear tiles need no clearing before it is painted again.
  if (fg_prints_.size() == size_t(fg_ink_.cols() * fg_ink_.rows()))
    for (int ty = 0; ty < fg_ink_.rows(); ++ty)
      for (int tx = 0; tx < fg_ink_.cols(); ++tx)
        if (fg_prints_[size_t(ty * fg_ink_.cols() + tx)] == 0) fg_ink_.drop(tx, ty);
  fg_prints_ = std::move(prints);
  spare().ink = std::move(fg_ink_);
  spare().rows = std::move(fg_rows_);
  fg_rows_ = std::move(rows);
  fg_ink_ = std::move(ink);
  return r;
}

void JobLayers::draw(QPainter& p, const QRect& dev) const {
  const QRect r = dev & QRect(QPoint(), px_);
  if (r.isEmpty() || bg_.isNull() || fg_.isNull()) return;
  p.save();
  p.resetTransform();
  const double d = p.deviceTransform().m11() > 0 ? p.deviceTransform().m11() : 1;
  p.setWorldTransform(QTransform::fromScale(1 / d, 1 / d));
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p.drawImage(r.topLeft(), bg_, r);
  p.drawImage(r.topLeft(), fg_, r);
  p.restore();
}

QRect JobLayers::to_device(const QRect& r) const {
  const int l = int(std::floor(r.left() * dpr_ + 1e-6)), t = int(std::floor(r.top() * dpr_ + 1e-6));
  const int rr = int(std::ceil((r.right() + 1) * dpr_ - 1e-6)),
            b = int(std::ceil((r.bottom() + 1) * dpr_ - 1e-6));
  return QRect(QPoint(l, t), QPoint(rr - 1, b - 1));
}

QRect JobLayers::to_widget(const QRect& dev) const {
  if (dev.isEmpty()) return {};
  const int l = int(std::floor(dev.left() / dpr_ + 1e-6)), t = int(std::floor(dev.top() / dpr_ + 1e-6));
  const int r = int(std::ceil((dev.right() + 1) / dpr_ - 1e-6)),
            b = int(std::ceil((dev.bottom() + 1) / dpr_ - 1e-6));
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

}  // namespace tarrowen
