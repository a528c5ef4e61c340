#pragma once
// What the first-steps coach points at and shows: a small interface, so the
// coach knows neither the main screen nor the pages' insides.

#include <memory>
#include <string>

class QScrollArea;
class QWidget;

namespace tarrowen {

class MainScreen;

class CoachTargets {
 public:
  virtual ~CoachTargets() = default;
  /// Makes the Work page's cards and hire button (a page never shown has none yet).
  virtual void prepare_work() = 0;
  /// The Work page's first villager card, its Job button and the hire button (null while there is none).
  virtual QWidget* first_card() = 0;
  virtual QWidget* first_job_button() = 0;
  virtual QWidget* hire_button() = 0;
  /// The Work page's scroller.
  virtual QScrollArea* work_scroller() = 0;
  /// Scrolls the building's row into view on the Village page and pops it.
  virtual void show_building(const std::string& id) = 0;
  /// True while a villager sheet lies on the overlay, however it was opened.
  virtual bool villager_sheet_open() = 0;
};

/// The targets on `screen`'s pages and overlay.
std::unique_ptr<CoachTargets> coach_targets(MainScreen& screen);

}  // namespace tarrowen
