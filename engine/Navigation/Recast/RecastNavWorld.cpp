/*
 * Turns triangles into a single-tile Detour mesh, answers path queries on it and moves a crowd of
 * agents over it. Build either reads a finished tile from the disk cache or voxelises the input
 * through Recast, then creates mesh, query and crowd together; without them the queries and crowd
 * calls return empty results. Mesh points are treated as lying one cell height above the points
 * callers use, so most inputs are raised by _heightOffset before a lookup and results are lowered
 * again. A slot indexes both the Detour crowd and _hasTarget.
 */
#include "engine/Navigation/Recast/RecastNavWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/Platform/CachePath.h"

namespace engine {

namespace {

// BakeTile sets this bit on walkable polygons and the query filter demands it, so a polygon
// without it is invisible to every lookup.
constexpr unsigned short WalkableFlag = 1;
// Size of the stack buffers for paths. A route through more polygons is cut off here and then
// handled like one that cannot reach its goal.
constexpr int MaxPathPolys = 512;

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// Frees Recast's intermediate build products on every way out of Build.
struct BuildScratch {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~BuildScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// Ranges scale with the agent: radius 0.4 gives a neighbour query range of 4.8 m and a path
// optimisation range of 12 m. The two type indices of 0 refer to the filter and the avoidance
// settings that Build stores at index 0.
dtCrowdAgentParams CrowdParams(const NavAgentParams& p) {
    dtCrowdAgentParams c{};
    c.radius = p.radius;
    c.height = p.height;
    c.maxAcceleration = p.acceleration;
    c.maxSpeed = p.speed;
    c.collisionQueryRange = p.radius * 12.0f;
    c.pathOptimizationRange = p.radius * 30.0f;
    c.separationWeight = p.avoidance ? 2.0f : 0.0f;
    c.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (p.avoidance) c.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    c.obstacleAvoidanceType = 0;
    c.queryFilterType = 0;
    return c;
}

// Voxelises the triangles and builds one Detour tile's data (freed with dtFree).
bool BakeTile(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
              const NavMeshBuildSettings& settings, unsigned char** data, int* dataSize) {
    // 1. Bounds and voxel sizes: the cell grows on large worlds so the grid stays bounded.
    glm::vec3 lo = vertices.front(), hi = vertices.front();
    for (const glm::vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    // Leaves headroom above the highest vertex; a flat floor alone would otherwise give bounds of
    // zero height.
    hi.y += settings.agentHeight;
    const float span = std::max(hi.x - lo.x, hi.z - lo.z);
    rcConfig cfg{};
    // With the default 0.3 m cell and 1000 cells, a 600 m span needs 0.6 m cells, while a 200 m
    // span would need only 0.2 m and keeps 0.3 m. The floor of 16 keeps a zero or negative limit
    // out of the division.
    cfg.cs = std::max(settings.cellSize, span / static_cast<float>(std::max(settings.maxGridCells, 16)));
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxel rounding errs towards more
    // clearance and lower steps. With the defaults, radius 0.4 over 0.3 m cells becomes 2 cells,
    // which is 0.6 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast wants an area in cells, so 4 cells across becomes 16. Regions below the merge area of
    // 400 cells are joined to a neighbour where possible.
    cfg.minRegionArea = static_cast<int>(settings.minRegionSize * settings.minRegionSize);
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    // Needs the bounds and the final cell size, so it runs after both are set.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // 2. Voxelise the triangles, keeping the walkable tops.
    rcContext ctx(false);
    BuildScratch s;
    // Recast reads the vectors as one packed run of floats, three per vertex.
    const float* verts = &vertices.front().x;
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(triangles.size() / 3);
    s.solid = rcAllocHeightfield();
    if (!s.solid || !rcCreateHeightfield(&ctx, *s.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // Triangles start as unwalkable and the next call only marks those that are flat enough. The
    // others stay in the heightfield as obstacles. The test uses the upward part of the normal, so
    // winding matters: a floor wound the wrong way is not walkable.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, triangles.data(), areas.data(), nt, *s.solid, cfg.walkableClimb))
        return false;
    // This filter can make low obstacles walkable again, so it runs before the two that take away
    // ledges and spots with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *s.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *s.solid);

    // 3. Regions, contours and polygons.
    s.compact = rcAllocCompactHeightfield();
    if (!s.compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *s.solid, *s.compact))
        return false;
    // Shrinks the surface away from walls by the agent's radius, so a path can treat the agent as
    // a point. It has to precede the distance field, from which the regions are then grown.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *s.compact)) return false;
    if (!rcBuildDistanceField(&ctx, *s.compact)) return false;
    if (!rcBuildRegions(&ctx, *s.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    s.contours = rcAllocContourSet();
    if (!s.contours || !rcBuildContours(&ctx, *s.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *s.contours))
        return false;
    s.polys = rcAllocPolyMesh();
    if (!s.polys || !rcBuildPolyMesh(&ctx, *s.contours, cfg.maxVertsPerPoly, *s.polys)) return false;
    s.detail = rcAllocPolyMeshDetail();
    if (!s.detail ||
        !rcBuildPolyMeshDetail(&ctx, *s.polys, *s.compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *s.detail))
        return false;
    if (s.polys->npolys == 0) return false;
    // Recast leaves the flags for the caller to fill in; left at zero, the filter would reject
    // every polygon.
    for (int i = 0; i < s.polys->npolys; ++i)
        s.polys->flags[i] = s.polys->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    // 4. One Detour tile, its query and its crowd.
    dtNavMeshCreateParams params{};
    params.verts = s.polys->verts;
    params.vertCount = s.polys->nverts;
    params.polys = s.polys->polys;
    params.polyAreas = s.polys->areas;
    params.polyFlags = s.polys->flags;
    params.polyCount = s.polys->npolys;
    params.nvp = s.polys->nvp;
    params.detailMeshes = s.detail->meshes;
    params.detailVerts = s.detail->verts;
    params.detailVertsCount = s.detail->nverts;
    params.detailTris = s.detail->tris;
    params.detailTriCount = s.detail->ntris;
    // These three are in metres, unlike the cell counts in cfg. The vertices stay in cell units,
    // and bmin, cs and ch convert them.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, s.polys->bmin);
    rcVcopy(params.bmax, s.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    return dtCreateNavMeshData(&params, data, dataSize);
}

// Names a bake by everything it is made of, so changed geometry or settings bake anew.
std::filesystem::path CacheEntry(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                                 const NavMeshBuildSettings& settings) {
    const std::filesystem::path& directory = CachePath::Directory();
    // An empty path means there is no cache directory, and Build then neither reads nor writes an
    // entry.
    if (directory.empty()) return {};
    auto bytes = [](const auto& data, std::size_t size) {
        return std::string_view(reinterpret_cast<const char*>(data), size);
    };
    // Each hash seeds the next, so the name depends on all inputs in order. Changing this text
    // renames every entry, which retires stored tiles; that is needed when BakeTile produces
    // different output for the same input.
    std::uint64_t hash = CachePath::Hash("navmesh-tile-1");
    hash = CachePath::Hash(bytes(vertices.data(), vertices.size() * sizeof(glm::vec3)), hash);
    hash = CachePath::Hash(bytes(triangles.data(), triangles.size() * sizeof(int)), hash);
    // The settings are hashed as raw bytes. This works because all eight fields are four bytes
    // wide and leave no padding; a field that introduces padding could make equal settings hash
    // differently.
    hash = CachePath::Hash(bytes(&settings, sizeof settings), hash);
    return directory / "navigation" / (CachePath::HexName(hash) + ".tile");
}

}  // namespace

RecastNavWorld::RecastNavWorld() : _filter(std::make_unique<dtQueryFilter>()) {
    _filter->setIncludeFlags(WalkableFlag);
    _filter->setExcludeFlags(0);
}

RecastNavWorld::~RecastNavWorld() { Clear(); }

void RecastNavWorld::Clear() {
    // Crowd and query point into the mesh, so they go first. Nulling the pointers makes a second
    // call harmless and lets the other methods see that there is no mesh.
    dtFreeCrowd(_crowd);
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
    _crowd = nullptr;
    _query = nullptr;
    _mesh = nullptr;
    _hasTarget.clear();
}

// Drops the old mesh, query and crowd before anything else, so every earlier slot becomes invalid
// and a failed build leaves no mesh at all.
bool RecastNavWorld::Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                           const NavMeshBuildSettings& settings) {
    Clear();
    if (vertices.empty() || triangles.size() < 3) return false;

    // A bake is the same for the same input: a stored tile skips the voxelising.
    unsigned char* data = nullptr;
    int dataSize = 0;
    const std::filesystem::path entry = CacheEntry(vertices, triangles, settings);
    std::string stored;
    // An entry is the tile's hash, then the tile: a damaged entry is baked again.
    constexpr std::size_t HashSize = sizeof(std::uint64_t);
    std::uint64_t storedHash = 0;
    // The size test must come first, since the copy reads the leading eight bytes. The comma
    // expression then fills storedHash before comparing it: an entry of 108 bytes is a hash and a
    // tile of 100 bytes.
    if (!entry.empty() && CachePath::Read(entry, stored) && stored.size() > HashSize &&
        (std::memcpy(&storedHash, stored.data(), HashSize), storedHash == CachePath::Hash(std::string_view(stored).substr(HashSize)))) {
        dataSize = static_cast<int>(stored.size() - HashSize);
        data = static_cast<unsigned char*>(dtAlloc(stored.size() - HashSize, DT_ALLOC_PERM));
        std::memcpy(data, stored.data() + HashSize, stored.size() - HashSize);
    } else {
        if (!BakeTile(vertices, triangles, settings, &data, &dataSize)) return false;
        if (!entry.empty()) {
            // Stored before init, because the mesh then takes over this buffer and writes its
            // polygon links into it.
            const std::string_view tile(reinterpret_cast<const char*>(data), static_cast<std::size_t>(dataSize));
            const std::uint64_t hash = CachePath::Hash(tile);
            std::string bytes(reinterpret_cast<const char*>(&hash), HashSize);
            bytes += tile;
            CachePath::Write(entry, bytes);
        }
    }
    _mesh = dtAllocNavMesh();
    // On success the mesh owns data and frees it with the tile; only a failed init leaves it to be
    // freed here.
    if (!_mesh || dtStatusFailed(_mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(_mesh);
        _mesh = nullptr;
        return false;
    }
    _query = dtAllocNavMeshQuery();
    _crowd = dtAllocCrowd();
    // The query may search up to 4096 nodes, and the crowd is sized for agents of up to 1 m
    // radius.
    if (!_query || dtStatusFailed(_query->init(_mesh, 4096)) || !_crowd ||
        !_crowd->init(MaxAgents, 1.0f, _mesh)) {
        Clear();
        return false;
    }
    *_crowd->getEditableFilter(0) = *_filter;
    // Middle quality avoidance: a crowd of a few hundred stays well inside a frame.
    dtObstacleAvoidanceParams avoid{};
    avoid.velBias = 0.5f;
    avoid.weightDesVel = 2.0f;
    avoid.weightCurVel = 0.75f;
    avoid.weightSide = 0.75f;
    avoid.weightToi = 2.5f;
    avoid.horizTime = 2.5f;
    avoid.gridSize = 33;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    // Index 0 is the one CrowdParams names in obstacleAvoidanceType.
    _crowd->setObstacleAvoidanceParams(0, &avoid);
    _hasTarget.assign(MaxAgents, false);
    _heightOffset = settings.cellHeight;
    return true;
}

int RecastNavWorld::PolygonCount() const {
    if (!_mesh) return 0;
    // The mesh holds a single tile, so index 0 covers everything. The cast selects the const
    // overload of getTile.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(_mesh)->getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

std::optional<glm::vec3> RecastNavWorld::Nearest(glm::vec3 point, glm::vec3 extents) const {
    if (!_query || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return std::nullopt;
    dtPolyRef ref = 0;
    float nearest[3];
    // With a cell height of 0.2, a point at y = 1.0 is looked up at 1.2, and a mesh point at 1.2
    // is returned as 1.0. Positions handed out can therefore be passed back in without drifting.
    const glm::vec3 raised = point + glm::vec3(0.0f, _heightOffset, 0.0f);
    // Detour reports success even when the box holds no polygon, so the reference has to be
    // checked as well.
    if (dtStatusFailed(_query->findNearestPoly(&raised.x, &extents.x, _filter.get(), &ref, nearest)) || !ref)
        return std::nullopt;
    return Lowered(nearest);
}

std::optional<glm::vec3> RecastNavWorld::RandomPointAround(glm::vec3 center, float radius, float (*random)()) const {
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!_query || !(radius > 0.0f)) return std::nullopt;
    dtPolyRef start = 0;
    float nearest[3];
    // The vertical reach never falls below the default 4 m: radius 1 searches 1 by 4 by 1, radius
    // 10 searches 10 each way.
    const glm::vec3 extents{radius, std::max(radius, _extents.y), radius};
    if (dtStatusFailed(_query->findNearestPoly(&center.x, &extents.x, _filter.get(), &start, nearest)) || !start)
        return std::nullopt;
    dtPolyRef ref = 0;
    float point[3];
    // The circle limits which polygons are visited, not the point chosen inside one, so the result
    // can lie somewhat beyond the radius.
    if (dtStatusFailed(_query->findRandomPointAroundCircle(start, nearest, radius, _filter.get(), random, &ref, point)) ||
        !ref)
        return std::nullopt;
    return Lowered(point);
}

std::vector<glm::vec3> RecastNavWorld::Path(glm::vec3 from, glm::vec3 to, bool* complete) const {
    // Set first so that every early return reports an incomplete path.
    if (complete) *complete = false;
    std::vector<glm::vec3> corners;
    if (!_query) return corners;
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    const glm::vec3 up{0.0f, _heightOffset, 0.0f};
    const glm::vec3 a = from + up, b = to + up;
    _query->findNearestPoly(&a.x, &_extents.x, _filter.get(), &startRef, start);
    _query->findNearestPoly(&b.x, &_extents.x, _filter.get(), &endRef, end);
    if (!startRef || !endRef) return corners;
    dtPolyRef polys[MaxPathPolys];
    int count = 0;
    const dtStatus status = _query->findPath(startRef, endRef, start, end, _filter.get(), polys, &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return corners;
    float target[3];
    dtVcopy(target, end);
    // If the polygon path ends short of the goal, the corners lead to the point of its last
    // polygon closest to the goal, and complete stays false.
    if (polys[count - 1] != endRef) _query->closestPointOnPoly(polys[count - 1], end, target, nullptr);
    else if (complete) *complete = !dtStatusDetail(status, DT_PARTIAL_RESULT);
    float straight[MaxPathPolys * 3];
    int n = 0;
    _query->findStraightPath(start, target, polys, count, straight, nullptr, nullptr, &n, MaxPathPolys);
    corners.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) corners.push_back(Lowered(&straight[i * 3]));
    return corners;
}

int RecastNavWorld::AddAgent(glm::vec3 position, const NavAgentParams& params) {
    if (!_crowd) return -1;
    // Checked here because Detour would still accept an agent that is off the mesh and give it a
    // slot.
    const std::optional<glm::vec3> onMesh = Nearest(position, _extents);
    if (!onMesh) return -1;
    const dtCrowdAgentParams p = CrowdParams(params);
    const glm::vec3 raised = *onMesh + glm::vec3(0.0f, _heightOffset, 0.0f);
    const int slot = _crowd->addAgent(&raised.x, &p);
    // Slots are reused and RemoveAgent leaves this entry alone, so a new agent must not inherit
    // the previous one's target.
    if (slot >= 0) _hasTarget[static_cast<std::size_t>(slot)] = false;
    return slot;
}

void RecastNavWorld::RemoveAgent(int slot) {
    if (_crowd && slot >= 0) _crowd->removeAgent(slot);
}

void RecastNavWorld::SetAgentParams(int slot, const NavAgentParams& params) {
    if (!_crowd || slot < 0) return;
    const dtCrowdAgentParams p = CrowdParams(params);
    _crowd->updateAgentParameters(slot, &p);
}

std::optional<glm::vec3> RecastNavWorld::SetTarget(int slot, glm::vec3 target) {
    if (!_crowd || slot < 0 || !std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z))
        return std::nullopt;
    dtPolyRef ref = 0;
    float nearest[3];
    const glm::vec3 raised = target + glm::vec3(0.0f, _heightOffset, 0.0f);
    if (dtStatusFailed(_query->findNearestPoly(&raised.x, &_extents.x, _filter.get(), &ref, nearest)) || !ref)
        return std::nullopt;
    // An unreachable goal becomes the closest reachable point, so the crowd never keeps
    // replanning towards it.
    const dtCrowdAgent* a = _crowd->getAgent(slot);
    // Detour also returns an entry for a free slot, so active has to be tested.
    if (!a || !a->active) return std::nullopt;
    dtPolyRef polys[MaxPathPolys];
    int count = 0;
    // Plans once from the agent's current polygon just to learn where the route ends; the crowd
    // plans its own path after the request.
    _query->findPath(a->corridor.getFirstPoly(), ref, a->npos, nearest, _filter.get(), polys, &count, MaxPathPolys);
    if (count == 0) return std::nullopt;
    if (polys[count - 1] != ref) {
        ref = polys[count - 1];
        float closest[3];
        _query->closestPointOnPoly(ref, nearest, closest, nullptr);
        dtVcopy(nearest, closest);
    }
    if (!_crowd->requestMoveTarget(slot, ref, nearest)) return std::nullopt;
    _hasTarget[static_cast<std::size_t>(slot)] = true;
    return Lowered(nearest);
}

void RecastNavWorld::Halt(int slot) {
    if (!_crowd || slot < 0) return;
    _crowd->resetMoveTarget(slot);
    // Dropping the target alone would let the agent coast to a stop at its acceleration limit, so
    // all three velocities are zeroed.
    if (dtCrowdAgent* a = _crowd->getEditableAgent(slot)) {
        dtVset(a->vel, 0.0f, 0.0f, 0.0f);
        dtVset(a->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(a->dvel, 0.0f, 0.0f, 0.0f);
    }
    _hasTarget[static_cast<std::size_t>(slot)] = false;
}

// Removes the agent and adds it again at the new place, which also drops its path and target. The
// mesh point is found before the removal, so an unreachable position leaves the agent untouched.
bool RecastNavWorld::Teleport(int slot, glm::vec3 position) {
    if (!_crowd || slot < 0) return false;
    const dtCrowdAgent* a = _crowd->getAgent(slot);
    if (!a || !a->active) return false;
    const std::optional<glm::vec3> onMesh = Nearest(position, _extents);
    if (!onMesh) return false;
    // Taken by value, because adding the agent again overwrites the entry it comes from.
    const dtCrowdAgentParams params = a->params;
    _crowd->removeAgent(slot);
    const glm::vec3 raised = *onMesh + glm::vec3(0.0f, _heightOffset, 0.0f);
    const int again = _crowd->addAgent(&raised.x, &params);
    _hasTarget[static_cast<std::size_t>(again >= 0 ? again : slot)] = false;
    // Detour reuses the lowest free slot, which is the one just freed.
    return again == slot;
}

glm::vec3 RecastNavWorld::AgentPosition(int slot) const {
    const dtCrowdAgent* a = _crowd && slot >= 0 ? _crowd->getAgent(slot) : nullptr;
    return a ? Lowered(a->npos) : glm::vec3(0.0f);
}

glm::vec3 RecastNavWorld::AgentVelocity(int slot) const {
    const dtCrowdAgent* a = _crowd && slot >= 0 ? _crowd->getAgent(slot) : nullptr;
    // A velocity is a direction, so unlike a position it is not lowered.
    return a ? ToVec(a->vel) : glm::vec3(0.0f);
}

glm::vec3 RecastNavWorld::AgentTarget(int slot) const {
    const dtCrowdAgent* a = _crowd && slot >= 0 ? _crowd->getAgent(slot) : nullptr;
    return a ? Lowered(a->targetPos) : glm::vec3(0.0f);
}

bool RecastNavWorld::AgentPathPending(int slot) const {
    const dtCrowdAgent* a = _crowd && slot >= 0 ? _crowd->getAgent(slot) : nullptr;
    if (!a) return false;
    // A new request stays pending until crowd updates have processed it, so this is true right
    // after a successful SetTarget.
    return a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH || a->targetReplan;
}

float RecastNavWorld::AgentRemainingDistance(int slot) const {
    const dtCrowdAgent* a = _crowd && slot >= 0 ? _crowd->getAgent(slot) : nullptr;
    // The flag is needed because targetPos alone cannot tell whether a target is set.
    if (!a || !_hasTarget[static_cast<std::size_t>(slot)]) return 0.0f;
    const glm::vec3 position = ToVec(a->npos);  // distances need no height correction
    // With no corners there is no last corner flag to read below, so this case must leave here.
    if (AgentPathPending(slot) || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners == 0)
        return glm::distance(position, ToVec(a->targetPos));
    // The crowd keeps the next few corners; past the last one the rest is taken as straight.
    float length = 0.0f;
    glm::vec3 from = position;
    for (int i = 0; i < a->ncorners; ++i) {
        const glm::vec3 corner = ToVec(&a->cornerVerts[i * 3]);
        length += glm::distance(from, corner);
        from = corner;
    }
    // If the kept corners are 3 m and 4 m apart and the target lies 5 m past the last, the result
    // is 12 m; if the last corner is already the path's end, it is 7 m.
    if (!(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) length += glm::distance(from, ToVec(a->targetPos));
    return length;
}

int RecastNavWorld::AgentCount() const {
    if (!_crowd) return 0;
    int count = 0;
    // getAgentCount gives the number of slots, used or not, so the active ones are counted.
    for (int i = 0; i < _crowd->getAgentCount(); ++i)
        if (_crowd->getAgent(i)->active) ++count;
    return count;
}

void RecastNavWorld::Update(float dt) {
    if (_crowd && dt > 0.0f) _crowd->update(dt, nullptr);
}

}  // namespace engine
