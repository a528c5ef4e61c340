// Compiled against the Work page's folder: must fail, since a page reaches
// another page only through the Hud.
#include "pages/villager/villager_sheet.hpp"
#include "pages/work/work_page.hpp"
