/*
 * Checks advertisement settings as it reads them and rejects bad input with an exception that
 * names the key. Read works on its own copy of the defaults and returns it, so a failure leaves
 * the caller with no half-applied result. ApplyFill parses the fill text for Read and can also be
 * called directly on existing settings.
 */
#include "engine/Ads/AdsSettingsJson.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine::AdsSettingsJson {

namespace {

std::invalid_argument Invalid(std::string_view key, std::string_view why) {
    return std::invalid_argument("ads settings: \"" + std::string(key) + "\" " + std::string(why));
}

// An absent key leaves the default in place, while a key that is present but null counts as a
// wrong type and throws.
void ReadSeconds(const nlohmann::json& data, const char* key, float& out) {
    if (!data.contains(key)) return;
    const nlohmann::json& value = data.at(key);
    if (!value.is_number()) throw Invalid(key, "must be a number of seconds");
    out = value.get<float>();
    // Written as a negated comparison so that NaN, which fails every ordering test, is rejected
    // too.
    if (!(out >= 0.0f)) throw Invalid(key, "must not be negative");
}

// Both ends are allowed, and the negated form turns NaN away as well.
void CheckRate(float rate, std::string_view key) {
    if (!(rate >= 0.0f && rate <= 1.0f)) throw Invalid(key, "must lie between 0 and 1");
}

}  // namespace

AdsSettings Read(const nlohmann::json& data, AdsSettings defaults) {
    if (!data.is_object()) throw std::invalid_argument("ads settings: expected an object");
    AdsSettings settings = std::move(defaults);
    if (data.contains("appKey")) {
        if (!data.at("appKey").is_string()) throw Invalid("appKey", "must be text");
        settings.appKey = data.at("appKey").get<std::string>();
    }
    ReadSeconds(data, "loadDelaySeconds", settings.loadDelaySeconds);
    ReadSeconds(data, "retryDelaySeconds", settings.retryDelaySeconds);
    ReadSeconds(data, "showSeconds", settings.showSeconds);
    ReadSeconds(data, "interstitialClosableAfterSeconds", settings.interstitialClosableAfterSeconds);
    if (data.contains("fillRate")) {
        if (!data.at("fillRate").is_number()) throw Invalid("fillRate", "must be a number");
        settings.fillRate = data.at("fillRate").get<float>();
        CheckRate(settings.fillRate, "fillRate");
    }
    // Read after fillRate on purpose of order: a numeric fill such as "0.3" overwrites the rate,
    // so it wins when both keys are present, while "rate" keeps the value read above.
    if (data.contains("fill")) {
        if (!data.at("fill").is_string()) throw Invalid("fill", "must be \"rate\", \"always\" or \"never\"");
        ApplyFill(data.at("fill").get<std::string>(), settings);
    }
    if (data.contains("rewardedClosableEarly")) {
        if (!data.at("rewardedClosableEarly").is_boolean()) throw Invalid("rewardedClosableEarly", "must be true or false");
        settings.rewardedClosableEarly = data.at("rewardedClosableEarly").get<bool>();
    }
    if (data.contains("seed")) {
        const nlohmann::json& seed = data.at("seed");
        // The value is compared at 64 bits before it is narrowed, because 4294967296 would
        // otherwise wrap to seed 0. The unsigned test already turns away -1 and 1.5.
        if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > 0xFFFFFFFFull)
            throw Invalid("seed", "must be a whole number from 0 to 4294967295");
        settings.seed = data.at("seed").get<std::uint32_t>();
    }
    return settings;
}

void ApplyFill(std::string_view text, AdsSettings& settings) {
    if (text == "always") {
        settings.fill = AdFill::Always;
    } else if (text == "never") {
        settings.fill = AdFill::Never;
    } else if (text == "rate") {
        settings.fill = AdFill::Rate;
    } else {
        float rate = 0.0f;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
        // The number must use up the whole text: "0.5" passes, "0.5x" stops early and throws, and
        // an empty text fails to parse.
        if (error != std::errc() || end != text.data() + text.size())
            throw Invalid("fill", "must be \"always\", \"never\", \"rate\" or a number between 0 and 1");
        // Checked before either field is written, so a rate such as 2 throws and leaves the
        // settings untouched.
        CheckRate(rate, "fill");
        settings.fill = AdFill::Rate;
        settings.fillRate = rate;
    }
}

}  // namespace engine::AdsSettingsJson
