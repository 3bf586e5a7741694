#pragma once

#include <vector>

#include "engine/Core/Transform.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/Tutorial/PathRenderer.h"
#include "src/Tutorial/Tutorial.h"

// The shop step: ends when one of the listed belts is bought, with a guide line to the belt
// shop meanwhile. It leaves the line on: the reward step, started first, points it elsewhere.
class ShopTutorial : public Tutorial {
public:
    // Scene data.
    engine::Ref<PathRenderer> _pathRenderer;  // the guide line
    engine::Ref<engine::Transform> _target;   // the goal of the guide line
    engine::Ref<Tutorial> _nextTutorial;      // the reward step
    std::vector<engine::Ref<BeltSkinShopItem>> _belts;  // the belt items whose purchase ends the step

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
