#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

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

// A counted widget on a host shown and drawn once.
struct Stage {
  QWidget host;
  Counted* w = new Counted(&host);
  Stage() {
    host.resize(200, 200);
    w->setGeometry(20, 20, 80, 40);
    host.show();
    test::wait_ms(50);
  }
};

// Fades `w` from `from` to `to` in 0.3 s, still or plain, while it slides 40 px down.
void fade_and_slide(Counted* w, bool still, double from, double to) {
  if (still)
    Tween::fade_still(w, from, to, 0.3, QEasingCurve::Linear);
  else
    Tween::fade(w, from, to, 0.3, QEasingCurve::Linear);
  Tween::number(w, 0.0, 40.0, 0.3, QEasingCurve::Linear, [w](double y) { w->move(20, 20 + int(y)); });
}

// A still fade draws its widget once and fades and moves that picture; a plain
// fade draws the widget on every step. Both end without an effect when faded in.
TEST(Tween, AStillFadeDrawsItsWidgetOnceWhileItFadesAndMoves) {
  test::app();
  for (const bool still : {false, true}) {
    SCOPED_TRACE(still ? "still" : "plain");
    Stage stage;
    Counted* w = stage.w;
    w->paints = 0;
    fade_and_slide(w, still, 0.0, 1.0);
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
      // So is a child gone; a tween of its own ending (a child too) changes nothing.
      const int with_dot = w->paints;
      delete dot;
      test::wait_ms(40);
      EXPECT_GT(w->paints, with_dot);
      const int without = w->paints;
      Tween::number(w, 0.0, 1.0, 0.01, QEasingCurve::Linear, [](double) {});
      test::wait_ms(60);
      EXPECT_EQ(w->paints, without);
    }
    test::wait_ms(350);
    EXPECT_EQ(w->graphicsEffect(), nullptr);
    EXPECT_DOUBLE_EQ(Tween::opacity(w), 1.0);
    if (still)
      EXPECT_LE(w->paints,
                5);  // the picture, again with the child and without it, then the widget once faded in
    else
      EXPECT_GT(w->paints, 5);
  }
}

TEST(Tween, AStillFadeOutOfAnOpaqueWidgetDrawsItOnce) {
  test::app();
  for (const bool still : {false, true}) {
    SCOPED_TRACE(still ? "still" : "plain");
    Stage stage;
    Counted* w = stage.w;
    ASSERT_EQ(w->graphicsEffect(), nullptr);
    w->paints = 0;
    fade_and_slide(w, still, 1.0, 0.0);
    test::wait_ms(450);
    EXPECT_DOUBLE_EQ(Tween::opacity(w), 0.0);
    if (still)
      EXPECT_LE(w->paints, 1);  // its picture, taken at the first frame
    else
      EXPECT_GT(w->paints, 5);
  }
}

// Mid-fade at a phone's ratio, the still picture looks as the toolkit's own fade of
// the widget does, on a background that shows through.
TEST(Tween, AStillFadeLooksAsThePlainFadeAtAPhonesRatio) {
  test::app();
  class Drawn : public QWidget {
   public:
    using QWidget::QWidget;

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      QLinearGradient g(0, 0, width(), height());
      g.setColorAt(0, QColor(30, 140, 220));
      g.setColorAt(1, QColor(240, 200, 40, 160));
      p.setBrush(g);
      p.setPen(QPen(QColor(20, 20, 20), 1.5));
      p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 9, 9);
      p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Unlocked 42"));
    }
  };
  QImage looks[2];
  for (const bool still : {false, true}) {
    QWidget host;
    host.resize(140, 80);
    auto* w = new Drawn(&host);
    w->setGeometry(13, 11, 110, 50);
    host.show();
    test::wait_ms(20);
    if (still)
      Tween::fade_still(w, 0.45, 0.45, 30.0, QEasingCurve::Linear);
    else
      Tween::set_opacity(w, 0.45);
    test::wait_ms(20);
    QImage img(420, 240, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(3);
    img.fill(QColor(250, 240, 230));
    for (int pass = 0; pass < 2; ++pass) w->render(&img, QPoint(13, 11));  // the second from the kept picture
    looks[still ? 1 : 0] = img;
  }
  int worst = 0;
  for (int y = 0; y < looks[0].height(); ++y)
    for (int x = 0; x < looks[0].width(); ++x) {
      const QRgb a = looks[0].pixel(x, y), b = looks[1].pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 1);
}

}  // namespace
}  // namespace tarrowen
