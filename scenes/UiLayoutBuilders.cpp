/*
 * Turns JSON layout entries into UI objects. Each builder reads its entry through a field table,
 * made once, into a plain struct, creates the object, adds its components and copies over the
 * values that were given, so that an absent optional key leaves the component's own default.
 * Children are built through Layout::BuildAll before the active flag is set. The builders are
 * private to this code and are reached through the names that RegisterUiLayoutBuilders hands to
 * Layout. FindByPath is the way back in: it finds a built object by its names.
 */
#include "scenes/UiLayoutBuilders.h"

#include <map>
#include <optional>
#include <type_traits>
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

// Made on the first call, so the table exists whenever BuildText needs it, whatever the order in
// which static objects of different files are initialized.
const Data::EnumNames<engine::TextAnchor>& AnchorNames() {
    static const Data::EnumNames<engine::TextAnchor> names = {
        {"upperLeft", engine::TextAnchor::UpperLeft},     {"upperCenter", engine::TextAnchor::UpperCenter},
        {"upperRight", engine::TextAnchor::UpperRight},   {"middleLeft", engine::TextAnchor::MiddleLeft},
        {"middleCenter", engine::TextAnchor::MiddleCenter}, {"middleRight", engine::TextAnchor::MiddleRight},
        {"lowerLeft", engine::TextAnchor::LowerLeft},     {"lowerCenter", engine::TextAnchor::LowerCenter},
        {"lowerRight", engine::TextAnchor::LowerRight},
    };
    return names;
}

// The rectangle of an element: anchors, pivot, position and size, each left alone when absent.
struct RectDef {
    std::optional<std::string> name;  // the kind's own name when absent
    bool stretch = false;             // fill the parent
    // These can be combined with stretch and anchor; RectObject decides which one wins.
    std::optional<glm::vec2> anchorMin, anchorMax;
    std::optional<glm::vec2> anchor;  // both anchors at one point
    std::optional<glm::vec2> pivot, anchoredPosition, sizeDelta;
};

// The geometry members are optional so that RectObject can tell an absent key from a given zero:
// an anchoredPosition of [0, 0] is written to the rectangle, a missing one is not.
const FieldTable<RectDef>& RectFields() {
    static const auto table = FieldTable<RectDef>()
                                  .Field("name", &RectDef::name)
                                  .Field("stretch", &RectDef::stretch)
                                  .Field("anchorMin", &RectDef::anchorMin)
                                  .Field("anchorMax", &RectDef::anchorMax)
                                  .Field("anchor", &RectDef::anchor)
                                  .Field("pivot", &RectDef::pivot)
                                  .Field("anchoredPosition", &RectDef::anchoredPosition)
                                  .Field("sizeDelta", &RectDef::sizeDelta);
    return table;
}

// The picture of an image, a button, a toggle or a coloured panel.
struct ImageDef {
    std::optional<std::string> sprite;  // procedural picture name; a plain rectangle when absent
    std::optional<glm::vec4> color;     // 0..255 RGB(A)
    bool preserveAspect = false;
    std::optional<bool> raycastTarget;  // takes the pointer; the image's own when absent
};

const FieldTable<ImageDef>& ImageFields() {
    static const auto table = FieldTable<ImageDef>()
                                  .Field("sprite", &ImageDef::sprite)
                                  .Field("color", &ImageDef::color, Data::Color)
                                  .Field("preserveAspect", &ImageDef::preserveAspect)
                                  .Field("raycastTarget", &ImageDef::raycastTarget);
    return table;
}

// What every element has: its children and its own active flag.
struct ElementDef {
    RectDef rect;
    ImageDef image;
    // Points into the JSON entry instead of copying it, so the entry must outlive this struct. The
    // builders use it only during their own call. Null when the entry has no children.
    const json* children = nullptr;  // in the entry
    bool active = true;
};

// The table of an element kind; `picture` adds the image's keys.
template <class Def>
FieldTable<Def> ElementFields(bool picture) {
    auto table = Layout::Fields<Def>();
    // ElementDef takes the shared keys directly. Any other Def must have an ElementDef member
    // called element, and the call below recurses once to fill it. Either way the keys sit side by
    // side in the entry: a button writes "name", "sprite" and "interactable" at the same level.
    if constexpr (std::is_same_v<Def, ElementDef>) {
        table.Include(RectFields(), &ElementDef::rect);
        // Without `picture` the image keys are not in the table and def.image keeps its defaults;
        // text and slider are built that way.
        if (picture) table.Include(ImageFields(), &ElementDef::image);
        table.Field("children", &ElementDef::children, Data::ListIn).Field("active", &ElementDef::active);
    } else {
        table.Include(ElementFields<ElementDef>(picture), &Def::element);
    }
    return table;
}

// The order of the assignments settles conflicts, from general to specific. Stretch comes first,
// so an explicit anchorMin or anchorMax replaces what it set, and anchor comes last and replaces
// both. For example, anchorMin [0, 0] together with anchor [0.5, 1] leaves both anchors at [0.5,
// 1]. Moving Stretch down would let it overwrite anchors given in the data.
engine::GameObject& RectObject(const RectDef& def, engine::Transform* parent, const char* defaultName) {
    engine::GameObject& object = engine::CreateGameObject(def.name.value_or(defaultName), parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    if (def.stretch) rect.Stretch();
    if (def.anchorMin) rect.anchorMin = *def.anchorMin;
    if (def.anchorMax) rect.anchorMax = *def.anchorMax;
    if (def.anchor) rect.anchorMin = rect.anchorMax = *def.anchor;
    if (def.pivot) rect.pivot = *def.pivot;
    if (def.anchoredPosition) rect.anchoredPosition = *def.anchoredPosition;
    if (def.sizeDelta) rect.sizeDelta = *def.sizeDelta;
    return object;
}

void AddImage(engine::GameObject& object, const ImageDef& def) {
    auto& image = object.AddComponent<engine::Image>();
    // An absent sprite is stored as the empty name, which stands for the plain rectangle. Color
    // and raycastTarget are instead skipped when absent, so the image keeps its own.
    image.sprite = def.sprite.value_or("");
    if (def.color) image.color = *def.color;
    image.preserveAspect = def.preserveAspect;
    if (def.raycastTarget) image.raycastTarget = *def.raycastTarget;
}

// Children, then the object's own active flag, so switched-off panels are built complete.
engine::GameObject& Finish(engine::GameObject& object, const ElementDef& def) {
    // def.children may be null here and is passed on as it is. The new object becomes the parent
    // of whatever the list builds.
    Layout::BuildAll(def.children, &object.transform());
    object.SetActive(def.active);
    return object;
}

// Does not hold an ElementDef: a canvas is set in the scene by a Placement instead of by anchors,
// so it repeats the name, children and active keys for itself.
struct CanvasDef {
    std::string name = "Canvas";
    engine::RenderMode renderMode = engine::RenderMode::ScreenSpaceOverlay;  // "overlay", "camera", "world"
    int sortingOrder = 0;
    std::optional<glm::vec2> referenceResolution;
    std::optional<glm::vec2> sizeDelta;  // 100 x 100 for a world canvas without one
    Layout::Placement placement;
    std::optional<float> scale;          // uniform scale (a world canvas's metres per unit)
    float nearFadeDistance = 0.0f;       // (m) a world canvas nearer to the camera draws nothing
    const json* children = nullptr;      // in the entry
    bool active = true;
};

// Can be called with a null parent, as the tutorial does for both of its canvases.
engine::GameObject& BuildCanvas(const json& entry, engine::Transform* parent) {
    static const auto fields =
        Layout::Fields<CanvasDef>()
            .Field("name", &CanvasDef::name)
            .Field("renderMode", &CanvasDef::renderMode,
                   Data::Enum<engine::RenderMode>({{"overlay", engine::RenderMode::ScreenSpaceOverlay},
                                                   {"camera", engine::RenderMode::ScreenSpaceCamera},
                                                   {"world", engine::RenderMode::WorldSpace}}))
            .Field("sortingOrder", &CanvasDef::sortingOrder)
            .Field("referenceResolution", &CanvasDef::referenceResolution)
            .Field("sizeDelta", &CanvasDef::sizeDelta)
            .Include(Layout::PlacementFields(), &CanvasDef::placement)
            .Field("scale", &CanvasDef::scale)
            .Field("nearFadeDistance", &CanvasDef::nearFadeDistance)
            .Field("children", &CanvasDef::children, Data::ListIn)
            .Field("active", &CanvasDef::active);
    const CanvasDef def = fields.Read(entry);
    engine::GameObject& object = engine::CreateGameObject(def.name, parent);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.renderMode = def.renderMode;
    canvas.sortingOrder = def.sortingOrder;
    canvas.nearFadeDistance = def.nearFadeDistance;
    if (def.referenceResolution) canvas.referenceResolution = *def.referenceResolution;
    // A screen canvas without a sizeDelta gets no RectTransform from this builder. A world canvas
    // gets one in either case, since its size has to come from somewhere: the data, or 100 x 100
    // units.
    if (def.sizeDelta || canvas.renderMode == engine::RenderMode::WorldSpace)
        object.AddComponent<engine::RectTransform>().sizeDelta = def.sizeDelta.value_or(glm::vec2(100.0f));
    def.placement.Apply(object);
    // The same factor on all three axes. A scale of 0.01 makes the default world canvas of 100 x
    // 100 units 1 m wide and high.
    if (def.scale) object.transform().SetLocalScale(glm::vec3(*def.scale));
    // The same order as in Finish, which cannot be used here because it takes an ElementDef.
    Layout::BuildAll(def.children, &object.transform());
    object.SetActive(def.active);
    return object;
}

// An entry with neither color nor sprite becomes a bare group that only holds and places its
// children. Giving preserveAspect or raycastTarget alone does not add an image, so those two keys
// then have no effect.
engine::GameObject& BuildPanel(const json& entry, engine::Transform* parent) {
    static const auto fields = ElementFields<ElementDef>(true);
    const ElementDef def = fields.Read(entry);
    engine::GameObject& object = RectObject(def.rect, parent, "Panel");
    if (def.image.color || def.image.sprite) AddImage(object, def.image);
    return Finish(object, def);
}

// Differs from a panel in that the Image component is added even when the entry has no picture
// keys; the result is a plain rectangle in the image's own color.
engine::GameObject& BuildImage(const json& entry, engine::Transform* parent) {
    static const auto fields = ElementFields<ElementDef>(true);
    const ElementDef def = fields.Read(entry);
    engine::GameObject& object = RectObject(def.rect, parent, "Image");
    AddImage(object, def.image);
    return Finish(object, def);
}

struct TextDef {
    ElementDef element;
    std::string text;
    std::optional<float> fontSize;
    std::optional<glm::vec4> color;  // 0..255 RGB(A)
    std::optional<engine::TextAnchor> align;
    std::optional<bool> wrap, bestFit;
    // Needs no optional, because BuildText looks for the "outline" key itself before using it.
    float outlineWidth = 2.0f;       // (canvas units) when the entry has an "outline"
    std::optional<glm::vec4> outlineColor;
    std::optional<std::string> translation;  // "<Table>/<Key>" of data/i18n/ (see scenes/Translations.h)
};

// The element table is made without picture keys, so "color" is free to mean the color of the
// letters.
engine::GameObject& BuildText(const json& entry, engine::Transform* parent) {
    static const auto fields = ElementFields<TextDef>(false)
                                   .Field("text", &TextDef::text)
                                   .Field("fontSize", &TextDef::fontSize)
                                   .Field("color", &TextDef::color, Data::Color)
                                   .Field("align", &TextDef::align, Data::Enum(AnchorNames()))
                                   .Field("wrap", &TextDef::wrap)
                                   .Field("bestFit", &TextDef::bestFit)
                                   .Field("translation", &TextDef::translation)
                                   .Nested("outline", FieldTable<TextDef>()
                                                          .Field("width", &TextDef::outlineWidth)
                                                          .Field("color", &TextDef::outlineColor, Data::Color));
    const TextDef def = fields.Read(entry);
    engine::GameObject& object = RectObject(def.element.rect, parent, "Text");
    auto& text = object.AddComponent<engine::Text>();
    text.text = def.text;
    if (def.fontSize) text.fontSize = *def.fontSize;
    if (def.color) text.color = *def.color;
    if (def.align) text.alignment = *def.align;
    if (def.wrap) text.wrap = *def.wrap;
    if (def.bestFit) text.bestFit = *def.bestFit;
    // Asks the entry and not the struct, since outlineWidth holds 2.0 whether or not an outline
    // was written. An empty "outline": {} therefore gives a width of 2 in the text's own outline
    // color, and leaving the key out touches neither value.
    if (entry.contains("outline")) {
        text.outlineWidth = def.outlineWidth;
        if (def.outlineColor) text.outlineColor = *def.outlineColor;
    }
    // Attached once the literal text and the style are in place. An entry may give both "text" and
    // "translation"; the literal is assigned first.
    if (def.translation) Translations::Attach(object, text, *def.translation);
    return Finish(object, def.element);
}

// Without a language the object is an ordinary button, and whoever needs it finds it by path and
// wires it up.
struct ButtonDef {
    ElementDef element;
    bool interactable = true;
    std::optional<Language> language;  // "en", "ru", "tr": the button switches the game to it
};

engine::GameObject& BuildButton(const json& entry, engine::Transform* parent) {
    static const auto fields =
        ElementFields<ButtonDef>(true)
            .Field("interactable", &ButtonDef::interactable)
            .Field("language", &ButtonDef::language,
                   [](const json& value) { return Translations::FromCode(Data::String(value)); });
    const ButtonDef def = fields.Read(entry);
    engine::GameObject& object = RectObject(def.element.rect, parent, "Button");
    AddImage(object, def.element.image);
    auto& button = object.AddComponent<engine::Button>();
    button.interactable = def.interactable;
    if (def.language) {
        // The switcher sits on the same object as the button and keeps its address. This relies on
        // the button staying where it is when another component is added after it.
        auto& switcher = object.AddComponent<LocalizationButton>();
        switcher._language = *def.language;
        switcher._languageButton = &button;
    }
    return Finish(object, def.element);
}

// The range and the value have defaults of their own (0 to 1, starting at 0) and are written to
// each slider; the optional members leave the component's settings alone when absent.
struct SliderDef {
    ElementDef element;
    float minValue = 0.0f, maxValue = 1.0f, value = 0.0f;
    bool wholeNumbers = false;
    std::optional<engine::SliderDirection> direction;
    std::optional<glm::vec4> fillColor, backgroundColor;  // 0..255 RGB(A)
    std::optional<bool> showHandle, interactable;
};

engine::GameObject& BuildSlider(const json& entry, engine::Transform* parent) {
    static const auto fields =
        ElementFields<SliderDef>(false)
            .Field("minValue", &SliderDef::minValue)
            .Field("maxValue", &SliderDef::maxValue)
            .Field("wholeNumbers", &SliderDef::wholeNumbers)
            .Field("value", &SliderDef::value)
            .Field("direction", &SliderDef::direction,
                   Data::Enum<engine::SliderDirection>({{"leftToRight", engine::SliderDirection::LeftToRight},
                                                        {"rightToLeft", engine::SliderDirection::RightToLeft},
                                                        {"bottomToTop", engine::SliderDirection::BottomToTop},
                                                        {"topToBottom", engine::SliderDirection::TopToBottom}}))
            .Field("fillColor", &SliderDef::fillColor, Data::Color)
            .Field("backgroundColor", &SliderDef::backgroundColor, Data::Color)
            .Field("showHandle", &SliderDef::showHandle)
            .Field("interactable", &SliderDef::interactable);
    const SliderDef def = fields.Read(entry);
    engine::GameObject& object = RectObject(def.element.rect, parent, "Slider");
    auto& slider = object.AddComponent<engine::Slider>();
    // Range first, so the starting value is clamped into it as the slider rules say.
    slider.SetMinValue(def.minValue);
    slider.SetMaxValue(def.maxValue);
    // Also set ahead of the value, so that the value is assigned with the range and the
    // whole-number rule both in force. With maxValue 10 and value 7, setting the value first would
    // test the 7 against whatever range the slider had before.
    slider.SetWholeNumbers(def.wholeNumbers);
    slider.SetValue(def.value);
    if (def.direction) slider.direction = *def.direction;
    if (def.fillColor) slider.fillColor = *def.fillColor;
    if (def.backgroundColor) slider.backgroundColor = *def.backgroundColor;
    if (def.showHandle) slider.showHandle = *def.showHandle;
    if (def.interactable) slider.interactable = *def.interactable;
    return Finish(object, def.element);
}

struct ToggleDef {
    ElementDef element;
    bool isOn = false;
};

engine::GameObject& BuildToggle(const json& entry, engine::Transform* parent) {
    static const auto fields = ElementFields<ToggleDef>(true).Field("isOn", &ToggleDef::isOn);
    const ToggleDef def = fields.Read(entry);
    engine::GameObject& object = RectObject(def.element.rect, parent, "Toggle");
    AddImage(object, def.element.image);
    // The starting state is part of the setup and not a change made by the player, so it is set
    // through the call that does not notify listeners.
    object.AddComponent<engine::Toggle>().SetIsOnWithoutNotify(def.isOn);
    return Finish(object, def.element);
}

}  // namespace

// Has to run before a layout that uses these kinds is built. The names are what the data files
// write, so renaming one here means changing the data too.
void RegisterUiLayoutBuilders() {
    Layout::Register("canvas", BuildCanvas);
    Layout::Register("panel", BuildPanel);
    Layout::Register("image", BuildImage);
    Layout::Register("text", BuildText);
    Layout::Register("button", BuildButton);
    Layout::Register("slider", BuildSlider);
    Layout::Register("toggle", BuildToggle);
}

// Consumes one name per turn. "ControlPanel/Window/NextButton" is cut at index 12 into
// "ControlPanel" and "Window/NextButton", then into "Window" and "NextButton"; the last name has
// no slash and empties the rest. An empty path returns the root itself, and a trailing slash
// changes nothing.
engine::GameObject& FindByPath(engine::GameObject& root, std::string_view path) {
    engine::Transform* current = &root.transform();
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        // When there is no slash left, the npos length takes the whole rest as the name.
        const std::string_view name = rest.substr(0, slash);
        current = current->Find(name);
        // The message gives the root and the full path, not the single name at which the walk
        // stopped.
        if (!current)
            throw std::runtime_error("template \"" + root.name + "\" has no object \"" + std::string(path) + "\"");
        // The test for npos is needed: npos + 1 wraps to 0, so the last name would stay in the
        // rest and be looked for again beneath itself.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return current->gameObject();
}
