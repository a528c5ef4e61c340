/*
 * Pairs the text of the next mechanic with a dark or light silhouette of the next age's shrine. A
 * refresh hides the card when no mechanic is left, and redraws the picture only when the shrine's
 * name changes.
 */
#include "pages/ages/next_age_card.hpp"
#include "pages/ages/ages_words.hpp"

#include <QHBoxLayout>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/simulation/mechanics.hpp"
#include "pages/ages/road_of_ages.hpp"
#include "pages/common/portrait.hpp"
#include "scenes/art.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

using AgesWords::qs;

NextAgeCard::NextAgeCard(QWidget* parent)
    : Panel(QStringLiteral("Card"), parent),
      picture_(picture_view(QPixmap(), 48, 64)),
      text_(Kit::para(QString(), 15)) {
  auto* row = new QHBoxLayout(this);
  row->setSpacing(12);
  row->addWidget(picture_, 0, Qt::AlignVCenter);
  row->addWidget(text_, 1);
}

void NextAgeCard::refresh(const GameState& s) {
  const Mechanics::MechanicRow m = Mechanics::next(s);
  setVisible(!m.empty());
  if (m.empty()) return;
  text_->setText(QStringLiteral("Next age unlocks %1: %2").arg(qs(m.name), qs(m.desc)));
  const int i = Eras::index(s) + 1;
  if (i >= static_cast<int>(Eras::ERAS.size())) return;
  // append, not +: with the precompiled headers, GCC 12 at -O1 sees a false overread in the comparison.
  const std::string name = std::string(Eras::ERAS[static_cast<size_t>(i)].id).append("_shrine");
  if (name == shown_) return;
  // Remembered before the image is fetched, so a null image is not asked for again until the name
  // changes or forget is called.
  shown_ = name;
  // A silhouette of what is to come.
  const QImage img = Art::tex(name);
  // The pixel ratio fits the picture into 48 by 64: an image of 96 by 160 gets 2.5 and shows as
  // 38.4 by 64. Smaller images keep ratio 1 and are not enlarged; a null image leaves the pixmap
  // empty.
  QPixmap pm;
  if (!img.isNull()) {
    pm = QPixmap::fromImage(silhouette(img, silhouette_ink(0.35)));
    pm.setDevicePixelRatio(std::max(1.0, std::max(img.width() / 48.0, img.height() / 64.0)));
  }
  picture_->set_pixmap(pm);
}

}  // namespace tarrowen
