#pragma once
// The one colour arithmetic of the game, shared by the theme and the drawn
// scenes: components 0..1 taken as stored (no gamma), results clamped.

#include <QColor>
#include <optional>
#include <string_view>

namespace tarrowen::Colour {

/// A colour from 0..1 components, each clamped to 0..1 first.
QColor rgbf(double r, double g, double b, double a = 1.0);
/// Each of red, green and blue moved `a` of the way toward 1; alpha kept.
QColor lighten(const QColor& col, double a);
/// Each of red, green and blue times (1 - a); alpha kept.
QColor darken(const QColor& col, double a);
/// Every component, alpha included, blended `t` of the way from `a` to `b`.
QColor mix(const QColor& a, const QColor& b, double t);
/// `col` with its alpha replaced by `a` (0..1).
QColor at_alpha(const QColor& col, double a);
/// Component-wise product (what drawing with a tint does to a pixel).
QColor times(const QColor& a, const QColor& b);
/// 0.2126 r + 0.7152 g + 0.0722 b on the stored components.
double luminance(const QColor& col);
/// WCAG relative luminance (gamma-decoded components).
double relative_luminance(const QColor& col);
/// "#RRGGBB" or "#RRGGBBAA" → colour; nullopt for anything else.
std::optional<QColor> parse(std::string_view text);
/// The same with `fallback` for a text that is no colour.
QColor hex(std::string_view text, const QColor& fallback = Qt::black);

}  // namespace tarrowen::Colour
