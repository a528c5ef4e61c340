#pragma once
// The last card of the Village page: the day's three requests with their
// progress and claim buttons, when new ones arrive, and below a strip of
// bunting the festival with its own claim. Claiming pays Amber, which flies
// to the top bar.

#include <array>
#include <functional>

#include "ui/kit_widgets.hpp"

namespace tarrowen {

class GameManager;
class Hud;
class ThinBar;
struct GameState;

/// The pennants above the festival.
class Bunting : public QWidget {
  Q_OBJECT
 public:
  explicit Bunting(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {100, 12}; }

 protected:
  void paintEvent(QPaintEvent*) override;
};

namespace test {
struct RequestsCardProbe;
}  // namespace test

class RequestsCard : public Panel {
  Q_OBJECT
 public:
  RequestsCard(GameManager& gm, Hud* hud, QWidget* parent = nullptr);

  /// Updates texts, bars and buttons in place; `now` is the unix time in seconds.
  void update_daily(const GameState& s, double now);
  /// Claims request i (0..2): pays, sounds, flies and saves; nothing when refused.
  void claim(int i);
  /// Claims the festival.
  void claim_festival();

  struct RowWidgets {
    Label* label = nullptr;
    Button* btn = nullptr;
    ThinBar* bar = nullptr;
  };

 private:
  friend struct test::RequestsCardProbe;

  std::array<RowWidgets, 3> daily_rows_;
  QWidget* row_box_[3] = {};
  Label* daily_when_ = nullptr;
  int64_t when_min_ = -1;
  Label* fest_label_ = nullptr;
  ThinBar* fest_bar_ = nullptr;
  Button* fest_btn_ = nullptr;
  Bunting* bunting_ = nullptr;

  void gems_to_header(QWidget* from, int n);
  /// `spoken`: what the button gives and for what (its text alone is "+1").
  void set_reward(Button* b, const QString& text, const QString& spoken, bool enabled, bool icon);

  GameManager& gm_;
  Hud* hud_;
};

}  // namespace tarrowen
