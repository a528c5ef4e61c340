#pragma once
// The toast: one short message card above the tab bar. At most one is live; a
// newer one removes it at once, a press or 7 s of rest fades it out. The card
// is a direct child of the main screen stacked between the effects layer and
// the overlay, so it takes presses of its own yet lies under every sheet's dim.

#include <QPointer>
#include <QString>
#include <climits>
#include <functional>

#include "ui/kit_widgets.hpp"

class QHBoxLayout;

namespace tarrowen {

/// One toast card.
class ToastCard : public Panel {
  Q_OBJECT
 public:
  static constexpr int TEXT_MIN_WIDTH = 300;
  explicit ToastCard(const QString& text, QWidget* parent = nullptr);
  /// True once its fade-out has begun.
  bool leaving() const { return leaving_; }
  void set_leaving() { leaving_ = true; }
  /// The message label and the row that holds the accent bar and the text column.
  Label* text() const { return text_; }
  /// Lets the text's minimum width give way when the card may only be `w` wide (a narrow phone).
  void fit_width(int w);
  QHBoxLayout* row() const { return row_; }
  /// Runs on every press while it is not leaving.
  std::function<void()> on_press;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  Label* text_ = nullptr;
  int wanted_min_ = 0;  // the text's minimum width as asked for
  int given_min_ = -1;  // the minimum width fit_width last gave it
  QHBoxLayout* row_ = nullptr;
  bool leaving_ = false;
};

/// The toast service of one main screen.
class Toasts {
 public:
  static constexpr int SIDE = 16;      ///< side margins
  static constexpr int LIFT = 84;      ///< bottom edge above the screen's bottom
  static constexpr double REST = 7.0;  ///< seconds shown before the fade-out
  static constexpr double SLIDE_IN = 40.0;
  static constexpr double SLIDE_OUT = 16.0;

  /// `host` holds the cards; they stay under `below` (the lowest overlay layer).
  Toasts(QWidget* host, QWidget* below, std::function<double()> safe_bottom);

  /// Shows `text`, removing the live toast at once. Returns the new card.
  ToastCard* show(const QString& text);
  /// The live toast, or null (a toast fading out is no longer live).
  ToastCard* live() const { return live_; }
  /// Starts a card's fade-out; nothing for a card gone or already leaving.
  void out(ToastCard* card);
  /// Places the live card again (after a size change).
  void relayout();
  /// The lowest host y a card's bottom edge may reach, so it keeps clear of what
  /// stands above the tab bar (the first-steps coach); empty or INT_MAX: none.
  std::function<int()> floor;
  /// Places the live card again when the floor has moved.
  void follow_floor();

 private:
  void place(ToastCard* card, double dy);
  int floor_now() const;
  QWidget* host_;
  QPointer<QWidget> below_;
  std::function<double()> safe_bottom_;
  QPointer<ToastCard> live_;
  double live_dy_ = 0.0;  // the live card's slide offset
  int placed_floor_ = INT_MAX;
};

}  // namespace tarrowen
