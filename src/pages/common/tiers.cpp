/*
 * Turns a tier number into colours, marks and a frame, and a job's inputs and outputs into text,
 * partly checked against the stock. tier_frame takes its border and glow from tier_color, which
 * reads the current palette, so a box made before a palette change keeps its old colours until it
 * is built again. FramedPanel holds one such box, paints it and keeps its layout's margins equal
 * to the box margins plus the room for the shadow.
 */
#include "pages/common/tiers.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <algorithm>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/traits.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen::Work {

// The percentages and the level are plain text, not read from Traits or Simulation, so a change to
// those values must be made here too.
const QString TIER_INFO = QStringLiteral(
    "Every villager has a tier: Common, Rare (10% faster), Epic (20% faster) or Legendary (35% faster). "
    "Travellers arrive with one at random; Rare and up are tinted on their card.\r\n\r\n"
    "A villager who reaches Master (level 60) in any skill rises one tier, once. Legendary is the top.");

// Out-of-range tiers are clamped, so the table index is valid for any input.
QColor tier_color(int tier) {
  const int t = std::clamp(tier, 0, Traits::LEGENDARY);
  const QColor base(
      QString::fromLatin1(Traits::TIER_COLORS[size_t(t)].data(), int(Traits::TIER_COLORS[size_t(t)].size())));
  return UiTheme::readable(base, UiTheme::P.panel, 3.0);
}

void tier_marks(QBoxLayout* row, int tier, int px) {
  if (!row) return;
  // takeAt hands over the item, which is deleted at once. Its widget goes through deleteLater, so
  // it outlives the current event, even one that the widget itself is handling.
  while (QLayoutItem* it = row->takeAt(0)) {
    if (QWidget* w = it->widget()) w->deleteLater();
    delete it;
  }
  if (tier <= 0) return;
  if (tier >= Traits::LEGENDARY) {
    row->addWidget(Icons::rect(QStringLiteral("crown"), px));
    return;
  }
  for (int k = 0; k < tier; ++k) row->addWidget(Icons::rect(QStringLiteral("tier_gem"), px));
}

StyleBox tier_frame(int tier, int margin) {
  StyleBox b = UiTheme::box(UiTheme::P.panel, true, margin);
  if (tier >= 1) {
    const QColor c = tier_color(tier);
    b.border = c;
    b.set_border(tier == 1 ? 2 : 3);
    if (tier >= 2) {
      // With no offset the shadow spreads evenly and reads as a glow.
      b.shadow = UiTheme::at_alpha(c, 0.35);
      b.shadow_size = 10;
      b.shadow_offset = QPoint(0, 0);
    }
  }
  return b;
}

std::string producer(std::string_view res) {
  if (res.empty()) return {};
  for (const auto& j : Defs::JOBS)
    for (const auto& o : j.outputs)
      if (o.res == res) return std::string(j.id);
  return {};
}

Need need_of(const std::vector<Defs::ResAmount>& in) {
  Need n;
  n.reserve(in.size());
  for (const auto& r : in) n.emplace_back(std::string(r.res), r.amount);
  return n;
}

namespace {
// The stock of r is short of `amount` (with the same tolerance as the core's cost checks).
bool short_of(const GameState& s, const std::string& r, double amount) { return s.res(r) + 1e-9 < amount; }
QString res_label(const GameState& s, std::string_view r) {
  return QString::fromStdString(Eras::label(s, "resources", r));
}
}  // namespace

QString missing_text(const GameState& s, const Need& need) {
  QStringList parts;
  // Each entry is compared with the stock on its own; a resource listed twice is not added up.
  for (const auto& [r, amount] : need)
    if (short_of(s, r, amount)) parts << Kit::fmt(amount) + QLatin1Char(' ') + res_label(s, r);
  return parts.join(QStringLiteral(", "));
}

// Uses the same order and tolerance as missing_text, so it names the first resource listed there.
std::string first_missing(const GameState& s, const Need& need) {
  for (const auto& [r, amount] : need)
    if (short_of(s, r, amount)) return r;
  return {};
}

QString one_decimal(double v) { return QString::number(v, 'f', 1); }

QString io_text(const GameState& s, const Defs::JobRow& job, const QString& every) {
  QStringList outs;
  for (const auto& o : job.outputs)
    outs << QStringLiteral("+") + Kit::fmt(o.amount) + QLatin1Char(' ') + res_label(s, o.res);
  // The outputs are joined first and the inputs put in front, so a job without inputs starts at
  // the plus sign.
  QString t = outs.join(QStringLiteral(", "));
  if (!job.inputs.empty()) {
    std::vector<std::pair<std::string, double>> in;
    for (const auto& r : job.inputs) in.emplace_back(std::string(r.res), r.amount);
    t = Kit::cost_text(s, in) + QStringLiteral(" to ") + t;
  }
  if (!every.isEmpty()) t += QLatin1Char(' ') + every;
  if (!job.optional.empty()) {
    QStringList sup;
    for (const auto& o : job.optional)
      sup << QStringLiteral("x") + Kit::fmt(o.mult) + QStringLiteral(" with ") + res_label(s, o.res);
    t += QStringLiteral(" (") + sup.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  return t;
}

// Starts with the Common frame, so there is a box to paint before set_box is called.
FramedPanel::FramedPanel(QWidget* parent) : Tappable(parent) { box_ = tier_frame(0); }

void FramedPanel::set_box(const StyleBox& box) {
  if (box == box_) return;
  box_ = box;
  if (layout()) layout()->setContentsMargins(box_.margins + shadow_pad(box_));
  update();
}

bool FramedPanel::event(QEvent* e) {
  // A layout set after the box takes the box's margins once it asks for a layout.
  if ((e->type() == QEvent::LayoutRequest || e->type() == QEvent::Polish) && layout()) {
    const QMargins m = box_.margins + shadow_pad(box_);
    // New margins invalidate the layout, which leads to another layout request; that pass finds
    // them equal and changes nothing.
    if (layout()->contentsMargins() != m) layout()->setContentsMargins(m);
  }
  return Tappable::event(e);
}

void FramedPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The box is drawn inside the shadow's padding, since painting past the widget's edge would be
  // clipped.
  paint_box(p, QRectF(rect().marginsRemoved(shadow_pad(box_))), box_);
}

}  // namespace tarrowen::Work
