#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "src/core/TutorialStep.h"

// One step of the tutorial. The steps form a chain in the scene: the step whose value is saved
// starts by itself 0.5 s of game time after load, and each step starts the next when it ends,
// recording the following step in GameManager::tutorialStep before "GameData" is saved.
class Tutorial : public engine::Component {
public:
    // Scene data.
    TutorialStep _activeStep = TutorialStep::Control;  // the step this component handles
    engine::Ref<engine::GameObject> _tutorialPanel;     // the panel of this step

    engine::Hook<> OnStep;  // raised each time the step starts, after its panel is shown

    // Schedules "StartTutorial" when the saved step is this one.
    void Start() override;

    // Shows the panel, then raises OnStep.
    virtual void StartTutorial();

protected:
    // Hides the panel, then saves "GameData".
    virtual void GoNext();
};
