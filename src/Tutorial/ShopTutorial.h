#pragma once

#include <functional>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/Core/Transform.h"
#include "src/Tutorial/PathRenderer.h"
#include "src/Tutorial/Tutorial.h"

// The shop step: ends when one of the listed belts is bought, with a guide line to the belt
// shop meanwhile. It leaves the line on: the reward step, started first, points it elsewhere.
class ShopTutorial : public Tutorial {
public:
    // The purchase event of one belt item whose purchase ends the step, as the scene wires it.
    struct BeltPurchase {
        std::function<void(engine::Callback<>)> subscribe;
        std::function<void(const engine::Callback<>&)> unsubscribe;
    };

    // Scene data.
    engine::Ref<PathRenderer> _pathRenderer;  // the guide line
    engine::Ref<engine::Transform> _target;   // the goal of the guide line
    engine::Ref<Tutorial> _nextTutorial;      // the reward step
    std::vector<BeltPurchase> _belts;         // the belt items whose purchase ends the step

    // Shows the panel and the line to the shop, then waits for a belt of the list.
    void StartTutorial() override;
    // The shop items may outlive the step.
    void OnDestroy() override;

protected:
    // Starts the reward step, records it, stops waiting and saves.
    void GoNext() override;

private:
    void BuyBelt();
    void Unsubscribe();

    bool _listening = false;
};
