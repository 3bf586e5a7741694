/*
 * Checks which value a Slider keeps and when its listeners hear of a change. SliderRules calls the
 * setters of sliders that have no canvas, mostly from a table in which each case is a sequence of
 * steps on a new slider. SliderPointer puts one slider on a canvas and moves it with the mouse.
 * Both fixtures collect what onValueChanged reports in heard, so a missing or surplus notification
 * fails a test just as a wrong value does.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/UI/Slider.h"
#include "tests/engine/UI/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

// One change made to a slider and what must follow from it.
struct Step {
    // Selects the setter that Apply calls. For Whole, any argument other than zero switches whole
    // numbers on.
    enum Kind { Value, Min, Max, Whole, Quiet } kind;
    float argument;
    float expectedValue;
    // An empty list means that the step must not notify.
    std::vector<float> expectedHeard;  // what the listener hears from this step alone
};

struct SliderCase {
    const char* name;
    std::vector<Step> steps;
};

class SliderRules : public UiTest {
protected:
    // The scene owns the slider, so the reference stays usable after the return. All sliders made
    // here report into the same heard.
    Slider& MakeSlider() {
        Slider& slider = engine.scene().CreateObject("Slider").AddComponent<Slider>();
        slider.onValueChanged.Subscribe([this, &slider](float v) {
            heard.push_back(v);
            EXPECT_EQ(slider.Value(), v) << "the value is stored before listeners hear it";
        });
        return slider;
    }

    static void Apply(Slider& slider, const Step& step) {
        switch (step.kind) {
            case Step::Value: slider.SetValue(step.argument); break;
            case Step::Min: slider.SetMinValue(step.argument); break;
            case Step::Max: slider.SetMaxValue(step.argument); break;
            case Step::Whole: slider.SetWholeNumbers(step.argument != 0.0f); break;
            case Step::Quiet: slider.SetValueWithoutNotify(step.argument); break;
        }
    }

    std::vector<float> heard;
};

TEST_F(SliderRules, KeepTheValueInTheRangeAndNotifyEachRealChangeOnce) {
    using S = Step;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Steps build on each other, from the range 0 to 1 and the value 0. A change is judged after
    // clamping and rounding: with whole numbers on, 3.4 after 3 is again 3 and goes unheard, while
    // 2.5 then gives 2. In the quiet case, the SetValue that follows is unheard because the quiet
    // call already stored the clamped 1.
    const SliderCase cases[] = {
        {"a value inside the range", {{S::Value, 0.25f, 0.25f, {0.25f}}}},
        {"a value above the maximum", {{S::Value, 3.0f, 1.0f, {1.0f}}}},
        {"a value below the minimum", {{S::Value, 0.5f, 0.5f, {0.5f}}, {S::Value, -2.0f, 0.0f, {0.0f}}}},
        {"the same value again", {{S::Value, 0.5f, 0.5f, {0.5f}}, {S::Value, 0.5f, 0.5f, {}}}},
        {"the default value again", {{S::Value, 0.0f, 0.0f, {}}}},
        {"outside while already at that end", {{S::Value, 1.0f, 1.0f, {1.0f}}, {S::Value, 7.0f, 1.0f, {}}}},
        {"the minimum raised above the value",
         {{S::Max, 10.0f, 0.0f, {}}, {S::Value, 2.0f, 2.0f, {2.0f}}, {S::Min, 3.0f, 3.0f, {3.0f}}}},
        {"the minimum raised but still below the value",
         {{S::Max, 10.0f, 0.0f, {}}, {S::Value, 5.0f, 5.0f, {5.0f}}, {S::Min, 2.0f, 5.0f, {}}}},
        {"the maximum lowered below the value", {{S::Value, 0.8f, 0.8f, {0.8f}}, {S::Max, 0.5f, 0.5f, {0.5f}}}},
        {"the maximum raised", {{S::Value, 1.0f, 1.0f, {1.0f}}, {S::Max, 4.0f, 1.0f, {}}}},
        {"whole numbers round to the nearest, halves to even",
         {{S::Max, 10.0f, 0.0f, {}},
          {S::Whole, 1.0f, 0.0f, {}},
          {S::Value, 2.4f, 2.0f, {2.0f}},
          {S::Value, 2.6f, 3.0f, {3.0f}},
          {S::Value, 3.4f, 3.0f, {}},
          {S::Value, 2.5f, 2.0f, {2.0f}},
          {S::Value, 12.7f, 10.0f, {10.0f}}}},
        {"turning whole numbers on rounds the value",
         {{S::Max, 10.0f, 0.0f, {}}, {S::Value, 4.7f, 4.7f, {4.7f}}, {S::Whole, 1.0f, 5.0f, {5.0f}}}},
        {"a quiet set clamps and tells no one", {{S::Quiet, 9.0f, 1.0f, {}}, {S::Value, 1.0f, 1.0f, {}}}},
        {"not a number is ignored", {{S::Value, 0.5f, 0.5f, {0.5f}}, {S::Value, nan, 0.5f, {}}}},
        // The settings panel: listener, value, then the platform range.
        {"a saved value inside the range survives the platform range",
         {{S::Max, 10.0f, 0.0f, {}}, {S::Value, 2.0f, 2.0f, {2.0f}}, {S::Min, 0.2f, 2.0f, {}}, {S::Max, 5.0f, 2.0f, {}}}},
        {"a saved value above the platform maximum is clamped by it",
         {{S::Max, 10.0f, 0.0f, {}}, {S::Value, 5.0f, 5.0f, {5.0f}}, {S::Min, 0.1f, 5.0f, {}}, {S::Max, 3.0f, 3.0f, {3.0f}}}},
        {"a minimum past the maximum wins for values below it",
         {{S::Value, 0.5f, 0.5f, {0.5f}}, {S::Min, 2.0f, 2.0f, {2.0f}}}},
    };
    for (const SliderCase& c : cases) {
        Slider& slider = MakeSlider();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // Emptied before each step so that the comparison sees what this step alone caused.
            heard.clear();
            Apply(slider, step);
            const std::string where = std::string(c.name) + ", step " + std::to_string(i + 1);
            EXPECT_FLOAT_EQ(slider.Value(), step.expectedValue) << where;
            EXPECT_EQ(heard, step.expectedHeard) << where;
            // Takes the smaller of the two ends because one case raises the minimum to 2 while the
            // maximum is still 1.
            EXPECT_GE(slider.Value(), std::min(slider.MinValue(), slider.MaxValue())) << where;
        }
    }
}

TEST_F(SliderRules, EveryListenerHearsEachChangeInSubscriptionOrder) {
    Slider& slider = engine.scene().CreateObject("Slider").AddComponent<Slider>();
    std::vector<std::string> calls;
    slider.onValueChanged.Subscribe([&](float v) { calls.push_back("first " + std::to_string(v)); });
    slider.onValueChanged.Subscribe([&](float v) { calls.push_back("second " + std::to_string(v)); });
    slider.SetValue(0.5f);
    // Repeats the value, so neither listener may be called again.
    slider.SetValue(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0.500000", "second 0.500000"}));
}

TEST_F(SliderRules, TheNormalizedValueIsThePositionInTheRange) {
    Slider& slider = engine.scene().CreateObject("Slider").AddComponent<Slider>();
    // This puts the minimum above the default maximum of 1 until the next call completes the range
    // 2 to 6.
    slider.SetMinValue(2.0f);
    slider.SetMaxValue(6.0f);
    // A quarter of the range gives 2 + 0.25 * 4 = 3. The later 4.0 would reach 18 and is held at
    // the maximum, 6.
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
    slider.SetNormalizedValue(4.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
}

// A slider 200 pixels wide from x = 100.
class SliderPointer : public UiTest {
protected:
    SliderPointer() {
        Canvas& canvas = MakeCanvas();
        GameObject& object = MakeRect("Slider", canvas.gameObject(), {100, 100}, {200, 20}).gameObject();
        slider = &object.AddComponent<Slider>();
        // 200 pixels now stand for 10 units, or 20 pixels for each unit. The value stays 0.
        slider->SetMaxValue(10.0f);
        slider->onValueChanged.Subscribe([this](float v) { heard.push_back(v); });
    }

    Slider* slider = nullptr;
    std::vector<float> heard;
};

TEST_F(SliderPointer, PressingAndDraggingSetTheValueUnderThePointer) {
    // 50 pixels from the left end is a quarter of the width: 0.25 * 10 = 2.5.
    MouseDown({150, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
    MouseMove({152, 110});  // below the drag threshold: sliders follow at once
    EXPECT_FLOAT_EQ(slider->Value(), 2.6f);
    // Only x counts on this horizontal slider: 150 of 200 pixels gives 7.5 although y is far away.
    // The next move goes past the right end and is held at 10.
    MouseMove({250, 400});  // off the slider, still dragging it
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
    MouseMove({900, 400});
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    MouseUp({900, 400});
    // If the slider were still held, this would bring it back to 2.5.
    MouseMove({150, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f) << "released: moving no longer changes it";
    using ::testing::FloatEq;
    // FloatEq allows for rounding in the pointer arithmetic. Exactly four entries also means that
    // neither the release nor the move after it notified.
    EXPECT_THAT(heard, ::testing::ElementsAre(FloatEq(2.5f), FloatEq(2.6f), FloatEq(7.5f), FloatEq(10.0f)));
}

TEST_F(SliderPointer, FollowsItsDirectionAndRoundsWholeNumbers) {
    slider->direction = SliderDirection::RightToLeft;
    slider->SetWholeNumbers(true);
    // A quarter from the left is three quarters from the right end, where this direction starts,
    // hence 7.5 before rounding.
    MouseDown({150, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);  // 7.5 rounds to even
}

TEST_F(SliderPointer, ANonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    // The same press gives 2.5 on an interactable slider; here the press, the drag and the release
    // must all leave the starting 0.
    MouseDown({150, 110});
    MouseMove({250, 110});
    MouseUp({250, 110});
    EXPECT_EQ(slider->Value(), 0.0f);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine
