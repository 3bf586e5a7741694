/*
 * Looks up the running engine's AdsSystem to get a builder; a missing engine and a missing system
 * both fall through to the same warning and an undriven default builder.
 */
#include "engine/Ads/AdMediation.h"

#include "engine/Ads/AdsSystem.h"
#include "engine/Core/Engine.h"
#include "engine/Log/Log.h"

namespace engine::AdMediation {

AdManagerBuilder CreateManagerBuilder() {
    if (Engine* engine = Engine::TryCurrent())
        if (AdsSystem* ads = engine->GetSystem<AdsSystem>()) return ads->CreateManagerBuilder();
    Log::Warning("ads: no AdsSystem is running, so advertisements will never load or show");
    return AdManagerBuilder();
}

}  // namespace engine::AdMediation
