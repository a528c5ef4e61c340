/*
 * Pins down how GameState is created, saved, loaded, reset and copied. Most tests write a save by
 * hand as Json, pass it through from_dict and check that each bad value was clamped, replaced or
 * dropped while the good ones beside it stayed. Others start from a live state and go through
 * to_dict, so both directions have to agree on names, order and ranges. Some then run the
 * Simulation and Prestige rules on what was loaded, because the ranges exist to keep that
 * arithmetic finite. The tests share no state.
 */
#include "core/game_state.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "core/chronicle.hpp"
#include "core/prestige.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/offline.hpp"
#include "core/simulation/tick.hpp"
#include "core/simulation/unlocks.hpp"
#include "core/traits.hpp"
#include "support/sim_village.hpp"

namespace tarrowen {
namespace {

// The tier is compared with tier_from_name instead of a literal, so the rule under test is that
// the name decides it. The second argument acts as a floor: passing 1 goes with the check that the
// tier is at least 1.
TEST(GameState, NewGameHoldsAldricTheFightingKnight) {
  GameState s;
  ASSERT_EQ(s.villagers.size(), 1u);
  const auto& v = s.villagers[0];
  EXPECT_EQ(v.name, "Aldric");
  EXPECT_EQ(v.cls, "knight");
  EXPECT_EQ(v.job, "fighter");
  EXPECT_EQ(v.traits, std::vector<std::string>{"brave"});
  EXPECT_GE(v.tier, 1);
  EXPECT_EQ(v.tier, Traits::tier_from_name("Aldric", 1));
  EXPECT_EQ(s.max_villagers, 1);
  for (double r : s.resources) EXPECT_EQ(r, 0.0);
  for (auto b : s.buildings) EXPECT_EQ(b, 0);
}

TEST(GameState, SavedFormHasTheTwentyTwoKeysInOrder) {
  const char* keys[] = {"resources",
                        "villagers",
                        "buildings",
                        "max_villagers",
                        "age",
                        "prestige_currency",
                        "prestige_claimed",
                        "run_max_gold",
                        "lifetime",
                        "last_saved_unix",
                        "entitlements",
                        "settings",
                        "chronicle",
                        "gems",
                        "codex",
                        "perks",
                        "monuments",
                        "colonies",
                        "daily",
                        "boost_left",
                        "gem_fights",
                        "achievements"};
  GameState s;
  // Index 0 is the resource saved as "gold". JSON has no spelling for NaN or infinity, so to_dict
  // has to write both as 0, which the checks on "gold" and "run_max_gold" confirm.
  s.resources[0] = std::nan("");
  s.run_max_gold = std::numeric_limits<double>::infinity();
  Json d = s.to_dict();
  // This is an ASSERT because the loop below indexes keys with i: a larger object would read past
  // the end of the array.
  ASSERT_EQ(d.size(), 22u);
  size_t i = 0;
  for (auto it = d.begin(); it != d.end(); ++it, ++i) EXPECT_EQ(it.key(), keys[i]);
  EXPECT_EQ(d["resources"]["gold"].get<double>(), 0.0);
  EXPECT_EQ(d["run_max_gold"].get<double>(), 0.0);
  EXPECT_EQ(d["resources"].begin().key(), "gold");
  // An unset sex is left out instead of being written as null, so a plain villager has ten keys. A
  // new saved villager field changes this count.
  EXPECT_FALSE(d["villagers"][0].contains("sex"));
  EXPECT_EQ(d["villagers"][0].size(), 10u);
}

// A new state starts with Aldric, but loading never adds him: a save without villagers gives an
// empty list. Input that isn't an object is treated like an empty one and does not throw.
TEST(GameState, EmptySavedFormLoadsDefaultsWithNoVillagers) {
  GameState s = GameState::from_dict(Json::object());
  EXPECT_TRUE(s.villagers.empty());
  EXPECT_EQ(s.max_villagers, 1);
  EXPECT_EQ(s.age, 0);
  GameState t = GameState::from_dict(Json("not an object"));
  EXPECT_TRUE(t.villagers.empty());
}

// One save mixes wrong types, unknown names and out-of-range numbers. Each fault is dealt with
// where it stands, so a bad "ore" does not cost the player the "fish" beside it.
TEST(GameState, LoaderFiltersAndClamps) {
  Json d = Json::parse(R"({
    "resources": {"gold": -5, "ore": "x", "bogus": 3, "fish": 12.5},
    "villagers": [
      {"name": "Bo", "class": "wizard", "job": "astronaut", "traits": ["brave", "nope", 3], "tier": 7,
       "progress": 1e12, "actions": -4, "xp": {"mining": 250, "nonsense": 4, "fishing": -3}},
      {"name": 42, "class": "mage", "tier": -2, "sex": "f", "risen": 1, "automaton": "yes"},
      {"class": "artisan", "automaton": true, "tier": 3, "spec": {"smithing": ["nimble"]}},
      {"name": "", "spec": {"smithing": ["keen", "thrifty"], "dancing": [""], "mining": ["nimble"]}}
    ],
    "buildings": {"sawmill": 3.9, "castle": 4},
    "age": 14, "gems": -5, "colonies": 250, "gem_fights": 999999, "boost_left": -1,
    "daily": {"tasks": [1, 2], "base": {}, "claimed": [false, false, false]},
    "achievements": {"first_hire": 1700000000, "made_up": 5, "builder": "soon"},
    "perks": ["haste", 7],
    "codex": {"stone:wood": true, "stone:ore": false, "stone:fish": 1}
  })");
  // Infinity is put in after parsing because JSON text cannot express it.
  d["resources"]["wood"] = std::numeric_limits<double>::infinity();
  GameState s = GameState::from_dict(d);
  EXPECT_EQ(s.resources[0], 0.0);
  EXPECT_EQ(s.res("wood"), 1e300);  // finite, as the save layer writes infinity
  EXPECT_EQ(s.res("ore"), 0.0);
  EXPECT_EQ(s.res("fish"), 12.5);
  // Fractions are cut, not rounded, so 3.9 gives level 3. The unknown "castle" is ignored.
  EXPECT_EQ(s.level("sawmill"), 3);
  EXPECT_EQ(s.age, 9);
  EXPECT_EQ(s.gems, 0);
  EXPECT_EQ(s.colonies, 100);
  EXPECT_EQ(s.gem_fights, MAX_GEM_FIGHTS);
  EXPECT_EQ(s.boost_left, 0.0);
  // Two tasks make the daily incomplete, and without a festival to save nothing of it is kept.
  EXPECT_TRUE(s.daily.empty());
  // "made_up" is no known achievement and "builder" holds text where a time belongs, so only one
  // entry is left.
  EXPECT_EQ(s.achievements, Json::parse(R"({"first_hire": 1700000000})"));
  EXPECT_EQ(s.perks, std::vector<std::string>{"haste"});
  // Only a real true counts as found: false and the number 1 are both dropped, which keeps the
  // codex a plain set of names.
  EXPECT_EQ(s.codex, Json::parse(R"({"stone:wood": true})"));

  ASSERT_EQ(s.villagers.size(), 4u);
  const auto& bo = s.villagers[0];
  // An unknown class falls back to "bard", while an unknown job becomes the empty text, which
  // means resting. The tier of 7 is cut to 3.
  EXPECT_EQ(bo.cls, "bard");
  EXPECT_EQ(bo.job, "");
  EXPECT_EQ(bo.traits, std::vector<std::string>{"brave"});
  EXPECT_EQ(bo.tier, 3);
  EXPECT_EQ(bo.progress, 0.0);  // resting: no work stands toward anything
  EXPECT_EQ(bo.actions, 0);
  EXPECT_EQ(bo.xp_in("mining"), 250.0);
  EXPECT_EQ(bo.xp_in("fishing"), 0.0);

  const auto& second = s.villagers[1];
  // A number given as a name is turned into text. The flags are stricter: 1 and "yes" are not
  // booleans, so risen and automaton stay false.
  EXPECT_EQ(second.name, "42");
  EXPECT_EQ(second.tier, 0);
  EXPECT_EQ(second.sex, std::optional<std::string>("f"));
  EXPECT_FALSE(second.risen);
  EXPECT_FALSE(second.automaton);

  const auto& machine = s.villagers[2];
  EXPECT_EQ(machine.name, "?");
  EXPECT_TRUE(machine.automaton);
  // Automatons have neither tier nor specialisations, so the saved tier 3 and the smithing pick
  // are both discarded although a person could hold them.
  EXPECT_EQ(machine.tier, 0);
  for (const auto& picks : machine.spec) EXPECT_TRUE(picks.empty());

  const auto& fourth = s.villagers[3];
  EXPECT_EQ(fourth.name, "?");
  // With no saved tier the name decides, here with floor 0 because this is not the first villager.
  EXPECT_EQ(fourth.tier, Traits::tier_from_name("?", 0));
  // The two smithing picks come back as a single empty text, not as an empty list, so code that
  // reads spec must cope with a blank pick. The mining pick is kept as given.
  EXPECT_EQ(fourth.spec[Defs::skill_index("smithing")], std::vector<std::string>{""});
  EXPECT_EQ(fourth.spec[Defs::skill_index("mining")], std::vector<std::string>{"nimble"});
}

// A hand-made save may hold any number: what loads is something the rules can
// do arithmetic on (the sanitizer build checks the arithmetic itself).
TEST(GameState, FarOutNumbersLoadIntoRangesTheRulesCanCountWith) {
  // 9.3e18 lies just above the int64 maximum of about 9.22e18, and 1e300 far above it. Converting
  // such a double to an integer is undefined in C++, so the loader must clamp before it converts.
  Json d = Json::parse(R"({"villagers": [{"name": "Bo", "class": "knight"}],
    "buildings": {"sawmill": 1e300, "tavern": 9.3e18, "forge": -1e300},
    "max_villagers": -1e300, "last_saved_unix": -1e300,
    "prestige_currency": -20, "prestige_claimed": -1e300})");
  GameState s = GameState::from_dict(d);
  EXPECT_EQ(s.prestige_currency, 0);  // a negative crown multiplier would make every output negative
  EXPECT_EQ(s.prestige_claimed, 0);
  EXPECT_EQ(s.level("sawmill"), MAX_BUILDING_LEVEL);
  EXPECT_EQ(s.level("tavern"), MAX_BUILDING_LEVEL);
  EXPECT_EQ(s.level("forge"), 0);
  EXPECT_EQ(s.last_saved_unix, 0);
  // Every stock is filled so that the zeros below cannot come from empty stores.
  s.resources.fill(1e300);
  EXPECT_EQ(Simulation::max_affordable(s, "sawmill"), 0);  // its next level costs more than any stock
  EXPECT_EQ(Simulation::max_affordable(s, "tavern"), 0);
  EXPECT_EQ(Simulation::buy_with_market(s, "tavern", 3), 0);
  // The last save time loaded as 0, so elapsed is the whole clock value, 1,700,000,000, while the
  // credited seconds stay 0.
  const AwaySummary away = Simulation::apply_offline(s, 1'700'000'000);
  EXPECT_EQ(away.seconds, 0);  // never simulated before: nothing is credited
  EXPECT_EQ(away.elapsed, 1'700'000'000);
}

// Values no game reaches are cut to what the game can grant, so they cannot
// double production for ever, overflow the crown counts or bloat every save.
TEST(GameState, HostileValuesLoadCutToWhatTheGameCanReach) {
  const std::string long_name(1u << 20, 'x');
  // Each case is a label, a partial save and a check on the loaded state. An ASSERT that fails
  // inside a check returns from that lambda only, so the remaining cases still run.
  struct Case {
    const char* what;
    Json in;
    std::function<void(const GameState&)> check;
  } cases[] = {
      {"endless boost", Json{{"boost_left", 1e300}},
       [](const GameState& s) { EXPECT_EQ(s.boost_left, MAX_BOOST); }},
      {"the feast's boost stays whole", Json{{"boost_left", 3600}},
       [](const GameState& s) { EXPECT_EQ(s.boost_left, 3600.0); }},
      {"part of a boost", Json{{"boost_left", 12.5}},
       [](const GameState& s) { EXPECT_EQ(s.boost_left, 12.5); }},
      {"crowns past any game", Json{{"prestige_currency", 1e300}, {"prestige_claimed", 1e300}},
       [](const GameState& s) {
         EXPECT_EQ(s.prestige_currency, MAX_CROWNS);
         EXPECT_EQ(s.prestige_claimed, MAX_CROWNS);
       }},
      {"crowns just past the int64 range", Json{{"prestige_currency", 9.3e18}, {"prestige_claimed", 9.2e18}},
       [](const GameState& s) {
         // 9.3e18 does not fit in int64 and 9.2e18 does, yet both are above the cap, so they must
         // end at the same value.
         EXPECT_EQ(s.prestige_currency, MAX_CROWNS);
         EXPECT_EQ(s.prestige_claimed, MAX_CROWNS);
       }},
      {"a late game's crowns stay",
       Json{{"prestige_currency", 8'700'000'000'000'000}, {"prestige_claimed", 4321}},
       [](const GameState& s) {
         // This sets a lower limit for MAX_CROWNS: lowering it under 8.7e15 would take crowns from
         // a late save. The count is also below 2^53, so a double holds it exactly.
         EXPECT_EQ(s.prestige_currency, 8'700'000'000'000'000);
         EXPECT_EQ(s.prestige_claimed, 4321);
       }},
      {"a name of a mebibyte", Json{{"villagers", {Json{{"name", long_name}}}}},
       [](const GameState& s) { EXPECT_EQ(s.villagers[0].name, std::string(16, 'x')); }},
      {"seventeen letters of two bytes", Json{{"villagers", {Json{{"name", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"}}}}},
       [](const GameState& s) { EXPECT_EQ(s.villagers[0].name, "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"); }},
      {"seventeen emoji", Json{{"villagers", {Json{{"name", "🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑"}}}}},
       [](const GameState& s) { EXPECT_EQ(s.villagers[0].name, "🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑🐑"); }},
      {"sixteen letters stay", Json{{"villagers", {Json{{"name", "Abcdefghijklmnop"}}}}},
       [](const GameState& s) { EXPECT_EQ(s.villagers[0].name, "Abcdefghijklmnop"); }},
      {"names the rename rule refuses",
       Json{{"age", 9},
            {"villagers",
             {Json{{"name", "Ann\u202Eevil"}}, Json{{"name", std::string("\0", 1)}}, Json{{"name", "    "}},
              Json{{"name", "Bo\u2066b"}}, Json{{"name", "  Cy  "}}}}},
       [](const GameState& s) {
         // The refused names hold a right-to-left override, a NUL, only spaces and a directional
         // isolate. The NUL needs the explicit length 1, since a plain literal would end before it
         // and give an empty name.
         ASSERT_EQ(s.villagers.size(), 5u);
         for (int i = 0; i < 4; ++i) EXPECT_EQ(s.villagers[i].name, UNNAMED) << i;
         EXPECT_EQ(s.villagers[4].name, "Cy");  // trimmed as a rename would
       }},
      {"places of the most negative whole number",
       Json{{"max_villagers", std::numeric_limits<int64_t>::min()},
            {"villagers", {Json{{"name", "Bo"}}, Json{{"name", "Cy"}}}}},
       [](const GameState& s) { EXPECT_EQ(s.max_villagers, 2); }},  // the places its villagers take
      {"places past any house", Json{{"max_villagers", 1e300}},
       [](const GameState& s) { EXPECT_EQ(s.max_villagers, Simulation::max_slots(s)); }},
      {"work far past one cycle",
       Json{{"age", 9},
            {"villagers",
             {Json{{"name", "Bo"}, {"job", "fighter"}, {"progress", 1e300}},
              Json{{"name", "Cy"}, {"job", "woodcutter"}, {"progress", 2.0}},
              Json{{"name", "Di"}, {"progress", 9}}}}},
       [](const GameState& s) {
         ASSERT_EQ(s.villagers.size(), 3u);
         // Progress is cut to one full cycle of the villager's own job, so 1e300 can finish at
         // most one. Cy's 2.0 is within a cycle and stays.
         EXPECT_EQ(s.villagers[0].progress, Defs::job("fighter")->seconds);
         EXPECT_EQ(s.villagers[1].progress, 2.0);
         EXPECT_EQ(s.villagers[2].progress, 0.0);  // resting
       }},
      {"one trait many times", Json{{"villagers", {Json{{"traits", {"brave", "brave", "lucky", "mentor"}}}}}},
       [](const GameState& s) {
         // The repeat is removed before the list is cut to two. Cutting first would leave "brave"
         // alone.
         EXPECT_EQ(s.villagers[0].traits, (std::vector<std::string>{"brave", "lucky"}));
       }},
      {"old places past any house", Json{{"lifetime", Json{{"old_slots", 1e300}}}},
       [](const GameState& s) {
         EXPECT_EQ(Simulation::max_slots(s), Simulation::house_slots(Defs::HOUSE_AGES));
       }},
      {"a chronicle of thousands keeps its newest lines",
       Json{{"chronicle",
             [] {
               Json lines = Json::array();
               for (int i = 0; i < 5000; ++i) lines.push_back(Json{{"t", i}});
               return lines;
             }()}},
       [](const GameState& s) {
         ASSERT_EQ(s.chronicle.size(), static_cast<size_t>(Chronicle::MAX_ENTRIES));
         // The last line is still number 4999, which shows that the cut takes the oldest entries
         // from the front.
         EXPECT_EQ(s.chronicle.back()["t"], 4999);
       }},
      {"a lifetime past its bound keeps its first entries",
       Json{{"lifetime",
             [] {
               Json l = Json::object();
               l["taps"] = 5;
               l["junk"] = Json::array();
               // The list alone holds MAX_RECORD_VALUES items, so together with "taps" the record
               // is over its bound.
               for (size_t i = 0; i < MAX_RECORD_VALUES; ++i) l["junk"].push_back(Json::array());
               l["after"] = 1;
               return l;
             }()}},
       [](const GameState& s) {
         // Entries are taken in written order until one breaks the bound, and everything after it
         // goes too, even the tiny "after". This relies on Json keeping insertion order: sorted
         // keys would put "after" first.
         EXPECT_EQ(s.lifetime, (Json{{"taps", 5}}));
       }},
      {"settings of a huge text",
       Json{{"settings", Json{{"theme", "dark"}, {"note", std::string(MAX_RECORD_BYTES, 'x')}}}},
       [](const GameState& s) {
         // The note's text alone uses up MAX_RECORD_BYTES, so it is dropped whole, not shortened,
         // and the theme before it is kept.
         EXPECT_EQ(s.settings, (Json{{"theme", "dark"}}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json d = c.in;
    // A save without villagers loads with none, so cases that don't mention them get one ordinary
    // villager.
    if (!d.contains("villagers")) d["villagers"] = Json::array({Json{{"name", "Bo"}}});
    c.check(GameState::from_dict(d));
  }
}

// The largest crown count that loads, in the last age with every colony, keeps
// the multiplier, the caps and every stock finite through a day of play.
TEST(GameState, TheMostCrownsThatLoadKeepEveryNumberFinite) {
  // Starting from a full late village gives the huge multiplier real production to act on. The
  // values of 1e300 below all pass through the loader's caps first.
  Json d = testing::late_game_village().to_dict();
  d["prestige_currency"] = 1e300;
  d["prestige_claimed"] = 1e300;
  d["colonies"] = 1e300;
  d["age"] = 9;
  d["boost_left"] = 1e300;
  // A real save time is needed here, because with 0 the offline step would credit nothing.
  d["last_saved_unix"] = 1'700'000'000;
  GameState s = GameState::from_dict(d);
  EXPECT_TRUE(std::isfinite(Prestige::multiplier(s)));
  const Simulation::Amounts caps = Simulation::caps(s);
  // Gold at index 0 is left out of the cap check, but it is among the stocks checked at the end.
  for (int r = 1; r < Defs::RESOURCE_COUNT; ++r) EXPECT_TRUE(std::isfinite(caps[r])) << Defs::RESOURCES[r];
  // A hundred ticks of 0.1 make 10 seconds of live play. The offline call then covers
  // 1,700,086,400 - 1,700,000,000 = 86,400 seconds, one day, so both ways of advancing time are
  // tried.
  for (int i = 0; i < 100; ++i) Simulation::tick(s, 0.1);
  Simulation::apply_offline(s, 1'700'086'400);
  for (int r = 0; r < Defs::RESOURCE_COUNT; ++r)
    EXPECT_TRUE(std::isfinite(s.resources[r])) << Defs::RESOURCES[r];
  EXPECT_TRUE(std::isfinite(s.run_max_gold));
  EXPECT_EQ(s.boost_left, 0.0);  // the boost loaded no longer than an hour, and an hour passed
}

// Both villagers have the same name, so only their position can make a difference: the first gets
// floor 1, later ones floor 0.
TEST(GameState, FirstVillagerWithoutTierIsAtLeastRare) {
  Json d = Json::parse(R"({"villagers": [{"name": "Zed"}, {"name": "Zed"}]})");
  GameState s = GameState::from_dict(d);
  EXPECT_EQ(s.villagers[0].tier, Traits::tier_from_name("Zed", 1));
  EXPECT_EQ(s.villagers[1].tier, Traits::tier_from_name("Zed", 0));
  EXPECT_GE(s.villagers[0].tier, 1);
}

// A daily is kept whole only with three tasks, an object as base and three claimed marks; extra
// keys such as "day" then stay. Otherwise it is reduced to its festival, and that only if it is
// complete: {"res": "ore"} without "n" and "base" goes as well.
TEST(GameState, IncompleteDailyKeepsOnlyACompleteFestival) {
  struct Case {
    const char* daily;
    const char* expected;
  } cases[] = {
      {R"({"tasks": [1, 2], "base": {}, "claimed": [1, 2, 3], "festival": {"res": "ore", "n": 5, "base": 0}})",
       R"({"festival": {"res": "ore", "n": 5, "base": 0}})"},
      {R"({"tasks": [1, 2, 3], "base": [], "claimed": [1, 2, 3], "festival": {"res": "ore"}})", R"({})"},
      {R"({"tasks": [1, 2, 3], "base": {}, "claimed": [1, 2, 3], "day": 4})",
       R"({"tasks": [1, 2, 3], "base": {}, "claimed": [1, 2, 3], "day": 4})"},
      {R"([1, 2, 3])", R"({})"},
  };
  for (const auto& c : cases) {
    Json d = Json::object();
    d["daily"] = Json::parse(c.daily);
    EXPECT_EQ(GameState::from_dict(d).daily, Json::parse(c.expected)) << c.daily;
  }
}

// Every value here must lie within what the loader accepts, since a clamped one would come back
// different. Keep that in mind when adding a field or narrowing a range.
TEST(GameState, RoundTripKeepsAStateWithinTheLoaderRanges) {
  GameState s;
  // The amounts all differ, so two resources swapped in saving or loading would show up.
  s.resources = {1, 2, 3, 4, 5, 6, 7, 8, 9.5};
  s.buildings[3] = 4;
  s.max_villagers = 5;
  s.age = 3;
  s.prestige_currency = 12;
  s.prestige_claimed = 14;
  s.run_max_gold = 1234.5;
  s.lifetime = Json::parse(R"({"taps": 10, "notices": [{"k": "info"}]})");
  s.last_saved_unix = 1'700'000'000;
  s.entitlements = Json::parse(R"({"long_shift": "gems"})");
  s.settings = Json::parse(R"({"theme": "dark", "text_scale": 1.15})");
  s.gems = 17;
  s.daily = Json::parse(R"({"day": 3, "tasks": [{}, {}, {}], "base": {}, "claimed": [false, true, false]})");
  s.boost_left = 30;
  // A perk may be held twice, unlike a trait, so the loader must not remove repeats here.
  s.perks = {"haste", "haste"};
  s.codex = Json::parse(R"({"stone:wood": true})");
  s.colonies = 2;
  s.monuments = {"stone"};
  s.gem_fights = 1200;
  s.chronicle = Json::parse(R"([{"t": 5, "era": "stone", "e": "hire", "text": "x"}])");
  s.achievements = Json::parse(R"({"first_hire": 99})");
  VillagerRecord v = new_villager("Mira", "mage");
  v.job = "alchemist";
  v.progress = 2.5;
  v.xp[5] = 640;
  v.traits = {"lucky", "mentor"};
  v.actions = 40;
  v.tier = 2;
  v.risen = true;
  v.spec[5] = {"thrifty"};
  v.sex = "m";
  s.villagers.push_back(v);
  VillagerRecord bot = new_villager("Cog", "artisan");
  // Only the flag is set, because loading strips an automaton of tier and specialisations and the
  // states would then differ.
  bot.automaton = true;
  s.villagers.push_back(bot);

  GameState back = GameState::from_dict(s.to_dict());
  // Equality has to ignore the serial: the states compare equal although their serials differ.
  EXPECT_EQ(back, s);
  EXPECT_EQ(back.to_dict(), s.to_dict());
  EXPECT_NE(back.serial.value(), s.serial.value());
}

// Stocks, building levels and the run's gold peak return to zero, while gems and age outlast the
// run.
TEST(GameState, ResetRunClearsOnlyTheRun) {
  GameState s;
  s.resources.fill(50);
  s.buildings.fill(2);
  s.run_max_gold = 9;
  s.gems = 4;
  s.age = 2;
  s.reset_run();
  for (double r : s.resources) EXPECT_EQ(r, 0.0);
  for (auto b : s.buildings) EXPECT_EQ(b, 0);
  EXPECT_EQ(s.run_max_gold, 0.0);
  EXPECT_EQ(s.gems, 4);
  EXPECT_EQ(s.age, 2);
  EXPECT_EQ(s.villagers.size(), 1u);
}

// A serial belongs to one object and one filling of it. Assignment neither keeps the target's
// serial nor copies the source's, so a serial noted before the assignment no longer matches, even
// though the contents are now equal.
TEST(GameState, SerialIsFreshOnCopyAndAssignment) {
  GameState a;
  GameState b = a;
  EXPECT_NE(a.serial.value(), b.serial.value());
  uint64_t before = b.serial.value();
  b = a;
  EXPECT_NE(b.serial.value(), before);
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace tarrowen
