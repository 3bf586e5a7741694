/*
 * Checks how a health bar turns a maximum and a current health into label text and a slider
 * position. The fixture wires one bar to a slider on its own object and to a label on a child
 * object. Each test writes the bar's fields, lets the bar refresh itself, then reads back the
 * label, the slider or the stored health.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Platform/Culture.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "src/Fight/HP_bar.h"
#include "tests/core/GameFixture.h"

namespace {

class HP_barTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameObject& object = engine::CreateGameObject("Bar");
        bar = &object.AddComponent<HP_bar>();
        bar->sliderHP = &object.AddComponent<engine::Slider>();
        bar->healthText = &engine::CreateGameObject("Health", &object.transform()).AddComponent<engine::Text>();
    }

    // The text of a bar of `maxHealth` at `health`.
    std::string TextAt(std::int64_t maxHealth, std::int64_t health) {
        bar->maxHealth = maxHealth;
        // InitSlider sets hp_value back to maxHealth, so the health must be written after it; the
        // other way round, every case would read as a full bar.
        bar->InitSlider();
        bar->hp_value = health;
        bar->UpdateSliderValue();
        return bar->healthText->text;
    }

    HP_bar* bar = nullptr;
};

struct TextCase {
    std::int64_t maxHealth;
    std::int64_t health;
    const char* text;
};

// The maximum alone picks the unit for both numbers: 500 of 1500 reads 0.5K, not 500. Rounding
// does not move a number up a unit, so 999'999 stays in K as 1000.0K.
TEST_F(HP_barTest, TheTextIsThePairInTheSizeOfTheMaximum) {
    const TextCase cases[] = {
        {100, 100, "100/100"},
        {100, 80, "80/100"},
        {100, 0, "0/100"},
        {100, -20, "-20/100"},
        {999, 5, "5/999"},
        {1000, 1000, "1.0K/1.0K"},
        {1500, 500, "0.5K/1.5K"},
        {1500, 1500, "1.5K/1.5K"},
        {999'999, 999'999, "1000.0K/1000.0K"},
        {2'500'000, 40, "0.0M/2.5M"},
        {1'234'567'890'123, 1'234'567'890'123, "1.2T/1.2T"},
        {999'999'999'999'999, 1, "0.0T/1000.0T"},
        {1'000'000'000'000'000, 1'000'000'000'000'000, "Too high!"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(TextAt(c.maxHealth, c.health), c.text) << c.maxHealth << " at " << c.health;
}

TEST_F(HP_barTest, TheNumbersUseTheCulturesDecimalSeparator) {
    engine::Culture::SetCurrent(engine::Culture::FromName("ru-RU"));
    EXPECT_EQ(TextAt(1500, 1500), "1,5K/1,5K");
}

TEST_F(HP_barTest, InitSliderFillsTheBarAndALowHealthShowsAsAnEmptyBar) {
    bar->sliderHP->SetValue(0.5f);
    bar->maxHealth = 250;
    bar->hp_value = 3;
    bar->InitSlider();
    EXPECT_EQ(bar->hp_value, 250);
    EXPECT_EQ(bar->sliderHP->MaxValue(), 250.0f);
    EXPECT_EQ(bar->sliderHP->Value(), 250.0f);
    // The slider stops at 0 while the stored health keeps its negative value.
    bar->hp_value = -40;
    bar->UpdateSliderValue();
    EXPECT_EQ(bar->sliderHP->Value(), 0.0f);
    EXPECT_EQ(bar->hp_value, -40);
}

}  // namespace
