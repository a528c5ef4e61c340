/*
 * Opens the text prompt on a real MainScreen and leaves it in each of the ways tried here. The
 * callback appends to a list, so the list's size tells whether a way out handed on text or
 * cancelled.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "shell/main_screen.hpp"
#include "shell/overlay_layer.hpp"
#include "shell_env.hpp"
#include "ui/kit_widgets.hpp"

namespace tarrowen {
namespace {

using test::ScreenRig;
using test::wait_ms;

TEST(Prompt, SaveHandsOnTheTextAsTypedAndEveryOtherWayCancels) {
  ScreenRig rig("prompt");
  MainScreen& m = *rig.screen;
  std::vector<QString> got;
  auto open = [&] {
    m.open_prompt(QStringLiteral("Rename Aldric"), QStringLiteral("Aldric"), 5,
                  [&got](const QString& t) { got.push_back(t); });
    wait_ms(1);
  };

  open();
  auto* field = test::in_overlay<QLineEdit>(m, "prompt_field");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), QStringLiteral("Aldri"));  // held to the length limit
  // The limit counts code points, so a letter outside the basic plane counts once.
  field->setText(QString());
  // This letter takes two UTF-16 units but counts as one code point, so four of the six typed
  // letters still fit: 1 + 4 = 5.
  QKeyEvent grain(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(U"\U0001F33E"));
  QApplication::sendEvent(field, &grain);
  QTest::keyClicks(field, QStringLiteral("abcdef"));
  EXPECT_EQ(field->text(), QString::fromUcs4(U"\U0001F33Eabcd"));
  field->clear();
  QTest::mouseClick(test::in_overlay<Button>(m, "prompt_save"), Qt::LeftButton);
  ASSERT_EQ(got.size(), 1u);
  // An empty text is a valid answer and reaches the callback. It is not treated as a cancel.
  EXPECT_EQ(got[0], QString());
  EXPECT_TRUE(m.overlay()->empty());

  open();
  test::in_overlay<QLineEdit>(m, "prompt_field")->setText(QStringLiteral(" Bo "));
  QTest::keyClick(test::in_overlay<QLineEdit>(m, "prompt_field"), Qt::Key_Return);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1], QStringLiteral(" Bo "));  // the caller trims

  open();
  QTest::mouseClick(test::in_overlay<Button>(m, "prompt_cancel"), Qt::LeftButton);
  EXPECT_TRUE(m.overlay()->empty());
  open();
  QWidget* dim = m.overlay()->elements().front().w;
  // The press lands near the lower left corner of the dimmed backdrop, away from the prompt's
  // buttons.
  QTest::mousePress(dim, Qt::LeftButton, {}, QPoint(5, dim->height() - 5));
  EXPECT_TRUE(m.overlay()->empty());
  open();
  m.back();
  EXPECT_TRUE(m.overlay()->empty());
  // Still the two saved texts: Cancel, the backdrop and the back step added nothing.
  EXPECT_EQ(got.size(), 2u);
}

}  // namespace
}  // namespace tarrowen
