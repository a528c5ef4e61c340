#pragma once
// A kit button whose fill can swell up to 1.12 x: the slow pulse of a button
// that can be pressed now (hire, build). The glow is the fill painted once more
// over the button's own drawing, never a re-set style sheet.

#include "ui/kit_widgets.hpp"

namespace tarrowen {

/// A kit button with a glow factor.
class GlowButton : public Button {
  Q_OBJECT
 public:
  GlowButton(const QString& text, const QString& variation, QWidget* parent = nullptr)
      : Button(text, variation, parent) {}
  /// 0 plain .. 1 brightest (each channel of the fill times 1 + 0.12 x glow); repaints only on a
  /// visible change.
  void set_glow(double g);
  double glow() const { return glow_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  double glow_ = 0.0;
};

}  // namespace tarrowen
