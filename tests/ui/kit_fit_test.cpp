// The kit's fitting rules at phone widths 240 to 430 px and both ends of the
// text scale: a one-line button draws smaller to its floor, then wraps and takes
// the height of its lines; a name row elides its name before its figure gives
// way; a figure drops its unit word, then draws smaller, and never loses a digit
// or its suffix; a picture scales to its column.

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QFontMetrics>
#include <memory>

#include "app_env.hpp"
#include "core/eras.hpp"
#include "ui/kit.hpp"
#include "ui/ui_theme.hpp"

namespace tarrowen {
namespace {

constexpr int WIDTHS[] = {240, 280, 320, 360, 390, 430};
constexpr double SCALES[] = {1.0, 1.3};

struct Scale {
  double before = UiTheme::display().text_scale;
  explicit Scale(double k) {
    UiTheme::install(UiTheme::build(Eras::ERAS[3].palette));
    UiTheme::set_option(&DisplayOptions::text_scale, k);
  }
  ~Scale() { UiTheme::set_option(&DisplayOptions::text_scale, before); }
};

// A window of the given width holding one layout, laid out and shown.
struct Column {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QBoxLayout* lay;
  explicit Column(int width, QBoxLayout::Direction d = QBoxLayout::TopToBottom) {
    lay = new QBoxLayout(d, window.get());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(8);
    window->setFixedWidth(width);
  }
  void show() {
    window->show();
    window->adjustSize();
    lay->activate();
    test::app().processEvents();
    lay->activate();
  }
};

int px_of(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize(); }

TEST(KitFit, AOneLineButtonShrinksToItsFloorThenWrapsAndTakesItsHeight) {
  test::app();
  const QString text = QStringLiteral("Buy missing Stardust then build the Xeno grove");
  for (double k : SCALES)
    for (int w : WIDTHS) {
      Scale scale(k);
      // Beside a label, as the goal card and the market rows place it: the row gives it what is left.
      Column row(w, QBoxLayout::LeftToRight);
      row.lay->addWidget(Kit::label(QStringLiteral("Goal"), 17), 0);
      Button* b = Kit::button(text, QStringLiteral("SpendButton"));
      b->set_one_line(true);
      row.lay->addWidget(b, 1);
      row.show();
      SCOPED_TRACE(testing::Message() << w << " px at " << k);
      EXPECT_LE(b->geometry().right(), w - 1) << "the button stays inside its row";
      const int full = px_of(b->font());
      const int inner =
          b->width() - (b->sizeHint().width() - QFontMetrics(b->font()).horizontalAdvance(text));
      const auto [f, wraps] = b->text_font_for(inner);
      EXPECT_GE(px_of(f), Button::one_line_floor(full)) << "never below the floor";
      EXPECT_EQ(wraps, QFontMetrics(f).horizontalAdvance(text) > inner);
      // Every line shows: the height it got is that of all its lines at its width.
      const int lines_h =
          QFontMetrics(f).boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap, text).height();
      EXPECT_GE(b->height(), b->heightForWidth(b->width()));
      EXPECT_GE(b->height(), lines_h);
      if (w <= 320) {
        EXPECT_TRUE(wraps) << "this text cannot keep one line on a narrow phone";
      }
    }
  // Wide enough, it stays on one line at its own size.
  Scale scale(1.0);
  std::unique_ptr<Button> b(Kit::button(QStringLiteral("Try it")));
  b->set_one_line(true);
  const auto [f, wraps] = b->text_font_for(600);
  EXPECT_FALSE(wraps);
  EXPECT_EQ(px_of(f), px_of(b->font()));
  EXPECT_EQ(b->heightForWidth(600), b->heightForWidth(2 * QFontMetrics(f).horizontalAdvance("Try it") + 40));
}

TEST(KitFit, AWrappedButtonAsksNoMoreWidthThanItsRowAndShowsAllItsLines) {
  test::app();
  for (double k : SCALES)
    for (int w : WIDTHS) {
      Scale scale(k);
      Column col(w);
      Button* b =
          Kit::button(QStringLiteral("Build a Longhouse for more room"), QStringLiteral("SpendButton"));
      col.lay->addWidget(b);
      col.lay->addStretch(1);
      Column narrow(w / 2, QBoxLayout::LeftToRight);  // half a row: it must wrap
      Button* half = Kit::button(QStringLiteral("Build the Knapping site"), QStringLiteral("SpendButton"));
      narrow.lay->addWidget(half);
      col.show();
      narrow.show();
      SCOPED_TRACE(testing::Message() << w << " px at " << k);
      EXPECT_LE(b->width(), w);
      EXPECT_LE(half->width(), w / 2);
      EXPECT_GE(half->height(), half->heightForWidth(half->width()));
    }
}

TEST(KitFit, AButtonGivesWayDownToItsWidestWordAndNeverBreaksOne) {
  // A row may squeeze a button to its least width, as a card's job button squeezes "Details":
  // at that width a word of one word still stands on one line, never drawn in two pieces.
  test::app();
  for (double k : SCALES)
    for (const char* word : {"Details", "Achievements", "Provisions"})
      for (const bool one_line : {false, true}) {
        Scale scale(k);
        std::unique_ptr<Button> b(Kit::button(QString::fromLatin1(word)));
        b->set_one_line(one_line);
        SCOPED_TRACE(testing::Message() << word << (one_line ? " one line" : "") << " at " << k);
        EXPECT_EQ(b->heightForWidth(b->minimumSizeHint().width()), b->heightForWidth(1 << 16));
      }
}

TEST(KitFit, ANameRowElidesItsNameBeforeItsFigureGivesWay) {
  test::app();
  for (double k : SCALES)
    for (int w : WIDTHS) {
      Scale scale(k);
      Column col(w);
      ElidedLabel* name = Kit::elided(QStringLiteral("Aldric the Storyteller of the Far Hills"), 17);
      FigureLabel* level = Kit::figure(QStringLiteral("Lv 12"), QString(), 15, true);
      Box* row = Kit::name_row(name, {Kit::chip(QStringLiteral("Legendary")), level});
      col.lay->addWidget(row);
      col.show();
      SCOPED_TRACE(testing::Message() << w << " px at " << k);
      EXPECT_LE(row->width(), w);
      EXPECT_EQ(level->text(), QStringLiteral("Lv 12"));
      EXPECT_LE(level->geometry().right(), row->width());
      EXPECT_LE(QFontMetrics(level->font()).horizontalAdvance(level->text()), level->contentsRect().width());
      const bool fits = QFontMetrics(name->font()).horizontalAdvance(name->full()) <= name->width();
      EXPECT_EQ(name->text() == name->full(), fits);
      if (w <= 320) {
        EXPECT_FALSE(fits) << "too long for a narrow phone: it elides";
      }
      // The figure keeps its own size while the name still has more than its least to give.
      if (name->width() > name->minimumWidth()) {
        EXPECT_EQ(px_of(level->font()), px_of(std::unique_ptr<Label>(Kit::label("", 15))->font()));
      }
    }
}

TEST(KitFit, AFigureDropsItsUnitThenShrinksAndKeepsEveryDigitAndSuffix) {
  test::app();
  struct Case {
    const char* figure;
    const char* unit;
  } cases[] = {{"380", "Shells"}, {"17.1K", "Stardust"}, {"7.53e15", "Drachmae"}, {"100.0K", ""}};
  for (const Case& c : cases)
    for (int room : {30, 40, 60, 90, 140, 300}) {
      Scale scale(1.3);
      std::unique_ptr<FigureLabel> f(Kit::figure(QString::fromUtf8(c.figure), QString::fromUtf8(c.unit), 28));
      const int own_px = px_of(f->font());
      f->resize(std::max(room, f->minimumSizeHint().width()), 40);
      f->show();
      SCOPED_TRACE(testing::Message() << c.figure << " in " << room << " px");
      const QString shown = f->text();
      EXPECT_TRUE(shown == f->full() || shown == f->figure()) << shown.toStdString();
      if (!f->unit().isEmpty() && shown == f->full()) {
        EXPECT_EQ(px_of(f->font()), own_px) << "the unit word goes before the size does";
      }
      EXPECT_GE(px_of(f->font()), f->floor_px());
      EXPECT_LE(QFontMetrics(f->font()).horizontalAdvance(shown), f->contentsRect().width());
      EXPECT_EQ(f->accessibleName(), f->full());
    }
}

TEST(KitFit, APictureScalesToItsColumnInProportion) {
  test::app();
  for (int w : WIDTHS) {
    Column col(w - 40);
    auto* pic = new Picture(QSize(320, 190));
    col.lay->addWidget(pic);
    col.lay->addStretch(1);
    col.show();
    SCOPED_TRACE(w);
    EXPECT_EQ(pic->width(), w - 40);
    const int want = w - 40 >= 320 ? 190 : int(std::lround((w - 40) * 190.0 / 320.0));
    EXPECT_EQ(pic->height(), want);
  }
}

}  // namespace
}  // namespace tarrowen
