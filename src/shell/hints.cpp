/*
 * Picks at most one hint per call, in a fixed priority: unlocked mechanics, the first crown, the
 * three opening hints, then tavern, stall and age goal. `Pacer::check` works on a copy of the
 * "hints" setting, marks the chosen id there and writes it back before returning. `shown` then
 * starts the quiet gap that holds back the next one. The flags live in the saved settings, but the
 * two timers last only as long as the `Pacer`.
 */
#include "shell/hints.hpp"

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/guide.hpp"
#include "core/prestige.hpp"
#include "core/settings.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/mechanics.hpp"
#include "core/simulation/taps.hpp"
#include "core/simulation/unlocks.hpp"

namespace tarrowen::Hints {

namespace {
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

bool seen(const Json& hints, std::string_view id) { return Js::flag(hints, id, false); }
}  // namespace

QString text(std::string_view id) {
  if (id == "start1") return QStringLiteral("Open the Work tab: your villagers live there.");
  if (id == "start2") return QStringLiteral("Tap a villager's card to help them work faster.");
  if (id == "start3") return QStringLiteral("The job button on a card changes what they make.");
  if (id == "tavern") return QStringLiteral("You can afford a %1. It makes room for one more villager.");
  if (id == "stall")
    return QStringLiteral("%1 is waiting for %2. Put another villager on a job that makes it.");
  if (id == "era_goal")
    return QStringLiteral(
        "To reach the next age, build one of every building and collect enough crowns. See Ages.");
  if (id == "first_crown")
    return QStringLiteral(
        "A crown is ready on the Ages tab. Each crown makes everything 10% faster, for good.");
  return {};
}

// Goes in villager order and stops at the first input in short supply. A job needing 2 of
// something stalls at 1 in store, not at 2. Unknown jobs and resources are passed over.
Stalled any_stalled(const GameState& s) {
  for (const VillagerRecord& v : s.villagers) {
    const int j = Defs::job_index(v.job);
    if (j < 0) continue;
    // The table's base inputs: a specialty that saves some does not change who is waiting.
    for (const Defs::ResAmount& in : Defs::JOBS[static_cast<size_t>(j)].inputs) {
      const int r = Defs::resource_index(in.res);
      if (r >= 0 && s.resources[static_cast<size_t>(r)] < in.amount) return {v.name, std::string(in.res)};
    }
  }
  return {};
}

std::optional<Hint> Pacer::shown(Hint h, int64_t now_ms) {
  // A hint shown at 5,000 ms blocks others until 25,000 ms; at exactly 25,000 the test in `check`
  // lets the next one through.
  next_ms_ = now_ms + GAP_MS;
  return h;
}

std::optional<Hint> Pacer::check(GameState& s, const Screen& screen) {
  if (Guide::running(s)) return std::nullopt;
  // Nothing is marked as seen on this path, so a hint held back here is still due later.
  if (screen.toast_live || screen.now_ms < next_ms_ || screen.overlay_busy) return std::nullopt;
  Json hints = Settings::get(s, Settings::HINTS);
  // `hints` is a local copy: a flag set in it is lost unless `store` runs before the return.
  auto store = [&s, &hints] { Settings::set(s.settings, Settings::HINTS, hints); };

  // The two early mechanics, the helper first.
  for (std::string_view id : {Mechanics::HELPER, Mechanics::WISDOM}) {
    const std::string key = "unlock_" + std::string(id);
    // One unlock is told per call; if both are due, the second waits out the gap.
    if (!Mechanics::has(s, id) || seen(hints, key)) continue;
    hints[key] = true;
    store();
    const Mechanics::EarlyRow* row = Mechanics::early(id);
    const QString name = row ? qs(row->name) : qs(id);
    ToastNote note;
    note.k = QStringLiteral("unlock");
    note.key = QString::fromStdString(key);
    note.text = QStringLiteral("Unlocked: %1.").arg(name);
    note.seen = false;
    return shown({key, QStringLiteral("Unlocked: %1. %2").arg(name, row ? qs(row->desc) : QString()), note},
                 screen.now_ms);
  }
  if (!seen(hints, "first_crown") && s.prestige_claimed == 0 && Prestige::pending_gain(s) >= 1) {
    hints["first_crown"] = true;
    store();
    ToastNote note;
    note.k = QStringLiteral("charter");
    note.go = QStringLiteral("ages");
    note.text = QStringLiteral("A crown is ready on the Ages tab.");
    note.seen = false;
    return shown({"first_crown", text("first_crown"), note}, screen.now_ms);
  }

  std::string want;
  const int64_t taps = Simulation::lifetime_taps(s);
  // The opening chain. Being on the Work page settles start1, and a first tap settles both start1
  // and start2, so a player who taps early goes straight to start3. Once start3 is chosen, "start"
  // closes the chain and later checks take the other branch.
  if (!seen(hints, "start")) {
    if (screen.on_work_page || taps > 0) hints["start1"] = true;
    if (taps > 0) hints["start2"] = true;
    if (!seen(hints, "start1")) {
      want = "start1";
    } else if (!seen(hints, "start2")) {
      want = "start2";
      start3_ms_ = screen.now_ms + START3_WAIT_MS;
    } else if (!seen(hints, "start3")) {
      // Without a tap, start3 waits a minute after start2: shown at 10,000 ms, it holds start3
      // until 70,000. A tap lifts this wait but not the general gap. After a restart the timer is
      // 0, so there is no wait.
      if (taps == 0 && screen.now_ms < start3_ms_) {
        store();
        return std::nullopt;
      }
      want = "start3";
    }
    if (want == "start3" || seen(hints, "start3")) hints["start"] = true;
    store();
    if (want.empty()) return std::nullopt;
  } else {
    const int tavern = Defs::building_index("tavern");
    const int64_t level = s.buildings[static_cast<size_t>(tavern)];
    // Due only when the village is full, more room can still be made and the store covers one more
    // level at today's cost.
    if (!seen(hints, "tavern") && static_cast<int64_t>(s.villagers.size()) >= s.max_villagers &&
        !Simulation::slots_full(s) &&
        Simulation::has_all(s.resources, Simulation::bulk_cost("tavern", level, 1, s)))
      want = "tavern";
    else if (!seen(hints, "stall") && any_stalled(s).found())
      want = "stall";
    else if (!seen(hints, "era_goal")) {
      // One building of level 1 or more is enough, whichever it is.
      for (int64_t b : s.buildings)
        if (b >= 1) want = "era_goal";
    }
    if (want.empty()) return std::nullopt;
  }
  hints[want] = true;
  store();
  QString body = text(want);
  if (want == "tavern") body = body.arg(QString::fromStdString(Eras::label(s, "buildings", "tavern")));
  if (want == "stall") {
    // Finds the same villager as the test above, since only the settings have changed in between.
    // Both placeholders are filled in one call, so a "%2" inside a name is left as it is.
    const Stalled st = any_stalled(s);
    body =
        body.arg(QString::fromStdString(st.v), QString::fromStdString(Eras::label(s, "resources", st.need)));
  }
  const bool opening = want == "start1" || want == "start2" || want == "start3";
  // The opening hints carry no note; tavern, stall and age goal get a default one.
  return shown({want, body, opening ? std::nullopt : std::optional<ToastNote>(ToastNote{})}, screen.now_ms);
}

}  // namespace tarrowen::Hints
