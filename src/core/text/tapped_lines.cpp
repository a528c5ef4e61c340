// A villager's complaint after one tap too many, in their own voice.

#include "core/text/quip_lines.hpp"

namespace tarrowen::Quips {
namespace {

constexpr std::string_view LINES[] = {
    "Hey! I'm working as fast as I can!",
    "Poking me won't make it go faster. Okay, it does a little.",
    "One more tap and I'm taking a very long lunch.",
    "I felt that. I feel all of them.",
    "Do you tap everyone like this, or is it just me?",
    "Yes, yes, I'm on it! Mostly.",
};

}  // namespace

constinit const Lines TAPPED{LINES};

}  // namespace tarrowen::Quips
