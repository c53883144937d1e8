// slowrmdir.so: waits after each folder removal (rmdir, or unlinkat with AT_REMOVEDIR) for $SLOW_RMDIR_US
// microseconds (default 60000): a run's end-of-run clean-up, which removes a folder and then its parents left
// empty, stretched between the two for another run to act in. Reports "slowrmdir: <removals slowed>".
#include "shim.h"

static int slowed;

static void slow(void) {
  __atomic_add_fetch(&slowed, 1, __ATOMIC_SEQ_CST);
  usleep((useconds_t)atoi(shim_setting("SLOW_RMDIR_US", "60000")));
}

SHIM_WRAP(int, rmdir, (const char* path), (path), slow())
SHIM_WRAP(int, unlinkat, (int folder, const char* path, int flags), (folder, path, flags),
          if (flags & AT_REMOVEDIR) slow())

__attribute__((destructor)) static void report(void) {
  char line[64];
  snprintf(line, sizeof line, "slowrmdir: %d", __atomic_load_n(&slowed, __ATOMIC_SEQ_CST));
  shim_report(line);
}
