// Compiled against the pages' common pieces only: must fail, since the pieces
// every page shares may not lean on any one page.
#include "pages/work/work_page.hpp"
