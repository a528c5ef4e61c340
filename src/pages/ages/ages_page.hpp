#pragma once
// The Ages page: the journey, the era card, crown perks, the next age, crowns
// with reset and advance, the codex, achievements and the chronicle.

#include <cstdint>

#include "pages/page.hpp"

namespace tarrowen {

class AchievementsCard;
class ChronicleCard;
class CodexCard;
class CrownsCard;
class EraCard;
class JourneyCard;
class NextAgeCard;
class PerksCard;

/// The Ages page: the journey, the era card, crown perks, the next age, crowns with reset and advance,
/// the codex, achievements and the chronicle.
class AgesPage : public Page {
  Q_OBJECT
 public:
  /// Refreshes between two looks at the achievements (their progress reads the whole game).
  static constexpr int ACH_EVERY = 10;
  AgesPage(GameManager& gm, Hud& hud, QWidget* parent = nullptr);
  void refresh(const GameState& s) override;

  JourneyCard* journey() const { return journey_; }
  EraCard* era() const { return era_; }
  PerksCard* perks() const { return perks_; }
  NextAgeCard* next_age() const { return next_; }
  CrownsCard* crowns() const { return crowns_; }
  CodexCard* codex() const { return codex_; }
  AchievementsCard* achievements() const { return ach_; }
  ChronicleCard* chronicle() const { return story_; }
  /// Moves the drawn road and the vignette on by a frame of the frame clock.
  void frame(double dt) override;

 private:
  JourneyCard* journey_;
  EraCard* era_;
  PerksCard* perks_;
  NextAgeCard* next_;
  CrownsCard* crowns_;
  CodexCard* codex_;
  AchievementsCard* ach_;
  ChronicleCard* story_;
  int ach_acc_ = 0;
};

}  // namespace tarrowen
