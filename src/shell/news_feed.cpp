/*
 * Turns game state into stored news entries: toasts, the welcome-back summary, and changes found
 * by a repeating pass. The pass lists keys for what holds now, compares them with the previous
 * list and files entries for keys that have newly appeared. The same key goes into the stored
 * entry, so news already filed can be looked up and not repeated. Daily requests and the shop skip
 * the list and rely on the stored entries alone.
 */
#include "shell/news_feed.hpp"

#include <algorithm>

#include "core/daily.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/notices.hpp"
#include "core/prestige.hpp"
#include "core/products.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/tick.hpp"
#include "core/simulation/unlocks.hpp"
#include "ui/kit.hpp"

namespace tarrowen::News {

namespace {
std::string utf8(const QString& s) { return s.toStdString(); }
QString qs(const std::string& s) { return QString::fromStdString(s); }
QString res_label(const GameState& s, std::string_view r) { return qs(Eras::label(s, "resources", r)); }
}  // namespace

bool file_toast(GameState& s, const QString& text, const std::optional<ToastNote>& note, int64_t now) {
  if (!note) return false;
  const QString body = note->text.isEmpty() ? text : note->text;
  Notices::add(s, utf8(note->k.isEmpty() ? QStringLiteral("info") : note->k), utf8(body), now,
               utf8(note->key), utf8(note->go), utf8(note->arg), note->seen);
  return true;
}

QString away_text(const GameState& s, const AwaySummary& a) {
  // Two loops put gold first wherever it stands in the gains, while the rest keep their order.
  // Gains of zero or less are dropped before the limit of three applies: gold and four other
  // positive gains show gold and the first two others.
  std::vector<std::pair<std::string, double>> made;
  for (const auto& [r, n] : a.gains)
    if (r == "gold" && n > 0) made.emplace_back(r, n);
  for (const auto& [r, n] : a.gains)
    if (r != "gold" && n > 0) made.emplace_back(r, n);
  QStringList parts;
  for (size_t i = 0; i < made.size() && i < 3; ++i)
    parts << QStringLiteral("+%1 %2").arg(Kit::fmt(made[i].second), res_label(s, made[i].first));
  const QString away = qs(Notices::span(a.elapsed > 0 ? a.elapsed : a.seconds));
  return parts.isEmpty() ? QStringLiteral("Back after %1. Nothing came in this time.").arg(away)
                         : QStringLiteral("Back after %1: %2").arg(away, parts.join(QStringLiteral(", ")));
}

void away_notices(GameState& s, const AwaySummary& a, int64_t now) {
  Notices::add(s, "away", utf8(away_text(s, a)), now, "away", "", "", true);
  for (const std::string& name : a.specs)
    Notices::add(s, "spec", name + " can choose a specialty.", now, "spec:" + name, "villager", name, false);
}

// No entries count as one: 0 gives 84, 3 gives 252, and from 7 on (588) the cap of 520 holds.
int sheet_min_height(int entries) { return std::min(std::max(entries, 1) * 84, 520); }

void Watch::pass(GameState& s, int64_t now) {
  // The placeholder keeps the list from being empty, so an empty last_ can only mean that no pass
  // has run yet.
  std::vector<std::string> pic{"_"};
  for (size_t i = 1; i < Defs::RESOURCES.size(); ++i) {
    const std::string_view r = Defs::RESOURCES[i];
    if (Simulation::resource_visible(s, r) && Simulation::is_full(s, r))
      pic.push_back("full:" + std::string(r));
  }
  for (const auto& b : Defs::BUILDINGS)
    if (Simulation::unlocked(s, b.id)) pic.push_back("bld:" + std::string(b.id));
  const std::vector<Prestige::CharterGoal> goals = Prestige::charter(s);
  const std::string age = std::to_string(Eras::index(s));
  for (size_t i = 0; i < goals.size(); ++i)
    if (goals[i].have >= goals[i].need) pic.push_back("charter:" + age + ":" + std::to_string(i));

  const std::vector<std::string> before = std::move(last_);
  // The list is replaced whole, so a store that is no longer full drops out and counts as new when
  // it fills again; the gap passed below limits how often that is filed.
  last_ = pic;
  if (!before.empty()) {
    for (const std::string& key : pic) {
      if (key == "_" || std::find(before.begin(), before.end(), key) != before.end()) continue;
      if (key.starts_with("full:")) {
        const std::string r = key.substr(5);
        Notices::add(s, "full", utf8(QStringLiteral("Your %1 store is full.").arg(res_label(s, r))), now, key,
                     "res", r, false, FULL_GAP_SECONDS);
      } else if (key.starts_with("bld:")) {
        if (Notices::has_key(s, key)) continue;
        const QString name = qs(Eras::label(s, "buildings", key.substr(4)));
        Notices::add(s, "building", utf8(QStringLiteral("New building: %1.").arg(name)), now, key, "village");
      } else if (key.starts_with("charter:")) {
        if (Notices::has_key(s, key)) continue;
        // The key "charter:2:1" gives 1. The keys in pic were built from this same goals list, so
        // the index is in range.
        const size_t i = std::stoul(key.substr(key.rfind(':') + 1));
        Notices::add(s, "charter", "Charter goal met: " + goals[i].text + ".", now, key, "ages");
      }
    }
  }
  // Daily requests and the shop, on every pass.
  const Json* tasks = Daily::tasks(s);
  const Json* claims = Daily::claims(s);
  if (tasks && claims) {
    const std::string day = std::to_string(Daily::rolled_day(s).value_or(0));
    const size_t n = std::min(tasks->size(), claims->size());
    for (size_t i = 0; i < n; ++i) {
      const int idx = static_cast<int>(i);
      const std::string key = "daily:" + day + ":" + std::to_string(i);
      // Request 1 of day 20 has the key "daily:20:1". Since the day is part of it, the same slot
      // can be news again on another day.
      if ((*claims)[i] == true || !Daily::done(s, idx) || Notices::has_key(s, key)) continue;
      Notices::add(s, "daily", "Request done: " + Daily::text(s, idx) + ". Your Amber is waiting.", now, key,
                   "village", day + ":" + std::to_string(i));
    }
  }
  if (Products::shop_ready(s) && !Notices::open_key(s, "shop"))
    Notices::add(s, "shop", "Something in the Shop is within reach.", now, "shop", "shop");
}

}  // namespace tarrowen::News
