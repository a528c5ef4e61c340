// The kit's factories and small widgets: sizes at the text scales, the "i"
// button's live body, chips, rich-text escaping, badges and the effects'
// switches.

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QTest>
#include <QVariantAnimation>

#include "app_env.hpp"
#include "core/eras.hpp"
#include "ui/choice_row.hpp"
#include "ui/glow_button.hpp"
#include "ui/icons.hpp"
#include "ui/kit.hpp"
#include "ui/kit_effects.hpp"
#include "ui/thin_bar.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

// Restores the display switches a test changes.
struct Switches {
  // These fields are filled before the constructor's body runs, so they hold the values from
  // before the test.
  double scale = UiTheme::display().text_scale;
  bool floaters = UiTheme::display().floaters, reduce = UiTheme::display().reduce_motion;
  // Every test that holds this guard starts from the same palette. The destructor puts back the
  // three switches but not the theme.
  Switches() { UiTheme::install(UiTheme::build(Eras::ERAS[3].palette)); }
  ~Switches() {
    UiTheme::set_option(&DisplayOptions::text_scale, scale);
    UiTheme::set_option(&DisplayOptions::floaters, floaters);
    UiTheme::set_option(&DisplayOptions::reduce_motion, reduce);
  }
};

// The resolve mask marks what a font sets for itself. Without the size bit, the widget takes its
// pixel size from its surroundings.
bool sets_size(const QWidget* w) { return w->font().resolveMask() & QFont::SizeResolved; }

// Records the region of every paint a widget gets.
struct PaintRegions : QObject {
  QRegion seen;
  // Returning false passes the event on, so the widget still paints while it is being watched.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) seen += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

// Compares the bar before and after a change of value: each pixel that differs must lie in a
// region the bar asked to repaint, or a stale strip would stay on screen.
TEST(KitThinBar, RepaintsOnlyTheSpanItsEndMoved) {
  Switches keep;
  const struct {
    double from, to;
  } cases[] = {{0.0, 0.3}, {0.3, 0.31}, {0.9, 0.1}, {0.5, 0.0}, {0.01, 0.05}, {0.6, 1.0}};
  for (const auto& c : cases) {
    ThinBar bar(6);
    // The bar counts as shown and gets paint events, but no window appears.
    bar.setAttribute(Qt::WA_DontShowOnScreen);
    bar.resize(200, 6);
    bar.set_value(c.from);
    bar.show();
    // Lets the first, full paint pass before the filter goes on; otherwise it would be recorded
    // and every pixel would count as covered.
    QCoreApplication::processEvents();
    const QImage before = bar.grab().toImage();
    PaintRegions paints;
    bar.installEventFilter(&paints);
    bar.set_value(c.to);
    QCoreApplication::processEvents();
    // Taken off before the second grab, because grabbing paints the whole bar and would add that
    // to the recorded region.
    bar.removeEventFilter(&paints);
    const QImage after = bar.grab().toImage();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
      for (int x = 0; x < after.width(); ++x)
        if (before.pixel(x, y) != after.pixel(x, y)) {
          ++changed;
          EXPECT_TRUE(paints.seen.contains(QPoint(x, y))) << c.from << " to " << c.to << " at " << x;
        }
    // Without a changed pixel the check inside the loop would never run and the case would pass
    // for nothing. The smallest step, 0.3 to 0.31, moves the edge 2 px of 200.
    EXPECT_GT(changed, 0) << c.from << " to " << c.to;
    EXPECT_LT(paints.seen.boundingRect().width(), 200) << c.from << " to " << c.to;  // not the whole bar
  }
}

// Counts the paint events a widget gets and the widest rectangle asked for.
struct PaintCounter : QObject {
  int paints = 0;
  // Overwritten by each paint, so it holds the bounds of the latest one.
  QRect last;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints, last = static_cast<QPaintEvent*>(e)->rect();
    return false;
  }
};

TEST(KitThinBar, WaitsForItsFillToMoveAPixelOrReachAnEnd) {
  test::app();
  ThinBar bar(6);
  bar.resize(200, 6);
  bar.show();
  test::wait_ms(20);
  PaintCounter count;
  bar.installEventFilter(&count);
  bar.set_value(0.5);
  test::wait_ms(20);
  ASSERT_EQ(count.paints, 1);
  EXPECT_LT(count.last.width(), bar.width()) << "only the span the edge swept";

  struct Step {
    double to;
    bool repaints;
  };
  // At ratio 1 a device pixel is 1/200 of this bar.
  const Step steps[] = {{0.501, false}, {0.504, false}, {0.506, true}, {0.507, false},
                        {1.0, true},    {0.0, true},    {0.001, true}};
  // The steps run in order on one bar. From 0.5, painted at 100 px, 0.501 and 0.504 put the edge
  // at 100.2 and 100.8 and paint nothing; 0.506 puts it at 101.2 and paints, though it is only 0.4
  // px past the step before, so small steps add up. Leaving an end always paints: 0.001 is just
  // 0.2 px from empty.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.to);
    const int before = count.paints;
    bar.set_value(s.to);
    test::wait_ms(20);
    EXPECT_EQ(count.paints - before, s.repaints ? 1 : 0);
    // The value is stored even when the bar does not repaint.
    EXPECT_DOUBLE_EQ(bar.value(), s.to);
  }
}

TEST(KitLabel, SizesAtTheThreeTextScales) {
  Switches keep;
  struct Case {
    double scale;
    int size;
    bool scalable;
    int want;  // 0: no size of its own
  } cases[] = {
      {1.0, 17, true, 0},   {1.15, 17, true, 20}, {1.3, 17, true, 22},  {1.0, 16, true, 16},
      {1.15, 16, true, 18}, {1.3, 16, true, 21},  {1.3, 30, false, 30}, {1.15, 30, false, 30},
  };
  // Scaled sizes are rounded to the nearest pixel: 17 at 1.15 is 19.55 and gives 20, 16 at 1.3 is
  // 20.8 and gives 21. Size 17 at scale 1.0 sets nothing on the label, and a label that is not
  // scalable keeps its 30 at any scale.
  for (const Case& c : cases) {
    UiTheme::set_option(&DisplayOptions::text_scale, c.scale);
    std::unique_ptr<Label> l(Kit::label("x", c.size, false, c.scalable));
    if (c.want == 0) {
      EXPECT_FALSE(sets_size(l.get())) << c.scale;
    } else {
      EXPECT_EQ(l->font().pixelSize(), c.want) << c.scale << " " << c.size;
    }
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
  }
  UiTheme::set_option(&DisplayOptions::text_scale, 1.0);
  std::unique_ptr<Label> heading(Kit::label("Title", 18));
  EXPECT_EQ(heading->font().family(), UiTheme::HEADING->family());
  std::unique_ptr<Label> dim(Kit::label("x", 17, true));
  EXPECT_EQ(dim->variation(), "DimLabel");
  EXPECT_EQ(dim->palette().color(QPalette::WindowText), UiTheme::P.text_dim);
  std::unique_ptr<Label> k(Kit::kicker("your journey"));
  EXPECT_EQ(k->text(), "YOUR JOURNEY");
}

// A screen that shows what its "i" buttons hand it.
struct InfoScreen : QWidget, Kit::InfoHost {
  QString title, body;
  int calls = 0;
  void open_info(const QString& t, const QString& b) override {
    title = t;
    body = b;
    ++calls;
  }
};

TEST(KitInfo, BodyIsAskedForAtThePressAndGoesToTheNearestHost) {
  Switches keep;
  int counter = 1;
  // The body captures counter by reference. It is 1 when the button is made and 7 at the second
  // press, so a body read at creation would give level 1.
  std::unique_ptr<Button> b(Kit::info(
      "Skills", Kit::InfoBody(std::function<QString()>([&] { return QString("level %1").arg(counter); }))));
  EXPECT_GE(b->width(), 30);
  QTest::mouseClick(b.get(), Qt::LeftButton);  // on no screen: nothing happens
  InfoScreen outer, inner;
  inner.setParent(&outer);
  auto* card = new QWidget(&inner);
  // The button now sits in card, inside inner, inside outer. The search for a host has to climb
  // past card, which is none, and stop at inner without going on to outer.
  b->setParent(card);
  counter = 7;
  QTest::mouseClick(b.get(), Qt::LeftButton);
  EXPECT_EQ(inner.calls, 1);
  EXPECT_EQ(outer.calls, 0);
  EXPECT_EQ(inner.title, "Skills");
  EXPECT_EQ(inner.body, "level 7");
  // The button belongs to the unique_ptr. Left under card, it would be deleted with inner at the
  // end of the test and then a second time by the pointer.
  b->setParent(nullptr);
  Button* plain = Kit::info("T", "fixed text");
  // This button has no smart pointer: from here on outer owns it and deletes it.
  plain->setParent(&outer);
  QTest::mouseClick(plain, Qt::LeftButton);
  EXPECT_EQ(outer.body, "fixed text");
}

TEST(KitChips, SetChipsLeavesOnlyTheNewOnes) {
  Switches keep;
  std::unique_ptr<FlowRow> row(Kit::chips({"one", {"two", "gold"}, "three"}));
  EXPECT_EQ(row->flow()->count(), 3);
  Kit::set_chips(row.get(), {{"four", "wood"}});
  QApplication::processEvents();
  ASSERT_EQ(row->flow()->count(), 1);
  // findChildren searches the whole subtree, so an old chip that had left the layout but still
  // belonged to the row would be found here.
  auto labels = row->findChildren<Label*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), "four");
  EXPECT_EQ(row->findChildren<IconView*>().size(), 1);
}

TEST(KitSteady, TheLayoutAroundFollowsOnlyARealChangeOfSize) {
  Switches sw;
  QWidget column;
  auto* lay = new QVBoxLayout(&column);
  Label* text = Kit::para(QStringLiteral("12 / 50"), 14);
  auto* held = new Steady(text);
  Label* below = Kit::label(QStringLiteral("below"), 14);
  lay->addWidget(held);
  lay->addWidget(below);
  lay->addStretch(1);
  column.resize(200, 400);
  column.show();
  // One change of size can take several rounds: a layout request is posted, and handling it may
  // post another to the parent.
  const auto settle = [] {
    for (int round = 0; round < 4; ++round) QCoreApplication::processEvents();
  };
  settle();
  EXPECT_EQ(text->geometry(), held->rect());
  const int one_line = held->height();
  // The label below is the gauge: it moves only if the layout gives the held text another height.
  const int y = below->y();
  // The same size: the text changes, what is below stays.
  text->setText(QStringLiteral("13 / 50"));
  settle();
  EXPECT_EQ(held->height(), one_line);
  EXPECT_EQ(below->y(), y);
  // A text that wraps onto more lines pushes what is below down.
  const QString longer = QStringLiteral("a text long enough to wrap onto three lines in a narrow column");
  text->setText(longer);
  settle();
  EXPECT_GT(held->height(), one_line);
  EXPECT_GT(below->y(), y);
  EXPECT_EQ(text->geometry(), held->rect());
  // Changed while out of view, it takes its new size when shown again.
  column.hide();
  // The shorter text is set while the column is hidden, so the height left from the long text has
  // to be corrected once it is shown again.
  text->setText(QStringLiteral("12 / 50"));
  settle();
  column.show();
  settle();
  EXPECT_EQ(held->height(), one_line);
  EXPECT_EQ(below->y(), y);
}

TEST(KitOnScreen, APartInsideEveryWidgetRoundItToTheWindow) {
  // A tall page in a short scroll area: a scene near its foot shows only when
  // scrolled to; a hidden one or one inside a hidden card never does.
  QScrollArea area;
  area.resize(200, 300);
  auto* page = new QWidget;
  page->setFixedSize(180, 1200);
  auto* top = new QWidget(page);
  top->setGeometry(0, 10, 180, 80);
  auto* foot = new QWidget(page);
  foot->setGeometry(0, 1000, 180, 80);
  auto* card = new QWidget(page);
  card->setGeometry(0, 100, 180, 80);
  auto* inside = new QWidget(card);
  inside->setGeometry(10, 10, 50, 50);
  area.setWidget(page);
  area.show();
  EXPECT_TRUE(Kit::on_screen(top));
  EXPECT_FALSE(Kit::on_screen(foot));
  EXPECT_TRUE(Kit::on_screen(inside));
  // Scrolled to 900, the view starts below top, which ends at 90, and takes in foot, which starts
  // at 1000.
  area.verticalScrollBar()->setValue(900);
  EXPECT_FALSE(Kit::on_screen(top));
  EXPECT_TRUE(Kit::on_screen(foot));
  area.verticalScrollBar()->setValue(0);
  // Only the card is hidden; inside was never hidden itself, so its ancestors have to be checked
  // as well.
  card->hide();
  EXPECT_FALSE(Kit::on_screen(inside));
  EXPECT_FALSE(Kit::on_screen(nullptr));
  area.hide();
  EXPECT_FALSE(Kit::on_screen(top));
}

TEST(KitRich, MarkupBecomesHtmlAndPlayerTextStaysText) {
  const QString html = Kit::markup_to_html("[b]Gold[/b] & <script> [i]x[/i]");
  EXPECT_TRUE(html.contains("font-weight:800\">Gold</span>"));
  EXPECT_TRUE(html.contains("&amp; &lt;script&gt;"));
  EXPECT_TRUE(html.contains("font-style:italic\">x</span>"));
  // A villager named "[b]Bob" does not open a tag once escaped.
  const QString filled = Kit::fill("Hello {v}!", {{"v", "[b]<Bob>"}});
  // Filling comes first and markup second, so the brackets of a filled-in value must already be
  // protected when the tags are read. The angle brackets are escaped in this second step.
  const QString out = Kit::markup_to_html(filled);
  EXPECT_FALSE(out.contains("font-weight"));
  EXPECT_TRUE(out.contains("[b]&lt;Bob&gt;"));
  const QString list = Kit::markup_to_html("Uses:\n[ul]\nfirst\nsecond\n[/ul]\nafter");
  // Each line between the list tags becomes one table row. The line break after the closing tag is
  // swallowed, so the text follows the table directly.
  EXPECT_EQ(list.count("<tr>"), 2);
  EXPECT_TRUE(list.endsWith("</table>after"));
  Switches keep;
  std::unique_ptr<Label> r(Kit::rich("[b]x[/b]", 15, true));
  EXPECT_EQ(r->textFormat(), Qt::RichText);
  // Clicks pass through the label to the widget under it.
  EXPECT_TRUE(r->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(r->palette().color(QPalette::WindowText), UiTheme::P.text_dim);
}

TEST(KitBadge, CountsShowUpToNinePlus) {
  Switches keep;
  Badge b;
  const std::pair<int, const char*> cases[] = {{0, ""},  {-3, ""},   {1, "1"},
                                               {9, "9"}, {10, "9+"}, {250, "9+"}};
  // One badge goes through all the counts, so it has to hide and show itself again. Zero and below
  // hide it and are stored as 0, so -3 reads back as 0, while 250 is kept in full although the
  // text stops at 9+.
  for (const auto& [n, text] : cases) {
    b.set_count(n);
    EXPECT_EQ(b.text(), text) << n;
    EXPECT_EQ(b.isVisibleTo(nullptr) || !b.isHidden(), n > 0) << n;
    EXPECT_EQ(b.count(), std::max(0, n));
  }
}

TEST(KitBadge, InkIsWhiteOrOutlineWhicheverReadsBetter) {
  Switches keep;
  for (const AgeRow& row : Eras::ERAS)
    for (const Palette* pal : {&row.palette, &row.dark}) {
      // Called for its side effect: it fills UiTheme::P, which the lines below read. The returned
      // theme is not needed.
      UiTheme::build(*pal);
      const QColor accent = UiTheme::P.accent;
      const double white = UiTheme::contrast(QColor(255, 255, 255), accent);
      const double outline = UiTheme::contrast(UiTheme::P.outline, accent);
      // White wins a tie.
      EXPECT_EQ(Badge::ink(), white >= outline ? QColor(255, 255, 255) : UiTheme::P.outline) << row.id;
    }
}

TEST(KitEffects, FloatersAndReducedMotion) {
  Switches keep;
  QWidget layer;
  layer.resize(300, 300);
  auto count = [&] {
    QApplication::processEvents();
    return std::pair{layer.findChildren<FloatText*>().size(), layer.findChildren<SpeechBubble*>().size()};
  };
  // With floaters off, neither the floating text nor the speech bubble is made.
  UiTheme::set_option(&DisplayOptions::floaters, false);
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
  Kit::float_text(&layer, "+5", {10, 10}, Qt::green);
  Kit::speech_bubble(&layer, "Hi", {10, 10});
  EXPECT_EQ(count(), (std::pair<qsizetype, qsizetype>{0, 0}));
  UiTheme::set_option(&DisplayOptions::floaters, true);
  // Reduced motion drops the floating text, which is all movement, but keeps the bubble and shows
  // it at full size from the start.
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);
  Kit::float_text(&layer, "+5", {10, 10}, Qt::green, "gold");
  Kit::speech_bubble(&layer, "Hi there", {10, 10});
  EXPECT_EQ(count(), (std::pair<qsizetype, qsizetype>{0, 1}));
  EXPECT_DOUBLE_EQ(layer.findChild<SpeechBubble*>()->scale(), 1.0);  // no growth under reduced motion
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
  Kit::float_text(&layer, "+5", {10, 40}, Qt::green, "gold");
  auto* ft = layer.findChild<FloatText*>();
  ASSERT_NE(ft, nullptr);
  test::wait_ms(500);
  EXPECT_LT(ft->y(), 40 - 20);  // rising
  // Together with the wait before it this makes 1.4 s, past the text's 1.1 s life.
  test::wait_ms(900);
  EXPECT_EQ(layer.findChildren<FloatText*>().size(), 0);  // freed after 1.1 s
}

// Gains that rise again share their kept pictures; a gain of another colour or
// text is drawn afresh.
TEST(KitEffects, ARepeatedGainLooksTheSameAndAnotherColourDiffers) {
  QWidget layer;
  layer.resize(300, 300);
  const auto picture = [&layer](const QString& text, const QColor& c) {
    auto* ft = new FloatText(&layer, text, c, QString());
    const QImage img = ft->grab().toImage();
    // Deleted at once, so each picture comes from a new widget and the layer never holds two.
    delete ft;
    return img;
  };
  const QImage first = picture(QStringLiteral("+5 Wood"), Qt::darkGreen);
  EXPECT_EQ(picture(QStringLiteral("+5 Wood"), Qt::darkGreen), first);
  EXPECT_NE(picture(QStringLiteral("+5 Wood"), Qt::darkRed), first);
  EXPECT_NE(picture(QStringLiteral("+6 Wood"), Qt::darkGreen), first);
}

TEST(KitEffects, SecondPopStartsFromTheCurrentScale) {
  Switches keep;
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
  Label l("7");
  Kit::pop(&l);
  l.set_paint_scale(1.1);  // as if caught mid-way
  Kit::pop(&l);
  // The tween is found by its object name, and only among the label's direct children. Two hits
  // would mean two tweens writing the same scale at once.
  const auto tweens =
      l.findChildren<QSequentialAnimationGroup*>("kit_scale_tween", Qt::FindDirectChildrenOnly);
  ASSERT_EQ(tweens.size(), 1);  // the first one was stopped
  auto* first = qobject_cast<QVariantAnimation*>(tweens[0]->animationAt(0));
  ASSERT_NE(first, nullptr);
  // Starting from 1.1 and not 1.0 is what keeps a second pop from making the text jump.
  EXPECT_DOUBLE_EQ(first->startValue().toDouble(), 1.1);
  EXPECT_DOUBLE_EQ(first->endValue().toDouble(), 1.18);
  test::wait_ms(400);
  EXPECT_DOUBLE_EQ(l.paint_scale(), 1.0);
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);
  // Under reduced motion no tween is made at all, and the label stays at the 1.0 it had reached.
  Kit::pop(&l);
  EXPECT_EQ(l.findChildren<QAbstractAnimation*>("kit_scale_tween").size(), 0);
}

// A popped label's text grows about the label's middle, as drawing it under a
// scaled painter does, for a figure at the toolkit's own size and a big one.
TEST(KitEffects, APoppedLabelGrowsAboutItsMiddle) {
  Switches keep;
  struct Case {
    int px;
    double scale;
  };
  // Scale 1.0 is the control: there the two drawings differ only by how the label places its own
  // text.
  for (const Case c : {Case{11, 1.0}, Case{11, 1.18}, Case{11, 1.07}, Case{28, 1.18}}) {
    SCOPED_TRACE(testing::Message() << c.px << " px at " << c.scale);
    Label l(QStringLiteral("4.66K"));
    QFont f = l.font();
    f.setPixelSize(c.px);
    l.setFont(f);
    l.setAlignment(Qt::AlignCenter);
    l.resize(3 * c.px + 20, c.px + 14);
    l.set_paint_scale(c.scale);
    // Three device pixels to a logical one, so a shift smaller than a logical pixel can still be
    // measured.
    constexpr double DPR = 3;
    auto ink = [&](bool mine) {
      QImage img(int(l.width() * DPR), int(l.height() * DPR), QImage::Format_ARGB32_Premultiplied);
      img.setDevicePixelRatio(DPR);
      img.fill(Qt::white);
      if (mine) {
        // Drawing without the window background flag leaves the white fill in place, so the dark
        // pixels are text only.
        l.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
      } else {
        // The look it keeps: the text drawn whole under a painter scaled about the middle.
        QPainter p(&img);
        // Moving the middle to the origin, scaling, and moving back leaves the middle where it
        // was; scaling alone would grow the text away from the top left corner.
        const QPointF mid = QRectF(l.rect()).center();
        p.translate(mid);
        p.scale(c.scale, c.scale);
        p.translate(-mid);
        p.setFont(l.font());
        p.setPen(l.palette().color(l.foregroundRole()));
        p.drawText(l.contentsRect(), Qt::AlignCenter, l.text());
      }
      // Grows to the bounds of all pixels darker than mid grey, which leaves out the faint
      // smoothed edges.
      QRect box;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
      return box;
    };
    const QRect mine = ink(true), want = ink(false);
    // Two empty boxes would match each other, so the reference must hold some ink before the sides
    // are compared.
    ASSERT_FALSE(want.isEmpty());
    // Within a logical pixel on every side.
    EXPECT_LE(std::abs(mine.left() - want.left()), DPR);
    EXPECT_LE(std::abs(mine.right() - want.right()), DPR);
    EXPECT_LE(std::abs(mine.top() - want.top()), DPR);
    EXPECT_LE(std::abs(mine.bottom() - want.bottom()), DPR);
  }
}

TEST(KitButton, SqueezesUnderTheFingerUnlessMotionIsReduced) {
  Switches keep;
  UiTheme::set_option(&DisplayOptions::reduce_motion, false);
  std::unique_ptr<Button> b(
      Kit::button("A rather long label that has to wrap onto a second line", "SpendButton"));
  EXPECT_GE(b->sizeHint().height(), 48);
  // The layout asks for a height at a given width, and that is how a wrapped label gets room for
  // its second line.
  EXPECT_GT(b->heightForWidth(120), b->heightForWidth(600));  // wraps when narrow
  b->resize(200, 48);
  QTest::mousePress(b.get(), Qt::LeftButton);
  // Gives the squeeze time to run its course; read right after the press, the scale would still be
  // on its way to 0.94.
  test::wait_ms(120);
  EXPECT_NEAR(b->paint_scale(), 0.94, 0.01);
  QTest::mouseRelease(b.get(), Qt::LeftButton);
  test::wait_ms(250);
  EXPECT_DOUBLE_EQ(b->paint_scale(), 1.0);
  // The switch is changed on a living button, so it has to be read at each press and not once when
  // the button is made.
  UiTheme::set_option(&DisplayOptions::reduce_motion, true);
  QTest::mousePress(b.get(), Qt::LeftButton);
  test::wait_ms(80);
  EXPECT_DOUBLE_EQ(b->paint_scale(), 1.0);
  QTest::mouseRelease(b.get(), Qt::LeftButton);
}

TEST(KitButton, AGlowBrightensTheFillAndShowsInAGrab) {
  Switches keep;
  // Inside a parent, grabbed: the way a page's snapshot and a screenshot paint it.
  QWidget host;
  host.resize(240, 80);
  auto* b = new GlowButton(QStringLiteral("Build"), QStringLiteral("SpendButton"), &host);
  b->setGeometry(20, 10, 200, 56);
  const QColor fill = UiTheme::current().variation(QStringLiteral("SpendButton"))->button.normal.fill;
  // Samples the host at 50, 22, which is 30 px right of the button's corner and 12 px below it:
  // inside the edge, and left of the centred text.
  auto corner_of_fill = [&] { return host.grab().toImage().pixelColor(20 + 30, 10 + 12); };
  const QColor plain = corner_of_fill();
  EXPECT_LT(std::abs(plain.red() - fill.red()) + std::abs(plain.green() - fill.green()), 12)
      << "the plain button shows its fill";
  b->set_glow(1.0);
  const QColor lit = corner_of_fill();
  // Red and green may stay equal, since a channel already at its top cannot rise, but the sum of
  // the three must grow.
  EXPECT_GE(lit.red(), plain.red());
  EXPECT_GE(lit.green(), plain.green());
  EXPECT_GT(lit.red() + lit.green() + lit.blue(), plain.red() + plain.green() + plain.blue());
}

// A label inside a button paints with the button's text role: its own colour must reach that role too.
TEST(KitLabel, ADimLabelInsideAButtonPaintsDim) {
  Switches keep;
  Button b;
  auto* lay = new QHBoxLayout(&b);
  Label* dim = Kit::label(QStringLiteral("MMMM"), 30, true);
  lay->addWidget(dim);
  b.resize(200, 60);
  b.show();
  test::wait_ms(1);
  // The label takes this role from the button it sits in. If it did not, the colour check below
  // would pass without testing the case.
  ASSERT_EQ(dim->foregroundRole(), QPalette::ButtonText);
  const QImage img = dim->grab().toImage();
  QColor darkest = Qt::white;
  // Smoothed edges mix the ink with the lighter ground, so the darkest pixel is the one in the
  // pure text colour. The large, broad letters make sure there is one.
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixelColor(x, y).lightness() < darkest.lightness()) darkest = img.pixelColor(x, y);
  EXPECT_EQ(darkest.name(), UiTheme::P.text_dim.name());
}

TEST(KitHairlines, RecolourFollowsTheNewPalette) {
  Switches keep;
  QWidget root;
  auto* box = Kit::vbox();
  box->setParent(&root);
  Hairline* h = Kit::divider();
  box->add(h);
  Hairline* v = Kit::vdivider();
  box->add(v);
  // Changes the palette in UiTheme::P only. Lines that already exist get the new colour from the
  // call below, which has to reach them inside the box and not just directly under root.
  UiTheme::build(Eras::ERAS[3].dark);
  Kit::recolour_hairlines(&root);
  const QColor want = UiTheme::at_alpha(UiTheme::P.text, 0.1);
  EXPECT_EQ(h->colour(), want);
  EXPECT_EQ(v->colour(), want);
  EXPECT_EQ(h->height(), 6);
}

// A row without a sub line stands at the rows' minimum height, laid out in a
// column as sheets do; its title sits in the middle, not where a first, lower
// height left it.
TEST(KitChoiceRow, ATitleAloneIsCentredInTheRow) {
  Switches keep;
  OptionRow r;
  r.text = QStringLiteral("Produced, all time");
  QWidget column;
  auto* lay = new QVBoxLayout(&column);
  auto* row = new ChoiceRow(r);
  lay->addWidget(row);
  // The stretch takes the rest of the 400 px, so the row gets its own height and is not pulled
  // tall.
  lay->addStretch(1);
  column.resize(360, 400);
  column.show();
  QCoreApplication::processEvents();
  auto* title = row->findChild<Label*>();
  ASSERT_NE(title, nullptr);
  // bottom() is the last row inside the rectangle, hence the 1 taken off: with a row of 50 and a
  // title 20 high at 15, bottom is 34 and 50 - 34 - 1 leaves 15 below.
  const int above = title->geometry().top(), below = row->height() - title->geometry().bottom() - 1;
  EXPECT_GE(row->height(), ChoiceRow::MIN_HEIGHT);
  // An odd remainder cannot be halved evenly, so a small difference is allowed.
  EXPECT_LE(std::abs(above - below), 2) << above << " above, " << below << " below";
}

}  // namespace
}  // namespace tarrowen
