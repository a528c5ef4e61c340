// The main screen's feedback services for the pages: the top-bar targets of
// flights, village news, and what the overlay holds.
#include <QLabel>

#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/notices.hpp"
#include "core/numeric.hpp"
#include "shell/flying_effects.hpp"
#include "shell/main_screen.hpp"
#include "shell/news_sheet.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/prompt_dialog.hpp"
#include "shell/toast_card.hpp"
#include "shell/top_bar.hpp"

namespace tarrowen {

namespace {
std::string utf8(const QString& s) { return s.toStdString(); }
}  // namespace

QWidget* MainScreen::header_label(std::string_view id) {
  if (id == "gems") return _top->_gems;
  for (int k = 0; k < TopBar::CELLS; ++k)
    if (Defs::RESOURCES[static_cast<size_t>(k) + 1] == id) return _top->_res_labels[static_cast<size_t>(k)];
  return _top->_gold;
}

QPointF MainScreen::header_point(std::string_view id) {
  QWidget* w = header_label(id);
  return QPointF(w->mapToGlobal(w->rect().center()));
}

void MainScreen::notice(const QString& kind, const QString& text, const QString& go, const QString& arg,
                        const QString& key) {
  Notices::add(state(), utf8(kind), utf8(text), to_whole(env().unix_time()), utf8(key), utf8(go), utf8(arg));
  _refresh_bell(state());
}

bool MainScreen::overlay_busy() { return !_overlay->empty(); }

void MainScreen::_refresh_bell(GameState& s) {
  if (_top) _top->refresh_bell(s);
}

void MainScreen::toast(const QString& text, std::optional<ToastNote> note) {
  if (News::file_toast(state(), text, note, to_whole(env().unix_time()))) _refresh_bell(state());
  toasts_->show(text);
}

ToastCard* MainScreen::live_toast() const { return toasts_ ? toasts_->live() : nullptr; }

void MainScreen::fly(const QString& icon, QPointF from, QPointF to, int count, std::function<void()> land) {
  Effects::fly(_fx, icon, from, to, count, std::move(land));
}

void MainScreen::puff(QPointF at) { Effects::puff(_fx, at); }

void MainScreen::open_notices() { NewsSheet(*this).open(); }

void MainScreen::_open_achievements(std::function<void()>) {
  // What is earned by now is granted before anything is shown, and announced once the overlay is empty.
  for (Achievements::AchievementRow& a : Achievements::check(state())) _ach_waiting.push_back(std::move(a));
  // There is no achievements sheet to show yet: the overlay closes as after a row's action.
  _clear_overlay();
}

void MainScreen::open_prompt(const QString& title, const QString& text, int max_len,
                             std::function<void(const QString&)> done) {
  PromptDialog(*this).open(title, text, max_len, std::move(done));
}

}  // namespace tarrowen
