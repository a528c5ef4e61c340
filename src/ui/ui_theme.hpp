#pragma once
// The interface's theme, built from the palette in force and the player's text
// scale: the live colour record P, the fonts by role, the style of every plain
// widget kind and every named style variation, and the colour rules that keep
// text readable (WCAG 2.0 contrast).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/eras.hpp"
#include "core/json.hpp"
#include "ui/colour.hpp"
#include "ui/style_box.hpp"

class QWidget;

namespace tarrowen {

/// The theme's colours: the palette's eleven plus warn and rise. Before the
/// first build they hold the fallbacks below; sky and ground stay invalid when
/// the palette has none (the scenes then paint their own).
struct ThemeColours {
  QColor bg{255, 255, 255}, panel{255, 255, 255}, panel_light{255, 255, 255};
  QColor outline{0, 0, 0}, text{0, 0, 0}, text_dim{0, 0, 0};
  QColor accent{128, 128, 128}, accent_light{128, 128, 128};
  QColor select, sky, ground;
  QColor warn{0xC8, 0x55, 0x3D}, rise{0x3E, 0x9A, 0x5B};
};

/// How a button looks in each of its states, and its text colour in each.
struct ButtonStyle {
  StyleBox normal, hover, pressed, disabled;
  QColor ink_normal, ink_hover, ink_pressed, ink_hover_pressed, ink_disabled;
  /// Extra downward shift of the content while pressed, px.
  int pressed_shift = 0;
};

/// What a named style variation sets: a label's colour, a panel's box or a button's styles.
struct ThemeVariation {
  enum class Kind { Label, Panel, Button };
  QString name;
  Kind kind = Kind::Panel;
  QColor text;         ///< Label: the text colour
  StyleBox box;        ///< Panel: the box
  ButtonStyle button;  ///< Button: its states
};

/// The player's display options every kit widget follows, taken from the settings.
struct DisplayOptions {
  /// "standard", "scientific" or "engineering": the mode of Kit::fmt.
  std::string notation = "standard";
  /// Font scale of labels and rich text made from now on (1.0, 1.15, 1.3).
  double text_scale = 1.0;
  /// false suppresses float_text and speech_bubble.
  bool floaters = true;
  /// true suppresses press squeeze, pop, float_text, the bubble's growth and the slides.
  bool reduce_motion = false;
  bool operator==(const DisplayOptions&) const = default;
};

/// One built theme: fonts, plain widget styles and the named variations.
struct Theme {
  int default_size = 17;  ///< default text size in px (17 × text scale, rounded)
  QFont default_font;     ///< body 600 at the default size
  QFont button_font;      ///< body 800 at the default size
  QFont heading;          ///< heading 600 (size set by each user)
  bool dark = false;      ///< the dark flag at build time
  /// The display options, carried over from the installed theme by every build.
  DisplayOptions display;

  QColor label_text;   ///< plain labels
  StyleBox panel;      ///< plain panels
  ButtonStyle button;  ///< plain buttons
  StyleBox progress_bg, progress_fill;
  StyleBox slider_track, slider_fill;
  QImage slider_knob;     ///< 24 × 24
  StyleBox scroll_thumb;  ///< vertical scroll bars (no track)

  std::vector<ThemeVariation> variations;

  /// The variation named `name`, or nullptr.
  const ThemeVariation* variation(const QString& name) const;
};

namespace UiTheme {

inline constexpr int RADIUS = 14;                       ///< corner radius of boxes, cards and flat styles
inline constexpr int PILL = 22;                         ///< corner radius of pills, chips and the info ring
inline constexpr const char* BODY_FILE = "Nunito";      ///< body text and buttons
inline constexpr const char* HEADING_FILE = "Fredoka";  ///< headings
/// The fixed colours of warnings and rising amounts before they are made readable.
inline constexpr const char* WARN_BASE = "#C8553D";
inline constexpr const char* RISE_BASE = "#3E9A5B";
/// Every named variation, in the order build defines them.
inline constexpr std::string_view VARIATIONS[] = {
    "DimLabel", "Kicker",     "Card",        "Chip",         "Inset",      "Dialog",    "Sheet",
    "Bubble",   "BubbleWarn", "SpendButton", "RewardButton", "InfoButton", "NavButton", "CardButton"};

/// The live theme colours, replaced by every build.
extern ThemeColours P;
/// The heading font; empty until the first build.
extern std::optional<QFont> HEADING;
/// True when the luminance of bg is below 0.18.
bool dark();

/// One palette as (key, "#RRGGBB") pairs; a colour text that does not parse is left out.
using PaletteColours = std::vector<std::pair<std::string, std::string>>;

/// Fills P, HEADING and the dark flag from the palette and returns the new theme.
Theme build(const PaletteColours& palette, double text_scale = 1.0);
/// The same from an age's (or the shop's) palette.
Theme build(const Palette& palette, double text_scale = 1.0);
/// A palette as (key, colour text) pairs in its key order.
PaletteColours colours_of(const Palette& palette);
/// Makes `theme` the one every kit widget and plain widget paints with, and
/// re-themes the tree under `root` (the whole application when root is null).
void install(const Theme& theme, QWidget* root = nullptr);
/// The installed theme (a default-built one before any install).
const Theme& current();
/// The installed theme's display options.
const DisplayOptions& display();
/// Replaces the installed theme's display options (the main screen, when a setting changes).
void set_display(const DisplayOptions& options);
/// Changes one display option of the installed theme.
template <class T, class V>
void set_option(T DisplayOptions::*field, V&& value) {
  DisplayOptions d = display();
  d.*field = std::forward<V>(value);
  set_display(d);
}
/// The display options the settings hold (defaults when absent).
DisplayOptions display_of(const Json& settings);

/// WCAG contrast ratio of two colours, alpha ignored: 1 for equal colours, 21 for black on white.
double contrast(const QColor& a, const QColor& b);
/// `fg` lightened (on a dark bg) or darkened in up to 30 steps of 0.05 until it reaches `ratio` on `bg`.
QColor readable(const QColor& fg, const QColor& bg, double ratio = 4.5);
/// A flat panel style of `fill` with the theme's border, corners RADIUS, `margin` inside, optional soft
/// shadow.
StyleBox box(const QColor& fill, bool shadow = true, int margin = 14);
/// The same hue with saturation at most 0.34 and value 0.97, opaque.
QColor pastel(const QColor& c);
/// A font of the game's font file `file` at `weight` (600, 800); the figure flag
/// is baked into the shipped files. Falls back to the toolkit's font.
QFont _font(const QString& file, int weight, bool tabular = true);

// The colour arithmetic is the game's one set in ui/colour.hpp.
using Colour::at_alpha;
using Colour::darken;
using Colour::lighten;
using Colour::mix;
using Colour::relative_luminance;
using Colour::rgbf;

}  // namespace UiTheme
}  // namespace tarrowen
