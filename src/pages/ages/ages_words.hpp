#pragma once
// Words the Ages page's cards and sheets share: plurals, the speed-up figure and
// the name of what comes next.

#include <QString>
#include <cstdint>
#include <string_view>

namespace tarrowen {

struct GameState;

namespace AgesWords {
/// A core text (UTF-8) as a Qt string.
inline QString qs(std::string_view t) {
  return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}
/// "" for exactly 1, else "s".
QString plural(int64_t n);
/// How much faster `after` is than `before`: one decimal below 1 %, whole percentages from 1 % on.
QString faster(double before, double after);
/// "the colony <name>" in the last age, else "the <next age>".
QString goal(const GameState& s);
/// `text` with its first letter a capital.
QString capital_first(const QString& text);
}  // namespace AgesWords

}  // namespace tarrowen
