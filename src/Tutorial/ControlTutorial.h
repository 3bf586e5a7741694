#pragma once

#include <cstdint>
#include <vector>

#include "engine/UI/Button.h"
#include "src/Tutorial/Tutorial.h"

// The controls step: pages explaining the controls, turned with the next button while the game
// stands still and the pointer is free.
class ControlTutorial : public Tutorial {
public:
    // Scene data.
    engine::Ref<Tutorial> _nextTutorial;                // the training step
    engine::Ref<engine::Button> _nextButton;            // the panel's next button
    std::vector<engine::Ref<engine::GameObject>> _texts;  // the pages, in order; the first shown as authored

    // Shows the panel, stops the game, frees the pointer and wires the next button.
    void StartTutorial() override;

protected:
    // Resumes the game, captures the pointer, starts the training step and saves it.
    void GoNext() override;

private:
    // Hides the page on show and shows the next one; past the last page the step ends.
    void OpenNextText();

    std::int32_t _counter = 0;  // index of the page on show
};
