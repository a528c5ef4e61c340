#pragma once
// The screen's theme: built for the age, the palette in force and the text
// scale, and rebuilt when one of them changes. A text-size change asks for a
// fresh screen instead, since every label took its size when it was made.

#include <QString>

#include "core/json.hpp"

class QWidget;

namespace tarrowen {

struct GameState;

class ThemeSwitch {
 public:
  explicit ThemeSwitch(QWidget& screen) : screen_(screen) {}

  /// The theme key: age index | bg colour of the palette in force | text scale.
  static QString key(const GameState& s);
  /// The text scale the settings ask for, as the kit will take it (an odd stored value cannot reload
  /// forever).
  static double scale_of(const Json& settings);

  /// Builds and installs the theme of `s` at `scale` and records its key.
  void build(const GameState& s, double scale);
  /// True when `s` asks for another theme than the one built.
  bool stale(const GameState& s) const { return key(s) != key_; }
  /// True when `s` asks for another text scale than the one built: only a fresh screen shows it whole.
  bool wants_reload(const GameState& s) const;
  /// Rebuilds for `s` at its stored scale.
  void apply(const GameState& s);
  /// Recolours what the screen drew in the old colours (icons, hairlines); its pages remake their own.
  void recolour();
  /// The text scale the theme was built at.
  double built_scale() const { return built_scale_; }

 private:
  QWidget& screen_;
  QString key_;
  double built_scale_ = 1.0;
};

}  // namespace tarrowen
