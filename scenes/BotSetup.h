#pragma once

// Registers the layout kinds that bring a world to life, and the bot behaviours by name:
//   "botPoints"  a group of empty points ("points": [[x, y, z]...]), optionally tagged ("tag") and
//                marked with training posts ("posts": true)
//   "bot"        a figure with a navigation agent and one of three brains ("brain": "AIBrain",
//                "AI_brain" or "behaviours"); an AIBrain bot walks between the children of the
//                groups named by "patrolPoints" and "trainingCamps" and shows its name and force
//   "animal"     a block animal wandering near where it stands
//   "dealer"     a figure playing one of three idles ("state")
//   "follower"   a figure that walks after the player and halts 4 m short
void RegisterBotLayoutBuilders();
