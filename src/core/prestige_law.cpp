#include "core/prestige_law.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/numeric.hpp"

namespace tarrowen::Prestige {

int64_t run_worth(double run_gold, double factor) {
  // Non-finite gold is a damaged record (the save writes it as 0), never a fortune.
  const double gold = std::isfinite(run_gold) ? finite_non_negative(run_gold) : 0.0;
  const double worth = std::floor(std::sqrt(gold / DIVISOR) * factor + CROWN_MARGIN);
  return to_whole(worth, 0);
}

double gold_for_worth(double crowns, double factor) {
  const double root = crowns / factor;
  return root * root * DIVISOR;
}

double multiplier_for(int64_t crowns, int64_t colonies) {
  return (1.0 + CROWN_BONUS * static_cast<double>(crowns)) *
         std::pow(1.0 + COLONY_BONUS, static_cast<double>(colonies));
}

int64_t colony_crowns(int64_t colonies) {
  const int64_t n = colonies < 0 ? 0 : colonies;
  // 35000 * 1.3^n = 35000 * 13^n / 10^n. Keep 35000 * 13^n exactly as decimal
  // digits (least significant first); the snapped ticket is then the digits
  // above 10^(n + 2), plus one when the first digit dropped is 5 or more.
  std::vector<int> digits = {0, 0, 0, 5, 3};
  for (int64_t k = 0; k < n; ++k) {
    int carry = 0;
    for (int& d : digits) {
      const int v = d * 13 + carry;
      d = v % 10;
      carry = v / 10;
    }
    while (carry > 0) {
      digits.push_back(carry % 10);
      carry /= 10;
    }
  }
  const size_t point = static_cast<size_t>(n) + 2;  // digits below this are dropped
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t hundreds = 0;
  for (size_t i = digits.size(); i-- > point;) {
    if (hundreds > (kMax - digits[i]) / 10) return kMax;
    hundreds = hundreds * 10 + digits[i];
  }
  if (point >= 1 && point - 1 < digits.size() && digits[point - 1] >= 5) ++hundreds;
  if (hundreds > kMax / 100) return kMax;
  return hundreds * 100;
}

int64_t ticket_crowns(int64_t age, int64_t colonies) {
  if (age >= LAST_AGE) return colony_crowns(colonies);
  const int64_t row = age < 0 ? 0 : age;
  return ADVANCE_CROWNS[static_cast<size_t>(row)];
}

std::string colony_name(int64_t n) {
  if (n < 0) n = 0;
  std::string name(COLONY_NAMES[static_cast<size_t>(n % 10)]);
  if (n >= 10) name.append(" ").append(std::to_string(n / 10 + 1));
  return name;
}

namespace {

// One decimal, a trailing ".0" dropped; locale-independent.
std::string one_decimal(double x) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 1);
  std::string s(buf, res.ptr);
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

}  // namespace

std::string count_text(int64_t n) {
  struct Step {
    int64_t at;
    const char* word;
  };
  static constexpr Step kSteps[] = {
      {1'000'000'000'000, " trillion"}, {1'000'000'000, " billion"}, {1'000'000, " million"}};
  for (const Step& s : kSteps) {
    if (n >= s.at) return one_decimal(static_cast<double>(n) / static_cast<double>(s.at)) + s.word;
  }
  if (n >= 1000) {
    std::string low = std::to_string(n % 1000);
    return std::to_string(n / 1000) + "," + std::string(3 - low.size(), '0') + low;
  }
  return std::to_string(n);
}

}  // namespace tarrowen::Prestige
