// Compiled against the Ages page's folder: must fail, since a page reaches
// another page only through the Hud.
#include "pages/ages/ages_page.hpp"
#include "pages/village/village_page.hpp"
