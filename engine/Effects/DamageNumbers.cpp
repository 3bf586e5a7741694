/*
 * Keeps a pool of floating numbers as child objects and hands one out for each spawn. Awake fills
 * the pool to the prewarm count; Spawn then asks Free for a number, corrects its scale and
 * rotation, and starts its life with Show. Free prefers a hidden number, makes one below capacity,
 * and otherwise takes the one shown longest ago. Nothing is handed back explicitly: a number
 * becomes reusable once it reports that it no longer shows.
 */
#include "engine/Effects/DamageNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace engine {

void DamageNumbers::Awake() {
    while (_pool.size() < settings.prewarm) Make();
}

DamageNumber& DamageNumbers::Spawn(glm::vec3 position, std::string_view text) {
    DamageNumber& number = Free();
    // A world-space canvas measures its size along its up axis: keep it upright and at the
    // settings' size whatever this object's pose is.
    Transform& t = number.transform();
    // The parent's scale is divided out on each axis, so a number keeps its world size. With 0.01
    // m per unit under a parent scaled by 2, the local scale is 0.005, which gives 0.01 again in
    // the world. A zero axis counts as 1 to avoid dividing by zero.
    const glm::vec3 parentScale = transform().LossyScale();
    const auto inverse = [](float s) { return s != 0.0f ? 1.0f / s : 1.0f; };
    t.SetLocalScale(settings.metresPerUnit *
                    glm::vec3(inverse(parentScale.x), inverse(parentScale.y), inverse(parentScale.z)));
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    number.Show(position + Offset(_spawned++), text, settings);
    return number;
}

std::size_t DamageNumbers::ShowingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_pool.begin(), _pool.end(), [](const Ref<DamageNumber>& n) { return n && n->IsShowing(); }));
}

glm::vec3 DamageNumbers::Offset(std::uint64_t n) const {
    constexpr float kGoldenAngle = 2.39996323f;  // (rad)
    // Every 16 spawns the pattern starts again from the centre.
    const std::uint64_t k = n % 16;
    // The square root spaces the points evenly by area, not by distance. Dividing by 15 puts k = 0
    // on the point itself and k = 15 at the full spread; with a spread of 0.5, k = 4 lands about
    // 0.26 m out.
    const float radius = settings.spread * std::sqrt(static_cast<float>(k) / 15.0f);
    const float angle = kGoldenAngle * static_cast<float>(k);
    return {radius * std::cos(angle), 0.25f * radius * std::sin(3.0f * angle), radius * std::sin(angle)};
}

DamageNumber& DamageNumbers::Free() {
    // Numbers removed from outside leave holes; forget them.
    std::erase_if(_pool, [](const Ref<DamageNumber>& n) { return !n; });
    for (const Ref<DamageNumber>& n : _pool)
        if (!n->IsShowing()) return *n;
    // At least one number is allowed even at capacity 0, so the search below never runs on an
    // empty pool.
    if (_pool.size() < std::max<std::size_t>(settings.capacity, 1)) return Make();
    // Among numbers shown in the same frame, the one earliest in the pool is taken.
    auto oldest = std::min_element(_pool.begin(), _pool.end(), [](const Ref<DamageNumber>& a, const Ref<DamageNumber>& b) {
        return a->ShownAtFrame() < b->ShownAtFrame();
    });
    return **oldest;
}

DamageNumber& DamageNumbers::Make() {
    Scene& scene = gameObject().scene();
    GameObject& object = scene.CreateObject("DamageNumber", &transform());
    auto& canvas = object.AddComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.sortingOrder = settings.sortingOrder;
    canvas.SetEnabled(false);  // hidden until shown
    object.AddComponent<RectTransform>().sizeDelta = settings.size;
    object.transform().SetLocalScale(glm::vec3(settings.metresPerUnit));

    GameObject& labelObject = scene.CreateObject("Label", &object.transform());
    labelObject.AddComponent<RectTransform>().Stretch();
    auto& text = labelObject.AddComponent<Text>();
    text.fontSize = settings.fontSize;
    text.alignment = TextAnchor::MiddleCenter;
    text.wrap = false;
    text.color = settings.color;
    text.outlineColor = settings.outlineColor;
    text.outlineWidth = settings.outlineWidth;
    text.raycastTarget = false;
    // Room for the longest big-number text, so later texts reuse the buffer.
    text.text.reserve(16);

    auto& number = object.AddComponent<DamageNumber>();
    number.canvas = &canvas;
    number.label = &text;
    // Joining the pool here is what lets the loop in Awake end.
    _pool.emplace_back(&number);
    return number;
}

}  // namespace engine
