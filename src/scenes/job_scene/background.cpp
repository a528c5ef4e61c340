// The background pass of a job strip: sky, sun or moon, clouds, the age's sky
// detail, ridge and hills, the job's backdrop sprites under aerial haze, the
// ground band with its edge strip, the job's ground and period props, the trait
// icons and the card's outline. Scene pixels, y downward.

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/rng.hpp"
#include "scenes/job_scene/blit.hpp"
#include "scenes/job_scene/haze.hpp"
#include "scenes/job_scene/job_paint.hpp"
#include "scenes/rig/strips.hpp"
#include "scenes/sprites/sprites.hpp"
#include "ui/icons.hpp"
#include "ui/lru_cache.hpp"

namespace tarrowen::JobPaint {

namespace {

using Art::darken;
using Art::lighten;
using Art::mix;

// x mod m on real numbers, always in [0, m); 0 for a modulus of 0 or less.
double fmodp(double x, double m) {
  // Written as a negation so that a NaN modulus also takes this way out. Callers rely on the 0
  // when a narrow strip leaves no room to spread things over.
  if (!(m > 0)) return 0;
  const double r = std::fmod(x, m);
  // `std::fmod` keeps the sign of its first argument, so a negative remainder is moved up by one
  // modulus: fmodp(-3, 10) gives -3 first, then 7.
  return r < 0 ? r + m : r;
}

QColor rgbf(double r, double g, double b, double a = 1) { return QColor::fromRgbF(r, g, b, a); }

// Mixed into the night ground by `colours()`, while the bluer colour below is handed to the caller
// as the tint of near things at night.
const QColor MOONLIGHT{0xC8, 0xD8, 0xFF};
const QColor NEAR_MOONLIGHT = QColor::fromRgbF(0.68, 0.78, 0.97);
// Lit window panes at night, warm against the cool haze.
const QColor WINDOW_LIGHT{0xFF, 0xD5, 0x86};

// All three are shares of the picture, not pixels: `cut` is the part of the height dropped at the
// bottom, `left` and `right` bound the base across the width. The defaults mean that nothing is
// cut and the base is as wide as the picture.
struct Cut {
  double cut = 0, left = 0, right = 1;
};

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// The base cut of a sprite drawn at once: our own props' footing, else read once
// from the picture's lower half.
Cut base_of(const std::string& name) {
  // A cache: a sprite's cut never changes within a run, so it may live for the process.
  static std::map<std::string, Cut, std::less<>> cuts;
  // Props answer before the map is looked at, so their footing never enters the cache.
  if (name.substr(0, 5) == "prop_") {
    const Sprites::Footing f = Sprites::footing(name);
    return {f.cut, f.left, f.right};
  }
  if (auto it = cuts.find(name); it != cuts.end()) return it->second;
  Cut c;
  const QImage img = Art::tex(name);
  // Trees, missing pictures and pictures one pixel high keep the default cut, which leaves the
  // whole picture standing.
  if (!img.isNull() && !ends_with(name, "_tree") && img.height() > 1) {
    // The rows are read as `QRgb` below, which is only valid for a 32-bit format. Pictures in
    // other formats would be misread without this conversion.
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    const int h = a.height(), rows = h / 2;
    std::vector<std::pair<int, int>> spans;
    int widest = 0;
    // Rows are counted from the bottom up, so k = 0 is the lowest row and k / h is directly the
    // share of the height lying under it.
    for (int k = 0; k < rows; ++k) {
      const auto* line = reinterpret_cast<const QRgb*>(a.constScanLine(h - 1 - k));
      // A row without a pixel above 102 of 255, which is 40% opacity, keeps -1 for both ends and
      // counts as empty. Soft shadows and faint edges therefore don't widen a row.
      int l = -1, r = -1;
      for (int x = 0; x < a.width(); ++x)
        if (qAlpha(line[x]) > 102) {
          if (l < 0) l = x;
          r = x;
        }
      // Empty rows are stored too, so an index into `spans` is always the row's distance from the
      // bottom.
      spans.emplace_back(l, r);
      if (l >= 0) widest = std::max(widest, r - l + 1);
    }
    // The base is the lowest row at least 85% as wide as the widest row of the lower half. With a
    // height of 100 and a widest row of 60, the first row of 51 or more counts; if that is row 8,
    // the cut is 0.08.
    for (int n = 0; n < rows && widest > 0; ++n) {
      const auto [l, r] = spans[size_t(n)];
      if (l >= 0 && r - l + 1 >= 0.85 * widest) {
        // A base found higher than a quarter of the picture is not taken as a cut, and the default
        // stays. The search ends there either way, since only the lowest wide row matters.
        if (double(n) / h <= 0.25) c = {double(n) / h, double(l) / a.width(), double(r) / a.width()};
        break;
      }
    }
  }
  // Results without a cut are stored as well, so such a picture isn't scanned again on the next
  // call.
  cuts.emplace(name, c);
  return c;
}

// A sprite waiting for the ground band. `hazy()` queues it while the backdrop is laid out, and
// `ground_back()` draws it once the band is painted, because the band would otherwise cover its
// foot. `bw` and `bh` are the box it has to fit, not its final size.
struct Grounded {
  std::string key;
  double cx, bottom, bw, bh, haze;
};

// Draws one strip onto one painter. The object that executes `run()` composes the result, and two
// short-lived ones with painters on images draw the still layers. It keeps references to painter,
// clock and look, so it must not outlive them.
class Bg {
 public:
  // `g_` is the ground line, 14 pixels above the lower edge: a strip 104 high has it at 90.
  // Heights in the drawing code are mostly given as distances up from it.
  Bg(QPainter& p, QSizeF size, const JobClock& clock, const JobLook& look, double dpr)
      : p_(p), c_(clock), look_(look), dpr_(dpr), w_(size.width()), H_(size.height()), g_(H_ - 14) {}

  JobBackdrop run();

 private:
  void colours();
  void sky_fill();
  QColor sky_at(double y) const;
  void sun_moon();
  void stars();
  void still_under();
  void still_over();
  void clouds();
  void sky_detail();
  void hills();
  void standing(const QColor& ridge);
  void rolling(double height, double amp, const QColor& col, int seed);
  void backdrop();
  // Turns a strength into haze, where a higher `alpha` means less of it: 0.6 gives 0.4 * 0.62 =
  // 0.248. The box is twice as wide as high, so the height decides the size unless the picture is
  // wider than 2 to 1.
  void far(const std::string& name, double share, double bottom, double h, double alpha) {
    hazy(name, share * w_, bottom, 2 * h, h, (1 - alpha) * 0.62);
  }
  void hazy(const std::string& name, double cx, double bottom, double mw, double mh, double haze);
  void hazy_draw(const std::string& name, double cx, double bottom, double mw, double mh, double haze);
  void ground_back();
  void lit_windows(const std::string& name, const QRectF& r, double cut, double haze);
  void quarry();
  void field();
  void haze_band();
  void ground_band();
  void edge_detail();
  void ground_props();
  void period_props();
  void log_pile(double bx, int rows, bool rings);
  void traits();
  void outline();

  // The pen is put back to none because the drawing steps start from a painter without one, and a
  // pen left set could outline the next filled shape.
  void line(QPointF a, QPointF b, const QColor& col, double width) {
    p_.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap));
    p_.drawLine(a, b);
    p_.setPen(Qt::NoPen);
  }
  void disc(QPointF c, double r, const QColor& col, double squash = 1) {
    Art::ellipse(p_, c, r, squash, col);
  }
  void box(const QRectF& r, const QColor& col) { p_.fillRect(r, col); }
  void poly(const QPolygonF& pts, const QColor& col) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(col);
    p_.drawPolygon(pts);
  }
  // A band from y0 to y1 across x0..x1, in `top` along its top edge and `bottom` along its lower one.
  void vquad(double x0, double x1, double y0, double y1, const QColor& top, const QColor& bottom) {
    QLinearGradient gr(0, y0, 0, y1);
    gr.setColorAt(0, top);
    gr.setColorAt(1, bottom);
    p_.fillRect(QRectF(x0, y0, x1 - x0, y1 - y0), gr);
  }

  QPainter& p_;
  const JobClock& c_;
  const JobLook& look_;
  // `g_` is initialised from `H_`, and members are initialised in the order they are declared, so
  // `g_` has to stay behind `H_` here.
  double dpr_, w_, H_, g_;
  // Invalid until `colours()` has derived them from the palette, so each `Bg` has to call it
  // before it draws. `top_` is the sky at the upper edge of the card.
  QColor sky_, ground_, tint_, haze_, ink_, accent_, top_;
  bool winter_ = false, night_ = false;
  std::vector<Grounded> grounded_;
  std::string era_, job_;
  // Always 0 to 3 as given by `period()`. `quarry()` uses it as an array index, so no other value
  // may be stored.
  int period_ = 1;
};

// The still layers of a background: everything under the clouds and stars, and
// everything over them. Cards of the same job, age, palette and size share them.
struct Layers {
  QImage under, over;
};

// A cache: the key names everything a layer shows, so it may live for the process;
// layers of old palettes, sizes and ages go first.
LruCache<std::string, Layers>& layer_cache() {
  // An entry weighs as much as its two images together. A strip of 360 by 104 at a pixel ratio of
  // 1 takes 360 * 104 * 4 bytes for each, about 300 kB for the pair, and four times that at a
  // ratio of 2.
  static LruCache<std::string, Layers> cache(
      LAYER_BYTES, [](const Layers& l) { return bytes_of(l.under) + bytes_of(l.over); });
  return cache;
}

// Settles the colours, fetches or builds the two still layers, then draws the lower layer, the
// moving stars or clouds, and the upper layer. The colours it returns are those the foreground has
// to match.
JobBackdrop Bg::run() {
  era_ = c_.era();
  job_ = c_.job();
  period_ = period(era_);
  colours();
  JobBackdrop out{ground_, ink_, tint_, haze_, accent_, winter_, {}, {}};
  if (night_) {
    // Near things stand in cool moonlight rather than under the sprites' grey dimming:
    // a light coloured enough to multiply without the night's lift (which veils
    // outlines), a rim of light on the figures, and plants that stay green.
    out.tint = NEAR_MOONLIGHT;
    out.rim = Art::at_alpha(QColor("#D2E4FF"), 0.8);
    // At night a green is mixed half and half with the ground and then multiplied by the
    // moonlight, which is what keeps the plants green. In winter there is no green to keep, so the
    // darkened ground is used alone, as by day.
    out.near = winter_ ? darken(ground_, 0.22) : darken(Art::times(mix(LEAF, ground_, 0.5), out.tint), 0.15);
  } else {
    out.near = darken(ground_, 0.22);
  }
  // A strip without area still returns its colours, but must not go on: an image without pixels
  // can't be painted on.
  if (w_ <= 0 || H_ <= 0) return out;

  // Whatever the still layers read has to be part of this key, or a stored picture would be shown
  // after that input changed. Night needs no entry of its own because it follows from the sky
  // colour, and the clock's time is left out because only the stars and clouds depend on it.
  std::string key = job_ + '|' + era_ + '|' + std::to_string(w_) + 'x' + std::to_string(H_) + '@' +
                    std::to_string(dpr_) + '|' + std::to_string(winter_);
  const Art::ScenePalette& pal = look_.scene.palette;
  for (const QColor* c : {&pal.sky, &pal.panel_light, &pal.ground, &pal.panel, &pal.text, &pal.accent})
    key += '|' + std::to_string(c->rgba());
  // Only built or not built enters the key. Raising a building from level 3 to 4 keeps the stored
  // layers, while going from 0 to 1 makes new ones.
  if (look_.levels)
    for (int64_t l : *look_.levels) key += ',' + std::to_string(l > 0);
  for (const std::string& t : look_.traits) key += '/' + t;
  auto& cache = layer_cache();
  const Layers* it = cache.find(key);
  if (!it) {
    // Rounded up so that a fractional ratio doesn't lose the last column or row: 361 * 1.25 =
    // 451.25 becomes 452 device pixels.
    const QSize px(int(std::ceil(w_ * dpr_)), int(std::ceil(H_ * dpr_)));
    Layers l{QImage(px, QImage::Format_ARGB32_Premultiplied),
             QImage(px, QImage::Format_ARGB32_Premultiplied)};
    for (QImage* img : {&l.under, &l.over}) {
      // A new `QImage` holds undefined pixels, and the upper layer must be clear wherever the sky
      // shows through. The ratio set next lets the painters below work in scene pixels.
      img->fill(Qt::transparent);
      img->setDevicePixelRatio(dpr_);
    }
    {
      // The inner scope ends the painter before the images are moved into the cache, as an image
      // must not be moved away while it is being painted on.
      QPainter q(&l.under);
      Bg layer(q, QSizeF(w_, H_), c_, look_, dpr_);
      // These helpers never go through `run()`, so what it sets up at its start has to be copied
      // by hand before a still pass may draw.
      layer.era_ = era_, layer.job_ = job_, layer.period_ = period_;
      layer.colours();
      layer.still_under();
    }
    {
      QPainter q(&l.over);
      Bg layer(q, QSizeF(w_, H_), c_, look_, dpr_);
      layer.era_ = era_, layer.job_ = job_, layer.period_ = period_;
      layer.colours();
      layer.still_over();
    }
    // The layers are moved, so `l` is empty from here on and only the cache's own entry may be
    // used for drawing.
    it = &cache.put(key, std::move(l));
  }
  // The caller's painter gets its pen, brush and hints back at the `restore()` below.
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setPen(Qt::NoPen);
  p_.drawImage(QRectF(0, 0, w_, H_), it->under);
  // These are the only parts that follow the clock, so they are drawn anew on each pass. They lie
  // between the two layers so that a cloud passes behind ridges and buildings but in front of the
  // sun.
  if (night_) stars();
  if (!night_) clouds();
  p_.drawImage(QRectF(0, 0, w_, H_), it->over);
  p_.restore();
  return out;
}

void Bg::still_under() {
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setPen(Qt::NoPen);
  QPainterPath card;
  card.addRoundedRect(QRectF(0, 0, w_, H_), Art::RADIUS, Art::RADIUS);
  // A flat fill under the gradient, which reaches only just past the ground line. It gives the
  // lowest part of the card a colour before the ground band goes over it.
  p_.fillPath(card, sky_);
  sky_fill();
  sun_moon();
}

// The order runs from back to front. The haze settles on hills and trees before the ground is
// laid, and the queued sprites come after the ground so that they stand on it.
void Bg::still_over() {
  p_.setRenderHint(QPainter::Antialiasing, true);
  p_.setPen(Qt::NoPen);
  sky_detail();
  hills();
  backdrop();
  haze_band();
  ground_band();
  ground_back();
  edge_detail();
  ground_props();
  period_props();
  QColor panel = look_.scene.palette.panel;
  // Hills and backdrop aren't clipped to the card, so the corners are treated after them. Trait
  // icons and outline follow, or this step could paint over them.
  Art::round_corners(p_, QSizeF(w_, H_), panel.isValid() ? panel : sky_, Art::RADIUS);
  traits();
  outline();
}

void Bg::colours() {
  const Art::ScenePalette& pal = look_.scene.palette;
  // The sky is settled first because tint, night, winter ground, ink and haze are all derived from
  // it. A missing sky falls back to the light panel colour and then to a fixed cream.
  sky_ = pal.sky;
  if (!sky_.isValid()) sky_ = pal.panel_light;
  if (!sky_.isValid()) sky_ = QColor("#F6EEE1");
  QColor pal_ground = pal.ground;
  if (!pal_ground.isValid()) pal_ground = mix(LEAF, Qt::white, 0.3);
  winter_ = look_.scene.winter;
  tint_ = Art::tint(sky_, pal_ground, winter_);
  night_ = Art::is_night(sky_);
  ground_ = winter_ ? Art::winter_ground(sky_) : pal_ground;
  // Moonlit: the night ground takes a little of the cool light, so feet and props part from it.
  if (night_ && !winter_) ground_ = lighten(mix(pal_ground, MOONLIGHT, 0.14), 0.04);
  ink_ = Art::ink(sky_);
  haze_ = lighten(sky_, night_ ? 0.12 : 0.3);
  accent_ = pal.accent;
  if (!accent_.isValid()) accent_ = NEON;
  float h, s, v;
  // Qt reports a hue of -1 for greys, which `fromHsvF` doesn't accept, hence the lower bound of 0
  // below. The saturation is raised and capped: 0.3 becomes 1.35 * 0.3 + 0.05 = 0.455, so the
  // upper sky is deeper than the middle.
  sky_.getHsvF(&h, &s, &v);
  top_ = QColor::fromHsvF(std::max(0.0f, h), std::min(1.0, 1.35 * s + 0.05), (night_ ? 0.8 : 0.9) * v);
}

// The colour `sky_fill()` paints at height y: `top_` at the upper edge, `sky_` halfway to the
// ground and `haze_` at the ground line. With the ground at 90, y = 19 lies 19 / 45, or 42%, of
// the way from the first to the second. Both must change together, as the moon's dark side is
// painted in this colour.
QColor Bg::sky_at(double y) const {
  const double m = g_ / 2;
  if (y < m) return mix(top_, sky_, m > 0 ? y / m : 1);
  return mix(sky_, haze_, std::min(1.0, g_ > m ? (y - m) / (g_ - m) : 1));
}

void Bg::sky_fill() {
  const double m = g_ / 2;
  p_.save();
  QPainterPath card;
  card.addRoundedRect(QRectF(0, 0, w_, H_), Art::RADIUS, Art::RADIUS);
  // The two gradient bands are plain rectangles and would fill the card's rounded upper corners
  // without this clip.
  p_.setClipPath(card);
  vquad(0, w_, 0, m, top_, sky_);
  // Runs one pixel past the ground line, under the ground band that is drawn later, so no seam
  // shows between sky and ground.
  vquad(0, w_, m, g_ + 1, sky_, sky_at(g_));
  p_.restore();
}

void Bg::sun_moon() {
  const QPointF c(w_ - 34, 22);
  if (!night_) {
    const QColor glow("#FFE9A8");
    disc(c, 26, Art::at_alpha(glow, 0.1));
    disc(c, 20, Art::at_alpha(glow, 0.15));
    disc(c, 14, Art::at_alpha(glow, 0.2));
    disc(c, 10, QColor("#FFD978"));
    disc(c + QPointF(-2.5, -2.5), 6, QColor("#FFE7A6"));
    return;
  }
  const QColor moon("#F2E3B0");
  disc(c, 15, Art::at_alpha(moon, 0.08));
  disc(c, 10, moon);
  // The crescent is made by covering the moon with a slightly smaller disc in the sky's colour. It
  // is taken at y = 19, where this disc has its centre (22 - 3), with a little moon colour added
  // to match the glow behind it.
  disc(c + QPointF(4, -3), 9, mix(sky_at(19), moon, 0.08));
}

void Bg::stars() {
  const double t = c_.time();
  // Stars keep to the left of w - 70, clear of the moon's glow, which begins at w - 49. In a strip
  // with no such room they would all fall on the same x, so none are drawn.
  if (w_ - 70 <= 0) return;
  for (int k = 0; k < 7; ++k) {
    // Positions come from the index alone, so stars stay put between frames and only their opacity
    // moves, from 0.35 - 0.25 = 0.1 up to 0.6. The term 1.7 * k keeps them from twinkling
    // together.
    const QPointF s(fmodp(61.0 * k + 18, w_ - 70), 8 + fmodp(23.0 * k, 34));
    disc(s, 0.8 + fmodp(0.37 * k, 0.6),
         rgbf(1, 1, 1, std::clamp(0.35 + 0.25 * std::sin(0.9 * t + 1.7 * k), 0.0, 1.0)));
  }
}

void Bg::clouds() {
  const QColor c = era_ == "industrial" ? rgbf(0.86, 0.85, 0.83) : QColor(Qt::white);
  const QColor shade = mix(sky_, c, 0.55);
  // The offset depends on the job but not on the age, so the clouds don't jump when the age
  // changes.
  const double seed = stable_hash(job_) % 101;
  for (int i = 0; i < 3; ++i) {
    const double s = 6 + fmodp(3.7 * i, 4), span = w_ + 8 * s;
    // A cloud wraps round only while it is out of sight. With w = 360 and s = 6 the span is 408
    // and x runs from -24 to 384; the cloud reaches 12 to either side, so it ends at -12 on the
    // left and starts at 372 on the right.
    const double x = fmodp(0.37 * i * span + 9.1 * seed + c_.time() * (1.2 + 0.4 * i), span) - 4 * s;
    const double y = 13 + fmodp(11.0 * i, 22);
    // A cloud is kept as a picture 4 s wide and 2.3 s high around its centre.
    const QRectF box(x - 2 * s, y - 1.45 * s, 4 * s, 2.3 * s);
    // The key holds the size and both colours but not the position, so a drifting cloud keeps
    // using one picture. Anything else the drawing function comes to depend on has to join the
    // key.
    JobBlit::piece(p_, "cloud" + std::to_string(s) + std::to_string(c.rgba()) + std::to_string(shade.rgba()),
                   box, [s, c, shade](QPainter& q, QSizeF) {
                     // The cloud's centre within its own picture. The middle puff reaches s above
                     // a point 0.45 s over the centre, which is why 1.45 s is left on top.
                     const QPointF o(2 * s, 1.45 * s);
                     Art::ellipse(q, o + QPointF(0, 0.35 * s), 1.9 * s, 0.45, Art::at_alpha(shade, 0.55));
                     Art::ellipse(q, o + QPointF(-1.1 * s, 0), 0.75 * s, 1, Art::at_alpha(c, 0.85));
                     Art::ellipse(q, o + QPointF(s, 0.05 * s), 0.8 * s, 1, Art::at_alpha(c, 0.85));
                     Art::ellipse(q, o + QPointF(-0.1 * s, -0.45 * s), s, 1, Art::at_alpha(c, 0.9));
                   });
  }
}

void Bg::sky_detail() {
  const QColor far = mix(ink_, sky_, 0.65);
  const double w = w_, g = g_;
  const auto birds = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const QPointF b(w * (0.3 + 0.09 * i), 18 + fmodp(7.0 * i, 10));
      // Wings bowed up from a small body, tips a little lower, one bird mid-beat.
      const double lift = i % 2 ? 0.8 : 0;
      QPainterPath wings;
      wings.moveTo(b + QPointF(-4.3, -1.4 + lift));
      wings.quadTo(b + QPointF(-2.2, -3.4 + lift), b + QPointF(0, -0.2));
      wings.quadTo(b + QPointF(2.2, -3.4 + lift), b + QPointF(4.3, -1.4 + lift));
      p_.setPen(QPen(far, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p_.setBrush(Qt::NoBrush);
      p_.drawPath(wings);
      p_.setPen(Qt::NoPen);
      disc(b + QPointF(0, 0.1), 1.1, far, 0.65);
    }
  };
  if (era_ == "stone" || era_ == "bronze" || era_ == "classical") {
    birds(3);
  } else if (era_ == "medieval") {
    birds(2);
  } else if (era_ == "renaissance") {
    // The hub stands 40 above the ground, and the tower's lower corners lie 40 below the hub, so
    // the tower ends exactly on the ground line.
    const QPointF hub(0.7 * w, g - 40);
    poly(QPolygonF{hub + QPointF(-4, 3), hub + QPointF(4, 3), hub + QPointF(7, 40), hub + QPointF(-7, 40)},
         Art::at_alpha(far, 0.45));
    for (int k = 0; k < 4; ++k) {
      const double a = 0.4 + k * M_PI / 2;
      line(hub, hub + QPointF(std::cos(a), std::sin(a)) * 13, Art::at_alpha(far, 0.55), 2);
    }
  } else if (era_ == "industrial") {
    box(QRectF(2, g - 46, w - 4, 30), rgbf(0.55, 0.53, 0.5, 0.12));
  } else if (era_ == "modern") {
    line(QPointF(0.2 * w, 30), QPointF(0.55 * w, 14), rgbf(1, 1, 1, 0.55), 1.5);
    disc(QPointF(0.55 * w, 14), 1.8, far);
  } else if (era_ == "digital") {
    for (double x : {0.04 * w, 0.96 * w}) {
      line(QPointF(x, g), QPointF(x, g - 58), Art::at_alpha(far, 0.5), 1.5);
      line(QPointF(x - 5, g - 54), QPointF(x + 5, g - 54), Art::at_alpha(far, 0.5), 1.5);
    }
    // The wire hangs between the two masts: its ends share their x positions, and the sine lowers
    // it by 10 in the middle, since y grows downward.
    QPolygonF wire;
    for (int k = 0; k <= 12; ++k) {
      const double t = k / 12.0;
      wire << QPointF(0.04 * w + 0.92 * w * t, g - 54 + 10 * std::sin(M_PI * t));
    }
    p_.setPen(QPen(Art::at_alpha(far, 0.4), 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawPolyline(wire);
    p_.setPen(Qt::NoPen);
  } else if (era_ == "stellar") {
    // Right of the drone and the stalled bubble, left of the moon: clear of every figure.
    const QPointF c(0.7 * w, 19);
    disc(c, 9, mix(QColor("#C9A6EE"), sky_, 0.35));
    // The ring is drawn in turned coordinates, so the painter is saved first and everything after
    // it is placed normally again. `rotate` takes degrees, hence the conversion of 0.3 radians,
    // about 17 degrees.
    p_.save();
    p_.translate(c);
    p_.rotate(-0.3 * 180 / M_PI);
    p_.setPen(QPen(rgbf(1, 1, 1, 0.45), 1.5));
    p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(QPointF(0, 0), 16.0, 16 * 0.3);
    p_.restore();
    p_.setPen(Qt::NoPen);
    if (w - 60 > 0)
      for (int k = 0; k < 7; ++k)
        disc(QPointF(fmodp(53.0 * k + 12, w - 60), 8 + fmodp(19.0 * k, 34)), 0.9, rgbf(1, 1, 1, 0.6));
  }
}

// The tall shapes of two ages, with nothing drawn for the others. `hills()` calls it at a
// different depth for each, so the order there belongs to how these shapes look.
void Bg::standing(const QColor& ridge) {
  const QColor far = mix(ink_, sky_, 0.65);
  const double w = w_, g = g_;
  if (era_ == "industrial") {
    // Over the ridge, so the smoke rises from chimneys that show; their tops stay at g - 44.
    const QColor brick = mix(ridge, far, 0.55), cap = mix(ridge, far, 0.8);
    for (double x : {0.8 * w, 0.87 * w}) {
      box(QRectF(x - 2.5, g - 44, 5, 44), brick);
      box(QRectF(x - 2.5, g - 44, 1.2, 44), Art::at_alpha(lighten(brick, 0.12), 0.8));
      box(QRectF(x - 3.2, g - 44, 6.4, 2.2), cap);
      for (int k = 0; k < 3; ++k)
        disc(QPointF(x + 3 + 4 * k, g - 47 - 5 * k), 3 + 1.5 * k, rgbf(0.6, 0.6, 0.62, 0.22 - 0.05 * k));
    }
  } else if (era_ == "cyber") {
    // In front of the ridge, its roofs lit on the blocks themselves.
    const QColor block = mix(ridge, far, 0.5), pane = Art::at_alpha(accent_, 0.35);
    for (int i = 0; i < 6; ++i) {
      // Blocks are 0.05 w wide at steps of 0.07 w, which leaves gaps of sky. The heights are 18,
      // 31, 24, 37, 30 and 23.
      const double x = w * (0.36 + 0.07 * i), bw = 0.05 * w, h = 18 + fmodp(13.0 * i, 20);
      box(QRectF(x, g - h, bw, h), block);
      // Going down 5 pixels a row takes the remainder by 3 through all its values, so every third
      // pane of a column stays dark. The column index shifts the pattern, so the two columns don't
      // go dark side by side.
      for (double y = g - h + 4; y < g - 10; y += 5)
        for (int c = 0; c < 2; ++c)
          if (int(y + 3 * i + c) % 3 != 0) box(QRectF(x + bw * (0.22 + 0.38 * c), y, bw * 0.2, 1.6), pane);
      line(QPointF(x + 0.5, g - h + 0.5), QPointF(x + bw - 0.5, g - h + 0.5), Art::at_alpha(accent_, 0.7), 1);
    }
  }
}

void Bg::hills() {
  // Taken from job and age rather than at random, so a layer rebuilt after leaving the cache shows
  // the same skyline.
  const int seed = int(stable_hash(job_ + era_) % 97);
  // Miners get no ridge because `quarry()` draws a rock wall at that depth.
  if (job_ != "miner") {
    const QColor col = mix(mix(ground_, sky_, 0.8), haze_, 0.25);
    QPolygonF ridge;
    for (int i = 0; i <= 9; ++i)
      ridge << QPointF(w_ * i / 9.0, g_ - (22 + fmodp(7.3 * seed + 13.7 * i, 16) + (i % 2 ? 6 : 0)));
    // The filled shape is a copy with the two ground corners added. The ridge itself stays open so
    // that the light line below follows only its top and not the sides.
    QPolygonF shape = ridge;
    shape << QPointF(w_, g_) << QPointF(0, g_);
    poly(shape, col);
    p_.setPen(QPen(Art::at_alpha(haze_, 0.6), 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawPolyline(ridge);
    p_.setPen(Qt::NoPen);
  }
  const QColor ridge = mix(mix(ground_, sky_, 0.8), haze_, 0.25);
  if (era_ == "industrial") standing(ridge);
  // Depth is shown by colour: the far hill takes 62% of the sky and the nearer one 42%. The added
  // 3 and 11 shift their waves so that the two don't run in parallel.
  rolling(17, 6, mix(ground_, sky_, 0.62), seed + 3);
  // The skyline stands on the far hill, so its lowest blocks still show above it.
  if (era_ == "cyber") standing(ridge);
  rolling(8, 4, mix(ground_, sky_, 0.42), seed + 11);
}

// The two sine weights add up to 1, so the crest stays within `amp` of `height`: the hill called
// with 17 and 6 runs between 11 and 23 above the ground. Its lower edge lies a pixel under the
// ground line, where the band covers it.
void Bg::rolling(double height, double amp, const QColor& col, int seed) {
  QPolygonF pts;
  pts << QPointF(0, g_ + 1);
  for (int i = 0; i <= 24; ++i) {
    const double x = w_ * i / 24.0, u = i / 24.0;
    pts << QPointF(x,
                   g_ - height - amp * (0.6 * std::sin(7 * u + seed) + 0.4 * std::sin(13 * u + 1.7 * seed)));
  }
  pts << QPointF(w_, g_ + 1);
  poly(pts, col);
}

void Bg::backdrop() {
  // May be empty, for instance while the job's building isn't built. Each branch then has to
  // choose something else or leave the place free.
  const std::string b = Art::backdrop_building(era_, job_, look_.levels ? &*look_.levels : nullptr);
  const std::string tree = era_ + "_tree", h1 = era_ + "_house1", h2 = era_ + "_house2";
  // Two below the ground line, which is enough for `hazy()` to queue every sprite but a tree for
  // the ground pass.
  const double g2 = g_ + 2;
  if (job_ == "woodcutter") {
    // The figure stands left of mid-strip, before its own tree: backdrop trees step
    // aside from that span so its outline reads against the sky, and from the
    // chimney the foreground's smoke rises from.
    const QImage t = Art::tex(tree);
    // The 0.75 stands in when there is no tree picture to measure, so the spacing below never
    // divides by zero.
    const double aspect = t.isNull() || t.height() == 0 ? 0.75 : double(t.width()) / t.height();
    // The foreground stands the figure's foot so its blow lands mid-strip: its frame's
    // left edge lies the contact's reach and the frame's own margin left of the middle.
    const Rig::StripGeometry fig = Rig::geometry(job_);
    const double reach = Rig::contact(job_).value_or(QPointF()).x() + fig.foot_x;
    std::vector<std::pair<double, double>> keep_clear{{w_ / 2 - reach * STRIP * SCALE - 2, w_ / 2 - 6}};
    if (era_ == "industrial") keep_clear.emplace_back(0.8 * w_ - 4, 0.8 * w_ + 4);
    for (int i = 0; i < 7; ++i) {
      const bool near = i % 2 == 1;
      // Far trees are 34 to 40 high and near ones 53 to 58. `half` repeats the fit into a box of
      // 2h by h that `hazy_draw()` makes, so it is half the width really drawn; the two have to
      // stay in step.
      const double h = (near ? 50 : 34) + fmodp(7.0 * i, 9), half = 0.5 * std::min(2 * h, aspect * h);
      double x = w_ * (0.06 + 0.15 * i) + (near ? -6 : 8);
      // A tree that overlaps a kept span moves to the nearer side until it just touches it. For a
      // span of 100 to 174 and a tree at 120 with a half width of 20, the middle is 137, so it
      // goes left to 80.
      for (const auto& [l, r] : keep_clear)
        if (x + half > l && x - half < r) x = x < (l + r) / 2 ? l - half : r + half;
      hazy(tree, x, g2, 2 * h, h, (1 - (near ? 0.5 : 0.3)) * 0.62);
    }
    if (!b.empty()) far(b, 0.9, g2, 34, 0.35);
  } else if (job_ == "miner") {
    quarry();
    // The loose rock belongs to the ground props, but it stands on the ground band
    // with the other grounded sprites, so it is queued here, before they are drawn.
    far("prop_rock", 0.9, g_ + 4, 16, 0.8);
  } else if (job_ == "smith") {
    if (!b.empty()) {
      // The glow is drawn at once and the building only after the ground, so the light lies behind
      // the building.
      disc(QPointF(0.84 * w_, g_ - 14), 22,
           period_ == 3 ? Art::at_alpha(NEON, 0.13) : rgbf(1, 0.55, 0.2, 0.13));
      far(b, 0.84, g2, 68, 0.6);
    } else {
      far(tree, 0.86, g2, 46, 0.45);
    }
    far(h1, 0.12, g2, 34, 0.3);
  } else if (job_ == "farmer") {
    field();
    far(b.empty() ? h2 : b, 0.88, g2, 34, 0.45);
  } else if (job_ == "herbalist") {
    far(tree, 0.1, g2, 44, 0.4);
    if (!b.empty())
      far(b, 0.88, g2, 44, 0.4);
    else
      far(tree, 0.88, g2, 38, 0.35);
    far(era_ + "_decor1", 0.74, g2, 24, 0.4);
  } else if (job_ == "fisher") {
    // With a foot 4 above the ground line nothing here is queued. Trees and building stay behind
    // the haze and the ground, like a far shore.
    far(tree, 0.62, g_ - 4, 26, 0.3);
    far(tree, 0.78, g_ - 4, 22, 0.25);
    far(b.empty() ? h1 : b, 0.92, g_ - 4, 24, 0.3);
  } else if (job_ == "cook") {
    far(h1, 0.12, g2, 40, 0.4);
    far(b.empty() ? h2 : b, 0.88, g2, 44, 0.45);
  } else if (job_ == "alchemist") {
    if (!b.empty())
      far(b, 0.88, g2, 54, 0.45);
    else
      far(tree, 0.88, g2, 44, 0.4);
    far(era_ + "_decor2", 0.1, g2, 26, 0.35);
  } else if (job_ == "fighter") {
    if (!b.empty()) {
      far(b, 0.1, g2, 28, 0.35);
      far(b, 0.9, g2, 28, 0.35);
    } else {
      far(tree, 0.1, g2, 40, 0.35);
      far(tree, 0.9, g2, 36, 0.35);
    }
  } else if (job_.empty()) {
    // Without a job the shrine gets its own width limit of 0.16 w, so it shrinks with a narrow
    // strip instead of keeping its height.
    hazy(era_ + "_shrine", 0.9 * w_, g2, 0.16 * w_, 48, 0.45);
  }
}

// Sprites whose foot reaches the ground line wait for `ground_back()`. Trees are drawn at once
// even then, so the ground band covers their foot.
void Bg::hazy(const std::string& name, double cx, double bottom, double mw, double mh, double haze) {
  if (!ends_with(name, "_tree") && bottom >= g_)
    grounded_.push_back({name, cx, bottom, mw, mh, haze});
  else
    hazy_draw(name, cx, bottom, mw, mh, haze);
}

void Bg::hazy_draw(const std::string& name, double cx, double bottom, double mw, double mh, double haze) {
  const QImage img = Art::tex(name);
  if (img.isNull() || img.width() == 0 || img.height() == 0) return;
  const double k = std::min(mw / img.width(), mh / img.height());
  const Cut cut = base_of(name);
  // The cut part is taken off the height as well, so the rest keeps its proportions. A picture of
  // 100 by 100 in a box of 80 by 40 has a scale of 0.4, and with a cut of 0.08 it is drawn 40 wide
  // and 36.8 high.
  const double dw = img.width() * k, shown = img.height() * (1 - cut.cut) * k, left = cx - dw / 2;
  if (cut.cut > 0) {
    bottom -= 1.5;
    const double x0 = left + cut.left * dw, x1 = left + cut.right * dw;
    // The shadow spans only the base found by `base_of()`, not the whole picture, and fades as the
    // haze grows.
    disc(QPointF((x0 + x1) / 2 + 1, bottom + 0.5), 0.55 * (x1 - x0), rgbf(0, 0, 0, 0.12 * (1 - haze)), 0.18);
  }
  JobHaze::draw(p_, name, QRectF(left, bottom - shown, dw, shown), cut.cut, tint_, haze_, haze, dpr_);
  lit_windows(name, QRectF(left, bottom - shown, dw, shown), cut.cut, haze);
}

void Bg::lit_windows(const std::string& name, const QRectF& r, double cut, double haze) {
  if (!night_) return;
  // The panes alone, white, drawn warm over the building and softened by the same haze;
  // trees, decor and props have no mask.
  const std::string lit = name + "_lit";
  if (Art::tex(lit).isNull()) return;
  // Rectangle and cut have to be those of the building, or the panes slide off their windows. Only
  // half of the haze passed in is used, so the light carries further than the wall around it.
  JobHaze::draw(p_, lit, r, cut, WINDOW_LIGHT, haze_, 0.5 * haze, dpr_);
}

// Draws what `hazy()` queued, so it has to come after `backdrop()` and `ground_band()`. Pictures
// are shown whole here, without the base cut.
void Bg::ground_back() {
  for (const Grounded& s : grounded_) {
    const QImage img = Art::tex(s.key);
    if (img.isNull() || img.width() == 0 || img.height() == 0) continue;
    const double k = std::min(s.bw / img.width(), s.bh / img.height());
    const double dw = img.width() * k, dh = img.height() * k;
    // The foot goes 9 lower than asked: a sprite placed at g + 2 ends at g + 11, just inside the
    // band, which ends at g + 12. The haze is eased to 0.7 below, because the sprite now stands
    // nearer.
    const QRectF r(s.cx - dw / 2, s.bottom + 9 - dh, dw, dh);
    const QPointF sc(r.center().x() + 0.04 * dw, r.bottom() - 0.12 * dw);
    // Two flat discs, one inside the other, make a shadow that is darker in the middle.
    disc(sc, 0.5 * dw, rgbf(0, 0, 0, 0.09), 0.22);
    disc(sc, 0.38 * dw, rgbf(0, 0, 0, 0.06), 0.22);
    JobHaze::draw(p_, s.key, r, 0, tint_, haze_, 0.7 * s.haze, dpr_);
    lit_windows(s.key, r, 0, 0.7 * s.haze);
  }
  // Emptied so that a second call wouldn't draw the same sprites again.
  grounded_.clear();
}

void Bg::quarry() {
  static const QColor STONE[4] = {QColor("#C2A47A"), QColor("#8E8A84"), QColor("#6F6A66"), QColor("#8A82A6")};
  const QColor stone = mix(STONE[period_], ground_, 0.12);
  const QColor back = mix(stone, sky_, 0.6), front = mix(stone, sky_, 0.2);
  const double w = w_, g = g_;
  poly(QPolygonF{{2, g},
                 {2, g - 26},
                 {0.1 * w, g - 34},
                 {0.18 * w, g - 28},
                 {0.3 * w, g - 36},
                 {0.42 * w, g - 24},
                 {0.56 * w, g - 32},
                 {0.7 * w, g - 40},
                 {0.84 * w, g - 30},
                 {w - 2, g - 36},
                 {w - 2, g}},
       back);
  // The right end of each step as a share of the width, and its height above the ground. A step is
  // 0.07 w wide and they follow at 0.1 w, so the remaining 0.03 w becomes the slope between two of
  // them.
  const double steps[4][2] = {{0.62, 34}, {0.72, 26}, {0.82, 18}, {0.92, 10}};
  QPolygonF t;
  t << QPointF(0.55 * w, g);
  for (const auto& s : steps) t << QPointF(s[0] * w - 0.07 * w, g - s[1]) << QPointF(s[0] * w, g - s[1]);
  t << QPointF(w - 2, g - 10) << QPointF(w - 2, g);
  poly(t, front);
  for (const auto& s : steps) {
    const double x = s[0] * w, top = g - s[1];
    line(QPointF(x - 0.07 * w, top), QPointF(x, top), lighten(front, 0.28), 2);
    line(QPointF(x - 0.035 * w, top + 2), QPointF(x - 0.035 * w, top + 8), darken(front, 0.18), 1);
  }
  poly(QPolygonF{{2, g}, {2, g - 30}, {0.1 * w, g - 24}, {0.2 * w, g}}, front);
}

void Bg::field() {
  // Rows run from front to back: each is 6 higher, with shorter stalks set closer (5, 4 and 3
  // apart) and more sky in the colour. The uneven stalk height comes from x, so it is the same on
  // each rebuild.
  for (int r = 0; r < 3; ++r) {
    const double y = g_ - 2 - 6 * r;
    const QColor base = r == 1 ? darken(ground_, 0.2) : QColor("#D9B55A");
    const QColor col = mix(base, sky_, 0.2 + 0.2 * r);
    p_.setPen(QPen(col, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (double x = 0.42 * w_; x < 0.98 * w_; x += 5 - r)
      p_.drawLine(QPointF(x, y), QPointF(x + 0.8, y - (7 - 1.8 * r) - fmodp(0.37 * x, 2)));
  }
  p_.setPen(Qt::NoPen);
}

void Bg::haze_band() { vquad(0, w_, g_ - 16, g_, Art::at_alpha(haze_, 0), Art::at_alpha(haze_, 0.45)); }

void Bg::ground_band() {
  const double seed = stable_hash(job_ + era_) % 89;
  QPainterPath band;
  const double x0 = 2, x1 = w_ - 2, y0 = g_, y1 = H_ - 2, r = 10;
  // Only the lower corners are rounded; the upper edge is the straight ground line.
  band.moveTo(x0, y0);
  band.lineTo(x1, y0);
  band.lineTo(x1, y1 - r);
  band.quadTo(x1, y1, x1 - r, y1);
  band.lineTo(x0 + r, y1);
  band.quadTo(x0, y1, x0, y1 - r);
  band.closeSubpath();
  p_.fillPath(band, ground_);
  p_.save();
  // The gradient is a rectangle and would spill over the rounded lower corners.
  p_.setClipPath(band);
  vquad(x0, x1, g_ + 2, y1, Art::at_alpha(ground_, 0), Art::at_alpha(darken(ground_, 0.22), 0.55));
  p_.restore();
  line(QPointF(x0, g_ + 0.5), QPointF(x1, g_ + 0.5), lighten(ground_, 0.16), 1.5);
  for (int i = 0; i < 5; ++i)
    disc(QPointF(w_ * (0.08 + 0.2 * i) + fmodp(3.1 * seed + 17 * i, 24), g_ + 4 + fmodp(2.3 * i, 3)),
         12 + fmodp(5.3 * i, 8), darken(ground_, 0.05), 0.22);
  for (int i = 0; i < 9; ++i)
    Art::tuft(p_, QPointF(w_ * (0.03 + 0.115 * i) + fmodp(1.7 * seed + 23 * i, 18), g_ + 1),
              3 + fmodp(1.3 * i, 2), ground_);
}

void Bg::edge_detail() {
  const double y = g_ + 7, w = w_;
  const QColor dark = darken(ground_, 0.18), light = lighten(ground_, 0.16);
  if (era_ == "stone") {
    for (int i = 0; i < 9; ++i)
      disc(QPointF(0.04 * w + fmodp(41.0 * i, 0.92 * w), y + fmodp(3.0 * i, 4)), 1.2 + fmodp(0.6 * i, 1),
           dark);
  } else if (era_ == "bronze") {
    for (int i = 0; i < 6; ++i)
      box(QRectF(0.05 * w + fmodp(59.0 * i, 0.9 * w), y + fmodp(2.0 * i, 3), 4, 2),
          mix(QColor("#C77A4A"), ground_, 0.4));
  } else if (era_ == "classical") {
    // x grows by 6 a step, so x / 6 grows by exactly one and light and dark alternate: 8 gives 1
    // and is dark, 14 gives 2 and is light.
    for (double x = 8; x < w - 10; x += 6) box(QRectF(x, y + 1, 4, 3), int(x / 6) % 2 == 0 ? light : dark);
  } else if (era_ == "medieval") {
    for (double x = 8; x < w - 10; x += 7)
      disc(QPointF(x, y + 2 + fmodp(x, 2)), 2.2, mix(QColor("#9A958E"), ground_, 0.45));
  } else if (era_ == "renaissance") {
    for (int r = 0; r < 2; ++r)
      for (double x = 6 + 4 * r; x < w - 12; x += 9)
        box(QRectF(x, y + 3 * r, 7, 2.5), mix(QColor("#B5674A"), ground_, 0.5));
  } else if (era_ == "industrial") {
    // The sleepers come first so that both rails run over them.
    for (double x = 8; x < w - 8; x += 9) line(QPointF(x, y - 1), QPointF(x, y + 5), darken(WOOD, 0.3), 2);
    line(QPointF(4, y), QPointF(w - 4, y), QColor("#6E6A66"), 1.2);
    line(QPointF(4, y + 4), QPointF(w - 4, y + 4), QColor("#6E6A66"), 1.2);
  } else if (era_ == "modern") {
    box(QRectF(4, y - 1, w - 8, 6), mix(QColor("#6C6F75"), ground_, 0.25));
    for (double x = 10; x < w - 12; x += 14)
      line(QPointF(x, y + 2), QPointF(x + 6, y + 2), rgbf(1, 1, 1, 0.7), 1);
  } else if (era_ == "digital") {
    p_.setPen(QPen(light, 1));
    p_.setBrush(Qt::NoBrush);
    for (double x = 6; x < w - 10; x += 11) p_.drawRect(QRectF(x, y - 1, 9, 6));
    p_.setPen(Qt::NoPen);
  } else if (era_ == "cyber") {
    // A wide faint line under a thin full one makes the edge glow.
    line(QPointF(4, y), QPointF(w - 4, y), Art::at_alpha(accent_, 0.25), 4);
    line(QPointF(4, y), QPointF(w - 4, y), accent_, 1);
  } else if (era_ == "stellar") {
    for (int i = 0; i < 5; ++i) {
      const QPointF c(0.08 * w + fmodp(73.0 * i, 0.84 * w), y + 2);
      const double r = 5 + fmodp(1.7 * i, 3);
      disc(c, r, dark, 0.35);
      p_.setPen(QPen(light, 1));
      p_.setBrush(Qt::NoBrush);
      // `drawArc` counts in sixteenths of a degree, so 180 * 16 is half a turn. Starting from the
      // right it covers the upper rim of the crater.
      p_.drawArc(QRectF(c.x() - r, c.y() - 0.35 * r, 2 * r, 0.7 * r), 0, 180 * 16);
      p_.setPen(Qt::NoPen);
    }
  }
}

void Bg::ground_props() {
  const double w = w_, g = g_;
  if (job_ == "woodcutter") {
    for (double x : {0.12 * w, 0.83 * w}) {
      box(QRectF(x - 4, g - 4, 8, 6), darken(WOOD, 0.15));
      disc(QPointF(x, g - 4), 4, lighten(WOOD, 0.25), 0.4);
    }
    Art::bush(p_, QPointF(0.22 * w, g + 3), 7, ground_);
    Art::bush(p_, QPointF(0.94 * w, g + 3), 6, ground_);
  } else if (job_ == "miner") {
    for (int i = 0; i < 5; ++i) {
      const double r = 1.5 + fmodp(1.3 * i, 2);
      box(QRectF(0.06 * w + fmodp(37.0 * i, 0.3 * w), g + 1 + fmodp(2.3 * i, 4), 2.2 * r, 1.3 * r),
          mix(QColor("#8D8A86"), ground_, 0.2));
    }
  } else if (job_ == "herbalist") {
    static const QColor F[3] = {QColor("#F2C14E"), QColor("#E56B6F"), QColor("#B9A3E3")};
    for (int i = 0; i < 7; ++i)
      disc(QPointF(w * (0.05 + 0.13 * i) + fmodp(17.0 * i, 11), g + 2 + fmodp(3.0 * i, 4)), 1.8, F[i % 3]);
  } else if (job_ == "fisher") {
    for (int i = 0; i < 3; ++i)
      line(QPointF(0.5 * w + 4 * i, g + 2), QPointF(0.5 * w + 4 * i + 1.5, g - 10 - 2 * i),
           darken(ground_, 0.3), 1.5);
  } else if (job_ == "fighter") {
    Art::tuft(p_, QPointF(0.25 * w, g + 2), 6, ground_);
    Art::tuft(p_, QPointF(0.75 * w, g + 2), 6, ground_);
  }
}

void Bg::log_pile(double bx, int rows, bool rings) {
  for (int r = 0; r < rows; ++r) {
    // Row r holds 3 - r logs, centred on `bx`: offsets -8, 0, 8, then -4, 4, then 0, so each log
    // rests between two others. Two rows make 5 logs and three make 6; further rows would stay
    // empty.
    const int n = 3 - r;
    for (int k = 0; k < n; ++k) {
      const QPointF c(bx + (k - (n - 1) / 2.0) * 8, g_ - 3.5 - 6.5 * r);
      disc(c, 3.6, darken(WOOD, 0.12));
      disc(c, 2.2, lighten(WOOD, 0.3));
      if (rings) {
        p_.setPen(QPen(Art::at_alpha(accent_, 0.8), 0.8));
        p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(c, 3.6, 3.6);
        p_.setPen(Qt::NoPen);
      }
    }
  }
}

// Adds the job's small object for its period, 0 to 3. The miner has none for period 1, and a job
// without a branch gets nothing.
void Bg::period_props() {
  const double w = w_, g = g_;
  const int per = period_;
  const QColor metal_sky = mix(METAL, sky_, 0.2);
  if (job_ == "woodcutter") {
    const double bx = 0.7 * w;
    if (per == 0) {
      log_pile(bx, 2, false);
      line(QPointF(bx - 9, g - 6), QPointF(bx + 9, g - 6), QColor("#6B8E3A"), 1.2);
    } else if (per == 1) {
      log_pile(bx, 3, false);
    } else if (per == 2) {
      box(QRectF(bx - 6 - 1, g - 13, 2, 13), DARK);
      for (int k = 0; k < 4; ++k)
        Art::rect(p_, QRectF(bx - 14, g - 3 - 2.6 * (k + 1) + 3, 28, 2.6), k % 2 ? lighten(WOOD, 0.1) : WOOD);
    } else {
      log_pile(bx, 3, true);
    }
  } else if (job_ == "miner") {
    if (per == 0) {
      const double x = 0.8 * w;
      Art::rect(p_, QRectF(x - 6, g - 7, 12, 7), darken(WOOD, 0.2));
      for (int k = 0; k < 3; ++k) Art::circle(p_, QPointF(x - 3.5 + 3.5 * k, g - 8), 1.8, QColor("#9A958E"));
    } else if (per == 2) {
      line(QPointF(0.7 * w, g + 1), QPointF(0.98 * w, g + 1), METAL, 1.2);
      const double x = 0.8 * w;
      disc(QPointF(x, g - 7), 6, QColor("#8D8A86"), 0.45);
      Art::rect(p_, QRectF(x - 9, g - 9, 18, 8), QColor("#5E5A57"));
      disc(QPointF(x - 5, g - 0.5), 1.8, DARK);
      disc(QPointF(x + 5, g - 0.5), 1.8, DARK);
    } else if (per == 3) {
      // Chosen to fall on the faces of the four steps that `quarry()` draws. The first, at 0.59 w
      // and 22 high, lies within the step from 0.55 w to 0.62 w that is 34 high, so moving the
      // steps means moving these.
      const double xs[4] = {0.59, 0.69, 0.78, 0.88}, ys[4] = {22, 15, 9, 5};
      for (int k = 0; k < 4; ++k) {
        const QPointF c(xs[k] * w, g - ys[k]);
        poly(QPolygonF{c + QPointF(0, -4.5), c + QPointF(2.5, 0), c + QPointF(0, 4.5), c + QPointF(-2.5, 0)},
             Art::at_alpha(accent_, 0.75));
      }
    }
  } else if (job_ == "smith") {
    if (per == 0) {
      const double x = 0.24 * w;
      for (int k = 0; k < 5; ++k) Art::circle(p_, QPointF(x - 6 + 3 * k, g - 1), 1.6, QColor("#8D8A86"));
      poly(QPolygonF{{x - 5, g - 1.5}, {x + 5, g - 1.5}, {x, g - 10.5}}, QColor("#F08A3C"));
    } else if (per == 1) {
      const double x = 0.26 * w;
      Art::rect(p_, QRectF(x - 5, g - 11, 10, 11), darken(WOOD, 0.1));
      line(QPointF(x - 5, g - 6), QPointF(x + 5, g - 6), DARK, 1);
      disc(QPointF(x, g - 11), 5, QColor("#72A9D6"), 0.3);
    } else if (per == 2) {
      for (int k = 0; k < 3; ++k)
        disc(QPointF(0.86 * w + 4 * k, g - 70 - 8 * k), 4 + 2 * k, rgbf(0.6, 0.6, 0.62, 0.22));
    } else {
      const double x = 0.24 * w;
      Art::rect(p_, QRectF(x - 6, g - 12, 12, 12), metal_sky);
      for (int k = 0; k < 3; ++k)
        line(QPointF(x - 4, g - 9 + 3 * k), QPointF(x + 3, g - 9 + 3 * k), Art::at_alpha(NEON, 0.8), 1);
    }
  } else if (job_ == "farmer") {
    std::vector<double> xs;
    // Six posts from 0.04 w to 0.39 w, shared by all periods. They end before the crop of
    // `field()` begins at 0.42 w.
    for (int k = 0; k < 6; ++k) xs.push_back(w * (0.04 + 0.35 * k / 5));
    if (per == 0) {
      for (double x : xs) line(QPointF(x - 1.5, g), QPointF(x + 1.5, g - 8), darken(WOOD, 0.15), 1.5);
      line(QPointF(xs.front(), g - 3), QPointF(xs.back(), g - 3), QColor("#6B8E3A"), 1.2);
    } else if (per == 1) {
      for (double x : xs) line(QPointF(x, g), QPointF(x, g - 10), WOOD, 2);
      line(QPointF(xs.front(), g - 4), QPointF(xs.back(), g - 4), WOOD, 1.5);
    } else if (per == 2) {
      for (double x : xs) line(QPointF(x, g), QPointF(x, g - 11), METAL, 1.5);
      for (double y : {g - 3, g - 6})
        line(QPointF(xs.front(), y), QPointF(xs.back(), y), Art::at_alpha(METAL, 0.8), 0.8);
    } else {
      line(QPointF(xs.front(), g - 5), QPointF(xs.back(), g - 5), Art::at_alpha(accent_, 0.5), 1.2);
      for (double x : xs) {
        line(QPointF(x, g), QPointF(x, g - 11), metal_sky, 1.8);
        disc(QPointF(x, g - 11), 1.3, accent_);
      }
    }
  } else if (job_ == "herbalist") {
    const double hx = 0.82 * w;
    if (per == 0) {
      disc(QPointF(hx - 3, g - 7), 4, LEAF);
      disc(QPointF(hx + 3, g - 8), 3.5, darken(LEAF, 0.1));
      Art::rect(p_, QRectF(hx - 7, g - 7, 14, 7), QColor("#B98A55"));
      line(QPointF(hx - 7, g - 3.5), QPointF(hx + 7, g - 3.5), QColor("#8A6236"), 0.8);
    } else if (per == 1) {
      line(QPointF(hx - 10, g), QPointF(hx - 10, g - 20), WOOD, 1.6);
      line(QPointF(hx + 10, g), QPointF(hx + 10, g - 20), WOOD, 1.6);
      line(QPointF(hx - 11, g - 19), QPointF(hx + 11, g - 19), WOOD, 1.6);
      for (int k = 0; k < 4; ++k) {
        const double x = hx - 7 + 4.7 * k;
        line(QPointF(x, g - 19), QPointF(x, g - 15), QColor("#7A6A3A"), 0.7);
        disc(QPointF(x, g - 13), 2.2, darken(LEAF, 0.1 * (k + 1)), 1.3);
      }
    } else if (per == 2) {
      const QRectF r(hx - 11, g - 16, 22, 16);
      // The plants come before the panes, which are only 45% opaque, so they show through the
      // glass.
      disc(QPointF(hx - 5, g - 4), 3, LEAF);
      disc(QPointF(hx + 5, g - 5), 3.5, LEAF);
      box(r, Art::at_alpha(QColor("#CFE8F2"), 0.45));
      p_.setPen(QPen(Art::at_alpha(METAL, 0.8), 1));
      p_.setBrush(Qt::NoBrush);
      p_.drawRect(r);
      p_.drawLine(QPointF(hx, r.top()), QPointF(hx, r.bottom()));
      p_.setPen(Qt::NoPen);
    } else {
      for (int s = 0; s < 2; ++s) {
        const double y = g - 2 - 11 * s;
        box(QRectF(hx - 11, y - 3.5, 22, 3.5), mix(METAL, sky_, 0.1));
        line(QPointF(hx - 10, y + 0.6), QPointF(hx + 10, y + 0.6), Art::at_alpha(accent_, 0.6), 0.8);
        for (int k = 0; k < 4; ++k) disc(QPointF(hx - 7.5 + 5 * k, y - 5), 2.2, LEAF);
      }
    }
  } else if (job_ == "cook") {
    if (per == 0) {
      const double x = 0.24 * w;
      line(QPointF(x - 7, g), QPointF(x - 7, g - 14), WOOD, 1.5);
      line(QPointF(x + 7, g), QPointF(x + 7, g - 14), WOOD, 1.5);
      line(QPointF(x - 8, g - 13), QPointF(x + 8, g - 13), WOOD, 1.5);
      line(QPointF(x - 3, g - 13), QPointF(x - 3, g - 6), QColor("#E59A5C"), 2.5);
      line(QPointF(x + 3, g - 13), QPointF(x + 3, g - 7), QColor("#E59A5C"), 2.5);
    } else if (per == 1) {
      for (int k = 0; k < 3; ++k)
        Art::rect(p_, QRectF(0.24 * w - 7, g - 2.6 * (k + 1), 14, 2.6), k == 1 ? darken(WOOD, 0.1) : WOOD);
    } else if (per == 2) {
      const double x = 0.25 * w;
      Art::rect(p_, QRectF(x - 3.5, g - 12, 7, 12), QColor("#C8553D"));
      box(QRectF(x - 1.5, g - 14, 3, 2), METAL);
    } else {
      const double x = 0.23 * w;
      Art::rect(p_, QRectF(x - 7, g - 14, 14, 14), mix(METAL, sky_, 0.25));
      box(QRectF(x - 5, g - 12, 10, 5), Art::at_alpha(accent_, 0.7));
    }
  } else if (job_ == "alchemist") {
    const double ax = 0.25 * w;
    if (per == 0) {
      line(QPointF(ax - 10, g), QPointF(ax - 10, g - 31), darken(WOOD, 0.1), 1.6);
      line(QPointF(ax + 10, g), QPointF(ax + 10, g - 31), darken(WOOD, 0.1), 1.6);
      line(QPointF(ax - 11, g - 28), QPointF(ax + 11, g - 31), darken(WOOD, 0.1), 1.6);
      for (int k = 0; k < 3; ++k) {
        // The rod above rises by 3 over 22 pixels, about 0.7 for each 5. The strings start 0.7
        // higher each time so that all three hang from it.
        const double x = ax - 5 + 5 * k, y = g - 28.7 - 0.7 * k;
        line(QPointF(x, y), QPointF(x, y + 4), darken(LEAF, 0.2), 0.7);
        disc(QPointF(x, y + 6), 2, darken(LEAF, 0.2), 1.4);
      }
    } else if (per == 1) {
      static const QColor B[5] = {QColor("#C8553D"), QColor("#3B82C4"), QColor("#D9A441"), QColor("#6B8E3A"),
                                  QColor("#9B59C9")};
      const QRectF r(ax - 9, g - 22, 18, 22);
      Art::rect(p_, r, darken(WOOD, 0.25));
      for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 5; ++k)
          box(QRectF(r.left() + 2 + 2.9 * k, r.top() + 3 + 10 * s, 2.3, 7), B[(k + 2 * s) % 5]);
    } else if (per == 2) {
      line(QPointF(ax, g), QPointF(ax, g - 32), DARK, 1.6);
      disc(QPointF(ax, g - 30), 6, rgbf(1, 0.85, 0.5, 0.25));
      box(QRectF(ax - 2.5, g - 33, 5, 6), QColor("#F2C14E"));
    } else {
      const QRectF r(ax - 11, g - 30, 22, 15);
      line(QPointF(ax, g), QPointF(ax, g - 15), METAL, 1.6);
      box(r, Art::at_alpha(accent_, 0.18));
      p_.setPen(QPen(Art::at_alpha(accent_, 0.8), 1));
      p_.setBrush(Qt::NoBrush);
      p_.drawRect(r);
      const double lens[3] = {6, 10, 14};
      for (int k = 0; k < 3; ++k)
        p_.drawLine(QPointF(r.left() + 3, r.top() + 4 + 3.5 * k),
                    QPointF(r.left() + 3 + lens[k], r.top() + 4 + 3.5 * k));
      p_.setPen(Qt::NoPen);
    }
  } else if (job_ == "fighter") {
    for (double x : {0.14 * w, 0.86 * w}) {
      if (per == 0) {
        line(QPointF(x, g), QPointF(x, g - 40), darken(WOOD, 0.1), 2);
        poly(QPolygonF{{x - 1.5, g - 40}, {x + 1.5, g - 40}, {x, g - 44}}, QColor("#9A958E"));
        poly(QPolygonF{{x + 1, g - 38}, {x + 12, g - 35}, {x + 9, g - 31}, {x + 1, g - 30}},
             QColor("#B98A55"));
      } else if (per == 1) {
        line(QPointF(x, g), QPointF(x, g - 40), mix(ink_, sky_, 0.5), 2);
        poly(QPolygonF{{x + 1, g - 40}, {x + 15, g - 35}, {x + 1, g - 30}}, Art::at_alpha(accent_, 0.6));
      } else if (per == 2) {
        line(QPointF(x, g), QPointF(x, g - 46), METAL, 1.8);
        disc(QPointF(x, g - 46.5), 1.5, METAL);
        box(QRectF(x + 1, g - 45, 15, 9), Art::at_alpha(accent_, 0.65));
      } else {
        line(QPointF(x, g), QPointF(x, g - 44), metal_sky, 1.8);
        const QRectF f(x + 1, g - 44, 15, 10);
        box(f, Art::at_alpha(accent_, 0.22));
        p_.setPen(QPen(Art::at_alpha(accent_, 0.8), 0.8));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(f);
        p_.setPen(Qt::NoPen);
      }
    }
  }
}

// Each icon sits on a nearly opaque disc in the panel colour, which keeps it readable over any
// sky. Centres are 26 apart, at 18, 44, 70 and so on, in the order of the traits, which is why the
// cache key lists them in order.
void Bg::traits() {
  QColor panel = look_.scene.palette.panel;
  if (!panel.isValid()) panel = QColor("#FFFFFF");
  for (size_t k = 0; k < look_.traits.size(); ++k) {
    const QPointF c(18 + 26.0 * k, 18);
    disc(c, 11.5, Art::at_alpha(panel, 0.92));
    const QPixmap icon = Icons::tex(Icons::trait_icon(look_.traits[k]), 24);
    // The picture is asked for at 24 and drawn at 16 scene pixels. If there is none, the disc
    // stays empty and the later icons keep their places.
    if (!icon.isNull()) p_.drawPixmap(QRectF(c.x() - 8, c.y() - 8, 16, 16), icon, QRectF(icon.rect()));
  }
}

void Bg::outline() {
  QColor text = look_.scene.palette.text;
  if (!text.isValid()) text = ink_;
  p_.setPen(QPen(Art::at_alpha(text, 0.12), 1));
  p_.setBrush(Qt::NoBrush);
  // Set in by half a pixel so that the one-pixel line falls on whole pixels and isn't cut off at
  // the edge of the layer.
  p_.drawRoundedRect(QRectF(0.5, 0.5, w_ - 1, H_ - 1), Art::RADIUS, Art::RADIUS);
  p_.setPen(Qt::NoPen);
}

}  // namespace

// Groups the ages into the four styles of props. Medieval, renaissance and any name not listed get
// 1, so the result is a valid array index whatever comes in.
int period(std::string_view era) {
  if (era == "stone" || era == "bronze" || era == "classical") return 0;
  if (era == "industrial" || era == "modern") return 2;
  if (era == "digital" || era == "cyber" || era == "stellar") return 3;
  return 1;
}

// `size` is in scene pixels and `dpr` should be the ratio of the painter's device, because the
// still layers are rendered at that resolution. The result carries the colours the foreground
// needs to match this landscape.
JobBackdrop background(QPainter& p, QSizeF size, const JobClock& clock, const JobLook& look, double dpr) {
  return Bg(p, size, clock, look, dpr).run();
}

// Drops the pictures kept by all three caches, and the next pass builds what it needs again. The
// sprite cuts remembered by `base_of()` stay.
void clear_caches() {
  JobHaze::clear();
  JobBlit::clear();
  layer_cache().clear();
}

// Counts the still layers only, not what the haze and cloud pictures take.
size_t layer_bytes() { return layer_cache().bytes(); }

}  // namespace tarrowen::JobPaint
