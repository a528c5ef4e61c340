// Compiled against the pages layer: it sees its own headers and those below.
#include "core/game_state.hpp"
#include "pages/hud.hpp"
#include "scenes/art.hpp"
#include "ui/kit.hpp"
