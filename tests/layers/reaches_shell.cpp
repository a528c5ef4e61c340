// Compiled against a lower layer only: must fail, since no layer below the
// shell may see the shell's headers.
#include "shell/shell_services.hpp"
