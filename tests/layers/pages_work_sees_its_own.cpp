// Compiled against the Work page's folder: its own headers, the common pieces,
// the Hud and the layers below all build.
#include "core/game_state.hpp"
#include "pages/common/tiers.hpp"
#include "pages/hud.hpp"
#include "pages/page.hpp"
#include "pages/work/work_page.hpp"
#include "scenes/art.hpp"
#include "ui/kit.hpp"
