#pragma once

#include "engine/Core/Prefab.h"

class Player;

// The player template: the avatar root with the character, its controls, animator, looks and
// death screen.
//   Player (Player)
//     Character (layer Player): CharacterController, PlayerDie, KorvellInputs, PlayerInput,
//                               ThirdPersonController, Animator, BasicRigidBodyPush,
//                               FightAnimationEvent
//       CameraRoot              what the camera rig follows, at head height
//       Skin0, Skin1, Skin2     one procedural figure per skin; skin 0 shown
//       Belt                    hidden until a belt is equipped
//     DeathScreen               hidden overlay bound to the PlayerDie
// Instantiating it also points the main camera's CameraRig (added when missing) at CameraRoot.
namespace PlayerPrefab {

// Animator controller of the character, below the data folder.
inline constexpr const char* AnimatorFile = "animators/Player.json";

// Reads the template's data (input table, animator controller) once; every copy shares it.
engine::Prefab<Player> Make();

}  // namespace PlayerPrefab
