/*
 * Replays the time since the last save stamp through tick in slices, then works out what changed
 * for the welcome-back summary. apply_offline first settles how much time to credit, taking clock
 * changes and the cap into account, and snapshots the state before simulating. Gains, filled
 * stocks and new specialty choices come from comparing that snapshot with the result, while other
 * moments come from chronicle lines added meanwhile. merge_away joins two such summaries when the
 * first has not been seen yet.
 */
#include "core/simulation/offline.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/chronicle.hpp"
#include "core/daily.hpp"
#include "core/game_state.hpp"
#include "core/numeric.hpp"
#include "core/perks.hpp"
#include "core/products.hpp"
#include "core/simulation/mechanics.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"

namespace tarrowen {

namespace {
// A change counts as none when it is tiny against the amounts involved.
bool about_zero(double change, double scale) {
  // The floor of 1 keeps the tolerance at 1e-9 for small stocks; at a million it grows to 0.001,
  // which absorbs rounding in large sums.
  return std::fabs(change) <= 1e-9 * std::max(1.0, std::fabs(scale));
}

// Counts the empty picks on a record. Taken before and after the absence, a higher number shows
// that a new choice opened.
int open_choices(const VillagerRecord& v) {
  int n = 0;
  for (const auto& picks : v.spec)
    for (const auto& p : picks) n += p.empty();
  return n;
}
}  // namespace

double AwaySummary::gain(std::string_view res) const {
  for (const auto& [r, g] : gains)
    if (r == res) return g;
  return 0.0;
}

Json AwaySummary::to_json() const {
  Json j = Json::object();
  j["seconds"] = seconds;
  j["elapsed"] = elapsed;
  j["capped"] = capped;
  Json g = Json::object();
  for (const auto& [r, v] : gains) g[r] = v;
  j["gains"] = g;
  j["comeback"] = comeback;
  Json f = Json::object();
  for (const auto& [r, v] : full) f[r] = v;
  j["full"] = f;
  j["moments"] = moments;
  j["specs"] = specs;
  // Written only when set, so readers must take a missing key as false.
  if (preview) j["preview"] = true;
  return j;
}

namespace Simulation {

int64_t offline_cap(const GameState& s) {
  int64_t cap = Products::has_long_offline(s) ? LONG_OFFLINE_CAP_SECONDS : OFFLINE_CAP_SECONDS;
  // Adds to either cap: 8 h becomes 12 h, and 24 h becomes 28 h.
  if (Perks::has(s, "long_rest")) cap += LONG_REST_EXTRA_SECONDS;
  return cap;
}

double offline_efficiency(const GameState& s) {
  double pace = Mechanics::has(s, Mechanics::REMOTE) ? REMOTE_EFFICIENCY : OFFLINE_EFFICIENCY;
  // Added to the pace, not multiplied: 0.75 becomes 0.85.
  if (Perks::has(s, "night_shift")) pace += NIGHT_SHIFT_EXTRA;
  return pace;
}

// Changes the state in place and moves the save stamp to the given time, so a second call with the
// same time credits nothing. A state without a positive stamp is only stamped: it gets no
// simulated time and no comeback boost.
AwaySummary apply_offline(GameState& s, int64_t now_unix) {
  // The new day's requests come first, so the absence counts towards them.
  if (Daily::needs_roll(s, now_unix)) Daily::ensure(s, now_unix, net_rates(s, false));

  AwaySummary out;
  const bool fresh = s.last_saved_unix <= 0;
  int64_t elapsed = sat_add(now_unix, -s.last_saved_unix);
  // Suppose the stamp is 1000 and the clock reads 700: 300 is recorded, nothing is credited and
  // the stamp becomes 700. If the clock next reads 1200, the gap is 500, of which 300 is taken off
  // and 200 credited.
  const int64_t back = std::max<int64_t>(0, Js::whole(s.lifetime, CLOCK_BACK, 0));
  bool restamp = false;
  if (!fresh && elapsed < 0) {
    // A stamp later than the clock: the clock was set back, or the save was
    // stamped by one set forward. It is taken as now, once, with nothing
    // credited, so it blocks nothing until its moment comes; and the gap is
    // kept, so a clock that comes forward again by as much pays only the rest.
    const int64_t ahead =
        elapsed == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -elapsed;
    // Added to what is already recorded, so several backward steps of the clock add up.
    Js::slot(s.lifetime, CLOCK_BACK) = sat_add(back, ahead);
    restamp = true;
  } else if (!fresh && back > 0 && elapsed >= back) {
    // The clock came back at least as far as it had gone: that much was play
    // or time already paid, never time away.
    elapsed -= back;
    s.lifetime.erase(std::string(CLOCK_BACK));
  }
  const int64_t cap = offline_cap(s);
  const int64_t seconds = (!fresh && elapsed > 0) ? std::min(elapsed, cap) : 0;

  // The snapshots from here to the loop must be taken before the first tick, or the comparisons
  // afterwards would miss changes.
  const auto before = s.resources;
  const int64_t lines_before = Chronicle::count(s);
  std::vector<int> choices_before;
  for (const auto& v : s.villagers) choices_before.push_back(open_choices(v));
  std::array<bool, Defs::RESOURCE_COUNT> full_at_start{};
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) full_at_start[r] = is_full(s, Defs::RESOURCES[r]);

  {
    // Read once, so the whole absence runs at one pace even if the ticks change the state.
    const double pace = offline_efficiency(s);
    int64_t left = seconds;
    while (left > 0) {
      // Slices are cut in real seconds and only then scaled: 150 s at half pace runs as ticks of
      // 30, 30 and 15 s.
      int64_t step = std::min<int64_t>(static_cast<int64_t>(OFFLINE_STEP), left);
      const Amounts caps = tick(s, static_cast<double>(step) * pace, Pace::Away).caps;
      left -= step;
      for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
        // Stocks without a finite cap cannot fill, and those already full at the start are not
        // news.
        if (!std::isfinite(caps[r]) || full_at_start[r]) continue;
        std::string id(Defs::RESOURCES[r]);
        bool recorded =
            std::any_of(out.full.begin(), out.full.end(), [&](const auto& e) { return e.first == id; });
        // The time is in real seconds at the end of the slice, so it can be up to a minute late.
        if (!recorded && s.resources[r] >= caps[r]) out.full.emplace_back(id, seconds - left);
      }
    }
  }
  // Normally the stamp never moves back; only the clock correction above may lower it.
  s.last_saved_unix = restamp ? now_unix : std::max(s.last_saved_unix, now_unix);

  // This absence's chronicle lines are the newest ones kept.
  const auto kept = Chronicle::entries(s);
  // Limited to the lines still held, because the count can rise by more than the list keeps.
  const int64_t n_new =
      std::min<int64_t>(Chronicle::count(s) - lines_before, static_cast<int64_t>(kept.size()));
  std::vector<ChronicleEntry> fresh_lines(kept.end() - std::max<int64_t>(0, n_new), kept.end());

  // Matches villagers by position and covers only those present before the absence.
  for (size_t i = 0; i < choices_before.size() && i < s.villagers.size(); ++i)
    if (open_choices(s.villagers[i]) > choices_before[i]) out.specs.push_back(s.villagers[i].name);

  for (const auto& name : out.specs) out.moments.push_back(name + " can choose a specialty");
  std::vector<std::string> other_shorts, level_shorts;
  for (const auto& e : fresh_lines) {
    if (!e.s) continue;
    (e.e == "level" ? level_shorts : other_shorts).push_back(*e.s);
  }
  // Specialty choices take the three places first, then the newest other lines. With one choice
  // and four lines, two places are left and the last two lines fill them.
  if (out.moments.size() < 3) {
    size_t want = 3 - out.moments.size();
    size_t from = other_shorts.size() > want ? other_shorts.size() - want : 0;
    for (size_t i = from; i < other_shorts.size(); ++i) out.moments.push_back(other_shorts[i]);
  }
  // Level-ups get what room remains: five of them with two places free show the newest and "Plus 4
  // more level-ups".
  if (out.moments.size() < 3 && !level_shorts.empty()) {
    out.moments.push_back(level_shorts.back());
    size_t others = level_shorts.size() - 1;
    if (others > 0 && out.moments.size() < 3)
      out.moments.push_back("Plus " + std::to_string(others) + " more level-up" + (others == 1 ? "" : "s"));
  }
  if (out.moments.size() > 3) out.moments.resize(3);

  // Added after the new lines were collected, so the return itself does not show up among the
  // moments.
  if (seconds >= CHRONICLE_RETURN_SECONDS) {
    std::string t = std::to_string(seconds / 3600) + "h " + std::to_string((seconds % 3600) / 60) + "m";
    Chronicle::add(s, "return", Json::object({{"t", t}}));
  }

  const int days = Perks::has(s, "homecoming") ? 1 : COMEBACK_DAYS;
  // Tests the uncapped absence, because the capped time tops out at 28 h and could never reach
  // three days.
  out.comeback = !fresh && elapsed >= static_cast<int64_t>(days) * 86'400;
  static_assert(2 * COMEBACK_SECONDS <= MAX_BOOST, "the loader would cut the feast's boost short");
  // Set after the ticks, so the boost is not spent on the absence. It replaces what was left of an
  // earlier one.
  if (out.comeback) s.boost_left = Perks::has(s, "feast") ? 2 * COMEBACK_SECONDS : COMEBACK_SECONDS;

  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r) {
    double change = s.resources[r] - before[r];
    if (!about_zero(change, std::max(s.resources[r], before[r])))
      out.gains.emplace_back(std::string(Defs::RESOURCES[r]), change);
  }
  out.seconds = seconds;
  out.elapsed = elapsed;
  out.capped = !fresh && elapsed > cap;
  return out;
}

bool away_worth_showing(const AwaySummary& a) { return a.seconds >= AWAY_CARD_SECONDS; }

// The first argument must be the earlier absence, since fill times and the order of moments depend
// on it.
AwaySummary merge_away(const AwaySummary& a, const AwaySummary& b) {
  AwaySummary m;
  for (auto res : Defs::RESOURCES) {
    std::string id(res);
    double ga = a.gain(id), gb = b.gain(id);
    bool present =
        std::any_of(a.gains.begin(), a.gains.end(), [&](const auto& e) { return e.first == id; }) ||
        std::any_of(b.gains.begin(), b.gains.end(), [&](const auto& e) { return e.first == id; });
    // Opposite changes cancel: +5 followed by -5 leaves no entry.
    if (present && !about_zero(ga + gb, std::max(std::fabs(ga), std::fabs(gb))))
      m.gains.emplace_back(id, ga + gb);
  }
  m.full = a.full;
  for (const auto& entry : b.full) {
    bool in_a =
        std::any_of(a.full.begin(), a.full.end(), [&](const auto& e) { return e.first == entry.first; });
    // Shifted to count from the start of the first absence: 120 s into the second, after a first
    // of 3600 s, becomes 3720.
    if (!in_a) m.full.emplace_back(entry.first, entry.second + a.seconds);
  }
  m.seconds = a.seconds + b.seconds;
  m.elapsed = a.elapsed + b.elapsed;
  m.capped = a.capped || b.capped;
  m.comeback = a.comeback || b.comeback;
  m.moments = a.moments;
  m.moments.insert(m.moments.end(), b.moments.begin(), b.moments.end());
  // Drops from the front, so the latest three moments stay.
  if (m.moments.size() > 3) m.moments.erase(m.moments.begin(), m.moments.end() - 3);
  m.specs = a.specs;
  m.specs.insert(m.specs.end(), b.specs.begin(), b.specs.end());
  m.preview = a.preview || b.preview;
  return m;
}

}  // namespace Simulation
}  // namespace tarrowen
