#include "pages/portrait.hpp"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "scenes/art.hpp"
#include "scenes/vmeta.hpp"
#include "ui/icons.hpp"

namespace tarrowen {

namespace {

// The part of a frame that holds the figure: its opaque pixels plus a small margin,
// so a small figure in a wide frame still fills its picture.
QRect figure_bounds(const QImage& img) {
  const QImage a = img.convertToFormat(QImage::Format_ARGB32);
  int left = a.width(), right = -1, top = a.height(), bottom = -1;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (qAlpha(row[x]) > 8) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  }
  if (right < left) return a.rect();
  const int m = std::max(2, (bottom - top) / 12);
  return QRect(QPoint(left - m, top - m), QPoint(right + m, bottom + m)).intersected(a.rect());
}

}  // namespace

QPixmap walk_frame(std::string_view era, std::string_view cls, std::string_view sex, int height_px,
                   qreal dpr) {
  const std::string key = Art::strip(era, cls, sex, "walk");
  if (!VMeta::has(key)) return {};
  // Portraits are asked for often (sheets, rows, the chronicle): each one is made once.
  static std::map<std::tuple<std::string, int, int>, QPixmap> made;
  const auto id = std::tuple{key, height_px, int(std::lround(dpr * 100))};
  if (auto it = made.find(id); it != made.end()) return it->second;
  const QImage img = Art::tex(key);
  if (img.isNull()) return {};
  const StripMeta row = VMeta::row(key);
  if (row.frames <= 0) return {};
  // Frame 0 of a walk row: one equal slice from the left edge, full height.
  const double fw = double(img.width()) / row.frames;
  QImage frame = img.copy(QRect(0, 0, std::max(1, int(std::floor(fw))), img.height()));
  frame = frame.copy(figure_bounds(frame));
  const int h = std::max(1, int(std::lround(height_px * dpr)));
  QPixmap pm = QPixmap::fromImage(frame.scaledToHeight(h, Qt::SmoothTransformation));
  pm.setDevicePixelRatio(dpr);
  if (made.size() > 512) made.clear();
  made.emplace(id, pm);
  return pm;
}

QPixmap portrait(const GameState& s, const VillagerRecord& v, int height_px, qreal dpr) {
  if (v.automaton) return Icons::tex(QStringLiteral("gear"), height_px);
  QPixmap pm = walk_frame(Eras::id(s), v.cls, v.sex.value_or(""), height_px, dpr);
  if (pm.isNull()) return Icons::tex(QStringLiteral("tab_village"), height_px);
  return pm;
}

}  // namespace tarrowen
