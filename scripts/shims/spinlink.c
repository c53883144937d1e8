// spinlink FOLDER SUFFIX NAME TARGET SECONDS s|h: another program at a run folder's names. It waits (inotify,
// at most a minute) for a folder whose name ends with SUFFIX to appear in FOLDER (a run's {GUID}.ai in Temp),
// then for SECONDS keeps putting a symbolic (s) or hard (h) link to TARGET at <that folder>/NAME whenever nothing
// stands there, and prints "planted N" (the links that stood; 0: it posed nothing). A file the run creates at
// NAME must leave TARGET as it was, and a file the run made and then starts or loads must be the one it wrote.
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec clock;
  clock_gettime(CLOCK_MONOTONIC, &clock);
  return (double)clock.tv_sec + (double)clock.tv_nsec / 1e9;
}

static int ends_with(const char* name, const char* suffix) {
  const size_t length = strlen(name), suffix_length = strlen(suffix);
  return length > suffix_length && strcmp(name + length - suffix_length, suffix) == 0;
}

// Waits for the folder to appear; fills path with <folder>/NAME. 0 when none came within a minute.
static int wait_for_folder(const char* folder, const char* suffix, const char* name, char* path, size_t size) {
  const int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder, IN_CREATE | IN_MOVED_TO) < 0) {
    perror("spinlink: inotify");
    return 0;
  }
  const double give_up = now() + 60;
  char events[8192] __attribute__((aligned(__alignof__(struct inotify_event))));
  while (now() < give_up) {
    struct pollfd ready = {watch, POLLIN, 0};
    if (poll(&ready, 1, 1000) <= 0) continue;
    const ssize_t length = read(watch, events, sizeof events);
    for (char* at = events; length > 0 && at < events + length;) {
      const struct inotify_event* event = (const struct inotify_event*)at;
      if (event->len && ends_with(event->name, suffix)) {
        snprintf(path, size, "%s/%s/%s", folder, event->name, name);
        close(watch);
        return 1;
      }
      at += sizeof *event + event->len;
    }
  }
  close(watch);
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 7 || (argv[6][0] != 's' && argv[6][0] != 'h')) {
    fprintf(stderr, "usage: spinlink FOLDER SUFFIX NAME TARGET SECONDS s|h\n");
    return 2;
  }
  const char* target = argv[4];
  const int hard = argv[6][0] == 'h';
  char path[8192];
  long planted = 0;
  if (wait_for_folder(argv[1], argv[2], argv[3], path, sizeof path)) {
    const double end = now() + atof(argv[5]);
    while (now() < end)
      if ((hard ? link(target, path) : symlink(target, path)) == 0) planted++;
  }
  printf("planted %ld\n", planted);
  return 0;
}
