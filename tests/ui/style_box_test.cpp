// The style box painter: a box copied from its kept picture looks like the same
// box drawn shape by shape, at every pixel ratio and place within a pixel, whole
// or only where the painter may paint, and falls back under a turning painter.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app_env.hpp"
#include "core/eras.hpp"
#include "ui/kit.hpp"
#include "ui/style_box.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

StyleBox card_box() {
  StyleBox b;
  b.fill = QColor(250, 244, 230);
  b.border = QColor(120, 90, 60);
  b.set_border(2);
  b.set_corners(14);
  b.shadow = QColor(20, 10, 0, 90);
  b.shadow_size = 10;
  b.shadow_offset = QPoint(0, 4);
  return b;
}

StyleBox see_through_box() {
  StyleBox b = card_box();
  b.fill = QColor(40, 120, 200, 140);
  b.border_width = QMargins(1, 3, 2, 5);
  b.corners = {0, 20, 6, 3};
  b.shadow_offset = QPoint(-3, 2);
  return b;
}

StyleBox flat_pill() {
  StyleBox b;
  b.fill = QColor(200, 60, 60);
  b.set_corners(40);  // larger than the box: clamped to a pill
  return b;
}

StyleBox hard_edges() {
  StyleBox b = card_box();
  b.anti_aliased = false;
  b.shadow = QColor(0, 0, 0, 0);
  return b;
}

QImage canvas(double dpr) {
  QImage img(int(260 * dpr), int(150 * dpr), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(QColor(60, 170, 90));
  return img;
}

using Painter = std::function<void(QPainter&, const QRectF&, const StyleBox&)>;

QImage painted(double dpr, const QRectF& r, const StyleBox& b, const Painter& paint,
               const std::function<void(QPainter&)>& set_up = {}) {
  QImage img = canvas(dpr);
  QPainter p(&img);
  if (set_up) set_up(p);
  paint(p, r, b);
  return img;
}

// The largest difference of one channel between two pictures of one size.
int max_difference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      worst = std::max({worst, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                        std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
    }
  }
  return worst;
}

const Painter kept = [](QPainter& p, const QRectF& r, const StyleBox& b) { paint_box(p, r, b); };
const Painter shapes = [](QPainter& p, const QRectF& r, const StyleBox& b) { paint_box_shapes(p, r, b); };

TEST(StyleBoxPicture, LooksLikeTheShapesAtEveryRatioAndPlace) {
  struct Case {
    const char* name;
    StyleBox box;
  };
  const Case cases[] = {{"card", card_box()},
                        {"see-through", see_through_box()},
                        {"pill", flat_pill()},
                        {"hard edges", hard_edges()}};
  const QRectF places[] = {QRectF(30, 20, 200, 100), QRectF(30.5, 20.25, 180.5, 90.75),
                           QRectF(41.3, 17.7, 12, 9)};
  for (const Case& c : cases) {
    for (const double dpr : {1.0, 1.3, 3.0}) {
      for (const QRectF& r : places) {
        SCOPED_TRACE(testing::Message() << c.name << " at ratio " << dpr << " in " << r.x() << "," << r.y());
        const QImage want = painted(dpr, r, c.box, shapes);
        // Twice: the first paint makes the picture, the second copies the kept one.
        EXPECT_LE(max_difference(painted(dpr, r, c.box, kept), want), 2);
        EXPECT_LE(max_difference(painted(dpr, r, c.box, kept), want), 2);
      }
    }
  }
}

TEST(StyleBoxPicture, CopiesOnlyInsideTheClipAndFallsBackUnderATurn) {
  const StyleBox b = card_box();
  const QRectF r(30, 20, 200, 100);
  const QRect clip(100, 10, 50, 40);  // across the top edge and its shadow
  const auto clipped = [&](QPainter& p) { p.setClipRect(clip); };
  EXPECT_LE(max_difference(painted(3, r, b, kept, clipped), painted(3, r, b, shapes, clipped)), 2);

  // A turned or scaled painter cannot take a copy: the shapes are drawn as they are.
  const auto turned = [](QPainter& p) {
    p.translate(130, 70);
    p.rotate(7);
    p.translate(-130, -70);
  };
  const auto scaled = [](QPainter& p) { p.scale(1.1, 0.9); };
  EXPECT_EQ(painted(3, r, b, kept, turned), painted(3, r, b, shapes, turned));
  EXPECT_EQ(painted(3, r, b, kept, scaled), painted(3, r, b, shapes, scaled));
  const auto faded = [](QPainter& p) { p.setOpacity(0.5); };
  EXPECT_EQ(painted(3, r, b, kept, faded), painted(3, r, b, shapes, faded));
}

// A card asked to paint only part of itself (as an update of a small rectangle does)
// fills that part as the whole card would and leaves the rest alone.
TEST(StyleBoxPicture, AWidgetPaintsOnlyItsDirtyPart) {
  test::app();
  UiTheme::install(UiTheme::build(Eras::ERAS[3].palette));
  Panel* card = Kit::panel("Card");
  card->resize(240, 120);
  const double dpr = 3;
  const auto render = [&](const QRegion& part) {
    QImage img(card->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor(60, 170, 90));
    // The part is drawn where it lies in the card, as a repaint of it would.
    if (!part.isEmpty()) card->render(&img, part.boundingRect().topLeft(), part, QWidget::DrawChildren);
    return img;
  };
  const QImage whole = render(QRegion(card->rect()));
  const QImage untouched = render(QRegion());
  // One part, and two far apart (a label at the top, a scene at the foot).
  for (const QRegion& part : {QRegion(10, 0, 60, 30), QRegion(10, 0, 60, 30) + QRegion(150, 88, 70, 32)}) {
    const QImage some = render(part);
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        const bool inside = part.contains(QPoint(int(x / dpr), int(y / dpr)));
        const QRgb want = inside ? whole.pixel(x, y) : untouched.pixel(x, y);
        ASSERT_EQ(some.pixel(x, y), want) << x << "," << y;
      }
    }
  }
  delete card;
}

// A long box's shadow widened from a short one is the whole blur, bit for bit,
// for every corner, shadow and pixel ratio.
TEST(StyleBox, AWidenedShadowIsTheWholeBlur) {
  test::app();
  StyleBox round = card_box();
  StyleBox odd = see_through_box();
  odd.shadow_size = 7;
  StyleBox pill = flat_pill();
  pill.shadow = QColor(0, 0, 0, 120);
  pill.shadow_size = 6;
  for (const StyleBox* b : {&round, &odd, &pill})
    for (double dpr : {1.0, 2.0, 3.0})
      for (const QSizeF size : {QSizeF(358, 122), QSizeF(400, 60), QSizeF(44, 300), QSizeF(30, 30)}) {
        SCOPED_TRACE(testing::Message() << dpr << " " << size.width() << "x" << size.height());
        EXPECT_EQ(kept_shadow(size, *b, dpr), whole_shadow(size, *b, dpr));
      }
}

// A long box's picture made from the box cut short paints as the whole box's
// picture does, bit for bit, wherever it stands.
TEST(StyleBox, APictureFromAShortBoxPaintsAsTheWholeOne) {
  test::app();
  const StyleBox card = card_box(), odd = see_through_box();
  for (const StyleBox* b : {&card, &odd})
    for (double dpr : {1.0, 3.0})
      for (const QRectF r : {QRectF(8, 8, 230, 120), QRectF(10.4, 6.7, 241, 61), QRectF(3, 5, 60, 134)}) {
        SCOPED_TRACE(testing::Message() << dpr << " " << r.x() << "," << r.y());
        const auto paint = [&](bool whole) {
          make_pictures_whole(whole);
          QImage img = canvas(dpr);
          QPainter p(&img);
          paint_box(p, r, *b);
          return img;
        };
        const QImage whole = paint(true);
        EXPECT_EQ(paint(false), whole);
      }
  make_pictures_whole(false);
}

}  // namespace
}  // namespace tarrowen
