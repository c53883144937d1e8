// slowlook.so: waits after each look at a path ending with $SLOW_LOOK_AT (default "Quenor2004") for
// $SLOW_LOOK_US microseconds (default 20000): the moment between a run's seeing a folder and its making one
// inside it, stretched for another run to act in. Reports "slowlook: <looks slowed>".
#include "shim.h"

static int slowed;

static void shim_on_look(const char* path) {
  if (!shim_ends_with(path, shim_setting("SLOW_LOOK_AT", "Quenor2004"))) return;
  __atomic_add_fetch(&slowed, 1, __ATOMIC_SEQ_CST);
  usleep((useconds_t)atoi(shim_setting("SLOW_LOOK_US", "20000")));
}

SHIM_LOOKS

__attribute__((destructor)) static void report(void) {
  char line[64];
  snprintf(line, sizeof line, "slowlook: %d", __atomic_load_n(&slowed, __ATOMIC_SEQ_CST));
  shim_report(line);
}
