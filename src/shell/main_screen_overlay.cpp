// The main screen's overlay services: the sheet host does the sheets, the
// screen adds the villager sheet and clearing.
#include <utility>

#include "core/game_manager.hpp"
#include "pages/villager/villager_sheet.hpp"
#include "shell/main_screen.hpp"
#include "shell/sheet_host.hpp"

namespace tarrowen {

void MainScreen::open_panel(const QString& title, QWidget* content, std::function<void()> back, int min_h,
                            double share, int scroll_to) {
  sheets_->open_panel(title, content, std::move(back), min_h, share, scroll_to);
}

void MainScreen::open_sheet(const QString& title, const std::vector<OptionRow>& options,
                            std::function<void()> back) {
  sheets_->open_sheet(title, options, std::move(back));
}

void MainScreen::open_info(const QString& title, const QString& body) { sheets_->open_info(title, body); }

void MainScreen::open_card(QWidget* card, std::function<void()> close) {
  sheets_->open_card(card, std::move(close));
}

void MainScreen::clear_overlay(bool animate) { sheets_->clear(animate); }

QString MainScreen::sheet_title() const { return sheets_->title(); }

void MainScreen::open_villager(int i, std::function<void()> back) {
  if (!services_.gm) return;
  VillagerInfo::open(*services_.gm, *this, i, std::move(back));
}

}  // namespace tarrowen
