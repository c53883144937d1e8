// plantlink.so: another program's link planted at the worst moment. At the $PLANT_AT_LOOK-th look (default 1,
// counted over the process) at a path ending with $PLANT_AT, when nothing stands there, it puts a symbolic link
// to $PLANT_TARGET at that path: between a run's look at a folder and its making it. The look's own answer is
// left as it was. Instead, with $PLANT_SWAP=<folder> that folder (a parent of the path, say) is renamed to
// <folder>.moved and a link to $PLANT_TARGET put in its place; with $PLANT_MOVE=<folder> that folder is moved
// whole to $PLANT_TARGET (a new name on the same file system) and nothing put in its place.
// It says what it did on stderr ("plantlink: look K: ..."), and reports "plantlink: <looks> looks, planted" or
// "... not planted": a plant that never happened posed nothing.
#include "shim.h"

static int looks, taken, planted;

static void plant(int look, const char* path, const char* target) {
  const char* move = getenv("PLANT_MOVE");
  const char* swap = getenv("PLANT_SWAP");
  if (move && *move) {
    planted = rename(move, target) == 0;
    if (planted)
      fprintf(stderr, "plantlink: look %d: moved %s whole to %s\n", look, move, target);
    else
      fprintf(stderr, "plantlink: look %d: the move of %s failed: %s\n", look, move, strerror(errno));
  } else if (swap && *swap) {
    char moved[PATH_MAX + 8];
    snprintf(moved, sizeof moved, "%s.moved", swap);
    planted = rename(swap, moved) == 0 && symlink(target, swap) == 0;
    if (planted)
      fprintf(stderr, "plantlink: look %d: swapped %s for a link to %s\n", look, swap, target);
    else
      fprintf(stderr, "plantlink: look %d: the swap of %s failed: %s\n", look, swap, strerror(errno));
  } else {
    struct stat standing;
    if (lstat(path, &standing) == 0) {
      fprintf(stderr, "plantlink: look %d: something stands at %s already\n", look, path);
      return;
    }
    planted = symlink(target, path) == 0;
    if (planted)
      fprintf(stderr, "plantlink: look %d: planted %s -> %s\n", look, path, target);
    else
      fprintf(stderr, "plantlink: look %d: the link at %s failed: %s\n", look, path, strerror(errno));
  }
}

static void shim_on_look(const char* path) {
  const char* at = getenv("PLANT_AT");
  const char* target = getenv("PLANT_TARGET");
  if (!at || !*at || !target || !*target || !shim_ends_with(path, at)) return;
  const int look = __atomic_add_fetch(&looks, 1, __ATOMIC_SEQ_CST);
  if (look != atoi(shim_setting("PLANT_AT_LOOK", "1"))) return;
  // Once only, whichever thread comes first.
  if (__atomic_exchange_n(&taken, 1, __ATOMIC_SEQ_CST)) return;
  plant(look, path, target);
}

SHIM_LOOKS

__attribute__((destructor)) static void report(void) {
  char line[96];
  snprintf(line, sizeof line, "plantlink: %d looks, %s", __atomic_load_n(&looks, __ATOMIC_SEQ_CST),
           planted ? "planted" : "not planted");
  shim_report(line);
}
