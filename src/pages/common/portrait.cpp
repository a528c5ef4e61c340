/*
 * Cuts the first frame out of a walk strip, scales it for the screen and keeps it in one cache
 * limited by bytes. Both walk_frame overloads lead to frame_of and return a null picture when
 * there is nothing to draw. The portrait overloads build on them and put an icon in place of a
 * null picture or an automaton.
 */
#include "pages/common/portrait.hpp"

#include <QImage>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "core/chronicle.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "scenes/art.hpp"
#include "scenes/vmeta.hpp"
#include "ui/icons.hpp"
#include "ui/lru_cache.hpp"

namespace tarrowen {

namespace {

// Portraits are asked for often (sheets, rows, the chronicle, the hire list): each size is made
// once. Key: sprite key, logical height (0 for the frame as drawn), device ratio in hundredths.
using FrameId = std::tuple<std::string, int, int>;
LruCache<FrameId, QPixmap>& made() {
  static LruCache<FrameId, QPixmap> m(PORTRAIT_BYTES);
  return m;
}

QPixmap frame_of(std::string_view era, std::string_view cls, std::string_view sex, int height_px,
                 double dpr) {
  const std::string key = Art::strip(era, cls, sex, "walk");
  // Failures return before the cache is filled, so a missing strip is looked up again at the next
  // request.
  if (!VMeta::has(key)) return {};
  // The ratio is rounded for the key: 2.625 becomes 263, and ratios that round alike share a
  // frame.
  const FrameId id{key, std::max(0, height_px), int(std::lround(dpr * 100))};
  auto& cache = made();
  if (const QPixmap* hit = cache.find(id)) return *hit;
  const QImage img = Art::tex(key);
  const StripMeta row = VMeta::row(key);
  if (img.isNull() || row.frames <= 0) return {};
  // Frame 0 of a walk strip: the image split evenly by its frame count.
  QImage frame = img.copy(QRectF(0, 0, double(img.width()) / row.frames, img.height()).toAlignedRect());
  // A height of 40 at ratio 2.5 is scaled to 100 device pixels; the ratio set below makes it show
  // as 40 again.
  if (height_px > 0)
    frame = frame.scaledToHeight(std::max(1, int(std::lround(height_px * dpr))), Qt::SmoothTransformation);
  QPixmap pm = QPixmap::fromImage(frame);
  pm.setDevicePixelRatio(dpr);
  return cache.put(id, pm);
}

}  // namespace

size_t portrait_bytes() { return made().bytes(); }

QPixmap walk_frame(std::string_view era, std::string_view cls, std::string_view sex, double dpr) {
  return frame_of(era, cls, sex, 0, dpr);
}

// The floor of 1 keeps a zero or negative height from becoming key height 0, which stands for the
// unscaled frame.
QPixmap walk_frame(std::string_view era, std::string_view cls, std::string_view sex, int height_px,
                   double dpr) {
  return frame_of(era, cls, sex, std::max(1, height_px), dpr);
}

QPixmap portrait(std::string_view era, std::string_view cls, std::string_view sex, bool automaton,
                 double dpr) {
  if (automaton) return Icons::tex(QStringLiteral("gear"), PORTRAIT_ICON_PX);
  QPixmap pm = walk_frame(era, cls, sex, dpr);
  if (pm.isNull()) return Icons::tex(QStringLiteral("tab_village"), PORTRAIT_ICON_PX);
  return pm;
}

QPixmap portrait(const GameState& s, const VillagerRecord& v, double dpr) {
  return portrait(Eras::id(s), v.cls, v.sex.value_or(std::string()), v.automaton, dpr);
}

QPixmap portrait(const GameState& s, const VillagerRecord& v, int height_px, double dpr) {
  if (v.automaton) return Icons::tex(QStringLiteral("gear"), height_px);
  QPixmap pm = walk_frame(Eras::id(s), v.cls, v.sex.value_or(std::string()), height_px, dpr);
  if (pm.isNull()) return Icons::tex(QStringLiteral("tab_village"), height_px);
  return pm;
}

QPixmap portrait(std::string_view era, const ChronicleWho& who, double dpr) {
  return portrait(era, who.cls, who.sex, who.automaton, dpr);
}

IconView* picture_view(const QPixmap& pm, int w, int h) {
  auto* v = new IconView(QString(), std::min(w, h));
  // An invalid QVariant removes a dynamic property; without icon id and size the view isn't taken
  // for an icon to re-ink.
  v->setProperty("icon_id", QVariant());
  v->setProperty("icon_px", QVariant());
  v->setFixedSize(w, h);
  v->set_pixmap(pm);
  return v;
}

}  // namespace tarrowen
