#pragma once
// The service that owns the one live game for the whole run: it loads it,
// advances it in fixed 0.1 s steps from the frame updates, turns time away
// into an offline catch-up, autosaves with backup rotation and answers the
// application's lifecycle. Knows nothing of any toolkit: the application
// calls update() every frame and the lifecycle operations from its events.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_events.hpp"
#include "core/game_state.hpp"
#include "core/settings.hpp"
#include "core/simulation/offline.hpp"

namespace tarrowen {

class Notify;

class GameManager {
 public:
  static constexpr std::string_view SERVICE_NAME = "GameManager";
  static constexpr double TICK = 0.1;
  static constexpr double AUTOSAVE_SECONDS = 30.0;
  static constexpr double BACKUP_SECONDS = 300.0;
  static constexpr double GAP_SECONDS = 5.0;
  /// The most frame time one update simulates; the rest is dropped.
  static constexpr double MAX_FRAME_SECONDS = 1.0;

  using Away = std::shared_ptr<const AwaySummary>;

  /// How the latest save went, for the shell's one warning per failure streak.
  struct SaveOutcome {
    bool ok = true;               ///< the game is in place on disk
    std::string reason;           ///< why not, in the system's words; empty when ok
    bool streak_started = false;  ///< this failure follows a save that worked (or none yet)
  };

  /// What the start did when the main save could not be used as it was, for
  /// the player to be told once.
  struct LoadNotice {
    std::string loaded;    ///< the file the village came from; empty when a new one was started
    int64_t saved_at = 0;  ///< the loaded village's last simulated second (0 for a new one)
    std::string kept;      ///< where the unread file is kept ("save.damaged.json", "save.newer.json")
    bool newer = false;    ///< that file was written by a newer version of the game
  };

  /// `folder` is the per-user data folder; `notify` the reminder service (may be null).
  explicit GameManager(std::filesystem::path folder, Notify* notify = nullptr);

  /// Loads the saved game (a new one when none loads), then catches up to now.
  void start();

  /// The live game. Replaced whole by reset_game and by an import.
  GameState state;
  /// False only in the debug demo: nothing is written and the gap catch-up is skipped.
  bool saving_enabled = true;
  /// The welcome-back summary waiting to be seen, or null. Compared by identity.
  Away away;
  /// Set by start() when the main save was damaged or written by a newer
  /// version; the shell tells the player and clears it.
  std::optional<LoadNotice> load_notice;

  /// Per frame: delta is the frame time in seconds; the wall clock comes from env().
  void update(double delta);
  /// Writes the game (rotating the backups when asked, and always at the first
  /// save after a load). A failure keeps the game running; the next save tries again.
  void save(bool rotate = false);
  /// The outcome of the latest save that was attempted.
  const SaveOutcome& last_save() const { return last_save_; }
  /// Saves, then schedules the reminder at the end of the offline shift.
  void leaving();
  /// Starts over, keeping the settings and the Amber items.
  void reset_game();
  /// Simulates the time away up to `now` (unix seconds with fraction).
  AwaySummary catch_up(double now);
  /// The welcome-back card of `summary` was closed.
  void away_seen(const Away& summary);
  /// last_saved_unix = max(itself, whole part of the latest simulated wall time).
  void _stamp();

  // Lifecycle events of the application.
  void on_paused() { leaving(); }
  void on_close_requested() { leaving(); }
  void on_focus_lost() { save(); }
  void on_resumed();

  /// Advances to the next age, or founds the next colony after the last one, when
  /// the ticket is met: the chronicle line and the event follow. False changes nothing.
  bool advance();
  /// Grants what has been earned by now (before the achievements are shown).
  void check_achievements();
  /// The events since the last take, oldest first; the list is empty afterwards.
  std::vector<GameEvent> take_events() { return events_.take(); }
  const GameEvents& events() const { return events_; }
  /// The state was replaced (an import, the demo): what it holds now is no news.
  void game_replaced();
  /// Told of every settings change the screens make through it.
  Settings::Changes settings_changes;

  const std::filesystem::path& folder() const { return folder_; }
  double sim_wall() const { return sim_wall_; }
  double since_save() const { return since_save_; }
  double since_backup() const { return since_backup_; }
  double acc() const { return acc_; }

 private:
  std::filesystem::path folder_;
  Notify* notify_;
  double acc_ = 0.0;
  double since_save_ = 0.0;
  double since_backup_ = 0.0;
  double sim_wall_ = 0.0;
  GameEvents events_;
  EventWatch watch_;
  int steps_ = 0;  // steps since the last once-a-second pass
  // The loaded game's file becomes the first backup at the first save, so even
  // a short session leaves one.
  bool rotate_next_ = false;
  // A main file that failed to load, kept aside before the first save: its
  // bytes, or (too large to read) a rename.
  bool damaged_main_ = false;
  std::optional<std::string> damaged_bytes_;
  SaveOutcome last_save_;
};

}  // namespace tarrowen
