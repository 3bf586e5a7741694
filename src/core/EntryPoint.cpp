#include "src/core/EntryPoint.h"

#include "engine/Core/SceneApi.h"
#include "engine/Platform/Platform.h"
#include "src/core/GameManager.h"
#include "src/core/Gameplay.h"
#include "src/Infrastructure/AudioPooler.h"

engine::Ref<EntryPoint> EntryPoint::Instance;

void EntryPoint::Awake() {
    if (!Instance) {
        Instance = this;
        InitServices();
        // The menu scene's root has no composer: its menu runs itself once the services exist.
        if (_gameplay) _gameplay->Run();
        engine::DontDestroyOnLoad(gameObject());
        return;
    }
    // A later scene brought its own root: compose that scene with the first root's services.
    if (_gameplay) _gameplay->Run();
    engine::Destroy(gameObject());
}

void EntryPoint::Update() { OnUpdate.Raise(); }

void EntryPoint::OnApplicationQuit() { SaveAll(); }

void EntryPoint::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveAll();
}

void EntryPoint::OnApplicationPause(bool paused) {
    if (paused) SaveAll();
}

void EntryPoint::SaveAll() {
    // Only the run's root holds the services; a later scene's root is gone after its creation.
    if (Instance.Get() != this || !_saveLoad) return;
    GameManager::Instance().SaveData();
    _saveLoad->SetProgress(_progress);
    _saveLoad->SaveProgress();
}

void EntryPoint::SetProgress() { _progress = _saveLoad->Progress(); }

void EntryPoint::InitServices() {
    // The fresh Progress reads IsMobile, so it comes first.
    _isMobile = engine::Platform::IsMobile();
    _saveLoad = std::make_unique<::SaveLoad>();
    _saveLoad->SetProgress(_saveLoad->LoadProgress());
    SetProgress();
    GameManager::Instance().LoadData();
    // The service starts in the saved language, so it needs the loaded record.
    _localizationService = std::make_unique<::LocalizationService>(_progress);
    _cursor = std::make_unique<CursorLock>();
    _sceneLoader = std::make_unique<::SceneLoader>();
}
