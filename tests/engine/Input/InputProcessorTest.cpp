/*
 * Feeds processor and composite text, as an input table would hold it, through the parsers and
 * compares the results with values worked out by hand. InputProcessor::ParseList turns a
 * comma-separated list into steps, and ApplyAll passes a vector through them.
 * InputComposite::Parse does the same for a group of parts, which Evaluate joins into one vector.
 * Text that cannot be parsed must throw std::invalid_argument. Neither half needs an engine or a
 * device.
 */
#include "engine/Input/Actions/InputProcessor.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/Input/Actions/InputComposite.h"

namespace engine {
namespace {

TEST(InputProcessorTest, ListsApplyLeftToRight) {
    struct Case {
        const char* processors;
        glm::vec2 input;
        glm::vec2 expected;
    };
    // In the second row invertX=false leaves x alone while y still flips by default, so (10, 10)
    // becomes (10, -10) and then (0.5, -0.5). A parameter left out keeps its default, as x does in
    // "ScaleVector2(y=3)". Names match whatever the case of their first letter, and spaces after a
    // comma are allowed.
    const Case cases[] = {
        {"", {3, 4}, {3, 4}},
        {"InvertVector2(invertX=false),ScaleVector2(x=0.05,y=0.05)", {10, 10}, {0.5f, -0.5f}},
        {"InvertVector2(invertX=false),StickDeadzone,ScaleVector2(x=300,y=300)", {-1, 0}, {-300, 0}},
        {"InvertVector2", {1, -2}, {-1, 2}},
        {"invertVector2(invertX=false,invertY=true)", {1, 2}, {1, -2}},
        {"ScaleVector2(y=3)", {2, 2}, {2, 6}},
        {"Scale(factor=2), Invert", {1.5f, 0}, {-3, 0}},
        {"StickDeadzone", {0.1f, 0}, {0, 0}},
        {"StickDeadzone", {0, 0.95f}, {0, 1}},
        {"StickDeadzone(min=0.2,max=0.8)", {0.5f, 0}, {0.5f, 0}},
        {"StickDeadzone(min=0,max=0)", {0, 0.125f}, {0, 0}},  // zeros mean the defaults
        {"AxisDeadzone", {0.1f, -0.99f}, {0, -1}},
        {"NormalizeVector2", {0, 3}, {0, 1}},
        {"Clamp(min=-1,max=1)", {-4, 0.5f}, {-1, 0.5f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 result = InputProcessor::ApplyAll(InputProcessor::ParseList(c.processors), c.input);
        EXPECT_NEAR(result.x, c.expected.x, 1e-4f) << c.processors;
        EXPECT_NEAR(result.y, c.expected.y, 1e-4f) << c.processors;
    }
}

TEST(InputProcessorTest, StickDeadzoneRescalesBetweenItsBoundsAndKeepsDirection) {
    const auto deadzone = InputProcessor::ParseList("StickDeadzone");
    const glm::vec2 result = InputProcessor::ApplyAll(deadzone, glm::vec2(0.3f, 0.4f));  // length 0.5
    // The default bounds are 0.125 and 0.925, so length 0.5 becomes 0.375 / 0.8 = 0.46875. The
    // direction (0.6, 0.8) is the input divided by its length.
    const float expectedLength = (0.5f - 0.125f) / (0.925f - 0.125f);
    EXPECT_NEAR(result.x, 0.6f * expectedLength, 1e-5f);
    EXPECT_NEAR(result.y, 0.8f * expectedLength, 1e-5f);
}

TEST(InputProcessorTest, BadTextNamesTheFault) {
    struct Case {
        const char* processors;
        const char* message;
    };
    // Each message is only a fragment, searched for inside the exception text, so the wording
    // around it may change freely.
    const Case cases[] = {
        {"StickDeadZon", "unknown processor \"StickDeadZon\""},
        {"ScaleVector2(z=1)", "has no parameter \"z\""},
        {"ScaleVector2(x=abc)", "parameter \"x\" is not a number"},
        {"InvertVector2(invertX=maybe)", "is not true or false"},
        {"ScaleVector2(x=1", "missing ')'"},
        {"Scale(factor)", "has no value"},
        {"StickDeadzone(min=0.9,max=0.5)", "max must be above min"},
    };
    for (const Case& c : cases) {
        try {
            InputProcessor::ParseList(c.processors);
            ADD_FAILURE() << "no error for " << c.processors;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(InputCompositeTest, ModesDecideHowPartsCombine) {
    struct Case {
        const char* text;
        std::array<float, 4> parts;  // up, down, left, right
        glm::vec2 expected;
    };
    // Each part of a unit-length diagonal: (1, 1) divided by its length, the square root of 2.
    const float half = std::sqrt(0.5f);
    const Case cases[] = {
        {"2DVector(mode=1)", {1, 0, 0, 1}, {1, 1}},  // digital: not normalised
        {"2DVector(mode=1)", {1, 1, 0, 0}, {0, 0}},
        {"2DVector(mode=1)", {0.4f, 0, 0, 0}, {0, 0}},  // below the press point
        {"2DVector", {1, 0, 0, 1}, {half, half}},       // default: normalised
        {"2DVector(mode=Analog)", {0.4f, 0, 0.2f, 0}, {-0.2f, 0.4f}},
        {"2DVector(mode=\"Digital\")", {0, 1, 1, 0}, {-1, -1}},
    };
    for (const Case& c : cases) {
        const glm::vec2 result = InputComposite::Parse(c.text).Evaluate(c.parts);
        EXPECT_NEAR(result.x, c.expected.x, 1e-5f) << c.text;
        EXPECT_NEAR(result.y, c.expected.y, 1e-5f) << c.text;
    }
}

TEST(InputCompositeTest, UnknownCompositesModesAndPartsAreRejected) {
    EXPECT_THROW(InputComposite::Parse("3DVector"), std::invalid_argument);
    EXPECT_THROW(InputComposite::Parse("2DVector(mode=7)"), std::invalid_argument);
    EXPECT_THROW(InputComposite::Parse("2DVector(size=1)"), std::invalid_argument);
    const InputComposite composite = InputComposite::Parse("2DVector");
    // The index must agree with the order Evaluate reads its parts in: up, down, left, right. An
    // unknown part gives -1 instead of throwing.
    EXPECT_EQ(composite.PartIndex("Left"), 2);
    EXPECT_EQ(composite.PartIndex("forward"), -1);
}

}  // namespace
}  // namespace engine
