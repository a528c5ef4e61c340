/*
 * Turns a section id into the words the settings sheet shows for it, using the constant tables for
 * titles and parents and the game state for summaries. Subsections are searched before sections.
 * An id found nowhere falls back to the top page's values: the title "Settings", an empty parent
 * and an empty summary. Nothing is cached, so each call reflects the state passed in.
 */
#include "shell/settings_sections.hpp"

#include <cmath>

#include "audio/mix.hpp"
#include "core/achievements.hpp"
#include "core/game_state.hpp"
#include "core/settings.hpp"
#include "core/simulation/mechanics.hpp"
#include "ui/kit.hpp"

namespace tarrowen::Sections {

namespace {
// Passes the length along, since a string_view need not end in a null character.
QString qs(std::string_view v) { return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size())); }

QString on_off(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

// A volume of 0 reads "off"; 70 reads "70%".
QString volume_word(const Json& settings, std::string_view key) {
  const int v = Mix::volume(settings, key);
  return v == 0 ? QStringLiteral("off") : QStringLiteral("%1%").arg(v);
}

// Any stored value other than "light" or "dark" reads as the phone theme.
QString theme_name(const Json& settings) {
  const std::string theme = Settings::get(settings, Settings::THEME);
  if (theme == "light") return QStringLiteral("Light");
  if (theme == "dark") return QStringLiteral("Dark");
  return QStringLiteral("Phone theme");
}
}  // namespace

QString title_of(const QString& section) {
  for (const Subsection& s : SUBSECTIONS)
    if (section == qs(s.id)) return qs(s.title);
  for (const Section& s : SECTIONS)
    if (section == qs(s.id)) return qs(s.title);
  return QStringLiteral("Settings");
}

// "shop" gives "village"; "sound" gives an empty string.
QString parent_of(const QString& section) {
  for (const Subsection& s : SUBSECTIONS)
    if (section == qs(s.id)) return qs(s.parent);
  return {};
}

QString summary(const QString& section, const GameState& s) {
  const Json& set = s.settings;
  if (section == QLatin1String("display")) {
    // Rounded, not just cast: 1.15 * 100.0 falls slightly below 115 in floating point, and a cast
    // alone would show 114.
    const auto percent = static_cast<int>(std::lround(Settings::get(set, Settings::TEXT_SCALE) * 100.0));
    const auto fps = static_cast<int>(Settings::get(set, Settings::FPS));
    return QStringLiteral("%1, %2%, %3 fps").arg(theme_name(set)).arg(percent).arg(fps);
  }
  if (section == QLatin1String("sound"))
    return QStringLiteral("Music %1, sound %2, haptics %3")
        .arg(volume_word(set, Settings::MUSIC_VOL.key), volume_word(set, Settings::SOUND_VOL.key),
             on_off(Settings::get(set, Settings::HAPTICS)));
  if (section == QLatin1String("play")) {
    const QString notes =
        QStringLiteral("notifications %1").arg(on_off(Settings::get(set, Settings::NOTIFICATIONS)));
    // The manager's state appears only once the game has that mechanic; until then the line starts
    // with "First steps".
    if (Mechanics::has(s, Mechanics::MANAGER))
      return QStringLiteral("Manager %1, %2").arg(on_off(Settings::get(set, Settings::MANAGER)), notes);
    return QStringLiteral("First steps, ") + notes;
  }
  if (section == QLatin1String("village"))
    return QStringLiteral("%1 of %2 achievements, Shop, stats, save code")
        .arg(Achievements::done_count(s))
        .arg(Achievements::LIST.size());
  if (section == QLatin1String("help")) return QStringLiteral("Feedback, privacy and credits");
  return {};
}

}  // namespace tarrowen::Sections
