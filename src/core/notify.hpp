#pragma once
// The reminder: one local notification when the villagers' offline shift ends,
// withdrawn as soon as the game comes back. The scheduler is the platform's;
// where there is none (desktop), the service stays inactive and does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace tarrowen {

struct GameState;

/// What the reminder needs of a platform's local-notification scheduler.
class NotificationScheduler {
 public:
  virtual ~NotificationScheduler() = default;
  /// Starts initialising; `ready` is called once it is done (possibly at once).
  virtual void initialise(std::function<void()> ready) = 0;
  virtual void create_channel(std::string_view id, std::string_view name, std::string_view description) = 0;
  /// Cancels a notification by id, pending or shown.
  virtual void cancel(int id) = 0;
  virtual bool permission_granted() = 0;
  /// Asks the system (and so the player) for the permission to post.
  virtual void request_permission() = 0;
  /// Shows a notification once, `delay_seconds` from now, also while the game is not running.
  virtual void schedule(int id, std::string_view channel, std::string_view small_icon, std::string_view title,
                        std::string_view text, int64_t delay_seconds) = 0;
};

/// The reminder service. Inactive (every operation a no-op) without a scheduler.
class Notify {
 public:
  static constexpr std::string_view SERVICE_NAME = "Notify";
  static constexpr std::string_view CHANNEL_ID = "village";
  static constexpr std::string_view CHANNEL_NAME = "Village";
  static constexpr std::string_view CHANNEL_DESCRIPTION = "When your villagers stop working";
  static constexpr int FULL_ID = 1;
  static constexpr std::string_view SMALL_ICON = "ic_notification";
  static constexpr std::string_view TITLE = "Your village is waiting";
  static constexpr std::string_view TEXT =
      "Your villagers have finished their shift. Come back to start a new one!";

  /// Starts the service: with a scheduler it initialises it, then makes the
  /// channel and withdraws a reminder left from an earlier run; without, it stays inactive.
  explicit Notify(std::unique_ptr<NotificationScheduler> scheduler = nullptr);

  bool active() const { return scheduler_ != nullptr; }
  /// True while the scheduler has finished initialising.
  bool ready() const { return ready_; }
  /// Whether the game may ask about notifications now.
  bool can_ask(const GameState& s) const;
  /// Requests the permission when active and not yet granted.
  void ask_permission();
  /// Leaving: schedules the reminder `offline_cap_seconds` ahead when wanted and allowed.
  void app_paused(const GameState& s, int64_t offline_cap_seconds);
  /// Coming back: withdraws the reminder.
  void app_resumed();

 private:
  void on_initialised();

  std::unique_ptr<NotificationScheduler> scheduler_;
  bool ready_ = false;
};

}  // namespace tarrowen
