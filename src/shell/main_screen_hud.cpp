// The main screen's feedback services for the pages: the top-bar targets of
// flights, village news, and what the overlay holds.
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

#include "core/env.hpp"
#include "core/game_manager.hpp"
#include "core/notices.hpp"
#include "core/numeric.hpp"
#include "pages/page.hpp"
#include "pages/village/village_page.hpp"
#include "pages/work/work_page.hpp"
#include "platform/device.hpp"
#include "shell/achievements_panel.hpp"
#include "shell/flying_effects.hpp"
#include "shell/import_sheet.hpp"
#include "shell/main_screen.hpp"
#include "shell/news_sheet.hpp"
#include "shell/overlay_layer.hpp"
#include "shell/prompt_dialog.hpp"
#include "shell/settings_sections.hpp"
#include "shell/shell_texts.hpp"
#include "shell/shop_panel.hpp"
#include "shell/stats_sheet.hpp"
#include "shell/toast_card.hpp"
#include "shell/top_bar.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/sound.hpp"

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

PageMemory& MainScreen::memory() {
  if (!services_.pages) services_.pages = std::make_shared<PageMemory>();
  return *services_.pages;
}

void MainScreen::open_notices() { NewsSheet(*this).open(); }

void MainScreen::open_achievements(std::function<void()> from) {
  // What is earned by now is granted before anything is shown, and announced once the overlay is empty.
  for (Achievements::AchievementRow& a : Achievements::check(state())) _ach_waiting.push_back(std::move(a));
  auto* panel = new AchievementsPanel();
  panel->build(*this);
  open_panel(QStringLiteral("Achievements"), panel, std::move(from), 480, 0.8);
}

void MainScreen::open_prompt(const QString& title, const QString& text, int max_len,
                             std::function<void(const QString&)> done) {
  PromptDialog(*this).open(title, text, max_len, std::move(done));
}

void MainScreen::_open_stats() { StatsSheet(*this).open(); }

bool MainScreen::_confirm_import() {
  const QClipboard* clip = QGuiApplication::clipboard();
  return ImportSheet(*this).open(clip ? clip->text() : QString());
}

void MainScreen::_confirm_reset() { ImportSheet(*this).open_reset(); }

void MainScreen::_game_replaced() {
  // As on a fresh start: the new game's open jobs and offers are no news, nor is the old game's unannounced.
  _unlock_mask = -1;
  _spec_offers = -1;
  _ach_waiting.clear();
  for (Page* p : _pages) p->invalidate();
  _refresh_bell(state());
  cadence.slow_next();
  go_page(Kit::PAGE_VILLAGE);
}

void MainScreen::_announce_achievements(const std::vector<Achievements::AchievementRow>& got) {
  if (got.empty()) return;
  const QString text = ShellText::announcement(got);
  ToastNote note;
  note.k = QStringLiteral("ach");
  note.go = QStringLiteral("achievements");
  note.seen = false;
  toast(text, note);
  ToastCard* card = toasts_->live();
  if (card) {
    IconView* star = Icons::rect(QStringLiteral("star"), 28);
    star->setObjectName(QStringLiteral("toast_star"));
    star->setAttribute(Qt::WA_TransparentForMouseEvents);
    card->row()->insertWidget(1, star, 0, Qt::AlignVCenter);
    card->text()->setMinimumWidth(256);
    QPointer<IconView> guard(star);
    QTimer::singleShot(static_cast<int>(Kit::MOTION.fade * 1000.0), star, [guard] {
      if (guard) Kit::pop(guard);
    });
    toasts_->relayout();
  }
  Sound::play("collect");
}

QString MainScreen::_feedback_mail() {
  return ShellText::feedback_mail(state(), QString::fromUtf8(ShellText::SUPPORT_ADDRESS),
                                  QString::fromUtf8(Platform::version()), QSysInfo::prettyProductName());
}

void MainScreen::_send_feedback() { QDesktopServices::openUrl(QUrl(_feedback_mail(), QUrl::StrictMode)); }

QString MainScreen::_date(int64_t unix) { return ShellText::date(unix); }

QString MainScreen::_goal_num(double n) { return ShellText::goal_num(n); }

}  // namespace tarrowen
