#include "scenes/PlayerPrefab.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Animation/ProceduralFigure.h"
#include "engine/Core/SceneApi.h"
#include "engine/Input/Actions/InputActionAsset.h"
#include "engine/Input/Actions/PlayerInput.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Platform/Platform.h"
#include "engine/Render/CameraRig.h"
#include "engine/Render/MeshRenderer.h"
#include "scenes/DeathScreen.h"
#include "scenes/Layers.h"
#include "scenes/SceneData.h"
#include "scenes/ShopSetup.h"
#include "src/Fight/FightAnimationEvent.h"
#include "src/player/BasicRigidBodyPush.h"
#include "src/player/KorvellInputs.h"
#include "src/player/Player.h"
#include "src/player/PlayerDie.h"
#include "src/Boosters/BoosterEvent.h"
#include "src/core/EntryPoint.h"
#include "src/player/MobileDisableAutoSwitchControls.h"
#include "src/player/PlayerInputActions.h"
#include "src/player/ThirdPersonController.h"

namespace PlayerPrefab {

namespace {

// Capsule of the character controller (m).
constexpr float kHeight = 1.8f;
constexpr float kRadius = 0.35f;
constexpr glm::vec3 kCenter{0.0f, 0.9f, 0.0f};
// Control schemes of the input-actions table. A phone has no keyboard or mouse: its look comes
// from the touch zone as per-frame pixel deltas, which the camera scales by the frame time only
// outside the keyboard-and-mouse scheme.
constexpr const char* kDesktopControlScheme = "KeyboardMouse";
constexpr const char* kMobileControlScheme = "Gamepad";
// Where the camera rig looks from, relative to the feet (m).
constexpr glm::vec3 kCameraRoot{0.0f, 1.5f, 0.0f};
// How long the camera takes to go back out once what pulled it in is gone (s).
constexpr float kCameraReturnTime = 0.3f;

struct TemplateData {
    std::string inputActionsJson;
    // The table as checked while the scene was built, for the first player made from it; later
    // ones read the text again (each player owns its table).
    mutable std::unique_ptr<engine::InputActionAsset> checkedActions;
    std::shared_ptr<const engine::AnimatorController> animator;
    std::vector<engine::FigureStyle> skinLooks;  // in the order of the skin catalogue
};

// A skin's look: a figure as tall as the capsule, posed from the character's animator.
void AddFigure(engine::GameObject& skin, const engine::FigureStyle& look) {
    auto& figure = skin.AddComponent<engine::ProceduralFigure>();
    figure.height = kHeight;
    figure.style = look;
    // Rising and falling share one state; it reads better as a fall.
    figure.MapState("InAir", engine::FigureMotion::Fall);
}

void BuildSkins(Player& player, engine::GameObject& character, const std::vector<engine::FigureStyle>& looks) {
    for (std::size_t i = 0; i < looks.size(); ++i) {
        engine::GameObject& skin = engine::CreateGameObject("Skin" + std::to_string(i), &character.transform());
        AddFigure(skin, looks[i]);
        skin.SetActive(i == 0);
        player.skins.emplace_back(&skin);
    }
}

std::vector<engine::FigureStyle> SkinLooks() {
    std::vector<engine::FigureStyle> looks;
    for (const ShopSetup::SkinEntry& skin : ShopSetup::LoadCatalogue().skins) looks.push_back(skin.look);
    return looks;
}

void BuildBelt(Player& player, engine::GameObject& character) {
    engine::GameObject& belt = engine::CreateGameObject("Belt", &character.transform());
    belt.transform().SetLocalPosition({0.0f, 0.95f, 0.0f});
    // Hugs the figure's waist, which is wider than deep and narrower than the capsule.
    belt.transform().SetLocalScale({0.5f, 0.08f, 0.34f});
    auto& renderer = belt.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder);
    renderer.castShadow = false;
    belt.SetActive(false);
    player.belt = &belt;
    player.beltMeshRenderer = &renderer;
}

engine::GameObject& BuildCharacter(const TemplateData& data, engine::GameObject& root) {
    engine::GameObject& character = engine::CreateGameObject("Character", &root.transform());
    character.layer = Layers::Player;

    auto& capsule = character.AddComponent<engine::CharacterController>();
    capsule.SetHeight(kHeight);
    capsule.SetRadius(kRadius);
    capsule.SetCenter(kCenter);

    character.AddComponent<PlayerDie>();
    character.AddComponent<KorvellInputs>();

    auto& playerInput = character.AddComponent<engine::PlayerInput>();
    const bool mobile = EntryPoint::Instance ? EntryPoint::Instance->IsMobile() : engine::Platform::IsMobile();
    playerInput.defaultControlScheme = mobile ? kMobileControlScheme : kDesktopControlScheme;
    playerInput.defaultActionMap = "Player";
    if (data.checkedActions)
        playerInput.SetActions(std::move(data.checkedActions));
    else
        playerInput.SetActionsFromJson(data.inputActionsJson);

    engine::GameObject& cameraRoot = engine::CreateGameObject("CameraRoot", &character.transform());
    cameraRoot.transform().SetLocalPosition(kCameraRoot);

    auto& controller = character.AddComponent<ThirdPersonController>();
    controller.GroundLayers = Layers::PlayerGround;
    controller.CameraTarget = &cameraRoot;

    // After the controller, so each frame it plays the parameters the controller just wrote.
    auto& animator = character.AddComponent<engine::Animator>(data.animator);
    controller._animator = &animator;

    auto& push = character.AddComponent<BasicRigidBodyPush>();
    push.canPush = true;
    push.pushLayers = Layers::Mask(Layers::Pushable);

    // The kick clip's events land here; fights listen to it.
    character.AddComponent<FightAnimationEvent>();
    return character;
}

// The main camera follows the character's camera root through its rig.
void AttachCamera(ThirdPersonController& controller) {
    engine::GameObject* camera = engine::FindWithTag("MainCamera");
    if (!camera) return;
    engine::CameraRig* rig = camera->GetComponent<engine::CameraRig>();
    if (!rig) rig = &camera->AddComponent<engine::CameraRig>();
    rig->follow = &controller.CameraTarget->transform();
    rig->collisionMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::Ground);
    rig->returnTime = kCameraReturnTime;
    rig->Snap();
    controller.VirtualCamera = rig;
}

// The HUD's on-screen controls hold this player's control scheme while they show; the HUD copy
// is made before the player, so the binding is made here.
void BindOnScreenControls(engine::PlayerInput& playerInput) {
    for (auto* controls : engine::CurrentScene().FindObjectsOfType<MobileDisableAutoSwitchControls>(true))
        if (!controls->playerInput) controls->playerInput = &playerInput;
}

}  // namespace

// The input-actions table, read and checked while the scene is built: a fault in it is an error
// in scene data, named by its file, not a failure when the player is made.
std::unique_ptr<engine::InputActionAsset> CheckedInputTable(const std::string& table) {
    try {
        return engine::InputActionAsset::FromJson(table);
    } catch (const engine::InputActionError& error) {
        throw std::runtime_error(std::string(PlayerInputActions::TableFile) + ": " + error.what());
    }
}

engine::Prefab<Player> Make() {
    std::string table = PlayerInputActions::ReadTableJson();
    auto checked = CheckedInputTable(table);
    auto data = std::make_shared<const TemplateData>(TemplateData{
        std::move(table),
        std::move(checked),
        engine::AnimatorControllerLoader::Load(SceneData::Directory() / AnimatorFile),
        SkinLooks(),
    });
    return engine::Prefab<Player>([data](engine::Transform* parent) -> Player& {
        engine::GameObject& root = engine::CreateGameObject("Player", parent);
        Player& player = root.AddComponent<Player>();
        player.boosterEvent = &root.AddComponent<BoosterEvent>();
        engine::GameObject& character = BuildCharacter(*data, root);
        BuildSkins(player, character, data->skinLooks);
        BuildBelt(player, character);
        AttachCamera(*character.GetComponent<ThirdPersonController>());
        BindOnScreenControls(*character.GetComponent<engine::PlayerInput>());
        DeathScreen::Build(*character.GetComponent<PlayerDie>(), &root.transform());
        return player;
    });
}

}  // namespace PlayerPrefab
