/*
 * Builds the modal elements of a screen on its overlay layer and takes them off again. A bottom
 * sheet replaces whatever the overlay holds: the old offset is read, the overlay cleared, then a
 * dim and the new sheet are added, and the scroller gets its final height once layout has run. The
 * info dialog and cards are stacked on top without clearing. Clearing either drops elements at
 * once or hands them to the leaving layer, where they fade before being deleted.
 */
#include "shell/sheet_host.hpp"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "shell/overlay_layer.hpp"
#include "ui/choice_row.hpp"
#include "ui/icons.hpp"
#include "ui/tween.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

/// A black rectangle over the whole screen; a press on it (not on a child) runs `on_press`.
class DimRect : public QWidget {
 public:
  DimRect(QColor colour, std::function<void()> on_press) : colour_(colour), on_press_(std::move(on_press)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), colour_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();  // the overlay takes every press while it shows anything
    // Presses that a child leaves unhandled travel up to this widget. Without this test, touching
    // an empty spot of a dialog laid inside it would count as a press beside the dialog.
    if (childAt(e->position().toPoint())) return;
    if (on_press_) {
      // Runs a copy, so the callable stays alive even if running it destroys this widget.
      auto f = on_press_;
      f();
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }

 private:
  QColor colour_;
  std::function<void()> on_press_;
};

// The scroll area takes ownership of the content and keeps it at the viewport's width, so text
// wraps and scrolling is vertical only.
QScrollArea* make_scroll(QWidget* content) {
  auto* sa = new QScrollArea();
  sa->setWidgetResizable(true);
  sa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sa->setFrameShape(QFrame::NoFrame);
  sa->setAutoFillBackground(false);
  sa->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  sa->setWidget(content);
  return sa;
}

// The height the content wants at this width. Pending layout changes are applied first, and
// wrapping content is asked for its height at that width, since its plain size hint may assume
// another one.
int content_height(QWidget* content, int width) {
  if (QLayout* l = content->layout()) {
    l->activate();
    return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
  }
  return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
}

}  // namespace

// The screen and both layers are held by reference and must outlive the host. The inset is a
// function, asked anew for each sheet.
SheetHost::SheetHost(QWidget& screen, OverlayLayer& overlay, OverlayLayer& leaving,
                     std::function<double()> safe_bottom)
    : screen_(screen), overlay_(overlay), leaving_(leaving), safe_bottom_(std::move(safe_bottom)) {}

// Without tap_closes the handler does nothing, but the rectangle still swallows the press, so
// nothing beneath it reacts.
QWidget* SheetHost::dim(bool tap_closes, QColor colour) {
  QPointer<QWidget> self(&screen_);
  auto* dim = new DimRect(colour.isValid() ? colour : QColor(0, 0, 0, 140),
                          tap_closes ? std::function<void()>([self, this] {
                            if (self) clear(true);
                          })
                                     : std::function<void()>([] {}));
  dim->setObjectName(QStringLiteral("dim"));
  overlay_.add(dim, OverlayLayer::Place::Fill);
  return dim;
}

// Empties the overlay at once in both modes; only the picture lingers when animated. The back step
// is dropped first, so it can't be run for a sheet that is going. scroll_ is left alone and turns
// null when the old scroller is deleted.
void SheetHost::clear(bool animate) {
  back_ = nullptr;
  for (OverlayLayer::Element& e : overlay_.take_all()) {
    QWidget* w = e.w;
    if (!animate) {
      w->hide();
      w->deleteLater();  // never freed inside the handler that asked for it
      continue;
    }
    // Moved at its current offset, so it does not jump when it changes layers. From here on it
    // ignores the mouse, and a fading sheet can't be pressed again.
    leaving_.add(w, e.place, {}, e.y);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    for (QWidget* c : w->findChildren<QWidget*>()) c->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    QPointer<QWidget> guard(w);
    // Starts from the present opacity, so an element cleared while still fading in does not flash
    // to full strength.
    Tween::fade(w, Tween::opacity(w), 0.0, Kit::MOTION.fade, QEasingCurve::InCubic, [guard] {
      if (guard) guard->deleteLater();
    });
    if (e.place == OverlayLayer::Place::Bottom && !UiTheme::display().reduce_motion) {
      QPointer<OverlayLayer> layer(&leaving_);
      const double from = e.y;
      Tween::number(w, from, from + 40.0, Kit::MOTION.fade, QEasingCurve::InCubic, [guard, layer](double y) {
        if (guard && layer) layer->set_y(guard, y);
      });
    }
  }
}

QScrollArea* SheetHost::scroll() const { return scroll_; }

// title_ keeps its text after a sheet is gone; the guarded scroller pointer tells whether it still
// counts.
QString SheetHost::title() const { return scroll_.isNull() ? QString() : title_; }

// Does nothing for a null element or one whose parent is not an overlay layer. The offset is added
// to rest, so y = 0 means the resting place.
void SheetHost::place(double y, QWidget* element, double rest) {
  if (!element) return;
  OverlayLayer* layer = qobject_cast<OverlayLayer*>(element->parentWidget());
  if (layer) layer->set_y(element, rest + y);
}

// Sets the height to what the content needs, capped at share of the screen's height: on a screen
// 800 high, 0.66 allows 528, while content of 300 gets 300. Both widgets may be deleted before the
// timers fire, hence the guarded pointers.
void SheetHost::fit_scroll(QScrollArea* scroll, QWidget* content, double share, int scroll_to) {
  QPointer<QScrollArea> sa(scroll);
  QPointer<QWidget> c(content);
  QPointer<QWidget> self(&screen_);
  // Two turns of the event loop: the content has been laid out by then.
  QTimer::singleShot(0, &screen_, [=] {
    QTimer::singleShot(0, self, [=] {
      if (!sa || !c || !self) return;
      // Measured as if the scroll bar showed: text that wraps narrower is never cut.
      const int full = sa->width() > 0 ? sa->width() : self->width();
      const int w = std::max(0, full - sa->verticalScrollBar()->sizeHint().width());
      const int h = std::min(content_height(c, w), static_cast<int>(share * self->height()));
      sa->setFixedHeight(std::max(0, h));
      // Waits another turn because the scroll bar clamps to its present range, which is only
      // updated after the new height has been laid out.
      if (scroll_to > 0)
        QTimer::singleShot(0, self, [sa, scroll_to] {
          if (sa) sa->verticalScrollBar()->setValue(scroll_to);
        });
    });
  });
}

// The sheet takes over content. min_h is just the height shown until fit_scroll sets the measured
// one, and scroll_to applies only when the sheet is not a reopening under the same title.
void SheetHost::open_panel(const QString& title, QWidget* content, std::function<void()> back, int min_h,
                           double share, int scroll_to) {
  // Compared and read before title_ is overwritten and the old scroller is cleared away. A sheet
  // still fading out counts as open here, because its scroller still exists.
  const bool same = title == title_ && !scroll_.isNull();
  const int offset = same ? scroll_->verticalScrollBar()->value() : scroll_to;
  title_ = title;
  clear(false);
  // Must follow clear(), which resets back_.
  back_ = back;
  // An earlier copy of this sheet may still be fading on the leaving layer; it is removed at once
  // so that two copies don't show together.
  if (same) {
    for (const OverlayLayer::Element& e : leaving_.take_all()) {
      e.w->hide();
      e.w->deleteLater();
    }
  }
  QWidget* shade = dim(true);

  Panel* sheet = Kit::panel(QStringLiteral("Sheet"));
  sheet->setObjectName(QStringLiteral("sheet"));
  auto* col = new QVBoxLayout(sheet);
  col->setSpacing(8);
  auto* grab = new QWidget();
  grab->setFixedSize(36, 4);
  grab->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Paints the grab handle through an event filter, which spares a widget class of its own.
  // Returning true for the paint event ends its handling there. The filter is a child of the
  // handle and is deleted with it.
  struct Grab : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() != QEvent::Paint) return false;
      auto* w = static_cast<QWidget*>(o);
      QPainter p(w);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(UiTheme::at_alpha(UiTheme::P.text, 0.2));
      p.drawRoundedRect(QRectF(w->rect()), 2, 2);
      return true;
    }
  };
  auto* painter = new Grab();
  painter->setParent(grab);
  grab->installEventFilter(painter);
  col->addWidget(grab, 0, Qt::AlignHCenter);

  auto* title_row = new QHBoxLayout();
  title_row->setSpacing(8);
  if (back) {
    Button* b = Kit::button(QStringLiteral("‹ Back"));
    b->setObjectName(QStringLiteral("sheet_back"));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(b, &QPushButton::clicked, &screen_, [back] { back(); });
    title_row->addWidget(b, 0, Qt::AlignVCenter);
  }
  Label* t = Kit::para(title, 20);
  t->setObjectName(QStringLiteral("sheet_title"));
  Kit::shrink_to_fit(t);
  title_row->addWidget(t, 1, Qt::AlignVCenter);
  Button* close = Kit::button(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("sheet_close"));
  close->setMinimumWidth(96);
  close->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  QObject::connect(close, &QPushButton::clicked, &screen_, [this] { clear(true); });
  title_row->addWidget(close, 0, Qt::AlignVCenter);
  col->addLayout(title_row);
  col->addWidget(Kit::divider());

  QScrollArea* sa = make_scroll(content);
  sa->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll %1").arg(title));
  sa->setObjectName(QStringLiteral("sheet_scroll"));
  sa->setFixedHeight(std::max(0, min_h));
  col->addWidget(sa);
  scroll_ = sa;
  // Extra space below the scroller keeps the content clear of the bottom inset; without a function
  // the inset counts as 0.
  if (const double bottom = safe_bottom_ ? safe_bottom_() : 0.0; bottom > 0)
    col->addSpacing(static_cast<int>(bottom));

  // Added 40 below its resting place when it is going to slide up. A reopened sheet, or one under
  // reduced motion, starts at rest because no slide follows to bring it there.
  overlay_.add(sheet, OverlayLayer::Place::Bottom, {}, same || UiTheme::display().reduce_motion ? 0.0 : 40.0);
  fit_scroll(sa, content, share, offset);
  // A reopened sheet appears in place, so rebuilding its content looks like an update and not a
  // new sheet.
  if (same) return;
  Tween::fade(sheet, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
  Tween::fade(shade, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
  if (!UiTheme::display().reduce_motion) {
    QPointer<QWidget> guard(sheet);
    QPointer<OverlayLayer> layer(&overlay_);
    Tween::number(sheet, 40.0, 0.0, 0.22, QEasingCurve::OutCubic, [guard, layer](double y) {
      if (guard && layer) layer->set_y(guard, y);
    });
  }
}

void SheetHost::open_sheet(const QString& title, const std::vector<OptionRow>& options,
                           std::function<void()> back) {
  Box* box = Kit::vbox(6);
  for (const OptionRow& r : options) {
    QWidget* row = make_option_row(r);
    if (auto* b = qobject_cast<QAbstractButton*>(row)) {
      auto action = r.action;
      QObject::connect(b, &QAbstractButton::clicked, &screen_, [this, action] {
        if (action) action();
        clear(true);
      });
    }
    box->add(row);
  }
  box->add_stretch(1);
  // The first height assumes 70 per row up to 560: five rows give 350, eight or more give 560.
  // fit_scroll then replaces it.
  open_panel(title, box, std::move(back), std::min(static_cast<int>(options.size()) * 70, 560), 0.66);
}

void SheetHost::open_info(const QString& title, const QString& body) {
  // The close step is needed to build the layer it closes, so it reaches the layer through a
  // shared pointer filled in afterwards. A press outside, the "Got it" button and the overlay
  // share this one step; the flag makes repeated calls harmless.
  auto closed = std::make_shared<bool>(false);
  auto* layer_ptr = new QPointer<QWidget>();
  std::shared_ptr<QPointer<QWidget>> layer_ref(layer_ptr);
  QPointer<OverlayLayer> overlay(&overlay_);
  auto close = [overlay, layer_ref, closed] {
    if (*closed || !overlay) return;
    *closed = true;
    QWidget* layer = *layer_ref;
    if (!layer) return;
    // Taken off the overlay before deletion, which is deferred because the call may come from the
    // layer's own press handler.
    overlay->take(layer);
    layer->hide();
    layer->deleteLater();
  };
  auto* layer = new DimRect(QColor(0, 0, 0, 89), close);
  layer->setObjectName(QStringLiteral("info_dialog"));
  *layer_ref = layer;
  auto* grid = new QGridLayout(layer);
  grid->setContentsMargins(20, 20, 20, 20);
  Panel* dialog = Kit::panel(QStringLiteral("Dialog"));
  Kit::follow_host_width(dialog, &screen_, 340, 1 << 20, 40);
  dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* col = new QVBoxLayout(dialog);
  col->setSpacing(10);
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  Button* mark = Kit::info(title, body);
  // Disabled, so it serves as a picture beside the title and can't be pressed.
  mark->setEnabled(false);
  top->addWidget(mark, 0, Qt::AlignTop);
  Label* t = Kit::para(title, 20);
  top->addWidget(t, 1, Qt::AlignVCenter);
  col->addLayout(top);
  col->addWidget(Kit::divider());
  Box* text = Kit::vbox(10);
  for (const QString& para : help_paragraphs(body)) {
    if (para == QLatin1String("---"))
      text->add(Kit::divider());
    else
      text->add(Kit::rich(para, 15));
  }
  QScrollArea* sa = make_scroll(text);
  sa->verticalScrollBar()->setAccessibleName(QStringLiteral("Scroll %1").arg(title));
  // A first estimate that fit_scroll corrects later. On a screen 360 wide the text is measured at
  // min(340, 320) - 28 = 292; the height is capped at 62 % of the screen's.
  sa->setFixedHeight(std::min(content_height(text, std::min(340, screen_.width() - 40) - 28),
                              static_cast<int>(0.62 * screen_.height())));
  col->addWidget(sa);
  Button* ok = Kit::button(QStringLiteral("Got it"));
  ok->setObjectName(QStringLiteral("info_ok"));
  QObject::connect(ok, &QPushButton::clicked, layer, close);
  col->addWidget(ok);
  grid->addWidget(dialog, 0, 0, Qt::AlignCenter);
  overlay_.add(layer, OverlayLayer::Place::Fill, close);
  fit_scroll(sa, text, 0.62);
  Tween::fade(layer, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
}

// A null card is ignored. Whatever is already open stays beneath the card.
void SheetHost::open_card(QWidget* card, std::function<void()> close) {
  if (!card) return;
  overlay_.add(card, OverlayLayer::Place::Fill, std::move(close));
  // Once the card has freed itself the overlay looks again at what it still holds.
  QPointer<OverlayLayer> layer(&overlay_);
  QObject::connect(card, &QObject::destroyed, &overlay_, [layer] {
    // Deferred by one turn of the event loop, so the card's destructor has finished before the
    // overlay checks its elements.
    QTimer::singleShot(0, layer, [layer] {
      if (layer) layer->take(nullptr);
    });
  });
}

}  // namespace tarrowen
