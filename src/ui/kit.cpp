/*
 * Makes the widgets the screens are built from and gives them fonts, colours and sizes from the
 * theme. Plain labels go through dress, which picks the font; rich text goes through
 * markup_to_html, which cuts out the lists and leaves the rest to inline_html. Small event
 * filters, each owned by the widget it serves, refit fonts and widths when sizes change. Theme
 * values are read when a widget is made, so the theme has to be in place before these functions
 * are called. The scale animations at the end keep one running tween per widget, found again by
 * its object name.
 */
#include "ui/kit.hpp"

#include <QAbstractAnimation>
#include <QBoxLayout>
#include <QEvent>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <cmath>

#include "ui/icons.hpp"
#include "ui/kit_anim.hpp"
#include "ui/style_box.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::Kit {

// A function body runs on each call, so its text is as fresh as the call; an empty function gives
// an empty string. Otherwise the body must hold a QString.
QString InfoBody::text() const {
  if (const auto* fn = std::get_if<std::function<QString()>>(&body_)) return *fn ? (*fn)() : QString();
  return std::get<QString>(body_);
}

// ---- markup

QString escape(const QString& text) {
  // Only the opening bracket needs replacing, since no tag can start without it. A player's "[b]"
  // becomes "[lb]b]", which inline_html turns back into the visible characters "[b]".
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == '[')
      out += QStringLiteral("[lb]");
    else
      out += c;
  }
  return out;
}

// Values are escaped as they go in, so brackets in them show as text and cannot open a tag. Every
// occurrence of a key in braces is replaced; a key the markup lacks changes nothing.
QString fill(QString markup, const std::vector<std::pair<QString, QString>>& values) {
  for (const auto& [key, value] : values) markup.replace("{" + key + "}", escape(value));
  return markup;
}

namespace {

// Inline markup of one run of text ([b], [i], [lb], line breaks) as HTML.
QString inline_html(const QString& s) {
  QString out;
  int i = 0;
  const int n = int(s.size());
  while (i < n) {
    const QChar c = s[i];
    if (c == '[') {
      // No tag here is the start of another, so the order of the table does not matter. Tags are
      // translated one by one and pairs are not checked: the markup must close what it opens.
      static const std::pair<const char*, const char*> TAGS[] = {
          {"[b]", "<span style=\"font-weight:800\">"},
          {"[/b]", "</span>"},
          {"[i]", "<span style=\"font-style:italic\">"},
          {"[/i]", "</span>"},
          {"[lb]", "["}};
      bool matched = false;
      for (const auto& [tag, html] : TAGS) {
        const QString t = QString::fromLatin1(tag);
        // Near the end of the text mid returns fewer characters, which cannot equal the tag, so no
        // bounds check is needed.
        if (s.mid(i, t.size()) == t) {
          out += QString::fromLatin1(html);
          i += int(t.size());
          matched = true;
          break;
        }
      }
      // i already stands past the tag, so the increment at the bottom must be skipped. A bracket
      // that starts no known tag falls through and is shown as it is.
      if (matched) continue;
      out += '[';
    } else if (c == '\n') {
      out += QStringLiteral("<br>");
    } else if (c == '<') {
      out += QStringLiteral("&lt;");
    } else if (c == '>') {
      out += QStringLiteral("&gt;");
    } else if (c == '&') {
      out += QStringLiteral("&amp;");
    } else if (c == '"') {
      out += QStringLiteral("&quot;");
    } else {
      out += c;
    }
    ++i;
  }
  return out;
}

QString bullet_list(const QString& body) {
  QString out = QStringLiteral(
      "<table cellspacing=\"0\" cellpadding=\"0\" style=\"margin-top:3px; margin-bottom:3px\">");
  for (const QString& line : body.split('\n')) {
    // The line breaks just after the opening and just before the closing list tag leave blank
    // lines in the split; without this they would become empty bullets.
    if (line.trimmed().isEmpty()) continue;
    out +=
        QStringLiteral(
            "<tr><td width=\"18\" style=\"padding-left:4px\">&#8226;</td><td style=\"padding-bottom:3px\">") +
        inline_html(line.trimmed()) + QStringLiteral("</td></tr>");
  }
  return out + QStringLiteral("</table>");
}

}  // namespace

// Alternates between running text and lists: what stands before a list goes to inline_html, the
// list's inside to bullet_list, and i moves past both. Lists do not nest, as the first closing tag
// ends the list.
QString markup_to_html(const QString& markup) {
  QString out;
  int i = 0;
  while (i < markup.size()) {
    const int open = int(markup.indexOf(QStringLiteral("[ul]"), i));
    if (open < 0) {
      out += inline_html(markup.mid(i));
      break;
    }
    QString before = markup.mid(i, open - i);
    if (before.endsWith('\n')) before.chop(1);  // the list is a block of its own
    out += inline_html(before);
    const int close = int(markup.indexOf(QStringLiteral("[/ul]"), open + 4));
    // A list that is never closed runs to the end of the markup. The 4 and 5 here are the lengths
    // of the opening and closing list tags.
    const int end = close < 0 ? int(markup.size()) : close;
    out += bullet_list(markup.mid(open + 4, end - open - 4));
    i = close < 0 ? int(markup.size()) : close + 5;
    // Drops one line break after the list, like the one before it. Of the blank line between two
    // paragraphs, one break is left to make the gap.
    if (i < markup.size() && markup[i] == '\n') ++i;
  }
  return out;
}

// ---- factories

namespace {

// Rounds to whole pixels: 17 at a text scale of 1.15 is 19.55 and becomes 20.
int scaled(int size, bool scalable) {
  const double k = scalable ? UiTheme::display().text_scale : 1.0;
  return int(std::lround(size * k));
}

}  // namespace

namespace {
// The kit's font and colour for a label of `size`.
Label* dress(Label* l, int size, bool dim, bool scalable) {
  // The heading font is chosen by the size asked for, before scaling: 16 at a scale of 1.25 is
  // drawn at 20 px but keeps the body font. At 17 and a scale of 1 no font is set at all, and the
  // label stays with what the theme gives it.
  const double k = scalable ? UiTheme::display().text_scale : 1.0;
  if (size >= 18 && UiTheme::HEADING) {
    QFont f = *UiTheme::HEADING;
    f.setPixelSize(scaled(size, scalable));
    l->setFont(f);
  } else if (size != 17 || k != 1.0) {
    QFont f;  // only the size: family and weight follow the theme
    f.setPixelSize(scaled(size, scalable));
    l->setFont(f);
  }
  if (dim) l->set_variation(QStringLiteral("DimLabel"));
  return l;
}
}  // namespace

// The label has no parent yet; the caller must place it in a widget that will own it. The same
// holds for the other factories here.
Label* label(const QString& text, int size, bool dim, bool scalable) {
  return dress(new Label(text), size, dim, scalable);
}

ElidedLabel* elided(const QString& text, int size, bool dim) {
  auto* l = new ElidedLabel();
  dress(l, size, dim, true);
  l->set_full(text);
  return l;
}

FigureLabel* figure(const QString& figure, const QString& unit, int size, bool dim, bool scalable) {
  auto* l = new FigureLabel();
  dress(l, size, dim, scalable);
  l->set_figure(figure, unit);
  return l;
}

// The name alone has a stretch factor, so spare width goes to it and not to the widgets after it.
Box* name_row(ElidedLabel* name, const std::vector<QWidget*>& rest, int gap) {
  Box* row = hbox(gap);
  row->add(name, 1, Qt::AlignVCenter);
  for (QWidget* w : rest) row->add(w, 0, Qt::AlignVCenter);
  return row;
}

Label* para(const QString& text, int size, bool dim) {
  Label* l = label(text, size, dim);
  l->setWordWrap(true);
  return l;
}

namespace {
// Follows the label's width: the widest word decides the pixel size, never above the one it was made with.
class WordFit : public QObject {
 public:
  // The label owns the filter, so label_ stays valid for the filter's life. The font's present
  // pixel size becomes the upper limit; a font sized in points reports -1, and fit then does
  // nothing.
  WordFit(Label* l, int min_px) : QObject(l), label_(l), full_px_(l->font().pixelSize()), min_px_(min_px) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) fit();
    // The event is watched, not consumed: the label must still handle its own resize.
    return false;
  }
  // Starts from the full size each time, so the text grows back when the label widens. If a word
  // is 80 px wide at size 20 and the room is 60, the size drops step by step to about 15. At
  // min_px_ the search stops whether or not the words fit.
  void fit() {
    const int room = label_->contentsRect().width();
    if (room <= 0 || full_px_ <= 0) return;
    QFont f = label_->font();
    int px = full_px_;
    // A wrapping label needs its widest word to fit; one that keeps one line, the whole line.
    const QStringList words = label_->wordWrap() ? label_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)
                                                 : QStringList{label_->text()};
    for (; px > min_px_; --px) {
      f.setPixelSize(px);
      const QFontMetrics fm(f);
      bool fits = true;
      for (const QString& w : words) fits = fits && fm.horizontalAdvance(w) <= room;
      if (fits) break;
    }
    // setFont can bring on a new layout and another resize, which calls fit again; leaving an
    // unchanged size alone lets that settle.
    if (label_->font().pixelSize() != px) {
      f.setPixelSize(px);
      label_->setFont(f);
    }
  }

 private:
  Label* label_;
  int full_px_, min_px_;
};
}  // namespace

// Call it after the label's font is set, because the filter takes that size as its maximum.
void shrink_to_fit(Label* l, int min_px) {
  if (!l) return;
  l->installEventFilter(new WordFit(l, min_px));
}

Label* kicker(const QString& text) {
  Label* l = label(text.toUpper(), 12);
  l->set_variation(QStringLiteral("Kicker"));
  return l;
}

QString info_name(const QString& title) {
  // Only a capital followed by a small letter is lowered, so a title starting "XP" or "A " keeps
  // its capital.
  QString t = title.trimmed();
  // "Your journey" reads "About your journey"; a word in capitals keeps them.
  if (t.size() > 1 && t[0].isUpper() && t[1].isLower()) t[0] = t[0].toLower();
  return QStringLiteral("About %1").arg(t);
}

Button* info(const QString& title, InfoBody body) {
  auto* b = new Button(QStringLiteral("i"), QStringLiteral("InfoButton"));
  // "i" says nothing to a screen reader: it says what it explains.
  b->setAccessibleName(info_name(title));
  // A 30 px mark inside a 44 px target: a finger finds it without it looming over the card.
  b->set_min_height(44);
  b->setFixedSize(44, 44);
  // 7 px on each side of the 30 px mark make up the 44 px target.
  b->set_tap_pad(7);
  b->setFocusPolicy(Qt::NoFocus);
  QFont f = UiTheme::HEADING ? *UiTheme::HEADING : QFont();
  f.setPixelSize(15);  // fixed: the text scale does not change the mark
  b->setFont(f);
  // The host is looked up at the tap, not when the button is made, so the button can be placed in
  // its parent later. The nearest ancestor that is an InfoHost opens the popup; with none, the tap
  // does nothing. The body's text is also fetched at this moment, so a function body shows current
  // values.
  QObject::connect(b, &QPushButton::clicked, b, [b, title, body = std::move(body)] {
    for (QWidget* w = b->parentWidget(); w; w = w->parentWidget()) {
      if (auto* host = dynamic_cast<InfoHost*>(w)) {
        host->open_info(title, body.text());
        return;
      }
    }
  });
  return b;
}

Box* kicker_info(const QString& text, const QString& title, InfoBody body) {
  Box* row = hbox(6);
  row->add(kicker(text), 1, Qt::AlignVCenter);
  row->add(info(title, std::move(body)), 0, Qt::AlignRight | Qt::AlignVCenter);
  return row;
}

namespace {
// A chip's text: one line where its row has room, wrapped onto more where it has not.
class ChipText : public Label {
 public:
  explicit ChipText(const QString& text) : Label(text) { setWordWrap(true); }
  // The width is that of the whole text on one line, with a pixel to spare. At a width of 65536
  // nothing has to wrap, so heightForWidth gives the unwrapped height.
  QSize sizeHint() const override {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 1, heightForWidth(1 << 16)};
  }
  // Lets a layout squeeze the text down to 40 px, where it wraps; a text that needs just 25 px
  // keeps 25 as its minimum.
  QSize minimumSizeHint() const override { return {std::min(40, sizeHint().width()), sizeHint().height()}; }
};
}  // namespace

Panel* chip(const QString& text, const QString& icon, int size) {
  auto* p = new Panel(QStringLiteral("Chip"));
  p->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* lay = new QHBoxLayout(p);
  lay->setSpacing(4);
  if (!icon.isEmpty()) lay->addWidget(Icons::rect(icon, 16), 0, Qt::AlignVCenter);
  // The font has to be set before shrink_to_fit reads it as the upper limit.
  Label* l = dress(new ChipText(text), size, false, true);
  shrink_to_fit(l, 10);  // a word wider than the chip can be draws smaller
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A chip's figure may be rewritten in place: at the same size it repaints without a new layout.
  auto* held = new Steady(l);
  held->setAttribute(Qt::WA_TransparentForMouseEvents);
  lay->addWidget(held, 0, Qt::AlignVCenter);
  // Its own width where the row has room; narrower than its text, it wraps and grows taller.
  p->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return p;
}

// Fills a new row through set_chips, so first filling and later refilling build chips the same
// way.
FlowRow* chips(const std::vector<ChipItem>& items, int size) {
  auto* row = new FlowRow();
  set_chips(row, items, size);
  return row;
}

void set_chips(FlowRow* row, const std::vector<ChipItem>& items, int size) {
  if (!row) return;
  FlowLayout* flow = row->flow();
  // takeAt hands over the layout item, and deleting the item does not delete its widget, so both
  // are deleted. Pointers to the former chips are invalid from here on.
  while (QLayoutItem* item = flow->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (const ChipItem& it : items) flow->addWidget(chip(it.text, it.icon, size));
  row->updateGeometry();
}

Label* rich(const QString& markup, int size, bool dim) {
  auto* l = new Label();
  // Set explicitly so that Qt does not guess the format: text with entities but no tags could
  // otherwise be taken for plain text and show them raw.
  l->setTextFormat(Qt::RichText);
  l->setText(markup_to_html(markup));
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  l->setFocusPolicy(Qt::NoFocus);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);  // touches go on to the parent
  l->setOpenExternalLinks(false);
  l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
  QFont f = UiTheme::_font(UiTheme::BODY_FILE, 600, true);
  f.setPixelSize(scaled(size, true));
  l->setFont(f);
  // Read from the palette once, when the label is made.
  const QColor c = dim ? UiTheme::P.text_dim : UiTheme::P.text;
  l->set_fixed_colour(c);
  return l;
}

Button* button(const QString& text, const QString& variation) { return new Button(text, variation); }

Panel* panel(const QString& variation) { return new Panel(variation); }

Hairline* divider() { return new Hairline(Qt::Horizontal); }

Hairline* vdivider() { return new Hairline(Qt::Vertical); }

Box* vbox(int gap) { return new Box(Qt::Vertical, gap); }

Box* hbox(int gap) { return new Box(Qt::Horizontal, gap); }

namespace {
// Keeps a widget's width limits in step with another widget's width. It belongs to the sized
// widget and stores no pointer to the host, so either may be destroyed first.
class HostWidth : public QObject {
 public:
  HostWidth(QWidget* w, QWidget* host, int least, int most, int side)
      : QObject(w), w_(w), least_(least), most_(most), side_(side) {
    host->installEventFilter(this);
    apply(host->width());
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize) apply(static_cast<QWidget*>(o)->width());
    return false;
  }

 private:
  // With least 300, most 480 and side 32, a host of 360 leaves room for 328 and gives limits of
  // 300 to 328; a host of 300 gives 268 for both. The outer max keeps the maximum from falling
  // below the minimum when most is smaller than least.
  void apply(int host_w) {
    const int room = std::max(0, host_w - side_);
    w_->setMinimumWidth(std::min(least_, room));
    w_->setMaximumWidth(std::max(std::min(least_, room), std::min(most_, room)));
  }
  QWidget* w_;
  int least_, most_, side_;
};
}  // namespace

void follow_host_width(QWidget* w, QWidget* host, int least, int most, int side) {
  if (w && host) new HostWidth(w, host, least, most, side);
}

// Takes the wider of the left and right shadow margins. A theme with no "Card" variation, or one
// that is not a panel, falls back to the plain panel's box.
int card_side_inset() {
  const Theme& t = UiTheme::current();
  const ThemeVariation* v = t.variation(QStringLiteral("Card"));
  const StyleBox& b = v && v->kind == ThemeVariation::Kind::Panel ? v->box : t.panel;
  const QMargins m = shadow_pad(b);
  return std::max(m.left(), m.right());
}

void recolour_hairlines(QWidget* root) {
  if (!root) return;
  const QColor c = UiTheme::at_alpha(UiTheme::P.text, 0.1);
  // findChildren leaves out the root itself, so it is handled on its own.
  if (auto* h = qobject_cast<Hairline*>(root)) h->set_colour(c);
  for (Hairline* h : root->findChildren<Hairline*>()) h->set_colour(c);
}

// ---- scale animations

namespace detail {

// Plays the steps one after another on the widget's paint scale, replacing a tween still running.
// A widget that is not Scalable is left alone.
void scale_tween(QWidget* w, const std::vector<ScaleStep>& steps) {
  auto* s = dynamic_cast<Scalable*>(w);
  if (!s || steps.empty()) return;
  static const QString TAG = QStringLiteral("kit_scale_tween");
  if (auto* old = w->findChild<QAbstractAnimation*>(TAG, Qt::FindDirectChildrenOnly)) {
    // The name goes first: the stopped group is deleted later, from the event loop, and until then
    // a new call could find it in place of the live one.
    old->setObjectName(QString());
    old->stop();  // deletes itself when stopped
  }
  auto* group = new QSequentialAnimationGroup(w);
  group->setObjectName(TAG);
  // Starting from the scale now shown avoids a jump when a tween is cut short.
  double from = s->paint_scale();
  for (const ScaleStep& st : steps) {
    QVariantAnimation* a =
        Tween::make(group, from, st.target, st.seconds,
                    st.easing == QEasingCurve::OutBack ? Tween::back_out() : QEasingCurve(st.easing));
    // With w as the context, the connection ends when the widget is destroyed, so s is not used
    // after that.
    QObject::connect(a, &QVariantAnimation::valueChanged, w,
                     [s](const QVariant& v) { s->set_paint_scale(v.toDouble()); });
    group->addAnimation(a);
    from = st.target;
  }
  group->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace detail

// Swells to 1.18 and settles at 1.0. A second pop halfway, say at 1.1, goes on from there and
// still ends at 1.0.
void pop(QWidget* w) {
  if (UiTheme::display().reduce_motion || !w) return;
  detail::scale_tween(
      w, {{1.18, MOTION.pop_up, QEasingCurve::OutQuad}, {1.0, MOTION.pop_down, QEasingCurve::OutBack}});
}

// isVisible stays true for a widget scrolled out of view, so its rectangle is also clipped by each
// ancestor up to the window. A widget 40 px high at y 500 in a parent 400 px high has nothing left
// and gives false; a part still showing gives true. Siblings lying on top are not considered.
bool on_screen(const QWidget* w) {
  if (!w || !w->isVisible()) return false;
  QRect r = w->rect();
  for (const QWidget* at = w; !at->isWindow() && at->parentWidget(); at = at->parentWidget()) {
    // r must be moved into the parent's coordinates before it is cut to the parent's rectangle.
    r.translate(at->pos());
    r &= at->parentWidget()->rect();
    if (r.isEmpty()) return false;
  }
  return !r.isEmpty();
}

}  // namespace tarrowen::Kit
