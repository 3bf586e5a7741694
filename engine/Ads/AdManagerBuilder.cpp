/*
 * Collects settings and turns them into managers. Build copies the settings and leaves the builder
 * unchanged, so repeated calls give independent managers; the system, when present, is handed each
 * one, but the caller must keep it alive.
 */
#include "engine/Ads/AdManagerBuilder.h"

#include <utility>

#include "engine/Ads/AdsSystem.h"

namespace engine {

AdManagerBuilder::AdManagerBuilder(AdsSettings settings, AdsSystem* system)
    : _settings(std::move(settings)), _system(system) {}

AdManagerBuilder& AdManagerBuilder::WithAppKey(std::string appKey) {
    _settings.appKey = std::move(appKey);
    return *this;
}

AdManagerBuilder& AdManagerBuilder::WithSettings(AdsSettings settings) {
    _settings = std::move(settings);
    return *this;
}

std::shared_ptr<AdManager> AdManagerBuilder::Build() const {
    auto manager = std::make_shared<AdManager>(_settings);
    if (_system) _system->Drive(manager);
    return manager;
}

}  // namespace engine
