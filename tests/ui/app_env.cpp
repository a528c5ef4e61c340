#include "app_env.hpp"

#include <QElapsedTimer>
#include <QTest>

namespace tarrowen::test {

void wait_ms(int ms) {
  app();
  QTest::qWait(ms);
}

namespace {
// Makes the application before any test, so widgets can be made anywhere.
class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app(); }
};
[[maybe_unused]] ::testing::Environment* const kEnv = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
}  // namespace

}  // namespace tarrowen::test
