#pragma once

#include <SDL.h>

// From SDL_syswm.h, which brings Xlib's macros along.
struct SDL_SysWMinfo;

namespace engine {

// SDL's entry points, looked up when the first window, event pump, gamepad or sound device needs
// them instead of linked with the program: SDL brings some forty-five libraries, and a headless
// run, which never calls it, never maps them.
struct SdlLibrary {
    decltype(&SDL_Init) Init = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_WasInit) WasInit = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_getenv) getenv = nullptr;
    decltype(&SDL_setenv) setenv = nullptr;
    decltype(&SDL_PollEvent) PollEvent = nullptr;
    decltype(&SDL_RWFromConstMem) RWFromConstMem = nullptr;
    decltype(&SDL_GetCurrentAudioDriver) GetCurrentAudioDriver = nullptr;

    decltype(&SDL_GetNumVideoDisplays) GetNumVideoDisplays = nullptr;
    decltype(&SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
    decltype(&SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&SDL_GetWindowID) GetWindowID = nullptr;
    decltype(&SDL_GetWindowFromID) GetWindowFromID = nullptr;
    decltype(&SDL_GetWindowSize) GetWindowSize = nullptr;
    decltype(&SDL_SetWindowSize) SetWindowSize = nullptr;
    decltype(&SDL_SetWindowTitle) SetWindowTitle = nullptr;
    decltype(&SDL_SetWindowGrab) SetWindowGrab = nullptr;
    SDL_bool(SDLCALL* GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
    decltype(&SDL_SetRelativeMouseMode) SetRelativeMouseMode = nullptr;

    decltype(&SDL_GL_SetAttribute) GL_SetAttribute = nullptr;
    decltype(&SDL_GL_CreateContext) GL_CreateContext = nullptr;
    decltype(&SDL_GL_DeleteContext) GL_DeleteContext = nullptr;
    decltype(&SDL_GL_MakeCurrent) GL_MakeCurrent = nullptr;
    decltype(&SDL_GL_GetCurrentContext) GL_GetCurrentContext = nullptr;
    decltype(&SDL_GL_SetSwapInterval) GL_SetSwapInterval = nullptr;
    decltype(&SDL_GL_GetDrawableSize) GL_GetDrawableSize = nullptr;
    decltype(&SDL_GL_SwapWindow) GL_SwapWindow = nullptr;

    decltype(&SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&SDL_GameControllerGetType) GameControllerGetType = nullptr;
    decltype(&SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID = nullptr;
};

// Loaded on the first call and kept for the process. Throws std::runtime_error, naming the
// library and what is wrong with it, when it cannot be loaded.
const SdlLibrary& Sdl();

}  // namespace engine
