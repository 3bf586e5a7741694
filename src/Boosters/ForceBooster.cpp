/*
 * Supplies the effect of a boost by writing a factor that GameManager holds, while the base class
 * decides when it starts and stops. The key leads to the same ActivateBooster as the button, so
 * the base class's guards apply to both.
 */
#include "src/Boosters/ForceBooster.h"

#include "engine/Input/Input.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"

void ForceBooster::Start() { Booster::Start(); }

void ForceBooster::Update() {
    if (engine::Input::GetKeyDown(engine::Key::E) && !_isPause && _boosterPanel && _boosterPanel->ActiveSelf())
        ActivateBooster();
}

void ForceBooster::StartBoost() {
    GameManager::Instance().boosterForceFactor = 2;
    if (_forceFactorText) _forceFactorText->SetEnabled(true);
    EntryPoint::Instance->AudioPooler().PlaySound(SoundType::Booster);
}

void ForceBooster::StopBoost() {
    GameManager::Instance().boosterForceFactor = 1;
    if (_forceFactorText) _forceFactorText->SetEnabled(false);
}

void ForceBooster::Pause() { _isPause = true; }

void ForceBooster::Resume() { _isPause = false; }
