#pragma once

#include <memory>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Prefab.h"
#include "src/core/Progress.h"
#include "src/core/SaveLoad.h"
#include "src/Infrastructure/CursorLock.h"
#include "src/Infrastructure/Localization/LocalizationService.h"
#include "src/Infrastructure/SceneLoader.h"

class AdController;
class AudioPooler;
class Gameplay;
class HUD;
class Player;

// The service root of the run: sets up the services once, loads both saved records and lets
// the scene's Gameplay compose the scene.
class EntryPoint : public engine::Component {
public:
    // The service root of the run; none before the first EntryPoint's creation step.
    static engine::Ref<EntryPoint> Instance;

    // Scene data.
    engine::Prefab<::Player> _player;           // the player template
    engine::Prefab<HUD> _hud;                   // the HUD template
    engine::Ref<::AudioPooler> _audioPooler;    // the sound service; lives under this object
    engine::Ref<::AdController> _adController;  // the advertisement service; lives under this object
    engine::Ref<Gameplay> _gameplay;          // the scene's composer, run at creation; none in the menu scene

    // Raised every frame when it has subscribers; nothing subscribes.
    engine::Event<> OnUpdate;

    void Awake() override;
    void Update() override;
    // Quitting, losing the focus or going to the background stores both records, as a phone
    // game must: whatever was earned since the last save is kept.
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // Publishes SaveLoad's record as Progress.
    void SetProgress();

    bool IsMobile() const { return _isMobile; }
    // The player template; Gameplay::Run makes the scene's player from it.
    const engine::Prefab<::Player>& Player() const { return _player; }
    const engine::Prefab<HUD>& PlayerHud() const { return _hud; }
    const std::shared_ptr<::Progress>& Progress() const { return _progress; }
    ::SaveLoad& SaveLoad() const { return *_saveLoad; }
    ::AudioPooler& AudioPooler() const { return *_audioPooler; }
    ::AdController& AdController() const { return *_adController; }
    CursorLock& Cursor() const { return *_cursor; }
    ::SceneLoader& SceneLoader() const { return *_sceneLoader; }
    ::LocalizationService& LocalizationService() const { return *_localizationService; }
    // Whether the services are set up (a root that never ran its creation step has none).
    bool HasLocalizationService() const { return _localizationService != nullptr; }

private:
    void InitServices();
    void SaveAll();

    bool _isMobile = false;
    std::unique_ptr<::SaveLoad> _saveLoad;
    std::shared_ptr<::Progress> _progress;
    std::unique_ptr<::LocalizationService> _localizationService;
    std::unique_ptr<CursorLock> _cursor;
    std::unique_ptr<::SceneLoader> _sceneLoader;
};
