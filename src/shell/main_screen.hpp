#pragma once
// The main screen: the one screen the player uses after the splash. It owns
// the frame (top bar, three page slots in scrollers, the coach slot, the tab
// bar, and the effects, leaving and overlay layers), polls the live game every
// 0.1 s with a slower pass about once a second, rebuilds its theme when the
// age, the palette or the text scale changes, and answers the back key. Pages,
// sheets and the coach hold it as their Hud and call its services; the
// shell's own sheets are classes of their own that it opens.

#include <QColor>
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
#include "core/simulation/amounts.hpp"
#include "pages/hud.hpp"
#include "shell/dev_args.hpp"
#include "shell/hints.hpp"
#include "shell/news_feed.hpp"
#include "shell/refresh_cadence.hpp"
#include "shell/shell_services.hpp"
#include "ui/kit.hpp"

class QAbstractButton;
class QButtonGroup;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;

namespace tarrowen {

class Notify;
class OverlayLayer;
class Page;
class TopBar;
class Toasts;
class ToastCard;
class TouchScroll;
class WorkPage;
struct GameState;

namespace test {
struct MainScreenSeam;
}

/// The main screen. One exists at a time; the whole-run services outlive it.
class MainScreen : public QWidget, public Hud {
  Q_OBJECT
 public:
  static constexpr double UI_REFRESH = RefreshCadence::UI_REFRESH;
  static constexpr int BASE_MARGIN = 12;
  static constexpr double TOUCH_FPS_HOLD = 1.5;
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
  QWidget* fx_layer() override { return _fx; }

  // ---- pages and tabs
  /// Shows page i without touching the Work page's view.
  void _show_page(int i);
  /// Brings page i's scroller to the top.
  void _scroll_top(int i);
  /// A new dot placed on `w` (the Ages tab's marker).
  Dot* _badge(QWidget* w);
  /// A press on tab i.
  void tab_pressed(int i);

  // ---- overlay services of the shell's own screens
  /// The settings sheet at `section`, at its remembered offset.
  void _open_settings(const QString& section = "");
  /// Stores the open settings sheet's offset × ratio for its next opening.
  void remember_settings_scroll(double ratio = 1.0);
  /// The credits sheet and the licence sheets behind it.
  void _open_credits();
  /// The village news sheet (the bell, the news argument, the back step of what it leads to).
  void open_notices();
  /// Brings the bell's badge up to date.
  void _refresh_bell(GameState& s);
  /// Grants what has been earned by now and opens the achievements sheet, `from` its back step.
  void open_achievements(std::function<void()> from = {}) override;
  /// The live toast, or null.
  ToastCard* live_toast() const;
  /// The welcome-back card of `summary` (the pending one at start-up, and every catch-up after).
  void _on_offline(const GameManager::Away& summary);
  /// The "Village stats" sheet, back to the settings.
  void _open_stats();
  /// Loading the save code on the clipboard, after a confirmation. False when the clipboard holds no
  /// code it can load: over a bare screen that toasts, under a sheet the caller shows it.
  bool _confirm_import();
  /// Starting over, after a confirmation.
  void _confirm_reset();
  /// After an import or a start-over: the screen forgets what it knew of the old game.
  void _game_replaced();
  /// The toast for newly earned achievements.
  void _announce_achievements(const std::vector<Achievements::AchievementRow>& got);
  /// The feedback mail link, and opening it with the system's link opener.
  QString _feedback_mail();
  void _send_feedback();
  /// The achievements sheet's formats of a date and a goal number.
  static QString _date(int64_t unix);
  static QString _goal_num(double n);
  /// The full-screen celebration of a new age or colony.
  void _celebrate_era(const QString& era_name, int64_t crowns);
  /// Adds a dim to the overlay and returns it; `colour` replaces its black at 55 %.
  QWidget* _dim(bool tap_closes = true, QColor colour = {});
  /// Fits a scroll area's height to its content two frames later.
  void _fit_scroll(QScrollArea* scroll, QWidget* content, double share, int scroll_to = 0);
  /// Places a bottom-anchored element of the overlay `y` px below its resting place.
  void _place(double y, QWidget* element, double rest = 0.0);

  // ---- what other screens read
  /// The live game, read afresh at every use (an import or a start-over replaces it).
  GameState& state();
  /// The game manager (never null in the game; null only for a bare screen in tests).
  GameManager* game() const { return services_.gm; }
  /// The reminder service, or null.
  Notify* notify() const { return services_.notify; }
  /// Page i (0..2), its scroller and its tab.
  Page* page(int i) const { return _pages[static_cast<size_t>(std::clamp(i, 0, 2))]; }
  QScrollArea* scroller(int i) const { return _scrolls[static_cast<size_t>(std::clamp(i, 0, 2))]; }
  QAbstractButton* tab(int i) const { return _nav[static_cast<size_t>(std::clamp(i, 0, 2))]; }
  /// The overlay layer (sheets, dialogs, prompts, cards).
  OverlayLayer* overlay() const { return _overlay; }
  /// The top bar.
  TopBar* top_bar() const { return _top; }
  /// The title of the open bottom sheet ("" when none is open).
  QString sheet_title() const;
  /// Index of the visible page.
  int current_page() const { return _current; }
  /// The bottom safe-area inset in interface units.
  double safe_bottom() const { return _safe_bottom; }
  /// The 0.1 s tick and the slow pass's count.
  RefreshCadence cadence;
  /// The drag scrolling of this screen.
  TouchScroll* touch() const { return touch_; }

  // Process-wide values that survive a reload of the main screen.
  static inline bool _reopen_settings = false;
  static inline QString _settings_section;
  static inline int _settings_scroll = 0;

  /// The theme key: age index | bg colour of the palette in force | text scale.
  static QString _key(const GameState& s);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend struct test::MainScreenSeam;

  void build_theme(const GameState& s, double scale);
  void build_frame();
  void apply_options(const Json& settings);
  void _apply_era(GameState& s);
  void ui_tick();
  void slow_pass(GameState& s);
  void _page_in(QScrollArea* page);
  void apply_safe_area();
  void touched();
  void schedule_dev_sheets();
  void _tell_save_failure();
  void _tell_load_notice();
  void start_shot();

  static inline MainScreen* info_owner_ = nullptr;
  ShellServices services_;
  DevArgs::Record args_;
  TopBar* _top = nullptr;
  std::array<Page*, 3> _pages{};
  std::array<QScrollArea*, 3> _scrolls{};
  std::array<QAbstractButton*, 3> _nav{};
  WorkPage* work_ = nullptr;
  OverlayLayer* _overlay = nullptr;
  OverlayLayer* _leaving = nullptr;
  QWidget* _fx = nullptr;
  Dot* _ages_dot = nullptr;
  int _current = 0;
  double _safe_bottom = 0.0;
  QString _sheet_title;
  QPointer<QScrollArea> _sheet_scroll;
  std::function<void()> _sheet_back;
  QString _theme_key;
  double _built_scale = 1.0;
  int64_t _unlock_mask = -1;
  int64_t _spec_offers = -1;
  std::vector<Achievements::AchievementRow> _ach_waiting;
  std::unique_ptr<Toasts> toasts_;
  GameManager::Away _away_summary;
  QPointer<QWidget> _away_card;
  /// Cleared when the screen goes: the game manager's listeners outlive it.
  std::shared_ptr<MainScreen*> alive_;
  News::Watch _watch;
  Hints::Pacer _hints;
  bool save_failure_told_ = false;
  double _touch_fps_until = 0.0;
  QVBoxLayout* margin_ = nullptr;
  QButtonGroup* tabs_ = nullptr;
  TouchScroll* touch_ = nullptr;
  QPointer<QVariantAnimation> page_tw_;
  QPointer<QScrollArea> page_sc_;
  int page_y_ = 0;
  uint64_t options_hash_ = 0;
  bool stopped_ = false;
  int shot_left_ = -1;
  QString shot_path_;
  Simulation::Amounts rates_{};
};

}  // namespace tarrowen
