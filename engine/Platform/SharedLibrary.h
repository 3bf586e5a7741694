#pragma once

#include <dlfcn.h>

#include <string>

namespace engine {

// Opens a library by its file name and looks up its entry points, for a table of them kept for
// the process (the library is never closed: its entry points stay in use until exit). The first
// failure, the library or an entry point it lacks, is kept in Problem(); lookups after it do
// nothing.
class SharedLibrary {
public:
    explicit SharedLibrary(const char* name) : _name(name), _handle(dlopen(name, RTLD_LAZY | RTLD_LOCAL)) {
        if (!_handle) Fail(nullptr);
    }

    template <class F>
    SharedLibrary& Bind(const char* entryPoint, F& function) {
        if (!_problem.empty()) return *this;
        function = reinterpret_cast<F>(dlsym(_handle, entryPoint));
        if (!function) Fail(" lacks ");
        return *this;
    }

    // Empty once the library and every entry point asked for were found.
    const std::string& Problem() const { return _problem; }

private:
    void Fail(const char* lacking) {
        const char* error = dlerror();
        _problem = lacking ? std::string(_name) + lacking + (error ? error : "an entry point") : (error ? error : _name);
    }

    const char* _name;
    void* _handle;
    std::string _problem;
};

}  // namespace engine
