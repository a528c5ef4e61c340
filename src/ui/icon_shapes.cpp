// The built-in line drawings of the icons, on a 24 × 24 canvas: strokes in the
// ink, 1.8 wide with round caps and joins; fills are fixed colours.

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "ui/icons.hpp"

namespace tarrowen::Icons {
namespace {

// The usual stroke width, in canvas units; shape() widens it by 1.4 for the dark edge.
constexpr double W = 1.8;

QPen pen(const QColor& ink, double w = W) { return QPen(ink, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A light ink: the text colour of a dark palette.
bool light(const QColor& ink) {
  // The same weights as Colour::luminance(): white gives 1 and the dark #2A2420 about 0.15, well
  // to either side of the 0.5 limit.
  return 0.2126 * ink.redF() + 0.7152 * ink.greenF() + 0.0722 * ink.blueF() > 0.5;
}

// What marks over a fill are drawn in: the ink, or the dark ink where the ink is
// light, since a light mark vanishes on a pale fill.
QColor on_fill(const QColor& ink) { return light(ink) ? QColor(INK) : ink; }

// Fills a path with a fixed colour and outlines it in the ink. Under a light ink a
// thin dark edge runs just inside the outline, so a pale fill keeps its shape.
void shape(QPainter& p, const QPainterPath& path, const QColor& ink, const char* fill) {
  // Without a fill there is nothing pale to hold in, so such a path takes the plain branch even
  // under a light ink.
  if (fill && light(ink)) {
    // A wider dark stroke under the outline: its inner side shows against the fill,
    // its outer side is lost on the dark background.
    p.setPen(pen(QColor(0x2A, 0x24, 0x20, 190), W + 1.4));
    // The first pass lays down the fill and a stroke 3.2 wide; the ink's 1.8 then covers its
    // middle and leaves 0.7 of dark on each side.
    p.setBrush(QColor(fill));
    p.drawPath(path);
    p.setPen(pen(ink));
    // A second fill would paint over the inner dark edge just drawn.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    return;
  }
  p.setPen(pen(ink));
  // An open path is filled as if closed, but its outline stays open; wood() relies on this. With
  // no fill the brush is cleared, so one left by an earlier call does not show.
  p.setBrush(fill ? QBrush(QColor(fill)) : Qt::NoBrush);
  p.drawPath(path);
}

void line(QPainter& p, const QColor& ink, QPointF a, QPointF b, double w = W) {
  p.setPen(pen(ink, w));
  p.drawLine(a, b);
}

// Leaves its pen and empty brush set on the painter. The other helpers leave theirs too, so a
// drawing that paints directly after one sets its own pen first.
void polyline(QPainter& p, const QColor& ink, std::initializer_list<QPointF> pts, double w = W) {
  p.setPen(pen(ink, w));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF(QList<QPointF>(pts)));
}

// A dot: a zero-length stroke with a round cap.
void dot(QPainter& p, const QColor& c, QPointF at, double w) {
  p.setPen(pen(c, w));
  p.drawPoint(at);
}

QPainterPath circle(QPointF c, double r) {
  QPainterPath path;
  path.addEllipse(c, r, r);
  return path;
}

QPainterPath polygon(std::initializer_list<QPointF> pts) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(pts)));
  // Closing joins the last point to the first with a round join, and draws the side between them.
  path.closeSubpath();
  return path;
}

void gold(QPainter& p, const QColor& ink) {
  shape(p, circle({12, 12}, 8.5), ink, "#F2C14E");
  // The inner ring has no fill, so the disc's colour shows through it.
  shape(p, circle({12, 12}, 4.5), ink, nullptr);
}

void wood(QPainter& p, const QColor& ink) {
  QPainterPath body;
  body.moveTo(17, 6.5);
  body.lineTo(6.5, 6.5);
  body.cubicTo(3.2, 6.5, 3.2, 17.5, 6.5, 17.5);
  body.lineTo(17, 17.5);
  // The body is open on the right, so no outline is drawn along x = 17. The end ellipse spans y
  // from 12 - 5.5 = 6.5 to 17.5, the same as that edge, and is drawn afterwards to cover it.
  shape(p, body, ink, "#C08552");
  QPainterPath end;
  end.addEllipse(QPointF(17, 12), 3.6, 5.5);
  shape(p, end, ink, "#EBCB9B");
  QPainterPath ring;
  ring.addEllipse(QPointF(17, 12), 1.3, 2.2);
  shape(p, ring, ink, nullptr);
  line(p, ink, {8, 10}, {12, 10});
  line(p, ink, {9.5, 14}, {13.5, 14});
}

void ore(QPainter& p, const QColor& ink) {
  shape(p, polygon({{3.5, 15.5}, {7, 6}, {15.5, 4}, {21, 12.5}, {14, 20}}), ink, "#B4B0C0");
  // The marks have a fixed colour, so they look the same under a light and a dark ink.
  const QColor vein("#4C88C9");
  line(p, vein, {8.5, 10}, {11.5, 12.5});
  line(p, vein, {13, 15.5}, {16.5, 12});
}

void fish(QPainter& p, const QColor& ink) {
  QPainterPath body;
  body.moveTo(2.5, 12);
  body.cubicTo(6, 5.5, 13, 5, 16.5, 11);
  body.lineTo(21.5, 7);
  body.lineTo(20, 12);
  body.lineTo(21.5, 17);
  body.lineTo(16.5, 13);
  body.cubicTo(13, 19, 6, 18.5, 2.5, 12);
  body.closeSubpath();
  shape(p, body, ink, "#7DB7E8");
  // No pen, so the eye stays exactly 1.3 in radius and keeps its dark colour under any ink.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor("#2A2420"));
  p.drawEllipse(QPointF(7, 11), 1.3, 1.3);
  // The pen must come back after the eye, or the gill would not show; the brush must go, or the
  // gill's open curve would be filled.
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  QPainterPath gill;
  gill.moveTo(10, 8.8);
  gill.quadTo(11.6, 12, 10, 15.2);
  p.drawPath(gill);
}

void herbs(QPainter& p, const QColor& ink) {
  QPainterPath left;
  left.moveTo(12, 15);
  left.cubicTo(9.5, 9, 6, 8.5, 3.5, 9);
  left.cubicTo(4.5, 13.5, 8, 15.5, 12, 15);
  shape(p, left, ink, "#7CC36A");
  QPainterPath right;
  right.moveTo(12, 10.5);
  right.cubicTo(13.5, 5, 17, 3.5, 20.5, 4);
  right.cubicTo(20, 8.5, 16.5, 11, 12, 10.5);
  shape(p, right, ink, "#A6DA8F");
  QPainterPath stem;
  stem.moveTo(12, 21.5);
  stem.cubicTo(12.3, 15, 11.6, 10, 12.8, 5.5);
  // The stem is drawn last, over the points where both leaves meet it.
  shape(p, stem, ink, nullptr);
}

void bars(QPainter& p, const QColor& ink) {
  shape(p, polygon({{2.5, 18}, {21.5, 18}, {18, 8.5}, {6, 8.5}}), ink, "#C9C4CF");
  // A translucent white highlight, independent of the ink; it lies inside the top edge at y = 8.5.
  p.setPen(pen(QColor(255, 255, 255, 200), 1.6));
  p.drawLine(QPointF(8, 11.3), QPointF(13, 11.3));
}

void potions(QPainter& p, const QColor& ink) {
  QPainterPath flask;
  flask.moveTo(10, 4.5);
  flask.lineTo(10, 9.2);
  // The arc starts at 118° and runs counter-clockwise through 304° to 422°, which is 62°. That
  // leaves a gap of 56° at the top for the neck, between about (8.7, 9.3) and (15.3, 9.3).
  flask.arcTo(QRectF(5, 8.5, 14, 13.5), 118, 304);
  flask.lineTo(14, 4.5);
  flask.closeSubpath();
  // Painted in layers: the fill without an outline, then the white line, then the outline, which
  // covers the ends of that line.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor("#E56B6F"));
  p.drawPath(flask);
  p.save();
  // The line is drawn wider than the flask and cut to its shape. restore() has to drop the clip
  // before the outline, or the outer half of that stroke would be cut away.
  p.setClipPath(flask);
  p.setPen(pen(QColor(255, 255, 255, 178), 1.6));
  p.drawLine(QPointF(4, 13.2), QPointF(20, 13.2));
  p.restore();
  shape(p, flask, ink, nullptr);
  line(p, ink, {8.5, 4}, {15.5, 4});
}

void grain(QPainter& p, const QColor& ink) {
  line(p, ink, {12, 22}, {12, 8.5});
  // Each kernel is drawn around (0, 0) and turned about its own centre. save() and restore() keep
  // one kernel's move and turn from adding to the next. A positive angle turns clockwise, so the
  // right-hand kernels at 35 lean outward, as do the left-hand ones at -35.
  auto kernel = [&](QPointF c, double angle) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath k;
    k.addEllipse(QPointF(0, 0), 2.2, 3.6);
    shape(p, k, ink, "#F2C14E");
    p.restore();
  };
  kernel({12, 5}, 0);
  kernel({9, 10}, -35);
  kernel({15, 10}, 35);
  kernel({9, 15.5}, -35);
  kernel({15, 15.5}, 35);
}

void meals(QPainter& p, const QColor& ink) {
  QPainterPath food;
  food.moveTo(5, 13);
  food.cubicTo(6, 8, 18, 8, 19, 13);
  food.closeSubpath();
  shape(p, food, ink, "#E8935A");
  // The bowl shares the food's flat edge at y = 13 and is drawn after it, so its rim lies on top.
  QPainterPath bowl;
  bowl.moveTo(3, 13);
  bowl.lineTo(21, 13);
  bowl.cubicTo(21, 18, 17, 20.5, 12, 20.5);
  bowl.cubicTo(7, 20.5, 3, 18, 3, 13);
  bowl.closeSubpath();
  shape(p, bowl, ink, "#C08552");
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  // Both wisps are the same curve moved sideways. They start at y = 7.5, clear of the food, whose
  // top is at 9.25.
  for (double x : {9.5, 14.5}) {
    QPainterPath wisp;
    wisp.moveTo(x, 7.5);
    wisp.cubicTo(x - 1.8, 5.8, x + 1.8, 4.6, x, 2.8);
    p.drawPath(wisp);
  }
}

void gems(QPainter& p, const QColor& ink) {
  shape(p, polygon({{7, 4.5}, {17, 4.5}, {21, 9.5}, {12, 20.5}, {3, 9.5}}), ink, "#9AD3E8");
  // The inner lines reuse the outline's corners: the cross line joins the two side points at y =
  // 9.5, and the facets meet it at x = 9.5 and 14.5 before running to the tip at (12, 20.5).
  // Moving a corner means moving these too.
  polyline(p, ink, {{3, 9.5}, {21, 9.5}});
  polyline(p, ink, {{7, 4.5}, {9.5, 9.5}, {12, 4.5}, {14.5, 9.5}, {17, 4.5}});
  polyline(p, ink, {{9.5, 9.5}, {12, 20.5}, {14.5, 9.5}});
}

void tab_village(QPainter& p, const QColor& ink) {
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  p.drawPath(polygon({{5.5, 10}, {18.5, 10}, {18.5, 20.5}, {5.5, 20.5}}));
  // The roof runs from x = 3 to 21 over walls from 5.5 to 18.5, so it overhangs by 2.5 on each
  // side. The walls' top corners at y = 10 lie just under its slope, which is at about 9.3 there.
  polyline(p, ink, {{3, 11.5}, {12, 3.5}, {21, 11.5}});
  polyline(p, ink, {{10, 20.5}, {10, 15}, {14, 15}, {14, 20.5}});
}

void tab_work(QPainter& p, const QColor& ink) {
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(16.5, 7.5), 2.7, 2.7);
  // Nothing is filled, so the front figure cannot hide the one behind. The rear shoulder is
  // therefore only a part curve, starting at x = 14.5 above the front shoulder and staying clear
  // of it.
  QPainterPath back;
  back.moveTo(14.5, 13.2);
  back.cubicTo(17.5, 12, 21.5, 13.5, 21.5, 18.5);
  p.drawPath(back);
  p.drawEllipse(QPointF(9, 9), 3.2, 3.2);
  QPainterPath front;
  front.moveTo(2.5, 20.5);
  front.cubicTo(2.5, 13.5, 15.5, 13.5, 15.5, 20.5);
  p.drawPath(front);
}

void tab_skills(QPainter& p, const QColor& ink) {
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  // The two pages mirror each other about x = 12 (9.5 and 14.5, 6 and 18, 3 and 21) and share the
  // end points of the spine, so a change to one needs the same change in the other.
  QPainterPath left;
  left.moveTo(12, 7);
  left.cubicTo(9.5, 5, 6, 4.8, 3, 5.5);
  left.lineTo(3, 18.5);
  left.cubicTo(6, 17.8, 9.5, 18, 12, 20);
  p.drawPath(left);
  QPainterPath right;
  right.moveTo(12, 7);
  right.cubicTo(14.5, 5, 18, 4.8, 21, 5.5);
  right.lineTo(21, 18.5);
  right.cubicTo(18, 17.8, 14.5, 18, 12, 20);
  p.drawPath(right);
  p.drawLine(QPointF(12, 7), QPointF(12, 20));
}

void tab_ages(QPainter& p, const QColor& ink) {
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(5.5, 3), QPointF(18.5, 3));
  p.drawLine(QPointF(5.5, 21), QPointF(18.5, 21));
  QPainterPath glass;
  glass.moveTo(7, 3);
  glass.cubicTo(7, 8.5, 11, 10, 11, 12);
  glass.cubicTo(11, 14, 7, 15.5, 7, 21);
  // A second subpath: moveTo() starts the right side without a line across from the left one. The
  // sides mirror each other about x = 12 and come as near as x = 11 and 13, where strokes 1.8 wide
  // leave a gap of 0.2.
  glass.moveTo(17, 3);
  glass.cubicTo(17, 8.5, 13, 10, 13, 12);
  glass.cubicTo(13, 14, 17, 15.5, 17, 21);
  p.drawPath(glass);
  polyline(p, ink, {{9, 19}, {12, 16.5}, {15, 19}});
}

void tab_shop(QPainter& p, const QColor& ink) {
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  p.drawPath(polygon({{5, 8}, {19, 8}, {20.2, 21}, {3.8, 21}}));
  QPainterPath handle;
  handle.moveTo(8.5, 11);
  // The handle's ends sit at y = 11, 3 below the bag's top edge, so it seems fixed to the front.
  handle.lineTo(8.5, 6.5);
  handle.cubicTo(8.5, 2, 15.5, 2, 15.5, 6.5);
  handle.lineTo(15.5, 11);
  p.drawPath(handle);
}

void bell(QPainter& p, const QColor& ink) {
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  QPainterPath body;
  body.moveTo(4, 17.5);
  body.cubicTo(6.5, 15, 6, 12, 6.3, 10);
  body.cubicTo(6.8, 6, 9, 4.5, 12, 4.5);
  body.cubicTo(15, 4.5, 17.2, 6, 17.7, 10);
  body.cubicTo(18, 12, 17.5, 15, 20, 17.5);
  // Closing the path draws the straight lower rim from (20, 17.5) back to (4, 17.5).
  body.closeSubpath();
  p.drawPath(body);
  p.drawLine(QPointF(12, 2.5), QPointF(12, 4.5));
  QPainterPath clapper;
  clapper.moveTo(9.8, 19.5);
  clapper.cubicTo(10.3, 21.8, 13.7, 21.8, 14.2, 19.5);
  p.drawPath(clapper);
}

void gear(QPainter& p, const QColor& ink) {
  p.setPen(pen(ink));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(12, 12), 3, 3);
  p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
  // Eight teeth, 45° apart, start on the outer ring at 6.5 and end at 9.6. The round cap adds 0.9,
  // so they reach 10.5 from the centre and stay inside the canvas's 12.
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    p.drawLine(QPointF(12 + std::cos(a) * 6.5, 12 + std::sin(a) * 6.5),
               QPointF(12 + std::cos(a) * 9.6, 12 + std::sin(a) * 9.6));
  }
}

void shield(QPainter& p, const QColor& ink) {
  QPainterPath s;
  s.moveTo(12, 2.8);
  s.lineTo(19.5, 5.8);
  s.lineTo(19.5, 11);
  s.cubicTo(19.5, 16, 16, 19.5, 12, 21.2);
  s.cubicTo(8, 19.5, 4.5, 16, 4.5, 11);
  s.lineTo(4.5, 5.8);
  s.closeSubpath();
  // No fill, so the tick inside can use the ink as it is.
  shape(p, s, ink, nullptr);
  polyline(p, ink, {{8.5, 12}, {11, 14.5}, {15.5, 9.5}});
}

void heart(QPainter& p, const QColor& ink) {
  QPainterPath h;
  h.moveTo(12, 20.5);
  h.cubicTo(6, 16.5, 2.5, 13, 2.5, 8.8);
  h.cubicTo(2.5, 5.8, 4.8, 3.8, 7.4, 3.8);
  // The two upper curves meet at (12, 6.8) and form the notch; the right half mirrors the left
  // about x = 12.
  h.cubicTo(9.4, 3.8, 11, 5, 12, 6.8);
  h.cubicTo(13, 5, 14.6, 3.8, 16.6, 3.8);
  h.cubicTo(19.2, 3.8, 21.5, 5.8, 21.5, 8.8);
  h.cubicTo(21.5, 13, 18, 16.5, 12, 20.5);
  h.closeSubpath();
  shape(p, h, ink, "#E56B6F");
}

void check(QPainter& p, const QColor& ink) { polyline(p, ink, {{5, 12.5}, {10, 17.5}, {19, 7}}); }

void arrow_up(QPainter& p, const QColor& ink) {
  line(p, ink, {12, 20}, {12, 4.5});
  polyline(p, ink, {{6, 10.5}, {12, 4.5}, {18, 10.5}});
}

void arrow_down(QPainter& p, const QColor& ink) {
  line(p, ink, {12, 4}, {12, 19.5});
  polyline(p, ink, {{6, 13.5}, {12, 19.5}, {18, 13.5}});
}

void tier_gem(QPainter& p, const QColor& ink) {
  shape(p, polygon({{12, 3}, {20, 12}, {12, 21}, {4, 12}}), ink, "#9AD3E8");
  line(p, ink, {4, 12}, {20, 12});
}

void crown(QPainter& p, const QColor& ink) {
  shape(p, polygon({{4.5, 17}, {3, 7}, {8.5, 11.5}, {12, 4.5}, {15.5, 11.5}, {21, 7}, {19.5, 17}}), ink,
        "#F2C14E");
  // A separate band, 3.5 below the crown's base, with the same ends in x.
  line(p, ink, {4.5, 20.5}, {19.5, 20.5});
}

void star(QPainter& p, const QColor& ink) {
  QPainterPath s;
  for (int i = 0; i < 10; ++i) {
    // Even points are the tips at radius 9.5, odd ones the inner corners at 4.3.
    const double r = i % 2 == 0 ? 9.5 : 4.3;
    // Steps of 36° from -90°, which points up because y grows downward; i = 0 gives the top tip at
    // (12, 3.3).
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    // The centre sits at 12.8, not 12, because the lower tips reach down only 7.7. The star then
    // spans y from 3.3 to 20.5 and looks centred.
    const QPointF pt(12 + std::cos(a) * r, 12.8 + std::sin(a) * r);
    // Without moveTo() the path would start at the origin and draw a line from there.
    if (i == 0)
      s.moveTo(pt);
    else
      s.lineTo(pt);
  }
  s.closeSubpath();
  shape(p, s, ink, "#F2C14E");
}

void boot(QPainter& p, const QColor& ink) {
  QPainterPath b;
  b.moveTo(6.5, 3.5);
  b.lineTo(14, 3.5);
  b.lineTo(14, 12);
  b.cubicTo(17, 12.5, 21, 14, 21, 17.5);
  b.lineTo(21, 20);
  b.lineTo(6.5, 20);
  b.closeSubpath();
  shape(p, b, ink, "#C08552");
  // Both stripes run from edge to edge of the boot at their height, so their ends merge with the
  // outline.
  line(p, ink, {6.5, 7.5}, {14, 7.5});
  line(p, ink, {6.5, 17}, {21, 17});
}

void moon(QPainter& p, const QColor& ink) {
  // Cutting one circle from the other gives a single closed crescent, so the outline follows the
  // inner curve too.
  QPainterPath m = circle({11, 12.5}, 8.5).subtracted(circle({16.5, 8.5}, 7.2));
  shape(p, m, ink, "#F2E3B0");
}

void bubble(QPainter& p, const QColor& ink) {
  QPainterPath b;
  b.addRoundedRect(QRectF(2.8, 4, 18.4, 12.5), 4, 4);
  QPainterPath tail = polygon({{7, 15.5}, {6.5, 20.5}, {12, 16}});
  // The tail starts at y = 15.5, inside the box that ends at 16.5. Uniting the two gives one
  // outline; drawn apart, a stroke would cross where they join.
  shape(p, b.united(tail), ink, "#FFFFFF");
  // The dots lie on white, so a light ink is swapped for the dark one here.
  for (double x : {8.0, 12.0, 16.0}) dot(p, on_fill(ink), {x, 10.2}, 2.6);
}

void clover(QPainter& p, const QColor& ink) {
  QPainterPath stem;
  // The stem starts at (12, 12), under the leaves, which are drawn later and hide its top.
  stem.moveTo(12, 12);
  stem.cubicTo(12.5, 16, 14, 19, 16.5, 21.5);
  shape(p, stem, ink, nullptr);
  QPainterPath leaves;
  // The leaf centres lie 4.2 above and below (12, 10.5) and 5.2 to either side, so circles of
  // radius 3.9 all stop short of that middle point.
  for (QPointF c : {QPointF(12, 6.3), QPointF(17.2, 10.5), QPointF(12, 14.7), QPointF(6.8, 10.5)})
    leaves = leaves.united(circle(c, 3.9));
  leaves = leaves.united(circle({12, 10.5}, 3.0));  // closes the gap where the four leaves meet
  shape(p, leaves, ink, "#7CC36A");
}

void idle(QPainter& p, const QColor& ink) {
  polyline(p, ink, {{4.5, 5}, {12.5, 5}, {4.5, 13}, {12.5, 13}});
  // The second figure repeats the first at 6 × 6 instead of 8 × 8, lower and to the right.
  polyline(p, ink, {{14, 13}, {20, 13}, {14, 19}, {20, 19}});
}

void eye(QPainter& p, const QColor& ink) {
  QPainterPath e;
  e.moveTo(2, 12);
  e.cubicTo(6, 5, 18, 5, 22, 12);
  e.cubicTo(18, 19, 6, 19, 2, 12);
  e.closeSubpath();
  shape(p, e, ink, nullptr);
  shape(p, circle({12, 12}, 3.2), ink, nullptr);
}

void note(QPainter& p, const QColor& ink) {
  p.setPen(pen(ink));
  // The heads are filled with the ink itself, so they need no dark edge under a light ink.
  p.setBrush(ink);
  p.drawEllipse(QPointF(6.8, 18), 2.6, 2);
  p.drawEllipse(QPointF(16.8, 16), 2.6, 2);
  p.setBrush(Qt::NoBrush);
  // Each stem stands 2.5 right of its head's centre, just inside the head's 2.6 radius, so the two
  // join without a gap. The second note is the first moved by (10, -2).
  p.drawLine(QPointF(9.3, 18), QPointF(9.3, 6));
  p.drawLine(QPointF(19.3, 16), QPointF(19.3, 4));
  p.setPen(pen(ink, 2.8));
  p.drawLine(QPointF(9.3, 6), QPointF(19.3, 4));
}

void play(QPainter& p, const QColor& ink) {
  QPainterPath pad;
  pad.moveTo(7, 7.5);
  pad.lineTo(17, 7.5);
  pad.cubicTo(20.5, 7.5, 22, 12, 22, 16);
  pad.cubicTo(22, 19.5, 19, 20, 17.5, 17.5);
  pad.lineTo(16, 15.5);
  pad.lineTo(8, 15.5);
  pad.lineTo(6.5, 17.5);
  pad.cubicTo(5, 20, 2, 19.5, 2, 16);
  pad.cubicTo(2, 12, 3.5, 7.5, 7, 7.5);
  pad.closeSubpath();
  shape(p, pad, ink, nullptr);
  // The two strokes cross at (7.8, 11.6), each reaching 2 to either side.
  line(p, ink, {5.8, 11.6}, {9.8, 11.6});
  line(p, ink, {7.8, 9.6}, {7.8, 13.6});
  dot(p, ink, {15.2, 12.6}, 2.4);
  dot(p, ink, {17.8, 10.4}, 2.4);
}

void help(QPainter& p, const QColor& ink) {
  shape(p, circle({12, 12}, 9.2), ink, nullptr);
  QPainterPath q;
  q.moveTo(9.2, 9.5);
  q.cubicTo(9.2, 5.8, 14.8, 5.8, 14.8, 9.3);
  q.cubicTo(14.8, 11.6, 12, 11.8, 12, 14);
  // The hook is an open curve, which stays a mere stroke because shape() is given no fill.
  shape(p, q, ink, nullptr);
  dot(p, ink, {12, 17.2}, 2.4);
}

}  // namespace

// The size is part of the type: one entry too many does not compile, while one too few leaves an
// empty Shape at the end. Change the 34 together with the list.
const std::array<Shape, 34> SHAPES = {{
    {"gold", gold},
    {"wood", wood},
    {"ore", ore},
    {"fish", fish},
    {"herbs", herbs},
    {"bars", bars},
    {"potions", potions},
    {"grain", grain},
    {"meals", meals},
    {"gems", gems},
    {"tab_village", tab_village},
    {"tab_work", tab_work},
    {"tab_skills", tab_skills},
    {"tab_ages", tab_ages},
    {"tab_shop", tab_shop},
    {"bell", bell},
    {"gear", gear},
    {"shield", shield},
    {"heart", heart},
    {"check", check},
    {"arrow_up", arrow_up},
    {"arrow_down", arrow_down},
    {"tier_gem", tier_gem},
    {"crown", crown},
    {"star", star},
    {"boot", boot},
    {"moon", moon},
    {"bubble", bubble},
    {"clover", clover},
    {"idle", idle},
    {"eye", eye},
    {"note", note},
    {"play", play},
    {"help", help},
}};

}  // namespace tarrowen::Icons
