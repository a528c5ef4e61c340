// The main screen's feedback services for the pages: the top-bar targets of
// flights, toasts and news, and the achievements' announcement.
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/numeric.hpp"
#include "pages/page.hpp"
#include "pages/village/village_page.hpp"
#include "pages/work/work_page.hpp"
#include "platform/device.hpp"
#include "shell/achievements_panel.hpp"
#include "shell/flying_effects.hpp"
#include "shell/main_screen.hpp"
#include "shell/news_desk.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/prompt_dialog.hpp"
#include "shell/shell_texts.hpp"
#include "shell/toast_card.hpp"
#include "shell/top_bar.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"

namespace tarrowen {

// Passes what pages and sheets ask for on to the top bar, news desk, toasts, effects layer and
// Work page, so callers never hold those objects. Toasts and notices take the same route: the live
// game is read through state(), the entry is stamped with whole Unix seconds, and the news desk
// files it. An achievement announcement goes through toast() first and then decorates the card
// that toast() put up. After a game is swapped, game_replaced() resets what was remembered about
// the old one.
QWidget* MainScreen::header_label(std::string_view id) { return top_->label_for(id); }

// Gives the label's centre in global coordinates, so `id` must name a label the top bar has. An 80
// by 20 label whose corner is at (100, 30) gives (139, 39), as the integer centre of its rectangle
// is (39, 9).
QPointF MainScreen::header_point(std::string_view id) {
  QWidget* w = header_label(id);
  return QPointF(w->mapToGlobal(w->rect().center()));
}

void MainScreen::notice(const QString& kind, const QString& text, const QString& go, const QString& arg,
                        const QString& key) {
  news_->notice(state(), kind, text, go, arg, key, to_whole(env().unix_time()));
}

bool MainScreen::overlay_busy() { return !overlay_->empty(); }

// The note goes only to the news desk; the card on screen gets just the text.
void MainScreen::toast(const QString& text, std::optional<ToastNote> note) {
  news_->file_toast(state(), text, note, to_whole(env().unix_time()));
  toasts_->show(text);
}

ToastCard* MainScreen::live_toast() const { return toasts_ ? toasts_->live() : nullptr; }

void MainScreen::fly(const QString& icon, QPointF from, QPointF to, int count, std::function<void()> land) {
  Effects::fly(fx_, icon, from, to, count, std::move(land));
}

void MainScreen::puff(QPointF at) { Effects::puff(fx_, at); }

// Without a Work page nothing opens and `back` is dropped.
void MainScreen::open_jobs(int i, std::function<void()> back) {
  if (work_) work_->open_jobs(state(), i, std::move(back));
}

void MainScreen::show_building(std::string_view id) {
  if (auto* village = qobject_cast<VillagePage*>(page(Kit::PAGE_VILLAGE)))
    village->show_building(std::string(id));
}

void MainScreen::open_balance() {
  if (work_) work_->open_balance();
}

// Kept in the shared shell memory, not in this screen, so it outlives a rebuild of the screen.
PageMemory& MainScreen::memory() { return services_.memory->pages; }

void MainScreen::open_achievements(std::function<void()> from) {
  // What is earned by now is granted before anything is shown, and announced once the overlay is empty.
  services_.gm->check_achievements();
  AchievementsPanel::open(*this, std::move(from));
}

void MainScreen::open_prompt(const QString& title, const QString& text, int max_len,
                             std::function<void(const QString&)> done) {
  PromptDialog(*this).open(title, text, max_len, std::move(done));
}

void MainScreen::game_replaced() {
  // As on a fresh start: the new game's open jobs and offers are no news, nor is the old game's unannounced.
  game_news_.forget();
  // Hidden pages are invalidated too, since they also drew the old game.
  for (Page* p : pages_) p->invalidate();
  news_->refresh_bell(state());
  cadence_.slow_next();
  go_page(Kit::PAGE_VILLAGE);
}

void MainScreen::announce_achievements(const std::vector<Achievements::AchievementRow>& got) {
  if (got.empty()) return;
  const QString text = ShellText::announcement(got);
  ToastNote note;
  note.k = QStringLiteral("ach");
  note.go = QStringLiteral("achievements");
  note.seen = false;
  toast(text, note);
  // toast() has just run, so the live card is the one carrying this text.
  ToastCard* card = toasts_->live();
  if (card) {
    IconView* star = Icons::rect(QStringLiteral("star"), 28);
    star->setObjectName(QStringLiteral("toast_star"));
    // A press on the star falls through to the card beneath it.
    star->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->row()->insertWidget(1, star, 0, Qt::AlignVCenter);
    card->text()->setMinimumWidth(256);
    QPointer<IconView> guard(star);
    // The pop waits for the length of a fade, in milliseconds: 0.2 s would give 200. With the star
    // as the timer's context, nothing fires once the card and its star are gone.
    QTimer::singleShot(static_cast<int>(Kit::MOTION.fade * 1000.0), star, [guard] {
      if (guard) Kit::pop(guard);
    });
    // The star and the minimum width were added after the card was shown, so it has to be laid out
    // again.
    toasts_->relayout();
  }
  Sound::play("collect");
}

}  // namespace tarrowen
