#pragma once
// The pages' shared words and looks for villagers: tier colours, marks and
// frames, the job that makes a resource, and the texts of what a job takes and
// makes. The Work page's cards and sheets, the villager sheet, the skills view
// and the new-villager reveal all use them.

#include <QColor>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/defs.hpp"
#include "ui/style_box.hpp"
#include "ui/tappable.hpp"

class QBoxLayout;

namespace tarrowen {

struct GameState;

namespace Work {

/// Help text on villager tiers (two paragraphs, CRLF pairs between them).
extern const QString TIER_INFO;

/// A tier's colour, made readable on the palette's panel colour (contrast 3.0).
QColor tier_color(int tier);
/// Empties `row` and fills it with the tier's marks, each `px` square: none
/// up to Common, one crown for Legendary, else one gem per tier.
void tier_marks(QBoxLayout* row, int tier, int px = 14);
/// A panel-coloured rounded frame with inner margin `margin`: a tier border
/// (2 px Rare, 3 px Epic and up) and, from Epic, a glow in the tier colour.
StyleBox tier_frame(int tier, int margin = 14);
/// The first job in table order that makes `res` ("" when none).
std::string producer(std::string_view res);

/// A need, resource id to amount, in its own order.
using Need = std::vector<std::pair<std::string, double>>;
/// The same from a job's inputs.
Need need_of(const std::vector<Defs::ResAmount>& in);
/// "2 Ore, 1 Fish" for every resource of `need` the stock is short of (the
/// whole amount, not the shortfall); "" when nothing is missing.
QString missing_text(const GameState& s, const Need& need);
/// The first resource of `need` the stock is short of ("" when none).
std::string first_missing(const GameState& s, const Need& need);
/// What a job makes: "1 Fish to +1 Meals every 5.0s (x2 with Grain)"; `every`
/// follows the outputs after a space when given.
QString io_text(const GameState& s, const Defs::JobRow& job, const QString& every = {});

/// One decimal, locale-free ("1.5", "12.0").
QString one_decimal(double v);

/// A widget that paints one style box around its children (a tier frame, a card):
/// the cached soft shadow or glow, the border and the fill, no graphics effect.
/// It takes taps by the one tap rule when given `on_tap`.
class FramedPanel : public Tappable {
  Q_OBJECT
 public:
  explicit FramedPanel(QWidget* parent = nullptr);
  /// Paints `box` from now on; the layout's margins follow its margins and shadow.
  void set_box(const StyleBox& box);
  const StyleBox& box() const { return box_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;

 private:
  StyleBox box_;
};

}  // namespace Work
}  // namespace tarrowen
