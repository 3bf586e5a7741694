#pragma once

namespace engine {

// What a ProceduralFigure does in an animator state.
enum class FigureMotion {
    None,       // no motion of its own: on the base layer it is Idle, above it the layers below show
    Idle,       // standing, breathing
    Walk,       // stride at walking speed unless a "Speed" parameter says otherwise
    Run,        // stride at running speed unless a "Speed" parameter says otherwise
    Jump,       // take-off and rising: legs tucked, arms up
    Fall,       // free fall: legs loose, arms out
    Land,       // crouch that straightens over the clip
    Kick,       // a jab then a front kick, one of each per clip
    Punch,      // one straight punch per clip (hits, attacks, training)
    GetDamage,  // recoil from a blow
    Victory,    // arms up, hopping
    Defeat,     // slumping onto bent knees
};

}  // namespace engine
