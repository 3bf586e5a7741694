#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

namespace engine {

class CameraRig;

// Added by a CameraRig to its own object: being made after the rig's target was set, its
// after-frame step runs after the components that turn the target, and places the camera
// there. Not meant to be added by hand.
class CameraRigDriver final : public Component {
public:
    explicit CameraRigDriver(CameraRig& rig);

    // Whether it has started, so that its after-frame step runs this frame.
    bool Ready() const { return _ready; }

    void Start() override;
    // Places the camera for its rig, while the rig is live and this is still its driver.
    void LateUpdate() override;

private:
    Ref<CameraRig> _rig;
    bool _ready = false;
};

}  // namespace engine
