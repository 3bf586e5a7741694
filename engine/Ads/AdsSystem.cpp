/*
 * Spreads each frame's real time over the managers registered with it and answers for whichever
 * one has an advertisement on screen. It holds managers weakly, so one that its owner drops simply
 * falls out of the lists. Close, PressAt and the test hooks all act on the manager found by
 * ShowingManager.
 */
#include "engine/Ads/AdsSystem.h"

#include <utility>

#include "engine/Core/Engine.h"

namespace engine {

AdsSystem::AdsSystem(AdsSettings settings, AdClock clock) : _settings(std::move(settings)), _clock(clock) {}

// Clears out dead entries here, so the list does not keep growing as managers are built and
// dropped.
void AdsSystem::Drive(const std::shared_ptr<AdManager>& manager) {
    std::erase_if(_managers, [](const std::weak_ptr<AdManager>& m) { return m.expired(); });
    _managers.push_back(manager);
}

std::vector<std::shared_ptr<AdManager>> AdsSystem::Managers() const {
    std::vector<std::shared_ptr<AdManager>> managers;
    for (const std::weak_ptr<AdManager>& weak : _managers)
        if (auto manager = weak.lock()) managers.push_back(std::move(manager));
    return managers;
}

// Each manager limits only itself to one advertisement, so several may be showing at once; the
// first one built is then the one reported and closed.
AdManager* AdsSystem::ShowingManager() const {
    for (const std::weak_ptr<AdManager>& weak : _managers)
        if (auto manager = weak.lock(); manager && manager->IsShowing()) return manager.get();
    return nullptr;
}

bool AdsSystem::IsShowing() const { return ShowingManager() != nullptr; }

std::optional<AdOverlayState> AdsSystem::Overlay() const {
    AdManager* manager = ShowingManager();
    return manager ? manager->Overlay() : std::nullopt;
}

bool AdsSystem::Close() {
    AdManager* manager = ShowingManager();
    return manager && manager->Close();
}

// With the default control, which spans 0.90 to 0.98 across and 0.88 to 0.96 up, a press at (0.95,
// 0.90) closes and one at (0.50, 0.50) does nothing.
bool AdsSystem::PressAt(glm::vec2 screenFraction) {
    const std::optional<AdOverlayState> overlay = Overlay();
    if (!overlay || !overlay->canClose || !overlay->closeControl.Contains(screenFraction)) return false;
    return Close();
}

void AdsSystem::NotifyAppReturn() {
    for (const auto& manager : Managers()) manager->OnAppReturn();
}

void AdsSystem::ForceComplete() {
    if (AdManager* manager = ShowingManager()) manager->ForceComplete();
}

void AdsSystem::ForceClose() {
    if (AdManager* manager = ShowingManager()) manager->ForceClose();
}

void AdsSystem::Advance(float realSeconds) {
    // Held for the whole call, so a callback that drops its manager cannot pull it away mid-way.
    for (const auto& manager : Managers()) manager->Advance(realSeconds);
}

void AdsSystem::OnInput(Engine& engine) {
    // Unscaled time keeps advertisements running while the game is paused or slowed; under the
    // Manual clock this step does nothing.
    if (_clock == AdClock::Frames) Advance(engine.time().unscaledDeltaTime);
}

bool AdsSystem::TakesInput(const Engine& engine) {
    const AdsSystem* ads = engine.GetSystem<AdsSystem>();
    return ads && ads->IsShowing();
}

}  // namespace engine
