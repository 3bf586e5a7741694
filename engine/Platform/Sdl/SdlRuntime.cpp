#include "engine/Platform/Sdl/SdlRuntime.h"

#include <SDL.h>

#include "engine/Log/Log.h"

namespace engine {

SdlRuntime::SdlRuntime() {
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("game controllers are unavailable: ") + SDL_GetError());
}

SdlRuntime::~SdlRuntime() { SDL_Quit(); }

}  // namespace engine
