/*
 * Cuts one still figure out of a walk strip, with null pictures from walk_frame turned into an
 * icon by portrait.
 */
#include "pages/portrait.hpp"

#include <QImage>
#include <algorithm>
#include <cmath>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "scenes/art.hpp"
#include "scenes/vmeta.hpp"
#include "ui/icons.hpp"

namespace tarrowen {

QPixmap walk_frame(std::string_view era, std::string_view cls, std::string_view sex, int height_px,
                   qreal dpr) {
  const std::string key = Art::strip(era, cls, sex, "walk");
  if (!VMeta::has(key)) return {};
  const QImage img = Art::tex(key);
  if (img.isNull()) return {};
  const StripMeta row = VMeta::row(key);
  if (row.frames <= 0) return {};
  // Frame 0 of a walk row: one equal slice from the left edge, full height.
  const double fw = double(img.width()) / row.frames;
  // Floored so the cut stays out of the next frame: 256 px over 6 frames gives 42.
  const QImage frame = img.copy(QRect(0, 0, std::max(1, int(std::floor(fw))), img.height()));
  // Scaled in device pixels: 40 logical at ratio 1.5 becomes 60, and setting the ratio below makes
  // it count as 40 again.
  const int h = std::max(1, int(std::lround(height_px * dpr)));
  QPixmap pm = QPixmap::fromImage(frame.scaledToHeight(h, Qt::SmoothTransformation));
  pm.setDevicePixelRatio(dpr);
  return pm;
}

QPixmap portrait(const GameState& s, const VillagerRecord& v, int height_px, qreal dpr) {
  if (v.automaton) return Icons::tex(QStringLiteral("gear"), height_px);
  QPixmap pm = walk_frame(Eras::id(s), v.cls, v.sex.value_or(""), height_px, dpr);
  if (pm.isNull()) return Icons::tex(QStringLiteral("tab_village"), height_px);
  return pm;
}

}  // namespace tarrowen
