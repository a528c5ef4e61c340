/*
 * Shows the buildable buildings as cards and carries out purchases from them. The first refresh
 * creates the widgets; after that, refresh reads the state and update_row changes what differs on
 * each card. Level count and price are cached per row under a key of the values they depend on,
 * and set_mode drops that cache because the mode is not in the key. A tap runs buy, which works
 * from the live state instead of the cache, then plays the payoff and hands over to on_bought or
 * to a refresh of its own.
 */
#include "pages/village/building_list.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/env.hpp"
#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/game_state.hpp"
#include "core/quips.hpp"
#include "core/rules.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/text/quip_lines.hpp"
#include "pages/hud.hpp"
#include "pages/village/sprite_pic.hpp"
#include "ui/choice_group.hpp"
#include "ui/glow_button.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {

namespace {

constexpr int GOLD = Defs::resource_index("gold");

QString qs(const std::string& s) { return QString::fromStdString(s); }
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

QString res_name(const GameState& s, int r) {
  return qs(Eras::label(s, "resources", Defs::RESOURCES[size_t(r)]));
}

// "x1.10": two decimals, never the locale's comma.
QString times(double v) { return QStringLiteral("x") + QString::number(v, 'f', 2); }

// Two no-break spaces each side: "x1.00  →  x1.10" wraps as one piece, never
// leaving the arrow alone at a line's end.
const QString ARROW = QStringLiteral("\u00A0\u00A0\u2192\u00A0\u00A0");

bool is_house(const Defs::BuildingRow& b) { return b.effect == Defs::Effect::House; }

}  // namespace

// Row i stands for Defs::BUILDINGS[i]; row() and buy() index rows_ by building_index and rely on
// that order. The widgets wait for the first refresh, so until then the rows hold just their ids.
BuildingList::BuildingList(GameManager& gm, Hud* hud, QWidget* parent) : QWidget(parent), gm_(gm), hud_(hud) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  for (size_t i = 0; i < rows_.size(); ++i) rows_[i].id = std::string(Defs::BUILDINGS[i].id);
}

// Bonuses grow linearly from x1.00 at level 0: with a step of 0.1, level 3 and n = 2 the text
// reads x1.30 → x1.50. An unknown id, or an effect with no case here, gives an empty text, and
// update_row then hides the line.
QString BuildingList::effect_text(const GameState& s, std::string_view id, int64_t lvl, int64_t n) {
  const Defs::BuildingRow* b = Defs::building(id);
  if (!b) return {};
  switch (b->effect) {
    case Defs::Effect::House:
      if (s.max_villagers >= Simulation::max_slots(s))
        return QStringLiteral("Villager slots: %1 (all unlocked)").arg(s.max_villagers);
      return QStringLiteral("Villager slots: %1, this build makes it %2")
          .arg(s.max_villagers)
          .arg(s.max_villagers + n);
    case Defs::Effect::Cap: {
      // One label stands for the whole cap list: a building whose caps include fish is worded as
      // food storage, any other as goods.
      const bool food = std::find(b->caps.begin(), b->caps.end(), "fish") != b->caps.end();
      return (food ? QStringLiteral("Food") : QStringLiteral("Goods")) + QStringLiteral(" storage ") +
             times(1 + b->mult * double(lvl)) + ARROW + times(1 + b->mult * double(lvl + n));
    }
    case Defs::Effect::Speed:
      return qs(Eras::capitalize_id(b->skill)) + QStringLiteral(" speed ") +
             times(1 + b->speed * double(lvl)) + ARROW + times(1 + b->speed * double(lvl + n));
  }
  return {};
}

// Gaps are rounded up, so a stock 2.3 short reads as 3 and the player is never told too small a
// number. Parts follow the resource table's order.
QString BuildingList::shortfall(const GameState& s, const Simulation::Amounts& cost, bool more) {
  QStringList parts;
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    const double gap = cost[size_t(r)] - s.resources[size_t(r)];
    if (cost[size_t(r)] <= 0 || gap <= 0) continue;
    parts << Kit::fmt(std::ceil(gap)) + QStringLiteral(" ") + (more ? QStringLiteral("more ") : QString()) +
                 res_name(s, r);
  }
  return parts.join(QStringLiteral(", "));
}

// Max mode can give 0 when nothing is affordable, so callers raise the result to at least 1 before
// pricing. For houses, x10 is cut to the free villager slots: with 3 left it buys 3. The inner max
// keeps the upper bound at 1 or more when no slot is left, since std::clamp needs low <= high.
int64_t BuildingList::buy_count(const GameState& s, std::string_view id) const {
  if (mode_ == 0) return Simulation::max_affordable(s, id);
  const Defs::BuildingRow* b = Defs::building(id);
  if (b && is_house(*b))
    return std::clamp<int64_t>(mode_, 1, std::max<int64_t>(1, Simulation::max_slots(s) - s.max_villagers));
  return mode_;
}

// Any value other than 0 or 10 becomes 1. mode_ is written before the button is checked, so a
// choice reported by that check matches the mode and the handler in make_mode_row stops there.
// Clearing keyed makes each row recount at the next refresh, even with unchanged stocks.
void BuildingList::set_mode(int m) {
  mode_ = (m == 0 || m == 10) ? m : 1;
  if (modes_)
    if (auto* b = modes_->button(mode_)) b->setChecked(true);
  for (Row& r : rows_) r.keyed = false;
}

const BuildingList::Row* BuildingList::row(std::string_view id) const {
  const int i = Defs::building_index(id);
  if (!built_ || i < 0) return nullptr;
  return &rows_[size_t(i)];
}

QWidget* BuildingList::make_mode_row() {
  Panel* p = Kit::panel(QStringLiteral("Chip"));
  auto* grid = new QGridLayout(p);
  grid->setHorizontalSpacing(8);
  auto* group = new ChoiceGroup(this);
  modes_ = group;
  struct Mode {
    const char* text;
    const char* spoken;
    int m;
  };
  const std::array<Mode, 3> modes = {{{"x1", "Buy one level", 1},
                                      {"x10", "Buy ten levels", 10},
                                      {"Max", "Buy as many levels as you can afford", 0}}};
  for (int c = 0; c < 3; ++c) {
    const Mode& mode = modes[size_t(c)];
    Button* b = Kit::button(QString::fromLatin1(mode.text), QStringLiteral("NavButton"));
    b->setAccessibleName(QString::fromLatin1(mode.spoken));
    group->add(b, mode.m);
    b->setChecked(mode.m == mode_);
    grid->addWidget(b, 0, c);
    grid->setColumnStretch(c, 1);
  }
  // Connected after the starting button is checked, so building the segment sets off no refresh. A
  // real choice refreshes at once instead of waiting for the next tick.
  connect(group, &ChoiceGroup::chosen, this, [this](int m) {
    if (m == mode_) return;  // set_mode showing the mode in force
    set_mode(m);
    refresh(gm_.state);
  });
  return p;
}

// Creates the card with empty texts and hides it; update_row fills it and decides whether it
// shows. The pun depends on the id alone, so it is set here once and later only recoloured.
void BuildingList::make_row(Row& r) {
  r.panel = Kit::panel(QStringLiteral("Card"));
  auto* h = new QHBoxLayout(r.panel);
  h->setSpacing(12);
  r.thumb = new SpritePic(64, 64);
  h->addWidget(r.thumb, 0, Qt::AlignTop | Qt::AlignHCenter);
  auto* col = new QVBoxLayout();
  col->setSpacing(6);
  h->addLayout(col, 1);

  auto* head = new QHBoxLayout();
  head->setSpacing(2);
  r.name = Kit::para(QString(), 18);
  Kit::shrink_to_fit(r.name, 14);  // a long name wraps; a word too wide for the row draws smaller
  head->addWidget(r.name, 1);
  r.fresh = Kit::chip(QStringLiteral("New"));
  r.fresh->hide();
  head->addWidget(r.fresh, 0, Qt::AlignVCenter);
  r.stars = new QHBoxLayout();
  r.stars->setSpacing(0);
  head->addLayout(r.stars);
  col->addLayout(head);
  col->addWidget(Kit::divider());

  r.effect = Kit::para(QString(), 14, true);
  col->addWidget(r.effect);
  r.pun = Kit::para(qs(Quips::pun(Quips::BUILDING_PUNS, r.id)), 14);
  r.pun->setVisible(!r.pun->text().isEmpty());
  col->addWidget(r.pun);

  auto* foot = new QHBoxLayout();
  foot->setSpacing(10);
  r.costs = Kit::chips({});
  foot->addWidget(r.costs, 1);
  r.buy = new GlowButton(QStringLiteral("Build"), QStringLiteral("SpendButton"));
  // Wide enough for its usual words, never wider than the row can give beside the cost chips.
  r.buy->set_one_line(true);
  foot->addWidget(r.buy, 0, Qt::AlignVCenter);
  col->addLayout(foot);

  r.need = Kit::para(QString(), 13, true);
  r.need->hide();
  col->addWidget(r.need);
  r.market = Kit::button(QString());
  QFont f = r.market->font();
  f.setPixelSize(int(std::lround(14 * UiTheme::display().text_scale)));
  r.market->setFont(f);
  r.market->hide();
  // A long offer wraps instead of widening the card.
  QSizePolicy sp = r.market->sizePolicy();
  sp.setHorizontalPolicy(QSizePolicy::Preferred);
  r.market->setSizePolicy(sp);
  col->addWidget(r.market);

  // Both buttons lead to the same buy(), which decides by itself whether the market is needed. The
  // handlers hold their own copy of the id.
  const std::string id = r.id;
  connect(r.buy, &QAbstractButton::clicked, this, [this, id] { buy(id); });
  connect(r.market, &QAbstractButton::clicked, this, [this, id] { buy(id); });
  r.panel->hide();
}

// Runs once, from the first refresh. The cast holds because the constructor installed a
// QVBoxLayout. Cards are added in table order, and hidden ones keep their place, so a building
// that appears later slots in between its neighbours.
void BuildingList::build() {
  auto* col = static_cast<QVBoxLayout*>(layout());
  // The segment bar keeps inside the cards' drawn edges.
  Box* modes = Kit::hbox(0);
  modes->box_layout()->setContentsMargins(Kit::card_side_inset(), 0, Kit::card_side_inset(), 0);
  modes->add(make_mode_row(), 1);
  col->addWidget(modes);
  houses_ = Kit::para(QString(), 14, true);
  houses_->hide();
  col->addWidget(houses_);
  for (Row& r : rows_) {
    make_row(r);
    col->addWidget(r.panel);
  }
  more_ = Kit::para(QString(), 14, true);
  more_->setAlignment(Qt::AlignHCenter);
  more_->hide();
  col->addWidget(more_);
  built_ = true;
}

// The chips are recreated only when the set of resources in the price changes; otherwise just
// figures and colours are touched. r.chips holds pointers to labels inside the flow, so both must
// be emptied and refilled together.
void BuildingList::update_costs(Row& r, const GameState& s, const Simulation::Amounts& cost) {
  std::vector<int> wanted;
  for (int i = 0; i < Defs::RESOURCE_COUNT; ++i)
    if (cost[size_t(i)] > 0) wanted.push_back(i);
  bool same = wanted.size() == r.chips.size();
  for (size_t k = 0; same && k < wanted.size(); ++k) same = r.chips[k].res == wanted[k];
  if (!same) {
    FlowLayout* flow = r.costs->flow();
    // takeAt hands the layout item to the caller, which must delete it; the widget is not deleted
    // with the item and goes through deleteLater.
    while (QLayoutItem* it = flow->takeAt(0)) {
      if (it->widget()) it->widget()->deleteLater();
      delete it;
    }
    r.chips.clear();
    for (int res : wanted) {
      Panel* p = Kit::panel(QStringLiteral("Chip"));
      p->setAttribute(Qt::WA_TransparentForMouseEvents);
      auto* row = new QHBoxLayout(p);
      row->setSpacing(4);
      row->addWidget(Icons::rect(qs(Defs::RESOURCES[size_t(res)]), 18), 0, Qt::AlignVCenter);
      FigureLabel* l = Kit::figure(QString(), QString(), 14, false, false);
      row->addWidget(l, 0, Qt::AlignVCenter);
      flow->addWidget(p);
      r.chips.push_back({res, l, false, QColor()});
    }
  }
  for (Chip& c : r.chips) {
    const double amount = cost[size_t(c.res)];
    const QString t = Kit::fmt(amount);
    static_cast<FigureLabel*>(c.label)->set_figure(t);
    const bool is_short = s.resources[size_t(c.res)] < amount;
    // A new chip has an invalid colour, which forces its first colouring even when is_short
    // already matches. Comparing with warn_ recolours the chips after a theme change.
    if (is_short != c.is_short || warn_ != c.col || !c.col.isValid()) {
      c.is_short = is_short;
      c.col = warn_;
      c.label->set_fixed_colour(is_short ? warn_ : QColor());
    }
  }
}

void BuildingList::update_row(Row& r, const GameState& s, bool first, double glow) {
  const bool listed = Rules::listed(s, r.id);
  // isVisibleTo(this) asks whether the card would show if the list did. Plain isVisible would be
  // false while the list itself is hidden, and listed cards would then look newly arrived, with
  // sound and pop.
  if (listed != r.panel->isVisibleTo(this)) {
    r.panel->setVisible(listed);
    if (listed && !first && r.seen) {
      Sound::play("collect");
      Kit::pop(r.panel);
    }
  }
  r.seen = true;
  if (!listed) return;

  const int64_t level = s.level(r.id);
  // Max mode walks up to 500 levels: do it only when what it reads has changed.
  std::array<double, Defs::RESOURCE_COUNT + 4> key{};
  // The key holds the stocks, then level, villager count, age and slot limit. Anything else that
  // comes to affect the count or price must be added here, with the array size in the header, or
  // the card keeps showing old figures.
  std::copy(s.resources.begin(), s.resources.end(), key.begin());
  key[Defs::RESOURCE_COUNT] = double(level);
  key[Defs::RESOURCE_COUNT + 1] = double(s.max_villagers);
  key[Defs::RESOURCE_COUNT + 2] = double(s.age);
  key[Defs::RESOURCE_COUNT + 3] = double(Simulation::max_slots(s));
  if (!r.keyed || key != r.key) {
    r.key = key;
    r.keyed = true;
    r.n = buy_count(s, r.id);
    // Priced for at least one level, so in Max mode with nothing affordable the card still shows
    // what the next level costs.
    r.cost = Simulation::bulk_cost(r.id, level, std::max<int64_t>(r.n, 1), s);
  }
  const int64_t n = r.n;
  const Simulation::Amounts& cost = r.cost;

  r.fresh->setVisible(Rules::is_new(s, r.id));
  const QString name = qs(Eras::label(s, "buildings", r.id)) + QStringLiteral("  Lv %1").arg(level);
  if (r.name->text() != name) r.name->setText(name);

  // One star per ten levels, five at most: level 37 gives 3, level 64 gives 5. star_n starts at 0,
  // matching the empty layout of a new row.
  const int stars = int(std::min<int64_t>(5, level / 10));
  if (stars != r.star_n) {
    while (QLayoutItem* it = r.stars->takeAt(0)) {
      if (it->widget()) it->widget()->deleteLater();
      delete it;
    }
    for (int k = 0; k < stars; ++k) r.stars->addWidget(Icons::rect(QStringLiteral("star"), 16));
    r.star_n = stars;
  }

  r.thumb->set(std::string(Eras::id(s)) + "_" + role(r.id), level >= 1 ? 1.0 : 0.45);
  const QColor pun = UiTheme::P.accent_light;
  if (pun != r.pun_col) {
    r.pun_col = pun;
    r.pun->set_fixed_colour(pun);
  }

  const QString effect = effect_text(s, r.id, level, std::max<int64_t>(n, 1));
  if (r.effect->text() != effect) r.effect->setText(effect);
  r.effect->setVisible(!effect.isEmpty());
  update_costs(r, s, cost);

  const QString label = n > 1 ? QStringLiteral("Build x%1").arg(n) : QStringLiteral("Build");
  if (r.buy->text() != label) r.buy->setText(label);
  // Every row's button reads "Build": a screen reader also hears which building.
  const QString spoken = label + QLatin1Char(' ') + qs(Eras::label(s, "buildings", r.id));
  if (r.buy->accessibleName() != spoken) r.buy->setAccessibleName(spoken);
  const bool is_short = !Simulation::has_all(s.resources, cost);
  r.buy->setEnabled(!is_short);
  r.buy->set_glow(is_short || UiTheme::display().reduce_motion ? 0.0 : glow);

  const double extra = is_short ? Simulation::market_gold(s, cost) : 0.0;
  // Gold must cover its own part of the price as well as the market's: a price with 100 gold and
  // 40 for missing goods needs 140. Gold itself is thus never among the missing goods named on
  // this button. When the test fails, the "Need" line takes the button's place.
  const bool market = extra > 0 && s.resources[GOLD] >= cost[GOLD] + extra;
  if (market) {
    const QString t = QStringLiteral("Buy missing %1 for %2 %3, then build")
                          .arg(shortfall(s, cost, false), Kit::fmt(extra), res_name(s, GOLD));
    if (r.market->text() != t) r.market->setText(t);
  }
  r.market->setVisible(market);
  const bool need = is_short && !market;
  if (need) {
    const QString t = QStringLiteral("Need ") + shortfall(s, cost);
    if (r.need->text() != t) r.need->setText(t);
  }
  r.need->setVisible(need);
}

void BuildingList::refresh(const GameState& s) {
  const bool first = !built_;
  if (first) build();
  warn_ = UiTheme::P.warn;
  const double now = double(env().monotonic_ms());
  // Swings between 0 and 1 about every 2.8 seconds (2π x 450 ms). It is worked out once per
  // refresh so that all the build buttons pulse in step.
  const double glow = 0.5 + 0.5 * std::sin(now / 450.0);
  bool houses_done = false;
  for (Row& r : rows_) {
    if (Rules::maxed(s, r.id)) houses_done = true;
    update_row(r, s, first, glow);
  }

  houses_->setVisible(houses_done);
  if (houses_done) {
    // The age is used as an index into ERAS, so the name is added only for a later age inside the
    // table; otherwise the sentence is left out.
    const int a = Simulation::next_house_age(s);
    const QString next =
        a > s.age && a < int(Eras::ERAS.size())
            ? QStringLiteral(" The next one comes in the %1.").arg(qs(Eras::ERAS[size_t(a)].name))
            : QString();
    const QString t = QStringLiteral("Every %1 of this age is built: room for %2 villagers.%3")
                          .arg(qs(Eras::label(s, "buildings", "tavern")))
                          .arg(s.max_villagers)
                          .arg(next);
    if (houses_->text() != t) houses_->setText(t);
  }
  const int waiting = Rules::locked_count(s);
  more_->setVisible(waiting > 0);
  if (waiting > 0) {
    const QString t = (waiting == 1 ? QStringLiteral("One more building appears")
                                    : QStringLiteral("%1 more buildings appear").arg(waiting)) +
                      QStringLiteral(" as you build.");
    if (more_->text() != t) more_->setText(t);
  }
}

// Count and price are worked out again here because stocks may have moved since the card was last
// refreshed. In Max mode with nothing affordable the count is raised to 1, so the market can still
// complete a single level. The price is taken before buying, as the level it starts from changes
// with the purchase, and payoff needs it afterwards.
void BuildingList::buy(std::string_view id) {
  GameState& s = gm_.state;
  const int64_t n = std::max<int64_t>(1, buy_count(s, id));
  const Simulation::Amounts cost = Simulation::bulk_cost(id, s.level(id), n, s);
  const int64_t bought = Simulation::has_all(s.resources, cost) ? Simulation::buy_many(s, id, n)
                                                                : Simulation::buy_with_market(s, id, n);
  // Nothing bought means no sound, no animation and no refresh.
  if (bought <= 0) return;
  // The autosave keeps the purchase.
  Sound::play("build");
  const int i = Defs::building_index(id);
  Row& r = rows_[size_t(i)];
  Kit::pop(r.panel);
  payoff(cost, r.thumb);
  if (on_bought)
    on_bought();
  else
    refresh(gm_.state);
}

// Without a Hud, or with reduced motion, the thumbnail just pops. Otherwise up to three resources
// of the price, in table order, send two icons each from the top bar: a price of four resources
// gives three flights and six icons.
void BuildingList::payoff(const Simulation::Amounts& cost, SpritePic* thumb) {
  if (!hud_ || UiTheme::display().reduce_motion) {
    Kit::pop(thumb);
    return;
  }
  const QPointF to = thumb->mapToGlobal(QPointF(thumb->width() / 2.0, thumb->height() / 2.0));
  // The icons land after this call has returned, when the card may be gone; the QPointer then
  // reads null and the landing does nothing.
  QPointer<SpritePic> target(thumb);
  Hud* hud = hud_;
  int flights = 0;
  for (int r = 0; r < Defs::RESOURCE_COUNT && flights < 3; ++r) {
    if (cost[size_t(r)] <= 0) continue;
    const std::string_view res = Defs::RESOURCES[size_t(r)];
    std::function<void()> land;
    // Only the first flight gets a landing action, which Hud::fly runs per arriving icon, so the
    // thumbnail pops and puffs twice rather than up to six times.
    if (flights == 0)
      land = [target, hud] {
        if (!target) return;
        Kit::pop(target);
        hud->puff(target->mapToGlobal(QPointF(target->width() / 2.0, target->height() * 0.85)));
      };
    hud_->fly(qs(res), hud_->header_point(res), to, 2, land);
    ++flights;
  }
}

}  // namespace tarrowen
