// Number and time formats of the kit. Locale-independent on purpose: the
// application runs under the user's locale, and "1,5K" must never appear.

#include <QStringList>
#include <charconv>
#include <cmath>
#include <string>

#include "core/eras.hpp"
#include "core/numeric.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::Kit {
namespace {

// A real with a fixed number of decimals, correctly rounded from the stored value.
std::string fixed(double v, int decimals) {
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, res.ptr);
}

}  // namespace

QString fmt(double n) { return fmt(n, UiTheme::display().notation); }

QString fmt(double n, std::string_view notation) {
  if (std::isnan(n)) return QStringLiteral("0");
  if (std::isinf(n)) return QStringLiteral("inf");
  // Adding 0.0 turns -0.0 into 0.0, which would otherwise print as "-0".
  if (n < 1000.0) return QString::fromStdString(fixed(std::floor(n) + 0.0, 0));
  if (notation != "standard" || n >= 9.9995e32) {
    // ln/ln 10 can fall one short at exact powers of ten; the carry below absorbs it.
    int e = int(std::floor(std::log(n) / std::log(10.0)));
    int step = 1;
    if (notation == "engineering") {
      e -= e % 3;
      step = 3;
    }
    double m = n / std::pow(10.0, e);
    const double top = std::pow(10.0, step);
    if (m >= top - 0.005) {
      e += step;
      m /= top;
    }
    return QString::fromStdString(fixed(m, 2) + "e" + std::to_string(e));
  }
  double v = n;
  int unit = 0;
  while (v >= 1000.0 && unit < 10) {
    v /= 1000.0;
    ++unit;
  }
  // 999.95K would print as 1000.0K: carry to the next suffix instead.
  if (v >= 999.95 && unit < 10) {
    v /= 1000.0;
    ++unit;
  }
  const std::string digits = v < 99.995 ? fixed(v, 2) : fixed(v, 1);
  return QString::fromStdString(digits + UNITS[unit - 1]);
}

QString fmt_time(double seconds) {
  const int64_t s = to_whole(seconds);
  if (s < 60) return QString::fromStdString(std::to_string(s) + "s");
  if (s < 3600) return QString::fromStdString(std::to_string(s / 60) + "m " + std::to_string(s % 60) + "s");
  return QString::fromStdString(std::to_string(s / 3600) + "h " + std::to_string(s % 3600 / 60) + "m");
}

}  // namespace tarrowen::Kit

namespace tarrowen::Kit {

QString cost_text(const GameState& state, const std::vector<std::pair<std::string, double>>& cost) {
  QStringList parts;
  for (const auto& [res, amount] : cost)
    parts << fmt(amount) + QChar(0x00A0) + QString::fromStdString(Eras::label(state, "resources", res));
  return parts.join(QStringLiteral(", "));
}

QString cost_text(const GameState& state, const Simulation::Amounts& cost) {
  std::vector<std::pair<std::string, double>> entries;
  for (size_t i = 0; i < cost.size(); ++i)
    if (cost[i] != 0.0) entries.emplace_back(std::string(Defs::RESOURCES[i]), cost[i]);
  return cost_text(state, entries);
}

}  // namespace tarrowen::Kit
