#pragma once

// Registers the world layout kinds with physics:
//   "solid"       a block with a static box collider on the Ground layer
//   "solidGround" the ground look (takes shadows, casts none) with the same collider
//   "crate"       a block with a box collider and a Rigidbody ("mass", kg) on the Pushable layer
//   "deadZone"    an invisible trigger box on the Trigger layer that kills the player
// Every kind takes the block's fields ("name", "position", "eulerAngles", "size", "color");
// the size is the object's scale, so the collider matches what is drawn.
void RegisterWorldLayoutBuilders();
