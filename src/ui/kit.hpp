#pragma once
// The interface kit: the game's number and time formats, animation durations,
// the display switches copied from the player's settings, the receiver of every
// "i" button, and the factories every screen builds its widgets with, plus the
// small feedback effects (pop, press squeeze, floating gains, speech bubbles).

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/json.hpp"
#include "core/simulation/amounts.hpp"
#include "ui/kit_widgets.hpp"

class QWidget;

namespace tarrowen {

struct GameState;

namespace Kit {

/// Animation durations in seconds.
struct Motion {
  double press = 0.05;     ///< a kit button shrinking under the finger
  double release = 0.12;   ///< a kit button growing back
  double pop_up = 0.06;    ///< the growing phase of pop
  double pop_down = 0.14;  ///< the settling phase of pop
  double fade = 0.18;      ///< fades of pages, sheets, popups, toasts and cards
  double fade_out = 0.4;   ///< slow fade-outs (a speech bubble leaving)
  double floating = 0.8;   ///< rise of a floating gain text (the "float" duration)
  double count = 0.9;      ///< count-up of a number on the welcome-back card
  double fly = 0.5;        ///< flight of small icons to the top bar or a row
  double title = 0.8;      ///< growth of the age celebration's title
  double reveal = 0.6;     ///< the celebration's fade-in, the new-villager reveal
};
inline constexpr Motion MOTION{};

/// Suffixes of the standard notation, each a factor of 1000 (10^3 up to 10^30).
inline constexpr const char* UNITS[] = {"K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No"};

/// Page indices of the main screen (pages, their scrollers and the tab buttons).
inline constexpr int PAGE_VILLAGE = 0;
inline constexpr int PAGE_WORK = 1;
inline constexpr int PAGE_AGES = 2;

// The display switches (notation, text scale, floaters, reduced motion) are the
// installed theme's DisplayOptions (UiTheme::display).

/// What an "i" button asks of the screen it sits on: the nearest ancestor that is an InfoHost shows
/// (title, body); a button with none does nothing.
class InfoHost {
 public:
  virtual ~InfoHost() = default;
  virtual void open_info(const QString& title, const QString& body) = 0;
};

/// The game's amount format: "1.23M", "1.23e6"... by the display's notation; NaN "0", infinities "inf".
QString fmt(double n);
/// The same in the given notation ("standard", "scientific" or "engineering").
QString fmt(double n, std::string_view notation);
/// A duration from whole seconds: "59s", "1m 0s", "25h 1m".
QString fmt_time(double seconds);
/// One cost line: each amount by fmt, a no-break space and the age's word, joined by ", ".
QString cost_text(const GameState& state, const std::vector<std::pair<std::string, double>>& cost);
/// The same for a cost in resource table order; resources it does not ask for (0) are left out.
QString cost_text(const GameState& state, const Simulation::Amounts& cost);

/// The body of an "i" button: a text, or a function asked for the text at the moment of the press.
class InfoBody {
 public:
  InfoBody() = default;
  InfoBody(QString text) : body_(std::move(text)) {}
  InfoBody(const char* text) : body_(QString::fromUtf8(text)) {}
  InfoBody(const std::string& text) : body_(QString::fromStdString(text)) {}
  InfoBody(std::function<QString()> fn) : body_(std::move(fn)) {}
  InfoBody(QString (*fn)()) : body_(std::function<QString()>(fn)) {}
  /// The text now (a function is called).
  QString text() const;

 private:
  std::variant<QString, std::function<QString()>> body_;
};

// Markup of the help texts and rich labels: [b]bold[/b], [i]italics[/i],
// [ul] one item per line [/ul]; [lb] is a literal "[".
/// Makes player text safe to place inside markup (its "[" can open no tag).
QString escape(const QString& text);
/// Fills "{key}" placeholders of a markup template with escaped values.
QString fill(QString markup, const std::vector<std::pair<QString, QString>>& values);
/// The HTML that rich() shows for a markup text (every character of the text escaped).
QString markup_to_html(const QString& markup);

// Factories. Each returns a fresh widget the caller places and owns.
/// A plain-text label without wrapping (heading font from size 18 when loaded).
Label* label(const QString& text = "", int size = 17, bool dim = false, bool scalable = true);
/// label() on one line, cut with an ellipsis to the width it gets.
ElidedLabel* elided(const QString& text = "", int size = 17, bool dim = false);
/// A figure label (FigureLabel) in label()'s font: never cut, drops its unit word, then draws smaller.
FigureLabel* figure(const QString& figure = "", const QString& unit = "", int size = 17, bool dim = false,
                    bool scalable = true);
/// A row of a name and what stands beside it (a chip, a figure): the name elides first, the
/// others keep their width, a figure draws smaller only once the name is at its least.
Box* name_row(ElidedLabel* name, const std::vector<QWidget*>& rest, int gap = 8);
/// label() with word wrapping.
Label* para(const QString& text = "", int size = 17, bool dim = false);
/// The small upper-case heading above a card.
Label* kicker(const QString& text);
/// A word too long for the label's width (a title on a narrow phone with large
/// text) makes the label's text smaller, down to `min_px`, instead of running past its edge;
/// a label that does not wrap draws smaller until its whole line fits.
void shrink_to_fit(Label* l, int min_px = 14);
/// The circular "i" button; pressing it hands (title, body) to the InfoHost it sits in. Its accessible name
/// is info_name of the title.
Button* info(const QString& title, InfoBody body);
/// What an "i" button is called for a screen reader: "About your journey" for "Your journey".
QString info_name(const QString& title);
/// A row of an expanding kicker and an "i" button: the heading of most cards.
Box* kicker_info(const QString& text, const QString& title, InfoBody body);
/// One chip: a "Chip" panel with an optional 16 px icon and a label; ignores touches.
Panel* chip(const QString& text, const QString& icon = "", int size = 13);
/// A chip item: its text and an optional icon id.
struct ChipItem {
  QString text;
  QString icon;
  ChipItem(QString t) : text(std::move(t)) {}
  ChipItem(const char* t) : text(QString::fromUtf8(t)) {}
  ChipItem(QString t, QString i) : text(std::move(t)), icon(std::move(i)) {}
};
/// A flowing, wrapping row of chips (6 px apart both ways), filled by set_chips.
FlowRow* chips(const std::vector<ChipItem>& items, int size = 13);
/// Replaces every chip of a row made by chips().
void set_chips(FlowRow* row, const std::vector<ChipItem>& items, int size = 13);
/// A rich-text label of markup (escaped, grows to fit, wraps, passes touches on).
Label* rich(const QString& markup, int size = 15, bool dim = false);
/// A button at least 48 tall that wraps its text, in the named variation; squeezes when pressed.
Button* button(const QString& text, const QString& variation = "");
/// A panel painted with a named variation ("Card", "Chip", "Inset", "Dialog", "Sheet", "Bubble"...).
Panel* panel(const QString& variation = "Card");
/// A horizontal hairline (in the hairlines group).
Hairline* divider();
/// A vertical hairline, 14 px short of both ends (between tab buttons).
Hairline* vdivider();
/// Vertical and horizontal stacks with a gap.
Box* vbox(int gap = 8);
Box* hbox(int gap = 8);

/// The room beside a Card's drawn edge that its shadow takes (left and right): a row that is no card
/// (a segment bar) keeps inside the cards' edges by it.
int card_side_inset();

/// Keeps a dialog or column on `host` between `least` and `most` px wide, never wider than the host less
/// `side` px: now and whenever the host is resized (a window that narrows re-centres its overlays).
void follow_host_width(QWidget* w, QWidget* host, int least, int most, int side);

/// Gives every hairline under `root` the current text colour at alpha 0.1.
void recolour_hairlines(QWidget* root);

/// Whether some of `w` lies inside every widget round it up to its window (a
/// page scrolled away, or a card outside its scroll area's viewport, is not),
/// `w` and all of them shown. Asked many times a second by the drawn scenes:
/// cheaper than `visibleRegion`, which also takes away what lies over it.
bool on_screen(const QWidget* w);

// Effects.
/// A quick grow-and-settle of a kit widget when its number or row changes (none under reduce_motion).
void pop(QWidget* w);
/// A gain text rising 36 px from `screen_pos` over `layer` and fading (none when off).
/// With a `within` rectangle (screen coordinates), it shows only when its whole rise stays inside it
/// (a card's gain never rises over the bars round the page it scrolls in).
void float_text(QWidget* layer, const QString& text, QPoint screen_pos, const QColor& colour,
                const QString& icon = "", const QRect& within = QRect());
/// A villager's quip in a small bubble at `screen_pos` over `layer`: grows, stays 2 s, fades.
void speech_bubble(QWidget* layer, const QString& text, QPoint screen_pos);

}  // namespace Kit
}  // namespace tarrowen
