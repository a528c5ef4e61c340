#pragma once
// The application style that paints the plain widget kinds (buttons, progress
// bars, sliders, scroll bars, scrollers) from the installed theme, so a screen
// that makes a QPushButton or QSlider directly still looks like the game.

#include <QProxyStyle>

#include "ui/ui_theme.hpp"

namespace tarrowen {

/// Which state of a button style applies.
struct ButtonState {
  bool enabled = true;
  bool down = false;  ///< pressed, or checked for toggle buttons
  bool hover = false;
};

/// The box of `s` for `st`.
const StyleBox& button_box(const ButtonStyle& s, const ButtonState& st);
/// The text colour of `s` for `st`.
QColor button_ink(const ButtonStyle& s, const ButtonState& st);
/// The style set of a button: its variation's (by name) when it has one, else the plain one.
const ButtonStyle& button_style_for(const QString& variation);

/// Paints the plain widget kinds from UiTheme::current().
class KitStyle : public QProxyStyle {
  Q_OBJECT
 public:
  KitStyle();
  /// Installs one KitStyle as the application style (once).
  static void ensure_installed();

  void polish(QWidget* w) override;
  using QProxyStyle::polish;
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                     const QWidget* w = nullptr) const override;
  void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p,
                   const QWidget* w = nullptr) const override;
  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                          const QWidget* w = nullptr) const override;
  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                       const QWidget* w = nullptr) const override;
  SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, const QPoint& pt,
                                   const QWidget* w = nullptr) const override;
  int pixelMetric(PixelMetric m, const QStyleOption* opt = nullptr,
                  const QWidget* w = nullptr) const override;
  QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                         const QWidget* w = nullptr) const override;
  int styleHint(StyleHint sh, const QStyleOption* opt = nullptr, const QWidget* w = nullptr,
                QStyleHintReturn* ret = nullptr) const override;
};

}  // namespace tarrowen
