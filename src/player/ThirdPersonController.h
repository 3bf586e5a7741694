#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Audio/AudioClip.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace engine {
class Animator;
class CameraRig;
class CharacterController;
class PlayerInput;
}  // namespace engine

class AudioPooler;
class KorvellInputs;

// Moves the player character: jump and gravity, the ground test, camera-relative movement with
// smoothed speed and turn, the animator's parameters, the pause-menu toggle, the facing turn
// toward a look target and, after every frame, the camera turn. Lives on the character object
// beside its CharacterController, KorvellInputs and PlayerInput.
class ThirdPersonController : public engine::Component {
public:
    // --- Scene data (the scene may replace the defaults).
    float MoveSpeed = 2.0f;                  // not read by any operation (m/s). Default: 2
    float SprintSpeed = 5.335f;              // the running speed, the only target speed (m/s). Default: 5.335
    float RotationSmoothTime = 0.12f;        // smoothing of the character's turns (s). Default: 0.12
    float SpeedChangeRate = 10.0f;           // rate at which speed and blend approach their targets (1/s). Default: 10
    std::shared_ptr<const engine::AudioClip> LandingClip;                 // not read. Default: none
    std::vector<std::shared_ptr<const engine::AudioClip>> FootstepClips;  // not read. Default: none
    float FootstepAudioVolume = 0.5f;        // not read. Default: 0.5
    float JumpHeight = 1.2f;                 // jump apex height (m). Default: 1.2
    float Gravity = -15.0f;                  // vertical acceleration, negative is down (m/s^2). Default: -15
    float JumpTimeout = 0.5f;                // time on the ground before another jump (s). Default: 0.5
    float FallTimeout = 0.15f;               // time in the air before free fall shows (s). Default: 0.15
    float GroundedOffset = -0.14f;           // ground-test sphere offset, subtracted from the height (m). Default: -0.14
    float GroundedRadius = 0.28f;            // ground-test sphere radius (m). Default: 0.28
    std::uint32_t GroundLayers = 0;          // layers that count as ground (scene). Default: none
    engine::Ref<engine::GameObject> CameraTarget;   // what the camera rig follows; its rotation is the view (scene)
    engine::Ref<engine::CameraRig> VirtualCamera;   // the camera rig; not read (scene)
    float TopClamp = 70.0f;                  // highest camera pitch (degrees). Default: 70
    float BottomClamp = -30.0f;              // lowest camera pitch (degrees). Default: -30
    float CameraAngleOverride = 0.0f;        // added to the pitch when applied (degrees). Default: 0
    bool LockCameraPosition = false;         // ignores look input while set. Default: false
    engine::Ref<engine::Animator> _animator;              // the character's animator (scene; required)

    // --- Hooks and state other subsystems use.
    bool Grounded = true;                    // result of the last ground test. Default: true
    engine::Ref<engine::CharacterController> _controller; // taken from the own object before the first frame
    engine::Event<> OnPause;                 // the pause toggle switched on
    engine::Event<> OnContinue;              // the pause toggle switched off
    engine::Ref<engine::GameObject> lookTargetObject;  // faced every frame; none turns nothing
    bool canMoveToPoint = false;             // not read or written by any operation
    bool pause = false;                      // set by other subsystems: no movement, no camera turn

    // Takes the main camera's object, unless the scene gave one.
    void Awake() override;
    // Camera yaw, own components, animator ids, timers and the sound service.
    void Start() override;
    // Jump and gravity, ground test, movement, pause toggle, facing turn.
    void Update() override;
    // The camera turn.
    void LateUpdate() override;

    // Sets the weight of animator layer 1 and restarts its "Kick" state.
    void SetKickLayer(float weight);
    // Look sensitivity, unclamped; 0 or negative stops or reverses the camera turn.
    void SetSensitivity(float sensitivity);
    // True when the per-player input component's current scheme is "KeyboardMouse".
    bool IsCurrentDeviceMouse() const;
    // Wraps an angle below -360 or above 360 by one turn, then clamps it to [lfMin, lfMax].
    static float ClampAngle(float lfAngle, float lfMin, float lfMax);

private:
    // --- State.
    float _cameraTargetYaw = 0.0f;           // camera yaw (degrees)
    float _cameraTargetPitch = 0.0f;         // camera pitch (degrees)
    float _speed = 0.0f;                     // horizontal speed of this frame's move (m/s)
    float _animationBlend = 0.0f;            // value sent to "Speed"
    float _targetRotation = 0.0f;            // world heading of the last requested motion (degrees)
    float _rotationVelocity = 0.0f;          // velocity state shared by the movement and facing turns (degrees/s)
    float _verticalVelocity = 0.0f;          // positive up (m/s)
    float _terminalVelocity = 53.0f;         // gravity applies only below this signed speed (m/s)
    float _jumpTimeoutDelta = 0.0f;          // time left before a jump is allowed (s)
    float _fallTimeoutDelta = 0.0f;          // time left before free fall is signalled (s)
    float _sensitivity = 0.0f;               // look sensitivity; 0 until SetSensitivity
    std::int32_t _animIDSpeed = 0;
    std::int32_t _animIDGrounded = 0;
    std::int32_t _animIDJump = 0;
    std::int32_t _animIDFreeFall = 0;
    std::int32_t _animIDMotionSpeed = 0;
    engine::Ref<engine::PlayerInput> _playerInput;  // tells the current control scheme
    engine::Ref<KorvellInputs> _input;
    engine::Ref<engine::GameObject> _mainCamera;
    static constexpr float _threshold = 0.01f;  // smallest squared look length that counts
    bool _isJump = false;                    // the jump sound has played for this jump
    bool _isPause = false;                   // state of the pause-menu toggle
    engine::Ref<::AudioPooler> _audio;

    void AssignAnimationIDs();
    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void Pause();
    void RotateToObject(const engine::Ref<engine::GameObject>& targetObject);
    void CameraRotation();
};
