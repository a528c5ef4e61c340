/*
 * Builds the hire sheet's rows: a header, one row for each candidate, and a row that asks for new
 * ones. Building only reads the live state; changes happen later, when a row's action calls the
 * rules. A successful action then queues the matching HireFlow callback on the event loop instead
 * of calling it directly, so the current event finishes first. The guarded `ctx` decides whether
 * that callback still runs.
 */
#include "pages/work/hire_sheet.hpp"

#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "core/eras.hpp"
#include "core/game_manager.hpp"
#include "core/rules.hpp"
#include "core/traits.hpp"
#include "pages/common/portrait.hpp"
#include "pages/common/tiers.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"

namespace tarrowen::Work {

const std::array<std::string_view, 10> NAMES_M = {"Bran",  "Oswin",  "Tobin", "Hale",  "Cedric",
                                                  "Rowan", "Gareth", "Milo",  "Ansel", "Piet"};
const std::array<std::string_view, 10> NAMES_F = {"Edda",  "Mira", "Wren",  "Isolde", "Nell",
                                                  "Maren", "Ilse", "Fenna", "Ada",    "Liv"};

Simulation::HireNames names_by_sex() {
  Simulation::HireNames n;
  for (auto m : NAMES_M) n.m.emplace_back(m);
  for (auto f : NAMES_F) n.f.emplace_back(f);
  return n;
}

QString hire_info() {
  // The price is filled in from the rules constant, so this help text follows a change to it.
  return QStringLiteral(
             "Pick the traveller whose strengths fit the job you need. The chips show their class bonuses: "
             "x1.5 means that skill works 50% faster.\r\n\r\n"
             "Traits add a small extra, good or bad. The three stay until you hire someone, so take your "
             "time. New travellers at the bottom of the list: free once a day, then %1 Amber.")
      .arg(Rules::REROLL_GEMS);
}

QString hire_title(const GameState& s) {
  return QStringLiteral("Hire for %1 %2")
      .arg(Kit::fmt(Simulation::hire_cost(s)), QString::fromStdString(Eras::label(s, "resources", "gold")));
}

QPixmap candidate_picture(std::string_view era, const Simulation::HireCandidate& c) {
  // The device pixel ratio needs a running GUI application; without one the picture is drawn at
  // 1.0. A null frame falls through to the icon, which is a star for a candidate without traits.
  QPixmap pm = walk_frame(era, c.cls, c.sex, 52, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
  if (!pm.isNull()) return pm;
  return Icons::tex(c.traits.empty() ? QStringLiteral("star") : Icons::trait_icon(c.traits.front()), 32);
}

namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), int(s.size())); }

// "Rare: works 10% faster" for a traveller (the core words it for a villager).
QString candidate_tier_text(const Simulation::HireCandidate& c) {
  // The core's wording takes a villager record, so a temporary one carries the tier and leaves
  // every other field at its default.
  VillagerRecord v;
  v.tier = c.tier;
  return QString::fromStdString(Traits::tier_text(v));
}

}  // namespace

std::vector<OptionRow> hire_rows(GameManager& gm, QObject* ctx, const HireFlow& flow) {
  std::vector<OptionRow> rows;
  const GameState& s = gm.state;
  GameManager* g = &gm;
  // Becomes null once `ctx` is destroyed, so an action can test it before queueing a callback.
  QPointer<QObject> c(ctx);

  OptionRow head = header_row(QStringLiteral("Three travellers want to join: pick one"));
  head.info = std::pair{QStringLiteral("Choosing a traveller"), Kit::InfoBody(hire_info())};
  rows.push_back(std::move(head));

  QStringList legacy;
  // Read once ahead of the loop because each traveller gets the same line. Only the skill names
  // are shown, not the amounts.
  const Json left = Rules::legacy_xp(s);
  for (const auto& [skill, xp] : left.items()) legacy << QString::fromStdString(Eras::capitalize_id(skill));

  const std::string era(Eras::id(s));
  for (const Simulation::HireCandidate& cand : Simulation::candidates(s, names_by_sex())) {
    OptionRow r;
    r.text = QStringLiteral("%1 the %2")
                 .arg(QString::fromStdString(cand.name),
                      QString::fromStdString(Eras::label(s, "classes", cand.cls)));
    r.texture = candidate_picture(era, cand);
    // A class missing from the table gives a negative index and simply gets no chips. A listed
    // factor of 1.5 becomes a chip ending in "x1.5".
    if (const int ci = Defs::class_index(cand.cls); ci >= 0) {
      const Defs::ClassRow& row = Defs::CLASSES[size_t(ci)];
      for (const auto& f : row.factors)
        r.tags.emplace_back(QStringLiteral("%1 x%2").arg(QString::fromStdString(Eras::capitalize_id(f.skill)),
                                                         one_decimal(f.factor)));
      // The factor of every skill the class does not list, when it has one of its own.
      if (row.default_factor != 1.0)
        r.tags.emplace_back(QStringLiteral("All skills x%1").arg(one_decimal(row.default_factor)));
    }
    QStringList traits;
    for (const auto& t : cand.traits)
      if (const Traits::TraitRow* tr = Traits::find(t))
        traits << q(tr->name) + QStringLiteral(": ") + q(tr->desc);
    r.sub = traits.join(QStringLiteral(". "));
    // Tier 0 gets no tier text, value or colours. The clamp keeps the name lookup inside the table
    // for a tier above the highest.
    if (cand.tier > 0) {
      r.sub = candidate_tier_text(cand) + QStringLiteral(". ") + r.sub;
      r.value = q(Traits::TIER_NAMES[size_t(std::clamp(cand.tier, 0, Traits::LEGENDARY))]);
      r.color = tier_color(cand.tier);
      r.frame = tier_color(cand.tier);
    }
    if (!legacy.isEmpty())
      r.flavor = QStringLiteral("Starts with %1 from Elder's wisdom").arg(legacy.join(QStringLiteral(", ")));
    r.action = [g, c, cand, arrived = flow.arrived] {
      // A refused hire ends here, so `arrived` follows only a real one. The candidate is captured
      // by value, since the loop's list is gone by the time of the tap.
      if (!Rules::hire_candidate(g->state, cand)) return;
      // The zero timer waits for the event loop, and Qt drops the call if its context object is
      // destroyed first.
      if (c && arrived) QTimer::singleShot(0, c.data(), arrived);
    };
    rows.push_back(std::move(r));
  }

  const int64_t cost = Rules::reroll_cost(s);
  OptionRow re = choice_row(
      QStringLiteral("New travellers"),
      [g, c, reopen = flow.reopen] {
        // A refused reroll makes no sound, saves nothing and reopens nothing. Saving comes after
        // the reroll so that the save holds its result.
        if (!Rules::reroll(g->state)) return;
        Sound::play("click");
        g->save();
        if (c && reopen) QTimer::singleShot(0, c.data(), reopen);
      },
      cost == 0 ? QStringLiteral("Three others instead. Free once a day")
                : QStringLiteral("Three others instead, for %1 Amber (you have %2)").arg(cost).arg(s.gems));
  re.icon = QStringLiteral("tab_work");
  // A free reroll costs 0, so it stays enabled with no Amber at all; at a cost of 5, having 4
  // disables the row.
  re.disabled = s.gems < cost;
  rows.push_back(std::move(re));
  return rows;
}

}  // namespace tarrowen::Work
