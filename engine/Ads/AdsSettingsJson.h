#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Ads/AdsSettings.h"

namespace engine {

// Reading AdsSettings from data and from command-line text.
namespace AdsSettingsJson {

// Overrides `defaults` with the keys present in `data` (keys as the field names; "fill" is
// text, see ApplyFill). Throws std::invalid_argument naming the key for a wrong type, a
// negative duration or a rate outside 0..1.
AdsSettings Read(const nlohmann::json& data, AdsSettings defaults = {});

// Sets the fill from "always", "never", "rate" (keeps fillRate) or a number 0..1 (Rate with
// that rate), so one option covers all of them. Throws std::invalid_argument for anything else.
void ApplyFill(std::string_view text, AdsSettings& settings);

}  // namespace AdsSettingsJson
}  // namespace engine
