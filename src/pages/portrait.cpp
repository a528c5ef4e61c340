#include "pages/portrait.hpp"

#include <QImage>
#include <QVariant>
#include <algorithm>

#include "core/chronicle.hpp"
#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "scenes/art.hpp"
#include "scenes/vmeta.hpp"
#include "ui/icons.hpp"

namespace tarrowen {

QPixmap portrait(std::string_view era, std::string_view cls, std::string_view sex, bool automaton,
                 double dpr) {
  if (automaton) return Icons::tex(QStringLiteral("gear"), PORTRAIT_ICON_PX);
  const std::string key = Art::strip(era, cls, sex, "walk");
  const QImage img = Art::tex(key);
  const StripMeta row = VMeta::row(key);
  if (img.isNull() || row.frames <= 0) return Icons::tex(QStringLiteral("tab_village"), PORTRAIT_ICON_PX);
  // Frame 0 of a walk strip: the image split evenly by its frame count.
  const QRectF frame(0, 0, double(img.width()) / row.frames, img.height());
  QPixmap pm = QPixmap::fromImage(img.copy(frame.toAlignedRect()));
  pm.setDevicePixelRatio(dpr);
  return pm;
}

QPixmap portrait(const GameState& s, const VillagerRecord& v, double dpr) {
  return portrait(Eras::id(s), v.cls, v.sex.value_or(std::string()), v.automaton, dpr);
}

QPixmap portrait(std::string_view era, const ChronicleWho& who, double dpr) {
  return portrait(era, who.cls, who.sex, who.automaton, dpr);
}

IconView* picture_view(const QPixmap& pm, int w, int h) {
  auto* v = new IconView(QString(), std::min(w, h));
  v->setProperty("icon_id", QVariant());
  v->setProperty("icon_px", QVariant());
  v->setFixedSize(w, h);
  v->set_pixmap(pm);
  return v;
}

}  // namespace tarrowen
