/*
 * Empties SDL's queue on each OnInput call, quitting the engine on SDL_QUIT before the listeners
 * hear that event.
 */
#include "engine/Platform/SdlEventPump.h"

#include <SDL.h>

#include "engine/Core/Engine.h"

namespace engine {

void SdlEventPump::OnInput(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) engine.Quit();
        for (const Listener& listener : _listeners) listener(event);
    }
}

}  // namespace engine
