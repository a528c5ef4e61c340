/*
 * Installs a theme on the screen and remembers what it was built from, so that stale and
 * wants_reload can compare a later state with it.
 */
#include "shell/theme_switch.hpp"

#include <QWidget>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/products.hpp"
#include "core/settings.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }
}  // namespace

QString ThemeSwitch::key(const GameState& s) {
  const Palette& pal = Products::palette_for(s);
  return QStringLiteral("%1|%2|%3")
      .arg(Eras::index(s))
      .arg(qs(pal.bg))
      .arg(QString::number(scale_of(s.settings), 'g', 6));
}

double ThemeSwitch::scale_of(const Json& settings) { return Settings::get(settings, Settings::TEXT_SCALE); }

void ThemeSwitch::build(const GameState& s, double scale) {
  UiTheme::install(UiTheme::build(Products::palette_for(s), scale), &screen_);
  // The key carries the stored scale, built_scale_ the one given. If they differ, stale stays
  // false while wants_reload is true.
  key_ = key(s);
  built_scale_ = scale;
  screen_.update();
}

bool ThemeSwitch::wants_reload(const GameState& s) const {
  // The small tolerance keeps rounding noise in the scale from asking for a reload.
  return std::abs(scale_of(s.settings) - built_scale_) > 1e-9;
}

void ThemeSwitch::apply(const GameState& s) {
  // At the stored scale: the kit takes it only later in this tick, with the other options.
  build(s, scale_of(s.settings));
}

void ThemeSwitch::recolour() {
  Icons::refresh_all(&screen_);
  Kit::recolour_hairlines(&screen_);
}

}  // namespace tarrowen
