#pragma once
// Shapes of the game's line tables. The tables themselves are plain constant
// data, written apart from the rules that pick from them, so a writer can
// change the wording without touching logic.

#include <span>
#include <string_view>

namespace tarrowen {

/// The variants of one line: any one of them may be shown.
using Lines = std::span<const std::string_view>;
/// One list of variants per age row (rows follow the chronicle's age order).
using Rows = std::span<const Lines>;

/// One id with its line (a job's or a building's pun).
struct Keyed {
  std::string_view id;
  std::string_view text;
};
/// A small id-to-line table; ids appear at most once.
using KeyedLines = std::span<const Keyed>;

/// The lines of one chronicle event: its rows and its short form ("" when none).
struct EventLines {
  std::string_view event;
  Rows rows;
  std::string_view short_form;
};

}  // namespace tarrowen
