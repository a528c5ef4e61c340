#include "ui/sound.hpp"

#include <utility>

namespace tarrowen::Sound {

namespace {
Hooks& hooks() {
  // The application's sound service, installed once at start (tests install a log).
  static Hooks h;
  return h;
}
}  // namespace

void install(Hooks h) { hooks() = std::move(h); }

void play(std::string_view id) {
  if (hooks().play) hooks().play(id);
}

void apply(const Json& settings) {
  if (hooks().apply) hooks().apply(settings);
}

}  // namespace tarrowen::Sound
