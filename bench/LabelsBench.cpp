// Cost of laying out and drawing one UI frame with 30 to 2,000 text labels, no GL needed: world
// labels (each its own world-space canvas facing the camera, like the name plates over machines
// and bots) and screen labels (texts in a grid on one screen canvas, like the HUD's). Each
// iteration is one frame; the sweeps report it per label and fit it to a line.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiSystem.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;  // s

struct Labels {
    Engine engine;
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>());

    Labels() {
        Screen::SetSize(1280, 720);
        GameObject& camera = engine.scene().CreateObject("Camera");
        camera.tag = "MainCamera";
        camera.transform().SetPosition({0.0f, 10.0f, -30.0f});
        camera.transform().SetEulerAngles({15.0f, 0.0f, 0.0f});
        camera.AddComponent<Camera>();
    }

    static Text& AddText(GameObject& object, int i) {
        Text& text = object.AddComponent<Text>();
        text.text = "Label " + std::to_string(i);
        text.fontSize = 24.0f;
        text.outlineWidth = 1.0f;
        return text;
    }

    // A name plate 2 m wide over a point of a grid in front of the camera.
    void AddWorldLabel(int i) {
        Scene& scene = engine.scene();
        GameObject& plate = scene.CreateObject("Plate");
        plate.transform().SetPosition({(i % 40) * 1.5f - 30.0f, 2.0f, (i / 40) * 1.5f});
        plate.transform().SetLocalScale(glm::vec3(0.01f));
        Canvas& canvas = plate.AddComponent<Canvas>();
        canvas.renderMode = RenderMode::WorldSpace;
        plate.AddComponent<RectTransform>().sizeDelta = {200.0f, 50.0f};
        GameObject& label = scene.CreateObject("Text", &plate.transform());
        label.AddComponent<RectTransform>().Stretch();
        AddText(label, i);
    }

    // Screen labels in a grid of 50 columns on one overlay canvas.
    void AddScreenLabels(int count) {
        Scene& scene = engine.scene();
        GameObject& root = scene.CreateObject("Hud");
        root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        for (int i = 0; i < count; ++i) {
            GameObject& label = scene.CreateObject("Text", &root.transform());
            RectTransform& rect = label.AddComponent<RectTransform>();
            rect.anchorMin = rect.anchorMax = {(i % 50) / 50.0f, (i / 50) / 40.0f};
            rect.pivot = {0.0f, 0.0f};
            rect.sizeDelta = {36.0f, 24.0f};
            AddText(label, i);
        }
    }

    // One frame, its UI built as a drawn frame builds it.
    int Frame() {
        engine.Step(kFrame);
        return ui.LastFrameStats().elements;
    }
};

void ReportPerLabel(benchmark::State& state, int labels) {
    state.counters["per_label"] = benchmark::Counter(labels, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    state.SetComplexityN(labels);
}

void BM_UiFrameWorldLabels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Labels labels;
    for (int i = 0; i < count; ++i) labels.AddWorldLabel(i);
    int drawn = labels.Frame();
    for (auto _ : state) drawn = labels.Frame();
    state.counters["drawn"] = drawn;
    ReportPerLabel(state, count);
}

void BM_UiFrameScreenLabels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Labels labels;
    labels.AddScreenLabels(count);
    int drawn = labels.Frame();
    for (auto _ : state) drawn = labels.Frame();
    state.counters["drawn"] = drawn;
    ReportPerLabel(state, count);
}

}  // namespace

BENCHMARK(BM_UiFrameWorldLabels)
    ->Arg(30)->Arg(125)->Arg(500)->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrameScreenLabels)
    ->Arg(30)->Arg(125)->Arg(500)->Arg(2000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
