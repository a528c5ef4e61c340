#pragma once
// The first screen: a still background, the game's icon gently bobbing and a
// thin progress bar while the main screen's resources load in the background,
// then the hand-over to the main screen, never before 0.7 s.

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <thread>

namespace tarrowen {

/// The boot splash. It owns its background load and is freed after the switch.
class BootSplash : public QWidget {
  Q_OBJECT
 public:
  static constexpr double DESIGN_W = 1080.0, DESIGN_H = 1920.0;  ///< the portrait design canvas
  static constexpr double ICON_X = 284.0, ICON_Y = 584.0, ICON_SIZE = 512.0;
  static constexpr double BAR_X = 360.0, BAR_Y = 1180.0, BAR_W = 360.0, BAR_H = 12.0;
  static constexpr double MIN_SECONDS = 0.7;
  /// The splash background colour of the packaging.
  static constexpr const char* BACKGROUND = "#F3E6CF";
  static constexpr const char* TRACK = "#2E2034";
  static constexpr const char* FILL = "#C8553D";

  /// The load's state as the splash polls it once per frame.
  enum class Status { Loading, Loaded, Failed };
  /// The background work: reports progress 0..1 through `progress`; throws on failure.
  using Work = std::function<void(std::atomic<double>& progress)>;

  /// `calm`: the saved game asks for reduced motion. `work` runs on its own
  /// thread (null: nothing to load); `done(failed)` is called once, on the
  /// main thread, when the splash switches.
  BootSplash(bool calm, Work work, std::function<void(bool failed)> done, QWidget* parent = nullptr);
  ~BootSplash() override;

  /// One frame of `d` seconds.
  void tick(double d);

  double t() const { return t_; }
  double shown() const { return shown_; }
  bool switched() const { return switched_; }
  Status status() const { return static_cast<Status>(status_.load()); }
  /// The icon's and the bar's rectangles in the current window (tests).
  QRectF icon_rect() const;
  QRectF track_rect() const;

  /// The default background work: registers the game's fonts.
  static void prepare(std::atomic<double>& progress);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  double scale() const;
  QPointF offset() const;
  const QPixmap& background();
  const QPixmap& icon();

  bool calm_;
  std::function<void(bool)> done_;
  std::thread worker_;
  std::atomic<int> status_{0};
  std::atomic<double> progress_{0.0};
  double t_ = 0.0;
  double shown_ = 0.0;
  bool switched_ = false;
  QPixmap bg_cache_, icon_cache_, bg_file_, icon_file_;
  QSize bg_for_;
  QString title_family_;
};

/// The game icon drawn in code at `px` pixels (a picture file takes its place when shipped).
QPixmap draw_game_icon(int px);

}  // namespace tarrowen
