#pragma once

namespace engine {

// Everything a procedural figure needs to pose one layer, without knowing the controller: the
// state it plays and where, the state it blends away from, and how far the blend has come.
struct AnimatorLayerPose {
    int stateHash = 0;            // AnimatorHash of the current state's name; 0 without a controller
    float time = 0.0f;            // position in the current clip, 0..1 (wrapped on loops, held at 1 otherwise)
    int previousStateHash = 0;    // state being blended out, or 0 when no blend runs
    float previousTime = 0.0f;    // position in the previous clip, 0..1
    float blendWeight = 1.0f;     // weight of the current state against the previous one, 0..1; 1 without a blend
    float layerWeight = 1.0f;     // the layer's weight over the layers below it, 0..1
};

}  // namespace engine
