/*
 * Runs the rig's placement in its own after-frame step; the rig places itself until Start has run.
 */
#include "engine/Render/CameraRigDriver.h"

#include "engine/Core/Time.h"
#include "engine/Render/CameraRig.h"

namespace engine {

CameraRigDriver::CameraRigDriver(CameraRig& rig) : _rig(rig) {}

void CameraRigDriver::Start() { _ready = true; }

void CameraRigDriver::LateUpdate() {
    CameraRig* rig = _rig.Get();
    // A driver the rig has replaced must not advance the smoothing a second time.
    if (!rig || !rig->IsLive() || rig->_driver.Get() != this) return;
    rig->Place(Time::DeltaTime());
}

}  // namespace engine
