#pragma once

#include <dlfcn.h>

#include <string>

namespace engine::SharedLibrary {

// Opens a library by its file name (kept for the process: its entry points stay in use until
// exit). Null, with `problem` saying why, when it cannot be loaded.
inline void* Open(const char* name, std::string& problem) {
    void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        problem = error ? error : name;
    }
    return handle;
}

// Looks `name` up in an opened library; false when the library lacks it.
template <class F>
bool Bind(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Why the last Bind failed, for a library called `libraryName`.
inline std::string MissingEntryPoint(const char* libraryName) {
    const char* error = dlerror();
    return std::string(libraryName) + " lacks " + (error ? error : "an entry point");
}

}  // namespace engine::SharedLibrary
