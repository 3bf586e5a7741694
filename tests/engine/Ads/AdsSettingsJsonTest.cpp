/*
 * Checks how ad settings are read from JSON and from a single fill text. Read lays the keys it
 * finds over a set of defaults and throws std::invalid_argument for a bad value, while ApplyFill
 * changes settings in place.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Ads/AdsSettingsJson.h"

namespace {

using engine::AdFill;
using engine::AdsSettings;
namespace AdsSettingsJson = engine::AdsSettingsJson;

TEST(AdsSettingsJson, KeysPresentOverrideAndMissingKeysKeepTheDefaults) {
    AdsSettings defaults;
    defaults.showSeconds = 9.0f;
    const AdsSettings settings = AdsSettingsJson::Read(
        nlohmann::json::parse(R"({"appKey":"k","loadDelaySeconds":2.5,"fill":"never","rewardedClosableEarly":false,"seed":7,"interstitialClosableAfterSeconds":0.5})"),
        defaults);
    EXPECT_EQ(settings.appKey, "k");
    EXPECT_FLOAT_EQ(settings.loadDelaySeconds, 2.5f);
    EXPECT_EQ(settings.fill, AdFill::Never);
    EXPECT_FALSE(settings.rewardedClosableEarly);
    EXPECT_EQ(settings.seed, 7u);
    EXPECT_FLOAT_EQ(settings.interstitialClosableAfterSeconds, 0.5f);
    // The text has no showSeconds, so the 9 from the passed defaults survives. retryDelaySeconds
    // was set nowhere and keeps the value of a fresh AdsSettings.
    EXPECT_FLOAT_EQ(settings.showSeconds, 9.0f);
    EXPECT_FLOAT_EQ(settings.retryDelaySeconds, AdsSettings{}.retryDelaySeconds);
}

TEST(AdsSettingsJson, BadValuesAreRejectedNamingTheKey) {
    // Each document holds one key with a value of the wrong sign, range, type or word. A number is
    // no substitute for a bool, even 1.
    const char* cases[][2] = {
        {R"({"showSeconds":-1})", "showSeconds"},
        {R"({"interstitialClosableAfterSeconds":-2})", "interstitialClosableAfterSeconds"},
        {R"({"loadDelaySeconds":"soon"})", "loadDelaySeconds"},
        {R"({"fillRate":1.5})", "fillRate"},
        {R"({"fill":"sometimes"})", "fill"},
        {R"({"rewardedClosableEarly":1})", "rewardedClosableEarly"},
        {R"({"seed":-3})", "seed"},
        {R"({"appKey":5})", "appKey"},
    };
    for (const auto& [text, key] : cases) {
        try {
            AdsSettingsJson::Read(nlohmann::json::parse(text));
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::invalid_argument& e) {
            // The key is searched with its quotes, so a message about "fillRate" cannot pass for
            // one about "fill".
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + key + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(AdsSettingsJson, OneFillTextCoversTheModesAndARate) {
    struct Case {
        const char* text;
        AdFill fill;
        float rate;
    };
    // A mode word leaves the earlier rate of 0.3 alone, whereas a number such as 0.75 selects Rate
    // and replaces the rate as well.
    const Case cases[] = {
        {"always", AdFill::Always, 0.3f}, {"never", AdFill::Never, 0.3f}, {"rate", AdFill::Rate, 0.3f}, {"0.75", AdFill::Rate, 0.75f}};
    for (const Case& c : cases) {
        AdsSettings settings;
        settings.fillRate = 0.3f;
        AdsSettingsJson::ApplyFill(c.text, settings);
        EXPECT_EQ(settings.fill, c.fill) << c.text;
        EXPECT_FLOAT_EQ(settings.fillRate, c.rate) << c.text;
    }
    // A number must be used up whole and lie within 0 to 1: 0.5x leaves a letter over, and 2 and
    // -0.1 are out of range.
    for (const char* bad : {"", "2", "0.5x", "-0.1"}) {
        AdsSettings settings;
        EXPECT_THROW(AdsSettingsJson::ApplyFill(bad, settings), std::invalid_argument) << bad;
    }
}

}  // namespace
