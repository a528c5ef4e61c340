#include "audio/mix.hpp"

#include <algorithm>
#include <cmath>

#include "audio/buses.hpp"
#include "core/numeric.hpp"

namespace tarrowen::Mix {

int volume(const Json& settings, std::string_view key) {
  if (const Json* v = Js::find(settings, key); v && v->is_number())
    return static_cast<int>(to_whole(Js::as_num(*v), 0, 100));
  if (key == "sound_vol") {
    const Json* old = Js::find(settings, "sound");
    if (old && old->is_boolean() && !old->get<bool>()) return 0;
  }
  return key == "music_vol" ? DEFAULTS.music_vol : DEFAULTS.sound_vol;
}

double to_db(double percent) {
  if (!(percent > 0.0)) return OFF_DB;
  return std::max(OFF_DB, 20.0 * std::log10(percent / 100.0));
}

int next_variant(int last, int count) {
  if (count <= 1) return 0;
  // A stale index from a longer list still lands inside this one.
  const int base = last < 0 ? -1 : last % count;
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
  buses.set_volume_db(buses.index(MUSIC_BUS), to_db(volume(settings, "music_vol")));
  buses.set_volume_db(buses.index(SFX_BUS), to_db(volume(settings, "sound_vol")));
}

}  // namespace tarrowen::Mix
