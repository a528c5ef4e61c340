#pragma once
// One QApplication for a whole UI test binary (offscreen platform), made
// before the first test runs, and a wait that lets events and animations run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

namespace tarrowen::test {

/// Makes the application once; every UI test file may include this.
inline QApplication& app() {
  static int argc = 1;
  static char name[] = "tarrowen_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *a;
}

/// Lets queued events and animations run for `ms` milliseconds.
inline void wait_ms(int ms) {
  app();
  QTest::qWait(ms);
}

/// Lets events run until `done` holds or `ms` milliseconds pass; true when it held.
template <class F>
bool wait_until(F done, int ms = 3000) {
  app();
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QTest::qWait(5);
  }
  return true;
}

namespace detail {
// Makes the application before any test, so widgets can be made anywhere.
class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app(); }
};
inline ::testing::Environment* const APP_ENV = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
}  // namespace detail

}  // namespace tarrowen::test
