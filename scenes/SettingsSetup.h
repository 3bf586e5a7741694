#pragma once

#include "engine/Core/GameObject.h"

class SettingsView;

// The settings panel of data/ui/SettingsPanel.json, shared by the HUD and the menu.
namespace SettingsSetup {

// Adds the SettingsView to `panel` (the built panel) and wraps its three sliders.
SettingsView& Build(engine::GameObject& panel);

}  // namespace SettingsSetup
