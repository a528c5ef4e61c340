/*
 * Turns a palette and a text scale into a complete Theme, then makes a theme the one in force for
 * the application. build parses the colours, writes them to P and sets g_dark, and only then makes
 * the styles, because box, button_set and add_variations read those globals instead of taking the
 * colours as arguments. The globals therefore change at build, while current() changes at install.
 * install fills the application palette from P, so the theme handed to it should come from the
 * latest build.
 */
#include "ui/ui_theme.hpp"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/settings.hpp"
#include "platform/font_files.hpp"
#include "ui/kit_style.hpp"
#include "ui/themed.hpp"

namespace tarrowen {

// The pointer leads into this theme's own vector, so it must not be kept across an install when
// the theme is the one current() returns.
const ThemeVariation* Theme::variation(const QString& name) const {
  for (const auto& v : variations)
    if (v.name == name) return &v;
  return nullptr;
}

namespace UiTheme {

// The installed theme's colours and heading font, like the application palette Qt keeps: one per process.
ThemeColours P;
std::optional<QFont> HEADING;

namespace {

// Whether the installed theme is dark; part of the installed theme above.
bool g_dark = false;
// Set once the fallback theme exists; builds before that take default options.
bool g_have_installed = false;

Theme& installed() {
  // The installed theme, one per process like the palette; before any install, a theme of fallbacks made
  // without touching the live values.
  static Theme t = [] {
    // build overwrites these three, so they are kept and put back: a first call to current() or
    // display() must not replace the colours of a theme that is built but not yet installed.
    const ThemeColours keep_p = P;
    const std::optional<QFont> keep_heading = HEADING;
    const bool keep_dark = g_dark;
    Theme fallback = build(PaletteColours{}, 1.0);
    P = keep_p;
    HEADING = keep_heading;
    g_dark = keep_dark;
    // Set only after build has returned. With the flag true build calls installed(), which here
    // would enter this static's initialisation a second time.
    g_have_installed = true;
    return fallback;
  }();
  return t;
}

// A flat style of one fill: corners RADIUS, inner margins 6, no border, no shadow.
StyleBox flat(const QColor& fill) {
  StyleBox b;
  b.fill = fill;
  b.set_corners(RADIUS);
  b.set_margins(6);
  return b;
}

// The box comes by value, so the caller's style stays as it was and only the copy gets the new
// fill.
StyleBox with_fill(StyleBox b, const QColor& fill) {
  b.fill = fill;
  return b;
}

StyleBox no_shadow(StyleBox b) {
  b.shadow = QColor(0, 0, 0, 0);
  b.shadow_size = 0;
  b.shadow_offset = {};
  return b;
}

// The base of every button style: a pill with a lip (solid) or a hairline (outlined).
ButtonStyle button_set(const QColor& fill, const QColor& ink, bool outlined) {
  const QColor text = P.text;
  const QColor outline = P.outline;
  ButtonStyle s;
  StyleBox n = box(fill, !outlined, 8);
  n.set_corners(PILL);
  n.margins.setLeft(16);
  n.margins.setRight(16);
  if (!outlined) {
    // The lip is a 3 px bottom border in a darker shade of the fill; it replaces the thin border
    // that box drew on all sides.
    n.border = darken(fill, 0.28);
    n.border_width = QMargins(0, 0, 0, 3);
    n.shadow = at_alpha(darken(fill, 0.5), 0.12);
    n.shadow_size = 4;
    n.shadow_offset = QPoint(0, 2);
  } else {
    n.border = at_alpha(outline, 0.38);
    n.set_border(1);
  }
  s.normal = n;
  s.hover = with_fill(n, lighten(fill, 0.06));
  s.pressed = no_shadow(with_fill(n, darken(fill, 0.08)));
  if (!outlined) {
    // The pressed pill loses its lip and its content sinks: the margins go from 8 above and 8
    // below to 10 and 6, so their sum stays 16.
    s.pressed.border_width = QMargins(0, 0, 0, 0);
    s.pressed.margins.setTop(n.margins.top() + 2);
    s.pressed.margins.setBottom(n.margins.bottom() - 2);
    s.pressed_shift = 2;
  }
  // Copied from n, so the pill shape and side margins stay the same when a button is disabled;
  // fill, shadow and border are replaced.
  s.disabled = no_shadow(with_fill(n, at_alpha(text, 0.07)));
  s.disabled.border_width = QMargins(0, 0, 0, 0);
  s.disabled.border = QColor(0, 0, 0, 0);
  s.ink_normal = s.ink_hover = s.ink_pressed = s.ink_hover_pressed = ink;
  s.ink_disabled = P.text_dim;
  return s;
}

// The 24 × 24 slider knob: an accent ring around a panel-coloured middle.
QImage slider_knob() {
  QImage img(24, 24, QImage::Format_ARGB32);
  const QColor accent = P.accent, panel = P.panel;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      // Distance from the pixel's centre to the knob's centre. Up to 8.5 is the middle, beyond it
      // the ring; alpha is full up to 10.5 and falls to 0 at 11.5, which smooths the edge.
      const double d = std::hypot(x + 0.5 - 12.0, y + 0.5 - 12.0);
      QColor c = d > 8.5 ? accent : panel;
      c.setAlphaF(float(std::clamp(11.5 - d, 0.0, 1.0)));
      img.setPixelColor(x, y, c);
    }
  return img;
}

ThemeVariation label_variation(const char* name, const QColor& text) {
  ThemeVariation v;
  v.name = name;
  v.kind = ThemeVariation::Kind::Label;
  v.text = text;
  return v;
}

ThemeVariation panel_variation(const char* name, const StyleBox& box) {
  ThemeVariation v;
  v.name = name;
  v.kind = ThemeVariation::Kind::Panel;
  v.box = box;
  return v;
}

ThemeVariation button_variation(const char* name, const ButtonStyle& s) {
  ThemeVariation v;
  v.name = name;
  v.kind = ThemeVariation::Kind::Button;
  v.button = s;
  return v;
}

// Appends the variations in the order VARIATIONS lists them. The colours come from P and the dark
// flag, so both must already belong to the palette being built.
void add_variations(Theme& t) {
  const QColor bg = P.bg, panel = P.panel;
  const QColor panel_light = P.panel_light, text = P.text, outline = P.outline;
  const QColor accent = P.accent, warn = P.warn;
  const QColor text_dim = P.text_dim;
  // build leaves the plain accent in accent_light when the palette has none, so the contrast is
  // brought up here for that case as well.
  const QColor kicker = readable(readable(P.accent_light, panel), bg);

  t.variations.push_back(label_variation("DimLabel", text_dim));
  t.variations.push_back(label_variation("Kicker", kicker));
  t.variations.push_back(panel_variation("Card", box(panel)));

  StyleBox chip = box(mix(panel, text, 0.1), false, 6);
  chip.set_corners(PILL);
  chip.margins.setLeft(8);
  chip.margins.setRight(10);
  chip.border = at_alpha(text, 0.18);
  t.variations.push_back(panel_variation("Chip", chip));

  t.variations.push_back(panel_variation("Inset", box(panel_light, false, 12)));

  StyleBox dialog = box(bg, true, 18);
  dialog.set_corners(20);
  dialog.shadow = QColor(0, 0, 0, 64);
  dialog.shadow.setAlphaF(0.25f);
  dialog.shadow_size = 18;
  dialog.shadow_offset = QPoint(0, 6);
  t.variations.push_back(panel_variation("Dialog", dialog));

  StyleBox sheet = box(bg, false, 16);
  sheet.corners[2] = sheet.corners[3] = 0;
  sheet.border = at_alpha(outline, 0.25);
  t.variations.push_back(panel_variation("Sheet", sheet));

  StyleBox bubble = flat(mix(panel, text, 0.06));
  bubble.set_corners(19);
  bubble.set_margins(0);
  bubble.border = mix(panel, text, 0.16);
  bubble.set_border(1);
  t.variations.push_back(panel_variation("Bubble", bubble));
  // Copied once the bubble is finished, so the two differ only in border colour and width.
  StyleBox bubble_warn = bubble;
  bubble_warn.border = warn;
  bubble_warn.set_border(2);
  t.variations.push_back(panel_variation("BubbleWarn", bubble_warn));

  ButtonStyle spend = button_set(pastel(accent), outline, false);
  const QColor rim = mix(accent, QColor(255, 255, 255), 0.2);
  // An even 1 px rim takes the place of the lip in these three states. disabled is left out
  // because it has no border; the pressed margins and the 2 px shift from button_set remain.
  for (StyleBox* b : {&spend.normal, &spend.hover, &spend.pressed}) {
    b->border = rim;
    b->set_border(1);
  }
  t.variations.push_back(button_variation("SpendButton", spend));
  // Copied after the rims are set, so it matches SpendButton except when disabled, where it keeps
  // a faint accent tint.
  ButtonStyle reward = spend;
  reward.disabled = box(at_alpha(accent, 0.14), false, 8);
  reward.disabled.set_corners(PILL);
  reward.disabled.border_width = QMargins(0, 0, 0, 0);
  reward.disabled.border = QColor(0, 0, 0, 0);
  t.variations.push_back(button_variation("RewardButton", reward));

  ButtonStyle info;
  // In the order of states below: normal, hover, pressed, disabled. A disabled info button looks
  // the same as a normal one.
  const double alphas[4] = {0.08, 0.16, 0.26, 0.08};
  StyleBox* states[4] = {&info.normal, &info.hover, &info.pressed, &info.disabled};
  for (int i = 0; i < 4; ++i) {
    *states[i] = flat(at_alpha(accent, alphas[i]));
    states[i]->set_corners(PILL);
    states[i]->set_margins(0);
    states[i]->border = at_alpha(accent, 0.6);
    states[i]->set_border(1);
  }
  info.ink_normal = info.ink_hover = info.ink_pressed = info.ink_hover_pressed = info.ink_disabled = kicker;
  t.variations.push_back(button_variation("InfoButton", info));

  // Only the disabled box and the hover and disabled inks of button_set survive; the other states
  // are replaced below.
  ButtonStyle nav = button_set(panel, text_dim, false);
  nav.normal = flat(QColor(0, 0, 0, 0));
  nav.hover = flat(at_alpha(accent, 0.1));
  nav.pressed = box(mix(panel, accent, g_dark ? 0.28 : 0.22), false, 6);
  nav.pressed.set_corners(RADIUS);
  nav.pressed.border = at_alpha(accent, 0.6);
  // button_set gave the solid style a shift of 2, which would move the content of a button that
  // has no lip to sink.
  nav.pressed_shift = 0;
  nav.ink_normal = readable(text_dim, bg, 4.5);
  nav.ink_pressed = nav.ink_hover_pressed = text;
  t.variations.push_back(button_variation("NavButton", nav));

  ButtonStyle card;
  // Hover equals normal on purpose of looks alone: only pressing changes the box, by mixing 12 %
  // accent into the panel.
  card.normal = card.hover = card.disabled = box(panel);
  card.pressed = box(mix(panel, accent, 0.12));
  card.ink_normal = card.ink_hover = card.ink_pressed = card.ink_hover_pressed = text;
  card.ink_disabled = text_dim;
  t.variations.push_back(button_variation("CardButton", card));
}

}  // namespace

bool dark() { return g_dark; }

// The lighter colour always goes on top, so the order of the arguments does not matter.
double contrast(const QColor& a, const QColor& b) {
  const double la = relative_luminance(a), lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readable(const QColor& fg, const QColor& bg, double ratio) {
  if (contrast(fg, bg) >= ratio) return fg;
  // Near a luminance of 0.18 white and black contrast about equally: 1.05 / 0.23 is 4.57 and 0.23
  // / 0.05 is 4.6. Below it lightening has more room, above it darkening.
  const bool lift = relative_luminance(bg) < 0.18;
  // Channels stay exact floats between steps: rounding to 8 bits each time would drift.
  double r = fg.redF(), g = fg.greenF(), b = fg.blueF();
  const double a = fg.alphaF();
  // Each step closes 5 % of the distance left to white or black, so a channel of 0.5 goes to 0.525
  // and then 0.549 when lifted. After 30 steps the colour is returned as it stands, even if the
  // ratio is not reached.
  for (int i = 0; i < 30; ++i) {
    if (contrast(rgbf(r, g, b, a), bg) >= ratio) break;
    if (lift) {
      r += (1 - r) * 0.05;
      g += (1 - g) * 0.05;
      b += (1 - b) * 0.05;
    } else {
      r *= 0.95;
      g *= 0.95;
      b *= 0.95;
    }
  }
  return rgbf(r, g, b, a);
}

StyleBox box(const QColor& fill, bool shadow, int margin) {
  StyleBox b;
  b.fill = fill;
  // The border's strength follows the dark flag, so a box made before build has set P and g_dark
  // would carry the previous theme's border.
  b.border = at_alpha(P.text, g_dark ? 0.18 : 0.12);
  b.set_border(1);
  b.set_corners(RADIUS);
  b.set_margins(margin);
  if (shadow) {
    b.shadow = at_alpha(P.outline, 0.1);
    b.shadow_size = 8;
    b.shadow_offset = QPoint(0, 3);
  }
  return b;
}

QColor pastel(const QColor& c) {
  // A grey has no hue, which Qt reports as -1 and fromHsvF accepts. With saturation 0 it becomes a
  // near-white: the fallback accent of 128 ends at about 247 per channel.
  const QColor hsv = c.toHsv();
  const float s = std::min(hsv.hsvSaturationF(), 0.34f);
  return QColor::fromHsvF(hsv.hsvHueF(), s, 0.97f, 1.0f);
}

QFont _font(const QString& file, int weight, bool tabular) {
  // Figures are tabular in the shipped files themselves (baked by tools/bake_fonts.py),
  // because the toolkit cannot switch the feature on.
  (void)tabular;
  QFont f;
  // An empty family name leaves the default font in place, still with the weight and hinting
  // below. No size is set here: build sizes the body fonts and leaves the heading to its users.
  const QString fam = FontFiles::family(file, weight);
  if (!fam.isEmpty()) f.setFamilies({fam});
  f.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferVerticalHinting);
  return f;
}

Theme build(const PaletteColours& palette, double text_scale) {
  // The palette's texts are keyed as the age tables key them; the theme holds them typed.
  static constexpr std::pair<std::string_view, QColor ThemeColours::*> KEYED[] = {
      {"bg", &ThemeColours::bg},
      {"panel", &ThemeColours::panel},
      {"panel_light", &ThemeColours::panel_light},
      {"outline", &ThemeColours::outline},
      {"text", &ThemeColours::text},
      {"text_dim", &ThemeColours::text_dim},
      {"accent", &ThemeColours::accent},
      {"accent_light", &ThemeColours::accent_light},
      {"select", &ThemeColours::select},
      {"sky", &ThemeColours::sky},
      {"ground", &ThemeColours::ground}};
  // Starts from the fallbacks, so a key the palette lacks keeps its default colour; an empty
  // palette gives black text on white.
  ThemeColours c;
  bool has_panel_light = false, has_text_dim = false, has_accent_light = false;
  for (const auto& [key, hex] : palette) {
    const auto parsed = Colour::parse(hex);
    // A text that does not parse counts as absent: its has_ flag stays false as well, so the
    // substitute below is used. Unknown keys match nothing, and of two equal keys the later wins.
    if (!parsed) continue;
    for (const auto& [k, member] : KEYED)
      if (k == key) c.*member = *parsed;
    has_panel_light |= key == "panel_light";
    has_text_dim |= key == "text_dim";
    has_accent_light |= key == "accent_light";
  }
  const QColor panel = c.panel, bg = c.bg;
  if (!has_panel_light) c.panel_light = panel;
  const QColor panel_light = c.panel_light;
  // Only colours the palette supplies are adjusted here. A missing accent_light becomes the accent
  // unchanged, and a missing text_dim becomes the text colour.
  c.accent_light = has_accent_light ? readable(readable(c.accent_light, panel), bg) : c.accent;
  c.text_dim = has_text_dim ? readable(readable(c.text_dim, panel, 4.8), bg, 4.8) : c.text;
  // Needs the final panel_light, so it comes after the substitute above. The parse result is used
  // unchecked: WARN_BASE and RISE_BASE must stay texts that parse.
  c.warn = readable(readable(*Colour::parse(WARN_BASE), panel_light), panel);
  c.rise = readable(readable(*Colour::parse(RISE_BASE), panel_light), panel);
  // From here on the helpers see the new colours. P and g_dark have to be set before the first box
  // or button_set call below.
  P = c;
  g_dark = relative_luminance(bg) < 0.18;

  Theme t;
  // install replaces the options along with the theme, so the current ones are carried over.
  // Options changed between a build and its install are overwritten by this earlier copy.
  if (g_have_installed) t.display = installed().display;
  t.dark = g_dark;
  // Rounded to whole pixels: a scale of 1.15 gives 19.55 and so 20, and 1.3 gives 22.1 and so 22.
  t.default_size = int(std::lround(17.0 * text_scale));
  t.default_font = _font(BODY_FILE, 600, true);
  t.default_font.setPixelSize(t.default_size);
  t.button_font = _font(BODY_FILE, 800, true);
  t.button_font.setPixelSize(t.default_size);
  t.heading = _font(HEADING_FILE, 600, true);
  HEADING = t.heading;

  const QColor text = P.text, accent = P.accent;
  t.label_text = text;
  t.panel = box(panel);
  t.button = button_set(panel_light, text, true);
  t.progress_bg = flat(at_alpha(text, 0.12));
  t.progress_bg.set_corners(7);
  t.progress_fill = flat(accent);
  t.progress_fill.set_corners(7);
  t.slider_track = flat(at_alpha(text, 0.14));
  t.slider_track.set_corners(3);
  t.slider_track.margins.setTop(3);
  t.slider_track.margins.setBottom(3);
  // Copied after the track has its corners and margins, so fill and track keep the same shape.
  t.slider_fill = t.slider_track;
  t.slider_fill.fill = accent;
  t.slider_knob = slider_knob();
  t.scroll_thumb = flat(at_alpha(text, 0.28));
  t.scroll_thumb.set_corners(3);
  t.scroll_thumb.margins = QMargins(2, 0, 2, 0);
  add_variations(t);
  return t;
}

// Goes through the same pairs as a hand-made palette, so both forms of build share one path for
// parsing and substitutes.
PaletteColours colours_of(const Palette& palette) {
  PaletteColours out;
  for (std::string_view key : Palette::KEYS)
    out.emplace_back(std::string(key), std::string(palette.get(key)));
  return out;
}

Theme build(const Palette& palette, double text_scale) { return build(colours_of(palette), text_scale); }

// install assigns into the same object, so the reference stays valid across themes while its
// contents change.
const Theme& current() { return installed(); }

const DisplayOptions& display() { return installed().display; }

// Stores the options only: no widget is repainted and no font resized. The sizes in a theme come
// from the text_scale given to build, not from these options.
void set_display(const DisplayOptions& options) { installed().display = options; }

DisplayOptions display_of(const Json& settings) {
  DisplayOptions d;
  d.notation = Settings::get(settings, Settings::NOTATION);
  d.text_scale = Settings::get(settings, Settings::TEXT_SCALE);
  d.floaters = Settings::get(settings, Settings::FLOATERS);
  d.reduce_motion = Settings::get(settings, Settings::REDUCE_MOTION);
  return d;
}

// The palette and fonts are set for the whole application even when root is given; root only
// limits which widgets are re-themed and repainted in the loop at the end.
void install(const Theme& theme, QWidget* root) {
  installed() = theme;
  // Without an application object the theme is still stored, but there is no palette, font or
  // widget to bring up to date.
  if (!qApp) return;
  KitStyle::ensure_installed();
  QPalette pal = qApp->palette();
  const QColor bg = P.bg, panel = P.panel;
  const QColor text = P.text, dim = P.text_dim, accent = P.accent;
  pal.setColor(QPalette::Window, bg);
  pal.setColor(QPalette::WindowText, text);
  pal.setColor(QPalette::Base, panel);
  pal.setColor(QPalette::AlternateBase, P.panel_light);
  pal.setColor(QPalette::Text, text);
  pal.setColor(QPalette::Button, P.panel_light);
  pal.setColor(QPalette::ButtonText, text);
  pal.setColor(QPalette::Highlight, accent);
  pal.setColor(QPalette::HighlightedText, P.outline);
  pal.setColor(QPalette::PlaceholderText, dim);
  pal.setColor(QPalette::ToolTipBase, panel);
  pal.setColor(QPalette::ToolTipText, text);
  // The calls above without a group set the colour for every group, so the disabled shades must
  // come after them or they would be overwritten.
  pal.setColor(QPalette::Disabled, QPalette::WindowText, dim);
  pal.setColor(QPalette::Disabled, QPalette::Text, dim);
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, dim);
  QApplication::setPalette(pal);
  QApplication::setFont(theme.default_font);
  QApplication::setFont(theme.button_font, "QAbstractButton");
  // findChildren searches the whole tree below root but leaves out root itself, so it is appended.
  const QList<QWidget*> widgets = root ? root->findChildren<QWidget*>() << root : QApplication::allWidgets();
  for (QWidget* w : widgets) {
    // Runs after P, the palette and the fonts are in place, since apply_theme re-reads them. The
    // list holds plain pointers taken beforehand, so apply_theme must not delete other widgets in
    // it.
    if (auto* t = dynamic_cast<Themed*>(w)) t->apply_theme();
    w->update();
  }
}

}  // namespace UiTheme
}  // namespace tarrowen
