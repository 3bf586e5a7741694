#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Ads/AdsSystem.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Effects/DamageNumbers.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Platform/Culture.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Storage/Preferences.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiSystem.h"
#include "scenes/SceneData.h"
#include "scenes/TrainingSetup.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AdController.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/Training/TrainingImpactForce.h"
#include "src/UI/HUD.h"
#include "tests/support/TestTempPath.h"

namespace training::test {

// The services training and boosters reach through the game's two access points, without a
// whole scene: a GameManager with a HUD (training panel and both hints), a service root with
// its sound service and advertisement service, and headless input, UI, physics, audio and a
// manually clocked ad mediation whose advertisements load in 1 s and last 5 s. Storage is a
// file of its own. Frames are 1/16 s, so sums of frames stay exact.
class TrainingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 16.0f;

    TrainingTest() : engine(MakeEngine(StorageFile())) {}

    void SetUp() override {
        TrainingImpactForce::AutoClick = false;  // shared by every machine of the process
        engine::Culture::SetCurrent(engine::Culture::Invariant());

        gameManager = &Create("GameManager").AddComponent<GameManager>();
        engine::GameObject& hudObject = Create("HUD");
        hud = &hudObject.AddComponent<HUD>();
        trainingPanel = &Create("TrainingPanel", &hudObject);
        trainingPanel->SetActive(false);
        hud->_trainingPanel = trainingPanel;
        hud->clickAnimText = &Create("clickAnimText", &hudObject);
        hud->closeAnimText = &Create("closeAnimText", &hudObject);
        hud->clickAnimText->SetActive(false);
        hud->closeAnimText->SetActive(false);
        gameManager->hud = hud;

        // The root stays switched off: its start-up would compose a whole scene. The tests
        // publish it themselves.
        engine::GameObject& rootObject = Create("EntryPoint");
        rootObject.SetActive(false);
        root = &rootObject.AddComponent<EntryPoint>();
        pooler = &Create("AudioPooler").AddComponent<AudioPooler>();
        pooler->_soundSource = &Create("Sounds").AddComponent<engine::AudioSource>();
        pooler->_sounds = {{LongClip("train_hit"), SoundType::TrainHit}, {LongClip("booster"), SoundType::Booster}};
        adController = &Create("AdController").AddComponent<AdController>();
        root->_audioPooler = pooler;
        root->_adController = adController;
        EntryPoint::Instance = root;
    }

    void TearDown() override {
        TrainingImpactForce::AutoClick = false;
        engine::Time::SetTimeScale(1.0f);
    }

    ~TrainingTest() override {
        _engine.reset();
        std::filesystem::remove(_file);
    }

    engine::GameObject& Create(const std::string& name, engine::GameObject* parent = nullptr) {
        return engine.scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    }

    // A machine with everything the scene gives one: labels, ring, numbers, animator.
    TrainingImpactForce& AddMachine(const std::string& name, std::int64_t openTrainingCount = 0,
                                    std::int32_t profit = 1, bool canTraining = true) {
        engine::GameObject& object = Create(name);
        auto& machine = object.AddComponent<TrainingImpactForce>();
        machine.trainingProfitPerClick = profit;
        machine.openTrainingCount = openTrainingCount;
        machine.canTraining = canTraining;
        machine.trainingProfitPerClickText = &Create("Gain", &object).AddComponent<engine::Text>();
        machine.openTrainingCountText = &Create("Needed", &object).AddComponent<engine::Text>();
        machine.circle = &Create("Ring", &object).AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Ring);
        machine.defaultColor = {255, 255, 255, 140};
        machine.closeColor = {255, 0, 0, 255};
        machine.openColor = {0, 255, 51, 255};
        engine::GameObject& point = Create("NumberPoint", &object);
        point.transform().SetPosition({1.0f, 2.0f, 3.0f});
        machine.damageTextParent = &point.transform();
        machine.numberTemplate = &Create("Numbers", &object).AddComponent<engine::DamageNumbers>();
        machine.animator = &object.AddComponent<engine::Animator>(engine::AnimatorControllerLoader::Load(
            SceneData::Directory() / TrainingSetup::AnimatorFile));
        return machine;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }
    // Steps whole frames until at least `seconds` of game time have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // A left click: down in the next frame, up in the one after.
    void Click() {
        inject.PressMouse();
        Step();
        inject.ReleaseMouse();
        Step();
    }
    // A key press: down in the next frame, up in the one after.
    void PressKey(engine::Key key) {
        inject.PressKey(key);
        Step();
        inject.ReleaseKey(key);
        Step();
    }

    // Train-hit sounds started so far (each lasts a minute, so none ends during a test).
    int HitSounds() const { return SoundsNamed("train_hit"); }
    int BoosterSounds() const { return SoundsNamed("booster"); }

    // Floating numbers on screen over every machine, with their texts.
    static std::vector<std::string> ShowingNumbers(const TrainingImpactForce& machine) {
        std::vector<std::string> texts;
        for (engine::DamageNumber* n :
             machine.numberTemplate->gameObject().GetComponentsInChildren<engine::DamageNumber>(true))
            if (n->IsShowing()) texts.push_back(n->label->text);
        return texts;
    }

    static glm::vec4 Channels(glm::u8vec4 color) { return glm::vec4(color) / 255.0f; }

    engine::Preferences& Prefs() { return engine.Prefs(); }

private:
    std::filesystem::path StorageFile() {
        _file = engine::TestTempPath("korvell-training-", ".sqlite");
        std::filesystem::remove(_file);
        return _file;
    }
    engine::Engine& MakeEngine(const std::filesystem::path& file) {
        _engine = std::make_unique<engine::Engine>();
        _engine->SetPreferences(std::make_unique<engine::Preferences>(file));
        return *_engine;
    }
    static std::shared_ptr<const engine::AudioClip> LongClip(const std::string& name) {
        return std::make_shared<const engine::AudioClip>(name, 100, 1, std::vector<float>(6000, 0.1f));
    }
    int SoundsNamed(const std::string& name) const {
        const auto voices = audio.Voices();
        return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                              [&](const auto& v) { return v.clip->Name() == name; }));
    }

    std::filesystem::path _file;
    std::unique_ptr<engine::Engine> _engine;

protected:
    engine::Engine& engine;
    engine::AdsSystem& ads = engine.AddSystem(std::make_unique<engine::AdsSystem>(
        engine::AdsSettings{"", 1.0f, 5.0f, engine::AdFill::Always, 1.0f, 5.0f, true, 1}, engine::AdClock::Manual));
    engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(&input.Devices()));
    engine::PhysicsSystem& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine::AudioSystem& audio = engine.AddSystem(std::make_unique<engine::AudioSystem>(true));
    engine::InputInjector inject{input};

    GameManager* gameManager = nullptr;
    HUD* hud = nullptr;
    engine::GameObject* trainingPanel = nullptr;
    EntryPoint* root = nullptr;
    AudioPooler* pooler = nullptr;
    AdController* adController = nullptr;
};

}  // namespace training::test
