#pragma once
// A thin progress bar painted by the kit: a rounded track in the text colour
// at low alpha and a fill in the accent colour. Used where a native progress
// bar looks wrong at a few pixels high (choice rows, cards, goals).

#include <QWidget>

namespace tarrowen {

/// A bar filled to a fraction 0..1, `height` px high, taking the width it is given.
class ThinBar : public QWidget {
  Q_OBJECT
 public:
  explicit ThinBar(int height = 6, QWidget* parent = nullptr);
  /// The filled fraction, clamped to 0..1; repaints when the fill moves a device pixel.
  void set_value(double v);
  double value() const { return value_; }
  /// A fill colour of its own instead of the accent (invalid: the accent).
  void set_fill(const QColor& c);
  QSize sizeHint() const override { return {60, height()}; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  /// How wide the fill is drawn at `v`, px.
  double fill_width(double v) const;

  double value_ = 0.0;
  double painted_ = 0.0;  ///< the fill's width at the last paint
  QColor fill_;
};

}  // namespace tarrowen
