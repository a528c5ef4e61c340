// A villager whose job lacks an input: the missing supply first, then a joke.

#include "core/text/quip_lines.hpp"

namespace tarrowen::Quips {
namespace {

constexpr std::string_view LINES[] = {
    "Needs {need}. {v} is tapping a foot, and the foot is getting impatient.",
    "Needs {need}. {v} has stared at the empty basket long enough to know every weave.",
    "Needs {need}. {v} is waiting patiently, if patiently means sighing every ten seconds.",
    "Needs {need}. Until supplies turn up, {v} is sorting the tools by size, then by colour.",
};

}  // namespace

constinit const Lines STALLED{LINES};

}  // namespace tarrowen::Quips
