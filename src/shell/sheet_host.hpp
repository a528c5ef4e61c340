#pragma once
// The sheets of a screen's overlay: bottom sheets with a title, a back step
// and a Close button, choice sheets, the info dialog, full-screen cards, the
// dim under them, and clearing them all with a fade.

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "ui/option_row.hpp"

class QScrollArea;
class QWidget;

namespace tarrowen {

class OverlayLayer;

class SheetHost {
 public:
  /// Sheets on `overlay` over `screen`; what is cleared fades out on `leaving`. `safe_bottom` is the bottom
  /// inset in interface units, which a sheet keeps clear.
  SheetHost(QWidget& screen, OverlayLayer& overlay, OverlayLayer& leaving,
            std::function<double()> safe_bottom);

  /// Shows `content` (taken over) in a bottom sheet titled `title`; reopened under the same title it keeps
  /// its scroll offset. `back`, when given, is its "‹ Back" step.
  void open_panel(const QString& title, QWidget* content, std::function<void()> back = {}, int min_h = 0,
                  double share = 0.66, int scroll_to = 0);
  /// A choice sheet of rows; a row runs its action and then the overlay clears.
  void open_sheet(const QString& title, const std::vector<OptionRow>& options,
                  std::function<void()> back = {});
  /// The info dialog for a help text, laid on top of whatever is open.
  void open_info(const QString& title, const QString& body);
  /// Lays a full-screen card on top; `close` is what the back key runs while it is topmost.
  void open_card(QWidget* card, std::function<void()> close);
  /// Empties the overlay, fading its elements out unless `animate` is false.
  void clear(bool animate = true);
  /// Adds a dim to the overlay and returns it; `colour` replaces its black at 55 %.
  QWidget* dim(bool tap_closes = true, QColor colour = {});
  /// Fits a scroll area's height to its content two frames later.
  void fit_scroll(QScrollArea* scroll, QWidget* content, double share, int scroll_to = 0);
  /// Places a bottom-anchored element of the overlay `y` px below its resting place.
  static void place(double y, QWidget* element, double rest = 0.0);

  /// The title of the open bottom sheet ("" when none is open).
  QString title() const;
  /// The open bottom sheet's scroller, or null.
  QScrollArea* scroll() const;
  /// The open sheet's "‹ Back" step (empty when it has none or nothing is open).
  const std::function<void()>& back_step() const { return back_; }

 private:
  QWidget& screen_;
  OverlayLayer& overlay_;
  OverlayLayer& leaving_;
  std::function<double()> safe_bottom_;
  QString title_;
  QPointer<QScrollArea> scroll_;
  std::function<void()> back_;
};

}  // namespace tarrowen
