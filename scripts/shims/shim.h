// What the preloaded shims share. A shim wraps a C library call, lets the real one run, then poses its race; at
// the process's exit it appends one line "<shim>: <count>" to the file $SHIM_REPORT names, so that a trial can
// tell a pose that landed from one whose calls the program never made (scripts/trial-product.sh: shim_report).
// A look is stat, lstat, fstatat (and their 64-bit names, which a program built with large-file offsets
// calls), statx, access or faccessat, by a whole path or by a name relative to a folder's descriptor, whose path
// then comes from /proc/self/fd.
#pragma once
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

// The definition of a call that this library's own hides: the C library's.
#define SHIM_REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

// A shim's own calls to the wrapped functions are the shim's, not the program's: they pose and count nothing.
static __thread int shim_inside;

static inline const char* shim_setting(const char* name, const char* fallback) {
  const char* value = getenv(name);
  return value && *value ? value : fallback;
}

static inline int shim_ends_with(const char* path, const char* tail) {
  const size_t length = strlen(path), tail_length = strlen(tail);
  return length >= tail_length && strcmp(path + length - tail_length, tail) == 0;
}

// The whole path a look names: a relative name is taken in the folder its descriptor holds. NULL when that
// folder cannot be told.
static inline const char* shim_whole_path(int folder, const char* path, char* whole, size_t size) {
  if (!path) return NULL;
  if (path[0] == '/' || folder == AT_FDCWD || folder < 0) return path;
  char link[64], held[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", folder);
  const ssize_t length = readlink(link, held, sizeof held - 1);
  if (length <= 0) return NULL;
  held[length] = 0;
  snprintf(whole, size, "%s%s%s", held, *path ? "/" : "", path);
  return whole;
}

// Appends "<line>\n" to $SHIM_REPORT, when it names a file.
static inline void shim_report(const char* line) {
  const char* file = getenv("SHIM_REPORT");
  if (!file || !*file) return;
  const int inside = shim_inside;
  shim_inside = 1;
  FILE* report = fopen(file, "a");
  if (report) {
    fprintf(report, "%s\n", line);
    fclose(report);
  }
  shim_inside = inside;
}

// Defines NAME over the real one: the real call first, then AFTER (a statement that may read `result`), unless
// the shim itself made the call; the result and errno stay the real call's.
#define SHIM_WRAP(ret, name, params, args, after)                                                           \
  ret name params {                                                                                          \
    static __typeof__(&name) real;                                                                           \
    if (!real) real = SHIM_REAL(name);                                                                       \
    ret result = real args;                                                                                  \
    const int saved = errno;                                                                                 \
    if (!shim_inside) {                                                                                      \
      shim_inside = 1;                                                                                       \
      after;                                                                                                 \
      shim_inside = 0;                                                                                       \
    }                                                                                                        \
    errno = saved;                                                                                           \
    return result;                                                                                           \
  }

// Defines the looks, each handing the whole path it looked at to the including file's shim_on_look(path).
#define SHIM_LOOK(ret, name, params, args, folder, path) SHIM_WRAP(ret, name, params, args, shim_look(folder, path))
#define SHIM_LOOKS                                                                                           \
  static void shim_look(int folder, const char* path) {                                                     \
    char whole[PATH_MAX * 2];                                                                                \
    const char* looked = shim_whole_path(folder, path, whole, sizeof whole);                                 \
    if (looked) shim_on_look(looked);                                                                        \
  }                                                                                                          \
  SHIM_LOOK(int, stat, (const char* p, struct stat* b), (p, b), AT_FDCWD, p)                                 \
  SHIM_LOOK(int, lstat, (const char* p, struct stat* b), (p, b), AT_FDCWD, p)                                \
  SHIM_LOOK(int, fstatat, (int d, const char* p, struct stat* b, int f), (d, p, b, f), d, p)                 \
  SHIM_LOOK(int, stat64, (const char* p, struct stat64* b), (p, b), AT_FDCWD, p)                             \
  SHIM_LOOK(int, lstat64, (const char* p, struct stat64* b), (p, b), AT_FDCWD, p)                            \
  SHIM_LOOK(int, fstatat64, (int d, const char* p, struct stat64* b, int f), (d, p, b, f), d, p)             \
  SHIM_LOOK(int, statx, (int d, const char* p, int f, unsigned m, struct statx* b), (d, p, f, m, b), d, p)   \
  SHIM_LOOK(int, access, (const char* p, int m), (p, m), AT_FDCWD, p)                                        \
  SHIM_LOOK(int, faccessat, (int d, const char* p, int m, int f), (d, p, m, f), d, p)
