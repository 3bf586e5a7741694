#pragma once

#include "engine/Ads/AdError.h"
#include "engine/Core/Event.h"

namespace engine {

// The events of one kind of advertisement, in the order an advertisement goes through them.
// The mediation raises them on the game thread, inside the engine frame, never from inside Show.
struct AdEvents {
    Event<> OnLoaded;                      // an advertisement of this kind is ready to show
    Event<const AdError&> OnFailedToLoad;  // none could be loaded; the next try follows by itself
    Event<> OnShown;                       // the full-screen overlay opened
    Event<const AdError&> OnFailedToShow;  // Show found none loaded, or another one on screen
    Event<> OnCompleted;                   // watched to the end: the reward is earned (rewarded only)
    Event<> OnClosed;                      // the overlay closed, completed or not
};

}  // namespace engine
