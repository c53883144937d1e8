// killafter-naming.so: a kill right after a file is given its name. Once a link or rename (linkat, rename,
// renameat, renameat2) has given a file a name holding $KILL_AT_NAME, the process kills itself with SIGKILL:
// between a file's naming and what the run writes next (its journal's line that the file is done, say). Files
// are often named relative to their folder: match the bare name. Reports "killafter-naming: 1" from the
// process it killed, "killafter-naming: 0" from one that exits on its own.
#include <signal.h>

#include "shim.h"

static void kill_after(int result, const char* name) {
  const char* text = getenv("KILL_AT_NAME");
  if (result != 0 || !text || !*text || !name || !strstr(name, text)) return;
  shim_report("killafter-naming: 1");
  kill(getpid(), SIGKILL);
}

SHIM_WRAP(int, linkat, (int from, const char* old_name, int to, const char* new_name, int flags),
          (from, old_name, to, new_name, flags), kill_after(result, new_name))
SHIM_WRAP(int, rename, (const char* old_name, const char* new_name), (old_name, new_name),
          kill_after(result, new_name))
SHIM_WRAP(int, renameat, (int from, const char* old_name, int to, const char* new_name),
          (from, old_name, to, new_name), kill_after(result, new_name))
SHIM_WRAP(int, renameat2, (int from, const char* old_name, int to, const char* new_name, unsigned flags),
          (from, old_name, to, new_name, flags), kill_after(result, new_name))

__attribute__((destructor)) static void report(void) { shim_report("killafter-naming: 0"); }
