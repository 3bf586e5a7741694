/*
 * Empties SDL's queue on each OnInput call: Notice first turns an event into engine calls, then
 * the listeners hear it, then the window. Once the queue is empty, a lost window makes the engine
 * quit.
 */
#include "engine/Platform/Sdl/SdlEventPump.h"

#include <SDL.h>

#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"
#include "engine/Platform/Sdl/SdlLibrary.h"
#include "engine/Platform/Sdl/Window.h"

namespace engine {

void SdlEventPump::OnInput(Engine& engine) {
    SDL_Event event;
    while (Sdl().PollEvent(&event)) {
        Notice(engine, event);
        // A listener must not call AddListener from here: growing the vector would invalidate this
        // loop's iterators.
        for (const Listener& listener : _listeners) listener(event);
        if (_window) _window->HandleEvent(event);
    }
    // Without the QuitRequested test the warning could be logged again on a later call.
    if (_window && _window->Lost() && !engine.QuitRequested()) {
        Log::Warning("the window was destroyed; quitting");
        engine.Quit();
    }
}

void SdlEventPump::Notice(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: engine.Quit(); break;
    // The "will" and "did" events give the same notice, so one switch can notify twice.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: engine.NotifyPause(true); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: engine.NotifyPause(false); break;
    case SDL_WINDOWEVENT:
        // The game has one window, so any window's events are the game's.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.NotifyFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.NotifyFocus(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine.NotifyPause(false); break;
        default: break;
        }
        break;
    default: break;
    }
}

}  // namespace engine
