/*
 * Fills a table of SDL function pointers by name from the shared library on the first Sdl() call
 * and returns that same table afterwards. Load chains its lookups through SharedLibrary, which
 * keeps the first failure, so one check at the end covers them all.
 */
#include "engine/Platform/Sdl/SdlLibrary.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include <SDL_syswm.h>

#include "engine/Platform/SharedLibrary.h"

namespace engine {

namespace {

// The header spells this pointer type out by hand to avoid including SDL_syswm.h. Bind casts
// whatever dlsym finds, so without this check a wrong signature would compile.
static_assert(std::is_same_v<decltype(SdlLibrary::GetWindowWMInfo), decltype(&SDL_GetWindowWMInfo)>);

constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

SdlLibrary Load() {
    SdlLibrary sdl;
    SharedLibrary library(kSdlLibraryName);
    // Bind takes the pointer type from the field, so the name and field in each pair must be kept
    // matching by hand; the compiler cannot tell.
    library.Bind("SDL_Init", sdl.Init)
        .Bind("SDL_Quit", sdl.Quit)
        .Bind("SDL_InitSubSystem", sdl.InitSubSystem)
        .Bind("SDL_QuitSubSystem", sdl.QuitSubSystem)
        .Bind("SDL_WasInit", sdl.WasInit)
        .Bind("SDL_GetError", sdl.GetError)
        .Bind("SDL_getenv", sdl.getenv)
        .Bind("SDL_setenv", sdl.setenv)
        .Bind("SDL_PollEvent", sdl.PollEvent)
        .Bind("SDL_RWFromConstMem", sdl.RWFromConstMem)
        .Bind("SDL_GetCurrentAudioDriver", sdl.GetCurrentAudioDriver)
        .Bind("SDL_GetNumVideoDisplays", sdl.GetNumVideoDisplays)
        .Bind("SDL_GetCurrentVideoDriver", sdl.GetCurrentVideoDriver)
        .Bind("SDL_CreateWindow", sdl.CreateWindow)
        .Bind("SDL_DestroyWindow", sdl.DestroyWindow)
        .Bind("SDL_GetWindowID", sdl.GetWindowID)
        .Bind("SDL_GetWindowFromID", sdl.GetWindowFromID)
        .Bind("SDL_GetWindowSize", sdl.GetWindowSize)
        .Bind("SDL_SetWindowSize", sdl.SetWindowSize)
        .Bind("SDL_SetWindowTitle", sdl.SetWindowTitle)
        .Bind("SDL_SetWindowGrab", sdl.SetWindowGrab)
        .Bind("SDL_GetWindowWMInfo", sdl.GetWindowWMInfo)
        .Bind("SDL_SetRelativeMouseMode", sdl.SetRelativeMouseMode)
        .Bind("SDL_GL_SetAttribute", sdl.GL_SetAttribute)
        .Bind("SDL_GL_CreateContext", sdl.GL_CreateContext)
        .Bind("SDL_GL_DeleteContext", sdl.GL_DeleteContext)
        .Bind("SDL_GL_MakeCurrent", sdl.GL_MakeCurrent)
        .Bind("SDL_GL_GetCurrentContext", sdl.GL_GetCurrentContext)
        .Bind("SDL_GL_SetSwapInterval", sdl.GL_SetSwapInterval)
        .Bind("SDL_GL_GetDrawableSize", sdl.GL_GetDrawableSize)
        .Bind("SDL_GL_SwapWindow", sdl.GL_SwapWindow)
        .Bind("SDL_GameControllerOpen", sdl.GameControllerOpen)
        .Bind("SDL_GameControllerClose", sdl.GameControllerClose)
        .Bind("SDL_GameControllerGetType", sdl.GameControllerGetType)
        .Bind("SDL_JoystickGetDeviceInstanceID", sdl.JoystickGetDeviceInstanceID);
    if (!library.Problem().empty()) throw std::runtime_error("cannot load SDL (" + library.Problem() + ")");
    return sdl;
}

}  // namespace

const SdlLibrary& Sdl() {
    // The initialiser runs once even when several threads call. If Load throws, the static stays
    // uninitialised and the next call tries again.
    static const SdlLibrary library = Load();
    return library;
}

}  // namespace engine
