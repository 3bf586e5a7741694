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

glm::vec3 Vec3Or(const json& entry, const char* key, glm::vec3 fallback) {
    return entry.contains(key) ? SceneData::Vec3(entry[key]) : fallback;
}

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

// A platform: the root moves or turns, the body is what the player stands on, and the ride
// volume just above its top makes the player a passenger.
engine::GameObject& PlatformBase(const json& entry, engine::Transform* parent, const char* defaultName) {
    engine::GameObject& root = engine::CreateGameObject(entry.value("name", defaultName), parent);
    Layout::Place(root, entry);
    const glm::vec3 size = Vec3Or(entry, "size", {4.0f, 0.5f, 4.0f});
    const glm::vec4 color = entry.contains("color") ? Layout::Color(entry["color"]) : glm::vec4(0.55f, 0.6f, 0.7f, 1.0f);
    Block("Body", root.transform(), {0.0f, -size.y * 0.5f, 0.0f}, size, color, true, Layers::Platform);
    engine::BoxCollider& ride = Volume("Ride", root.transform(), {0.0f, 0.6f, 0.0f}, {size.x, 1.2f, size.z});
    ride.gameObject().AddComponent<ParentController>();
    return root;
}

engine::GameObject& BuildMovingPlatform(const json& entry, engine::Transform* parent) {
    engine::GameObject& root = PlatformBase(entry, parent, "MovingPlatform");
    auto& platform = root.AddComponent<MovingPlatform>();
    platform._active = entry.value("active", true);
    platform._speed = entry.value("speed", 2.0f);
    platform._delay = entry.value("delay", 1.0f);
    // The stops sit beside the platform, so they stay where they are while it travels.
    engine::GameObject& stops = engine::CreateGameObject(root.name + "Stops", parent);
    int index = 0;
    for (const json& point : entry.value("waypoints", json::array())) {
        engine::GameObject& stop = engine::CreateGameObject("Stop" + std::to_string(index++), &stops.transform());
        stop.transform().SetPosition(SceneData::Vec3(point));
        platform._waypoints.emplace_back(&stop.transform());
    }
    return root;
}

engine::GameObject& BuildRotationPlatform(const json& entry, engine::Transform* parent) {
    engine::GameObject& root = PlatformBase(entry, parent, "RotationPlatform");
    auto& platform = root.AddComponent<RotationPlatform>();
    platform._active = entry.value("active", true);
    platform._rotationSpeed = entry.value("rotationSpeed", 30.0f);
    return root;
}

engine::GameObject& BuildPushVolume(const json& entry, engine::Transform* parent) {
    engine::GameObject& root = engine::CreateGameObject(entry.value("name", "PushVolume"), parent);
    Layout::Place(root, entry);
    const glm::vec3 size = Vec3Or(entry, "size", {3.0f, 2.0f, 3.0f});
    engine::BoxCollider& volume = Volume("Volume", root.transform(), {0.0f, size.y * 0.5f, 0.0f}, size);
    volume.gameObject().AddComponent<MoveForce>().force = Vec3Or(entry, "force", {0.0f, 0.0f, 4.0f});
    // A faint strip on the floor shows where the wind blows.
    const glm::vec4 color = entry.contains("color") ? Layout::Color(entry["color"]) : glm::vec4(0.5f, 0.8f, 1.0f, 0.6f);
    Block("Strip", root.transform(), {0.0f, 0.03f, 0.0f}, {size.x, 0.05f, size.z}, color, false, 0);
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

engine::GameObject& BuildCheckpoint(const json& entry, engine::Transform* parent) {
    const json& colors = SceneData::LoadCached(kLabelFile).at("colors");
    engine::GameObject& root = engine::CreateGameObject(entry.value("name", "Checkpoint"), parent);
    Layout::Place(root, entry);
    // The pose saved is the checkpoint's own: its origin sits on the pad, facing on, and its
    // volume rises above it.
    const glm::vec3 size = Vec3Or(entry, "size", {3.0f, 2.5f, 3.0f});
    root.layer = Layers::Trigger;
    auto& volume = root.AddComponent<engine::BoxCollider>();
    volume.SetCenter({0.0f, size.y * 0.5f, 0.0f});
    volume.SetSize(size);
    volume.SetIsTrigger(true);
    Checkpoint& checkpoint = entry.value("final", false) ? root.AddComponent<FinalCheckPoint>()
                                                         : root.AddComponent<Checkpoint>();
    checkpoint.Id = entry.at("id").get<std::string>();
    engine::GameObject& pad = Block("Pad", root.transform(), {0.0f, 0.03f, 0.0f}, {size.x, 0.06f, size.z},
                                    Layout::Color(colors.at("checkpoint")), false, 0);
    Block("Pole", root.transform(), {size.x * 0.5f, 1.25f, 0.0f}, {0.12f, 2.5f, 0.12f}, {0.9f, 0.9f, 0.9f, 1.0f}, false, 0);
    auto& paint = root.AddComponent<PadColor>();
    paint.pad = pad.GetComponent<engine::MeshRenderer>();
    paint.taken = Layout::Color(colors.at("taken"));
    checkpoint.OnTaken.Subscribe(&paint, &PadColor::Take);
    checkpoint.OnTrigger.Subscribe(&paint, &PadColor::Take);
    return root;
}

// The lava object stays at x = z = 0 (Lava::Load puts it there); its surface and dead zone sit
// over the footprint, the top of both at the object's height.
engine::GameObject& BuildLava(const json& entry, engine::Transform* parent) {
    engine::GameObject& root = engine::CreateGameObject(entry.value("name", "Lava"), parent);
    root.transform().SetPosition({0.0f, entry.value("height", -Lava::Eps), 0.0f});
    root.AddComponent<Lava>()._speed = entry.value("speed", 0.25f);
    const glm::vec3 center = Vec3Or(entry, "center", glm::vec3(0.0f));
    const glm::vec3 size = Vec3Or(entry, "size", {20.0f, 30.0f, 20.0f});
    const glm::vec4 color = entry.contains("color") ? Layout::Color(entry["color"]) : glm::vec4(1.0f, 0.35f, 0.05f, 1.0f);
    Block("Surface", root.transform(), {center.x, -size.y * 0.5f, center.z}, size, color, false, 0);
    engine::BoxCollider& zone = Volume("DeadZone", root.transform(), {center.x, -size.y * 0.5f - 0.2f, center.z}, size);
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

engine::GameObject& BuildCourse(const json& entry, engine::Transform* parent) {
    engine::GameObject& course = engine::CreateGameObject(entry.value("name", "CheckpointCourse"), parent);
    Layout::BuildAll(entry.value("children", json::array()), &course.transform());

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

    const json start = entry.value("start", json::object());
    engine::BoxCollider& startVolume = Volume("Start", course.transform(), Vec3Or(start, "position", glm::vec3(0.0f)),
                                              Vec3Or(start, "size", {4.0f, 3.0f, 4.0f}));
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
