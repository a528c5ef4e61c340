/*
 * Puts short-lived texts over a layer widget: a gain that rises and fades, and a quip in a bubble
 * that grows, waits and fades. Each call builds a widget as a child of the layer and an animation
 * group as a child of that widget, so deleting the widget ends its animations too. The animations
 * push values through the setters, which ask for a repaint, and the group's finish schedules the
 * widget's deletion. Painting copies ready-made pictures where it can; those of gain texts are
 * shared between widgets through one cache.
 */
#include "ui/kit_effects.hpp"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/kit_anim.hpp"
#include "ui/lru_cache.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

constexpr int OUTLINE = 6;  // text outline width of gain texts
constexpr int ICON = 22;
constexpr int ICON_GAP = 2;

// The position counts from the top-left corner of the layer's window, not of the desktop.
QPoint to_layer(QWidget* layer, QPoint window_pos) { return layer->mapFrom(layer->window(), window_pos); }

}  // namespace

FloatText::FloatText(QWidget* layer, const QString& text, const QColor& colour, const QString& icon)
    : QWidget(layer), text_(text), colour_(colour) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  outline_ = UiTheme::P.panel;
  font_ = UiTheme::current().default_font;
  font_.setPixelSize(int(std::lround(16 * UiTheme::display().text_scale)));
  if (!icon.isEmpty()) icon_ = Icons::tex(icon, ICON);
  const QFontMetrics fm(font_);
  // The stroke reaches OUTLINE / 2 = 3 px past the glyphs on each side. A text 40 px wide gives tw
  // = 46; with an icon iw = 24, so the widget is 46 + 24 + 3 = 73 px wide, and without one 49.
  const int tw = fm.horizontalAdvance(text_) + OUTLINE;
  const int iw = icon_.isNull() ? 0 : ICON + ICON_GAP;
  resize(tw + iw + OUTLINE / 2, std::max(fm.height() + OUTLINE, icon_.isNull() ? 0 : ICON));
}

void FloatText::set_opacity(double o) {
  opacity_ = o;
  update();
}

namespace {

// A picture of the widget's device pixels that `paint` fills in widget units.
template <class Paint>
QImage device_picture(const QWidget* w, Paint&& paint) {
  const double dpr = w->devicePixelRatioF();
  // Rounded up so a fractional ratio cuts nothing off: 49 px at 1.5 is 73.5, hence 74. At least 1
  // px each way, because an empty QImage cannot be painted on.
  QImage img(std::max(1, int(std::ceil(w->width() * dpr))), std::max(1, int(std::ceil(w->height() * dpr))),
             QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  // Set before the painter is opened, so that `paint` can work in widget units.
  img.setDevicePixelRatio(dpr);
  QPainter q(&img);
  q.setRenderHint(QPainter::Antialiasing);
  paint(q);
  return img;
}

// Draws a device picture on whole device pixels, at the painter's opacity.
void put(QPainter& p, const QImage& img) {
  p.save();
  // The horizontal scale from painter units to device pixels. Dividing it out makes one unit one
  // pixel, so the picture is copied pixel for pixel and needs no smoothing.
  const double d = p.deviceTransform().m11() > 0 ? p.deviceTransform().m11() : 1;
  p.setWorldTransform(QTransform::fromScale(1 / d, 1 / d), true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(QRectF(0, 0, img.width(), img.height()), img, QRectF(img.rect()));
  p.restore();
}

// Text, font, fill, outline, text start, width, height, ratio (1/1000).
using GainKey = std::tuple<QString, QString, QRgb, QRgb, int, int, int, int>;
using GainPictures = std::pair<QImage, QImage>;

auto& gain_pictures() {
  // Built at the first call and kept until the program ends. The limit passed is 4 << 20 =
  // 4194304, and an entry is measured by bytes_of of both its pictures.
  static LruCache<GainKey, GainPictures> cache(
      size_t(4) << 20, [](const GainPictures& p) { return bytes_of(p.first) + bytes_of(p.second); });
  return cache;
}

}  // namespace

void FloatText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(opacity_);
  // Starts half an outline in, so the stroke's left edge is not clipped.
  int x = OUTLINE / 2;
  if (!icon_.isNull()) {
    p.drawPixmap(QRectF(x, (height() - ICON) / 2.0, ICON, ICON), icon_, QRectF(icon_.rect()));
    x += ICON + ICON_GAP;
  }
  // Drawn at the first paint, and again when the widget lands on a screen with another pixel
  // ratio.
  if (outline_img_.isNull() || outline_img_.devicePixelRatio() != devicePixelRatioF()) {
    // The same gain ("+1 Wood") rises again and again: its pictures are kept.
    const GainKey key{text_, font_.key(), colour_.rgba(), outline_.rgba(),
                      x,     width(),     height(),       int(std::lround(devicePixelRatioF() * 1000))};
    // The icon is not part of the pictures, so the key holds just the text start it shifts: 3
    // without an icon, 27 with one. The copies share their pixels with the cache.
    if (const auto* kept = gain_pictures().find(key)) {
      outline_img_ = kept->first;
      fill_img_ = kept->second;
    } else {
      const QFontMetricsF fm(font_);
      QPainterPath path;
      // The baseline that centres the text: height 25, ascent 15 and descent 4 give 18, leaving 3
      // px above and below for the outline.
      path.addText(QPointF(x, (height() + fm.ascent() - fm.descent()) / 2.0), font_, text_);
      const QPen pen(outline_, OUTLINE, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      outline_img_ = device_picture(this, [&](QPainter& q) { q.strokePath(path, pen); });
      fill_img_ = device_picture(this, [&](QPainter& q) { q.fillPath(path, colour_); });
      gain_pictures().put(key, {outline_img_, fill_img_});
    }
  }
  // The outline goes first: the inner half of its stroke lies over the glyphs and would otherwise
  // cover the fill.
  put(p, outline_img_);
  put(p, fill_img_);
}

SpeechBubble::SpeechBubble(QWidget* layer, const QString& text) : QWidget(layer), text_(text) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  font_ = UiTheme::current().default_font;
  font_.setPixelSize(int(std::lround(12 * UiTheme::display().text_scale)));
  const QFontMetrics fm(font_);
  const int text_w = 140;  // the label's floor; longer quips wrap
  // The width is fixed and the height measured; 10000 is just ample room. A larger text scale
  // therefore makes the bubble taller, not wider.
  const QRect br = fm.boundingRect(QRect(0, 0, text_w, 10000), Qt::TextWordWrap, text_);
  text_rect_ = QRect(9, 6, text_w, br.height());
  resize(text_w + 18, br.height() + 12);
}

// Scales the drawing alone; the widget's geometry stays as the constructor set it.
void SpeechBubble::set_scale(double s) {
  scale_ = s;
  update();
}

void SpeechBubble::set_opacity(double o) {
  opacity_ = o;
  update();
}

void SpeechBubble::paintEvent(QPaintEvent*) {
  const auto body = [this](QPainter& p) {
    StyleBox b = UiTheme::box(UiTheme::P.panel, false);
    b.margins = QMargins(9, 6, 9, 6);
    paint_box(p, QRectF(rect()), b);
    p.setFont(font_);
    p.setPen(UiTheme::P.text);
    p.drawText(text_rect_, Qt::TextWordWrap, text_);
  };
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (scale_ == 1.0 && opacity_ == 1.0) {
    // The long pause at full size: the scenes under it repaint, the bubble is only copied.
    if (still_.isNull() || still_.devicePixelRatio() != devicePixelRatioF())
      still_ = device_picture(this, body);
    put(p, still_);
    return;
  }
  p.setOpacity(opacity_);
  // Grows about a point 40 px below its top-left corner, near the speaker.
  p.translate(0, 40);
  // The point (0, 40) stays put: at scale 0.6 the top edge is drawn at 40 - 40 * 0.6 = 16.
  p.scale(scale_, scale_);
  p.translate(0, -40);
  body(p);
}

namespace Kit {

void float_text(QWidget* layer, const QString& text, QPoint screen_pos, const QColor& colour,
                const QString& icon, const QRect& within) {
  if (UiTheme::display().reduce_motion || !UiTheme::display().floaters || !layer) return;
  auto* ft = new FloatText(layer, text, colour, icon);
  if (within.isValid()) {
    // The whole area swept by the rise. A 49 x 25 text at (100, 400) sweeps 49 x 61 px from (100,
    // 364). The widget has to exist first, since its constructor measures the size.
    const QRect path(screen_pos - QPoint(0, 36), QSize(ft->width(), ft->height() + 36));
    if (!within.contains(path)) {
      delete ft;
      return;
    }
  }
  const QPoint start = to_layer(layer, screen_pos);
  ft->move(start);
  ft->show();
  ft->raise();
  auto* all = new QParallelAnimationGroup(ft);
  QVariantAnimation* rise = Tween::make(all, 0.0, 36.0, MOTION.floating, QEasingCurve::OutCubic);
  QObject::connect(rise, &QVariantAnimation::valueChanged, ft, [ft, start](const QVariant& v) {
    // Worked out from the fixed start, so rounding does not add up from step to step.
    ft->move(start - QPoint(0, int(std::lround(v.toDouble()))));
  });
  all->addAnimation(rise);
  auto* fade = new QSequentialAnimationGroup(all);
  // The fade begins 0.3 s into the rise and lasts 0.8 s, so the text stands still at the top for
  // its last 0.3 s and the group ends after 1.1 s.
  fade->addPause(300);
  QVariantAnimation* out = Tween::make(fade, 1.0, 0.0, MOTION.floating, QEasingCurve::Linear);
  QObject::connect(out, &QVariantAnimation::valueChanged, ft,
                   [ft](const QVariant& v) { ft->set_opacity(v.toDouble()); });
  fade->addAnimation(out);
  all->addAnimation(fade);
  // The widget owns the group that sends this signal, so its deletion waits for the event loop.
  QObject::connect(all, &QAbstractAnimation::finished, ft, &QObject::deleteLater);
  all->start();
}

void speech_bubble(QWidget* layer, const QString& text, QPoint screen_pos) {
  // Unlike a gain text, the bubble still appears under reduce_motion: it skips the growth but
  // keeps the pause and the fade.
  if (!UiTheme::display().floaters || !layer) return;
  auto* b = new SpeechBubble(layer, text);
  b->move(to_layer(layer, screen_pos));
  b->show();
  b->raise();
  auto* seq = new QSequentialAnimationGroup(b);
  if (!UiTheme::display().reduce_motion) {
    // Set before the animation starts, so the bubble is not first painted at full size.
    b->set_scale(0.6);
    QVariantAnimation* grow = Tween::make(seq, 0.6, 1.0, 0.18, Tween::back_out());
    QObject::connect(grow, &QVariantAnimation::valueChanged, b,
                     [b](const QVariant& v) { b->set_scale(v.toDouble()); });
    seq->addAnimation(grow);
  }
  seq->addPause(2000);
  QVariantAnimation* fade = Tween::make(seq, 1.0, 0.0, MOTION.fade_out, QEasingCurve::Linear);
  QObject::connect(fade, &QVariantAnimation::valueChanged, b,
                   [b](const QVariant& v) { b->set_opacity(v.toDouble()); });
  seq->addAnimation(fade);
  QObject::connect(seq, &QAbstractAnimation::finished, b, &QObject::deleteLater);
  seq->start();
}

}  // namespace Kit
}  // namespace tarrowen
