// The playthrough's program: one application on the display it is given
// (a virtual X display in CI), named like the game so that its data folder
// lies where the game's would under the test's home.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarrowen"));
  QApplication::setOrganizationName(QStringLiteral("Tarrowen"));
  return RUN_ALL_TESTS();
}
