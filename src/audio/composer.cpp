/*
 * Writes a whole piece of music as a list of timed notes from two constant tables: a plan gives
 * key, tempo, chords and seed, and the band of its age gives instruments, playing styles and
 * levels. The tunes are made first, with beats counted from the start of their section, and are
 * then copied to their places in the piece. The accompaniment is written straight into the same
 * note list bar by bar, and the list is sorted by beat at the end. Random choices come from one
 * generator seeded by the plan, so adding, removing or moving a draw changes the notes that follow
 * it.
 */
#include "audio/composer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/rng.hpp"

namespace tarrowen::Composer {

namespace {

using Score::Instrument;
using Score::Note;

enum class Mode { Major, Minor, Dorian, Mixolydian, Lydian };

constexpr std::array<int, 7> scale_of(Mode m) {
  switch (m) {
    case Mode::Major:
      return {0, 2, 4, 5, 7, 9, 11};
    case Mode::Minor:
      return {0, 2, 3, 5, 7, 8, 10};
    case Mode::Dorian:
      return {0, 2, 3, 5, 7, 9, 10};
    case Mode::Mixolydian:
      return {0, 2, 4, 5, 7, 9, 10};
    case Mode::Lydian:
      return {0, 2, 4, 6, 7, 9, 11};
  }
  // Reached only by a value outside the enum, which then gets the major scale.
  return {0, 2, 4, 5, 7, 9, 11};
}

enum class ChordStyle { Sustain, Strum, Arpeggio, Alberti, Oompah, Comp, Chip, Arp16, Broken };
enum class BassStyle { Held, RootFifth, Oompah, Walking, Eighths, Octaves };

// One drum line: `steps` are the bar's grid ('x' full, 'o' soft, '.' rest).
struct DrumLine {
  Instrument drum;
  int pitch;
  // The length of the string sets the grid: eight marks over four beats are half a beat each. An
  // empty string leaves the line silent in that meter.
  const char* steps4;  // in 4/4
  const char* steps3;  // in 3/4
  double gain_db;      // beside the band's drum level
};

// The band of an age, shared by its two tracks.
struct Band {
  Instrument lead;
  // Added to the plan's tonic: tonic 62 with a shift of 12 puts the home note at 74.
  int lead_shift;  // semitones from the tonic to the melody's home note
  Instrument chords;
  ChordStyle chord_style;
  // Chord tones are folded into the twelve semitones from 6 below this pitch to 5 above it, so 57
  // gives 51 to 62.
  int chord_center;  // MIDI pitch the voicings gather around
  Instrument bass;
  BassStyle bass_style;
  // Roots are folded into the octave that starts here: 40 gives 40 to 51.
  int bass_low;    // lowest MIDI pitch of a bass root
  Instrument pad;  // a held layer under the chords; the lead's own instrument for none
  // This flag, not the value of `pad`, decides whether a pad part is made.
  bool has_pad;
  std::array<DrumLine, 3> drums;
  // How many entries of `drums` are played, counted from the first; the entries after that are
  // fillers.
  int drum_lines;
  // `swing` delays notes that fall on the half beat; `human` turns on the small random shifts of
  // time and loudness.
  bool swing, human;
  double lead_db, chords_db, bass_db, pad_db, drums_db;
  // Used in full for melody, chords and pad, at half for the bass and at 0.6 for the drums.
  double reverb;
};

// A track: its key, tempo and tune, played by its age's band.
struct Plan {
  std::string_view name;
  // Index into BANDS, so it must stay within 0 to 9.
  int age;
  // A label copied into the piece. The pitches come from `tonic` and `mode`, so a change of key
  // has to touch all three.
  const char* key;
  int tonic;
  Mode mode;
  bool pentatonic;
  double bpm;
  int meter;
  // Must equal the number of degrees in both progressions: sections are placed by this count,
  // while tune and chords run for as many bars as there are degrees.
  int section_bars;
  const char* prog_a;  // chord roots by scale degree (1..7), one per bar
  const char* prog_b;
  // Adds a fourth tone to each voicing; the melody's strong notes still keep to the triad.
  bool sevenths;
  uint32_t seed;
  int style_variant;  // 1: the age's second chord style
};

// A filler for unused slots that is itself a real instrument, so has_pad and drum_lines have to
// keep it from being played.
constexpr Instrument I_NONE = Instrument::Lyre;

// Indexed by a plan's age, so the order of the rows matters.
const std::array<Band, 10> BANDS = {{
    // Stone: bone flute over a hummed drone and hand drums.
    {Instrument::BoneFlute,
     12,
     Instrument::Drone,
     ChordStyle::Sustain,
     50,
     Instrument::Drone,
     BassStyle::Held,
     38,
     I_NONE,
     false,
     {{{Instrument::HandDrum, 45, "x.....x.", "x.....", 0.0},
       {Instrument::HandDrum, 57, "..o.o..o", "..o.oo", 0.0},
       {Instrument::Shaker, 90, "o.o.o.o.", "o.o.o.", 8.0}}},
     3,
     false,
     true,
     0.0,
     -7.0,
     -9.0,
     0.0,
     -7.0,
     0.35},
    // Bronze: lyre, reed pipe and frame drum.
    {Instrument::ReedPipe,
     12,
     Instrument::Lyre,
     ChordStyle::Arpeggio,
     57,
     Instrument::Lyre,
     BassStyle::RootFifth,
     40,
     Instrument::Drone,
     true,
     {{{Instrument::FrameDrum, 43, "x...x...", "x.....", 0.0},
       {Instrument::FrameDrum, 62, "..o...oo", "..o.o.", 0.0},
       {I_NONE, 0, "", "", 0.0}}},
     2,
     false,
     true,
     -2.0,
     -4.0,
     -6.0,
     -16.0,
     -8.0,
     0.3},
    // Classical: lyre and pan pipes, frame drum.
    {Instrument::PanPipe,
     12,
     Instrument::Lyre,
     ChordStyle::Strum,
     58,
     Instrument::Lyre,
     BassStyle::RootFifth,
     40,
     I_NONE,
     false,
     {{{Instrument::FrameDrum, 43, "x.......", "x.....", 0.0},
       {Instrument::FrameDrum, 64, "..o.o.o.", "..o.o.", 0.0},
       {Instrument::Shaker, 90, ".o.o.o.o", ".o.o.o", 8.0}}},
     3,
     false,
     true,
     0.0,
     -4.0,
     -6.0,
     0.0,
     -9.0,
     0.35},
    // Medieval: recorder and lute, tabor.
    {Instrument::Recorder,
     12,
     Instrument::Lute,
     ChordStyle::Strum,
     57,
     Instrument::Lute,
     BassStyle::RootFifth,
     40,
     Instrument::Drone,
     true,
     {{{Instrument::Tabor, 55, "x..o.o..", "x.o.o.", 0.0},
       {I_NONE, 0, "", "", 0.0},
       {I_NONE, 0, "", "", 0.0}}},
     1,
     false,
     true,
     -1.0,
     -4.0,
     -6.0,
     -18.0,
     -9.0,
     0.3},
    // Renaissance: harpsichord over strings, cello bass, a soft tabor.
    {Instrument::Strings,
     12,
     Instrument::Harpsichord,
     ChordStyle::Alberti,
     60,
     Instrument::Cello,
     BassStyle::RootFifth,
     38,
     Instrument::Strings,
     true,
     {{{Instrument::Tabor, 52, "x...o...", "x.o.o.", 0.0},
       {I_NONE, 0, "", "", 0.0},
       {I_NONE, 0, "", "", 0.0}}},
     1,
     false,
     true,
     4.0,
     -8.0,
     -7.0,
     -15.0,
     -13.0,
     0.3},
    // Industrial: music box tune over a brass band.
    {Instrument::MusicBox,
     24,
     Instrument::Brass,
     ChordStyle::Oompah,
     58,
     Instrument::Tuba,
     BassStyle::Oompah,
     34,
     Instrument::Brass,
     true,
     {{{Instrument::FrameDrum, 38, "x...x...", "x.....", 0.0},
       {Instrument::SnareDrum, 60, "..o...o.", "..o.o.", 0.0},
       {I_NONE, 0, "", "", 0.0}}},
     2,
     false,
     true,
     0.0,
     -4.0,
     -7.0,
     -15.0,
     -12.0,
     0.25},
    // Modern: upright piano trio with swing drums.
    {Instrument::Piano,
     12,
     Instrument::Piano,
     ChordStyle::Comp,
     57,
     Instrument::UprightBass,
     BassStyle::Walking,
     36,
     I_NONE,
     false,
     {{{Instrument::Ride, 100, "x.xxx.xx", "x.xxx.", 6.0},
       {Instrument::Brush, 60, "..o...o.", "..o.o.", 9.0},
       {Instrument::SoftKick, 40, "x.......", "x.....", -4.0}}},
     3,
     true,
     true,
     0.0,
     -7.0,
     -4.0,
     0.0,
     -11.0,
     0.2},
    // Digital: square-wave lead, pulse arpeggios, triangle bass, noise drums.
    {Instrument::Square,
     12,
     Instrument::Pulse,
     ChordStyle::Chip,
     64,
     Instrument::Triangle,
     BassStyle::Octaves,
     36,
     I_NONE,
     false,
     {{{Instrument::ChipNoise, 96, "o.o.o.o.", "o.o.o.", 0.0},
       {Instrument::ChipNoise, 70, "....x...", "..x...", 0.0},
       {I_NONE, 0, "", "", 0.0}}},
     2,
     false,
     false,
     -3.0,
     -9.0,
     -3.0,
     0.0,
     -12.0,
     0.12},
    // Cyber: synth bass and arpeggios over a pad, soft electronic drums.
    {Instrument::Arp,
     12,
     Instrument::Arp,
     ChordStyle::Arp16,
     60,
     Instrument::SynthBass,
     BassStyle::Eighths,
     33,
     Instrument::Pad,
     true,
     {{{Instrument::SoftKick, 38, "x...x...", "x.....", 0.0},
       {Instrument::HiHat, 100, ".o.o.o.o", ".o.o.o", 10.0},
       {Instrument::SnareDrum, 62, "....o...", "..o...", 0.0}}},
     3,
     false,
     false,
     -1.0,
     -5.0,
     -4.0,
     -8.0,
     -11.0,
     0.3},
    // Stellar: bells and glass over soft pads, a quiet shaker.
    {Instrument::Bell,
     12,
     Instrument::Glass,
     ChordStyle::Broken,
     64,
     Instrument::SoftPad,
     BassStyle::Held,
     38,
     Instrument::SoftPad,
     true,
     {{{Instrument::Shaker, 90, "o.o.o.o.", "o.o.o.", 8.0},
       {I_NONE, 0, "", "", 0.0},
       {I_NONE, 0, "", "", 0.0}}},
     1,
     false,
     false,
     -2.0,
     -9.0,
     -8.0,
     -6.0,
     -6.0,
     0.5},
}};

// A piece lasts four sections plus two bars each of intro and ending: four-bar sections make 20
// bars, which in 4/4 at 76 bpm is about 63 seconds, and eight-bar sections make 36 bars, which in
// 3/4 at 100 bpm is about 65.
const std::array<Plan, 20> PLANS = {{
    {"music_stone_1", 0, "D minor pentatonic", 62, Mode::Minor, true, 76, 4, 4, "1 1 7 1", "4 1 7 1", false,
     101, 0},
    {"music_stone_2", 0, "A minor pentatonic", 57, Mode::Minor, true, 100, 3, 8, "1 1 4 1 7 7 1 1",
     "3 3 7 7 4 4 1 7", false, 102, 0},
    {"music_bronze_1", 1, "E dorian", 64, Mode::Dorian, false, 74, 4, 4, "1 4 1 7", "3 4 7 1", false, 201, 0},
    {"music_bronze_2", 1, "G mixolydian", 67, Mode::Mixolydian, false, 100, 3, 8, "1 1 7 4 1 4 7 1",
     "4 4 1 1 7 7 5 5", false, 202, 0},
    {"music_classical_1", 2, "C major", 60, Mode::Major, false, 80, 4, 4, "1 4 2 5", "6 3 4 5", false, 301,
     0},
    {"music_classical_2", 2, "A minor", 57, Mode::Minor, false, 100, 3, 8, "1 4 7 3 6 4 5 5",
     "3 7 1 5 6 2 5 5", false, 302, 0},
    {"music_medieval_1", 3, "D dorian", 62, Mode::Dorian, false, 100, 3, 8, "1 7 1 4 1 7 4 5",
     "3 7 4 1 3 7 4 7", false, 401, 0},
    {"music_medieval_2", 3, "F major", 65, Mode::Major, false, 78, 4, 4, "1 5 4 5", "6 3 4 5", false, 402, 0},
    {"music_renaissance_1", 4, "G major", 67, Mode::Major, false, 76, 4, 4, "1 6 4 5", "4 1 2 5", false, 501,
     0},
    {"music_renaissance_2", 4, "D minor", 62, Mode::Minor, false, 100, 3, 8, "1 7 6 5 1 4 5 5",
     "3 7 1 5 6 4 2 5", false, 502, 1},
    {"music_industrial_1", 5, "B flat major", 58, Mode::Major, false, 104, 3, 8, "1 1 5 5 5 5 1 1",
     "4 4 1 1 2 5 1 5", false, 601, 0},
    {"music_industrial_2", 5, "E flat major", 63, Mode::Major, false, 80, 4, 4, "1 4 5 1", "6 2 5 5", false,
     602, 0},
    {"music_modern_1", 6, "F major", 65, Mode::Major, false, 80, 4, 4, "1 6 2 5", "4 7 3 6", true, 701, 0},
    {"music_modern_2", 6, "B flat major", 58, Mode::Major, false, 76, 4, 4, "2 5 1 6", "4 5 3 6", true, 702,
     0},
    {"music_digital_1", 7, "C major", 60, Mode::Major, false, 126, 4, 8, "1 6 4 5 1 6 4 5", "4 5 3 6 2 5 1 5",
     false, 801, 0},
    {"music_digital_2", 7, "E minor", 64, Mode::Minor, false, 78, 4, 4, "1 6 3 7", "4 5 1 5", false, 802, 0},
    {"music_cyber_1", 8, "F sharp minor", 66, Mode::Minor, false, 116, 4, 8, "1 6 3 7 1 6 4 5",
     "6 7 1 1 4 5 6 5", true, 901, 0},
    {"music_cyber_2", 8, "C minor", 60, Mode::Minor, false, 76, 4, 4, "1 4 6 5", "6 7 3 5", true, 902, 0},
    {"music_stellar_1", 9, "E flat lydian", 63, Mode::Lydian, false, 70, 4, 4, "1 2 1 5", "6 2 1 5", true,
     1001, 0},
    {"music_stellar_2", 9, "A major", 57, Mode::Major, false, 84, 3, 8, "1 5 6 4 1 5 4 5", "6 3 4 1 6 3 2 5",
     true, 1002, 0},
}};

// Turns "1 4 1 7" into {0, 3, 0, 6}. Numbers outside 1 to 7 are pulled to the nearer end, and
// reading stops at the first thing that is not a number. A progression needs at least one degree,
// because write() replaces the last one.
std::vector<int> degrees(const char* text) {
  std::vector<int> out;
  std::istringstream in(text);
  int d;
  while (in >> d) out.push_back(std::clamp(d, 1, 7) - 1);
  return out;
}

// Writes one piece from its plan.
class Writer {
 public:
  // Keeps references to the plan and the band, so both must outlive the writer. The seed is
  // multiplied in 64 bits; seed 101 starts the generator at 799836.
  Writer(const Plan& plan, const Band& band)
      : p_(plan), b_(band), scale_(scale_of(plan.mode)), rng_(plan.seed * 7919ull + 17) {}

  // Meant for one call per writer, since the collected notes are moved out at the end.
  Score::Piece write() {
    Score::Piece piece;
    piece.name = std::string(p_.name);
    piece.key = p_.key;
    piece.tonic = p_.tonic;
    piece.bpm = p_.bpm;
    piece.beats_per_bar = p_.meter;
    // Notes name their part by position: 0, 1 and 2 are fixed here, so the order of these three
    // must not change.
    piece.parts = {{"melody", b_.lead, b_.lead_db, b_.reverb},
                   {"chords", b_.chords, b_.chords_db, b_.reverb},
                   {"bass", b_.bass, b_.bass_db, b_.reverb * 0.5}};
    if (b_.has_pad) piece.parts.push_back({"pad", b_.pad, b_.pad_db, b_.reverb});
    pad_part_ = b_.has_pad ? 3 : -1;
    // Taken before the drum parts are added, so it is the index of the first one: 4 with a pad, 3
    // without.
    drum_part_ = static_cast<int>(piece.parts.size());
    for (int d = 0; d < b_.drum_lines; ++d)
      piece.parts.push_back({"rhythm", b_.drums[d].drum, b_.drums_db + b_.drums[d].gain_db, b_.reverb * 0.6});

    const std::vector<int> a = degrees(p_.prog_a), b = degrees(p_.prog_b);
    std::vector<int> a_closed = a;
    // The chords {0, 3, 1, 4} become {0, 3, 1, 0}, so the closing bar rests on the tonic.
    a_closed.back() = 0;
    const int s = p_.section_bars;

    // The tune of A, open at its end; the closed A comes home to the tonic.
    const std::vector<Note> tune_a = phrase(a, 0, false, 1);
    // Made from the open tune rather than composed anew, so each A has the same melody up to its
    // last note.
    const std::vector<Note> tune_a_closed = close(tune_a, a_closed);
    const std::vector<Note> tune_b = phrase(b, 2, false, 2);

    int bar = 0;
    // Records the section at the current bar and then moves `bar` past it. It therefore has to
    // come after the calls that place that section's notes.
    auto section = [&](const char* name, int bars) {
      piece.sections.push_back({name, bar, bars});
      bar += bars;
    };
    // Intro: the band alone on the tonic.
    accompany(std::vector<int>(2, 0), 0, 0.75f);
    section("intro", 2);
    place(tune_a, bar);
    accompany(a, bar, 0.9f);
    section("A", s);
    place(tune_a_closed, bar);
    accompany(a_closed, bar, 1.0f);
    section("A", s);
    place(tune_b, bar);
    light_ = true;  // B breathes: the drums keep only their main strokes
    accompany(b, bar, 1.0f);
    light_ = false;
    section("B", s);
    place(tune_a_closed, bar);
    accompany(a_closed, bar, 0.95f);
    section("A", s);
    ending(bar, tune_a);
    section("ending", 2);
    piece.bars = bar;
    piece.notes = std::move(notes_);
    // Notes were added section by section and part by part, so they are not yet in time order. The
    // stable sort keeps notes on the same beat in the order they were added.
    std::stable_sort(piece.notes.begin(), piece.notes.end(),
                     [](const Note& x, const Note& y) { return x.beat < y.beat; });
    return piece;
  }

 private:
  // Semitones above the tonic of a scale step (steps may be negative or past the octave).
  int step_semis(int step) const {
    // Rounds down instead of towards zero, so steps below the tonic land in the octave below: step
    // -1 in major gives octave -1 and index 6, which is -12 + 11 = -1 semitone. Plain integer
    // division would index the scale at -1.
    const int oct = static_cast<int>(std::floor(step / 7.0));
    return oct * 12 + scale_[step - oct * 7];
  }
  int melody_pitch(int step) const { return p_.tonic + b_.lead_shift + step_semis(step); }
  bool allowed(int step) const {
    if (!p_.pentatonic) return true;
    // Folds negative steps into 0 to 6 as well: -3 becomes 4.
    const int d = ((step % 7) + 7) % 7;
    // Minor pentatonic leaves out the 2nd and 6th; major the 4th and 7th.
    return p_.mode == Mode::Major ? (d != 3 && d != 6) : (d != 1 && d != 5);
  }
  bool chord_tone(int step, int root) const {
    // Counts the step from the chord's root within one octave: over root 4, step 1 gives -3, which
    // wraps to 4, the chord's fifth.
    const int d = (((step - root) % 7) + 7) % 7;
    return d == 0 || d == 2 || d == 4;
  }
  // Spreads evenly around zero by up to `amount`. A band that is not human gets exactly 0 and
  // draws nothing from the generator.
  double jitter(double amount) { return b_.human ? (rng_.real() * 2 - 1) * amount : 0.0; }
  float vel(double base) { return static_cast<float>(std::clamp(base + jitter(0.06), 0.05, 1.0)); }

  // Bar rhythms in beats.
  std::vector<double> cell(int which) const {
    // Each row adds up to the length of its bar, 4 beats here and 3 in the next table. phrase()
    // draws from 8 and 6 rows, so those counts must follow any change to the tables.
    static const std::vector<std::vector<double>> four = {{2, 1, 1},        {1, 1, 2},       {1.5, 0.5, 1, 1},
                                                          {1, 0.5, 0.5, 2}, {3, 1},          {2, 2},
                                                          {1, 1, 1, 1},     {0.5, 0.5, 1, 2}};
    static const std::vector<std::vector<double>> three = {{2, 1}, {1, 1, 1},        {1.5, 0.5, 1},
                                                           {1, 2}, {1, 0.5, 0.5, 1}, {3}};
    const auto& set = p_.meter == 3 ? three : four;
    return set[static_cast<size_t>(which) % set.size()];
  }

  // One section's tune over its chords. `lift` raises the line (B sits
  // higher); `variant` picks its rhythms.
  std::vector<Note> phrase(const std::vector<int>& chords, int lift, bool closed, int variant) {
    const int bars = static_cast<int>(chords.size());
    const int cells = p_.meter == 3 ? 6 : 8;
    const int c1 = rng_.index(cells), c2 = (c1 + 1 + rng_.index(cells - 1)) % cells;
    // Stepping on by at least one row keeps c2 different from c1 and c3 different from c2, though
    // c3 may equal c1. With 8 rows, c1 = 7 and a draw of 2 give (7 + 1 + 2) % 8 = 2.
    const int c3 = (c2 + 1 + rng_.index(cells - 1)) % cells;
    std::vector<int> plan(bars);
    for (int i = 0; i < bars; ++i) {
      const int in_half = i % 4;
      // Repeating rhythms make the section sound like one tune. Eight bars of variant 2 run c1 c3
      // c1 c2 c1 c3 c1 and then the cadence; variant 1 has c2 in place of c3.
      plan[i] = in_half == 0 || in_half == 2 ? c1 : (variant == 2 && in_half == 1 ? c3 : c2);
      if (i == bars - 1) plan[i] = -1;  // the cadence: one long note
    }
    // The line rises towards the middle of each half and settles at its end.
    static const std::array<int, 4> arc = {2, 4, 3, 1};
    std::vector<Note> out;
    int prev = 2 + lift;
    for (int bar = 0; bar < bars; ++bar) {
      const std::vector<double> rhythm =
          plan[bar] < 0 ? std::vector<double>{p_.meter - 1.0} : cell(plan[bar]);
      // The step the line is drawn to in this bar, one higher from the fifth bar on. With a lift
      // of 2, the sixth bar aims at 4 + 2 + 1 = 7.
      const int target = arc[bar % 4] + lift + (bar >= 4 ? 1 : 0);
      double at = 0;
      for (size_t k = 0; k < rhythm.size(); ++k) {
        const double len = rhythm[k];
        // The first note of a bar and notes of two beats or more must be chord tones; the shorter
        // ones between may pass through other steps of the scale.
        const bool strong = at == 0 || len >= 2;
        const bool last = bar == bars - 1;
        // If no candidate passes the tests below, the previous note is repeated.
        int best = prev;
        double best_score = 1e9;
        for (int cand = prev - 4; cand <= prev + 4; ++cand) {
          // Keeps the line between three steps below the home note and ten above it.
          if (cand < -3 || cand > 10 || !allowed(cand)) continue;
          const int root = chords[bar];
          if (strong && !chord_tone(cand, root)) continue;
          if (last && closed && ((cand % 7) + 7) % 7 != 0) continue;
          const int leap = std::abs(cand - prev);
          // The lowest score wins. Strong notes weigh the distance to the target more, weak ones
          // the size of the leap, and the random share lets close candidates change places.
          double score = leap * (strong ? 0.6 : 1.2) + std::abs(cand - target) * (strong ? 0.7 : 0.35) +
                         rng_.real() * 1.6;
          // For a weak note already on its target, staying costs 2.4, while a neighbouring step
          // costs 1.2 + 0.35 = 1.55 before the random share.
          if (leap == 0) score += strong ? 1.0 : 2.4;  // a tune that moves
          if (!strong && leap > 2) score += 2.0;
          if (score < best_score) best_score = score, best = cand;
        }
        prev = best;
        // Beats count from the start of the section; place() adds the rest. Sounding for 92% of
        // its length leaves a small gap before the next note.
        out.push_back({bar * static_cast<double>(p_.meter) + at, len * 0.92, melody_pitch(best), 0.0f, 0});
        out.back().velocity = vel(strong ? 0.85 : 0.72);
        at += len;
      }
    }
    return out;
  }

  // The same tune ending on the tonic nearest its last note, over `chords`.
  std::vector<Note> close(std::vector<Note> tune, const std::vector<int>& chords) {
    (void)chords;
    if (tune.empty()) return tune;
    Note& last = tune.back();
    const int home = p_.tonic + b_.lead_shift;
    // Tries the home note and its octaves on either side. A last note of 69 with home at 74
    // compares 62, 74 and 86 and takes 74; on a tie the earlier choice stays.
    int best = home;
    for (int o = -1; o <= 1; ++o)
      if (std::abs(home + 12 * o - last.pitch) < std::abs(best - last.pitch)) best = home + 12 * o;
    last.pitch = best;
    last.beats += 0.5;
    return tune;
  }

  void place(const std::vector<Note>& tune, int bar) {
    const double at = bar * static_cast<double>(p_.meter);
    // Works on copies, so one tune can be placed several times, each with its own small shifts.
    for (Note n : tune) {
      n.beat = swing(n.beat) + at + jitter(0.015);
      // Keeps a random shift from pulling the first note ahead of its section.
      n.beat = std::max(at, n.beat);
      notes_.push_back(n);
    }
  }

  double swing(double beat) const {
    if (!b_.swing) return beat;
    const double frac = beat - std::floor(beat);
    // Only notes exactly halfway through a beat move, within a rounding tolerance: 1.5 becomes
    // about 1.667, while quarter-beat positions stay.
    return std::abs(frac - 0.5) < 1e-6 ? beat + 1.0 / 6.0 : beat;
  }

  // The chord of a scale degree voiced near `center`, closest first.
  std::vector<int> voicing(int root, int center) const {
    // Thirds stacked on the root as scale steps; steps past the octave are resolved by
    // step_semis().
    std::vector<int> tones = {root, root + 2, root + 4};
    if (p_.sevenths) tones.push_back(root + 6);
    std::vector<int> out;
    for (int t : tones) {
      // Each tone is moved by octaves into the window around `center`. On tonic 62 in minor, root
      // 6 gives 72, 76 and 79, which around 50 become 48, 52 and 55.
      int pitch = p_.tonic + step_semis(t);
      while (pitch < center - 6) pitch += 12;
      while (pitch >= center + 6) pitch -= 12;
      out.push_back(pitch);
    }
    // The playing styles pick tones by index and count on this order from low to high.
    std::sort(out.begin(), out.end());
    return out;
  }
  int bass_root(int root) const {
    // On tonic 60 in major, root 4 starts at 67 and with a lowest root of 40 comes down to 43.
    int pitch = p_.tonic + step_semis(root);
    while (pitch >= b_.bass_low + 12) pitch -= 12;
    while (pitch < b_.bass_low) pitch += 12;
    return pitch;
  }

  void add(int part, double beat, double beats, int pitch, float velocity) {
    // Swing is worked out on the beat within the whole piece, which is right because bars start on
    // whole beats.
    notes_.push_back({swing(beat) + jitter(0.01), beats, pitch, velocity, part});
  }

  ChordStyle chord_style() const {
    // Affects only a band whose style is Alberti; in other bands the variant changes nothing.
    if (p_.style_variant == 1 && b_.chord_style == ChordStyle::Alberti) return ChordStyle::Arpeggio;
    return b_.chord_style;
  }

  // Chords, bass, pad and drums for a run of bars from `bar` on.
  void accompany(const std::vector<int>& chords, int bar0, float level) {
    const int m = p_.meter;
    for (size_t i = 0; i < chords.size(); ++i) {
      const double at = (bar0 + static_cast<int>(i)) * static_cast<double>(m);
      const int root = chords[i];
      const std::vector<int> v = voicing(root, b_.chord_center);
      const float l = level;
      switch (chord_style()) {
        case ChordStyle::Sustain: {
          // A drone holds the root and fifth.
          add(1, at, m, v.empty() ? 50 : bass_root(root) + 12, vel(0.6 * l));
          // 19 is an octave plus 7 semitones, so this is the fifth above the raised root, the same
          // distance for every chord.
          add(1, at, m, bass_root(root) + 19, vel(0.45 * l));
          break;
        }
        case ChordStyle::Strum: {
          // Two strums of two beats in 4/4, or one of three beats in 3/4. Each tone starts 0.06
          // beat after the one below and is shortened by as much, so the chord ends together.
          const int strums = m == 4 ? 2 : 1;
          for (int s = 0; s < strums; ++s)
            for (size_t k = 0; k < v.size(); ++k)
              add(1, at + s * 2.0 + k * 0.06, (m == 4 ? 2.0 : 3.0) - k * 0.06, v[k], vel(0.55 * l));
          if (m == 3) add(1, at + 2.0, 1.0, v.back(), vel(0.4 * l));
          break;
        }
        case ChordStyle::Arpeggio: {
          // Up to the fourth tone and back. For a triad that tone is the lowest one an octave up.
          // Six half beats fill a 3/4 bar exactly; in 4/4 the pattern begins again for the last
          // two.
          const std::array<int, 6> order = {0, 1, 2, 3, 2, 1};
          std::vector<int> up = v;
          up.push_back(v.front() + 12);
          for (int e = 0; e < 2 * m; ++e)
            add(1, at + e * 0.5, 1.0, up[order[e % 6] % up.size()], vel((e == 0 ? 0.6 : 0.45) * l));
          break;
        }
        case ChordStyle::Alberti: {
          // Low, high, middle, high, in half beats.
          const std::array<int, 4> order = {0, 2, 1, 2};
          for (int e = 0; e < 2 * m; ++e)
            add(1, at + e * 0.5, 0.5, v[order[e % 4] % v.size()], vel((e % 2 == 0 ? 0.55 : 0.42) * l));
          break;
        }
        case ChordStyle::Oompah: {
          // Chords answer the bass: beats two and three in 3/4, beats two and four in 4/4.
          for (int beat = 1; beat < m; ++beat)
            if (m == 3 || beat % 2 == 1)
              for (int t : v) add(1, at + beat, 0.5, t, vel(0.5 * l));
          break;
        }
        case ChordStyle::Comp: {
          // Shell voicings on the beat and a push before the third.
          for (int t : v) add(1, at, 1.4, t, vel(0.48 * l));
          // The push at 1.5 is a half-beat position, so a swinging band plays it at about 1.667.
          if (m == 4)
            for (int t : v) add(1, at + 1.5, 1.0, t, vel(0.38 * l));
          else
            for (int t : v) add(1, at + 2.0, 0.8, t, vel(0.36 * l));
          break;
        }
        case ChordStyle::Chip: {
          std::vector<int> up = v;
          // With the lowest tone repeated an octave up, a triad gives four tones, one for each
          // quarter of a beat.
          up.push_back(v.front() + 12);
          for (int e = 0; e < 4 * m; ++e) add(1, at + e * 0.25, 0.2, up[e % up.size()], vel(0.5 * l));
          break;
        }
        case ChordStyle::Arp16: {
          std::vector<int> up = v;
          // Doubles the chord an octave higher. The index below uses whole-number division, so
          // with the eight tones of a seventh chord the first two beats play 0, 1, 3, 4, 7, 0, 2,
          // 3.
          for (int t : v) up.push_back(t + 12);
          for (int e = 0; e < 4 * m; ++e)
            add(1, at + e * 0.25, 0.22, up[(e * 3 / 2 + e / 4) % up.size()],
                vel((e % 4 == 0 ? 0.55 : 0.4) * l));
          break;
        }
        case ChordStyle::Broken: {
          // Each note lasts 2.5 beats and so rings over the ones after it; the last of the bar is
          // raised an octave. A seventh chord in 4/4 uses tones 0, 2, 0, 2.
          for (int beat = 0; beat < m; ++beat)
            add(1, at + beat, 2.5, v[(beat * 2) % v.size()] + (beat == m - 1 ? 12 : 0), vel(0.4 * l));
          break;
        }
      }
      // The pad holds each chord through the bar.
      if (pad_part_ >= 0)
        for (int t : v) add(pad_part_, at, m, t - (b_.pad == Instrument::Drone ? 12 : 0), vel(0.45 * l));
      // After the last chord of the run, the next root is taken to be the tonic. Only the walking
      // bass uses it.
      bass(root, i + 1 < chords.size() ? chords[i + 1] : 0, at, l);
      drums(at, l, bar0 + static_cast<int>(i));
    }
  }

  void bass(int root, int next, double at, float l) {
    const int m = p_.meter;
    // The fifth is measured in the scale, so it fits the chord: 7 semitones over the first degree
    // of major, but 6 over the seventh.
    const int r = bass_root(root), fifth = r + step_semis(root + 4) - step_semis(root);
    switch (b_.bass_style) {
      case BassStyle::Held:
        add(2, at, m, r, vel(0.6 * l));
        break;
      case BassStyle::RootFifth:
        add(2, at, m == 4 ? 2.0 : 3.0, r, vel(0.7 * l));
        // Takes the fifth below the root when that is not under the band's lowest pitch. With a
        // limit of 40, root 48 gets 43, while root 43 keeps 50 because 38 is too low.
        if (m == 4) add(2, at + 2.0, 2.0, fifth - 12 >= b_.bass_low ? fifth - 12 : fifth, vel(0.6 * l));
        break;
      case BassStyle::Oompah:
        add(2, at, 0.8, r, vel(0.75 * l));
        if (m == 4) add(2, at + 2.0, 0.8, fifth - 12 >= b_.bass_low ? fifth - 12 : fifth, vel(0.65 * l));
        break;
      case BassStyle::Walking: {
        const int third = r + step_semis(root + 2) - step_semis(root);
        const int target = bass_root(next);
        // One semitone short of the next root, from the side the line is coming from: going from
        // 41 down to 38 it plays 39. When the root stays the same, it comes from above.
        const int approach = target + (target > r ? -1 : 1);
        // One pitch per beat in 4/4; in 3/4 the third beat skips the fifth and plays the approach,
        // so the line still leads into the next bar.
        const std::array<int, 4> line = {r, third, fifth, approach};
        for (int beat = 0; beat < m; ++beat)
          add(2, at + beat, 0.9, line[m == 3 && beat == 2 ? 3 : beat], vel((beat == 0 ? 0.75 : 0.62) * l));
        break;
      }
      case BassStyle::Eighths:
        // The last of every four half-beat notes jumps up an octave.
        for (int e = 0; e < 2 * m; ++e)
          add(2, at + e * 0.5, 0.4, r + (e % 4 == 3 ? 12 : 0), vel((e % 2 == 0 ? 0.7 : 0.5) * l));
        break;
      case BassStyle::Octaves:
        for (int e = 0; e < 2 * m; ++e) add(2, at + e * 0.5, 0.42, r + (e % 2 ? 12 : 0), vel(0.6 * l));
        break;
    }
  }

  void drums(double at, float l, int bar) {
    const int m = p_.meter;
    for (int d = 0; d < b_.drum_lines; ++d) {
      const DrumLine& line = b_.drums[d];
      const std::string steps = m == 3 ? line.steps3 : line.steps4;
      if (steps.empty()) continue;
      // Stretches the pattern over the bar whatever its length: eight marks in four beats give
      // 0.5.
      const double step = static_cast<double>(m) / steps.size();
      for (size_t k = 0; k < steps.size(); ++k) {
        if (steps[k] == '.') continue;
        // The shaker and the lighter lines sit out the first bar of the intro.
        if (bar == 0 && d > 0) continue;
        // While `light_` is set, the soft strokes are left out.
        if (light_ && steps[k] != 'x') continue;
        const double v = steps[k] == 'x' ? 0.85 : 0.5;
        add(drum_part_ + d, at + k * step, step, line.pitch, vel(v * l));
      }
    }
  }

  void ending(int bar0, const std::vector<Note>& tune_a) {
    const int m = p_.meter;
    const double at = bar0 * static_cast<double>(m);
    // The band: a plagal close, then the tonic left to ring.
    const std::vector<int> last = {3, 0};
    for (int i = 0; i < 2; ++i) {
      const double bar_at = at + i * m;
      const std::vector<int> v = voicing(last[i], b_.chord_center);
      // The final chord is held one beat beyond the end of its bar.
      const double len = i == 0 ? m : m + 1.0;
      for (size_t k = 0; k < v.size(); ++k) add(1, bar_at + k * 0.05, len, v[k], vel(0.5));
      if (pad_part_ >= 0)
        for (int t : v) add(pad_part_, bar_at, len, t - (b_.pad == Instrument::Drone ? 12 : 0), vel(0.4));
      add(2, bar_at, len, bass_root(last[i]), vel(0.6));
      if (b_.drum_lines > 0 && i == 0) add(drum_part_, bar_at, 1.0, b_.drums[0].pitch, vel(0.6));
    }
    add(drum_part_ < 0 ? 0 : drum_part_, at + m, 1.0, b_.drums[0].pitch, vel(0.45));
    // The tune: its opening bar once more, then home.
    for (const Note& n : tune_a) {
      // The tune is in beat order, so the first note past the opening bar ends the copy.
      if (n.beat >= m) break;
      notes_.push_back({at + n.beat, n.beats, n.pitch, n.velocity * 0.85f, 0});
    }
    notes_.push_back({at + m, m + 0.5, p_.tonic + b_.lead_shift, 0.7f, 0});
  }

  const Plan& p_;
  const Band& b_;
  std::array<int, 7> scale_;
  Rng rng_;
  std::vector<Note> notes_;
  // A pad index of -1 means there is no pad part, and the pad code is skipped.
  int pad_part_ = -1, drum_part_ = 0;
  bool light_ = false;
};

}  // namespace

// An unknown name gives an empty result. Each call starts a new writer from the plan's seed, so
// nothing carries over between pieces.
std::optional<Score::Piece> compose(std::string_view name) {
  for (const Plan& p : PLANS)
    if (p.name == name) return Writer(p, BANDS[p.age]).write();
  return std::nullopt;
}

// In table order. The views point at string literals, so they stay valid after the call.
std::vector<std::string_view> names() {
  std::vector<std::string_view> out;
  for (const Plan& p : PLANS) out.push_back(p.name);
  return out;
}

}  // namespace tarrowen::Composer
