#include "core/game_state.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "core/achievement_ids.hpp"
#include "core/chronicle.hpp"
#include "core/numeric.hpp"
#include "core/simulation/hiring.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/specialties.hpp"
#include "core/traits.hpp"

namespace tarrowen {

namespace {
std::atomic<uint64_t> g_next_serial{1};

double finite_or_zero(double x) { return std::isfinite(x) ? x : 0.0; }

// The first `most` code points of a text (a broken byte counts as one).
std::string first_code_points(std::string_view text, int most) {
  size_t end = 0;
  int seen = 0;
  for (; end < text.size(); ++end) {
    const bool starts = (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80;
    if (starts && ++seen > most) break;
  }
  return std::string(text.substr(0, end));
}

Json string_list(const std::vector<std::string>& v) {
  Json a = Json::array();
  for (const auto& s : v) a.push_back(s);
  return a;
}

std::vector<std::string> text_list(const Json& a) {
  std::vector<std::string> out;
  if (!a.is_array()) return out;
  for (const auto& e : a)
    if (e.is_string()) out.push_back(e.get<std::string>());
  return out;
}

VillagerRecord villager_from_dict(const Json& d, bool first) {
  std::string cls = "bard";
  if (const Json* c = Js::find(d, "class")) cls = Js::display_text(*c);
  if (Defs::class_index(cls) < 0) cls = "bard";
  std::string name;
  if (const Json* n = Js::find(d, "name")) name = Js::display_text(*n);
  // A loaded name obeys the rename rule: a long one keeps its first letters,
  // and one the rule refuses (control or direction marks, only spaces) becomes
  // the name of a villager saved without one.
  name = Simulation::clean_name(first_code_points(name, Simulation::VILLAGER_NAME_MAX));
  VillagerRecord v = new_villager(name.empty() ? std::string_view(UNNAMED) : std::string_view(name), cls);

  if (const Json* j = Js::find(d, "job")) v.job = Js::display_text(*j);
  if (Defs::job_index(v.job) < 0) v.job = "";
  // Work never stands further on than one cycle of the job; more would be paid at once.
  const Defs::JobRow* job = Defs::job(v.job);
  v.progress = clamp_real(Js::num(d, "progress", 0.0), 0.0, job ? job->seconds : 0.0);
  if (const Json* xp = Js::find(d, "xp"); xp && xp->is_object()) {
    for (auto it = xp->begin(); it != xp->end(); ++it)
      if (double* slot = v.xp_ptr(it.key())) *slot = finite_non_negative(Js::as_num(it.value(), 0.0));
  }
  if (const Json* t = Js::find(d, "traits"); t && t->is_array()) {
    // A villager has one or two traits, never the same one twice.
    for (const auto& e : *t) {
      if (v.traits.size() >= MAX_TRAITS) break;
      if (e.is_string() && Traits::find(e.get<std::string>()) &&
          std::find(v.traits.begin(), v.traits.end(), e.get<std::string>()) == v.traits.end())
        v.traits.push_back(e.get<std::string>());
    }
  }
  v.actions = std::clamp<int64_t>(Js::whole(d, "actions", 0), 0, MAX_ACTIONS);
  if (const Json* sx = Js::find(d, "sex")) {
    std::string s = Js::display_text(*sx);
    if (s == "m" || s == "f") v.sex = s;
  }
  v.automaton = Js::flag(d, "automaton", false);
  if (v.automaton) {
    v.tier = 0;
  } else if (const Json* t = Js::find(d, "tier"); t && t->is_number()) {
    v.tier = static_cast<int>(std::clamp<int64_t>(Js::as_whole(*t), 0, Traits::LEGENDARY));
  } else {
    v.tier = Traits::tier_from_name(v.name, first ? 1 : 0);
  }
  v.risen = Js::flag(d, "risen", false);
  v.spec = Specialties::from_save(Js::object(d, "spec"), v.automaton);
  return v;
}

// What a record costs in a save file, as the file reader counts it: the
// containers and separators, and the bytes of its JSON text.
struct Cost {
  size_t values = 0;
  size_t bytes = 0;
};

size_t values_in(const Json& v) {
  if (!v.is_structured()) return 0;
  size_t n = 1 + (v.empty() ? 0 : v.size() - 1);
  for (const auto& e : v) n += values_in(e);
  return n;
}

size_t bytes_of(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace).size(); }

// An open-ended record (lifetime, settings, codex, ...) larger than any game
// makes keeps its first entries that fit the bound. Every record within its
// bound keeps the whole save inside what loading reads, so whatever loads can
// be saved and loaded again.
Json within_budget(Json record) {
  if (!record.is_structured()) return record;
  if (values_in(record) <= MAX_RECORD_VALUES && bytes_of(record) <= MAX_RECORD_BYTES) return record;
  Json kept = record.is_array() ? Json::array() : Json::object();
  Cost used{1, 2};
  const auto fits = [&](const Json& value, size_t key_bytes) {
    const Cost c{values_in(value) + 1, bytes_of(value) + key_bytes + 1};
    if (used.values + c.values > MAX_RECORD_VALUES || used.bytes + c.bytes > MAX_RECORD_BYTES) return false;
    used.values += c.values;
    used.bytes += c.bytes;
    return true;
  };
  if (record.is_array()) {
    for (auto& e : record) {
      if (!fits(e, 0)) break;
      kept.push_back(std::move(e));
    }
  } else {
    auto& members = kept.get_ref<Json::object_t&>();
    for (auto it = record.begin(); it != record.end(); ++it) {
      if (!fits(it.value(), bytes_of(Json(it.key())) + 1)) break;
      members.emplace_back(it.key(), std::move(it.value()));  // keys already unique: no search
    }
  }
  return kept;
}

Json object_within_budget(const Json& in, std::string_view key) { return within_budget(Js::object(in, key)); }

// A daily record survives whole only when complete; a complete festival outlives an incomplete day.
Json daily_from_dict(const Json& d) {
  if (!d.is_object()) return Json::object();
  const Json* tasks = Js::find(d, "tasks");
  const Json* claimed = Js::find(d, "claimed");
  bool complete = tasks && tasks->is_array() && tasks->size() == 3 && Js::has_object(d, "base") && claimed &&
                  claimed->is_array() && claimed->size() == 3;
  if (complete) return d;
  Json out = Json::object();
  if (const Json* f = Js::find(d, "festival");
      f && f->is_object() && f->contains("res") && f->contains("n") && f->contains("base"))
    out["festival"] = *f;
  return out;
}
// A village holds no more villagers than the game gives places: the first
// ones of the saved list stay, and of automatons only the first (the game
// makes one). A list of thousands costs no more than reading their flags.
// `placed` holds the age, lifetime and entitlements, and no villagers yet.
std::vector<VillagerRecord> villagers_from_dict(const Json& in, const GameState& placed) {
  std::vector<VillagerRecord> out;
  const Json* vs = Js::find(in, "villagers");
  if (!vs || !vs->is_array()) return out;
  const int64_t homes = Simulation::max_slots(placed);  // no villagers yet: house places and the Amber one
  int64_t people = 0;
  bool bot = false;
  for (const auto& v : *vs) {
    if (Js::flag(v, "automaton", false)) {
      if (bot) continue;
      bot = true;
    } else {
      if (people >= homes) continue;
      ++people;
    }
    out.push_back(villager_from_dict(v, out.empty()));
  }
  return out;
}
}  // namespace

StateSerial::StateSerial() : value_(g_next_serial++) {}
StateSerial::StateSerial(const StateSerial&) : value_(g_next_serial++) {}
StateSerial& StateSerial::operator=(const StateSerial&) {
  value_ = g_next_serial++;
  return *this;
}

RosterRevision::RosterRevision() : value_(static_cast<int64_t>(g_next_serial++)) {}
void RosterRevision::bump() { value_ = static_cast<int64_t>(g_next_serial++); }

double VillagerRecord::xp_in(std::string_view skill) const {
  int k = Defs::skill_index(skill);
  return k < 0 ? 0.0 : xp[k];
}

double* VillagerRecord::xp_ptr(std::string_view skill) {
  int k = Defs::skill_index(skill);
  return k < 0 ? nullptr : &xp[k];
}

std::string_view VillagerRecord::drawn_sex() const {
  return sex ? std::string_view(*sex) : Defs::class_sex(cls);
}

VillagerRecord new_villager(std::string_view vname, std::string_view cls) {
  VillagerRecord v;
  v.name = std::string(vname);
  v.cls = std::string(cls);
  return v;
}

Json villager_to_dict(const VillagerRecord& v) {
  Json d = Json::object();
  d["name"] = v.name;
  d["class"] = v.cls;
  d["job"] = v.job;
  d["progress"] = v.progress;
  Json xp = Json::object();
  for (int k = 0; k < Defs::SKILL_COUNT; ++k)
    if (v.xp[k] != 0.0) xp[std::string(Defs::SKILLS[k])] = v.xp[k];
  d["xp"] = std::move(xp);
  d["traits"] = string_list(v.traits);
  d["actions"] = v.actions;
  d["tier"] = v.tier;
  d["risen"] = v.risen;
  d["spec"] = Specialties::to_save(v.spec);
  if (v.sex) d["sex"] = *v.sex;
  if (v.automaton) d["automaton"] = true;
  if (v.fetch) d["fetch"] = *v.fetch;
  return d;
}

GameState::GameState() {
  reset_run();
  VillagerRecord v = new_villager("Aldric", "knight");
  v.job = "fighter";
  v.traits = {"brave"};
  v.tier = Traits::tier_from_name("Aldric", 1);
  villagers.push_back(std::move(v));
}

void GameState::reset_run() {
  resources.fill(0.0);
  buildings.fill(0);
  run_max_gold = 0.0;
}

double GameState::res(std::string_view id) const {
  int i = Defs::resource_index(id);
  return i < 0 ? 0.0 : resources[i];
}

double* GameState::res_ptr(std::string_view id) {
  int i = Defs::resource_index(id);
  return i < 0 ? nullptr : &resources[i];
}

int64_t GameState::level(std::string_view building) const {
  int i = Defs::building_index(building);
  return i < 0 ? 0 : buildings[i];
}

int64_t* GameState::level_ptr(std::string_view building) {
  int i = Defs::building_index(building);
  return i < 0 ? nullptr : &buildings[i];
}

Json GameState::to_dict() const {
  Json d = Json::object();
  Json res = Json::object();
  for (int i = 0; i < Defs::RESOURCE_COUNT; ++i)
    res[std::string(Defs::RESOURCES[i])] = finite_or_zero(resources[i]);
  d["resources"] = std::move(res);
  Json vs = Json::array();
  for (const auto& v : villagers) vs.push_back(villager_to_dict(v));
  d["villagers"] = std::move(vs);
  Json bs = Json::object();
  for (int i = 0; i < Defs::BUILDING_COUNT; ++i) bs[std::string(Defs::BUILDINGS[i].id)] = buildings[i];
  d["buildings"] = std::move(bs);
  d["max_villagers"] = max_villagers;
  d["age"] = age;
  d["prestige_currency"] = prestige_currency;
  d["prestige_claimed"] = prestige_claimed;
  d["run_max_gold"] = finite_or_zero(run_max_gold);
  d["lifetime"] = lifetime;
  d["last_saved_unix"] = last_saved_unix;
  d["entitlements"] = entitlements;
  d["settings"] = settings;
  d["chronicle"] = chronicle;
  d["gems"] = gems;
  d["codex"] = codex;
  d["perks"] = string_list(perks);
  d["monuments"] = string_list(monuments);
  d["colonies"] = colonies;
  d["daily"] = daily;
  d["boost_left"] = boost_left;
  d["gem_fights"] = gem_fights;
  d["achievements"] = achievements;
  return d;
}

GameState GameState::from_dict(const Json& d) {
  GameState s;
  const Json empty = Json::object();
  const Json& in = d.is_object() ? d : empty;

  const Json res = Js::object(in, "resources");
  for (int i = 0; i < Defs::RESOURCE_COUNT; ++i)
    s.resources[i] = finite_non_negative(Js::num(res, Defs::RESOURCES[i], 0.0));
  const Json bs = Js::object(in, "buildings");
  for (int i = 0; i < Defs::BUILDING_COUNT; ++i)
    s.buildings[i] = std::clamp<int64_t>(Js::whole(bs, Defs::BUILDINGS[i].id, 0), 0, MAX_BUILDING_LEVEL);

  s.age = static_cast<int>(std::clamp<int64_t>(Js::whole(in, "age", 0), 0, Defs::AGE_COUNT - 1));
  // Crowns only ever grow from 0; a negative count would turn the crown multiplier,
  // and with it every output, below zero.
  s.prestige_currency = std::clamp<int64_t>(Js::whole(in, "prestige_currency", 0), 0, MAX_CROWNS);
  s.prestige_claimed = std::clamp<int64_t>(Js::whole(in, "prestige_claimed", 0), 0, MAX_CROWNS);
  s.run_max_gold = finite_non_negative(Js::num(in, "run_max_gold", 0.0));
  s.lifetime = object_within_budget(in, "lifetime");
  s.entitlements = object_within_budget(in, "entitlements");
  s.settings = object_within_budget(in, "settings");
  s.villagers = villagers_from_dict(in, s);
  // Places opened cover the villagers there and never pass what the game allows.
  s.max_villagers = std::clamp<int64_t>(Js::whole(in, "max_villagers", 1),
                                        std::max<int64_t>(1, static_cast<int64_t>(s.villagers.size())),
                                        Simulation::max_slots(s));
  // Any time at or before 0 means "never simulated"; a far-negative one would overflow the time away.
  s.last_saved_unix = std::max<int64_t>(0, Js::whole(in, "last_saved_unix", 0));
  s.chronicle = Js::array(in, "chronicle");
  if (s.chronicle.size() > static_cast<size_t>(Chronicle::MAX_ENTRIES))
    s.chronicle.erase(s.chronicle.begin(), s.chronicle.end() - Chronicle::MAX_ENTRIES);
  s.chronicle = within_budget(std::move(s.chronicle));
  s.gems = std::clamp<int64_t>(Js::whole(in, "gems", 0), 0, MAX_GEMS);
  // Only true marks a discovery; other values would only hide that a later find adds an entry.
  s.codex = Json::object();
  if (const Json* c = Js::find(in, "codex"); c && c->is_object())
    for (auto it = c->begin(); it != c->end(); ++it)
      if (Js::as_flag(it.value())) s.codex[it.key()] = true;
  s.codex = within_budget(std::move(s.codex));
  s.perks = text_list(within_budget(Js::array(in, "perks")));
  s.monuments = text_list(within_budget(Js::array(in, "monuments")));
  s.colonies = std::clamp<int64_t>(Js::whole(in, "colonies", 0), 0, MAX_COLONIES);
  s.daily = daily_from_dict(object_within_budget(in, "daily"));
  s.boost_left = clamp_real(Js::num(in, "boost_left", 0.0), 0.0, MAX_BOOST);
  s.gem_fights = std::clamp<int64_t>(Js::whole(in, "gem_fights", 0), 0, MAX_GEM_FIGHTS);
  s.achievements = Json::object();
  if (const Json* a = Js::find(in, "achievements"); a && a->is_object())
    for (auto it = a->begin(); it != a->end(); ++it)
      if (Achievements::is_id(it.key()) && it.value().is_number())
        s.achievements[it.key()] = Js::as_whole(it.value());
  s.caravan_acc = s.manager_acc = s.helper_acc = 0.0;
  return s;
}

}  // namespace tarrowen
