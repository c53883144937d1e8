// Sanitizer builds only. The launcher's copy is a fork of it; this compiler's address sanitizer follows
// dynamic thread storage (the thread_local data of loaded libraries) in a way that a forked copy's leak
// check at exit trips over ("Tracer caught signal 11"), so the program leaves that storage out. It only
// keeps pointers the libraries hold themselves: leaving it out can report a leak too many, never one
// too few.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
