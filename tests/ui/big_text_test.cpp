// Big text from kept glyphs lands where the toolkit's drawText puts it and looks
// the same, in every alignment and at any place within a pixel; it leaves to the
// toolkit what it does not handle, and a label uses it only past the glyph limit.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app_env.hpp"
#include "ui/big_text.hpp"
#include "ui/kit.hpp"
#include "ui/kit_widgets.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

constexpr double DPR = 3;

QImage canvas() {
  QImage img(int(260 * DPR), int(70 * DPR), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(DPR);
  img.fill(QColor(250, 244, 230));
  return img;
}

struct Compared {
  int worst = 0;    // largest step of one channel
  int changed = 0;  // pixels past a step of 16
  int inked = 0;    // pixels the toolkit's text darkened
};

Compared compare(const QImage& a, const QImage& b) {
  Compared c;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                              std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
      c.worst = std::max(c.worst, d);
      if (d > 16) ++c.changed;
      if (qGray(pa[x]) < 200) ++c.inked;
    }
  }
  return c;
}

TEST(BigText, LandsAndLooksAsTheToolkitsTextInEveryAlignment) {
  test::app();
  QFont f = UiTheme::_font(QStringLiteral("Fredoka"), 600);
  f.setPixelSize(28);
  const QColor ink(46, 36, 60);
  struct Case {
    const char* text;
    int flags;
    QRectF at;  // a fractional place moves the glyphs within the pixel grid
  } cases[] = {
      {"5.21K Gold", Qt::AlignLeft | Qt::AlignVCenter, QRectF(4, 3, 240, 44)},
      {"1,234,567", Qt::AlignRight | Qt::AlignVCenter, QRectF(0.35, 7.7, 251, 44)},
      {"Stone Age", Qt::AlignHCenter | Qt::AlignTop, QRectF(10.5, 0.2, 230, 60)},
      {"Wq.,!", Qt::AlignHCenter | Qt::AlignBottom, QRectF(2.9, 4.1, 233, 51)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QImage theirs = canvas(), ours = canvas();
    {
      QPainter p(&theirs);
      p.translate(c.at.topLeft() - c.at.toRect().topLeft());
      p.setFont(f);
      p.setPen(ink);
      p.drawText(c.at.toRect(), c.flags, QString::fromUtf8(c.text));
    }
    {
      QPainter p(&ours);
      p.translate(c.at.topLeft() - c.at.toRect().topLeft());
      ASSERT_TRUE(BigText::wanted(p, f));
      ASSERT_TRUE(BigText::draw(p, c.at.toRect(), c.flags, QString::fromUtf8(c.text), f, &ours, ink));
    }
    const Compared d = compare(theirs, ours);
    EXPECT_GT(d.inked, 2000);
    EXPECT_LE(d.worst, 24);  // edges a fraction of a step apart, at most
    EXPECT_LT(d.changed, d.inked / 200);
  }
}

TEST(BigText, LeavesToTheToolkitWhatItDoesNotHandleAndSmallText) {
  test::app();
  QFont f = UiTheme::_font(QStringLiteral("Nunito"), 800);
  f.setPixelSize(28);
  QImage img = canvas();
  QPainter p(&img);
  const QRect r(0, 0, 200, 60);
  EXPECT_FALSE(
      BigText::draw(p, r, Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("two words"), f, &img, Qt::black));
  EXPECT_FALSE(BigText::draw(p, r, Qt::AlignLeft, QStringLiteral("two\nlines"), f, &img, Qt::black));
  EXPECT_FALSE(BigText::draw(p, r, Qt::AlignRight, QStringLiteral(" spaced"), f, &img, Qt::black));
  EXPECT_FALSE(
      BigText::draw(p, r, Qt::AlignLeft | Qt::TextShowMnemonic, QStringLiteral("&Go"), f, &img, Qt::black));
  QFont small = f;
  small.setPixelSize(20);  // 60 device pixels: the toolkit keeps these glyphs itself
  EXPECT_FALSE(BigText::wanted(p, small));
  p.rotate(10);
  EXPECT_FALSE(BigText::wanted(p, f));
}

TEST(BigText, ALabelsBigFigureKeepsItsGlyphsAndDrawsAsBefore) {
  test::app();
  FigureLabel* label = Kit::figure(QStringLiteral("5.21K"), QStringLiteral("Gold"), 28);
  label->resize(240, 44);
  const auto grab = [label] {
    QImage img(int(240 * DPR), int(44 * DPR), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(DPR);
    img.fill(QColor(250, 244, 230));
    label->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
  };
  const size_t before = BigText::cache_bytes();
  const QImage first = grab();
  EXPECT_GT(BigText::cache_bytes(), before);
  label->setEnabled(false);  // disabled text is the toolkit's
  const QImage dim = grab();
  label->setEnabled(true);
  EXPECT_GT(compare(first, dim).changed, 0);
  EXPECT_EQ(compare(first, grab()).worst, 0);
  delete label;
}

}  // namespace
}  // namespace tarrowen
