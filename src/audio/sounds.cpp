/*
 * Holds the table of sound ids and looks up their levels and throttles, applying the few per-id
 * exceptions to the common values. Rows refer to the note arrays instead of copying them, so those
 * arrays must live as long as the table.
 */
#include "audio/sounds.hpp"

namespace tarrowen::Sounds {

namespace {
using Tone::Note;
constexpr Note CLICK[] = {{.hz = 784, .seconds = 0.05}};
constexpr Note TAB[] = {{.hz = 1046.5, .seconds = 0.04, .decay = 110}};
constexpr Note TAP[] = {{.hz = 523.3, .seconds = 0.07}};
constexpr Note BUILD[] = {
    {.hz = 392, .seconds = 0.08}, {.hz = 523.3, .seconds = 0.08}, {.hz = 659.3, .seconds = 0.14}};
constexpr Note HIRE[] = {
    {.hz = 523.3, .seconds = 0.08}, {.hz = 659.3, .seconds = 0.08}, {.hz = 784, .seconds = 0.16}};
constexpr Note ERA[] = {{.hz = 392, .seconds = 0.12},
                        {.hz = 523.3, .seconds = 0.12},
                        {.hz = 659.3, .seconds = 0.12},
                        {.hz = 784, .seconds = 0.12},
                        {.hz = 1046.5, .seconds = 0.3}};
constexpr Note COLLECT[] = {{.hz = 659.3, .seconds = 0.06}, {.hz = 880, .seconds = 0.12}};
constexpr Note PERFECT[] = {{.hz = 1046.5, .seconds = 0.04, .decay = 30},
                            {.hz = 1568, .seconds = 0.1, .decay = 22}};
}  // namespace

// The size is fixed here and in the header: a new row needs both raised, and a size above the row
// count would leave rows with empty ids. Fields left out mean no pulse and no pitch change.
const std::array<SoundRow, 10> SOUNDS = {{
    {.id = "click", .tone = CLICK, .pulse_ms = 0, .pitch_spread = 0.04},
    {.id = "tab", .tone = TAB, .pulse_ms = 10},
    {.id = "tap", .tone = TAP, .pulse_ms = 12, .pitch_spread = 0.06},
    {.id = "build", .tone = BUILD, .pulse_ms = 25, .pitch_spread = 0.02},
    {.id = "hire", .tone = HIRE, .pulse_ms = 25},
    {.id = "era", .tone = ERA, .pulse_ms = 60},
    {.id = "collect", .tone = COLLECT, .pitch_spread = 0.03},
    {.id = "perfect", .tone = PERFECT, .pulse_ms = 15, .pitch_spread = 0.03},
    {.id = FILE_ONLY[0], .tone = {}},
    {.id = FILE_ONLY[1], .tone = {}},
}};

const SoundRow* find(SoundId id) {
  for (const SoundRow& row : SOUNDS)
    if (row.id == id) return &row;
  return nullptr;
}

double synth_db(SoundId id) {
  double db = SYNTH_DB;
  // Extras add to the common level: "tab" gets -10 + -10 = -20 dB, "click" stays at -10.
  for (const auto& extra : SYNTH_DB_ID)
    if (extra.id == id) db += extra.value;
  return db;
}

int gap_ms(SoundId id) {
  // Here the exception replaces the common value: "collect" gets 80 ms, not 140; unknown ids get
  // 60.
  for (const auto& gap : GAP_MS)
    if (gap.id == id) return gap.value;
  return MIN_GAP_MS;
}

}  // namespace tarrowen::Sounds
