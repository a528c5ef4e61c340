/*
 * Pins down the pure arithmetic of prestige: how gold turns into crowns and back, what crowns and
 * colonies multiply, what each advance costs, and how colonies and large counts are written. The
 * functions take plain numbers and no game state, so each table pairs inputs with an exact result.
 * Limits matter as much as the curve: bad gold pays nothing, and huge values stop at the int64_t
 * maximum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/prestige_law.hpp"

namespace tarrowen {
namespace {

using namespace Prestige;

TEST(PrestigeLaw, RunWorthFollowsTheSquareRootLaw) {
  struct Case {
    double gold;
    double factor;
    int64_t worth;
  };
  // Worth is sqrt(gold / 3000) times the factor, rounded down. 108000 / 3000 = 36 gives 6, and one
  // gold less gives 5. For 100000 the root is about 5.77, so 5, but 8.66 and so 8 with the colony
  // factor of 1.5.
  const Case cases[] = {
      {0.0, 1.0, 0},      {2999.0, 1.0, 0},        {3000.0, 1.0, 1},
      {108000.0, 1.0, 6}, {107999.0, 1.0, 5},      {100000.0, 1.0, 5},
      {147000.0, 1.0, 7}, {10'800'000.0, 1.0, 60}, {100000.0, COLONY_FACTOR, 8},
      {-50.0, 1.0, 0},    {std::nan(""), 1.0, 0},  {std::numeric_limits<double>::infinity(), 1.0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_worth(c.gold, c.factor), c.worth) << c.gold << " x" << c.factor;
  }
}

TEST(PrestigeLaw, HugeRunsClampInsteadOfOverflowing) {
  EXPECT_EQ(run_worth(1e300, 1.0), std::numeric_limits<int64_t>::max());
}

TEST(PrestigeLaw, GoldForWorthInvertsTheLaw) {
  EXPECT_DOUBLE_EQ(gold_for_worth(1, 1.0), 3000.0);
  EXPECT_DOUBLE_EQ(gold_for_worth(7, 1.0), 147000.0);
  // Each threshold is worth exactly its crowns under both factors.
  for (int k = 1; k < 200; ++k) {
    EXPECT_EQ(run_worth(gold_for_worth(k, 1.0), 1.0), k);
    // Dividing by 1.5, squaring and taking the root again can land a hair under k, and rounding
    // down would then cost a crown. The law has to absorb that error.
    EXPECT_EQ(run_worth(gold_for_worth(k, COLONY_FACTOR), COLONY_FACTOR), k);
  }
}

TEST(PrestigeLaw, MultiplierCompoundsColonies) {
  EXPECT_DOUBLE_EQ(multiplier_for(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(multiplier_for(6, 0), 1.6);
  // Crowns add 10% each and colonies multiply by 1.1 each: 10 crowns give 2.0, two colonies 1.21.
  EXPECT_NEAR(multiplier_for(10, 2), 2.0 * 1.21, 1e-12);
}

TEST(PrestigeLaw, TicketOfEveryAgeAndColony) {
  const int64_t ages[] = {0, 6, 15, 30, 60, 500, 2200, 6000, 25000};
  // Below age 9 the colony count passed here has no effect on the price.
  for (int a = 0; a < 9; ++a) EXPECT_EQ(ticket_crowns(a, 5), ages[a]) << "age " << a;
  const int64_t colonies[] = {35000, 45500, 59200, 76900, 100000, 130000, 168900, 219600};
  for (int n = 0; n < 8; ++n) EXPECT_EQ(ticket_crowns(9, n), colonies[n]) << "colony " << n;
  // An age below 0 is priced as age 0, and one above 9 as age 9.
  EXPECT_EQ(ticket_crowns(-3, 0), 0);
  EXPECT_EQ(ticket_crowns(14, 0), 35000);
}

TEST(PrestigeLaw, ColonyTicketStaysExactFarOut) {
  // 35000 * 1.3^n snapped, against long double where that is still exact enough.
  for (int n = 0; n <= 40; ++n) {
    const long double exact = 35000.0L * std::pow(1.3L, n);
    const int64_t want = static_cast<int64_t>(std::floor(exact / 100.0L + 0.5L)) * 100;
    // Exact halves are skipped, since floating-point error could tip them either way. At n = 2 the
    // value is 59150, halfway between 59100 and 59200.
    if (std::fabs(std::fmod(exact, 100.0L) - 50.0L) > 1e-3L) {
      EXPECT_EQ(colony_crowns(n), want) << n;
    }
  }
  EXPECT_GT(colony_crowns(100), colony_crowns(99));
  EXPECT_EQ(colony_crowns(1000), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(colony_crowns(-1), 35000);
}

TEST(PrestigeLaw, ColonyNamesRepeatWithANumber) {
  EXPECT_EQ(colony_name(0), "Kepler's Rest");
  EXPECT_EQ(colony_name(1), "Vega Hearth");
  EXPECT_EQ(colony_name(2), "Tau Landing");
  EXPECT_EQ(colony_name(9), "Polaris Home");
  EXPECT_EQ(colony_name(10), "Kepler's Rest 2");
  // Ten names go round: 25 is the sixth name (index 5) on the third pass.
  EXPECT_EQ(colony_name(25), "Cygnus Gate 3");
}

TEST(PrestigeLaw, CountText) {
  struct Case {
    int64_t n;
    const char* text;
  };
  // From a million up, the unit is picked before rounding to one decimal, so 999,999,999 becomes
  // "1000 million" and not "1 billion". A ".0" is dropped.
  const Case cases[] = {
      {0, "0"},
      {150, "150"},
      {999, "999"},
      {1000, "1,000"},
      {1005, "1,005"},
      {100000, "100,000"},
      {999999, "999,999"},
      {1'000'000, "1 million"},
      {1'500'000, "1.5 million"},
      {999'999'999, "1000 million"},
      {100'000'000, "100 million"},
      {200'000'000'000, "200 billion"},
      {8'000'000'000, "8 billion"},
      {1'250'000'000'000, "1.2 trillion"},
      {-5, "-5"},
  };
  for (const Case& c : cases) EXPECT_EQ(count_text(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace tarrowen
