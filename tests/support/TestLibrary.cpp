// A small shared library for the dynamic-library tests.
extern "C" int QuenorTestAdd(int a, int b) { return a + b; }
