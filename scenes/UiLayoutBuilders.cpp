#include "scenes/UiLayoutBuilders.h"

#include <map>
#include <stdexcept>
#include <string>

#include "engine/Core/SceneApi.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "scenes/Layout.h"
#include "scenes/Translations.h"
#include "src/Infrastructure/Localization/LocalizationButton.h"

namespace {

using nlohmann::json;

glm::vec2 Vec2(const json& a) { return {a.at(0).get<float>(), a.at(1).get<float>()}; }

engine::TextAnchor Alignment(const std::string& name) {
    static const std::map<std::string, engine::TextAnchor> Anchors = {
        {"upperLeft", engine::TextAnchor::UpperLeft},     {"upperCenter", engine::TextAnchor::UpperCenter},
        {"upperRight", engine::TextAnchor::UpperRight},   {"middleLeft", engine::TextAnchor::MiddleLeft},
        {"middleCenter", engine::TextAnchor::MiddleCenter}, {"middleRight", engine::TextAnchor::MiddleRight},
        {"lowerLeft", engine::TextAnchor::LowerLeft},     {"lowerCenter", engine::TextAnchor::LowerCenter},
        {"lowerRight", engine::TextAnchor::LowerRight},
    };
    auto it = Anchors.find(name);
    if (it == Anchors.end()) throw std::runtime_error("layout: unknown text alignment \"" + name + "\"");
    return it->second;
}

// An object with a rectangle: anchors, pivot, position and size as the entry gives them.
engine::GameObject& RectObject(const json& entry, engine::Transform* parent, const char* defaultName) {
    engine::GameObject& object = engine::CreateGameObject(entry.value("name", defaultName), parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    if (entry.value("stretch", false)) rect.Stretch();
    if (entry.contains("anchorMin")) rect.anchorMin = Vec2(entry["anchorMin"]);
    if (entry.contains("anchorMax")) rect.anchorMax = Vec2(entry["anchorMax"]);
    if (entry.contains("anchor")) rect.anchorMin = rect.anchorMax = Vec2(entry["anchor"]);
    if (entry.contains("pivot")) rect.pivot = Vec2(entry["pivot"]);
    if (entry.contains("anchoredPosition")) rect.anchoredPosition = Vec2(entry["anchoredPosition"]);
    if (entry.contains("sizeDelta")) rect.sizeDelta = Vec2(entry["sizeDelta"]);
    return object;
}

void AddImage(engine::GameObject& object, const json& entry) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = entry.value("sprite", "");
    if (entry.contains("color")) image.color = Layout::Color(entry["color"]);
    image.preserveAspect = entry.value("preserveAspect", false);
    if (entry.contains("raycastTarget")) image.raycastTarget = entry["raycastTarget"].get<bool>();
}

// Children, then the object's own active flag, so switched-off panels are built complete.
engine::GameObject& Finish(engine::GameObject& object, const json& entry) {
    Layout::BuildAll(entry.value("children", json::array()), &object.transform());
    object.SetActive(entry.value("active", true));
    return object;
}

engine::GameObject& BuildCanvas(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject(entry.value("name", "Canvas"), parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    const std::string mode = entry.value("renderMode", "overlay");
    canvas.renderMode = mode == "world"    ? engine::RenderMode::WorldSpace
                        : mode == "camera" ? engine::RenderMode::ScreenSpaceCamera
                                           : engine::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = entry.value("sortingOrder", 0);
    if (entry.contains("referenceResolution")) canvas.referenceResolution = Vec2(entry["referenceResolution"]);
    if (entry.contains("sizeDelta") || canvas.renderMode == engine::RenderMode::WorldSpace) {
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.sizeDelta = entry.contains("sizeDelta") ? Vec2(entry["sizeDelta"]) : glm::vec2(100.0f);
    }
    Layout::Place(object, entry);
    if (entry.contains("scale")) object.transform().SetLocalScale(glm::vec3(entry["scale"].get<float>()));
    return Finish(object, entry);
}

engine::GameObject& BuildPanel(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = RectObject(entry, parent, "Panel");
    if (entry.contains("color") || entry.contains("sprite")) AddImage(object, entry);
    return Finish(object, entry);
}

engine::GameObject& BuildImage(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = RectObject(entry, parent, "Image");
    AddImage(object, entry);
    return Finish(object, entry);
}

engine::GameObject& BuildText(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = RectObject(entry, parent, "Text");
    auto& text = object.AddComponent<engine::Text>();
    text.text = entry.value("text", "");
    text.fontSize = entry.value("fontSize", text.fontSize);
    if (entry.contains("color")) text.color = Layout::Color(entry["color"]);
    if (entry.contains("align")) text.alignment = Alignment(entry["align"].get<std::string>());
    text.wrap = entry.value("wrap", text.wrap);
    text.bestFit = entry.value("bestFit", text.bestFit);
    if (entry.contains("outline")) {
        text.outlineWidth = entry["outline"].value("width", 2.0f);
        if (entry["outline"].contains("color")) text.outlineColor = Layout::Color(entry["outline"]["color"]);
    }
    if (entry.contains("translation")) Translations::Attach(object, text, entry["translation"].get<std::string>());
    return Finish(object, entry);
}

engine::GameObject& BuildButton(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = RectObject(entry, parent, "Button");
    AddImage(object, entry);
    auto& button = object.AddComponent<engine::Button>();
    button.interactable = entry.value("interactable", true);
    if (entry.contains("language")) {
        auto& switcher = object.AddComponent<LocalizationButton>();
        switcher._language = Translations::FromCode(entry["language"].get<std::string>());
        switcher._languageButton = &button;
    }
    return Finish(object, entry);
}

engine::GameObject& BuildSlider(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = RectObject(entry, parent, "Slider");
    auto& slider = object.AddComponent<engine::Slider>();
    // Range first, so the starting value is clamped into it as the slider rules say.
    slider.SetMinValue(entry.value("minValue", 0.0f));
    slider.SetMaxValue(entry.value("maxValue", 1.0f));
    slider.SetWholeNumbers(entry.value("wholeNumbers", false));
    slider.SetValue(entry.value("value", 0.0f));
    return Finish(object, entry);
}

engine::GameObject& BuildToggle(const json& entry, engine::Transform* parent) {
    engine::GameObject& object = RectObject(entry, parent, "Toggle");
    AddImage(object, entry);
    object.AddComponent<engine::Toggle>().SetIsOnWithoutNotify(entry.value("isOn", false));
    return Finish(object, entry);
}

}  // namespace

void RegisterUiLayoutBuilders() {
    Layout::Register("canvas", BuildCanvas);
    Layout::Register("panel", BuildPanel);
    Layout::Register("image", BuildImage);
    Layout::Register("text", BuildText);
    Layout::Register("button", BuildButton);
    Layout::Register("slider", BuildSlider);
    Layout::Register("toggle", BuildToggle);
}

engine::GameObject& FindByPath(engine::GameObject& root, std::string_view path) {
    engine::Transform* current = &root.transform();
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        current = current->Find(name);
        if (!current)
            throw std::runtime_error("template \"" + root.name + "\" has no object \"" + std::string(path) + "\"");
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return current->gameObject();
}
