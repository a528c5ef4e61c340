/*
 * Reads the volume settings, converts percent to decibels and sets the levels on the two buses,
 * which are created first so that their indices can be looked up; it also steps through numbered
 * sound variants.
 */
#include "audio/mix.hpp"

#include <algorithm>
#include <cmath>

#include "audio/buses.hpp"
#include "core/numeric.hpp"
#include "core/settings.hpp"

namespace tarrowen::Mix {

int volume(const Json& settings, std::string_view key) {
  if (key == Settings::SOUND_VOL.key) return static_cast<int>(Settings::sound_volume(settings));
  return static_cast<int>(Settings::get(settings, Settings::MUSIC_VOL));
}

double to_db(double percent) {
  // Written as a negation so that NaN counts as off too.
  if (!(percent > 0.0)) return OFF_DB;
  return std::max(OFF_DB, 20.0 * std::log10(percent / 100.0));
}

int next_variant(int last, int count) {
  if (count <= 1) return 0;
  // A stale index from a longer list still lands inside this one.
  const int base = last < 0 ? -1 : last % count;
  // With three variants, a stale 7 becomes 1 and gives 2.
  return (base + 1) % count;
}

void ensure_buses() {
  auto& buses = AudioBuses::instance();
  buses.add(MUSIC_BUS);
  buses.add(SFX_BUS);
}

void apply(const Json& settings) {
  ensure_buses();
  auto& buses = AudioBuses::instance();
  buses.set_volume_db(buses.index(MUSIC_BUS), to_db(volume(settings, Settings::MUSIC_VOL.key)));
  buses.set_volume_db(buses.index(SFX_BUS), to_db(volume(settings, Settings::SOUND_VOL.key)));
}

}  // namespace tarrowen::Mix
