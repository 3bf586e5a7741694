/*
 * Keeps three things in step: its own flag, the static flag in TrainingImpactForce and the
 * button's picture. OnEnable sets all three to off, and both the click and the key go through
 * ChangeState, which switches them together.
 */
#include "src/Boosters/Autoclick.h"

#include "engine/Input/Input.h"
#include "engine/UI/Image.h"
#include "src/Training/TrainingImpactForce.h"

void Autoclick::OnEnable() {
    _isAutoClick = false;
    ShowPicture(_passive);
    TrainingImpactForce::AutoClick = false;
}

void Autoclick::Start() { _autoClickButton->onClick.Subscribe(this, &Autoclick::ChangeState); }

void Autoclick::Update() {
    if (engine::Input::GetKeyDown(engine::Key::F)) ChangeState();
}

void Autoclick::ChangeState() {
    _isAutoClick = !_isAutoClick;
    TrainingImpactForce::AutoClick = _isAutoClick;
    ShowPicture(_isAutoClick ? _active : _passive);
}

void Autoclick::ShowPicture(const std::string& picture) {
    if (!_autoClickButton) return;
    if (engine::Image* image = _autoClickButton->image()) image->sprite = picture;
}
