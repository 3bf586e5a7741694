#include "scenes/CourseSetup.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/SceneApi.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/ITriggerHandler.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Text.h"
#include "scenes/Layers.h"
#include "scenes/FieldTable.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/player/DeadZone.h"
#include "src/player/PlayerDie.h"
#include "src/player/ThirdPersonController.h"
#include "src/UI/LookAt.h"
#include "src/UI/ObjectFollow.h"
#include "src/world/Obstacles/Checkpoint.h"
#include "src/world/Obstacles/CheckpointCounter.h"
#include "src/world/Obstacles/FinalCheckPoint.h"
#include "src/world/Obstacles/GameTimer.h"
#include "src/world/Obstacles/Lava.h"
#include "src/world/Obstacles/MoveForce.h"
#include "src/world/Obstacles/MovingPlatform.h"
#include "src/world/Obstacles/ParentController.h"
#include "src/world/Obstacles/RotationPlatform.h"

namespace {

using nlohmann::json;

constexpr const char* kLabelFile = "ui/CourseLabel.json";

// A coloured block under `parent`, scaled to `size`; with a collider on `layer` when solid.
engine::GameObject& Block(const std::string& name, engine::Transform& parent, glm::vec3 localPosition, glm::vec3 size,
                          glm::vec4 color, bool solid, int layer) {
    engine::GameObject& block = engine::CreateGameObject(name, &parent);
    block.transform().SetLocalPosition(localPosition);
    block.transform().SetLocalScale(size);
    block.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, color);
    if (solid) {
        block.layer = layer;
        block.AddComponent<engine::BoxCollider>();
    }
    return block;
}

// An invisible trigger box under `parent`.
engine::BoxCollider& Volume(const std::string& name, engine::Transform& parent, glm::vec3 localPosition, glm::vec3 size) {
    engine::GameObject& volume = engine::CreateGameObject(name, &parent);
    volume.layer = Layers::Trigger;
    volume.transform().SetLocalPosition(localPosition);
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return box;
}

// What every platform entry has.
struct PlatformDef {
    std::string name;
    Layout::Placement placement;                 // where its top is
    glm::vec3 size{4.0f, 0.5f, 4.0f};            // (m)
    glm::vec4 color{0.55f, 0.6f, 0.7f, 1.0f};
    bool active = true;
    float speed = 2.0f;                          // moving: (m/s)
    float delay = 1.0f;                          // moving: pause at each stop (s)
    std::vector<glm::vec3> waypoints;            // moving: world positions of the stops
    float rotationSpeed = 30.0f;                 // turning: (degrees/s)
};

FieldTable<PlatformDef> PlatformFields() {
    return Layout::Fields<PlatformDef>()
        .Field("name", &PlatformDef::name)
        .Include(Layout::PlacementFields(), &PlatformDef::placement)
        .Field("size", &PlatformDef::size)
        .Field("color", &PlatformDef::color, Data::Color)
        .Field("active", &PlatformDef::active);
}

// A platform: the root moves or turns, the body is what the player stands on, and the ride
// volume just above its top makes the player a passenger.
engine::GameObject& PlatformBase(const PlatformDef& def, engine::Transform* parent) {
    engine::GameObject& root = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(root);
    Block("Body", root.transform(), {0.0f, -def.size.y * 0.5f, 0.0f}, def.size, def.color, true, Layers::Platform);
    engine::BoxCollider& ride = Volume("Ride", root.transform(), {0.0f, 0.6f, 0.0f}, {def.size.x, 1.2f, def.size.z});
    ride.gameObject().AddComponent<ParentController>();
    return root;
}

engine::GameObject& BuildMovingPlatform(const json& entry, engine::Transform* parent) {
    static const auto fields = PlatformFields()
                                   .Field("speed", &PlatformDef::speed)
                                   .Field("delay", &PlatformDef::delay)
                                   .Field("waypoints", &PlatformDef::waypoints);
    PlatformDef def = fields.Read(entry);
    if (def.name.empty()) def.name = "MovingPlatform";
    engine::GameObject& root = PlatformBase(def, parent);
    auto& platform = root.AddComponent<MovingPlatform>();
    platform._active = def.active;
    platform._speed = def.speed;
    platform._delay = def.delay;
    // The stops sit beside the platform, so they stay where they are while it travels.
    engine::GameObject& stops = engine::CreateGameObject(root.name + "Stops", parent);
    int index = 0;
    for (const glm::vec3& point : def.waypoints) {
        engine::GameObject& stop = engine::CreateGameObject("Stop" + std::to_string(index++), &stops.transform());
        stop.transform().SetPosition(point);
        platform._waypoints.emplace_back(&stop.transform());
    }
    return root;
}

engine::GameObject& BuildRotationPlatform(const json& entry, engine::Transform* parent) {
    static const auto fields = PlatformFields().Field("rotationSpeed", &PlatformDef::rotationSpeed);
    PlatformDef def = fields.Read(entry);
    if (def.name.empty()) def.name = "RotationPlatform";
    engine::GameObject& root = PlatformBase(def, parent);
    auto& platform = root.AddComponent<RotationPlatform>();
    platform._active = def.active;
    platform._rotationSpeed = def.rotationSpeed;
    return root;
}

struct PushDef {
    std::string name = "PushVolume";
    Layout::Placement placement;                 // the middle of its floor
    glm::vec3 size{3.0f, 2.0f, 3.0f};            // (m)
    glm::vec3 force{0.0f, 0.0f, 4.0f};           // (m/s along each world axis)
    glm::vec4 color{0.5f, 0.8f, 1.0f, 0.6f};     // of the strip that shows it
};

engine::GameObject& BuildPushVolume(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<PushDef>()
                                   .Field("name", &PushDef::name)
                                   .Include(Layout::PlacementFields(), &PushDef::placement)
                                   .Field("size", &PushDef::size)
                                   .Field("force", &PushDef::force)
                                   .Field("color", &PushDef::color, Data::Color);
    const PushDef def = fields.Read(entry);
    engine::GameObject& root = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(root);
    engine::BoxCollider& volume = Volume("Volume", root.transform(), {0.0f, def.size.y * 0.5f, 0.0f}, def.size);
    volume.gameObject().AddComponent<MoveForce>().force = def.force;
    // A faint strip on the floor shows where the wind blows.
    Block("Strip", root.transform(), {0.0f, 0.03f, 0.0f}, {def.size.x, 0.05f, def.size.z}, def.color, false, 0);
    return root;
}

// Paints a checkpoint's pad.
class PadColor : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> pad;
    glm::vec4 taken{0.35f, 0.88f, 0.43f, 1.0f};
    void Take() {
        if (pad) pad->material.color = taken;
    }
};

struct CheckpointDef {
    std::string name = "Checkpoint";
    Layout::Placement placement;          // the middle of its pad, facing on
    std::string id;                       // its identity in the saved list
    bool final = false;                   // fills the counter instead of saving
    glm::vec3 size{3.0f, 2.5f, 3.0f};     // of the volume over the pad (m)
};

engine::GameObject& BuildCheckpoint(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<CheckpointDef>()
                                   .Field("name", &CheckpointDef::name)
                                   .Include(Layout::PlacementFields(), &CheckpointDef::placement)
                                   .Required("id", &CheckpointDef::id)
                                   .Field("final", &CheckpointDef::final)
                                   .Field("size", &CheckpointDef::size);
    const CheckpointDef def = fields.Read(entry);
    const json& colors = SceneData::LoadCached(kLabelFile).at("colors");
    engine::GameObject& root = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(root);
    // The pose saved is the checkpoint's own: its origin sits on the pad, facing on, and its
    // volume rises above it.
    root.layer = Layers::Trigger;
    auto& volume = root.AddComponent<engine::BoxCollider>();
    volume.SetCenter({0.0f, def.size.y * 0.5f, 0.0f});
    volume.SetSize(def.size);
    volume.SetIsTrigger(true);
    Checkpoint& checkpoint = def.final ? root.AddComponent<FinalCheckPoint>() : root.AddComponent<Checkpoint>();
    checkpoint.Id = def.id;
    engine::GameObject& pad = Block("Pad", root.transform(), {0.0f, 0.03f, 0.0f}, {def.size.x, 0.06f, def.size.z},
                                    Layout::Color(colors.at("checkpoint")), false, 0);
    Block("Pole", root.transform(), {def.size.x * 0.5f, 1.25f, 0.0f}, {0.12f, 2.5f, 0.12f}, {0.9f, 0.9f, 0.9f, 1.0f},
          false, 0);
    auto& paint = root.AddComponent<PadColor>();
    paint.pad = pad.GetComponent<engine::MeshRenderer>();
    paint.taken = Layout::Color(colors.at("taken"));
    checkpoint.OnTaken.Subscribe(&paint, &PadColor::Take);
    checkpoint.OnTrigger.Subscribe(&paint, &PadColor::Take);
    return root;
}

struct LavaDef {
    std::string name = "Lava";
    float height = -Lava::Eps;                    // where it rests until the course begins (m)
    float speed = 0.25f;                          // rising speed (m/s)
    glm::vec3 center{0.0f};                       // of its footprint (x, z; m)
    glm::vec3 size{20.0f, 30.0f, 20.0f};          // of the lava body under its surface (m)
    glm::vec4 color{1.0f, 0.35f, 0.05f, 1.0f};
};

// The lava object stays at x = z = 0 (Lava::Load puts it there); its surface and dead zone sit
// over the footprint, the top of both at the object's height.
engine::GameObject& BuildLava(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<LavaDef>()
                                   .Field("name", &LavaDef::name)
                                   .Field("height", &LavaDef::height)
                                   .Field("speed", &LavaDef::speed)
                                   .Field("center", &LavaDef::center)
                                   .Field("size", &LavaDef::size)
                                   .Field("color", &LavaDef::color, Data::Color);
    const LavaDef def = fields.Read(entry);
    engine::GameObject& root = engine::CreateGameObject(def.name, parent);
    root.transform().SetPosition({0.0f, def.height, 0.0f});
    root.AddComponent<Lava>()._speed = def.speed;
    Block("Surface", root.transform(), {def.center.x, -def.size.y * 0.5f, def.center.z}, def.size, def.color, false, 0);
    engine::BoxCollider& zone =
        Volume("DeadZone", root.transform(), {def.center.x, -def.size.y * 0.5f - 0.2f, def.center.z}, def.size);
    zone.gameObject().AddComponent<DeadZone>();
    return root;
}

// Starts the course: counter, timer, checkpoints and lava are constructed together, once the
// player exists and "Progress" is loaded.
class CourseStart : public engine::Component, public engine::ITriggerHandler {
public:
    std::vector<engine::Ref<Checkpoint>> checkpoints;
    engine::Ref<Lava> lava;
    engine::Ref<CheckpointCounter> counter;
    engine::Ref<GameTimer> timer;
    engine::Ref<engine::GameObject> label;
    engine::Ref<FinalCheckPoint> final;

    void Start() override {
        // A course left half done in an earlier session goes on at once.
        const auto& progress = EntryPoint::Instance ? EntryPoint::Instance->Progress() : nullptr;
        if (!progress) return;
        for (const auto& checkpoint : checkpoints)
            if (checkpoint && Taken(*progress, checkpoint->Id)) {
                Begin();
                return;
            }
    }

    void OnTriggerEnter(engine::Collider& other) override {
        if (other.gameObject().GetComponent<PlayerDie>()) Begin();
    }

    void Begin() {
        if (_begun) return;
        _begun = true;
        const auto& progress = EntryPoint::Instance ? EntryPoint::Instance->Progress() : nullptr;
        int taken = 0;
        for (const auto& checkpoint : checkpoints)
            if (checkpoint && progress && Taken(*progress, checkpoint->Id)) ++taken;
        if (label) label->SetActive(true);
        counter->Construct(taken, static_cast<int>(checkpoints.size()));
        timer->Construct(0.0f);
        for (const auto& checkpoint : checkpoints)
            if (checkpoint) checkpoint->Construct(*counter, *timer);
        if (final) final->OnTrigger.Subscribe(timer.Get(), &GameTimer::StopTimer);
        PlayerDie* playerDie = nullptr;
        if (auto& controller = GameManager::Instance().thirdPersonController)
            playerDie = controller->gameObject().GetComponent<PlayerDie>();
        if (lava && playerDie) lava->Construct(*playerDie);
    }

private:
    static bool Taken(const Progress& progress, const std::string& id) {
        const auto& ids = progress.sessionProgress.checkpoints;
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    bool _begun = false;
};

struct CourseDef {
    std::string name = "CheckpointCourse";
    glm::vec3 startPosition{0.0f};                // the volume that begins the course
    glm::vec3 startSize{4.0f, 3.0f, 4.0f};        // (m)
    json children = json::array();                // its checkpoints, platforms, volumes and lava
};

engine::GameObject& BuildCourse(const json& entry, engine::Transform* parent) {
    static const auto startFields = FieldTable<CourseDef>()
                                        .Field("position", &CourseDef::startPosition)
                                        .Field("size", &CourseDef::startSize);
    static const auto fields = Layout::Fields<CourseDef>()
                                   .Field("name", &CourseDef::name)
                                   .Nested("start", startFields)
                                   .Field("children", &CourseDef::children);
    const CourseDef def = fields.Read(entry);
    engine::GameObject& course = engine::CreateGameObject(def.name, parent);
    Layout::BuildAll(def.children, &course.transform());

    // The counter and the clock float over the player's head once the course has begun.
    const json& data = SceneData::LoadCached(kLabelFile);
    engine::GameObject& label = Layout::Build(data.at("label"), &course.transform());
    label.AddComponent<LookAt>();
    auto& follow = label.AddComponent<ObjectFollow>();
    follow._offset = {0.0f, data.value("labelHeight", 2.7f), 0.0f};
    auto& counter = label.AddComponent<CheckpointCounter>();
    counter._counter = &FindComponent<engine::Text>(label, "Counter");
    auto& timer = label.AddComponent<GameTimer>();
    timer._timerText = &FindComponent<engine::Text>(label, "Timer");

    engine::BoxCollider& startVolume = Volume("Start", course.transform(), def.startPosition, def.startSize);
    auto& begin = startVolume.gameObject().AddComponent<CourseStart>();
    begin.counter = &counter;
    begin.timer = &timer;
    begin.label = &label;
    for (Checkpoint* checkpoint : course.GetComponentsInChildren<Checkpoint>()) {
        begin.checkpoints.emplace_back(checkpoint);
        if (auto* last = dynamic_cast<FinalCheckPoint*>(checkpoint)) begin.final = last;
    }
    begin.lava = course.GetComponentInChildren<Lava>();
    label.SetActive(false);
    return course;
}

// Once the player exists the label follows it; the player is made after the world is built.
class FollowPlayer : public engine::Component {
public:
    void Start() override {
        if (auto& controller = GameManager::Instance().thirdPersonController)
            if (auto* follow = gameObject().GetComponent<ObjectFollow>()) follow->_target = &controller->transform();
    }
};

engine::GameObject& BuildCourseWithLabel(const json& entry, engine::Transform* parent) {
    engine::GameObject& course = BuildCourse(entry, parent);
    for (ObjectFollow* follow : course.GetComponentsInChildren<ObjectFollow>(true))
        follow->gameObject().AddComponent<FollowPlayer>();
    return course;
}

}  // namespace

void RegisterCourseLayoutBuilders() {
    Layout::Register("movingPlatform", BuildMovingPlatform);
    Layout::Register("rotationPlatform", BuildRotationPlatform);
    Layout::Register("pushVolume", BuildPushVolume);
    Layout::Register("checkpoint", BuildCheckpoint);
    Layout::Register("lava", BuildLava);
    Layout::Register("checkpointCourse", BuildCourseWithLabel);
}
