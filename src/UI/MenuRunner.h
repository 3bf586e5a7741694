#pragma once

#include "engine/Core/Component.h"
#include "src/UI/Menu.h"

// Opens the menu scene: runs its Menu once, in its creation step. The scene creates it after its
// service root, so the services exist by then.
class MenuRunner : public engine::Component {
public:
    // Scene data.
    engine::Ref<Menu> _menu;

    void Awake() override { _menu->Run(); }
};
