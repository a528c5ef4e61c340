// What a resting villager gets up to, one row per age in Chronicle::ORDER.
// The first line of the first three rows is the same on purpose: the early
// ages share one gentle nudge towards a job.

#include "core/text/quip_lines.hpp"

namespace tarrowen::Quips {
namespace {

// These arrays have static storage, so the spans built on them below stay valid for the whole run.
// Each span takes its length from its array, so a line can be added or dropped here without
// changing a count elsewhere.
constexpr std::string_view STONE[] = {
    "{v} is humming a tune and hoping for a job.",
    "{v} is poking the fire with a stick, very thoughtfully.",
    "{v} is drawing mammoths on the cave wall. Maybe give them something to gather?",
    "{v} is teaching a pebble to sit. The pebble is doing well.",
};
constexpr std::string_view BRONZE[] = {
    "{v} is humming a tune and hoping for a job.",
    "{v} is admiring their reflection in a freshly polished bronze pot.",
    "{v} is lounging by the river, wondering whether the fish need catching.",
    "{v} is napping on a sack of barley. A job might wake them up.",
};
constexpr std::string_view MEDIEVAL[] = {
    "{v} is humming a tune and hoping for a job.",
    "{v} is juggling turnips in the square. Badly.",
    "{v} is practising a deep bow, in case the king ever drops by.",
    "{v} is leaning on a pitchfork, waiting for work to come to them.",
};
// Rows differ in length: three variants here, four in the rows above, two from CLASSICAL on. An
// index must be bounded by the size of its own row, as index 3 exists in STONE but not here.
constexpr std::string_view INDUSTRIAL[] = {
    "{v} is reading yesterday's paper for the third time.",
    "{v} is polishing a pocket watch and gazing at the factory gates.",
    "{v} is tipping a cap at passers-by. A shift at the works would suit them.",
};
constexpr std::string_view MODERN[] = {
    "{v} is scrolling through job listings. Maybe offer them one?",
    "{v} is on a coffee break from a job they do not have yet.",
    "{v} is watering a desk plant. The plant is thriving.",
};
constexpr std::string_view CYBER[] = {
    "{v} is in sleep mode, blinking softly in the neon glow.",
    "{v} is updating the firmware of their sunglasses. Again.",
    "{v} is refreshing the job board every 0.3 seconds.",
};
constexpr std::string_view CLASSICAL[] = {
    "{v} is pondering the meaning of work instead of doing any.",
    "{v} is lying under an olive tree, composing an ode to resting.",
};
constexpr std::string_view RENAISSANCE[] = {
    "{v} is sketching a flying machine in the margins of a shopping list.",
    "{v} is posing for a portrait that nobody commissioned.",
};
constexpr std::string_view DIGITAL[] = {
    "{v} has set their status to \"open to work\".",
    "{v} is watching a video about being more productive.",
};
constexpr std::string_view STELLAR[] = {
    "{v} is floating by the window, counting stars. Again.",
    "{v} is waiting by the airlock for a mission. Any mission.",
};
// Position alone ties a row to its age, so this sequence must match Chronicle::ORDER entry for
// entry. Moving CLASSICAL up to its place in play would still compile, but would shift MEDIEVAL
// through CYBER onto the wrong ages.
constexpr Lines ROWS[] = {STONE, BRONZE,    MEDIEVAL,    INDUSTRIAL, MODERN,
                          CYBER, CLASSICAL, RENAISSANCE, DIGITAL,    STELLAR};

}  // namespace

// Initialised at compile time, so static initialisers in other files can already read it. The
// header's extern declaration gives this const its external linkage.
constinit const Rows IDLE{ROWS};

}  // namespace tarrowen::Quips
