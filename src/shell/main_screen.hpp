#pragma once
// The main screen: the one screen the player uses after the splash. It owns
// the frame (top bar, three page slots in scrollers, the coach slot, the tab
// bar, and the effects, leaving and overlay layers), polls the live game every
// 0.1 s with a slower pass about once a second, and answers the back key.
// Pages, sheets and the coach hold it as their Hud; what it offers them is
// done by parts of its own (the sheet host, the news desk, the theme switch),
// and the shell's own sheets open themselves through it.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/achievements.hpp"
#include "core/game_manager.hpp"
#include "pages/hud.hpp"
#include "shell/dev_args.hpp"
#include "shell/game_news.hpp"
#include "shell/hints.hpp"
#include "shell/refresh_cadence.hpp"
#include "shell/screen_options.hpp"
#include "shell/shell_services.hpp"
#include "shell/theme_switch.hpp"
#include "ui/kit.hpp"

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace tarrowen {

class GuideCoach;
class NewsDesk;
class Notify;
class OverlayLayer;
class SheetHost;
class Page;
class TopBar;
class Toasts;
class ToastCard;
class WorkPage;
struct GameState;

/// The main screen. One exists at a time; the whole-run services outlive it.
class MainScreen : public QWidget, public Hud, public Kit::InfoHost {
  Q_OBJECT
 public:
  static constexpr double UI_REFRESH = RefreshCadence::UI_REFRESH;
  static constexpr int BASE_MARGIN = 12;
  static constexpr const char* TABS[3] = {"Village", "Work", "Ages"};

  /// Builds the whole screen (start-up steps 1 to 13). `args` are the developer
  /// arguments (empty in release builds); a reload after a text-size change reads none.
  MainScreen(ShellServices services, DevArgs::Record args = {}, QWidget* parent = nullptr);
  ~MainScreen() override;

  /// One frame of `dt` seconds: ends a touch hold that is over, then the UI tick when due.
  void frame(double dt);
  /// The system's back request.
  void back();
  /// True once frames are no longer taken (the screen is being replaced).
  bool stopped() const { return stopped_; }

  // ---- the Hud: what pages, cards and sheets ask of the screen
  void open_panel(const QString& title, QWidget* content, std::function<void()> back = {}, int min_h = 0,
                  double share = 0.66, int scroll_to = 0) override;
  void open_sheet(const QString& title, const std::vector<OptionRow>& options,
                  std::function<void()> back = {}) override;
  void open_info(const QString& title, const QString& body) override;
  void open_prompt(const QString& title, const QString& text, int max_len,
                   std::function<void(const QString&)> done) override;
  void open_card(QWidget* card, std::function<void()> close) override;
  void open_villager(int i, std::function<void()> back = {}) override;
  void open_jobs(int i, std::function<void()> back = {}) override;
  void show_building(std::string_view id) override;
  void open_balance() override;
  PageMemory& memory() override;
  void toast(const QString& text, std::optional<ToastNote> note = ToastNote{}) override;
  void fly(const QString& icon, QPointF from, QPointF to, int count,
           std::function<void()> land = {}) override;
  QPointF header_point(std::string_view id) override;
  QWidget* header_label(std::string_view id) override;
  void puff(QPointF at) override;
  void notice(const QString& kind, const QString& text, const QString& go = {}, const QString& arg = {},
              const QString& key = {}) override;
  void go_page(int i) override;
  bool overlay_busy() override;
  void clear_overlay(bool animate = true) override;
  QWidget* fx_layer() override { return fx_; }

  // ---- pages and tabs
  /// Shows page i without touching the Work page's view.
  void show_page(int i);
  /// Brings page i's scroller to the top.
  void scroll_top(int i);
  /// A press on tab i.
  void tab_pressed(int i);

  // ---- what the shell's own screens ask of it
  /// Grants what has been earned by now and opens the achievements sheet, `from` its back step.
  void open_achievements(std::function<void()> from = {}) override;
  /// The live toast, or null.
  ToastCard* live_toast() const;
  /// The welcome-back card of `summary` (the pending one at start-up, and every catch-up after).
  void on_offline(const GameManager::Away& summary);
  /// After an import or a start-over: the screen forgets what it knew of the old game.
  void game_replaced();
  /// The toast for newly earned achievements.
  void announce_achievements(const std::vector<Achievements::AchievementRow>& got);
  /// The full-screen celebration of a new age or colony.
  void celebrate_era(const QString& era_name, int64_t crowns);

  // ---- what other screens read
  /// The live game, read afresh at every use (an import or a start-over replaces it).
  GameState& state();
  /// The game manager (never null in the game; null only for a bare screen in tests).
  GameManager* game() const { return services_.gm; }
  /// The reminder service, or null.
  Notify* notify() const { return services_.notify; }
  /// What this screen leaves for the next one over the same game.
  ShellMemory& shell_memory() const { return *services_.memory; }
  /// The sheets on the overlay.
  SheetHost& sheets() const { return *sheets_; }
  /// The village news and its bell.
  NewsDesk& news() const { return *news_; }
  /// Page i (0..2), its scroller and its tab.
  Page* page(int i) const { return pages_[static_cast<size_t>(std::clamp(i, 0, 2))]; }
  QScrollArea* scroller(int i) const { return scrolls_[static_cast<size_t>(std::clamp(i, 0, 2))]; }
  QAbstractButton* tab(int i) const { return nav_[static_cast<size_t>(std::clamp(i, 0, 2))]; }
  /// The overlay layer (sheets, dialogs, prompts, cards).
  OverlayLayer* overlay() const { return overlay_; }
  /// The top bar.
  TopBar* top_bar() const { return top_; }
  /// The title of the open bottom sheet ("" when none is open).
  QString sheet_title() const;
  /// Index of the visible page.
  int current_page() const { return current_; }
  /// Nothing on show changes more often than the village picture: the Village
  /// page with nothing over it (a tween asks for every frame by itself).
  bool calm() const;
  /// The 0.1 s tick and the slow pass's count.
  const RefreshCadence& cadence() const { return cadence_; }
  /// The first-steps coach last put on the screen (none once it is gone): asked
  /// for in every frame, so it is kept instead of searched for.
  GuideCoach* coach() const;
  void keep_coach(GuideCoach* c);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void build_frame();
  void apply_era(GameState& s);
  void ui_tick();
  void slow_pass(GameState& s);
  void page_in(QScrollArea* page);
  void apply_safe_area();
  void tell_save_failure();
  void tell_load_notice();
  void take_shot();

  ShellServices services_;
  DevArgs::Record args_;
  QPointer<GuideCoach> coach_;
  RefreshCadence cadence_;
  ThemeSwitch theme_{*this};
  ScreenOptions options_{services_.clock};
  TopBar* top_ = nullptr;
  std::array<Page*, 3> pages_{};
  std::array<QScrollArea*, 3> scrolls_{};
  std::array<QAbstractButton*, 3> nav_{};
  WorkPage* work_ = nullptr;
  OverlayLayer* overlay_ = nullptr;
  OverlayLayer* leaving_ = nullptr;
  QWidget* fx_ = nullptr;
  Dot* ages_dot_ = nullptr;
  int current_ = 0;
  double safe_bottom_ = 0.0;
  std::unique_ptr<SheetHost> sheets_;
  std::unique_ptr<NewsDesk> news_;
  GameNews game_news_{*this};
  std::unique_ptr<Toasts> toasts_;
  /// The welcome-back card on show and its summary.
  struct AwayCard {
    GameManager::Away summary;
    QPointer<QWidget> card;
  } away_;
  /// Cleared when the screen goes: the game manager's listeners outlive it.
  std::shared_ptr<MainScreen*> alive_;
  Hints::Pacer hints_;
  bool save_failure_told_ = false;
  QVBoxLayout* margin_ = nullptr;
  /// The page entrance in flight.
  struct Entrance {
    QPointer<QVariantAnimation> tween;
    QPointer<QScrollArea> page;
    int rest_y = 0;
  } entrance_;
  bool stopped_ = false;
  /// The developer screenshot: frames left before it is taken, and where it goes.
  struct Shot {
    int left = -1;
    QString path;
  } shot_;
};

}  // namespace tarrowen
