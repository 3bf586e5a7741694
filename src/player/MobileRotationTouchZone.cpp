/*
 * Chooses which finger's delta drives the look and raises it every frame on mobile. OnEnable
 * builds the action table and caches pointers to its actions, a press of the first finger makes
 * the choice, Update reports the chosen delta, and OnDisable drops the table together with the
 * pointers.
 */
#include "src/player/MobileRotationTouchZone.h"

#include "src/core/EntryPoint.h"

void MobileRotationTouchZone::Construct(engine::Callback<glm::vec2> inputEvent) {
    touchZoneOutputEvent.Subscribe(std::move(inputEvent));
}

void MobileRotationTouchZone::OnEnable() {
    _isMobile = EntryPoint::Instance->IsMobile();
    _playerInputActions = std::make_unique<PlayerInputActions>();
    PlayerInputActions::PlayerActions player = _playerInputActions->Player();
    _touch0Pos = &player.Touch0();
    _touch0Del = &player.Touch0Delta();
    _touch1Del = &player.Touch1Delta();
    _touchPress = &player.Touch();
    // Gives Update an action to read before any press has made a choice.
    _currentDelta = _touch0Del;
    _touchPress->OnStarted.Subscribe(this, &MobileRotationTouchZone::OnTouchStarted);
    _playerInputActions->Enable();
}

void MobileRotationTouchZone::OnTouchStarted(const engine::InputActionContext& /*context*/) {
    UpdateTouch(_touch0Pos->ReadValue<glm::vec2>());
}

void MobileRotationTouchZone::UpdateTouch(glm::vec2 touchPos) {
    // Screen-space canvases place their rectangles in screen pixels, so the touch converts directly.
    glm::vec2 local{0.0f};
    // A point that cannot be converted counts as outside, which hands the look to the second
    // finger.
    const bool inside = engine::RectTransform::ScreenPointToLocalPointInRectangle(*containerRect, touchPos, local) &&
                        containerRect->LocalRect().Contains(local);
    _currentDelta = inside ? _touch0Del : _touch1Del;
}

glm::vec2 MobileRotationTouchZone::ApplyInversionFilter(glm::vec2 position) const {
    if (invertXOutputValue) position.x = InvertValue(position.x);
    if (invertYOutputValue) position.y = InvertValue(position.y);
    return position;
}

void MobileRotationTouchZone::Update() {
    if (!_isMobile) return;
    touchZoneOutputEvent.Raise(ApplyInversionFilter(_currentDelta->ReadValue<glm::vec2>()));
}

void MobileRotationTouchZone::OnDisable() {
    // The handler comes off while the table still owns the action. The cached pointers refer into
    // that table, so they are cleared once it is gone.
    if (_touchPress) _touchPress->OnStarted.Unsubscribe(this, &MobileRotationTouchZone::OnTouchStarted);
    if (_playerInputActions) _playerInputActions->Dispose();
    _playerInputActions.reset();
    _touch0Pos = _touch0Del = _touch1Del = _touchPress = _currentDelta = nullptr;
}
