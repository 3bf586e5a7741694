/*
 * Translates each test event into the matching SDL event and puts it on SDL's queue. Window
 * changes share one SDL type and differ in a sub-code, while the rest have a type of their own,
 * hence the two helpers.
 */
#include "tests/support/SdlAppTestEvents.h"

#include <SDL.h>

namespace engine::SdlAppTestEvents {

namespace {

SDL_Event Window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event Of(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

}  // namespace

void Push(AppEvent event) {
    SDL_Event e{};
    // Without a default case, compilers can warn when a new enumerator is not handled.
    switch (event) {
    case AppEvent::Quit: e = Of(SDL_QUIT); break;
    case AppEvent::Terminating: e = Of(SDL_APP_TERMINATING); break;
    case AppEvent::WindowClosed: e = Window(SDL_WINDOWEVENT_CLOSE); break;
    case AppEvent::FocusLost: e = Window(SDL_WINDOWEVENT_FOCUS_LOST); break;
    case AppEvent::FocusGained: e = Window(SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case AppEvent::Minimized: e = Window(SDL_WINDOWEVENT_MINIMIZED); break;
    case AppEvent::Restored: e = Window(SDL_WINDOWEVENT_RESTORED); break;
    case AppEvent::EnteredBackground: e = Of(SDL_APP_DIDENTERBACKGROUND); break;
    case AppEvent::EnteredForeground: e = Of(SDL_APP_DIDENTERFOREGROUND); break;
    }
    // SDL copies the event into its queue, so a local is enough.
    SDL_PushEvent(&e);
}

void Flush() { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

}  // namespace engine::SdlAppTestEvents
