#pragma once
// The audio bus list: named buses with a volume in decibels and a mute state,
// each sending to another bus ("Master" at the end of every chain). One list
// serves the whole process; the mixer reads it from the audio thread.

#include <array>
#include <atomic>
#include <string>
#include <string_view>

namespace tarrowen {

/// The process-wide bus list. Adding and naming buses happen on the main
/// thread; volumes, mutes and gain() may be read from any thread.
class AudioBuses {
 public:
  /// Most buses the list holds; adding past it fails.
  static constexpr int MAX_BUSES = 16;
  /// The bus every chain ends in; always present at index 0.
  static constexpr std::string_view MASTER = "Master";

  /// The one bus list of the process.
  static AudioBuses& instance();

  AudioBuses();
  AudioBuses(const AudioBuses&) = delete;
  AudioBuses& operator=(const AudioBuses&) = delete;

  /// Number of buses, Master included.
  int count() const { return count_.load(); }
  /// Index of the bus named `name`, or -1 when there is none.
  int index(std::string_view name) const;
  /// Name of bus `i` ("" when out of range).
  std::string name(int i) const;
  /// Adds a bus at the end of the list sending to `send` (Master when that is
  /// unknown). Returns its index, the existing index when the name is taken,
  /// or -1 when the list is full.
  int add(std::string_view name, std::string_view send = MASTER);
  /// The bus that `i` sends to (-1 for Master).
  int send(int i) const;

  /// Volume of bus `i` in dB (0 when out of range).
  double volume_db(int i) const;
  void set_volume_db(int i, double db);
  /// Mute state of bus `i` (false when out of range).
  bool muted(int i) const;
  void set_mute(int i, bool mute);

  /// Linear gain of bus `i` along its chain to Master: 0 when any bus of the
  /// chain is muted or at -80 dB or below. Safe on the audio thread.
  float gain(int i) const;

  /// Back to Master alone at 0 dB, unmuted (tests start from here).
  void reset();

 private:
  struct Bus {
    std::atomic<float> db{0.0f};
    std::atomic<bool> mute{false};
    std::atomic<int> send{-1};
  };
  std::array<Bus, MAX_BUSES> buses_;
  std::array<std::string, MAX_BUSES> names_;
  std::atomic<int> count_{0};
};

/// Linear amplitude of a level in dB; -80 dB and below count as silence (0).
float db_to_gain(double db);

}  // namespace tarrowen
