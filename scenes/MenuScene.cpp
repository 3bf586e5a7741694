#include "scenes/MenuScene.h"

#include <cstdint>
#include <string>

#include "engine/Core/SceneApi.h"
#include "engine/UI/Text.h"
#include "scenes/FieldTable.h"
#include "scenes/GameplayScene.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/SettingsSetup.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/core/GameManager.h"
#include "src/UI/Menu.h"
#include "src/UI/MenuRunner.h"
#include "src/UI/SettingsView.h"

namespace MenuScene {

namespace {

constexpr const char* File = "scenes/Menu.json";

// Object paths in the menu's layout.
constexpr const char* NewGameButton = "Buttons/NewGameButton";
constexpr const char* ContinueButton = "Buttons/ContinueButton";
constexpr const char* ClaimButton = "Buttons/ClaimButton";
constexpr const char* ClaimAmount = "Buttons/ClaimButton/Amount";
constexpr const char* SettingsButton = "Buttons/SettingsButton";
constexpr const char* SettingsWindow = "SettingsWindow";
constexpr const char* SettingsPanel = "SettingsWindow/Window/SettingsPanel";
constexpr const char* BackButton = "SettingsWindow/Window/BackButton";

struct MenuDef {
    nlohmann::json environment = nlohmann::json::array();
    std::string layout = "ui/Menu.json";
    std::int32_t claimCups = 100;  // cups the rewarded claim grants
};

const MenuDef& Definition() {
    static const auto fields = FieldTable<MenuDef>()
                                   .Field("environment", &MenuDef::environment, Data::List)
                                   .Field("layout", &MenuDef::layout)
                                   .Nested("claim", FieldTable<MenuDef>().Field("cups", &MenuDef::claimCups));
    return SceneData::ReadCached(File, fields);
}

// The button shows the window; the window's own button hides it again (which saves the settings).
void BindWindow(engine::GameObject& root, const char* openPath, const char* window, const char* closePath) {
    engine::Ref<engine::GameObject> shown = &FindByPath(root, window);
    FindComponent<engine::Button>(root, openPath).onClick.Subscribe([shown] {
        if (engine::GameObject* w = shown.Get()) w->SetActive(true);
    });
    FindComponent<engine::Button>(root, closePath).onClick.Subscribe([shown] {
        if (engine::GameObject* w = shown.Get()) w->SetActive(false);
    });
}

}  // namespace

void Build() {
    const MenuDef& def = Definition();

    // As in the gameplay scene: the GameManager wakes before the root that reads it, with the
    // gameplay scene's values, because a run that starts here keeps this one.
    GameplayScene::CreateGameManager();
    {
        const SceneData::FileScope file(File);
        Layout::BuildAll(def.environment, nullptr);
    }

    engine::GameObject& layout = Layout::Build(SceneData::LoadCached(def.layout), nullptr);
    Menu& menu = layout.AddComponent<Menu>();
    menu._newGameButton = &FindComponent<engine::Button>(layout, NewGameButton);
    menu._continueButton = &FindComponent<engine::Button>(layout, ContinueButton);
    menu._claimButton = &FindComponent<engine::Button>(layout, ClaimButton);
    menu._settingsView = &SettingsSetup::Build(FindByPath(layout, SettingsPanel));
    BindWindow(layout, SettingsButton, SettingsWindow, BackButton);
    const std::int32_t cups = def.claimCups;
    FindComponent<engine::Text>(layout, ClaimAmount).text = "+" + std::to_string(cups);
    menu.OnRewarded.Subscribe([cups] { GameManager::Instance().AddCups(cups); });

    // The same root as the gameplay scene's, without a composer: a run that starts here sets up
    // the services, and the gameplay scene it loads composes itself with them.
    GameplayScene::CreateServiceRoot(nullptr);

    // Created after the root, so it wakes after the services are set up.
    engine::CreateGameObject("MenuRunner").AddComponent<MenuRunner>()._menu = &menu;
}

}  // namespace MenuScene
