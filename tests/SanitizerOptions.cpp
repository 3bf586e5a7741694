// Under the sanitizer build the test program finds the leak suppressions of the GL driver by
// itself, so a plain ctest run (and the test discovery) reports only the game's own leaks.
#ifdef KORVELL_LSAN_SUPPRESSIONS
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_options() { return "suppressions=" KORVELL_LSAN_SUPPRESSIONS; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace {

// The platform loads the GL driver when a window opens and unloads it when it closes; its leaks
// would then show as an unknown module that no suppression can name. Kept loaded, they show by
// library and the suppressions match them.
const bool glDriverKeptLoaded = [] {
    for (const char* library : {"libGL.so.1", "libEGL.so.1", "libGLX_mesa.so.0", "libEGL_mesa.so.0",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    return true;
}();

}  // namespace
#endif
