// Compiled against the Village page's folder: must fail, since a page reaches
// another page only through the Hud.
#include "pages/village/village_page.hpp"
#include "pages/work/work_page.hpp"
