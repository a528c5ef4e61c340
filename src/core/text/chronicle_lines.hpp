#pragma once
// The village chronicle's line tables (the wording lives in chronicle_lines.cpp).

#include <array>
#include <span>
#include <string_view>

#include "core/text/lines.hpp"

namespace tarrowen::Chronicle {

/// Row order of every per-age line table; it is not the age order of the age
/// table (the classical age, third in play, is row 6).
inline constexpr std::array<std::string_view, 10> ORDER = {"stone",   "bronze", "medieval",  "industrial",
                                                           "modern",  "cyber",  "classical", "renaissance",
                                                           "digital", "stellar"};

/// Every event that has lines: its rows of variants and its short form.
extern const std::span<const EventLines> LINES;

}  // namespace tarrowen::Chronicle
