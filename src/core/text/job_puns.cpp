// One pun per job for the job choice; they must fit every age's word for it.

#include "core/text/quip_lines.hpp"

namespace tarrowen::Quips {
namespace {

constexpr Keyed PUNS[] = {
    {"woodcutter", "Wood you believe it? This job is tree-mendous."},
    {"miner", "Hard work, but the pay is ore-some."},
    {"fisher", "A reel good job for anyone hooked on water."},
    {"herbalist", "There is always thyme for a little gathering."},
    {"smith", "Strike while the iron is hot, then strike again."},
    {"alchemist", "Results may vary, but they always bubble."},
    {"farmer", "Truly outstanding in their field."},
    {"cook", "Stirring up trouble, one pot at a time."},
    {"fighter", "Always ready to pick a fight, for a fair fee."},
};

}  // namespace

constinit const KeyedLines JOB_PUNS{PUNS};

}  // namespace tarrowen::Quips
