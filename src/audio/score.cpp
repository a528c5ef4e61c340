/*
 * Gives fixed display names and a drum flag for the instruments, and builds the one-line form of a
 * piece from its section names. Nothing here keeps state; the returned names are string literals,
 * so callers must not free them.
 */
#include "audio/score.hpp"

namespace tarrowen::Score {

const char* instrument_name(Instrument i) {
  switch (i) {
    case Instrument::BoneFlute:
      return "bone flute";
    case Instrument::Drone:
      return "drone";
    case Instrument::HandDrum:
      return "hand drums";
    case Instrument::Lyre:
      return "lyre";
    case Instrument::FrameDrum:
      return "frame drum";
    case Instrument::ReedPipe:
      return "reed pipe";
    case Instrument::PanPipe:
      return "pan pipe";
    case Instrument::Lute:
      return "lute";
    case Instrument::Recorder:
      return "recorder";
    case Instrument::Tabor:
      return "tabor";
    case Instrument::Harpsichord:
      return "harpsichord";
    case Instrument::Strings:
      return "strings";
    case Instrument::Cello:
      return "cello";
    case Instrument::Brass:
      return "cornet";
    case Instrument::Tuba:
      return "tuba";
    case Instrument::MusicBox:
      return "music box";
    case Instrument::SnareDrum:
      return "band drums";
    case Instrument::Piano:
      return "upright piano";
    case Instrument::UprightBass:
      return "upright bass";
    case Instrument::Ride:
      return "ride cymbal";
    case Instrument::Brush:
      return "brushed snare";
    case Instrument::SoftKick:
      return "kick";
    case Instrument::Square:
      return "square lead";
    case Instrument::Pulse:
      return "pulse arpeggio";
    case Instrument::Triangle:
      return "triangle bass";
    case Instrument::ChipNoise:
      return "noise drums";
    case Instrument::SynthBass:
      return "synth bass";
    case Instrument::Arp:
      return "arpeggio synth";
    case Instrument::Pad:
      return "pad";
    case Instrument::HiHat:
      return "hi-hat";
    case Instrument::Bell:
      return "bells";
    case Instrument::Glass:
      return "glass bells";
    case Instrument::SoftPad:
      return "soft pad";
    case Instrument::Shaker:
      return "shaker";
  }
  // Reached only by a value outside the enum. With no default case above, a compiler that checks
  // switches can point out a new instrument without a name.
  return "?";
}

bool is_drum(Instrument i) {
  switch (i) {
    case Instrument::HandDrum:
    case Instrument::FrameDrum:
    case Instrument::Tabor:
    case Instrument::SnareDrum:
    case Instrument::Ride:
    case Instrument::Brush:
    case Instrument::SoftKick:
    case Instrument::ChipNoise:
    case Instrument::HiHat:
    case Instrument::Shaker:
      return true;
    // A new drum has to be listed above, or it lands here and its pitch counts as a note of the
    // key.
    default:
      return false;
  }
}

std::string Piece::form() const {
  std::string out;
  // The space goes in only once something is written, so intro, A and B give "intro A B" with no
  // blank at either end; no sections give an empty string.
  for (const Section& s : sections) out += (out.empty() ? "" : " ") + s.name;
  return out;
}

}  // namespace tarrowen::Score
