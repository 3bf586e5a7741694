#pragma once

#include <memory>
#include <string>

#include "engine/Ads/AdManager.h"
#include "engine/Ads/AdsSettings.h"

namespace engine {

class AdsSystem;

// Configures and builds a mediation manager. Without any option it builds one from the
// settings it was made with (those of the AdsSystem, when it comes from AdMediation).
class AdManagerBuilder {
public:
    // `system`, when given, drives the built managers every frame and must outlive this builder.
    explicit AdManagerBuilder(AdsSettings settings = {}, AdsSystem* system = nullptr);

    // Replaces the app key. Default: the settings' key.
    AdManagerBuilder& WithAppKey(std::string appKey);
    // Replaces all settings (the app key included).
    AdManagerBuilder& WithSettings(AdsSettings settings);

    // A new manager that starts loading at once; the AdsSystem, if any, advances it from now on.
    std::shared_ptr<AdManager> Build() const;

private:
    AdsSettings _settings;
    AdsSystem* _system;
};

}  // namespace engine
