#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Devices/InputDevices.h"
#include "engine/Platform/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiSystem.h"

namespace engine::test {

// Lines like "A.Down@-1" (element, event, pointer id), in the order the events arrived.
using EventLog = std::vector<std::string>;

// An element that hears every pointer event and writes it into a shared log.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    PointerRecorder(EventLog& log, std::string name) : name(std::move(name)), _log(log) {}

    std::string name;                    // prefix of the log lines
    std::vector<PointerEventData> drags;  // every drag event, for positions and deltas

    void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("Click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("BeginDrag", e); }
    void OnDrag(const PointerEventData& e) override {
        drags.push_back(e);
        Note("Drag", e);
    }
    void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        _log.push_back(name + "." + what + "@" + std::to_string(e.pointerId));
    }

    EventLog& _log;
};

// An engine with a UI system reading its own input devices, on a 1280 x 720 screen.
// Canvases made here use one canvas unit per pixel unless a test asks for scaling.
class UiTest : public ::testing::Test {
protected:
    UiTest() { Screen::SetSize(1280, 720); }
    ~UiTest() override { Screen::SetSize(1280, 720); }

    EventLog log;
    Engine engine;
    InputDevices devices;
    UiSystem& ui = engine.AddSystem(std::make_unique<UiSystem>(&devices));

    // A screen-space canvas at one unit per pixel.
    Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& object = engine.scene().CreateObject(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.scaleWithScreenSize = false;
        canvas.sortingOrder = sortingOrder;
        object.AddComponent<RectTransform>();
        return canvas;
    }

    // An object with a RectTransform placed by its lower left corner in its parent.
    RectTransform& MakeRect(const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        GameObject& object = engine.scene().CreateObject(name, &parent.transform());
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }

    // A rectangle with an image and a recorder named as the object.
    PointerRecorder& MakeTarget(const std::string& name, GameObject& parent, glm::vec2 position, glm::vec2 size) {
        GameObject& object = MakeRect(name, parent, position, size).gameObject();
        object.AddComponent<Image>();
        return object.AddComponent<PointerRecorder>(log, name);
    }

    // One frame: the devices start a frame, `events` writes into them, then the engine steps.
    template <class F>
    void Frame(F&& events) {
        devices.BeginFrame();
        events();
        engine.Step(1.0f / 16.0f);
    }
    void Frame() {
        Frame([] {});
    }

    void MouseDown(glm::vec2 at) {
        Frame([&] {
            devices.mouse.SetPosition(at);
            devices.mouse.SetButton(MouseButton::Left, true);
        });
    }
    void MouseMove(glm::vec2 to) {
        Frame([&] { devices.mouse.SetPosition(to); });
    }
    void MouseUp(glm::vec2 at) {
        Frame([&] {
            devices.mouse.SetPosition(at);
            devices.mouse.SetButton(MouseButton::Left, false);
        });
    }
    void Click(glm::vec2 at) {
        MouseDown(at);
        MouseUp(at);
    }

    EventLog TakeLog() { return std::exchange(log, {}); }
};

}  // namespace engine::test
