#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "app_env.hpp"
#include "ui/tween.hpp"

namespace tarrowen {
namespace {

// A widget that counts its paints.
class Counted : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter(this).fillRect(rect(), QColor(200, 80, 40));
  }
};

// A still fade draws its widget once and fades and moves that picture; a plain
// fade draws the widget on every step. Both end without an effect when faded in.
TEST(Tween, AStillFadeDrawsItsWidgetOnceWhileItFadesAndMoves) {
  test::app();
  for (const bool still : {false, true}) {
    SCOPED_TRACE(still ? "still" : "plain");
    QWidget host;
    host.resize(200, 200);
    auto* w = new Counted(&host);
    w->setGeometry(20, 20, 80, 40);
    host.show();
    test::wait_ms(50);
    w->paints = 0;
    if (still)
      Tween::fade_still(w, 0.0, 1.0, 0.3, QEasingCurve::Linear);
    else
      Tween::fade(w, 0.0, 1.0, 0.3, QEasingCurve::Linear);
    Tween::number(w, 0.0, 40.0, 0.3, QEasingCurve::Linear, [w](double y) { w->move(20, 20 + int(y)); });
    test::wait_ms(100);
    if (still) {
      // A child added mid-fade is in the faded picture from then on.
      const int before = w->paints;
      auto* dot = new Counted(w);
      dot->setGeometry(4, 4, 10, 10);
      dot->show();
      test::wait_ms(60);
      EXPECT_GT(dot->paints, 0);
      EXPECT_GT(w->paints, before);
    }
    test::wait_ms(350);
    EXPECT_EQ(w->graphicsEffect(), nullptr);
    EXPECT_DOUBLE_EQ(Tween::opacity(w), 1.0);
    if (still)
      EXPECT_LE(w->paints, 4);  // the picture, again for the child, then the widget once faded in
    else
      EXPECT_GT(w->paints, 5);
  }
}

}  // namespace
}  // namespace tarrowen
