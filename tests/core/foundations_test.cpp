/*
 * Checks the seeded random generator, the string hash, the clamped number conversion and the
 * tolerant JSON readers. The tests share no state. What links them is that odd input gives a
 * defined result, such as a default, a bound or a discarded value, and that seeded draws and
 * hashes stay fixed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json.hpp"
#include "core/numeric.hpp"
#include "core/rng.hpp"

namespace tarrowen {
namespace {

// Pinned draws: a change here reshuffles every stored hiring seed and tier.
TEST(Rng, FixedSeedGivesPinnedDraws) {
  Rng r(12345);
  // Braced initialisers are evaluated left to right, so the array holds the three draws in stream
  // order.
  const uint32_t expected[] = {r.next_u32(), r.next_u32(), r.next_u32()};
  Rng again(12345);
  for (uint32_t e : expected) EXPECT_EQ(again.next_u32(), e);
  Rng pinned(12345);
  EXPECT_EQ(pinned.next_u32(), 122083011u);
  EXPECT_EQ(pinned.next_u32(), 506654803u);
  EXPECT_EQ(pinned.next_u32(), 1227890239u);
  Rng reals(7);
  EXPECT_DOUBLE_EQ(reals.real(), 0.1083233722990421);
  // This draw continues the stream after real(), so it also depends on how much of the stream
  // real() consumes.
  EXPECT_EQ(reals.index(10), 7);
}

TEST(Rng, DrawsStayInRange) {
  Rng r(99);
  for (int i = 0; i < 10000; ++i) {
    double x = r.real();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    int k = r.index(7);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 7);
    // range includes both of its ends, whereas index excludes its bound.
    int64_t v = r.range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
  }
  // An empty span still gives a value: index falls back to 0 and range to its lower argument.
  EXPECT_EQ(r.index(0), 0);
  EXPECT_EQ(r.range(5, 2), 5);
}

TEST(StableHash, IsFnv1a) {
  // With no bytes to mix in, the result is the 32-bit FNV-1a offset basis itself.
  EXPECT_EQ(stable_hash(""), 2166136261u);
  EXPECT_EQ(stable_hash("a"), 0xE40C292Cu);
  EXPECT_EQ(stable_hash("Aldric"), stable_hash("Aldric"));
  EXPECT_NE(stable_hash("Aldric"), stable_hash("aldric"));
}

// Fractions are cut toward zero, so -3.9 gives -3. NaN counts as 0 and is then clamped, which
// gives 2 for the bounds 2 to 5.
TEST(ToWhole, ClampsEveryNonFiniteAndOutOfRangeValue) {
  struct Case {
    double in;
    int64_t lo, hi, out;
  } cases[] = {
      {3.9, 0, 10, 3},
      {-3.9, -10, 10, -3},
      {std::nan(""), -5, 5, 0},
      {std::nan(""), 2, 5, 2},
      {std::numeric_limits<double>::infinity(), 0, 100, 100},
      {-std::numeric_limits<double>::infinity(), 0, 100, 0},
      {1e300, 0, INT64_MAX, INT64_MAX},
      {-1e300, INT64_MIN, 0, INT64_MIN},
      {14.0, 0, 9, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(to_whole(c.in, c.lo, c.hi), c.out) << c.in;
}

TEST(Covers, ToleratesPowNoise) {
  // The product is 512 in exact arithmetic, but pow may land a hair above it. The tolerance stays
  // well below 0.01, as the next check shows.
  EXPECT_TRUE(covers(512.0, 50.0 * std::pow(3.2, 2)));
  EXPECT_FALSE(covers(511.99, 512.0));
  EXPECT_TRUE(covers(0.0, 0.0));
}

TEST(JsonReaders, WrongTypesAndMissingKeysGiveDefaults) {
  Json o = Json::parse(R"({"n": 2.5, "i": 7, "s": "x", "b": true, "o": {"k": 1}, "a": [1], "big": 1e300})");
  EXPECT_DOUBLE_EQ(Js::num(o, "n"), 2.5);
  EXPECT_DOUBLE_EQ(Js::num(o, "s", -1), -1);
  EXPECT_DOUBLE_EQ(Js::num(o, "b", -1), -1);  // a flag is no number
  EXPECT_EQ(Js::whole(o, "n"), 2);
  EXPECT_EQ(Js::whole(o, "big"), INT64_MAX);
  EXPECT_EQ(Js::text(o, "i", "d"), "d");
  EXPECT_EQ(Js::text(o, "s"), "x");
  EXPECT_TRUE(Js::flag(o, "b"));
  EXPECT_FALSE(Js::flag(o, "i"));
  EXPECT_TRUE(Js::object(o, "a").empty());
  EXPECT_EQ(Js::object(o, "o").size(), 1u);
  // A value of the wrong type still yields an array, so callers can loop over the result without
  // testing it.
  EXPECT_TRUE(Js::array(o, "o").is_array());
  Json not_obj = Json::array();
  EXPECT_EQ(Js::whole(not_obj, "x", 4), 4);
  EXPECT_EQ(Js::display_text(Json(12)), "12");
  EXPECT_EQ(Js::display_text(Json("n")), "n");
}

TEST(JsonReaders, CountUpSaturatesAndStartsFromNothing) {
  // The stored count is one below INT64_MAX, so adding 5 must stop at the limit instead of
  // overflowing.
  Json o = Json::parse(R"({"taps": 9223372036854775806, "name": "x"})");
  EXPECT_EQ(Js::count_up(o, "taps", 5), INT64_MAX);
  EXPECT_EQ(Js::count_up(o, "name"), 1);  // not a number: counts from 0
  EXPECT_EQ(Js::count_up(o, "fresh", 3), 3);
  Json not_obj = Json::array();
  EXPECT_EQ(Js::count_up(not_obj, "k"), 1);
  EXPECT_EQ(sat_add(INT64_MIN, -1), INT64_MIN);
}

TEST(JsonReaders, ParseBoundedRefusesDeepNestingAndGarbage) {
  // The brackets balance, so the text is valid JSON and is refused for its depth alone.
  std::string deep(100, '[');
  deep += std::string(100, ']');
  EXPECT_TRUE(Js::parse_bounded(deep).is_discarded());
  EXPECT_FALSE(Js::parse_bounded("[[[1]]]").is_discarded());
  EXPECT_TRUE(Js::parse_bounded("{\"a\":").is_discarded());
  EXPECT_TRUE(Js::parse_bounded("").is_discarded());
}

}  // namespace
}  // namespace tarrowen
