/*
 * Answers the coach's questions by looking up the live pages and overlay through a guarded pointer
 * to the main screen. No page or widget is kept between calls, so a rebuilt page is found again,
 * and a missing screen or page gives null, false or no action.
 */
#include "shell/coach_targets.hpp"

#include <QPointer>
#include <QScrollArea>

#include "core/game_manager.hpp"
#include "pages/village/village_page.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "pages/work/work_page.hpp"
#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

namespace {

// Read afresh at each use: the coach is made while the frame is still being built.
class ScreenTargets : public CoachTargets {
 public:
  explicit ScreenTargets(MainScreen& m) : screen_(&m) {}

  void prepare_work() override {
    // A page found by work() implies the screen is alive, so only the game still needs checking
    // before its state is read.
    if (WorkPage* w = work(); w && screen_->game()) w->refresh(screen_->state());
  }
  QWidget* first_card() override {
    WorkPage* w = work();
    return w ? w->card_panel(0) : nullptr;
  }
  QWidget* first_job_button() override {
    WorkPage* w = work();
    return w ? w->job_button(0) : nullptr;
  }
  QWidget* hire_button() override {
    WorkPage* w = work();
    return w ? w->hire_button() : nullptr;
  }
  QScrollArea* work_scroller() override { return screen_ ? screen_->scroller(Kit::PAGE_WORK) : nullptr; }
  void show_building(const std::string& id) override {
    if (auto* v = screen_ ? qobject_cast<VillagePage*>(screen_->page(Kit::PAGE_VILLAGE)) : nullptr)
      v->show_building(id);
  }
  bool villager_sheet_open() override {
    OverlayLayer* overlay = screen_ ? screen_->overlay() : nullptr;
    if (!overlay) return false;
    // The sheet may be the overlay element itself or lie at any depth inside it, so both are
    // tested.
    for (const OverlayLayer::Element& e : overlay->elements())
      if (qobject_cast<VillagerInfo*>(e.w) || e.w->findChild<VillagerInfo*>()) return true;
    return false;
  }

 private:
  // The cast also gives null when the page is missing or of another type; callers must test the
  // result.
  WorkPage* work() const {
    return screen_ ? qobject_cast<WorkPage*>(screen_->page(Kit::PAGE_WORK)) : nullptr;
  }

  QPointer<MainScreen> screen_;
};

}  // namespace

std::unique_ptr<CoachTargets> coach_targets(MainScreen& screen) {
  return std::make_unique<ScreenTargets>(screen);
}

}  // namespace tarrowen
