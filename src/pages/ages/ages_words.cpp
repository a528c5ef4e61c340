/*
 * Small text helpers that turn counts, production factors and the next goal into wording for the
 * cards and sheets.
 */
#include "pages/ages/ages_words.hpp"

#include <cmath>

#include "core/prestige.hpp"

namespace tarrowen::AgesWords {

// Zero takes the "s" too: "0 crowns".
QString plural(int64_t n) { return n == 1 ? QString() : QStringLiteral("s"); }

QString faster(double before, double after) {
  // From 2.0 to 2.5 gives "25%", from 1.0 to 1.005 gives "0.5%"; before must not be zero.
  const double pct = (after / before - 1.0) * 100.0;
  if (pct < 1.0) return QStringLiteral("%1%").arg(pct, 0, 'f', 1);
  return QStringLiteral("%1%").arg(static_cast<long long>(std::llround(pct)));
}

QString goal(const GameState& s) {
  const QString next = QString::fromStdString(Prestige::next_goal(s));
  return Prestige::is_last_age(s) ? QStringLiteral("the colony ") + next : QStringLiteral("the ") + next;
}

QString capital_first(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1);
}

}  // namespace tarrowen::AgesWords
