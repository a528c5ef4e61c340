/*
 * Builds the help popups' texts as markup strings, afresh on each call. Each text function lists
 * its paragraphs, fills the numbered placeholders with rule constants and table entries, and hands
 * the list to join. The functions share no mutable state and may be called in any order.
 */
#include "ui/info_texts.hpp"

#include <QStringList>
#include <charconv>
#include <cmath>

#include "core/codex.hpp"
#include "core/eras.hpp"
#include "core/prestige_law.hpp"
#include "core/ranks.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/tick.hpp"

namespace tarrowen::InfoTexts {
namespace {

// Copies by length, so the view needs no terminating null.
QString s(std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); }

// Rounds to a whole percent: 0.05 gives "5" and 0.004 gives "0". The percent sign is left to the
// caller's text.
QString percent(double fraction) { return QString::number(std::lround(fraction * 100.0)); }

QString join(const QStringList& paragraphs) { return paragraphs.join(QStringLiteral("\n\n")); }

}  // namespace

QString journey() {
  // The age table must not be empty, since its first and last entries are read. arg fills the
  // lowest placeholder first: the count takes %1, then the two names take %2 and %3. A percent
  // sign with no digit after it stays as text.
  const auto& eras = Eras::ERAS;
  return join({
      QStringLiteral("[b]%1 ages[/b], from the %2 to the %3.")
          .arg(eras.size())
          .arg(s(eras.front().name), s(eras.back().name)),
      QStringLiteral("Every new age brings:\n[ul]\nnew buildings to raise\na new look for the whole village\n"
                     "a new twist to how the village works\n[/ul]"),
      DIVIDER,
      QStringLiteral(
          "[b]After the last age[/b] the journey goes on: found colonies, and every colony you found "
          "adds [b]+%1%[/b] production for good.")
          .arg(percent(Prestige::COLONY_BONUS)),
  });
}

QString perks() {
  return join({
      QStringLiteral("A [b]crown perk[/b] is a lasting bonus for your village."),
      QStringLiteral(
          "[ul]\nPick one of two when your crowns reach set totals, and with every new age or colony.\n"
          "Perks stay through every reset.\n[/ul]"),
      QStringLiteral("[i]A pick is for good, so the button asks for a second tap.[/i]"),
  });
}

QString codex() {
  const QString amber = s(Eras::GEMS_LABEL);
  return join({
      QStringLiteral("Every age has a [b]codex page[/b]: one entry for each resource, found the first time "
                     "your village makes it in that age."),
      QStringLiteral("[ul]\nA full page gives [b]%1 %2[/b] and [b]+%3%[/b] production for good.\n"
                     "Ages you have not reached yet stay hidden.\n[/ul]")
          .arg(Codex::PAGE_GEMS)
          .arg(amber, percent(Codex::PAGE_BONUS)),
      QStringLiteral("[i]The Archivist crown perk doubles the %1.[/i]").arg(amber),
  });
}

QString skills() {
  // The speed per level, snapped to a tenth of a percent and written in its shortest form.
  const double pct = std::round(Simulation::LEVEL_SPEED * 1000.0) / 10.0;
  // to_chars writes no terminating null, so the length is taken from res.ptr below. A speed of
  // 0.025 becomes 25, then 2.5, and reads "2.5"; 0.02 reads "2", with no trailing zero.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, pct);
  QStringList ranks;
  for (const auto& [level, title] : Ranks::RANKS) ranks << s(title) + " " + QString::number(level);
  return join({
      QStringLiteral("Every skill level makes that job [b]%1% faster[/b].")
          .arg(QString::fromLatin1(buf, res.ptr - buf)),
      QStringLiteral(
          "[ul]\nA card shows your best villager in that skill.\nIts bar is the way to that villager's "
          "next level.\nTap a card to see everyone's level.\n[/ul]"),
      DIVIDER,
      QStringLiteral("[b]Ranks by level:[/b] %1.").arg(ranks.join(QStringLiteral(", "))),
      QStringLiteral("A villager who reaches [b]%1[/b] rises one tier.")
          .arg(s(Ranks::title(Simulation::RISE_LEVEL))),
  });
}

}  // namespace tarrowen::InfoTexts
