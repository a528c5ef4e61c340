/*
 * Keeps buses in fixed arrays addressed by index and multiplies a bus's send chain into one linear
 * gain. Levels, mutes and sends are separate atomics, so a change to one is seen on its own, not
 * together with the others.
 */
#include "audio/buses.hpp"

#include <cmath>

namespace tarrowen {

float db_to_gain(double db) {
  // Written as a negated test so that NaN also ends in silence.
  if (!(db > -80.0)) return 0.0f;
  return static_cast<float>(std::pow(10.0, db / 20.0));
}

AudioBuses& AudioBuses::instance() {
  // The mixer's buses: one audio output per process.
  static AudioBuses list;
  return list;
}

AudioBuses::AudioBuses() { reset(); }

int AudioBuses::index(std::string_view name) const {
  const int n = count();
  for (int i = 0; i < n; ++i)
    if (names_[i] == name) return i;
  return -1;
}

std::string AudioBuses::name(int i) const { return (i >= 0 && i < count()) ? names_[i] : std::string(); }

int AudioBuses::add(std::string_view name, std::string_view send) {
  if (int existing = index(name); existing >= 0) return existing;
  const int n = count();
  if (n >= MAX_BUSES) return -1;
  const int target = index(send);
  names_[n] = std::string(name);
  buses_[n].db = 0.0f;
  buses_[n].mute = false;
  // An unknown send becomes index 0, Master; -1 would end the chain early.
  buses_[n].send = target >= 0 ? target : 0;
  // Raised last, so the range checks admit the slot only once it is filled.
  count_ = n + 1;
  return n;
}

int AudioBuses::send(int i) const { return (i >= 0 && i < count()) ? buses_[i].send.load() : -1; }

double AudioBuses::volume_db(int i) const { return (i >= 0 && i < count()) ? buses_[i].db.load() : 0.0; }

void AudioBuses::set_volume_db(int i, double db) {
  if (i >= 0 && i < count() && !std::isnan(db)) buses_[i].db = static_cast<float>(db);
}

bool AudioBuses::muted(int i) const { return i >= 0 && i < count() && buses_[i].mute.load(); }

void AudioBuses::set_mute(int i, bool mute) {
  if (i >= 0 && i < count()) buses_[i].mute = mute;
}

float AudioBuses::gain(int i) const {
  float g = 1.0f;
  // The chain is bounded by the list size, so a send loop cannot hang the audio thread.
  for (int hops = 0; i >= 0 && i < count() && hops < MAX_BUSES; ++hops) {
    if (buses_[i].mute) return 0.0f;
    // Two buses at -20 dB give 0.1 * 0.1 = 0.01.
    g *= db_to_gain(buses_[i].db);
    if (g == 0.0f) return 0.0f;
    // Master's -1 ends the loop.
    i = buses_[i].send;
  }
  return g;
}

void AudioBuses::reset() {
  count_ = 0;
  for (auto& b : buses_) {
    b.db = 0.0f;
    b.mute = false;
    b.send = -1;
  }
  for (auto& n : names_) n.clear();
  names_[0] = std::string(MASTER);
  count_ = 1;
}

}  // namespace tarrowen
