/*
 * Starts SDL's events and game controllers, logging a failed start as a warning, and calls
 * SDL_Quit on destruction.
 */
#include "engine/Platform/Sdl/SdlRuntime.h"

#include <SDL.h>

#include "engine/Log/Log.h"
#include "engine/Platform/Sdl/SdlLibrary.h"

namespace engine {

SdlRuntime::SdlRuntime() {
    if (Sdl().Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("game controllers are unavailable: ") + Sdl().GetError());
}

SdlRuntime::~SdlRuntime() { Sdl().Quit(); }

}  // namespace engine
