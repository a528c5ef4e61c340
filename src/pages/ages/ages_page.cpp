#include "pages/ages/ages_page.hpp"

#include <QVBoxLayout>
#include <algorithm>

#include "core/game_manager.hpp"
#include "pages/ages/achievements_card.hpp"
#include "pages/ages/charter_list.hpp"
#include "pages/ages/chronicle_card.hpp"
#include "pages/ages/codex_card.hpp"
#include "pages/ages/crowns_card.hpp"
#include "pages/ages/era_card.hpp"
#include "pages/ages/journey_card.hpp"
#include "pages/ages/next_age_card.hpp"
#include "pages/ages/perks_card.hpp"
#include "pages/ages/road_of_ages.hpp"
#include "pages/hud.hpp"
#include "scenes/era_art.hpp"

namespace tarrowen {

AgesPage::AgesPage(GameManager& gm, Hud& hud, QWidget* parent)
    : Page(gm, hud, parent),
      journey_(new JourneyCard(gm)),
      era_(new EraCard),
      perks_(new PerksCard(gm)),
      next_(new NextAgeCard),
      crowns_(new CrownsCard(gm, hud)),
      codex_(new CodexCard),
      ach_(new AchievementsCard),
      story_(new ChronicleCard(gm, hud)) {
  body()->setSpacing(12);
  for (QWidget* card :
       std::initializer_list<QWidget*>{journey_, era_, perks_, next_, crowns_, codex_, ach_, story_})
    body()->addWidget(card);
  body()->addStretch(1);
  // After a player action the page shows its outcome at once.
  const auto changed = [this] { refresh(this->gm().state); };
  perks_->on_change = changed;
  crowns_->on_change = changed;
  // The whole list, from here without a back step.
  connect(ach_->see_all(), &QPushButton::clicked, this, [this] { this->hud().open_achievements(); });
}

void AgesPage::frame(double dt) {
  // Under a sheet or a card the pictures wait: the page is dimmed and nobody watches them.
  if (hud().overlay_busy()) return;
  journey_->road()->tick(dt);
  era_->art()->tick(dt);
}

void AgesPage::refresh(const GameState& s) {
  if (built_for_ < 0) {
    // A theme rebuild: every keyed list is made again in the new look.
    built_for_ = 0;
    story_->forget();
    ach_acc_ = 0;
    ach_->forget();
    era_->forget();
    perks_->forget();
    next_->forget();
    crowns_->charter()->forget();
  }
  story_->refresh(s);
  codex_->refresh(s);
  if (--ach_acc_ <= 0) {
    ach_acc_ = ACH_EVERY;
    ach_->refresh(s);
  }
  era_->refresh(s);
  perks_->refresh(s);
  next_->refresh(s);
  crowns_->refresh(s);
}

}  // namespace tarrowen
