#pragma once

#include "engine/Core/Transform.h"
#include "src/Tutorial/PathRenderer.h"
#include "src/Tutorial/Tutorial.h"

// The fight step: ends at the next refresh of the cup counter, whatever earned the cups, with a
// guide line to the first fight meanwhile.
class FightTutorial : public Tutorial {
public:
    // Scene data.
    engine::Ref<PathRenderer> _pathRenderer;  // the guide line
    engine::Ref<engine::Transform> _target;   // the goal of the guide line
    engine::Ref<Tutorial> _nextTutorial;      // the shop step

    // Shows the panel and the line to the goal, then waits for cups.
    void StartTutorial() override;
    // The scene may go while the step still waits on the lasting GameManager.
    void OnDestroy() override;

protected:
    // Hides the line, stops waiting, starts the shop step and saves it.
    void GoNext() override;

private:
    void UpdateCups();
};
