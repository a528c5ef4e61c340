#pragma once
// One QApplication for the whole UI test binary (offscreen platform), made
// before the first test runs.

#include <gtest/gtest.h>

#include <QApplication>

namespace tarrowen::test {

/// Makes the application once; every UI test file may include this.
inline QApplication& app() {
  static int argc = 1;
  static char name[] = "tarrowen_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *a;
}

/// Lets queued events and animations run for `ms` milliseconds.
void wait_ms(int ms);

}  // namespace tarrowen::test
