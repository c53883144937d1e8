// linkloop HOST NAME SECONDS: another program's hard link that comes and goes. For SECONDS it gives the file
// HOST a second name NAME (on HOST's file system) and takes it away again, as fast as it can, then prints
// "linkloop: the name stood N times" (N = 0: it posed nothing). A run that appends to, truncates or rewrites a
// file at NAME meanwhile must leave HOST's bytes as they were.
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec clock;
  clock_gettime(CLOCK_MONOTONIC, &clock);
  return (double)clock.tv_sec + (double)clock.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: linkloop HOST NAME SECONDS\n");
    return 2;
  }
  const double end = now() + atof(argv[3]);
  long stood = 0;
  while (now() < end) {
    if (link(argv[1], argv[2]) == 0) stood++;
    unlink(argv[2]);
  }
  printf("linkloop: the name stood %ld times\n", stood);
  return 0;
}
