/*
 * Exports games to text codes, imports them again and feeds import_code damaged, oversized and
 * crowded ones. A code is a prefix, a Base64 body holding the deflated JSON envelope, a full stop
 * and a check over that body. The helpers below put a correct check around chosen contents, so
 * that a refusal points at the layer under test and not at the check. import_code returns a new
 * game and leaves the current one untouched, taking over its settings. The last tests cover the
 * Base64 and SHA-256 functions on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/save_system.hpp"
#include "core/save_system/codec.hpp"
#include "core/save_system/links.hpp"
#include "core/simulation/unlocks.hpp"
#include "support/save_fixtures.hpp"

namespace tarrowen {
namespace {

using SaveSystem::seal_body;
namespace Codec = SaveSystem::Codec;

// A code around an arbitrary envelope text, with a correct check.
std::string code_of_text(const std::string& json) {
  // seal_body adds the prefix and the check, so codes made here get past the outer layers and are
  // judged by their contents.
  return seal_body(Codec::base64_encode(Codec::deflate(json)));
}

// Version 2 is the layout that needs no migration, so the state reaches validation as it was
// written.
std::string code_of_state(const Json& state) {
  return code_of_text(Json{{"version", 2}, {"state", state}}.dump());
}

// An ASCII name as loading keeps it: its first sixteen letters.
std::string loaded_name(const std::string& ascii) { return ascii.substr(0, 16); }

// These settings differ from those of the exported game; an import that took the code's settings
// instead would be noticed.
GameState with_own_settings() {
  GameState current;
  current.settings = Json{{"theme", "light"}, {"music_vol", 5}, {"hints", Json{{"work", true}}}};
  return current;
}

TEST(SaveCode, ExportedGameImportsEqualButKeepsThisDevicesSettings) {
  const GameState original = testing::late_game();
  const std::string code = SaveSystem::export_code(original);
  ASSERT_TRUE(code.starts_with("TARROWEN1:"));
  const std::string check = code.substr(code.rfind('.') + 1);
  EXPECT_EQ(check.size(), 12u);
  EXPECT_EQ(check.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(code.find_first_of(" \n\r\t"), std::string::npos);

  GameState current = with_own_settings();
  const GameState before = current;
  std::optional<GameState> got = SaveSystem::import_code(code, current);
  ASSERT_TRUE(got);
  EXPECT_EQ(current, before);
  GameState expected = original;
  // Settings belong to the device, the rest to the game, so the expected result mixes the two. The
  // last check below makes sure that both sides really had different settings, without which this
  // comparison would prove nothing.
  expected.settings = current.settings;
  EXPECT_EQ(*got, expected);
  EXPECT_NE(got->settings, original.settings);
}

// What a notes app, a messenger or a web page puts around a pasted code.
TEST(SaveCode, SurroundingWhiteSpaceMarksAndQuotesAreIgnored) {
  const std::string code = SaveSystem::export_code(testing::numbered_game(3));
  // The UTF-8 bytes of a byte order mark, a no-break space and a zero-width space, which show as
  // nothing or as an ordinary gap in pasted text.
  const std::string bom = "\xEF\xBB\xBF", nbsp = "\xC2\xA0", zwsp = "\xE2\x80\x8B";
  for (const std::string& text :
       {"   " + code, code + "\n", "\t " + code + "\r\n", "\n\n" + code + "  \t", bom + "\"" + code + "\"\n",
        "'" + code + "'", "\xE2\x80\x9C" + code + "\xE2\x80\x9D", "\xC2\xAB " + code + " \xC2\xBB",
        nbsp + code + nbsp, zwsp + code + zwsp, "`" + code + "`", "\xE3\x80\x80" + code + "\xE2\x80\x89"}) {
    std::optional<GameState> got = SaveSystem::import_code(text, GameState());
    ASSERT_TRUE(got) << text;
    EXPECT_EQ(Js::whole(got->lifetime, "n"), 3);
  }
}

// A messenger that wraps a long line puts breaks and spaces into the body.
TEST(SaveCode, WhiteSpaceInsideTheBodyIsIgnored) {
  const std::string code = SaveSystem::export_code(testing::numbered_game(4));
  const std::size_t dot = code.rfind('.');
  // The body lies between the end of the prefix and the last full stop. White space is dropped
  // there, also right at its two borders, but not inside the prefix or the check.
  const std::size_t body = SaveSystem::CODE_PREFIX.size();
  auto with = [&](std::size_t at, const std::string& gap) {
    std::string t = code;
    t.insert(at, gap);
    return t;
  };
  std::string wrapped = code;
  // Breaks go in from the back, so an insertion doesn't shift the places still to come. The
  // conditional keeps the unsigned offset from wrapping: at 30 the next value is 0, which isn't
  // above body and ends the loop.
  for (std::size_t at = dot - 1; at > body; at = at > 40 ? at - 40 : 0) wrapped.insert(at, "\r\n");
  for (const std::string& text :
       {wrapped, with(body + 7, "\n"), with(body + 1, " \t "), with(dot, "\n"), with(body, "\n"),
        with(body + 30, "\v\f"), with(body + 7, "\xc2\xa0"), with(body + 9, "\xE2\x80\x8B"),
        with(body + 3, "\xEF\xBB\xBF"), with(body + 11, "\xE2\x81\xA0")}) {
    std::optional<GameState> got = SaveSystem::import_code(text, GameState());
    ASSERT_TRUE(got) << text;
    EXPECT_EQ(Js::whole(got->lifetime, "n"), 4);
  }
  // Everywhere else the code stays strict.
  for (const std::string& text : {with(dot + 3, "\n"), with(4, " "), with(dot + 2, "\xc2\xa0"),
                                  with(body + 7, "\xc2"), with(body + 5, "\"x\"")})
    EXPECT_FALSE(SaveSystem::import_code(text, GameState())) << text;
}

TEST(SaveCode, DamagedOrHostileCodesAreRefusedAndChangeNothing) {
  const std::string code = SaveSystem::export_code(testing::late_game());
  const std::size_t dot = code.rfind('.');
  std::string changed_body = code;
  // Position 20 lies behind the ten characters of the prefix. The choice between two letters makes
  // sure that the character really changes, whatever stood there.
  changed_body[20] = changed_body[20] == 'A' ? 'B' : 'A';
  std::string upper = code;
  for (std::size_t i = dot + 1; i < upper.size(); ++i) upper[i] = static_cast<char>(std::toupper(upper[i]));
  std::string long_text = code;
  // Adding 2,000,001 minus the present size brings the whole text to 2,000,001 characters. They go
  // in before the full stop, so the prefix and the check keep their form.
  long_text.insert(dot, 2'000'001 - code.size(), 'A');
  // Eighty nested lists with matching ends: the text is well-formed JSON, so its depth is what has
  // to get it refused.
  std::string deep = R"({"version":2,"state":{"villagers":[{}],"lifetime":{"x":)";
  for (int i = 0; i < 80; ++i) deep += "[";
  for (int i = 0; i < 80; ++i) deep += "]";
  deep += "}}}";
  // A valid small envelope. The row that uses it cuts off six bytes, which takes the four-byte
  // checksum at the end of a zlib stream and the last two bytes of packed data.
  const std::string packed =
      Codec::deflate(Json{{"version", 2}, {"state", Json{{"villagers", {Json::object()}}}}}.dump());

  // Rows made with seal_body or code_of_text carry a check that fits their body, so a later step
  // has to refuse them. The row with the space is the exception: its check covers the space too,
  // while import drops white space before checking. The bomb inflates to 16 MiB, four times the
  // limit.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"one body character changed", changed_body},
      {"check in upper case", upper},
      {"check cut short", code.substr(0, code.size() - 1)},
      {"2,000,001 characters", long_text},
      {"no prefix", code.substr(10)},
      {"prefix in lower case", "tarrowen1:" + code.substr(10)},
      {"another version's prefix", "TARROWEN2:" + code.substr(10)},
      {"no full stop", code.substr(0, dot)},
      {"empty", ""},
      {"only the prefix", "TARROWEN1:"},
      {"empty body", seal_body("")},
      {"text that is not Base64", seal_body("this is no save!")},
      {"checked with the space in its body", seal_body("eJzLSM3JyVcozy/KSQEAGgQEXQ== ")},
      {"Base64 of no zlib stream", seal_body(Codec::base64_encode("hello there"))},
      {"zlib stream cut short", seal_body(Codec::base64_encode(packed.substr(0, packed.size() - 6)))},
      {"zlib bomb", seal_body(Codec::base64_encode(Codec::deflate(std::string(16u << 20, ' '))))},
      {"empty state", code_of_text(R"({"version":2,"state":{}})")},
      {"no villagers", code_of_state(Json{{"gems", 5}})},
      {"empty villagers", code_of_state(Json{{"villagers", Json::array()}})},
      {"age as text", code_of_state(Json{{"villagers", {Json::object()}}, {"age", "9"}})},
      {"state as list", code_of_text(R"({"version":2,"state":[1]})")},
      {"envelope as list", code_of_text(R"([{"version":2}])")},
      {"broken JSON", code_of_text(R"({"version":2,"state":{"villagers":[{}])")},
      {"broken UTF-8", code_of_text("{\"version\":2,\"state\":{\"villagers\":[{\"name\":\"\xFF\xFE\"}]}}")},
      {"nested too deep", code_of_text(deep)},
  };
  const GameState current = with_own_settings();
  const GameState before = current;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(SaveSystem::import_code(c.text, current));
  }
  EXPECT_EQ(current, before);
}

TEST(SaveCode, InflateLimitIsExactlyFourMebibytes) {
  const std::string envelope =
      Json{{"version", 2}, {"state", Json{{"villagers", {Json{{"name", "Ana"}}}}}}}.dump();
  // JSON allows white space after the value, so padding with spaces changes the length and nothing
  // else. One more space is then the whole difference between the accepted and the refused code.
  const std::string at_limit = envelope + std::string(SaveSystem::MAX_INFLATED_BYTES - envelope.size(), ' ');
  EXPECT_TRUE(SaveSystem::import_code(code_of_text(at_limit), GameState()));
  EXPECT_FALSE(SaveSystem::import_code(code_of_text(at_limit + " "), GameState()));
}

// An envelope holding exactly `values` arrays, objects and separators: a list
// of empty objects in the lifetime record, closed by a number to hit the count.
std::string envelope_with_values(std::size_t values) {
  std::string text = R"({"version":2,"state":{"villagers":[{"name":"Ana"}],"lifetime":{"l":[{})";
  // The opening text already holds nine counted characters: five braces, two brackets and two
  // commas. Closing marks don't count.
  auto counted = static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return c == ',' || c == '[' || c == '{'; }));
  // An empty object with its comma adds two, a number with its comma adds one. For 12 values the
  // loop goes from 9 to 11 and the final ",0" makes 12.
  for (; counted + 2 <= values; counted += 2) text += ",{}";
  if (counted < values) text += ",0";
  return text + "]}}}";
}

TEST(SaveCode, ValueLimitIsExactAndAMillionTinyVillagersAreRefused) {
  EXPECT_TRUE(
      SaveSystem::import_code(code_of_text(envelope_with_values(SaveSystem::MAX_VALUES)), GameState()));
  EXPECT_FALSE(
      SaveSystem::import_code(code_of_text(envelope_with_values(SaveSystem::MAX_VALUES + 1)), GameState()));

  // About 5 KB of code that inflates to 1.4 million villagers.
  std::string many = R"({"version":2,"state":{"villagers":[{})";
  while (many.size() < SaveSystem::MAX_INFLATED_BYTES - 16) many += ",{}";
  // The loop stops 16 bytes short of the inflate limit and overshoots by two at most, so the
  // closing marks still fit. The refusal therefore comes from the number of values, not from the
  // size.
  many += "]}}";
  const std::string code = code_of_text(many);
  EXPECT_LT(code.size(), 8000u);
  EXPECT_FALSE(SaveSystem::import_code(code, GameState()));
}

// An entry survives when its id is a known item and its value is text; which text doesn't matter,
// so "gift" stays. A number, true, null and the unknown golden_crown are dropped, and the import
// still succeeds.
TEST(SaveCode, ImportKeepsOnlyRealAmberItemsStoredAsText) {
  Json state = Json{{"villagers", {Json{{"name", "Ana"}}}},
                    {"entitlements", Json{{"extra_slot", "gems"},
                                          {"long_offline", 1},
                                          {"winter_scenery", true},
                                          {"golden_crown", "gems"},
                                          {"supporter_banner", "gift"},
                                          {"christmas_village", nullptr}}}};
  std::optional<GameState> got = SaveSystem::import_code(code_of_state(state), GameState());
  ASSERT_TRUE(got);
  EXPECT_EQ(got->entitlements, (Json{{"extra_slot", "gems"}, {"supporter_banner", "gift"}}));
}

// A code made on a device whose clock once stood back carries no gap here: the
// import is stamped with this device's present.
TEST(SaveCode, ImportForgetsTheOtherDevicesClockGap) {
  Json state =
      Json{{"villagers", {Json{{"name", "Ana"}}}}, {"lifetime", Json{{"clock_back", 86'400}, {"taps", 3}}}};
  std::optional<GameState> got = SaveSystem::import_code(code_of_state(state), GameState());
  ASSERT_TRUE(got);
  EXPECT_EQ(got->lifetime, (Json{{"taps", 3}}));
}

TEST(SaveCode, ImportLowersPlacesToWhatTheGameAllows) {
  struct Case {
    const char* name;
    Json entitlements;
    int max_villagers;
  } cases[] = {
      {"no items", Json::object(), 40},
      {"extra slot owned", Json{{"extra_slot", "gems"}}, 40},
      {"already below", Json::object(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json state = Json{{"villagers", {Json{{"name", "Ana"}}}},
                      {"max_villagers", c.max_villagers},
                      {"entitlements", c.entitlements},
                      {"age", 2}};
    std::optional<GameState> got = SaveSystem::import_code(code_of_state(state), GameState());
    ASSERT_TRUE(got);
    // The limit is worked out from the imported game, so the age and the items that survived the
    // import decide it. Too many places are lowered to it, while a village with one place isn't
    // raised.
    const int64_t limit = SaveSystem::place_limit(*got);
    EXPECT_EQ(got->max_villagers, std::min<int64_t>(c.max_villagers, limit));
  }
}

// A small code can carry thousands of villagers; a village keeps no more than
// its places (the first ones of the list, and one automaton), and the game
// that is saved right after the import loads back equal.
TEST(SaveCode, ACrowdedCodeKeepsTheFirstVillagersItHasPlacesFor) {
  struct Case {
    const char* what;
    int villagers;
    std::size_t name_length;
    bool automatons_first;
  } cases[] = {
      {"12,000 villagers", 12'000, 2, false},
      {"5,000 villagers with long names", 5'000, 40, false},
      {"a crowd of automatons first", 3'000, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json villagers = Json::array();
    for (int i = 0; i < c.villagers; ++i) {
      Json v = Json{{"name", "V" + std::to_string(i) + std::string(c.name_length, 'a')}};
      // A hundred automatons stand ahead of the ordinary villagers. Just one of them may stay, so
      // the first ordinary villager kept is number 100.
      if (c.automatons_first && i < 100) v["automaton"] = true;
      villagers.push_back(std::move(v));
    }
    const Json state = Json{{"villagers", villagers},
                            {"age", 3},
                            {"max_villagers", c.villagers},
                            {"entitlements", Json{{"extra_slot", "gems"}}}};
    const std::string code = code_of_state(state);
    std::optional<GameState> got = SaveSystem::import_code(code, GameState());
    ASSERT_TRUE(got);
    // The kept automaton comes on top of these homes and takes none of them, hence the extra one
    // in the expected size.
    const int64_t homes = Simulation::house_slots(3) + 1;  // the age's houses and the Amber place
    ASSERT_EQ(static_cast<int64_t>(got->villagers.size()), homes + (c.automatons_first ? 1 : 0));
    EXPECT_EQ(got->max_villagers, SaveSystem::place_limit(*got));
    std::size_t at = 0;
    if (c.automatons_first) {
      EXPECT_TRUE(got->villagers[at++].automaton);
    }
    // k follows the numbers in the code and at the places in the village, so the order of the list
    // is checked as well. With forty letters added, the first name is cut to "V0" and fourteen
    // times "a".
    for (int k = c.automatons_first ? 100 : 0; at < got->villagers.size(); ++k, ++at)
      EXPECT_EQ(got->villagers[at].name,
                loaded_name("V" + std::to_string(k) + std::string(c.name_length, 'a')));
    // Cutting has to happen during the import; if it were left to the next load, the game saved
    // here would come back smaller than the one in memory.
    testing::TempFolder dir{"crowd"};
    ASSERT_TRUE(SaveSystem::save_game(*got, dir.path()));
    std::optional<GameState> back = SaveSystem::load_game(dir.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, *got);
  }
}

TEST(SaveCode, ImportMigratesOldCodesAndTakesNoNewerCopy) {
  // Version 1 has no old_slots, so the import has to migrate: four places without an automaton or
  // an extra slot are carried over as 4.
  const std::string old =
      code_of_text(R"({"version":1,"state":{"villagers":[{"name":"Ana"}],"max_villagers":4,"lifetime":{}}})");
  std::optional<GameState> got = SaveSystem::import_code(old, GameState());
  ASSERT_TRUE(got);
  EXPECT_EQ(Js::whole(got->lifetime, "old_slots"), 4);
  // A newer version number alone is no reason to refuse a code whose state can be validated.
  EXPECT_TRUE(
      SaveSystem::import_code(code_of_text(R"({"version":3,"state":{"villagers":[{}]}})"), GameState()));
}

TEST(SaveCodec, Base64RoundTripsAndRefusesWhatIsNotBase64) {
  // Lengths from 0 to 6 go through each kind of padding twice. The last text is given its length
  // explicitly, because it begins with a NUL byte at which a C string would end.
  for (const std::string& bytes : {std::string(""), std::string("f"), std::string("fo"), std::string("foo"),
                                   std::string("foob"), std::string("fooba"), std::string("\0\xff\x80", 3)}) {
    EXPECT_EQ(Codec::base64_decode(Codec::base64_encode(bytes)), bytes);
  }
  EXPECT_EQ(Codec::base64_encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(Codec::base64_encode("fo"), "Zm8=");
  // Wrong length, a foreign character, misplaced or surplus padding, a line break and the URL
  // alphabet. The decoder is strict even about the line break, so import_code has to remove white
  // space before it decodes.
  for (const char* bad : {"Zm9", "Zm9v!mFy", "Zm=v", "=Zm8", "Zm8===", "====", "Zm9vYmFy\n", "Zm-_"})
    EXPECT_EQ(Codec::base64_decode(bad), "") << bad;
}

TEST(SaveCodec, Sha256IsLowerCaseHex) {
  // A well-known test value, which pins the lower-case spelling together with the digest.
  EXPECT_EQ(Codec::sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace tarrowen
