/*
 * Drives the settings panel through its sliders in a started game and checks what it shows,
 * applies and stores. StartGame builds the panel from the "Progress" record, so a test that needs
 * saved settings stores them first. RequestPause opens the panel and a second call closes it;
 * closing it, or destroying the HUD object, writes the record back. Tests that loop over cases
 * begin each one with NewRun, then store, then start.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Audio/AudioSource.h"
#include "engine/UI/Slider.h"
#include "src/core/EntryPoint.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/UI/SettingsView.h"
#include "src/UI/UiSlider.h"
#include "tests/UI/HudFixture.h"

namespace {

class SettingsViewTest : public HudFixture {
protected:
    SettingsView& View() const { return *hud->_settingsView; }
    // Gives the engine's slider inside the wrapper, so a value set by a test has to travel through
    // the listener that the wrapper added.
    engine::Slider& SliderOf(const engine::Ref<UiSlider>& slider) const { return *slider->_slider; }
    // Parsing an empty text throws, and so does a missing "settings" key. A panel that wrote
    // nothing therefore fails the test instead of passing on default values.
    nlohmann::json StoredSettings() { return nlohmann::json::parse(Prefs().GetString("Progress")).at("settings"); }
};

TEST_F(SettingsViewTest, ClosingThePanelWithoutTouchingItWritesTheSlidersAndTheLanguage) {
    const struct {
        const char* name;
        bool destroy;  // leave the scene instead of closing the pause panel
    } cases[] = {{"closing", false}, {"destroying", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        Store("Progress", R"({"settings":{"music":0.4,"sounds":0.6,"sensitivity":2.5,"language":1}})");
        StartGame();
        RequestPause();
        ASSERT_TRUE(View().IsLive());
        Store("Progress", "");  // only what the panel writes from here on counts

        if (c.destroy) {
            engine::Destroy(hud->gameObject());
        } else {
            RequestPause();
        }
        Step();
        const nlohmann::json settings = StoredSettings();
        EXPECT_FLOAT_EQ(settings.at("music").get<float>(), 0.4f);
        EXPECT_FLOAT_EQ(settings.at("sounds").get<float>(), 0.6f);
        EXPECT_FLOAT_EQ(settings.at("sensitivity").get<float>(), 2.5f);
        EXPECT_EQ(settings.at("language").get<int>(), 1);
        // The save service and the entry point must still hold the same progress object after the
        // write, or later changes to one would not reach the other.
        EXPECT_EQ(EntryPoint::Instance->SaveLoad().Progress(), EntryPoint::Instance->Progress());
    }
}

TEST_F(SettingsViewTest, MovedSlidersAreStoredWhenThePanelCloses) {
    StartGame();
    RequestPause();
    SliderOf(View()._music).SetValue(0.25f);
    SliderOf(View()._sensitivity).SetValue(4.0f);
    // The second request closes the panel. The record is read right after it, with no frame in
    // between, so the write has to happen during the close itself.
    RequestPause();
    const nlohmann::json settings = StoredSettings();
    EXPECT_FLOAT_EQ(settings.at("music").get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(settings.at("sensitivity").get<float>(), 4.0f);
    // The progress in memory must change along with the stored text.
    EXPECT_FLOAT_EQ(EntryPoint::Instance->Progress()->settings.music, 0.25f);
}

TEST_F(SettingsViewTest, TheSensitivitySliderShowsTheSavedValueInThePlatformsRange) {
    // The desktop range is 0.2 to 5 and the mobile range 0.1 to 3. A saved 0.15 lies below the
    // desktop minimum and shows as 0.2; an empty record on mobile shows 3.0, the top of that
    // range.
    const struct {
        bool mobile;
        const char* progress;
        float value, min, max;
    } cases[] = {
        {false, R"({"settings":{"sensitivity":2.0}})", 2.0f, 0.2f, 5.0f},
        {false, R"({"settings":{"sensitivity":0.15}})", 0.2f, 0.2f, 5.0f},
        {true, R"({"settings":{"sensitivity":1.5}})", 1.5f, 0.1f, 3.0f},
        {true, "", 3.0f, 0.1f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mobile ? "mobile " : "desktop ") + c.progress);
        NewRun();
        Store("Progress", c.progress);
        StartGame(c.mobile);
        const engine::Slider& slider = SliderOf(View()._sensitivity);
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_FLOAT_EQ(slider.MinValue(), c.min);
        EXPECT_FLOAT_EQ(slider.MaxValue(), c.max);
    }
}

TEST_F(SettingsViewTest, AFirstRunShowsOnTheSliderTheSensitivityTheGameStartsWith) {
    for (const bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "mobile" : "desktop");
        NewRun();
        StartGame(mobile);
        // Compares with the live setting instead of a fixed number: a starting value outside the
        // slider's range would be clamped on the slider and no longer match.
        EXPECT_FLOAT_EQ(SliderOf(View()._sensitivity).Value(), EntryPoint::Instance->Progress()->settings.sensitivity);
    }
}

TEST_F(SettingsViewTest, BuildingThePanelHandsTheSavedVolumesToTheAudioThroughTheSliders) {
    Store("Progress", R"({"settings":{"music":0.3,"sounds":0.7}})");
    StartGame();
    AudioPooler& audio = EntryPoint::Instance->AudioPooler();
    // The panel has not been opened and no slider moved, so these volumes can only have arrived
    // while the game was starting.
    EXPECT_FLOAT_EQ(audio._musicSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(audio._soundSource->volume(), 0.7f);

    SliderOf(View()._sounds).SetValue(0.5f);
    EXPECT_FLOAT_EQ(audio._soundSource->volume(), 0.5f) << "a moved slider applies at once";
}

TEST_F(SettingsViewTest, MovingTheSensitivitySliderRaisesOnSensWithTheNewValue) {
    StartGame();
    std::vector<float> heard;
    // Subscribed after StartGame, so values set while the panel was built are not in the list.
    View().OnSens.Subscribe([&heard](float value) { heard.push_back(value); });
    SliderOf(View()._sensitivity).SetValue(4.5f);
    SliderOf(View()._sensitivity).SetValue(4.5f);  // unchanged: nobody hears it
    SliderOf(View()._sensitivity).SetValue(9.0f);  // clamped to the desktop maximum
    EXPECT_EQ(heard, (std::vector<float>{4.5f, 5.0f}));
}

TEST_F(SettingsViewTest, UiSliderAddsItsListenerBeforeSettingTheValueThenTheRange) {
    StartGame();
    engine::Slider& slider = SliderOf(View()._music);
    // Puts the slider into a known state, 0.5 in a range of 0 to 1, before the list exists, so
    // that what is heard comes from Construct alone.
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(1.0f);
    slider.SetValue(0.5f);
    UiSlider& wrapper = *View()._music;
    std::vector<float> heard;
    // 8.0 is clamped to the old range first, then the new minimum lifts it.
    wrapper.Construct([&heard](float value) { heard.push_back(value); }, 8.0f, 2.0f, 10.0f);
    // 8.0 becomes 1.0 under the old maximum, then the new minimum makes it 2.0. Raising the
    // maximum to 10 changes no value, so there is no third call. A listener added after the value
    // was set would miss the 1.0.
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(wrapper.Value(), 2.0f);
}

}  // namespace
