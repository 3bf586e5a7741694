#pragma once

#include <cstdint>

#include "engine/Core/Component.h"

// The controller of a leaderboard panel that keeps no scores: opening it freezes the game and
// frees the pointer, closing it resumes the game and captures the pointer. Nothing in code
// shows or hides its panel.
class Leaderboard : public engine::Component {
public:
    // Does nothing: no scores are sent anywhere.
    void SendScore();

private:
    friend class LeaderboardTestAccess;

    // Time scale 0, then the pointer freed.
    void Open();
    // Time scale 1 (not what it was before, like every modal panel), then the pointer captured.
    void Close();

    std::int32_t _scoreCounter = 5;  // read and changed by nothing
};
