/*
 * Stacks a heading with its info text above the AgesRoad, which is created with the game manager
 * and reads the state itself, so this card needs no refresh.
 */
#include "pages/ages/journey_card.hpp"

#include <QVBoxLayout>

#include "pages/ages/road_of_ages.hpp"
#include "ui/info_texts.hpp"
#include "ui/kit.hpp"

namespace tarrowen {

JourneyCard::JourneyCard(GameManager& gm, QWidget* parent)
    : Panel(QStringLiteral("Card"), parent), road_(new AgesRoad(gm)) {
  auto* col = new QVBoxLayout(this);
  col->setSpacing(2);
  col->addWidget(Kit::kicker_info(QStringLiteral("Your journey"), QStringLiteral("Your journey"),
                                  Kit::InfoBody(&InfoTexts::journey)));
  col->addWidget(road_);
}

}  // namespace tarrowen
