#pragma once
// The monument preview of the Amber shop: one age's monument standing between that
// age's two houses on a strip of ground under its sky, faded until it is raised.

#include <QWidget>
#include <string>

#include "scenes/art.hpp"

namespace tarrowen {

/// The still picture of an age's monument.
class MonumentPreview : public QWidget {
  Q_OBJECT
 public:
  explicit MonumentPreview(QWidget* parent = nullptr);

  /// Shows an age's monument, faded while `standing` is false; redraws only on a change.
  void show_era(const std::string& era, bool standing);
  std::string era() const { return era_; }
  bool standing() const { return standing_; }
  /// How many redraws `show_era` has asked for (a probe for tests).
  int redraws() const { return redraws_; }

  /// Paints the picture of an age into an area.
  static void paint_scene(QPainter& p, QSizeF size, const std::string& era, bool standing,
                          const Art::ScenePalette& palette);

  QSize sizeHint() const override { return QSize(300, 84); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::string era_;
  bool standing_ = false;
  int redraws_ = 0;
};

}  // namespace tarrowen
