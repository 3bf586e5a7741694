#include "engine/Platform/Sdl/SdlLibrary.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include <SDL_syswm.h>

#include "engine/Platform/SharedLibrary.h"

namespace engine {

namespace {

static_assert(std::is_same_v<decltype(SdlLibrary::GetWindowWMInfo), decltype(&SDL_GetWindowWMInfo)>);

constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

SdlLibrary Load() {
    std::string problem;
    void* handle = SharedLibrary::Open(kSdlLibraryName, problem);
    if (!handle) throw std::runtime_error("cannot load SDL (" + problem + ")");
    SdlLibrary sdl;
    bool bound = true;
    const auto bind = [&](const char* name, auto& function) {
        bound = bound && SharedLibrary::Bind(handle, name, function);
    };
    bind("SDL_Init", sdl.Init);
    bind("SDL_Quit", sdl.Quit);
    bind("SDL_InitSubSystem", sdl.InitSubSystem);
    bind("SDL_QuitSubSystem", sdl.QuitSubSystem);
    bind("SDL_WasInit", sdl.WasInit);
    bind("SDL_GetError", sdl.GetError);
    bind("SDL_getenv", sdl.getenv);
    bind("SDL_setenv", sdl.setenv);
    bind("SDL_PollEvent", sdl.PollEvent);
    bind("SDL_RWFromConstMem", sdl.RWFromConstMem);
    bind("SDL_GetCurrentAudioDriver", sdl.GetCurrentAudioDriver);
    bind("SDL_GetNumVideoDisplays", sdl.GetNumVideoDisplays);
    bind("SDL_GetCurrentVideoDriver", sdl.GetCurrentVideoDriver);
    bind("SDL_CreateWindow", sdl.CreateWindow);
    bind("SDL_DestroyWindow", sdl.DestroyWindow);
    bind("SDL_GetWindowID", sdl.GetWindowID);
    bind("SDL_GetWindowFromID", sdl.GetWindowFromID);
    bind("SDL_GetWindowSize", sdl.GetWindowSize);
    bind("SDL_SetWindowSize", sdl.SetWindowSize);
    bind("SDL_SetWindowTitle", sdl.SetWindowTitle);
    bind("SDL_SetWindowGrab", sdl.SetWindowGrab);
    bind("SDL_GetWindowWMInfo", sdl.GetWindowWMInfo);
    bind("SDL_SetRelativeMouseMode", sdl.SetRelativeMouseMode);
    bind("SDL_GL_SetAttribute", sdl.GL_SetAttribute);
    bind("SDL_GL_CreateContext", sdl.GL_CreateContext);
    bind("SDL_GL_DeleteContext", sdl.GL_DeleteContext);
    bind("SDL_GL_MakeCurrent", sdl.GL_MakeCurrent);
    bind("SDL_GL_GetCurrentContext", sdl.GL_GetCurrentContext);
    bind("SDL_GL_SetSwapInterval", sdl.GL_SetSwapInterval);
    bind("SDL_GL_GetDrawableSize", sdl.GL_GetDrawableSize);
    bind("SDL_GL_SwapWindow", sdl.GL_SwapWindow);
    bind("SDL_GameControllerOpen", sdl.GameControllerOpen);
    bind("SDL_GameControllerClose", sdl.GameControllerClose);
    bind("SDL_GameControllerGetType", sdl.GameControllerGetType);
    bind("SDL_JoystickGetDeviceInstanceID", sdl.JoystickGetDeviceInstanceID);
    if (!bound) throw std::runtime_error("cannot load SDL (" + SharedLibrary::MissingEntryPoint(kSdlLibraryName) + ")");
    return sdl;
}

}  // namespace

const SdlLibrary& Sdl() {
    static const SdlLibrary library = Load();
    return library;
}

}  // namespace engine
