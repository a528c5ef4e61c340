#include "scenes/era_art.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "scenes/art.hpp"
#include "scenes/layout.hpp"

namespace tarrowen {

namespace {

QColor or_else(const QColor& c, const QColor& fallback) { return c.isValid() ? c : fallback; }

}  // namespace

EraArt::EraArt(QWidget* parent) : Picture(QSize(320, 190), parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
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

void EraArt::tick(double dt) {
  if (!isVisible()) return;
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
    update();
  }
}

void EraArt::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint_scene(p, size(), era_, calm_ ? 5.5 : t_, calm_, corner_bg_, Art::live_palette());
}

void EraArt::paint_scene(QPainter& p, QSizeF size, const std::string& era, double t, bool calm,
                         const QColor& corner_bg, const Art::ScenePalette& palette) {
  const double w = size.width(), h = size.height(), g = h - 40;
  const bool night = night_era(era);
  const QColor sky = night ? NIGHT_SKY : or_else(palette.sky, QColor("#E3EEF8"));
  const QColor ground = night ? NIGHT_GROUND : or_else(palette.ground, QColor("#9FCB7E"));
  const QColor ink = Art::ink(sky);
  const QColor tint = Art::tint(sky, ground);
  const QColor frame = Art::at_alpha(or_else(palette.text, ink), 0.12);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setClipRect(QRectF(0, 0, w, h));
  p.fillRect(QRectF(0, 0, w, h), sky);
  Art::sky(p, size, sky);
  if (night) {
    for (int i = 0; i < 18; ++i) {
      const double x = std::fmod(53.0 * i, w), y = std::fmod(31.0 * i, g - 40) + 8;
      Art::ellipse(p, QPointF(x, y), 1.2, 1, Art::at_alpha(Qt::white, 0.4 + 0.4 * std::sin(3 * t + i)));
    }
  } else {
    const double r = 1 - std::pow(1 - std::min(t / 2, 1.0), 2.5);
    const QPointF sun(0.86 * w, (g + 10) + (40 - (g + 10)) * r);
    Art::ellipse(p, sun, 30 + 1.5 * std::sin(2 * t), 1, Art::at_alpha(SUN, 0.35));
    Art::circle(p, sun, 22, SUN);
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
  std::vector<double> widths;
  std::vector<QSizeF> sizes;
  for (const auto& s : LAYOUT) {
    const QSizeF sz = Layout::fit_size(era + "_" + s.role, 0.22 * w, s.height);
    sizes.push_back(sz);
    widths.push_back(sz.width());
  }
  const auto [lefts, k] = Layout::lane(widths, w - 24);
  for (size_t i = 0; i < 6; ++i) {
    const std::string key = era + "_" + LAYOUT[i].role;
    const double pop = calm ? 1 : std::clamp((t - 0.3 - 0.15 * double(i)) / 0.45, 0.0, 1.0);
    if (pop <= 0 || sizes[i].width() <= 0) continue;
    const double hf = 1 + 2.2 * std::pow(pop - 1, 3) + 1.2 * std::pow(pop - 1, 2);
    const double wf = 0.88 + 0.12 * pop;
    const double fw = sizes[i].width() * k, fh = sizes[i].height() * k;
    double cx = 12 + lefts[i] + fw / 2;
    double base = bottom, alpha = 1;
    const bool rocket = era == "stellar" && std::string(LAYOUT[i].role) == "shrine";
    if (rocket) {
      const double c = calm ? 0 : std::fmod(std::max(t - 1.5, 0.0), 6.0);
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
    if (era == "industrial" && std::string(LAYOUT[i].role) == "forge") {
      for (int c = 0; c < 2; ++c) {
        const double q = std::fmod(0.5 * t + 0.5 * c, 1.0);
        Art::ellipse(p, QPointF(r.left() + 0.12 * r.width() + 12 * q, r.top() - 2 - 26 * q), 3 + 6 * q, 1,
                     QColor::fromRgbF(0.6, 0.6, 0.62, 0.5 * (1 - q)));
      }
    }
  }
  // Birds in the earlier ages.
  if (era != "modern" && era != "digital" && era != "cyber" && era != "stellar") {
    for (int i = 0; i < 2; ++i) {
      const double x = std::fmod((22 + 6 * i) * t + 140 * i, w + 40) - 20;
      const double y = 40 + 18 * i + 3 * std::sin(2 * t + i), flap = 3 * std::sin(9 * t + i);
      QPainterPath bird;
      bird.moveTo(x - 6, y - flap);
      bird.quadTo(x - 3, y - flap * 0.2, x, y);
      bird.quadTo(x + 3, y - flap * 0.2, x + 6, y - flap);
      p.strokePath(bird, QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
    }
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
