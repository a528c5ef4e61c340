// Amounts, durations and cost lines as the player reads them.

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

// Checks the text that Kit::fmt, fmt_time and cost_text return, and how display options are read
// from the settings JSON. The options are shared state in UiTheme, so a test that picks a notation
// sets it with set_option just before formatting. NotationGuard keeps the notation found at the
// start, and its destructor puts it back on every way out of the test. The settings test holds no
// guard and ends by setting the defaults.
struct NotationGuard {
  std::string saved = UiTheme::display().notation;
  ~NotationGuard() { UiTheme::set_option(&DisplayOptions::notation, saved); }
};

struct FmtCase {
  double n;
  const char* standard;
  const char* scientific;
  const char* engineering;
};

TEST(KitFmt, ThreeNotations) {
  const double inf = std::numeric_limits<double>::infinity();
  // Below 1000 the value is floored, not rounded: 999.999 reads 999 and -0.25 reads -1. Larger
  // amounts are rounded first and given their suffix afterwards, so 99995 becomes 100.0K. Standard
  // notation drops to one decimal from 100 up, while engineering keeps two. Past the last suffix,
  // standard falls back to an exponent.
  const FmtCase cases[] = {
      {0, "0", "0", "0"},
      {-0.0, "0", "0", "0"},
      {-0.25, "-1", "-1", "-1"},
      {999.99, "999", "999", "999"},
      {999.999, "999", "999", "999"},
      {-1234.5, "-1235", "-1235", "-1235"},
      {1000, "1.00K", "1.00e3", "1.00e3"},
      {99994, "99.99K", "1.00e5", "99.99e3"},
      {99995, "100.0K", "1.00e5", "100.00e3"},
      {999949, "999.9K", "1.00e6", "999.95e3"},
      {999950, "1.00M", "1.00e6", "999.95e3"},  // the carry: never "1000.0K"
      {999999, "1.00M", "1.00e6", "1.00e6"},
      {1234567, "1.23M", "1.23e6", "1.23e6"},
      {12345678, "12.35M", "1.23e7", "12.35e6"},
      {123456789, "123.5M", "1.23e8", "123.46e6"},
      {5e32, "500.0No", "5.00e32", "500.00e30"},
      {9.9994e32, "999.9No", "1.00e33", "999.94e30"},
      {9.9995e32, "1.00e33", "1.00e33", "999.95e30"},
      {std::nan(""), "0", "0", "0"},
      {inf, "inf", "inf", "inf"},
      {-inf, "inf", "inf", "inf"},
  };
  NotationGuard guard;
  for (const auto& c : cases) {
    UiTheme::set_option(&DisplayOptions::notation, "standard");
    EXPECT_EQ(Kit::fmt(c.n).toStdString(), c.standard) << c.n;
    UiTheme::set_option(&DisplayOptions::notation, "scientific");
    EXPECT_EQ(Kit::fmt(c.n).toStdString(), c.scientific) << c.n;
    UiTheme::set_option(&DisplayOptions::notation, "engineering");
    EXPECT_EQ(Kit::fmt(c.n).toStdString(), c.engineering) << c.n;
  }
}

TEST(KitFmt, IgnoresTheUsersLocale) {
  NotationGuard guard;
  UiTheme::set_option(&DisplayOptions::notation, "standard");
  // setlocale returns null when the locale is not installed; the check then runs under the locale
  // already set and there is nothing to undo. Under the German one, a formatter that follows the
  // locale would write 1,50K.
  const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(Kit::fmt(1500).toStdString(), "1.50K");
  if (old) std::setlocale(LC_NUMERIC, "C");
}

TEST(KitFmt, EveryPowerOfTenCarriesCleanly) {
  // ln/ln 10 falls a hair short at some exact powers of ten; the mantissa must still read 1.00.
  NotationGuard guard;
  UiTheme::set_option(&DisplayOptions::notation, "scientific");
  // Starts at 3 because smaller amounts are written whole, without an exponent.
  for (int e = 3; e <= 300; ++e)
    EXPECT_EQ(Kit::fmt(std::pow(10.0, e)).toStdString(), "1.00e" + std::to_string(e));
}

TEST(KitFmtTime, Durations) {
  // Fractions of a second are dropped, and from an hour up the seconds are too: 90061 is 25 h, 1
  // min and 1 s and reads 25h 1m. Hours run on past 24 without turning into days.
  const std::pair<double, const char*> cases[] = {
      {0, "0s"},           {59.9, "59s"},   {-5, "-5s"},       {60, "1m 0s"},
      {3599.9, "59m 59s"}, {3600, "1h 0m"}, {86400, "24h 0m"}, {90061, "25h 1m"},
  };
  for (const auto& [s, want] : cases) EXPECT_EQ(Kit::fmt_time(s).toStdString(), want) << s;
}

TEST(KitCostText, NamesEveryAmountInTheAgesWords) {
  GameState s;
  Simulation::Amounts cost{};
  cost[Defs::resource_index("gold")] = 1500;
  cost[Defs::resource_index("wood")] = 20;
  // A no-break space ties each amount to its word, so a cost line can wrap only after a comma.
  const QString nb(QChar(0x00A0));
  EXPECT_EQ(Kit::cost_text(s, cost), "1.50K" + nb + "Shells, 20" + nb + "Sticks");
  s.age = 3;
  EXPECT_EQ(Kit::cost_text(s, cost), "1.50K" + nb + "Gold, 20" + nb + "Wood");
  EXPECT_EQ(Kit::cost_text(s, Simulation::Amounts{}), "");
}

TEST(KitSettings, SwitchesReadWithDefaultsAndBounds) {
  // Each value here is unusable: the unknown notation reads as standard, 9 is brought down to 1.3,
  // and a string where a switch belongs leaves floaters on.
  Json settings = Json::parse(R"({"notation":"binary","text_scale":9,"floaters":"yes"})");
  UiTheme::set_display(UiTheme::display_of(settings));
  EXPECT_EQ(UiTheme::display().notation, "standard");
  EXPECT_DOUBLE_EQ(UiTheme::display().text_scale, 1.3);
  EXPECT_TRUE(UiTheme::display().floaters);
  EXPECT_FALSE(UiTheme::display().reduce_motion);
  UiTheme::set_display(UiTheme::display_of(
      Json::parse(R"({"notation":"engineering","text_scale":1.15,"reduce_motion":true})")));
  EXPECT_EQ(UiTheme::display().notation, "engineering");
  EXPECT_DOUBLE_EQ(UiTheme::display().text_scale, 1.15);
  EXPECT_TRUE(UiTheme::display().reduce_motion);
  // A rebuilt theme carries the options over, and fmt follows them.
  EXPECT_EQ(UiTheme::build(Eras::ERAS[0].palette, 1.3).display, UiTheme::display());
  EXPECT_EQ(Kit::fmt(1234567.0), Kit::fmt(1234567.0, "engineering"));
  EXPECT_NE(Kit::fmt(1234567.0), Kit::fmt(1234567.0, "standard"));
  UiTheme::set_display(UiTheme::display_of(Json::object()));
  EXPECT_EQ(UiTheme::display(), DisplayOptions{});
}

}  // namespace
}  // namespace tarrowen
