#pragma once

namespace engine {

// How a navigation surface is baked from colliders. The defaults suit a human-sized walker
// on worlds up to a few hundred metres across.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;          // horizontal voxel size (m); raised for very large worlds
    float cellHeight = 0.2f;        // vertical voxel size (m)
    float agentHeight = 2.0f;       // clearance a walker needs (m)
    float agentRadius = 0.4f;       // how far the surface keeps from walls (m)
    float agentMaxClimb = 0.4f;     // highest step walked up (m)
    float agentMaxSlope = 45.0f;    // steepest walkable slope (degrees)
    float minRegionSize = 4.0f;     // islands smaller than this many cells across are dropped
    int maxGridCells = 1000;        // the cell size grows so no side exceeds this many cells
};

// Movement settings of one agent on the crowd.
struct NavAgentParams {
    float radius = 0.4f;            // (m)
    float height = 2.0f;            // (m)
    float speed = 3.5f;             // top speed (m/s)
    float acceleration = 8.0f;      // (m/s^2)
    bool avoidance = true;          // steers around other agents
};

}  // namespace engine
