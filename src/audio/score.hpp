#pragma once
// A written-out piece of the game's music: notes in beats on named parts, each
// part played by one of our synthesised instruments. The composer writes
// these; the renderer turns them into sound; the picture tool draws them.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tarrowen::Score {

/// Every instrument the renderer can play. Drums read a note's pitch as their tuning.
enum class Instrument : uint8_t {
  // Stone Age
  BoneFlute,
  Drone,
  HandDrum,
  // Bronze and Classical Ages
  Lyre,
  FrameDrum,
  ReedPipe,
  PanPipe,
  // Medieval Age
  Lute,
  Recorder,
  Tabor,
  // Renaissance
  Harpsichord,
  Strings,
  Cello,
  // Industrial Age
  Brass,
  Tuba,
  MusicBox,
  SnareDrum,
  // Modern Age
  Piano,
  UprightBass,
  Ride,
  Brush,
  SoftKick,
  // Digital Age
  Square,
  Pulse,
  Triangle,
  ChipNoise,
  // Cyber Age
  SynthBass,
  Arp,
  Pad,
  HiHat,
  // Stellar Age
  Bell,
  Glass,
  SoftPad,
  Shaker,
};

/// Display name of an instrument.
const char* instrument_name(Instrument i);
/// True for the instruments whose pitch is a drum's tuning rather than a note of the key.
bool is_drum(Instrument i);

/// One note: where it starts and how long it is held, in beats; its MIDI
/// pitch (60 is middle C); its loudness 0..1; the part that plays it.
struct Note {
  double beat = 0.0;
  double beats = 1.0;
  int pitch = 60;
  float velocity = 0.8f;
  int part = 0;
};

/// One line of the arrangement.
struct Part {
  std::string role;  // "melody", "chords", "bass", "rhythm", ...
  Instrument instrument = Instrument::Lyre;
  double gain_db = 0.0;
  double reverb = 0.2;  // share of the part sent to the room
};

/// A stretch of bars with a name in the form ("intro", "A", "B", "ending").
struct Section {
  std::string name;
  int first_bar = 0;
  int bars = 0;
};

/// A whole piece.
struct Piece {
  std::string name;
  std::string key;  // "D dorian"
  int tonic = 62;   // MIDI pitch of the key's tonic
  double bpm = 80.0;
  int beats_per_bar = 4;
  std::vector<Part> parts;
  std::vector<Note> notes;
  std::vector<Section> sections;
  int bars = 0;

  double seconds_per_beat() const { return 60.0 / bpm; }
  /// Seconds of the written bars (the room's tail comes after).
  double seconds() const { return bars * beats_per_bar * seconds_per_beat(); }
  /// The form as letters, e.g. "intro A A B A ending".
  std::string form() const;
};

/// Equal-tempered frequency of a MIDI pitch, A4 = 440 Hz.
inline double hz(double pitch) { return 440.0 * std::exp2((pitch - 69.0) / 12.0); }

}  // namespace tarrowen::Score
