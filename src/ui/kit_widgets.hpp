#pragma once
// The kit's own widget classes. Screens get them from the Kit factories; each
// paints itself from the installed theme, and the ones that pop or squeeze
// scale by painting themselves (no graphics effects).

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <utility>

#include "ui/themed.hpp"

class QBoxLayout;

namespace tarrowen {

/// A widget that can draw itself scaled about its centre (pop, press squeeze).
class Scalable {
 public:
  virtual ~Scalable() = default;
  double paint_scale() const { return scale_; }
  /// Sets the drawing scale and repaints.
  void set_paint_scale(double s);

 protected:
  /// The widget to repaint.
  virtual QWidget* scaled_widget() = 0;
  double scale_ = 1.0;
};

/// A text label; plain text unless made by the rich factory. Its variation
/// ("DimLabel", "Kicker") sets the text colour.
class Label : public QLabel, public Themed, public Scalable {
  Q_OBJECT
 public:
  explicit Label(const QString& text = QString(), QWidget* parent = nullptr);
  /// Picks a label variation by name ("" for the plain label colour).
  void set_variation(const QString& name);
  QString variation() const { return variation_; }
  /// Rich labels keep their own default colour (text or text_dim) copied when made.
  void set_fixed_colour(const QColor& c);
  void apply_theme() override;
  /// Rich labels: the width that layouts offer decides the height.
  bool hasHeightForWidth() const override;
  int heightForWidth(int w) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  QWidget* scaled_widget() override { return this; }

 private:
  /// Big plain text from kept glyphs (false: left to the toolkit).
  bool paint_big_text();
  QString variation_;
  QColor fixed_;
};

/// A one-line label that trims its text with an ellipsis to the width it gets;
/// the whole text is its tool tip.
class ElidedLabel : public Label {
 public:
  explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);
  void set_full(const QString& t);
  QString full() const { return full_; }
  /// A shorter text shown in place of the whole one when that does not fit ("" for none).
  void set_short(const QString& t);
  /// Before eliding, the text draws smaller down to this pixel size (0: never smaller).
  void set_floor_px(int px);
  /// The whole text's width (a layout that does not ignore it gives it that much when it can).
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void elide();
  QString full_, short_;
  QFont base_;
  int floor_px_ = 0;
  bool fitting_ = false;
};

/// A figure a player reads (a stock, a price, the gold count) with an optional unit word after it:
/// never elided or cut, its suffix ("K", "e6") never dropped. In a narrow row the unit word goes
/// first, then the figure draws smaller down to a floor; it asks at least for the bare figure at
/// that floor, so the rest of its row gives way around it.
class FigureLabel : public Label {
  Q_OBJECT
 public:
  explicit FigureLabel(QWidget* parent = nullptr);
  /// The figure ("380", "1.23K") and the unit word shown after it while there is room ("Shells").
  void set_figure(const QString& figure, const QString& unit = QString());
  QString figure() const { return figure_; }
  QString unit() const { return unit_; }
  /// The whole text, figure and unit ("380 Shells").
  QString full() const;
  /// The unit a screen reader says after the figure when none is drawn ("84 Wood" for a cell showing
  /// "84"). The accessible name is the figure with the drawn unit, else with this one.
  void set_spoken_unit(const QString& unit);
  /// The smallest pixel size the figure is drawn at (default: 3/4 of its own, at least 10).
  void set_floor_px(int px);
  int floor_px() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void fit();
  void name();
  QString figure_, unit_, spoken_unit_;
  QFont base_;  // the font it was given; the drawn one may be smaller
  int floor_px_ = 0;
  bool fitting_ = false;
};

/// A drawn picture with a natural size that scales to its column: narrower than its natural width it
/// keeps its proportions (its height follows its width); wider, it keeps its natural height.
class Picture : public QWidget {
  Q_OBJECT
 public:
  explicit Picture(QSize natural, QWidget* parent = nullptr);
  void set_natural(QSize s);
  QSize natural() const { return natural_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QSize natural_;
  int laid_w_ = 0;
};

/// A panel painted with a panel variation ("Card", "Chip", "Inset", "Dialog",
/// "Sheet", "Bubble", "BubbleWarn") or the plain panel style; its layout's
/// margins follow the variation's inner margins.
class Panel : public QFrame, public Themed, public Scalable {
  Q_OBJECT
 public:
  explicit Panel(const QString& variation = "Card", QWidget* parent = nullptr);
  void set_variation(const QString& name);
  QString variation() const { return variation_; }
  void apply_theme() override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;
  QWidget* scaled_widget() override { return this; }

 private:
  QString variation_;
};

/// A kit button: wraps its text, is at least 48 tall, paints the styles of its
/// variation per state, and squeezes to 0.94 under the finger. It gives way to
/// its row: it can shrink to a few letters wide, and once laid out its height is
/// that of all its lines at the width it got.
class Button : public QPushButton, public Themed, public Scalable {
  Q_OBJECT
 public:
  explicit Button(const QString& text = QString(), const QString& variation = "", QWidget* parent = nullptr);
  void set_variation(const QString& name);
  QString variation() const { return variation_; }
  /// Fixed height of 48 is the floor; wrapping text can make it taller.
  void set_min_height(int h) {
    min_h_ = h;
    updateGeometry();
  }
  void apply_theme() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  /// False turns the press squeeze off for this button (the "i" button keeps it on).
  void set_squeeze(bool on) { squeeze_ = on; }
  /// A clear band of `px` round the drawn button that still takes taps (a small mark, a finger-sized
  /// target); the size hints make room for it.
  void set_tap_pad(int px) {
    tap_pad_ = px;
    update();
  }
  /// One line of text while it fits: narrower than its text, the text is drawn smaller down to
  /// one_line_floor, and below that it wraps at the floor size.
  void set_one_line(bool on) {
    one_line_ = on;
    updateGeometry();
    update();
  }
  /// One line of text cut with an ellipsis where it does not fit (at the button's own size).
  void set_elide(bool on) {
    elide_ = on;
    set_one_line(on);
  }
  /// A text colour of its own in place of the style's while enabled (an invalid colour undoes it).
  void set_ink(const QColor& c) {
    ink_ = c;
    update();
  }
  /// Shows the hover look without a pointer (screenshots and tests).
  void set_hover(bool on) {
    hovered_ = on;
    update();
  }

  /// The narrowest it can be laid out without a word of its text broken across lines.
  int least_unbroken_width() const;
  /// The smallest pixel size a one-line button draws its text at before it wraps.
  static int one_line_floor(int px);
  /// The font the text is drawn in at this inner width, and whether it wraps there.
  std::pair<QFont, bool> text_font_for(int width_for_text) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  QWidget* scaled_widget() override { return this; }

 private:
  QSize content_size(int width_for_text) const;
  QString variation_;
  int min_h_ = 48;
  bool squeeze_ = true;
  int tap_pad_ = 0;
  bool one_line_ = false;
  bool elide_ = false;
  bool hovered_ = false;
  QColor ink_;
  int laid_w_ = 0;  // the width the layout last gave (0 before the first)
};

/// A hairline: 1 px in text at alpha 0.1, horizontal in a 6 px strip or vertical
/// inset 14 px at both ends. Every one belongs to the hairlines group.
class Hairline : public QWidget {
  Q_OBJECT
 public:
  explicit Hairline(Qt::Orientation o, QWidget* parent = nullptr);
  void set_colour(const QColor& c);
  QColor colour() const { return colour_; }
  Qt::Orientation orientation() const { return orientation_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Qt::Orientation orientation_;
  QColor colour_;
};

/// A vertical or horizontal stack with a gap and no outer margins.
class Box : public QWidget {
  Q_OBJECT
 public:
  Box(Qt::Orientation o, int gap, QWidget* parent = nullptr);
  /// Adds a child with a stretch factor and alignment.
  void add(QWidget* w, int stretch = 0, Qt::Alignment align = {});
  /// Adds a spring that takes the spare room.
  void add_stretch(int stretch = 1);
  /// Adds a fixed gap.
  void add_spacing(int px);
  QBoxLayout* box_layout() const;
};

/// Holds one widget in its whole rectangle and asks the layout around it to lay out again only
/// when that widget's size really changed: a new text of the same size then repaints the text
/// alone instead of laying out the whole page. Show and hide the holder, never what it holds.
class Steady : public QWidget {
  Q_OBJECT
 public:
  explicit Steady(QWidget* inner, QWidget* parent = nullptr);
  QWidget* inner() const { return inner_; }
  QSize sizeHint() const override { return inner_->sizeHint(); }
  QSize minimumSizeHint() const override { return inner_->minimumSizeHint(); }
  bool hasHeightForWidth() const override { return inner_->hasHeightForWidth(); }
  int heightForWidth(int w) const override { return inner_->heightForWidth(w); }

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Hints {
    QSize hint, min;
    int hfw = -1;
    bool operator==(const Hints&) const = default;
  };
  Hints hints() const;
  QWidget* inner_;
  Hints last_;
};

/// A layout that lays its items in rows and wraps onto new rows.
class FlowLayout : public QLayout {
 public:
  FlowLayout(QWidget* parent, int h_gap, int v_gap);
  ~FlowLayout() override;
  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;
  void setGeometry(const QRect& r) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;

 private:
  int arrange(const QRect& r, bool apply) const;
  QList<QLayoutItem*> items_;
  int h_gap_, v_gap_;
};

/// A row of chips that wraps; filled by Kit::set_chips.
class FlowRow : public QWidget {
  Q_OBJECT
 public:
  explicit FlowRow(QWidget* parent = nullptr);
  FlowLayout* flow() const;
};

/// The unread mark: a small accent disc on a bg halo, 10 × 10.
class Dot : public QWidget {
  Q_OBJECT
 public:
  explicit Dot(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {10, 10}; }

 protected:
  void paintEvent(QPaintEvent* e) override;
};

/// A count on the news bell: an accent pill with "1".."9" or "9+", hidden at 0.
class Badge : public QWidget {
  Q_OBJECT
 public:
  explicit Badge(QWidget* parent = nullptr);
  /// count = max(0, n); visible exactly when count > 0.
  void set_count(int n);
  int count() const { return count_; }
  /// The text drawn ("" at 0).
  QString text() const;
  /// The ink: white, or outline when that contrasts more with accent.
  static QColor ink();
  QSize sizeHint() const override { return {22, 18}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int count_ = 0;
};

}  // namespace tarrowen
