#pragma once
// Small effects on the main screen's click-through effects layer: icons that
// fly from one point to another, and a dust puff. None shows with reduce-motion.

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>

namespace tarrowen {

/// A rounded rectangle filled with a palette colour read at each paint; ignores touches.
class RoundedFill : public QWidget {
 public:
  RoundedFill(std::function<QColor()> colour, double radius, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::function<QColor()> colour_;
  double radius_;
};

}  // namespace tarrowen

namespace tarrowen::Effects {

/// How a flight of icons looks.
struct Flight {
  int px = 20;             ///< icon size
  double spread_x = 14.0;  ///< start offset drawn from -spread_x..spread_x across
  double spread_y = 6.0;   ///< and -spread_y..spread_y down
  double stagger = 0.06;   ///< seconds between two icons' starts
};

/// Throws `count` icons `icon` from `from` to `to` (screen coordinates) over
/// `layer`; `land` runs once per arrival. Nothing (no landing) with reduce-motion.
void fly(QWidget* layer, const QString& icon, QPointF from, QPointF to, int count, std::function<void()> land,
         const Flight& look = {});
/// Ends every flight on `layer` at once: each icon still in the air lands (its
/// `land` runs, once) and is gone. For an overlay opening over the screen, which
/// would otherwise leave icons in the air under it.
void land_all(QWidget* layer);
/// Five dust squares blown apart from `at` (screen coordinates).
void puff(QWidget* layer, QPointF at);

}  // namespace tarrowen::Effects
