#include "src/player/ThirdPersonController.h"

#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Core/SceneApi.h"
#include "engine/Core/Time.h"
#include "engine/Input/Actions/PlayerInput.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Physics.h"
#include "src/core/EntryPoint.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/player/KorvellInputs.h"

namespace {

// Below this squared length a move input counts as none.
constexpr float kZeroInputSqr = 1e-10f;
// Direction vectors this short or shorter normalise to zero.
constexpr float kMinDirectionLength = 1e-5f;

// The nearest multiple of 0.001, an exact half going to the even multiple.
float RoundToThousandths(float value) {
    const float scaled = value * 1000.0f;
    const float lower = std::floor(scaled);
    const float fraction = scaled - lower;
    float rounded = lower;
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(lower, 2.0f) != 0.0f)) rounded = lower + 1.0f;
    return rounded / 1000.0f;
}

// v normalised, or zero when it is no longer than kMinDirectionLength.
glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kMinDirectionLength ? v / length : glm::vec3(0.0f);
}

float YawDegrees(const engine::Transform& t) { return t.EulerAngles().y; }

}  // namespace

void ThirdPersonController::Awake() {
    if (!_mainCamera) _mainCamera = engine::FindWithTag("MainCamera");
}

void ThirdPersonController::Start() {
    _cameraTargetYaw = YawDegrees(CameraTarget->transform());
    _controller = gameObject().GetComponent<engine::CharacterController>();
    _input = gameObject().GetComponent<KorvellInputs>();
    _playerInput = gameObject().GetComponent<engine::PlayerInput>();
    AssignAnimationIDs();
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;
    _audio = &EntryPoint::Instance->AudioPooler();
}

void ThirdPersonController::Update() {
    JumpAndGravity();
    GroundedCheck();
    Move();
    Pause();
    RotateToObject(lookTargetObject);
}

void ThirdPersonController::LateUpdate() { CameraRotation(); }

void ThirdPersonController::AssignAnimationIDs() {
    _animIDSpeed = engine::Animator::StringToHash("Speed");
    _animIDGrounded = engine::Animator::StringToHash("Grounded");
    _animIDJump = engine::Animator::StringToHash("Jump");
    _animIDFreeFall = engine::Animator::StringToHash("FreeFall");
    _animIDMotionSpeed = engine::Animator::StringToHash("MotionSpeed");
}

// Runs before the ground test, so it sees last frame's Grounded.
void ThirdPersonController::JumpAndGravity() {
    const float deltaTime = engine::Time::DeltaTime();
    if (Grounded) {
        _fallTimeoutDelta = FallTimeout;
        _animator->SetBool(_animIDJump, false);
        _animator->SetBool(_animIDFreeFall, false);
        // Keeps the capsule pressed to the ground.
        if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
        if (_input->jump && _jumpTimeoutDelta <= 0.0f) {
            _verticalVelocity = std::sqrt(JumpHeight * -2.0f * Gravity);
            _animator->SetBool(_animIDJump, true);
            // Still grounded on the next frame the jump fires again; the sound plays once.
            if (!_isJump) {
                _audio->PlaySound(SoundType::Jump);
                _isJump = true;
            }
        }
        if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= deltaTime;
    } else {
        _isJump = false;
        _jumpTimeoutDelta = JumpTimeout;
        if (_fallTimeoutDelta >= 0.0f)
            _fallTimeoutDelta -= deltaTime;
        else
            _animator->SetBool(_animIDFreeFall, true);
        // A jump asked for in the air is dropped.
        _input->jump = false;
    }
    // On the signed value: a fall is never limited.
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * deltaTime;
}

void ThirdPersonController::GroundedCheck() {
    const glm::vec3 position = transform().Position();
    const glm::vec3 spherePosition(position.x, position.y - GroundedOffset, position.z);
    Grounded = engine::Physics::CheckSphere(spherePosition, GroundedRadius, GroundLayers);
    _animator->SetBool(_animIDGrounded, Grounded);
}

void ThirdPersonController::Move() {
    if (pause) return;
    const float deltaTime = engine::Time::DeltaTime();
    const glm::vec2 move = _input->move;
    const bool hasInput = glm::dot(move, move) >= kZeroInputSqr;

    const float targetSpeed = hasInput ? SprintSpeed : 0.0f;
    const glm::vec3 velocity = _controller->velocity();
    const float currentHorizontalSpeed = glm::length(glm::vec3(velocity.x, 0.0f, velocity.z));
    const float speedOffset = 0.1f;
    const float inputMagnitude = _input->analogMovement ? glm::length(move) : 1.0f;
    const float rate = deltaTime * SpeedChangeRate;

    // The band compares with the target alone, also when analog input asks for more.
    if (currentHorizontalSpeed < targetSpeed - speedOffset || currentHorizontalSpeed > targetSpeed + speedOffset) {
        _speed = engine::Mathf::Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, rate);
        _speed = RoundToThousandths(_speed);
    } else {
        _speed = targetSpeed;
    }

    _animationBlend = engine::Mathf::Lerp(_animationBlend, targetSpeed, rate);
    if (_animationBlend < 0.01f) _animationBlend = 0.0f;

    const glm::vec3 inputDirection = NormalizedOrZero(glm::vec3(move.x, 0.0f, move.y));
    if (hasInput) {
        _targetRotation = engine::Mathf::YawOf(inputDirection) + YawDegrees(_mainCamera->transform());
        const float yaw = engine::Mathf::SmoothDampAngle(YawDegrees(transform()), _targetRotation, _rotationVelocity,
                                                         RotationSmoothTime, engine::Mathf::Infinity, deltaTime);
        transform().SetRotation(engine::Mathf::Euler(0.0f, yaw, 0.0f));
    }

    // With no input the character slows down along its last heading.
    const glm::vec3 targetDirection = engine::Mathf::Forward(engine::Mathf::Euler(0.0f, _targetRotation, 0.0f));
    _controller->Move(targetDirection * (_speed * deltaTime) +
                      glm::vec3(0.0f, _verticalVelocity * deltaTime, 0.0f));

    _animator->SetFloat(_animIDSpeed, _animationBlend);
    _animator->SetFloat(_animIDMotionSpeed, inputMagnitude);
}

void ThirdPersonController::SetKickLayer(float weight) {
    _animator->SetLayerWeight(1, weight);
    _animator->Play("Kick", 1, 0.0f);
}

void ThirdPersonController::SetSensitivity(float sensitivity) { _sensitivity = sensitivity; }

bool ThirdPersonController::IsCurrentDeviceMouse() const {
    return _playerInput->CurrentControlScheme() == "KeyboardMouse";
}

float ThirdPersonController::ClampAngle(float lfAngle, float lfMin, float lfMax) {
    if (lfAngle < -360.0f) lfAngle += 360.0f;
    if (lfAngle > 360.0f) lfAngle -= 360.0f;
    return engine::Mathf::Clamp(lfAngle, lfMin, lfMax);
}

// The toggle honours neither `pause` nor the time scale.
void ThirdPersonController::Pause() {
    if (!_input->pause) return;
    _isPause = !_isPause;
    if (_isPause)
        OnPause.Raise();
    else
        OnContinue.Raise();
    _input->pause = false;
}

// Honours no flag, so fights can hold the character with `pause` while it faces the enemy.
void ThirdPersonController::RotateToObject(const engine::Ref<engine::GameObject>& targetObject) {
    if (!targetObject) return;
    const glm::vec3 direction = NormalizedOrZero(targetObject->transform().Position() - transform().Position());
    const float targetYaw = engine::Mathf::YawOf(direction);
    const float yaw = engine::Mathf::SmoothDampAngle(YawDegrees(transform()), targetYaw, _rotationVelocity,
                                                     RotationSmoothTime, engine::Mathf::Infinity,
                                                     engine::Time::DeltaTime());
    transform().SetRotation(engine::Mathf::Euler(0.0f, yaw, 0.0f));
}

void ThirdPersonController::CameraRotation() {
    if (pause) return;
    // Look input of frames with stopped time is lost.
    if (engine::Time::TimeScale() == 0.0f) return;

    const glm::vec2 look = _input->look;
    if (glm::dot(look, look) >= _threshold && !LockCameraPosition) {
        // Pointer deltas are per frame already; stick values are rates.
        const float factor = IsCurrentDeviceMouse() ? 1.0f : engine::Time::DeltaTime();
        _cameraTargetYaw += look.x * factor * _sensitivity;
        _cameraTargetPitch += look.y * factor * _sensitivity;
    }

    _cameraTargetYaw = ClampAngle(_cameraTargetYaw, std::numeric_limits<float>::lowest(),
                                  std::numeric_limits<float>::max());
    _cameraTargetPitch = ClampAngle(_cameraTargetPitch, BottomClamp, TopClamp);

    CameraTarget->transform().SetRotation(
        engine::Mathf::Euler(_cameraTargetPitch + CameraAngleOverride, _cameraTargetYaw, 0.0f));
}
