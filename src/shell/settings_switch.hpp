#pragma once
// The on/off switch of a settings row: a rounded track that warms toward the
// accent as it turns on and a white knob that slides across. It only shows
// the row's value; the row takes the touches, and tells assistive technology
// that it is on or off.

#include <QPointer>
#include <QWidget>

#include "ui/themed.hpp"

class QAbstractButton;
class QVariantAnimation;

namespace tarrowen {

class Switch : public QWidget, public Themed {
  Q_OBJECT
 public:
  static constexpr int TRACK_W = 52, TRACK_H = 30, KNOB_R = 12;
  static constexpr double SLIDE = 0.15;  ///< s of the knob's slide

  explicit Switch(bool on, QWidget* parent = nullptr);
  /// Slides to on or off (jumps there under reduced motion).
  void set_on(bool on);
  bool on() const { return on_; }
  /// The row that holds it reports itself checked exactly while the switch shows on.
  void serve(QAbstractButton* row);
  /// How far on it is drawn: 0 off, 1 on.
  double t() const { return t_; }
  QSize sizeHint() const override { return {TRACK_W, TRACK_H}; }
  QSize minimumSizeHint() const override { return {TRACK_W, TRACK_H}; }
  void apply_theme() override { update(); }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  double t_;
  bool on_;
  QPointer<QVariantAnimation> slide_;
  QPointer<QAbstractButton> row_;
};

}  // namespace tarrowen
