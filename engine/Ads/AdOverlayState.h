#pragma once

#include "engine/Ads/AdKind.h"
#include "engine/UI/Rect.h"

namespace engine {

// What the full-screen advertisement overlay shows now, for whoever draws the UI: a dark
// full-screen panel with the kind and a countdown, and a close control when closing is allowed.
struct AdOverlayState {
    AdKind kind = AdKind::Interstitial;  // what is on screen
    float secondsLeft = 0.0f;            // real seconds until it ends by itself
    float secondsTotal = 0.0f;           // real seconds it lasts in all
    bool canClose = false;               // whether the close control is offered now
    // The close control, in screen fractions (0..1, origin bottom left): the top right corner.
    Rect closeControl{0.90f, 0.88f, 0.08f, 0.08f};
};

}  // namespace engine
