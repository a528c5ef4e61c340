/*
 * Draws buttons, progress bars, horizontal sliders and vertical scroll bars from the current theme
 * and leaves other controls to Fusion. For a button, the widget's "variation" property picks the
 * ButtonStyle and the style option's flags become a ButtonState; together they choose the box and
 * the text colour. Sliders and scroll bars take their geometry from subControlRect, for painting
 * and for hit tests alike, so what is drawn and what reacts stay together. The theme is looked up
 * anew at each call, so nothing here has to be refreshed when it changes.
 */
#include "ui/kit_style.hpp"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace tarrowen {

// The order of the tests is the priority: a disabled button under the mouse stays disabled, and a
// pressed one ignores hover. The result refers into `s`, which must outlive it.
const StyleBox& button_box(const ButtonStyle& s, const ButtonState& st) {
  if (!st.enabled) return s.disabled;
  if (st.down) return s.pressed;
  if (st.hover) return s.hover;
  return s.normal;
}

// Same priority as button_box, except that a pressed button has a separate colour while the mouse
// is over it.
QColor button_ink(const ButtonStyle& s, const ButtonState& st) {
  if (!st.enabled) return s.ink_disabled;
  if (st.down) return st.hover ? s.ink_hover_pressed : s.ink_pressed;
  if (st.hover) return s.ink_hover;
  return s.ink_normal;
}

// An empty name, an unknown one, or one that belongs to another kind of variation falls back to
// the theme's plain button. The result refers into the theme, so use it at once rather than
// storing it.
const ButtonStyle& button_style_for(const QString& variation) {
  const Theme& t = UiTheme::current();
  if (!variation.isEmpty())
    if (const ThemeVariation* v = t.variation(variation); v && v->kind == ThemeVariation::Kind::Button)
      return v->button;
  return t.button;
}

namespace {

// A widget without the property gives an empty string, as a null widget does, which leads to the
// plain button.
QString variation_of(const QWidget* w) { return w ? w->property("variation").toString() : QString(); }

ButtonState state_of(const QStyleOption* opt) {
  ButtonState st;
  st.enabled = opt->state & QStyle::State_Enabled;
  // A checked button counts as down, so a toggle keeps its pressed look while it is on.
  st.down = (opt->state & QStyle::State_Sunken) || (opt->state & QStyle::State_On);
  st.hover = opt->state & QStyle::State_MouseOver;
  return st;
}

}  // namespace

KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void KitStyle::ensure_installed() {
  // The application's one style (Qt keeps one per application); remembered only to install it once.
  static QPointer<KitStyle> style;
  // The QPointer turns null when Qt deletes the style, as happens when another replaces it; the
  // next call then installs a new one.
  if (style && QApplication::style() == style) return;
  style = new KitStyle();
  // The application takes ownership of the style.
  QApplication::setStyle(style);
}

void KitStyle::polish(QWidget* w) {
  QProxyStyle::polish(w);
  // Makes Qt repaint the button when the mouse enters or leaves; the hover box and colour depend
  // on it.
  if (qobject_cast<QAbstractButton*>(w)) w->setAttribute(Qt::WA_Hover, true);
  // Reaches subclasses such as text edits and item views too, and overrides a frame or focus
  // policy set before the widget was polished.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
  }
}

void KitStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                             const QWidget* w) const {
  switch (pe) {
    case PE_FrameFocusRect:
      return;  // no focus ring anywhere
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel: {
      const ButtonStyle& s = button_style_for(variation_of(w));
      // The room for the shadow comes from the normal box in each state, as in sizeFromContents,
      // so the button's edge does not move when its state changes.
      paint_box(*p, QRectF(opt->rect.marginsRemoved(shadow_pad(s.normal))), button_box(s, state_of(opt)));
      return;
    }
    case PE_Frame:
      if (qobject_cast<const QAbstractScrollArea*>(w)) return;
      break;
    default:
      break;
  }
  QProxyStyle::drawPrimitive(pe, opt, p, w);
}

void KitStyle::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const {
  const Theme& t = UiTheme::current();
  switch (ce) {
    case CE_PushButtonBevel:
      drawPrimitive(PE_PanelButtonCommand, opt, p, w);
      return;
    case CE_PushButtonLabel:
      if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(opt)) {
        const ButtonStyle& s = button_style_for(variation_of(w));
        const ButtonState st = state_of(opt);
        // The option is const, so the colour and the shift go into a copy that serves this one
        // drawing.
        QStyleOptionButton copy(*b);
        copy.palette.setColor(QPalette::ButtonText, button_ink(s, st));
        // A disabled button that is checked keeps its label in place.
        if (st.down && st.enabled) copy.rect.translate(0, s.pressed_shift);
        QProxyStyle::drawControl(ce, &copy, p, w);
        return;
      }
      break;
    case CE_ProgressBarGroove:
      paint_box(*p, QRectF(opt->rect), t.progress_bg);
      return;
    case CE_ProgressBarContents:
      if (const auto* pb = qstyleoption_cast<const QStyleOptionProgressBar*>(opt)) {
        const double span = double(pb->maximum) - double(pb->minimum);
        // Worked in doubles so that a wide range cannot overflow. Equal ends give 0, and a
        // progress below the minimum is clamped to 0; neither draws a fill.
        const double k = span > 0 ? std::clamp((double(pb->progress) - pb->minimum) / span, 0.0, 1.0) : 0.0;
        if (k <= 0) return;
        // In a bar 200 x 14, 3 % would be 6 px and is widened to 14, while 50 % is 100. The inner
        // minimum keeps the fill inside a bar narrower than it is tall.
        QRectF r(opt->rect);
        // Never thinner than its own rounded ends, so a small value still reads as a pill.
        r.setWidth(std::max(std::min(r.height(), r.width()), r.width() * k));
        paint_box(*p, r, t.progress_fill);
        return;
      }
      break;
    case CE_ProgressBarLabel:
      return;
    default:
      break;
  }
  QProxyStyle::drawControl(ce, opt, p, w);
}

void KitStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                  const QWidget* w) const {
  const Theme& t = UiTheme::current();
  if (cc == CC_Slider) {
    if (const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        s && s->orientation == Qt::Horizontal) {
      const QRect groove = subControlRect(cc, opt, SC_SliderGroove, w);
      const QRect handle = subControlRect(cc, opt, SC_SliderHandle, w);
      paint_box(*p, QRectF(groove), t.slider_track);
      QRectF filled(groove);
      // The fill ends under the knob's centre, and the knob is painted last to hide that end.
      filled.setRight(handle.center().x());
      if (filled.width() > 0) paint_box(*p, filled, t.slider_fill);
      p->save();
      p->setRenderHint(QPainter::SmoothPixmapTransform);
      p->drawImage(QRectF(handle), t.slider_knob);
      p->restore();
      return;
    }
  }
  if (cc == CC_ScrollBar) {
    if (const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        s && s->orientation == Qt::Vertical) {
      // With nothing to scroll, the bar is left blank.
      if (s->maximum > s->minimum) {
        const QRect thumb = subControlRect(cc, opt, SC_ScrollBarSlider, w);
        // The margins narrow the drawn thumb within its rectangle, while hit tests use the full
        // one. They are spent here, so the copied box carries none.
        paint_box(*p, QRectF(thumb).marginsRemoved(t.scroll_thumb.margins.toMarginsF()), [&] {
          StyleBox b = t.scroll_thumb;
          b.margins = {};
          return b;
        }());
      }
      return;
    }
  }
  QProxyStyle::drawComplexControl(cc, opt, p, w);
}

QRect KitStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                               const QWidget* w) const {
  if (cc == CC_Slider) {
    if (const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        s && s->orientation == Qt::Horizontal) {
      const QRect r = s->rect;
      // Must agree with the 24 that pixelMetric reports for the slider.
      const int knob = 24;
      const int track_h =
          UiTheme::current().slider_track.margins.top() + UiTheme::current().slider_track.margins.bottom();
      if (sc == SC_SliderGroove)
        return QRect(r.left() + knob / 2 - 2, r.center().y() - track_h / 2 + 1, r.width() - knob + 4,
                     track_h);
      if (sc == SC_SliderHandle) {
        // The knob's left edge moves over the width less the knob: for 200 px that is 176, so the
        // middle of the range gives 88.
        const int x = sliderPositionFromValue(s->minimum, s->maximum, s->sliderPosition, r.width() - knob,
                                              s->upsideDown);
        return QRect(r.left() + x, r.center().y() - knob / 2 + 1, knob, knob);
      }
    }
  }
  if (cc == CC_ScrollBar) {
    if (const auto* s = qstyleoption_cast<const QStyleOptionSlider*>(opt);
        s && s->orientation == Qt::Vertical) {
      const QRect r = s->rect;
      switch (sc) {
        case SC_ScrollBarGroove:
          return r;
        case SC_ScrollBarAddLine:
        case SC_ScrollBarSubLine:
          // There are no arrow buttons, so the thumb and the two page areas share the whole bar.
          return {};
        case SC_ScrollBarSlider:
        case SC_ScrollBarAddPage:
        case SC_ScrollBarSubPage: {
          const double range = double(s->maximum) - s->minimum;
          // The thumb's share of the bar is the page's share of the content: height 400, page 400
          // and range 1200 give 100 px. A range of 39600 would give 4, raised to 24 so it can
          // still be grabbed.
          const int len = range <= 0
                              ? r.height()
                              : std::max(24, int(r.height() * double(s->pageStep) / (range + s->pageStep)));
          // The travel is the height less the final length, so a thumb raised to 24 px still stops
          // exactly at the bottom.
          const int y = sliderPositionFromValue(s->minimum, s->maximum, s->sliderPosition, r.height() - len,
                                                s->upsideDown);
          const QRect thumb(r.left(), r.top() + y, r.width(), len);
          if (sc == SC_ScrollBarSlider) return thumb;
          if (sc == SC_ScrollBarSubPage) return QRect(r.left(), r.top(), r.width(), y);
          // QRect::bottom() is the last row inside, so the area starts one below it: a thumb on
          // rows 100 to 199 of 400 leaves 200 rows from row 200.
          return QRect(r.left(), thumb.bottom() + 1, r.width(), r.bottom() - thumb.bottom());
        }
        default:
          break;
      }
    }
  }
  return QProxyStyle::subControlRect(cc, opt, sc, w);
}

QStyle::SubControl KitStyle::hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt,
                                                   const QPoint& pt, const QWidget* w) const {
  if (cc == CC_ScrollBar || cc == CC_Slider) {
    for (SubControl sc : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
      if (cc == CC_Slider) break;
      if (subControlRect(cc, opt, sc, w).contains(pt)) return sc;
    }
    if (cc == CC_Slider) {
      if (subControlRect(cc, opt, SC_SliderHandle, w).contains(pt)) return SC_SliderHandle;
      // Points beside the thin track count as the groove too, so a tap need not hit the track
      // itself.
      return SC_SliderGroove;
    }
    return SC_None;
  }
  return QProxyStyle::hitTestComplexControl(cc, opt, pt, w);
}

int KitStyle::pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const {
  switch (m) {
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_SliderControlThickness:
      return 24;
    case PM_ScrollBarExtent:
      return 8;
    case PM_ScrollBarSliderMin:
      return 24;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
      // drawControl moves the label by the theme's pressed_shift; a shift here would be added to
      // it.
      return 0;
    case PM_DefaultFrameWidth:
      if (qobject_cast<const QAbstractScrollArea*>(w)) return 0;
      break;
    default:
      break;
  }
  return QProxyStyle::pixelMetric(m, opt, w);
}

QSize KitStyle::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                                 const QWidget* w) const {
  if (ct == CT_PushButton) {
    // Measured with the normal box whatever the state, so a press or hover does not change the
    // layout.
    const StyleBox& b = button_style_for(variation_of(w)).normal;
    const QMargins m = b.margins + shadow_pad(b);
    QSize s = size + QSize(m.left() + m.right(), m.top() + m.bottom());
    // The minimum includes the shadow's room: a 20 px text with margins of 8 and a pad of 4 above
    // and below comes to 44 and is raised to 48.
    return s.expandedTo(QSize(48, 48));
  }
  if (ct == CT_ProgressBar) return QSize(size.width(), 14);
  return QProxyStyle::sizeFromContents(ct, opt, size, w);
}

int KitStyle::styleHint(StyleHint sh, const QStyleOption* opt, const QWidget* w,
                        QStyleHintReturn* ret) const {
  if (sh == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;  // a tap on the track jumps there
  // Transient bars lie over the content and take no width from it.
  if (sh == SH_ScrollBar_Transient) return 1;
  return QProxyStyle::styleHint(sh, opt, w, ret);
}

}  // namespace tarrowen
