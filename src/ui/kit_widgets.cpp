#include "ui/kit_widgets.hpp"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QChildEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "ui/access.hpp"
#include "ui/big_text.hpp"
#include "ui/kit.hpp"
#include "ui/kit_anim.hpp"
#include "ui/kit_style.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

void Scalable::set_paint_scale(double s) {
  if (s == scale_) return;
  scale_ = s;
  if (QWidget* w = scaled_widget()) w->update();
}

namespace {

// Scales the painter about the middle of `w`.
void scale_about_centre(QPainter& p, const QWidget* w, double s) {
  const QPointF c = QRectF(w->rect()).center();
  p.translate(c);
  p.scale(s, s);
  p.translate(-c);
}

// Text laid out as the kit wraps it: at word boundaries, inside a word only when it is longer than the line.
QTextOption wrap_option(Qt::Alignment align) {
  QTextOption o(align);
  o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return o;
}

// The size of text laid out as wrap_option wraps it, `width` wide at most.
QSizeF wrapped_size(const QFont& f, const QString& text, double width) {
  QTextLayout layout(text, f);
  layout.setTextOption(wrap_option(Qt::AlignCenter));
  layout.beginLayout();
  double h = 0, w = 0;
  const double leading = QFontMetricsF(f).leading();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    w = std::max(w, line.naturalTextWidth());
    h += line.height() + (h > 0 ? leading : 0);
  }
  layout.endLayout();
  return {std::ceil(w), std::ceil(h)};
}

// A font's size in pixels, whether it was set in pixels or in points.
int px_of(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize(); }

}  // namespace

// ---- Label

Label::Label(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

void Label::set_variation(const QString& name) {
  variation_ = name;
  apply_theme();
}

void Label::set_fixed_colour(const QColor& c) {
  fixed_ = c;
  apply_theme();
}

void Label::apply_theme() {
  QColor c = fixed_;
  if (!c.isValid()) {
    const ThemeVariation* v = UiTheme::current().variation(variation_);
    c = (v && v->kind == ThemeVariation::Kind::Label) ? v->text : QColor();
  }
  QPalette pal = palette();
  if (c.isValid()) {
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    // Inside a button a label paints with the button's role.
    pal.setColor(QPalette::ButtonText, c);
    setPalette(pal);
  } else {
    // No own colour: follow the application palette (the plain label colour).
    setPalette(QPalette());
  }
  update();
}

bool Label::hasHeightForWidth() const { return wordWrap() || QLabel::hasHeightForWidth(); }

int Label::heightForWidth(int w) const { return QLabel::heightForWidth(w); }

QSize Label::sizeHint() const { return QLabel::sizeHint(); }

QSize Label::minimumSizeHint() const {
  if (!wordWrap()) return QLabel::minimumSizeHint();
  // A wrapping label may shrink to its longest word; layouts then ask heightForWidth.
  QSize s = QLabel::minimumSizeHint();
  return {std::min(s.width(), 40), s.height()};
}

// ---- ElidedLabel

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : Label(QString(), parent) {
  // The part of its row that gives way first: it asks for no width, takes what is left and elides.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setMinimumWidth(40);
  set_full(text);
}

void ElidedLabel::set_full(const QString& t) {
  if (t == full_) return;
  full_ = t;
  setToolTip(t);
  elide();
  updateGeometry();
}

void ElidedLabel::set_short(const QString& t) {
  if (t == short_) return;
  short_ = t;
  elide();
}

void ElidedLabel::set_floor_px(int px) {
  if (floor_px_ == 0) base_ = font();
  floor_px_ = px;
  elide();
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics fm(floor_px_ > 0 ? base_ : font());
  const QMargins m = contentsMargins();
  return {fm.horizontalAdvance(full_) + m.left() + m.right() + 2 * margin() + 1, Label::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {std::min(40, sizeHint().width()), Label::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* e) {
  Label::resizeEvent(e);
  elide();
}

void ElidedLabel::changeEvent(QEvent* e) {
  Label::changeEvent(e);
  if (e->type() == QEvent::FontChange && !fitting_) {
    base_ = font();
    elide();
  }
}

void ElidedLabel::elide() {
  const int room = std::max(0, width());
  QFont f = floor_px_ > 0 ? base_ : font();
  auto fits = [&](const QString& t) { return QFontMetrics(f).horizontalAdvance(t) <= room; };
  QString shown = full_;
  if (floor_px_ > 0) {
    // Smaller first, then the shorter text, then the ellipsis.
    const int full_px = px_of(f);
    const int floor = std::min(full_px, floor_px_);
    for (int px = full_px; !fits(full_) && px > floor;) f.setPixelSize(--px);
    if (!fits(full_) && !short_.isEmpty()) {
      shown = short_;
      f = base_;
      for (int px = full_px; !fits(short_) && px > floor;) f.setPixelSize(--px);
    }
    fitting_ = true;
    if (font() != f) setFont(f);
    fitting_ = false;
  } else if (!fits(full_) && !short_.isEmpty()) {
    shown = short_;
  }
  shown = QFontMetrics(f).elidedText(shown, Qt::ElideRight, room);
  if (shown != text()) setText(shown);
}

// ---- FigureLabel

FigureLabel::FigureLabel(QWidget* parent) : Label(QString(), parent) { base_ = font(); }

QString FigureLabel::full() const { return unit_.isEmpty() ? figure_ : figure_ + QLatin1Char(' ') + unit_; }

void FigureLabel::set_figure(const QString& figure, const QString& unit) {
  if (figure == figure_ && unit == unit_) return;
  const QSize hint = sizeHint(), least = minimumSizeHint();
  figure_ = figure;
  unit_ = unit;
  name();
  fit();
  if (sizeHint() != hint || minimumSizeHint() != least) updateGeometry();
}

void FigureLabel::set_spoken_unit(const QString& unit) {
  if (unit == spoken_unit_) return;
  spoken_unit_ = unit;
  name();
}

void FigureLabel::name() {
  const QString spoken =
      unit_.isEmpty() && !spoken_unit_.isEmpty() ? figure_ + QLatin1Char(' ') + spoken_unit_ : full();
  if (accessibleName() != spoken) setAccessibleName(spoken);
}

void FigureLabel::set_floor_px(int px) {
  floor_px_ = px;
  updateGeometry();
  fit();
}

int FigureLabel::floor_px() const {
  const int full_px = px_of(base_);
  return std::min(full_px, floor_px_ > 0 ? floor_px_ : std::max(10, (full_px * 3 + 2) / 4));
}

QSize FigureLabel::sizeHint() const {
  const QFontMetrics fm(base_);
  const QMargins m = contentsMargins();
  return {fm.horizontalAdvance(full()) + 2 * margin() + m.left() + m.right() + 1,
          fm.height() + 2 * margin() + m.top() + m.bottom()};
}

QSize FigureLabel::minimumSizeHint() const {
  QFont f = base_;
  f.setPixelSize(floor_px());
  const QMargins m = contentsMargins();
  return {QFontMetrics(f).horizontalAdvance(figure_) + 2 * margin() + m.left() + m.right() + 1,
          QFontMetrics(f).height() + 2 * margin() + m.top() + m.bottom()};
}

void FigureLabel::resizeEvent(QResizeEvent* e) {
  Label::resizeEvent(e);
  fit();
}

void FigureLabel::changeEvent(QEvent* e) {
  Label::changeEvent(e);
  // A font set from outside is the new full size; the ones fit() sets are not.
  if (e->type() == QEvent::FontChange && !fitting_) {
    base_ = font();
    updateGeometry();
    fit();
  }
}

void FigureLabel::fit() {
  const int room = contentsRect().width() - 2 * margin();
  QString shown = full();
  QFont f = base_;
  if (room > 0 && QFontMetrics(f).horizontalAdvance(shown) > room) {
    shown = figure_;
    // The unit word went; now the figure itself draws smaller, never below the floor.
    for (int px = px_of(base_); px > floor_px() && QFontMetrics(f).horizontalAdvance(shown) > room;)
      f.setPixelSize(--px);
  }
  fitting_ = true;
  if (font() != f) setFont(f);
  fitting_ = false;
  if (text() != shown) setText(shown);
}

bool Label::paint_big_text() {
  if (textFormat() == Qt::RichText || wordWrap() || frameWidth() != 0 || indent() > 0 || buddy() ||
      !isEnabled() || text().isEmpty())
    return false;
  const QBrush ink = palette().brush(foregroundRole());
  if (ink.style() != Qt::SolidPattern) return false;
  QPainter p(this);
  if (!BigText::wanted(p, font())) return false;
  const QRect cr = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int align = int(QStyle::visualAlignment(layoutDirection(), alignment()));
  return BigText::draw(p, cr, align, text(), font(), this, ink.color());
}

// ---- Picture

Picture::Picture(QSize natural, QWidget* parent) : QWidget(parent), natural_(natural) {
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
}

void Picture::set_natural(QSize s) {
  natural_ = s;
  updateGeometry();
}

int Picture::heightForWidth(int w) const {
  if (natural_.width() <= 0) return natural_.height();
  if (w >= natural_.width()) return natural_.height();
  return std::max(1, int(std::lround(double(w) * natural_.height() / natural_.width())));
}

QSize Picture::sizeHint() const {
  // Once laid out narrower than its natural width it asks for its scaled height.
  return {natural_.width(), laid_w_ > 0 ? heightForWidth(laid_w_) : natural_.height()};
}

QSize Picture::minimumSizeHint() const {
  const int w = std::min(natural_.width(), 120);
  return {w, heightForWidth(w)};
}

void Picture::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int before = laid_w_;
  laid_w_ = width();
  if (before != laid_w_ && heightForWidth(before) != heightForWidth(laid_w_)) updateGeometry();
}

void Label::paintEvent(QPaintEvent* e) {
  if (std::abs(scale_ - 1.0) < 1e-6) {
    if (!paint_big_text()) QLabel::paintEvent(e);
    return;
  }
  // Scaled (pop): draw the text ourselves about the centre; the label's own painter cannot be transformed.
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  scale_about_centre(p, this, scale_);
  const QRect cr = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  if (textFormat() == Qt::RichText) {
    QTextDocument doc;
    doc.setDefaultFont(font());
    doc.setDocumentMargin(0);
    doc.setHtml(text());
    doc.setTextWidth(cr.width());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.palette = palette();
    ctx.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    double top = cr.top();
    if (alignment() & Qt::AlignVCenter) top += (cr.height() - doc.size().height()) / 2.0;
    p.translate(cr.left(), top);
    doc.documentLayout()->draw(&p, ctx);
    return;
  }
  int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
  if (wordWrap()) flags |= Qt::TextWordWrap;
  // Plain text pops at a font of the scaled size (to a quarter pixel) in the
  // scaled rectangle. A scaled painter would miss the glyph caches, which are
  // kept per scale and only four of them, and fill every letter afresh in each
  // frame of the pop.
  p.resetTransform();
  const QPointF c = QRectF(rect()).center();
  const QRectF at(c + (QRectF(cr).topLeft() - c) * scale_, QRectF(cr).size() * scale_);
  QFont f = font();
  const double dpi = std::max(1, logicalDpiY());
  const double px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * dpi / 72.0;
  f.setPointSizeF(std::max(0.25, std::round(px * scale_ * 4) / 4) * 72.0 / dpi);
  const QBrush ink =
      isEnabled() ? palette().brush(foregroundRole()) : palette().brush(QPalette::Disabled, foregroundRole());
  if (!wordWrap() && isEnabled() && ink.style() == Qt::SolidPattern && BigText::wanted(p, f)) {
    // Big figures: from kept glyphs, placed to the fraction of a pixel.
    p.translate(at.topLeft());
    if (BigText::draw(p, QRect(QPoint(0, 0), at.size().toSize()), flags, text(), f, this, ink.color()))
      return;
    p.resetTransform();
  }
  p.setFont(f);
  p.setPen(QPen(ink, 1));
  p.drawText(at, flags, text());
}

// ---- Panel

Panel::Panel(const QString& variation, QWidget* parent) : QFrame(parent), variation_(variation) {
  setFrameShape(QFrame::NoFrame);
  setAttribute(Qt::WA_TranslucentBackground, false);
}

void Panel::set_variation(const QString& name) {
  variation_ = name;
  apply_theme();
}

static const StyleBox& panel_box(const QString& name) {
  const Theme& t = UiTheme::current();
  if (const ThemeVariation* v = t.variation(name); v && v->kind == ThemeVariation::Kind::Panel) return v->box;
  return t.panel;
}

// The box's inner margins plus the room its shadow needs.
static QMargins panel_margins(const QString& name) {
  const StyleBox& b = panel_box(name);
  return b.margins + shadow_pad(b);
}

void Panel::apply_theme() {
  if (layout()) layout()->setContentsMargins(panel_margins(variation_));
  update();
}

bool Panel::event(QEvent* e) {
  // A layout is still being made when it is added as a child, so its margins are set once it asks for a
  // layout.
  if ((e->type() == QEvent::LayoutRequest || e->type() == QEvent::Polish) && layout()) {
    const QMargins m = panel_margins(variation_);
    if (layout()->contentsMargins() != m) layout()->setContentsMargins(m);
  }
  return QFrame::event(e);
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (std::abs(scale_ - 1.0) > 1e-6) scale_about_centre(p, this, scale_);
  const StyleBox& b = panel_box(variation_);
  paint_box(p, QRectF(rect().marginsRemoved(shadow_pad(b))), b);
}

// ---- Button

Button::Button(const QString& text, const QString& variation, QWidget* parent)
    : QPushButton(text, parent), variation_(variation) {
  Access::install();
  setProperty("variation", variation);
  setAttribute(Qt::WA_Hover, true);
  setFocusPolicy(Qt::NoFocus);
  setIconSize(QSize(20, 20));
  // It may be laid out narrower than its text (it wraps), never forced past its row.
  QSizePolicy sp = sizePolicy();
  sp.setHorizontalPolicy(QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  connect(this, &QPushButton::pressed, this, [this] {
    if (!squeeze_ || UiTheme::display().reduce_motion) return;
    Kit::detail::scale_tween(this, {{0.94, Kit::MOTION.press, QEasingCurve::OutBack}});
  });
  connect(this, &QPushButton::released, this, [this] {
    if (!squeeze_ || UiTheme::display().reduce_motion) {
      set_paint_scale(1.0);
      return;
    }
    Kit::detail::scale_tween(this, {{1.0, Kit::MOTION.release, QEasingCurve::OutBack}});
  });
}

void Button::set_variation(const QString& name) {
  variation_ = name;
  setProperty("variation", name);
  apply_theme();
}

void Button::apply_theme() {
  updateGeometry();
  update();
}

void Button::enterEvent(QEnterEvent* e) {
  hovered_ = true;
  QPushButton::enterEvent(e);
  update();
}

void Button::leaveEvent(QEvent* e) {
  hovered_ = false;
  QPushButton::leaveEvent(e);
  update();
}

int Button::one_line_floor(int px) { return std::max(12, (px * 3 + 2) / 4); }

std::pair<QFont, bool> Button::text_font_for(int width_for_text) const {
  QFont f = font();
  if (!one_line_) return {f, true};
  if (elide_) return {f, false};
  const int full = px_of(f);
  const int floor = std::min(full, one_line_floor(full));
  // Shrunk a pixel at a time until the line fits; below the floor the text wraps at the floor size.
  for (int px = full; px >= floor; --px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).horizontalAdvance(text()) <= width_for_text) return {f, false};
  }
  return {f, true};
}

QSize Button::content_size(int width_for_text) const {
  const bool has_icon = !icon().isNull();
  const int icon_w = has_icon ? iconSize().width() + (text().isEmpty() ? 0 : 6) : 0;
  int tw = 0, th = 0;
  if (!text().isEmpty()) {
    const int avail = std::max(1, width_for_text - icon_w);
    const auto [f, wraps] = text_font_for(avail);
    const QFontMetrics fm(f);
    if (!wraps) {
      tw = std::min(fm.horizontalAdvance(text()), elide_ ? avail : 1 << 20);
      th = fm.height();
    } else {
      const QSizeF r = wrapped_size(f, text(), avail);
      tw = int(r.width());
      th = int(r.height());
    }
  }
  return {tw + icon_w, std::max(th, has_icon ? iconSize().height() : 0)};
}

// Inner margins plus the shadow room of the normal state (kept in every state so nothing jumps).
static QMargins button_margins(const ButtonStyle& s) { return s.normal.margins + shadow_pad(s.normal); }

QSize Button::sizeHint() const {
  const QMargins m = button_margins(button_style_for(variation_));
  const int mw = m.left() + m.right(), mh = m.top() + m.bottom();
  // A one-line button asks for its whole line; a wrapping one for lines of at most 300 px.
  const QSize c = content_size(one_line_ ? (1 << 20) : 300);
  const int pad = 2 * tap_pad_;
  const int w = std::max(min_h_, c.width() + mw + pad);
  // Once laid out narrower than it asks, it asks for the height of all its lines at that width, so a
  // row that cannot grow it by height-for-width still does not clip them.
  const int h =
      laid_w_ > 0 && laid_w_ < w ? heightForWidth(laid_w_) : std::max(min_h_, c.height() + mh + pad);
  return {w, h};
}

QSize Button::minimumSizeHint() const {
  const QMargins m = button_margins(button_style_for(variation_));
  // A button gives way down to its widest word, never breaking one: an eliding button to a few letters.
  const int least = elide_ ? m.left() + m.right() + 2 * tap_pad_ +
                                 QFontMetrics(font()).horizontalAdvance(QStringLiteral("MMMM"))
                           : least_unbroken_width();
  return {std::min(sizeHint().width(), least), min_h_};
}

int Button::least_unbroken_width() const {
  const QMargins m = button_margins(button_style_for(variation_));
  const int icon_w = icon().isNull() ? 0 : iconSize().width() + (text().isEmpty() ? 0 : 6);
  // In the font it wraps with (a one-line button wraps at its floor size), measured as the wrapping
  // layout measures, in fractions, so the word is never a hair too wide.
  const QFontMetricsF fm(text_font_for(0).first);
  int word = 0;
  for (const QString& w : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    word = std::max(word, int(std::ceil(fm.horizontalAdvance(w))) + 1);
  return m.left() + m.right() + 2 * tap_pad_ + icon_w + word;
}

int Button::heightForWidth(int w) const {
  const QMargins m = button_margins(button_style_for(variation_));
  const int mw = m.left() + m.right(), mh = m.top() + m.bottom();
  const int pad = 2 * tap_pad_;
  return std::max(min_h_, content_size(w - mw - pad).height() + mh + pad);
}

void Button::resizeEvent(QResizeEvent* e) {
  QPushButton::resizeEvent(e);
  const int before = laid_w_;
  laid_w_ = width();
  if (before != laid_w_ && (before == 0 || heightForWidth(before) != heightForWidth(laid_w_)))
    updateGeometry();
}

void Button::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (std::abs(scale_ - 1.0) > 1e-6) scale_about_centre(p, this, scale_);
  const ButtonStyle& s = button_style_for(variation_);
  ButtonState st;
  st.enabled = isEnabled();
  st.down = isDown() || isChecked();
  st.hover = hovered_ && isEnabled();
  const StyleBox& b = button_box(s, st);
  const QRectF frame(rect()
                         .marginsRemoved(shadow_pad(s.normal))
                         .marginsRemoved(QMargins(tap_pad_, tap_pad_, tap_pad_, tap_pad_)));
  paint_box(p, frame, b);
  // A pressed solid button's box moves its content 2 px down through its own margins.
  const QRectF content = b.content(frame);
  const QColor ink = ink_.isValid() && st.enabled ? ink_ : button_ink(s, st);
  const bool has_icon = !icon().isNull();
  const QSize isz = iconSize();
  const QSize c = content_size(int(content.width()));
  QRectF area(content.center().x() - c.width() / 2.0, content.center().y() - c.height() / 2.0, c.width(),
              c.height());
  if (has_icon) {
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pm = icon().pixmap(isz, devicePixelRatioF(), mode);
    const QRectF ir(area.left(), area.center().y() - isz.height() / 2.0, isz.width(), isz.height());
    if (!isEnabled()) p.setOpacity(0.5);
    p.drawPixmap(ir, pm, QRectF(pm.rect()));
    p.setOpacity(1.0);
    area.setLeft(ir.right() + (text().isEmpty() ? 0 : 6));
  }
  if (!text().isEmpty()) {
    QRectF line = content;
    if (has_icon) line.setLeft(std::max(content.left(), area.left()));
    const auto [f, wraps] = text_font_for(int(line.width()));
    p.setPen(ink);
    p.setFont(f);
    if (!wraps) {
      // Cut with an ellipsis instead when asked to, at the button's own size.
      const QString shown =
          elide_ ? QFontMetrics(f).elidedText(text(), Qt::ElideRight, int(line.width())) : text();
      QTextOption o(has_icon ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      o.setWrapMode(QTextOption::NoWrap);
      p.drawText(line, shown, o);
    } else {
      p.drawText(area.adjusted(-1, 0, 1, 0), text(), wrap_option(Qt::AlignCenter));
    }
  }
}

// ---- Hairline

Hairline::Hairline(Qt::Orientation o, QWidget* parent) : QWidget(parent), orientation_(o) {
  setProperty("kit_group", "hairlines");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  colour_ = UiTheme::at_alpha(UiTheme::P.text, 0.1);
  if (o == Qt::Horizontal) {
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    setFixedWidth(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
}

void Hairline::set_colour(const QColor& c) {
  colour_ = c;
  update();
}

QSize Hairline::sizeHint() const { return orientation_ == Qt::Horizontal ? QSize(40, 6) : QSize(1, 40); }

void Hairline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (orientation_ == Qt::Horizontal) {
    p.fillRect(QRect(0, height() / 2, width(), 1), colour_);
  } else {
    if (height() > 28) p.fillRect(QRect(0, 14, 1, height() - 28), colour_);
  }
}

// ---- Steady

Steady::Steady(QWidget* inner, QWidget* parent) : QWidget(parent), inner_(inner) {
  // The same policy and bounds as the widget held, so a layout places the holder as it would that widget.
  setSizePolicy(inner->sizePolicy());
  setMinimumSize(inner->minimumSize());
  setMaximumSize(inner->maximumSize());
  inner->setParent(this);
  last_ = hints();
}

Steady::Hints Steady::hints() const {
  return {sizeHint(), minimumSizeHint(), hasHeightForWidth() ? heightForWidth(width()) : -1};
}

bool Steady::event(QEvent* e) {
  // The held widget asks for a new layout (a new text, font or visibility), or a holder
  // that was out of view comes back: pass it on only if the size it asks for moved.
  if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) {
    const Hints now = hints();
    if (!(now == last_)) {
      last_ = now;
      updateGeometry();
    }
  }
  return QWidget::event(e);
}

void Steady::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  inner_->setGeometry(rect());
  last_ = hints();
}

// ---- Box

Box::Box(Qt::Orientation o, int gap, QWidget* parent) : QWidget(parent) {
  auto* lay = new QBoxLayout(o == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(gap);
}

QBoxLayout* Box::box_layout() const { return static_cast<QBoxLayout*>(layout()); }

void Box::add(QWidget* w, int stretch, Qt::Alignment align) { box_layout()->addWidget(w, stretch, align); }

void Box::add_stretch(int stretch) { box_layout()->addStretch(stretch); }

void Box::add_spacing(int px) { box_layout()->addSpacing(px); }

// ---- FlowLayout

FlowLayout::FlowLayout(QWidget* parent, int h_gap, int v_gap)
    : QLayout(parent), h_gap_(h_gap), v_gap_(v_gap) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }
int FlowLayout::count() const { return int(items_.size()); }
QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}
QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int w) const { return arrange(QRect(0, 0, w, 0), false); }

void FlowLayout::setGeometry(const QRect& r) {
  QLayout::setGeometry(r);
  arrange(r, true);
}

QSize FlowLayout::sizeHint() const {
  // One row of everything; heightForWidth gives the real height once the width is known.
  int w = 0, h = 0;
  for (QLayoutItem* item : items_) {
    const QSize s = item->sizeHint();
    w += s.width() + (w ? h_gap_ : 0);
    h = std::max(h, s.height());
  }
  return {w, h};
}

QSize FlowLayout::minimumSize() const {
  QSize s;
  for (QLayoutItem* item : items_) s = s.expandedTo(item->minimumSize());
  return s;
}

int FlowLayout::arrange(const QRect& r, bool apply) const {
  int x = r.x(), y = r.y(), row_h = 0;
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    if (x > r.x() && x + s.width() > r.right() + 1) {
      x = r.x();
      y += row_h + v_gap_;
      row_h = 0;
    }
    // An item wider than the whole row gets the row's width and the height it needs at that width.
    const int w = std::min(s.width(), r.width());
    const int h = w < s.width() && item->hasHeightForWidth() ? std::max(s.height(), item->heightForWidth(w))
                                                             : s.height();
    if (apply) item->setGeometry(QRect(QPoint(x, y), QSize(w, h)));
    x += w + h_gap_;
    row_h = std::max(row_h, h);
  }
  return y + row_h - r.y();
}

FlowRow::FlowRow(QWidget* parent) : QWidget(parent) {
  new FlowLayout(this, 6, 6);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
}

FlowLayout* FlowRow::flow() const { return static_cast<FlowLayout*>(layout()); }

// ---- Dot

Dot::Dot(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setMinimumSize(10, 10);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Dot::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPointF c = QRectF(rect()).center();
  p.setBrush(UiTheme::P.bg);
  p.drawEllipse(c, 5.0, 5.0);
  p.setBrush(UiTheme::P.accent);
  p.drawEllipse(c, 3.0, 3.0);
}

// ---- Badge

Badge::Badge(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setMinimumSize(22, 18);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  hide();
}

void Badge::set_count(int n) {
  count_ = std::max(0, n);
  setVisible(count_ > 0);
  update();
}

QString Badge::text() const {
  if (count_ <= 0) return {};
  return count_ >= 10 ? QStringLiteral("9+") : QString::number(count_);
}

QColor Badge::ink() {
  const QColor accent = UiTheme::P.accent;
  const QColor outline = UiTheme::P.outline;
  const QColor white(255, 255, 255);
  return UiTheme::contrast(white, accent) >= UiTheme::contrast(outline, accent) ? white : outline;
}

void Badge::paintEvent(QPaintEvent*) {
  if (count_ <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = UiTheme::current().default_font;
  f.setPixelSize(11);
  const QFontMetricsF fm(f);
  const QString t = text();
  const double w = std::max(16.0, fm.horizontalAdvance(t) + 8.0);
  const QRectF pill(width() / 2.0 - w / 2.0, height() / 2.0 - 8.0, w, 16.0);
  p.setPen(Qt::NoPen);
  p.setBrush(UiTheme::P.bg);
  p.drawRoundedRect(pill.adjusted(-2, -2, 2, 2), 11, 11);
  p.setBrush(UiTheme::P.accent);
  p.drawRoundedRect(pill, 9, 9);
  p.setFont(f);
  p.setPen(ink());
  const double baseline = pill.top() + (16.0 + fm.ascent() - fm.descent()) / 2.0;
  p.drawText(QPointF(pill.center().x() - fm.horizontalAdvance(t) / 2.0, baseline), t);
}

}  // namespace tarrowen
