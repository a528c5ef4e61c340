// What happened in the village while the player was away, one row per age in
// Chronicle::ORDER. "{v}" is a villager drawn at random; some lines need none.

#include "core/text/quip_lines.hpp"

namespace tarrowen::Quips {
namespace {

// The first line uses {v} twice, so filling it in has to replace every occurrence and with the
// same name, or the joke falls apart.
constexpr std::string_view STONE[] = {
    "{v} invented a new dance around the fire. Nobody else can do it, including {v}.",
    "{v} found a rock shaped exactly like a duck and showed it to everyone, twice.",
    "The village argued for hours about whether fire is hot. The verdict: yes.",
};
constexpr std::string_view BRONZE[] = {
    "{v} tried to barter a goat for the moon. The moon declined.",
    "{v} polished every pot in Copperford until they could see the future in them.",
    "A caravan passed through and left a rumour, a sandal and a very confused donkey.",
};
constexpr std::string_view MEDIEVAL[] = {
    "{v} challenged a goose to a duel and lost on points.",
    "{v} wrote a ballad about your absence. It has forty verses and one rhyme.",
    "A travelling minstrel sang so badly that the hens laid eggs in protest.",
};
constexpr std::string_view INDUSTRIAL[] = {
    "{v} invented a steam-powered spoon. It works, in a manner of speaking.",
    "The factory whistle got stuck for an hour, and everyone agreed it was a lovely tune.",
};
// Like each row from stone to digital, this one ends with a line free of {v}, so there is
// something to tell even without a villager's name.
constexpr std::string_view MODERN[] = {
    "{v} started a podcast about the village. So far it has three listeners, all related.",
    "Someone parked in the fountain again. Nobody knows how.",
};
constexpr std::string_view CYBER[] = {
    "{v} downloaded a dream and woke up knowing how to knit.",
    "The neon signs blinked in unison for a minute, and everyone pretended it was planned.",
};
constexpr std::string_view CLASSICAL[] = {
    "{v} lost a debate to a philosopher, then won it back with snacks.",
    "The oracle predicted your return. She also predicted rain, so it was a mixed day.",
};
constexpr std::string_view RENAISSANCE[] = {
    "{v} painted a self-portrait that looks suspiciously like a pear.",
    "An inventor tested a pair of wings from the bell tower and landed safely in a haystack.",
};
constexpr std::string_view DIGITAL[] = {
    "{v} went viral with a video of a cat helping with the harvest.",
    "The village wifi went down for five minutes and people talked to each other. It was nice.",
};
// Both lines here need a villager; unlike the other rows, this one has no line that works without
// a name.
constexpr std::string_view STELLAR[] = {
    "{v} tried to grow a potato in zero gravity. It is now orbiting the galley.",
    "{v} waved at a passing comet, and the comet seemed to wave back.",
};
// Position decides the age: cyber is entry 5 and classical entry 6, although history runs the
// other way. The array takes its length from this list, so a swapped pair would still compile and
// give two ages each other's jokes.
constexpr Lines ROWS[] = {STONE, BRONZE,    MEDIEVAL,    INDUSTRIAL, MODERN,
                          CYBER, CLASSICAL, RENAISSANCE, DIGITAL,    STELLAR};

}  // namespace

// constinit makes the compiler reject this table if it cannot be built at compile time, so
// start-up code in other files can read it at any moment.
constinit const Rows AWAY{ROWS};

}  // namespace tarrowen::Quips
