#pragma once
// One rule for telling a tap from a drag, shared by every surface that takes
// taps where a scroll could also start (drawn views, villager cards, chronicle
// rows, list rows) and by the application-wide drag filter.

#include <QPointF>

namespace tarrowen {

/// Follows one press to its release. The press is a tap only when the finger
/// never strayed more than SLOP px from the press point (coming back does not
/// count) and no drag scroll started meanwhile. Points are in any one
/// coordinate system that does not move with the content (screen coordinates).
class TapTracker {
 public:
  /// px a finger may stray from its press point and still tap; also where a drag starts.
  static constexpr double SLOP = 10.0;

  TapTracker() = default;
  ~TapTracker();
  TapTracker(const TapTracker&) = delete;
  TapTracker& operator=(const TapTracker&) = delete;

  /// A finger went down at `p`.
  void press(QPointF p);
  /// The finger is now at `p`.
  void move(QPointF p);
  /// The finger lifted at `p`: true when the press was a tap. Ends the press either way.
  bool release(QPointF p);
  /// This press can no longer be a tap (a drag scroll took it over).
  void cancel();

  /// True between a press and its release.
  bool active() const { return active_; }
  /// True once the press went further than SLOP or was cancelled.
  bool spoiled() const { return spoiled_; }
  /// Where the current (or last) press began.
  QPointF press_point() const { return from_; }

  /// Cancels every press in progress on any tracker: the drag filter calls it when a drag starts.
  static void cancel_all();

 private:
  void check(QPointF p);
  void enlist();
  void delist();

  QPointF from_;
  bool active_ = false;
  bool spoiled_ = false;
  TapTracker* next_ = nullptr;  // the chain of trackers with a press in progress
};

}  // namespace tarrowen
