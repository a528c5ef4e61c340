// The main screen's overlay services: bottom sheets, choice sheets, the info
// dialog, the dim under them, and clearing them with a fade.
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "shell/credits_sheet.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/settings_panel.hpp"
#include "shell/settings_sections.hpp"
#include "shell/shell_texts.hpp"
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
    // A press that a child ignored bubbles up to here. Without this test, pressing a blank part of
    // the info dialog would count as a press on the dim and close it.
    if (childAt(e->position().toPoint())) return;
    if (on_press_) {
      // Runs a copy, so the callable stays alive even if the call changes or destroys this widget.
      auto f = on_press_;
      f();
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }

 private:
  QColor colour_;
  std::function<void()> on_press_;
};

// Wraps `content` in a frameless scroller that fits it to the viewport's width, which is why no
// horizontal bar is needed. The scroll area becomes the content's parent and deletes it with
// itself.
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

// Height the content needs at `width`. Wrapped text grows taller as it gets narrower, so
// height-for-width is preferred and the plain size hint is the fallback. The layout is activated
// first so that its hints count widgets added just before.
int content_height(QWidget* content, int width) {
  if (QLayout* l = content->layout()) {
    l->activate();
    return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
  }
  return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
}

}  // namespace

// Puts a dim over the whole overlay layer. An invalid colour selects black at alpha 140 of 255,
// about 55 percent. With `tap_closes` false a press does nothing, yet it is still accepted and
// does not reach the page below.
QWidget* MainScreen::_dim(bool tap_closes, QColor colour) {
  QPointer<MainScreen> self(this);
  auto* dim = new DimRect(colour.isValid() ? colour : QColor(0, 0, 0, 140),
                          tap_closes ? std::function<void()>([self] {
                            if (self) self->_clear_overlay(true);
                          })
                                     : std::function<void()>([] {}));
  dim->setObjectName(QStringLiteral("dim"));
  _overlay->add(dim, OverlayLayer::Place::Fill);
  return dim;
}

// Empties the overlay and drops the sheet's back step. Without animation the elements are hidden
// at once and freed later; with it they move to the leaving layer and fade there, so new content
// can go on the overlay straight away. The elements' own close callbacks are not run here.
void MainScreen::_clear_overlay(bool animate) {
  _sheet_back = nullptr;
  for (OverlayLayer::Element& e : _overlay->take_all()) {
    QWidget* w = e.w;
    if (!animate) {
      w->hide();
      w->deleteLater();  // never freed inside the handler that asked for it
      continue;
    }
    // Handed over with the same place and offset so the element does not jump, and with an empty
    // callback, as it is already closing.
    _leaving->add(w, e.place, {}, e.y);
    w->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    for (QWidget* c : w->findChildren<QWidget*>()) c->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // open_panel can empty the leaving layer and delete the widget in mid-fade, so the end of the
    // fade must check that it still exists.
    QPointer<QWidget> guard(w);
    Tween::fade(w, Tween::opacity(w), 0.0, Kit::MOTION.fade, QEasingCurve::InCubic, [guard] {
      if (guard) guard->deleteLater();
    });
    if (e.place == OverlayLayer::Place::Bottom && !UiTheme::display().reduce_motion) {
      QPointer<OverlayLayer> layer(_leaving);
      // Starts at the element's current offset, so a sheet closed during its entrance carries on
      // from there: one caught at 15 goes to 55, one at rest goes from 0 to 40.
      const double from = e.y;
      Tween::number(w, from, from + 40.0, Kit::MOTION.fade, QEasingCurve::InCubic, [guard, layer](double y) {
        if (guard && layer) layer->set_y(guard, y);
      });
    }
  }
}

// _sheet_title keeps its text after a sheet has gone, so the scroller's existence decides. A sheet
// that is fading out still has its scroller and still gives its title.
QString MainScreen::sheet_title() const { return _sheet_scroll.isNull() ? QString() : _sheet_title; }

// Sets an element's offset to `rest` plus `y`; a rest of 10 and a y of 40 give 50. Nothing happens
// if the element is null or not a direct child of an overlay layer.
void MainScreen::_place(double y, QWidget* element, double rest) {
  if (!element) return;
  OverlayLayer* layer = qobject_cast<OverlayLayer*>(element->parentWidget());
  if (layer) layer->set_y(element, rest + y);
}

// Sizes a scroller to its content, capped at `share` of the screen's height. On a screen 800 high
// a share of 0.66 caps it at 528, so content of 300 gets 300 and content of 900 gets 528 and
// scrolls. The work is deferred, so each step checks that the widgets are still alive.
void MainScreen::_fit_scroll(QScrollArea* scroll, QWidget* content, double share, int scroll_to) {
  QPointer<QScrollArea> sa(scroll);
  QPointer<QWidget> c(content);
  QPointer<MainScreen> self(this);
  // Two turns of the event loop: the content has been laid out by then.
  QTimer::singleShot(0, this, [=] {
    QTimer::singleShot(0, self, [=] {
      if (!sa || !c || !self) return;
      // Measured as if the scroll bar showed: text that wraps narrower is never cut.
      const int full = sa->width() > 0 ? sa->width() : self->width();
      const int w = std::max(0, full - sa->verticalScrollBar()->sizeHint().width());
      const int h = std::min(content_height(c, w), static_cast<int>(share * self->height()));
      sa->setFixedHeight(std::max(0, h));
      // Waits one more turn, because the scroll bar clamps its value to its range and that range
      // follows the height just set. Zero needs no step, as a new scroller starts at the top.
      if (scroll_to > 0)
        QTimer::singleShot(0, self, [sa, scroll_to] {
          if (sa) sa->verticalScrollBar()->setValue(scroll_to);
        });
    });
  });
}

// Builds a bottom sheet around `content`, replacing whatever the overlay shows. Opening a title
// that is already up counts as a refresh: the scroll position is kept, `scroll_to` is ignored and
// no entrance plays, so a sheet can rebuild itself without a visible jump.
void MainScreen::open_panel(const QString& title, QWidget* content, std::function<void()> back, int min_h,
                            double share, int scroll_to) {
  // Both values must be read before _sheet_title is overwritten and the old sheet is cleared.
  const bool same = title == _sheet_title && !_sheet_scroll.isNull();
  const int offset = same ? _sheet_scroll->verticalScrollBar()->value() : scroll_to;
  _sheet_title = title;
  _clear_overlay(false);
  // Set after the clearing, which resets the back step.
  _sheet_back = back;
  if (same) {
    // The earlier sheet of this title may still be fading out; it is removed so that two copies
    // are not seen together.
    for (const OverlayLayer::Element& e : _leaving->take_all()) {
      e.w->hide();
      e.w->deleteLater();
    }
  }
  QWidget* dim = _dim(true);

  Panel* sheet = Kit::panel(QStringLiteral("Sheet"));
  sheet->setObjectName(QStringLiteral("sheet"));
  auto* col = new QVBoxLayout(sheet);
  col->setSpacing(8);
  auto* grab = new QWidget();
  grab->setFixedSize(36, 4);
  grab->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Draws the small grab bar by taking over the widget's paint event; returning true keeps the
  // default painting from running. The filter is a child of the bar and is freed with it.
  struct Grab : QObject {
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() != QEvent::Paint) return false;
      auto* w = static_cast<QWidget*>(o);
      QPainter p(w);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(UiTheme::at_alpha(UiTheme::P.get("text"), 0.2));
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
    // The button keeps its own copy of the step, so it still works when the step opens another
    // panel and _sheet_back is reset.
    connect(b, &QPushButton::clicked, this, [back] { back(); });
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
  connect(close, &QPushButton::clicked, this, [this] { _clear_overlay(true); });
  title_row->addWidget(close, 0, Qt::AlignVCenter);
  col->addLayout(title_row);
  col->addWidget(Kit::divider());

  QScrollArea* sa = make_scroll(content);
  sa->setObjectName(QStringLiteral("sheet_scroll"));
  // Only the starting height; _fit_scroll replaces it once the content has been laid out.
  sa->setFixedHeight(std::max(0, min_h));
  col->addWidget(sa);
  _sheet_scroll = sa;
  // Lengthens the sheet below the scroller by the bottom inset, so the content ends above it.
  // Fractions are cut off: 34.6 adds 34.
  if (_safe_bottom > 0) col->addSpacing(static_cast<int>(_safe_bottom));

  // Starts at the offset where the slide below begins, so the sheet is not first seen at rest. A
  // refresh, or reduced motion, puts it at rest at once.
  _overlay->add(sheet, OverlayLayer::Place::Bottom, {},
                same || UiTheme::display().reduce_motion ? 0.0 : 40.0);
  _fit_scroll(sa, content, share, offset);
  if (same) return;
  Tween::fade(sheet, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
  Tween::fade(dim, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
  if (!UiTheme::display().reduce_motion) {
    QPointer<QWidget> guard(sheet);
    QPointer<OverlayLayer> layer(_overlay);
    Tween::number(sheet, 40.0, 0.0, 0.22, QEasingCurve::OutCubic, [guard, layer](double y) {
      if (guard && layer) layer->set_y(guard, y);
    });
  }
}

void MainScreen::open_sheet(const QString& title, const std::vector<OptionRow>& options,
                            std::function<void()> back) {
  Box* box = Kit::vbox(6);
  for (const OptionRow& r : options) {
    QWidget* row = make_option_row(r);
    if (auto* b = qobject_cast<QAbstractButton*>(row)) {
      auto action = r.action;
      connect(b, &QAbstractButton::clicked, this, [this, action] {
        if (action) action();
        _clear_overlay(true);
      });
    }
    box->add(row);
  }
  box->add_stretch(1);
  // Starts at 70 per row and at most 560: three options give 210, eight or more give 560. The real
  // height follows from _fit_scroll.
  open_panel(title, box, std::move(back), std::min(static_cast<int>(options.size()) * 70, 560), 0.66);
}

// Shows a dialog over what is already open: the overlay is not cleared first, and closing removes
// only this layer, so a sheet underneath stays.
void MainScreen::open_info(const QString& title, const QString& body) {
  auto closed = std::make_shared<bool>(false);
  // `close` has to exist before the layer it closes, so it reaches the layer through this shared
  // slot, filled in below. The slot holds a weak pointer, so the layer and its callback do not
  // keep each other alive.
  auto* layer_ptr = new QPointer<QWidget>();
  std::shared_ptr<QPointer<QWidget>> layer_ref(layer_ptr);
  QPointer<MainScreen> self(this);
  // Shared by the press on the dim, the button and the overlay's close callback; the flag lets it
  // take effect once. Deletion is deferred because it can run inside the layer's own press
  // handler.
  auto close = [self, layer_ref, closed] {
    if (*closed || !self) return;
    *closed = true;
    QWidget* layer = *layer_ref;
    if (!layer) return;
    self->_overlay->take(layer);
    layer->hide();
    layer->deleteLater();
  };
  auto* layer = new DimRect(QColor(0, 0, 0, 89), close);
  layer->setObjectName(QStringLiteral("info_dialog"));
  *layer_ref = layer;
  auto* grid = new QGridLayout(layer);
  grid->setContentsMargins(20, 20, 20, 20);
  Panel* dialog = Kit::panel(QStringLiteral("Dialog"));
  Kit::follow_host_width(dialog, this, 340, 1 << 20, 40);
  dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* col = new QVBoxLayout(dialog);
  col->setSpacing(10);
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  Button* mark = Kit::info(title, body);
  // Disabled, so here it is only a mark and cannot be clicked.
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
  // A first estimate before the dialog has a real width. On a screen 400 wide the text is measured
  // at 340 - 28 = 312; on one 320 wide, at 280 - 28 = 252. The _fit_scroll call below corrects it.
  sa->setFixedHeight(
      std::min(content_height(text, std::min(340, width() - 40) - 28), static_cast<int>(0.62 * height())));
  col->addWidget(sa);
  Button* ok = Kit::button(QStringLiteral("Got it"));
  ok->setObjectName(QStringLiteral("info_ok"));
  connect(ok, &QPushButton::clicked, layer, close);
  col->addWidget(ok);
  grid->addWidget(dialog, 0, 0, Qt::AlignCenter);
  _overlay->add(layer, OverlayLayer::Place::Fill, close);
  _fit_scroll(sa, text, 0.62);
  Tween::fade(layer, 0.0, 1.0, Kit::MOTION.fade, QEasingCurve::Linear);
}

// Adds a card that fills the overlay, without a dim and without clearing what is there. `close` is
// stored with the element for the overlay to use.
void MainScreen::open_card(QWidget* card, std::function<void()> close) {
  if (!card) return;
  _overlay->add(card, OverlayLayer::Place::Fill, std::move(close));
  // Once the card has freed itself the overlay looks again at what it still holds.
  QPointer<OverlayLayer> layer(_overlay);
  // The signal comes from inside the card's destructor, so the check waits a turn until the
  // deletion is over.
  connect(card, &QObject::destroyed, _overlay, [layer] {
    QTimer::singleShot(0, layer, [layer] {
      if (layer) layer->take(nullptr);
    });
  });
}

void MainScreen::open_villager(int i, std::function<void()> back) {
  if (!services_.gm) return;
  VillagerInfo::open(*services_.gm, *this, work_, i, std::move(back));
}

// Opens one settings section as a panel. The stored offset is read before both fields are
// overwritten. It matters when no sheet of this title exists, since open_panel otherwise keeps the
// scroll position on show.
void MainScreen::_open_settings(const QString& section) {
  // A remembered offset belongs to the section it was taken in, and is used once.
  const int offset = section == _settings_section ? _settings_scroll : 0;
  _settings_section = section;
  _settings_scroll = 0;
  auto* panel = new SettingsPanel();
  panel->setup(*this, QString::fromUtf8(ShellText::SUPPORT_ADDRESS),
               QString::fromUtf8(ShellText::PRIVACY_URL), section);
  std::function<void()> back;
  // The top page (and any id that names no section, which shows it) has no step back.
  const QString title = Sections::title_of(section);
  if (title != Sections::title_of({})) {
    const QString parent = Sections::parent_of(section);
    // Going back builds the parent section anew. The stored section no longer matches by then, so
    // it asks for the top.
    back = [this, parent] { _open_settings(parent); };
  }
  open_panel(title, panel, back, 0, 0.8, offset);
}

// Stores the open settings sheet's scroll position, scaled by `ratio` and rounded, for the next
// opening of that section: 300 at 1.2 becomes 360. With another sheet open, or none, the stored
// value is left alone.
void MainScreen::remember_settings_scroll(double ratio) {
  // The open sheet is the settings sheet when its title is the one that sheet gives its section.
  if (!_sheet_scroll || _sheet_title != Sections::title_of(_settings_section)) return;
  _settings_scroll = static_cast<int>(std::lround(_sheet_scroll->verticalScrollBar()->value() * ratio));
}

void MainScreen::_open_credits() { CreditsSheet(*this, this).open(); }

}  // namespace tarrowen
