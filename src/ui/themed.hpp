#pragma once
// Kit widgets that copy something from the theme when they are made (a
// variation's colour, a font) implement this, so installing a new theme can
// bring them up to date.

namespace tarrowen {

/// A widget that re-reads the installed theme when it changes.
class Themed {
 public:
  virtual ~Themed() = default;
  /// Called by UiTheme::install after the new theme is in place.
  virtual void apply_theme() = 0;
};

}  // namespace tarrowen
