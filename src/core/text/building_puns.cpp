// Puns for the first five buildings; the later ones speak for themselves.

#include "core/text/quip_lines.hpp"

namespace tarrowen::Quips {
namespace {

constexpr Keyed PUNS[] = {
    {"sawmill", "We saw this one coming."},        {"forge", "Ore-ganised chaos, all day long."},
    {"chapel", "It really grows on you."},         {"tavern", "Home is where the hearth is."},
    {"walls", "Good walls make good neighbours."},
};

}  // namespace

constinit const KeyedLines BUILDING_PUNS{PUNS};

}  // namespace tarrowen::Quips
