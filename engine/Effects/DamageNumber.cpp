#include "engine/Effects/DamageNumber.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"

namespace engine {

void DamageNumber::Show(glm::vec3 position, std::string_view text, const DamageNumberSettings& settings) {
    _settings = settings;
    _start = position;
    _age = 0.0f;
    _shownAtFrame = Time::FrameCount();
    _showing = true;
    // Assigning keeps the string's buffer, so a reused number allocates nothing for its text.
    if (label) {
        label->text.assign(text);
        label->color = settings.color;
    }
    Apply();
    if (canvas) canvas->SetEnabled(true);
}

void DamageNumber::Update() {
    if (!_showing) return;
    // The frame that showed it does not count: a number spawned late in a frame starts at rest.
    if (Time::FrameCount() == _shownAtFrame) return;
    _age += _settings.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (_age >= _settings.lifetime) {
        _showing = false;
        if (canvas) canvas->SetEnabled(false);
        return;
    }
    Apply();
}

void DamageNumber::Apply() {
    const float lifetime = std::max(_settings.lifetime, 1e-6f);
    const float t = std::clamp(_age / lifetime, 0.0f, 1.0f);
    // Quick at first, then settling: it reads as thrown up and hanging.
    const float rise = 1.0f - (1.0f - t) * (1.0f - t);
    transform().SetPosition(_start + glm::vec3(0.0f, _settings.riseHeight * rise, 0.0f));

    const float fadeStart = std::clamp(_settings.fadeStart, 0.0f, 1.0f);
    const float fade = t <= fadeStart || fadeStart >= 1.0f ? 1.0f : 1.0f - (t - fadeStart) / (1.0f - fadeStart);
    if (label) label->color.w = _settings.color.w * fade;
}

}  // namespace engine
