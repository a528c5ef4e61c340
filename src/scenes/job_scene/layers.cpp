#include "scenes/job_scene/layers.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarrowen {

namespace JobPaint {

QRect changed(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format() || a.depth() != 32) return b.rect();
  const int w = b.width(), h = b.height();
  int top = -1, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    const auto* pa = reinterpret_cast<const quint32*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const quint32*>(b.constScanLine(y));
    if (std::memcmp(pa, pb, size_t(w) * 4) == 0) continue;
    if (top < 0) {
      top = y;
      left = 0;
      while (pa[left] == pb[left]) ++left;
      right = w - 1;
      while (pa[right] == pb[right]) --right;
    } else {
      // Only a change outside the columns found so far widens them; whole-range compares say where to look.
      if (left > 0 && std::memcmp(pa, pb, size_t(left) * 4) != 0) {
        int l = 0;
        while (pa[l] == pb[l]) ++l;
        left = l;
      }
      if (right < w - 1 && std::memcmp(pa + right + 1, pb + right + 1, size_t(w - 1 - right) * 4) != 0) {
        int r = w - 1;
        while (pa[r] == pb[r]) --r;
        right = r;
      }
    }
    bottom = y;
  }
  return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace JobPaint

namespace {

// One spare picture for every strip: passes run one at a time on the GUI thread,
// and after a pass the spare holds the layer it replaced.
QImage& spare() {
  static QImage s;
  return s;
}

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

}  // namespace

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

template <class Paint>
QRect JobLayers::pass(QImage& layer, const QColor& under, Paint&& paint) {
  QImage& s = spare();
  if (s.size() != px_ || s.format() != QImage::Format_ARGB32_Premultiplied)
    s = QImage(px_, QImage::Format_ARGB32_Premultiplied);
  // Painting onto the colour beneath is the same as laying the picture over it afterwards.
  s.fill(under.isValid() && under.alpha() == 255 ? under : QColor(Qt::transparent));
  s.setDevicePixelRatio(dpr_);
  {
    QPainter p(&s);
    paint(p);
  }
  // Kept at ratio 1, so a copy of any part lands on the same device pixels.
  s.setDevicePixelRatio(1);
  const QRect out = layer.isNull() ? s.rect() : JobPaint::changed(layer, s);
  layer.swap(s);
  return out;
}

QRect JobLayers::background(const JobClock& clock, const JobLook& look, JobBackdrop& out) {
  const QRect r =
      pass(bg_, backing_, [&](QPainter& p) { out = JobPaint::background(p, size_, clock, look, dpr_); });
  // Painted over an opaque colour in source-over only, every pixel keeps full alpha.
  opaque_ = backing_.isValid() && backing_.alpha() == 255 && whole(size_.width() * dpr_) &&
            whole(size_.height() * dpr_);
  return r;
}

QRect JobLayers::foreground(JobClock& clock, const JobLook& look, const JobBackdrop& bg,
                            JobFigureCache& cache) {
  return pass(fg_, QColor(),
              [&](QPainter& p) { clock.set_marks(JobPaint::foreground(p, size_, clock, look, bg, cache)); });
}

void JobLayers::draw(QPainter& p, const QRect& dev) const {
  const QRect r = dev & QRect(QPoint(), px_);
  if (r.isEmpty() || bg_.isNull() || fg_.isNull()) return;
  p.save();
  p.resetTransform();
  const double d = p.deviceTransform().m11() > 0 ? p.deviceTransform().m11() : 1;
  p.setWorldTransform(QTransform::fromScale(1 / d, 1 / d));
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (opaque_) p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(r.topLeft(), bg_, r);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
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
