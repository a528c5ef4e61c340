#pragma once
// The journey card at the top of the Ages page: its heading and the road of ages.

#include "ui/kit_widgets.hpp"

namespace tarrowen {

class AgesRoad;
class GameManager;

class JourneyCard : public Panel {
  Q_OBJECT
 public:
  explicit JourneyCard(GameManager& gm, QWidget* parent = nullptr);
  AgesRoad* road() const { return road_; }

 private:
  AgesRoad* road_;
};

}  // namespace tarrowen
