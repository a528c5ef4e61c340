#pragma once
// The help texts behind the "i" buttons, written from the live rule constants
// so the numbers they state always match the rules. Each text is paragraphs
// joined by a blank line; "---" is a divider; the rest is [b]/[i]/[ul] markup.

#include <QString>

namespace tarrowen {

namespace InfoTexts {

/// The paragraph that the info popup draws as a divider.
inline constexpr const char* DIVIDER = "---";

/// The ages, what each new one brings and what colonies add (the Ages page's "Your journey").
QString journey();
/// What a crown perk is and when a pick is offered.
QString perks();
/// The codex pages and what a full page gives.
QString codex();
/// Speed per skill level, the skill cards, the ranks and the rise at Master (the skills view).
QString skills();

}  // namespace InfoTexts

}  // namespace tarrowen
