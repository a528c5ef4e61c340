/*
 * Turns game state, achievement rows and load notices into finished English strings. Each function
 * builds its text from its arguments alone, apart from the system time zone that the default
 * offset function reads. Days and times share one path: the offset function gives the zone's
 * seconds, they are added to the instant, and the sum is read as if it were UTC. Counted nouns
 * outside the work line go through count, so singular and plural are decided in one place.
 */
#include "shell/shell_texts.hpp"

#include <QDateTime>
#include <QTimeZone>
#include <QUrl>
#include <cmath>

#include "core/defs.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/json.hpp"
#include "core/simulation/buildings.hpp"
#include "core/simulation/rates.hpp"
#include "core/simulation/taps.hpp"
#include "core/simulation/tick.hpp"
#include "ui/kit.hpp"

namespace tarrowen::ShellText {

namespace {
// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

QString count(int64_t n, const QString& one, const QString& many) {
  return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

std::vector<std::pair<QString, QString>> stats_rows(const GameState& s) {
  QStringList made;
  for (std::string_view r : Defs::RESOURCES) {
    // A resource without a stored total falls back to 0 and is left out, so a village that has
    // produced nothing gets an empty sub line here.
    const double total = Js::num(s.lifetime, r, 0.0);
    if (total > 0) made << QStringLiteral("%1 %2").arg(Kit::fmt(total), qs(Eras::label(s, "resources", r)));
  }
  // Like count, but for doubles: the number goes through the game's format, and the singular needs
  // exactly 1.0.
  auto counted = [](double n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(Kit::fmt(n)).arg(QString::fromLatin1(n == 1.0 ? one : many));
  };
  const QString work =
      QStringList{
          counted(static_cast<double>(Simulation::lifetime_actions(s)), "action", "actions"),
          counted(static_cast<double>(Simulation::lifetime_taps(s)), "tap", "taps"),
          counted(static_cast<double>(Simulation::lifetime_builds(s)), "building built", "buildings built")}
          .join(QStringLiteral(", "));
  const int64_t perks = static_cast<int64_t>(s.perks.size());
  // The age index starts at 0, so the first age reads "Age 1". Both crown counts go in with one
  // call, which fills the two places left after the numbers.
  const QString ages = QStringLiteral("Age %1 of %2, %3 earned, %4 chosen")
                           .arg(Eras::index(s) + 1)
                           .arg(Defs::AGE_COUNT)
                           .arg(count(s.prestige_claimed, QStringLiteral("crown"), QStringLiteral("crowns")),
                                count(perks, QStringLiteral("crown perk"), QStringLiteral("crown perks")));
  // A codex that is not a JSON object counts as 0 discoveries. The total is one discovery for each
  // pair of age and resource.
  const QString codex = QStringLiteral("%1 of %2 discoveries, %3 Amber in hand")
                            .arg(static_cast<qsizetype>(s.codex.is_object() ? s.codex.size() : 0))
                            .arg(Defs::AGE_COUNT * Defs::RESOURCE_COUNT)
                            .arg(s.gems);
  return {{QStringLiteral("Produced, all time"), made.join(QStringLiteral(", "))},
          {QStringLiteral("Work done"), work},
          {QStringLiteral("Ages and crowns"), ages},
          {QStringLiteral("Codex"), codex}};
}

// Amber is summed over the whole list, also where the rows are only counted: three rows of 5, 10
// and 10 give "3 achievements unlocked: +25 Amber". An empty list takes that last form too, with
// zeros, so whether to announce at all is up to the caller.
QString announcement(const std::vector<Achievements::AchievementRow>& got) {
  int amber = 0;
  for (const auto& a : got) amber += a.amber;
  if (got.size() == 1)
    return QStringLiteral("%1: +%2 Amber").arg(QString::fromStdString(got[0].name)).arg(amber);
  if (got.size() == 2)
    return QStringLiteral("%1 and %2: +%3 Amber")
        .arg(QString::fromStdString(got[0].name), QString::fromStdString(got[1].name))
        .arg(amber);
  return QStringLiteral("%1 achievements unlocked: +%2 Amber").arg(got.size()).arg(amber);
}

// The offset is asked for the instant itself, not for now, so summer time is right for old dates:
// a zone at 3600 in January may give 7200 in July.
int64_t local_offset_at(int64_t unix) {
  return QDateTime::fromSecsSinceEpoch(unix, QTimeZone::systemTimeZone()).offsetFromUtc();
}

// With an offset of 3600, 1704063600 (23:00 UTC on 31 December 2023) becomes 1704067200 and reads
// "1 Jan 2024"; with 0 it stays "31 Dec 2023". An empty function counts as offset 0.
QString date(int64_t unix, const std::function<int64_t(int64_t)>& offset_at) {
  const int64_t offset = offset_at ? offset_at(unix) : 0;
  const QDate d = QDateTime::fromSecsSinceEpoch(unix + offset, Qt::UTC).date();
  // QDate counts months from 1, the table from 0.
  return QStringLiteral("%1 %2 %3")
      .arg(d.day())
      .arg(QString::fromLatin1(MONTHS[d.month() - 1]))
      .arg(d.year());
}

QString load_notice(const GameManager::LoadNotice& n, const std::function<int64_t(int64_t)>& offset_at) {
  // "the backup of 31 Dec 2026, 12:04": the loaded village's last simulated moment, local time.
  QString from;
  // Without a positive time `from` stays empty and the sentences close up around it, because its
  // text brings its own leading space.
  if (n.saved_at > 0) {
    const int64_t offset = offset_at ? offset_at(n.saved_at) : 0;
    const QTime t = QDateTime::fromSecsSinceEpoch(n.saved_at + offset, Qt::UTC).time();
    from = QStringLiteral(" of %1, %2").arg(date(n.saved_at, offset_at), t.toString(QStringLiteral("HH:mm")));
  }
  const QString kept = QString::fromStdString(n.kept);
  const QString what = n.loaded == "save.json" || n.loaded == "save.tmp" ? QStringLiteral("your save")
                                                                         : QStringLiteral("the backup");
  // The order of the cases matters. A newer main save that was itself loaded ends here; a newer
  // one replaced by another file goes on and gets the "newer" wording below.
  if (n.newer && n.loaded == "save.json")
    return QStringLiteral(
               "Your last save%1 comes from a newer version of Tarrowen. It was loaded as well as this "
               "version "
               "can, and the original is kept as %2 in the save folder.")
        .arg(from, kept);
  const QString why = n.newer ? QStringLiteral("Your last save comes from a newer version of Tarrowen")
                              : QStringLiteral("Your last save could not be read");
  const QString file = n.newer ? QStringLiteral("newer file") : QStringLiteral("unread file");
  if (n.loaded.empty())
    return QStringLiteral(
               "%1 and no backup could be used, so a new village was started. The %2 is kept as %3 in "
               "the save folder.")
        .arg(why, file, kept);
  return QStringLiteral("%1, so the village was loaded from %2%3. The %4 is kept as %5 in the save folder.")
      .arg(why, what, from, file, kept);
}

// Truncated, not rounded, so 999999.9 still shows as 999999 and a goal never seems reached early.
QString goal_num(double n) {
  if (n < 1'000'000.0)
    return QString::fromStdString(Simulation::grouped(static_cast<int64_t>(std::trunc(n))));
  return Kit::fmt(n);
}

// The body starts with blank lines, leaving room to write above the "---". Subject and body are
// percent-encoded because a bare space, line break or "&" would break the link; the address goes
// in as given. An empty version reads "dev".
QString feedback_mail(const GameState& s, const QString& address, const QString& version, const QString& os) {
  const QString body = QStringLiteral("\r\n\r\n---\r\nVersion %1, %2, age %3, %4, %5")
                           .arg(version.isEmpty() ? QStringLiteral("dev") : version, os)
                           .arg(Eras::index(s) + 1)
                           .arg(count(s.prestige_currency, QStringLiteral("crown"), QStringLiteral("crowns")),
                                count(static_cast<int64_t>(s.villagers.size()), QStringLiteral("villager"),
                                      QStringLiteral("villagers")));
  return QStringLiteral("mailto:%1?subject=%2&body=%3")
      .arg(address, QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Tarrowen feedback"))),
           QString::fromLatin1(QUrl::toPercentEncoding(body)));
}

// Crowns here are prestige_currency, as in the feedback mail, not the prestige_claimed that the
// statistics call earned.
std::pair<QString, QString> import_row(const GameState& g) {
  const AgeRow& age = Eras::current(g);
  return {
      QStringLiteral("Load %1").arg(qs(age.village)),
      QStringLiteral("%1, %2, %3")
          .arg(qs(age.name), count(g.prestige_currency, QStringLiteral("crown"), QStringLiteral("crowns")),
               count(static_cast<int64_t>(g.villagers.size()), QStringLiteral("villager"),
                     QStringLiteral("villagers")))};
}

}  // namespace tarrowen::ShellText
