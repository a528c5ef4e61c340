#include "scenes/era_art.hpp"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scenes/art.hpp"
#include "scenes/layout.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

namespace {

QColor or_else(const QColor& c, const QColor& fallback) { return c.isValid() ? c : fallback; }

// One sprite of the row at its full height: its centre, its drawn size, and its
// unscaled width (0 when the age has no such sprite).
struct RowSlot {
  double cx, fw, fh, natural_w;
};

std::array<RowSlot, 6> row_slots(double w, const std::string& era) {
  std::vector<double> widths;
  std::vector<QSizeF> sizes;
  for (const auto& s : EraArt::LAYOUT) {
    const QSizeF sz = Layout::fit_size(era + "_" + s.role, 0.22 * w, s.height);
    sizes.push_back(sz);
    widths.push_back(sz.width());
  }
  const auto [lefts, k] = Layout::lane(widths, w - 24);
  std::array<RowSlot, 6> out{};
  for (size_t i = 0; i < 6; ++i) {
    const double fw = sizes[i].width() * k, fh = sizes[i].height() * k;
    out[i] = {12 + lefts[i] + fw / 2, fw, fh, sizes[i].width()};
  }
  return out;
}

bool has_birds(const std::string& era) {
  return era != "modern" && era != "digital" && era != "cyber" && era != "stellar";
}

// A bird's centre and wing beat at clock t.
struct Bird {
  double x, y, flap;
};

Bird bird(int i, double t, double w) {
  return {std::fmod((22 + 6 * i) * t + 140 * i, w + 40) - 20, 40 + 18 * i + 3 * std::sin(2 * t + i),
          3 * std::sin(9 * t + i)};
}

const QColor MOON("#F2E3B0");

// Where the sun (or the moon, in a dark palette) stands at clock t: it rises over the first 2 s.
QPointF sky_light(double t, double w, double g) {
  const double r = 1 - std::pow(1 - std::min(t / 2, 1.0), 2.5);
  return {0.86 * w, (g + 10) + (40 - (g + 10)) * r};
}

}  // namespace

EraArt::EraArt(QWidget* parent) : Picture(QSize(320, 190), parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // Every pixel is painted, the corners too: the card under it need not be.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void EraArt::set_era(const std::string& era) {
  if (era == era_) return;
  era_ = era;
  update();
}

void EraArt::set_corner_bg(const QColor& c) {
  corner_bg_ = c;
  update();
}

void EraArt::set_calm(bool on) {
  if (on == calm_) return;
  calm_ = on;
  update();
}

bool EraArt::night_era(const std::string& era) { return era == "cyber" || era == "stellar"; }

bool EraArt::on_screen() const { return Kit::on_screen(this); }

EraArt::Look EraArt::look() const { return {era_, calm_, corner_bg_, Art::live_palette()}; }

void EraArt::tick(double dt) {
  if (!on_screen()) return;
  if (calm_) {
    t_ = 5.5;
    since_draw_ += dt;
    if (since_draw_ >= 1.0) {
      since_draw_ = 0;
      update();
    }
    return;
  }
  t_ += dt;
  since_draw_ += dt;
  if (since_draw_ >= STEP - 0.005) {
    since_draw_ = std::min(since_draw_ - STEP, STEP);
    // Once settled, only where something moved away from and where it is now.
    if (drawn_t_ < SETTLED || !(look() == drawn_))
      update();
    else {
      const bool dark = dark_sky(era_, drawn_.palette);
      update(moving(size(), era_, drawn_t_, false, dark) + moving(size(), era_, t_, false, dark));
    }
    drawn_t_ = t_;
  }
}

void EraArt::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const Art::ScenePalette palette = Art::live_palette();
  // The clock of the last redraw asked for, so that a picture exposed between two
  // shows the moment the one before was drawn at.
  const double t = calm_ ? 5.5 : drawn_t_;
  if (!calm_ && t < SETTLED) {  // the opening moves everything
    paint_scene(p, size(), era_, t, false, corner_bg_, palette);
    return;
  }
  const Look now = look();
  if (!(now == drawn_) || !still_.fits(p, size())) {
    still_.make(p, size(),
                [&](QPainter& q) { paint_scene(q, size(), era_, t, calm_, corner_bg_, palette, !calm_); });
    drawn_ = now;
  }
  still_.copy(p, e->region());
  if (calm_) return;
  const QRegion m = moving(size(), era_, t, false, dark_sky(era_, palette)) & e->region();
  if (m.isEmpty()) return;
  // Painted afresh over the copy: the sky's fill is opaque, so nothing of the copy shows.
  p.setClipRegion(m);
  paint_scene(p, size(), era_, t, false, corner_bg_, palette);
}

bool EraArt::dark_sky(const std::string& era, const Art::ScenePalette& palette) {
  return night_era(era) || Art::is_night(or_else(palette.sky, QColor("#E3EEF8")));
}

QRegion EraArt::moving(QSizeF size, const std::string& era, double t, bool calm, bool dark) {
  const double w = size.width(), h = size.height(), g = h - 40;
  const QRect all = QRectF(QPointF(0, 0), size).toAlignedRect();
  if (calm) return {};
  if (t < SETTLED) return all;
  QRegion out;
  // Each box holds its shape with a pixel or two for the smoothed edges.
  const auto add = [&out](const QRectF& box) { out += box.toAlignedRect(); };
  if (dark || night_era(era))
    for (int i = 0; i < 18; ++i)
      add(QRectF(std::fmod(53.0 * i, w) - 3, std::fmod(31.0 * i, g - 40) + 8 - 3, 6, 6));
  if (!night_era(era)) add(QRectF(0.86 * w - 34, 40 - 34, 68, 68));  // the glow about the risen sun or moon
  const double bottom = g + 30;
  const std::array<RowSlot, 6> row = row_slots(w, era);
  for (size_t i = 0; i < 6; ++i) {
    const RowSlot& s = row[i];
    if (s.natural_w <= 0) continue;
    const std::string role(LAYOUT[i].role);
    // The rocket, its flame and its tuft, from the shaking before the launch until it is back at rest.
    if (era == "stellar" && role == "shrine" && std::fmod(std::max(t - 1.5, 0.0), 6.0) >= 1.7)
      add(QRectF(s.cx - s.fw / 2 - 6, 0, s.fw + 12, h));
    if (era == "industrial" && role == "forge") {
      const double sx = s.cx - s.fw / 2 + 0.12 * s.fw, top = bottom - s.fh;
      add(QRectF(sx - 11, top - 41, 34, 44));
    }
  }
  if (has_birds(era))
    for (int i = 0; i < 2; ++i) {
      const Bird b = bird(i, t, w);
      add(QRectF(b.x - 9, b.y - 8, 18, 13));
    }
  return out & all;
}

void EraArt::paint_scene(QPainter& p, QSizeF size, const std::string& era, double t, bool calm,
                         const QColor& corner_bg, const Art::ScenePalette& palette, bool still) {
  const double w = size.width(), h = size.height(), g = h - 40;
  const bool night = night_era(era);
  const QColor sky = night ? NIGHT_SKY : or_else(palette.sky, QColor("#E3EEF8"));
  const QColor ground = night ? NIGHT_GROUND : or_else(palette.ground, QColor("#9FCB7E"));
  const QColor ink = Art::ink(sky);
  const QColor tint = Art::tint(sky, ground);
  const QColor frame = Art::at_alpha(or_else(palette.text, ink), 0.12);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip);
  p.fillRect(QRectF(0, 0, w, h), sky);
  Art::sky(p, size, sky);
  // A dark palette shows the day ages at night too: the moon rises where the sun would.
  const bool dark = night || Art::is_night(sky);
  if (!still) {
    if (dark)
      for (int i = 0; i < 18; ++i) {
        const double x = std::fmod(53.0 * i, w), y = std::fmod(31.0 * i, g - 40) + 8;
        Art::ellipse(p, QPointF(x, y), 1.2, 1, Art::at_alpha(Qt::white, 0.4 + 0.4 * std::sin(3 * t + i)));
      }
    if (!night) {
      const QPointF at = sky_light(t, w, g);
      const double glow = 30 + 1.5 * std::sin(2 * t);
      if (dark) {
        QRadialGradient halo(at, glow);
        halo.setColorAt(0.55, Art::at_alpha(MOON, 0.14));
        halo.setColorAt(1, Art::at_alpha(MOON, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(at, glow, glow);
        QPainterPath disc, cut;
        disc.addEllipse(at, 20, 20);
        cut.addEllipse(at + QPointF(9, -6), 17, 17);
        p.setPen(Qt::NoPen);
        p.setBrush(MOON);
        p.drawPath(disc.subtracted(cut));
      } else {
        // Lit from its own upper left by a soft gradient: a darker rim would read as an eclipse.
        Art::ellipse(p, at, glow, 1, Art::at_alpha(SUN, 0.35));
        QRadialGradient lit(at, 22, at + QPointF(-7, -7));
        lit.setColorAt(0, Art::lighten(SUN, 0.4));
        lit.setColorAt(1, SUN);
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawEllipse(at, 22.0, 22.0);
      }
    }
  }
  const QColor hill = Art::mix(ground, sky, 0.65);
  Art::ellipse(p, QPointF(0.15 * w, g + 60), 90, 1, hill);
  Art::ellipse(p, QPointF(0.9 * w, g + 70), 100, 1, hill);
  {
    QPainterPath band;
    band.addRoundedRect(QRectF(2, g, w - 4, h - g - 2), 16, 16);
    band.addRect(QRectF(2, g, w - 4, 20));
    band.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawPath(band.simplified());
  }
  // The row of sprites.
  const double bottom = g + 30;
  const std::array<RowSlot, 6> row = row_slots(w, era);
  for (size_t i = 0; i < 6; ++i) {
    const std::string key = era + "_" + LAYOUT[i].role;
    const double pop = calm ? 1 : std::clamp((t - 0.3 - 0.15 * double(i)) / 0.45, 0.0, 1.0);
    if (pop <= 0 || row[i].natural_w <= 0) continue;
    const double hf = 1 + 2.2 * std::pow(pop - 1, 3) + 1.2 * std::pow(pop - 1, 2);
    const double wf = 0.88 + 0.12 * pop;
    const double fw = row[i].fw, fh = row[i].fh;
    double cx = row[i].cx;
    double base = bottom, alpha = 1;
    const bool rocket = era == "stellar" && std::string(LAYOUT[i].role) == "shrine";
    if (rocket) {  // the still picture has it at rest on its pad
      const double c = calm || still ? 0 : std::fmod(std::max(t - 1.5, 0.0), 6.0);
      if (c >= 1.7 && c < 2.5) cx += std::sin(25 * t) * 0.8 * (c - 1.7) / 0.8;
      if (c >= 2.5 && c < 4.5) {
        const double f = (c - 2.5) / 2;
        base = bottom - 180 * f * f;
        Art::ellipse(p, QPointF(cx, base + 6 + 3 * std::sin(20 * t)), 7, 1, QColor("#F29A3B"));
        Art::ellipse(p, QPointF(cx, base + 3), 4, 1, QColor("#FFD978"));
      }
      if (c >= 4.5 && c < 5) continue;
      if (c >= 5) alpha = c - 5;
    } else {
      Art::footprint(p, QRectF(cx - fw / 2, bottom - fh, fw, fh), ground);
    }
    const QRectF r(cx - fw * wf / 2, base - fh * hf, fw * wf, fh * hf);
    p.save();
    p.setOpacity(alpha);
    Art::draw_tinted(p, r, Art::tex(key), tint);
    p.restore();
    if (pop >= 1 && base == bottom) Art::tuft(p, QPointF(cx - 0.5 * fw, bottom - 0.14 * fw), 7, ground);
    if (era == "industrial" && std::string(LAYOUT[i].role) == "forge" && !still) {
      for (int c = 0; c < 2; ++c) {
        const double q = std::fmod(0.5 * t + 0.5 * c, 1.0);
        Art::ellipse(p, QPointF(r.left() + 0.12 * r.width() + 12 * q, r.top() - 2 - 26 * q), 3 + 6 * q, 1,
                     QColor::fromRgbF(0.6, 0.6, 0.62, 0.5 * (1 - q)));
      }
    }
  }
  // Birds in the earlier ages.
  if (has_birds(era) && !still)
    for (int i = 0; i < 2; ++i) {
      const auto [x, y, flap] = bird(i, t, w);
      Art::bird(p, QPointF(x, y), 6, flap, ink);
    }
  const QColor corner =
      corner_bg.isValid() && corner_bg.alpha() > 0 ? corner_bg : or_else(palette.panel, sky);
  Art::round_corners(p, size, corner, 16);
  QPainterPath border;
  border.addRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 16, 16);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(frame, 1));
  p.drawPath(border);
  p.restore();
}

}  // namespace tarrowen
