#pragma once

// Registers the layout kinds of obstacle courses:
//   "movingPlatform"    a block that travels between "waypoints" ([[x, y, z]...], world
//                       positions) at "speed" with a pause of "delay" at each, carrying the player
//   "rotationPlatform"  a block turning at "rotationSpeed" (degrees/s), carrying the player
//   "pushVolume"        a volume that shoves the player at "force" ([x, y, z], m/s)
//   "checkpoint"        a pad with a volume that saves the respawn pose ("id"; "final": true
//                       fills the counter instead)
//   "lava"              rising lava ("speed") over a footprint ("center", "size") that kills
//   "checkpointCourse"  a group of the above ("children") with its counter and timer; it
//                       starts when the player first steps into its "start" volume, or at once
//                       when one of its checkpoints was taken in an earlier session
void RegisterCourseLayoutBuilders();
