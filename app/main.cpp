// Until the game window exists, the program prints the state of a new village.
#include <cstdio>
#include <string>

#include "core/eras.hpp"
#include "core/game_state.hpp"
#include "core/traits.hpp"

int main() {
  using namespace tarrowen;
  GameState s;
  std::printf("%s, in the %s\n", std::string(Eras::current(s).village).c_str(),
              std::string(Eras::current(s).name).c_str());
  for (const auto& v : s.villagers) {
    std::printf("  %s the %s, %s (%s), %s\n", v.name.c_str(), Eras::label(s, "classes", v.cls).c_str(),
                Eras::label(s, "jobs", v.job).c_str(), Traits::names(v).c_str(),
                Traits::tier_text(v).c_str());
  }
  return 0;
}
