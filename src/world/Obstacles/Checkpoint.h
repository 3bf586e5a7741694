#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Physics/ITriggerHandler.h"

class CheckpointCounter;
class GameTimer;

// A checkpoint volume: every entry counts on the course's counter and stores "Progress"; the
// first entry also saves the checkpoint's own pose as the respawn pose.
class Checkpoint : public engine::Component, public engine::ITriggerHandler {
public:
    engine::Hook<> OnTrigger;  // raised on every entry into the volume
    engine::Hook<> OnTaken;    // raised by Construct when this id was saved earlier
    std::string Id;            // scene data: the checkpoint's identity in the saved list

    void Construct(CheckpointCounter& checkpointCounter, GameTimer& gameTimer);
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsConstructed() const { return static_cast<bool>(_counter); }

protected:
    // Runs on every entry once constructed; a touch before that changes nothing.
    virtual void OnEntered();

    engine::Ref<CheckpointCounter> _counter;

private:
    void Save();

    engine::Ref<GameTimer> _gameTimer;  // kept for the scene; nothing reads it
};
