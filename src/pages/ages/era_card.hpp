#pragma once
// The era card: the age's vignette, its name and the chips of crowns,
// production, this run's gold and the colonies.

#include <QString>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

class EraArt;
struct GameState;

class EraCard : public Panel {
  Q_OBJECT
 public:
  explicit EraCard(QWidget* parent = nullptr);
  void refresh(const GameState& s);
  EraArt* art() const { return art_; }
  Label* name() const { return name_; }
  FlowRow* chips() const { return chips_; }
  /// The chip list last shown, in text form.
  const QString& facts_key() const { return facts_key_; }
  /// The next refresh rebuilds the chips.
  void forget() {
    facts_key_.clear();
    icons_key_.clear();
  }

 private:
  EraArt* art_;
  Label* name_;
  FlowRow* chips_;
  QString facts_key_;
  QString icons_key_;  ///< the icons of the chips shown, in order
};

}  // namespace tarrowen
