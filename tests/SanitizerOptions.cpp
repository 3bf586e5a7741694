// Under the sanitizer build the test program finds the leak suppressions of the GL driver by
// itself, so a plain ctest run (and the test discovery) reports only the game's own leaks.
#ifdef KORVELL_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() { return "suppressions=" KORVELL_LSAN_SUPPRESSIONS; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
#endif
