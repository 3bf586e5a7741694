#pragma once

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"

// The auto-click toggle: its button and the key F switch TrainingImpactForce::AutoClick for
// every machine at once. Enabling the component always switches auto-click off; disabling it
// leaves the flag as it is.
class Autoclick : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Button> _autoClickButton;  // the toggle button; its own image shows the state
    std::string _active;                            // button picture while auto-click is on
    std::string _passive;                           // button picture while auto-click is off

    // Off, with the passive picture.
    void OnEnable() override;
    // Listens to the button.
    void Start() override;
    // F toggles.
    void Update() override;

private:
    void ChangeState();
    void ShowPicture(const std::string& picture);

    bool _isAutoClick = false;  // this toggle's view of the shared flag
};
