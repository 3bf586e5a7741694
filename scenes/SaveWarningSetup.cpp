/*
 * Builds the save notice's canvas from its layout under the given parent and adds a SaveWarning
 * whose panel is the canvas's child "Notice", which the layout must contain.
 */
#include "scenes/SaveWarningSetup.h"

#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "src/UI/SaveWarning.h"

namespace SaveWarningSetup {

SaveWarning& Build(engine::Transform* parent) {
    constexpr const char* file = "ui/SaveWarning.json";
    const SceneData::FileScope scope(file);
    engine::GameObject& canvas = Layout::Build(SceneData::Load(file), parent);
    SaveWarning& warning = canvas.AddComponent<SaveWarning>();
    warning.panel = &canvas.transform().Find("Notice")->gameObject();
    return warning;
}

}  // namespace SaveWarningSetup
