#include "ui/style_box.hpp"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "ui/lru_cache.hpp"

namespace tarrowen {
namespace {

// A rounded rectangle with its own radius per corner (radii clamped to fit).
QPainterPath rounded(const QRectF& r, std::array<double, 4> c) {
  const double lim = std::min(r.width(), r.height()) / 2.0;
  for (double& v : c) v = std::clamp(v, 0.0, std::max(0.0, lim));
  QPainterPath path;
  path.moveTo(r.left() + c[0], r.top());
  path.lineTo(r.right() - c[1], r.top());
  if (c[1] > 0) path.arcTo(QRectF(r.right() - 2 * c[1], r.top(), 2 * c[1], 2 * c[1]), 90, -90);
  path.lineTo(r.right(), r.bottom() - c[2]);
  if (c[2] > 0) path.arcTo(QRectF(r.right() - 2 * c[2], r.bottom() - 2 * c[2], 2 * c[2], 2 * c[2]), 0, -90);
  path.lineTo(r.left() + c[3], r.bottom());
  if (c[3] > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * c[3], 2 * c[3], 2 * c[3]), 270, -90);
  path.lineTo(r.left(), r.top() + c[0]);
  if (c[0] > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * c[0], 2 * c[0]), 180, -90);
  path.closeSubpath();
  return path;
}

std::array<double, 4> radii(const StyleBox& b) {
  return {double(b.corners[0]), double(b.corners[1]), double(b.corners[2]), double(b.corners[3])};
}

// One box-blur pass over the alpha of a premultiplied image, along one axis.
void blur_pass(std::vector<float>& a, int w, int h, int radius, bool horizontal) {
  if (radius <= 0) return;
  std::vector<float> out(a.size());
  const int n = horizontal ? w : h, lines = horizontal ? h : w;
  const float scale = 1.0f / float(2 * radius + 1);
  for (int line = 0; line < lines; ++line) {
    auto at = [&](int i) -> float {
      if (i < 0 || i >= n) return 0.0f;
      return horizontal ? a[size_t(line) * w + i] : a[size_t(i) * w + line];
    };
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < n; ++i) {
      (horizontal ? out[size_t(line) * w + i] : out[size_t(i) * w + line]) = sum * scale;
      sum += at(i + radius + 1) - at(i - radius);
    }
  }
  a.swap(out);
}

// The bytes of shadows kept: a card's shadow at a phone's ratio is about 1.5 MB.
// The box pictures keep each shadow squeezed, so a blurred one is needed only
// while a new box picture is made.
constexpr size_t SHADOW_BYTES = size_t(8) << 20;

// The soft shadow of a box shape, blurred once and kept: cards of one size share it.
using ShadowKey = std::tuple<int, int, int, int, int, int, int, QRgb, int>;
// A cache: a key always blurs to the same image; sizes come and go with layouts.
LruCache<ShadowKey, QImage>& shadows() {
  static LruCache<ShadowKey, QImage> cache(SHADOW_BYTES);
  return cache;
}

QImage blurred_shadow(int sw, int sh, const StyleBox& b, double dpr);

// Copies `img` with its column (or row) `at` repeated `extra` more times.
QImage widened(const QImage& img, int at, int extra, bool columns) {
  QImage out(img.width() + (columns ? extra : 0), img.height() + (columns ? 0 : extra), img.format());
  out.setDevicePixelRatio(img.devicePixelRatio());
  for (int y = 0; y < out.height(); ++y) {
    const int from_y = columns ? y : (y <= at ? y : std::max(at, y - extra));
    const QRgb* from = reinterpret_cast<const QRgb*>(img.constScanLine(from_y));
    QRgb* to = reinterpret_cast<QRgb*>(out.scanLine(y));
    if (!columns) {
      std::copy(from, from + img.width(), to);
      continue;
    }
    std::copy(from, from + at + 1, to);
    std::fill(to + at + 1, to + at + 1 + extra, from[at]);
    std::copy(from + at + 1, from + img.width(), to + at + 1 + extra);
  }
  return out;
}

const QImage& shadow_image(const QSizeF& size, const StyleBox& b, double dpr) {
  using Key = ShadowKey;
  auto& cache = shadows();
  const int sw = int(std::ceil(size.width())), sh = int(std::ceil(size.height()));
  const Key key{sw,
                sh,
                b.corners[0],
                b.corners[1],
                b.corners[2],
                b.corners[3],
                b.shadow_size,
                b.shadow.rgba(),
                int(dpr * 100)};
  if (const QImage* hit = cache.find(key)) return *hit;
  // Away from the corners and the blur's reach every column (and row) of a long
  // side is the same, to the bit: blur a box cut short and widen its middle.
  // At a whole ratio the cut moves the far side by whole pixels, so nothing else changes.
  const int idpr = int(std::lround(dpr));
  if (std::abs(dpr - idpr) > 1e-9 || idpr < 1) return cache.put(key, blurred_shadow(sw, sh, b, dpr));
  const int corner = *std::max_element(b.corners.begin(), b.corners.end());
  const int reach = corner + b.shadow_size + 2;  // the blur reaches about shadow_size
  const int short_w = std::min(sw, 2 * reach + 8), short_h = std::min(sh, 2 * reach + 8);
  QImage img = blurred_shadow(short_w, short_h, b, dpr);
  const int pad = b.shadow_size * 2;
  if (short_w < sw) img = widened(img, (pad + short_w / 2) * idpr, (sw - short_w) * idpr, true);
  if (short_h < sh) img = widened(img, (pad + short_h / 2) * idpr, (sh - short_h) * idpr, false);
  return cache.put(key, std::move(img));
}

// The shadow of a `sw` x `sh` box blurred whole.
QImage blurred_shadow(int sw, int sh, const StyleBox& b, double dpr) {
  const int pad = b.shadow_size * 2;
  const int w = int(std::ceil((sw + 2 * pad) * dpr)), h = int(std::ceil((sh + 2 * pad) * dpr));
  QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  {
    QPainter mp(&mask);
    mp.setRenderHint(QPainter::Antialiasing);
    mp.scale(dpr, dpr);
    mp.fillPath(rounded(QRectF(pad, pad, sw, sh), radii(b)), Qt::black);
  }
  std::vector<float> alpha(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
    for (int x = 0; x < w; ++x) alpha[size_t(y) * w + x] = float(qAlpha(row[x])) / 255.0f;
  }
  // Three box passes approximate a gaussian that has faded out shadow_size past the edge.
  const int radius = std::max(1, int(std::lround(b.shadow_size * dpr / 3.0)));
  for (int i = 0; i < 3; ++i) {
    blur_pass(alpha, w, h, radius, true);
    blur_pass(alpha, w, h, radius, false);
  }
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  const QColor c = b.shadow;
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const float k = alpha[size_t(y) * w + x] * float(c.alphaF());
      row[x] = qPremultiply(qRgba(c.red(), c.green(), c.blue(), int(std::lround(k * 255.0f))));
    }
  }
  img.setDevicePixelRatio(dpr);
  return img;
}

// The three coats of a box, painted one over the other.
enum Coat { SHADOW = 1, BORDER = 2, FILL = 4, ALL = 7 };

// The box painted shape by shape straight onto the painter's device, only the coats asked for.
void paint_direct(QPainter& p, const QRectF& r, const StyleBox& box, double dpr, int coats = ALL) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, box.anti_aliased);
  p.setPen(Qt::NoPen);
  if (box.has_shadow() && (coats & SHADOW)) {
    const QImage& img = shadow_image(r.size(), box, dpr);
    const int pad = box.shadow_size * 2;
    const QPointF at = r.topLeft() + QPointF(box.shadow_offset) - QPointF(pad, pad);
    // An opaque fill hides the shadow's middle: blend only the band around it
    // (a card's shadow covers the whole card, and cards repaint with their scenes).
    const int inset = *std::max_element(box.corners.begin(), box.corners.end()) +
                      std::max({box.border_width.left(), box.border_width.top(), box.border_width.right(),
                                box.border_width.bottom()});
    const QRect hole(QPoint(int(std::ceil(r.left() + inset)), int(std::ceil(r.top() + inset))),
                     QPoint(int(std::floor(r.right() - inset)) - 1, int(std::floor(r.bottom() - inset)) - 1));
    if (box.fill.alpha() == 255 && hole.width() > 0 && hole.height() > 0) {
      p.save();
      const QRect whole = QRectF(at, img.deviceIndependentSize()).toAlignedRect();
      p.setClipRegion(QRegion(whole).subtracted(QRegion(hole)), Qt::IntersectClip);
      p.drawImage(at, img);
      p.restore();
    } else {
      p.drawImage(at, img);
    }
  }
  const QMargins& bw = box.border_width;
  const bool has_border = box.border.alpha() > 0 && (bw.left() || bw.top() || bw.right() || bw.bottom());
  const QPainterPath outer = rounded(r, radii(box));
  if (!has_border) {
    if (coats & FILL) p.fillPath(outer, box.fill);
  } else {
    // The border is the ring between the outer shape and the inner one inset by each side's width.
    const QRectF inner_r = r.adjusted(bw.left(), bw.top(), -bw.right(), -bw.bottom());
    std::array<double, 4> ic = radii(box);
    ic[0] = std::max(0.0, ic[0] - std::max(bw.left(), bw.top()));
    ic[1] = std::max(0.0, ic[1] - std::max(bw.right(), bw.top()));
    ic[2] = std::max(0.0, ic[2] - std::max(bw.right(), bw.bottom()));
    ic[3] = std::max(0.0, ic[3] - std::max(bw.left(), bw.bottom()));
    const QPainterPath inner = rounded(inner_r, ic);
    if (coats & BORDER) {
      if (box.fill.alpha() == 255) {
        p.fillPath(outer, box.border);
      } else {
        p.fillPath(outer.subtracted(inner), box.border);
      }
    }
    if (coats & FILL) p.fillPath(inner, box.fill);
  }
  p.restore();
}

// One coat of a kept box: its squeezed picture and the colour of its middle.
struct CoatPicture {
  QImage img;     // device pixels, no pixel ratio
  QRgb centre{};  // the middle pixel, premultiplied (the same all over the middle)
  QColor paint;   // when the middle is the coat's own colour whole: that colour, filled as painting would
};

// A box drawn once at one size, pixel ratio and place within a device pixel, each
// coat in its own picture so copying them one over the other blends exactly as
// painting the shapes does. The run of identical middle columns and rows is kept
// as one: edges stretch, corners copy, an opaque middle is a plain fill.
struct BoxPicture {
  std::vector<CoatPicture> coats;  // bottom first
  QPoint origin;                   // where the pictures' top-left sits from the box's device pixel
  int w = 0, h = 0;                // the whole size, device pixels
  int cx = 0, sx = 0;              // the first middle column and how many more repeat it
  int cy = 0, sy = 0;              // the same for rows
  int kx = 1, ky = 1;              // how many of the repeated columns and rows are kept, to copy in strips
  qsizetype bytes() const {
    qsizetype n = 0;
    for (const CoatPicture& c : coats) n += c.img.sizeInBytes();
    return n;
  }
};

using PictureKey = std::array<double, 21>;

PictureKey picture_key(const StyleBox& b, const QSizeF& size, double dpr, double scale, QPointF phase) {
  return {double(b.fill.rgba()),
          double(b.border.rgba()),
          double(b.border_width.left()),
          double(b.border_width.top()),
          double(b.border_width.right()),
          double(b.border_width.bottom()),
          double(b.corners[0]),
          double(b.corners[1]),
          double(b.corners[2]),
          double(b.corners[3]),
          double(b.shadow.rgba()),
          double(b.shadow_size),
          double(b.shadow_offset.x()),
          double(b.shadow_offset.y()),
          double(b.anti_aliased),
          size.width(),
          size.height(),
          dpr,
          scale,
          phase.x(),
          phase.y()};
}

// The longest run of lines each equal to the next: [first, first + count] are all alike.
std::pair<int, int> longest_run(const std::vector<char>& same_as_next) {
  int best = 0, best_len = 0, start = 0, len = 0;
  for (int i = 0; i < int(same_as_next.size()); ++i) {
    if (same_as_next[size_t(i)]) {
      if (len == 0) start = i;
      if (++len > best_len) best = start, best_len = len;
    } else {
      len = 0;
    }
  }
  return {best, best_len};
}

// Columns and rows of a box picture's repeated middle that are kept: copying a
// strip side by side beats stretching one line. Boxes are wide and short where
// they repaint (a card's row of buttons, a band under a toast), so the kept run
// across is long: a phone-wide edge takes a few copies, not a few dozen.
constexpr int STRIP_X = 256;
constexpr int STRIP_Y = 48;
// The shortest run of middle columns or rows a box cut short keeps: the kept strip
// is that run's line repeated, so the short box need not be as long as the strip.
constexpr int SHORT_RUN = 16;

// Draws each coat whole once, then squeezes out the middle columns and rows all coats repeat.
// `scale` is the painter's to device pixels; `dpr` the device's own, which picks the shadow.
// `more` is how many columns and rows the caller adds to the repeated middle (a box
// drawn cut short), so that the strip kept can be as long as the whole box allows.
BoxPicture make_picture(const QRectF& r, const StyleBox& box, double dpr, double scale, QPointF phase,
                        QSize more = QSize(0, 0)) {
  const double pad = box.has_shadow() ? box.shadow_size * 2 + 1 : 0;
  const int mx = int(std::ceil(scale * (pad + std::abs(box.shadow_offset.x())))) + 2;
  const int my = int(std::ceil(scale * (pad + std::abs(box.shadow_offset.y())))) + 2;
  BoxPicture pic;
  pic.origin = QPoint(-mx, -my);
  pic.w = mx * 2 + int(std::ceil(phase.x() + scale * r.width()));
  pic.h = my * 2 + int(std::ceil(phase.y() + scale * r.height()));
  const int w = pic.w, h = pic.h;
  std::vector<QImage> full;
  std::vector<QColor> colours;
  for (const Coat coat : {SHADOW, BORDER, FILL}) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter ip(&img);
      ip.setTransform(QTransform(scale, 0, 0, scale, mx + phase.x() - scale * r.left(),
                                 my + phase.y() - scale * r.top()));
      paint_direct(ip, r, box, dpr, coat);
    }
    const QRgb* px = reinterpret_cast<const QRgb*>(img.constBits());
    const bool bare = std::all_of(px, px + size_t(w) * h, [](QRgb c) { return c == 0; });
    if (!bare)
      full.push_back(std::move(img)), colours.push_back(coat == FILL     ? box.fill
                                                        : coat == BORDER ? box.border
                                                                         : QColor());
  }
  std::vector<char> cols(size_t(std::max(0, w - 1)), 1), rows(size_t(std::max(0, h - 1)), 1);
  for (const QImage& img : full) {
    for (int y = 0; y < h; ++y) {
      const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      for (int x = 0; x + 1 < w; ++x) cols[size_t(x)] &= char(line[x] == line[x + 1]);
      if (y + 1 < h) {
        const QRgb* next = reinterpret_cast<const QRgb*>(img.constScanLine(y + 1));
        rows[size_t(y)] &= char(std::equal(line, line + w, next));
      }
    }
  }
  std::tie(pic.cx, pic.sx) = longest_run(cols);
  std::tie(pic.cy, pic.sy) = longest_run(rows);
  pic.kx = std::min(pic.sx + 1 + more.width(), STRIP_X);
  pic.ky = std::min(pic.sy + 1 + more.height(), STRIP_Y);
  // The kept strip is the run's first line repeated: every line of the run is the same.
  const int after_x = pic.cx + pic.sx + 1, after_y = pic.cy + pic.sy + 1;
  const int kw = pic.cx + pic.kx + (w - after_x), kh = pic.cy + pic.ky + (h - after_y);
  for (size_t k = 0; k < full.size(); ++k) {
    const QImage& img = full[k];
    QImage small(kw, kh, QImage::Format_ARGB32_Premultiplied);
    for (int to_y = 0; to_y < kh; ++to_y) {
      const int y = to_y < pic.cy ? to_y : to_y < pic.cy + pic.ky ? pic.cy : to_y - pic.cy - pic.ky + after_y;
      const QRgb* from = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      QRgb* to = reinterpret_cast<QRgb*>(small.scanLine(to_y));
      std::copy(from, from + pic.cx, to);
      std::fill(to + pic.cx, to + pic.cx + pic.kx, from[pic.cx]);
      std::copy(from + after_x, from + w, to + pic.cx + pic.kx);
    }
    const QRgb mid = reinterpret_cast<const QRgb*>(small.constScanLine(pic.cy))[pic.cx];
    // A see-through middle is filled with its colour rather than blended from the picture:
    // the two round differently, and the fill is what painting the shape does.
    QColor paint;
    if (colours[k].isValid()) {
      QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
      one.fill(Qt::transparent);
      QPainter(&one).fillRect(0, 0, 1, 1, colours[k]);
      if (one.pixel(0, 0) == mid) paint = colours[k];
    }
    pic.coats.push_back({std::move(small), mid, paint});
  }
  return pic;
}

// The picture of a long box made from the same box cut short: its middle
// columns and rows all repeat, so only their count differs. At a whole scale the
// far sides move by whole pixels and the pictures come out the same, bit for bit;
// whenever the short box squeezes elsewhere than its middle, it is made whole.
BoxPicture make_short_picture(const QRectF& r, const StyleBox& box, double dpr, double scale, QPointF phase) {
  const int whole = int(std::lround(scale));
  if (std::abs(scale - whole) > 1e-9 || whole < 1) return make_picture(r, box, dpr, scale, phase);
  const QMargins bw = box.border_width;
  const int corner = *std::max_element(box.corners.begin(), box.corners.end());
  const int reach = corner + 2 * box.shadow_size + std::max({bw.left(), bw.top(), bw.right(), bw.bottom()}) +
                    std::max(std::abs(box.shadow_offset.x()), std::abs(box.shadow_offset.y())) + 2;
  const double keep = 2.0 * reach + 8 + double(SHORT_RUN) / whole + 1;
  const int dw = r.width() > keep ? int(std::floor(r.width() - keep)) : 0;
  const int dh = r.height() > keep ? int(std::floor(r.height() - keep)) : 0;
  if (dw == 0 && dh == 0) return make_picture(r, box, dpr, scale, phase);
  BoxPicture pic = make_picture(QRectF(r.x(), r.y(), r.width() - dw, r.height() - dh), box, dpr, scale, phase,
                                QSize(dw * whole, dh * whole));
  // The squeezed run must be the middle one: it holds the picture's centre.
  const bool mid_x =
      dw == 0 || (pic.cx <= pic.w / 2 && pic.w / 2 <= pic.cx + pic.sx && pic.sx + 1 >= SHORT_RUN);
  const bool mid_y =
      dh == 0 || (pic.cy <= pic.h / 2 && pic.h / 2 <= pic.cy + pic.sy && pic.sy + 1 >= SHORT_RUN);
  if (!mid_x || !mid_y) return make_picture(r, box, dpr, scale, phase);
  pic.w += dw * whole;
  pic.sx += dw * whole;
  pic.h += dh * whole;
  pic.sy += dh * whole;
  return pic;
}

// Pictures of the boxes on screen; a key always draws the same picture, and the
// least used go first past the bound (sizes come and go with layouts).
LruCache<PictureKey, BoxPicture>& box_pictures() {
  static LruCache<PictureKey, BoxPicture> cache(size_t(16) << 20,
                                                [](const BoxPicture& pic) { return size_t(pic.bytes()); });
  return cache;
}

bool whole_pictures = false;  // a test's switch

const BoxPicture& box_picture(const QRectF& r, const StyleBox& box, double dpr, double scale, QPointF phase) {
  auto& cache = box_pictures();
  const PictureKey key = picture_key(box, r.size(), dpr, scale, phase);
  if (const BoxPicture* hit = cache.find(key)) return *hit;
  return cache.put(key, whole_pictures ? make_picture(r, box, dpr, scale, phase)
                                       : make_short_picture(r, box, dpr, scale, phase));
}

// Copies the part of a picture that falls inside `clip`, all in device pixels.
void blit_picture(QPainter& p, const BoxPicture& pic, QPoint at, const QRect& clip) {
  const int xs[4] = {0, pic.cx, pic.cx + pic.sx + 1, pic.w};
  const int ys[4] = {0, pic.cy, pic.cy + pic.sy + 1, pic.h};
  // Under an opaque middle the lower coats' middles never show.
  size_t first_middle = 0;
  for (size_t k = 0; k < pic.coats.size(); ++k) {
    if (qAlpha(pic.coats[k].centre) == 255) first_middle = k;
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const QRect target(QPoint(at.x() + xs[i], at.y() + ys[j]),
                         QPoint(at.x() + xs[i + 1] - 1, at.y() + ys[j + 1] - 1));
      const QRect part = target & clip;
      if (part.isEmpty()) continue;
      const bool stretch_x = i == 1, stretch_y = j == 1;
      // Source column and row of the part's corner in the squeezed pictures.
      const int sx0 = stretch_x ? pic.cx : part.left() - at.x() - (i == 2 ? pic.sx + 1 - pic.kx : 0);
      const int sy0 = stretch_y ? pic.cy : part.top() - at.y() - (j == 2 ? pic.sy + 1 - pic.ky : 0);
      const int step_x = stretch_x ? pic.kx : part.width(), step_y = stretch_y ? pic.ky : part.height();
      for (size_t k = stretch_x && stretch_y ? first_middle : 0; k < pic.coats.size(); ++k) {
        const CoatPicture& coat = pic.coats[k];
        if (stretch_x && stretch_y) {
          if (qAlpha(coat.centre) == 255 || coat.paint.isValid()) {
            p.fillRect(part, coat.paint.isValid() ? coat.paint : QColor::fromRgba(coat.centre));
            continue;
          }
          if (qAlpha(coat.centre) == 0) continue;
        }
        // The kept strip of the middle, copied side by side across the part.
        for (int y = part.top(); y <= part.bottom(); y += step_y) {
          for (int x = part.left(); x <= part.right(); x += step_x) {
            const QRect source(sx0, sy0, std::min(step_x, part.right() + 1 - x),
                               std::min(step_y, part.bottom() + 1 - y));
            p.drawImage(QPoint(x, y), coat.img, source);
          }
        }
      }
    }
  }
}

}  // namespace

QMargins shadow_pad(const StyleBox& box) {
  if (!box.draw || !box.has_shadow()) return {};
  // Three quarters of the spread: what lies beyond is too faint to show a cut.
  const int e = (box.shadow_size * 3 + 3) / 4;
  const int ox = box.shadow_offset.x(), oy = box.shadow_offset.y();
  return QMargins(std::max(0, e - ox), std::max(0, e - oy), std::max(0, e + ox), std::max(0, e + oy));
}

size_t shadow_bytes() { return shadows().bytes(); }

void make_pictures_whole(bool on) {
  whole_pictures = on;
  box_pictures().clear();
}

QImage kept_shadow(const QSizeF& size, const StyleBox& box, double dpr) {
  return shadow_image(size, box, dpr);
}

QImage whole_shadow(const QSizeF& size, const StyleBox& box, double dpr) {
  return blurred_shadow(int(std::ceil(size.width())), int(std::ceil(size.height())), box, dpr);
}

void paint_box_shapes(QPainter& p, const QRectF& r, const StyleBox& box) {
  if (!box.draw || r.isEmpty()) return;
  paint_direct(p, r, box, p.device() ? p.device()->devicePixelRatioF() : 1.0);
}

std::vector<QRect> repaint_parts(const QPaintEngine& engine, const QRect& bounds) {
  const QRegion system = engine.systemClip();
  constexpr int MOST_PARTS = 16;
  std::vector<QRect> parts;
  if (system.isEmpty())
    parts.push_back(bounds);
  else if (system.rectCount() > MOST_PARTS)
    parts.push_back(bounds & system.boundingRect());
  else
    for (const QRect& r : system) parts.push_back(bounds & r);
  return parts;
}

void paint_box(QPainter& p, const QRectF& r, const StyleBox& box) {
  if (!box.draw || r.isEmpty()) return;
  const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QPaintEngine* engine = p.paintEngine();
  // A picture only copies exactly onto a raster device under a plain shift, drawn whole.
  const bool plain = engine && engine->type() == QPaintEngine::Raster &&
                     p.worldTransform().type() <= QTransform::TxTranslate && p.opacity() == 1.0 &&
                     p.compositionMode() == QPainter::CompositionMode_SourceOver &&
                     p.deviceTransform().type() <= QTransform::TxScale &&
                     p.deviceTransform().m11() == p.deviceTransform().m22();
  const QTransform to_device = p.deviceTransform();
  const double scale = to_device.m11();
  if (!plain || scale <= 0 || r.width() * scale > 4096 || r.height() * scale > 4096) {
    paint_direct(p, r, box, dpr);
    return;
  }
  // Back to device pixels: undo everything but the world shift.
  const QTransform device_only = (p.worldTransform().inverted() * to_device).inverted();
  const QPointF at = to_device.map(r.topLeft());
  const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
  const BoxPicture& pic = box_picture(r, box, dpr, scale, at - QPointF(whole));
  const QRect bounds(whole + pic.origin, QSize(pic.w, pic.h));
  QRect clip = bounds;
  if (p.hasClipping()) clip &= to_device.mapRect(p.clipBoundingRect()).toAlignedRect();
  // A widget repainting a label at its top and a scene at its foot copies those
  // two parts, not all that lies between them.
  const std::vector<QRect> parts = repaint_parts(*engine, clip);
  p.save();
  p.setWorldTransform(device_only);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const QRect& part : parts)
    if (!part.isEmpty()) blit_picture(p, pic, whole + pic.origin, part);
  p.restore();
}

}  // namespace tarrowen
