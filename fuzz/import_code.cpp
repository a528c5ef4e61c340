// Fuzzes the save-code import with any text. The check would stop almost every
// random input at the door, so inputs that look like the inner layers are
// sealed with a correct check first: a text opening with "{" is taken as the
// envelope's JSON, one opening with a zlib header byte (0x78) as the deflated
// body. Anything else goes in as a code as it is. A game that imports must
// export and import again unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.hpp"
#include "core/save_system.hpp"
#include "core/save_system/codec.hpp"

using namespace tarrowen;

namespace {

const GameState& current() {
  static const GameState s = [] {
    GameState g;
    g.settings = Json{{"theme", "dark"}, {"music_vol", 30}};
    return g;
  }();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string code;
  if (!input.empty() && input[0] == '{')
    code = SaveSystem::seal_body(SaveSystem::Codec::base64_encode(SaveSystem::Codec::deflate(input)));
  else if (!input.empty() && data[0] == 0x78)
    code = SaveSystem::seal_body(SaveSystem::Codec::base64_encode(input));
  else
    code = std::string(input);

  std::optional<GameState> got = SaveSystem::import_code(code, current());
  if (!got) return 0;
  std::optional<GameState> again = SaveSystem::import_code(SaveSystem::export_code(*got), *got);
  if (!again || !(*again == *got)) __builtin_trap();
  return 0;
}
