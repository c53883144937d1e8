// Sanitizer builds only: linked into the installer, the demo product maker and every test program. The
// sanitizer runtime of this compiler takes a thread storage block of a loaded library (its thread_local data)
// for a pre-2.25 glibc one whenever the block happens to start 16 bytes past a page, and then records a range
// read from the two words before it: the leak check at exit scans that range and dies ("Tracer caught signal
// 11"), at random, in a program that ran Qt and threads. The programs leave that storage out of the leak
// check: it only keeps pointers the libraries hold themselves, so leaving it out can report a leak too many,
// never one too few.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
