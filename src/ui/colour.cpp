/*
 * Works on QColor components as numbers from 0 to 1. lighten(), darken(), mix() and times() hand
 * their results to rgbf(), whose clamp makes an amount outside 0..1 saturate instead of giving an
 * invalid colour. parse() reads text strictly, and hex() is parse() with a fallback.
 */
#include "ui/colour.hpp"

#include <algorithm>
#include <cmath>

namespace tarrowen::Colour {

namespace {
float unit(double v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); }
// Undoes the sRGB curve: a straight line near black and a power above it, so 0.5 becomes about
// 0.21.
double linear(double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
int digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

QColor rgbf(double r, double g, double b, double a) {
  return QColor::fromRgbF(unit(r), unit(g), unit(b), unit(a));
}

QColor lighten(const QColor& c, double a) {
  // A component of 0.4 with a = 0.5 becomes 0.4 + 0.6 × 0.5 = 0.7.
  return rgbf(c.redF() + (1 - c.redF()) * a, c.greenF() + (1 - c.greenF()) * a,
              c.blueF() + (1 - c.blueF()) * a, c.alphaF());
}

QColor darken(const QColor& c, double a) {
  const double k = 1 - a;
  return rgbf(c.redF() * k, c.greenF() * k, c.blueF() * k, c.alphaF());
}

QColor mix(const QColor& a, const QColor& b, double t) {
  auto m = [t](double x, double y) { return x + (y - x) * t; };
  return rgbf(m(a.redF(), b.redF()), m(a.greenF(), b.greenF()), m(a.blueF(), b.blueF()),
              m(a.alphaF(), b.alphaF()));
}

QColor at_alpha(const QColor& c, double a) {
  QColor out = c;
  out.setAlphaF(unit(a));
  return out;
}

QColor times(const QColor& a, const QColor& b) {
  return rgbf(a.redF() * b.redF(), a.greenF() * b.greenF(), a.blueF() * b.blueF(), a.alphaF() * b.alphaF());
}

double luminance(const QColor& c) { return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF(); }

double relative_luminance(const QColor& c) {
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

std::optional<QColor> parse(std::string_view text) {
  // The length test comes first, so text[0] is never read from an empty string.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 1; i + 1 < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // i runs 1, 3, 5, 7, so i / 2 gives slots 0 to 3; without the last pair alpha keeps its 255.
    v[i / 2] = hi * 16 + lo;
  }
  return QColor(v[0], v[1], v[2], v[3]);
}

QColor hex(std::string_view text, const QColor& fallback) { return parse(text).value_or(fallback); }

}  // namespace tarrowen::Colour
