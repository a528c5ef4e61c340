#pragma once
// Records the sound ids the screens play while it lives (no sound is heard).

#include <string>
#include <string_view>
#include <vector>

#include "ui/sound.hpp"

namespace tarrowen::test {

struct SoundLog {
  std::vector<std::string> ids;
  SoundLog() {
    Sound::install({[this](std::string_view id) { ids.emplace_back(id); }, {}});
  }
  ~SoundLog() { Sound::install({}); }
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
};

}  // namespace tarrowen::test
