/*
 * Builds the death screen from its JSON layout and ties it to one PlayerDie, whose events show and
 * hide it.
 */
#include "scenes/DeathScreen.h"

#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/player/PlayerDie.h"

namespace DeathScreen {

engine::GameObject& Build(PlayerDie& playerDie, engine::Transform* parent) {
    constexpr const char* file = "ui/DeathScreen.json";
    const SceneData::FileScope scope(file);
    engine::GameObject& canvas = Layout::Build(SceneData::Load(file), parent);
    engine::Button& tryAgain = FindComponent<engine::Button>(canvas, TryAgainButtonPath);

    // The handlers outlive this call, so they capture these Refs by value and test them on each
    // use.
    const engine::Ref<engine::GameObject> screen = &canvas;
    const engine::Ref<PlayerDie> die = &playerDie;
    playerDie.OnDie.Subscribe([screen] {
        if (screen) screen->SetActive(true);
    });
    playerDie.OnRestart.Subscribe([screen] {
        if (screen) screen->SetActive(false);
    });
    // The click does not hide the screen itself; that is left to the OnRestart handler.
    tryAgain.onClick.Subscribe([die] {
        if (die) die->Restart();
    });
    return canvas;
}

}  // namespace DeathScreen
