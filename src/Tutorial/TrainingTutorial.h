#pragma once

#include <cstdint>

#include "engine/Core/Transform.h"
#include "engine/UI/Text.h"
#include "src/Tutorial/PathRenderer.h"
#include "src/Tutorial/Tutorial.h"

// The training step: ends once the force reaches the required force, showing the progress and a
// guide line to the first machine meanwhile.
class TrainingTutorial : public Tutorial {
public:
    // Scene data.
    std::int64_t _requiredForce = 100;              // the force at which the step ends
    engine::Ref<engine::Text> _pointsText;          // the progress label, "force/required"
    engine::Ref<PathRenderer> _pathRenderer;        // the guide line
    engine::Ref<engine::Transform> _target;         // the goal of the guide line
    engine::Ref<Tutorial> _nextTutorial;            // the fight step

    // Shows the panel and the line to the goal, then follows the force.
    void StartTutorial() override;
    // The scene may go while the step still follows the force of the lasting GameManager.
    void OnDestroy() override;

protected:
    // Hides the line, stops following the force, starts the fight step and saves it.
    void GoNext() override;

private:
    void UpdateForce(std::int64_t force);

    bool _done = false;
};
