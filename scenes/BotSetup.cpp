#include "scenes/BotSetup.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Animation/FigureStyle.h"
#include "engine/Animation/ProceduralFigure.h"
#include "engine/Animation/StateMachineBehaviourRegistry.h"
#include "engine/Core/SceneApi.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Text.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/AI/AIBrain.h"
#include "src/AI/AI_brain.h"
#include "src/AI/AnimalAnimator.h"
#include "src/AI/AttackBehaviour.h"
#include "src/AI/ChaseBehaviour.h"
#include "src/AI/Dealer.h"
#include "src/AI/IdleBehaviour.h"
#include "src/AI/NM_mover.h"
#include "src/AI/PatrolBehaviour.h"
#include "src/UI/LookAt.h"
#include "src/UI/ObjectFollow.h"

namespace {

using nlohmann::json;

constexpr const char* kLabelFile = "ui/BotLabel.json";

std::shared_ptr<const engine::AnimatorController> Controller(const std::string& name) {
    return SceneData::LoadAnimatorCached("animators/" + name + ".json");
}

// One walker's agent settings; every field has a default.
struct AgentDef {
    float speed = 2.2f;             // (m/s)
    float acceleration = 8.0f;      // (m/s^2)
    float stoppingDistance = 0.3f;  // (m)
    float radius = 0.4f;            // (m)

    static AgentDef From(const json& entry, AgentDef def) {
        def.speed = entry.value("speed", def.speed);
        def.acceleration = entry.value("acceleration", def.acceleration);
        def.stoppingDistance = entry.value("stoppingDistance", def.stoppingDistance);
        def.radius = entry.value("radius", def.radius);
        return def;
    }

    engine::NavMeshAgent& AddTo(engine::GameObject& object) const {
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.SetSpeed(speed);
        agent.SetAcceleration(acceleration);
        agent.SetRadius(radius);
        agent.stoppingDistance = stoppingDistance;
        return agent;
    }
};

// A figure's colours; missing ones keep the figure's defaults.
engine::FigureStyle Look(const json& look) {
    engine::FigureStyle style;
    if (look.contains("skin")) style.skin = Layout::Color(look["skin"]);
    if (look.contains("shirt")) style.shirt = Layout::Color(look["shirt"]);
    if (look.contains("trousers")) style.trousers = Layout::Color(look["trousers"]);
    if (look.contains("shoes")) style.shoes = Layout::Color(look["shoes"]);
    if (look.contains("accent")) style.accent = Layout::Color(look["accent"]);
    return style;
}

engine::GameObject& Figure(const std::string& name, const json& look, float height, engine::Transform& parent) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent);
    auto& figure = object.AddComponent<engine::ProceduralFigure>();
    figure.style = Look(look);
    figure.height = height;
    return object;
}

// The children of the group named `name` beside the entry (under the same parent).
std::vector<engine::Ref<engine::Transform>> PointsOf(const json& entry, const char* key, engine::Transform* parent) {
    std::vector<engine::Ref<engine::Transform>> result;
    if (!entry.contains(key)) return result;
    const std::string name = entry[key].get<std::string>();
    engine::Transform* group = parent ? parent->Find(name) : nullptr;
    if (!group) throw std::runtime_error(std::string("bot \"") + entry.value("name", "Bot") + "\": no group \"" + name +
                                         "\" for \"" + key + "\" (list it before the bots)");
    for (engine::Transform* child : group->Children()) result.emplace_back(child);
    return result;
}

engine::GameObject& BuildPoints(const json& entry, engine::Transform* parent) {
    engine::GameObject& group = engine::CreateGameObject(entry.value("name", "Points"), parent);
    group.tag = entry.value("tag", group.tag);
    Layout::Place(group, entry);
    const bool posts = entry.value("posts", false);
    const glm::vec4 postColor = entry.contains("color") ? Layout::Color(entry["color"]) : glm::vec4(0.75f, 0.2f, 0.15f, 1.0f);
    int index = 0;
    for (const json& point : entry.at("points")) {
        engine::GameObject& child = engine::CreateGameObject(group.name + std::to_string(index++), &group.transform());
        child.transform().SetPosition(SceneData::Vec3(point));
        if (!posts) continue;
        // A training post: drawn only, so the surface runs right up to it.
        engine::GameObject& post = engine::CreateGameObject("Post", &child.transform());
        post.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        post.transform().SetLocalScale({0.5f, 1.0f, 0.5f});
        post.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder, postColor);
    }
    return group;
}

// The name and force plate that floats over an AIBrain bot and turns to the camera.
void AddLabel(AIBrain& brain, engine::Transform* parent) {
    const json& data = SceneData::LoadCached(kLabelFile);
    engine::GameObject& label = Layout::Build(data.at("label"), parent);
    auto& follow = label.AddComponent<ObjectFollow>();
    follow._target = &brain.transform();
    follow._offset = {0.0f, data.value("labelHeight", 2.6f), 0.0f};
    label.transform().SetPosition(brain.transform().Position() + follow._offset);
    label.AddComponent<LookAt>();
    brain.nameAIText = &FindComponent<engine::Text>(label, "Name");
    brain.forceText = &FindComponent<engine::Text>(label, "Force");
}

void ConfigureBrain(AIBrain& brain, const json& entry) {
    brain.idleTimer = entry.value("idleTimer", brain.idleTimer);
    brain.patrolTimer = entry.value("patrolTimer", brain.patrolTimer);
    brain.moveToCampTimer = entry.value("moveToCampTimer", brain.moveToCampTimer);
    brain.fightTimer = entry.value("fightTimer", brain.fightTimer);
    brain.resetTimer = entry.value("resetTimer", brain.resetTimer);
    brain.stopAnimTimer = entry.value("stopAnimTimer", brain.stopAnimTimer);
    brain.offsetRotation = entry.value("offsetRotation", brain.offsetRotation);
}

engine::GameObject& BuildBot(const json& entry, engine::Transform* parent) {
    static const std::map<std::string, std::string> Controllers = {
        {"AIBrain", "Bot"}, {"AI_brain", "SimpleBot"}, {"behaviours", "BotBehaviours"}};
    const std::string brainKind = entry.value("brain", "AIBrain");
    const auto controller = Controllers.find(brainKind);
    if (controller == Controllers.end())
        throw std::runtime_error("bot \"" + entry.value("name", "Bot") + "\": unknown brain \"" + brainKind + "\"");

    engine::GameObject& bot = engine::CreateGameObject(entry.value("name", "Bot"), parent);
    Layout::Place(bot, entry);
    AgentDef::From(entry, AgentDef{}).AddTo(bot);
    auto& animator = bot.AddComponent<engine::Animator>(Controller(controller->second));
    const float height = entry.value("height", 1.8f);
    const json looks = entry.value("looks", json::array({json::object()}));

    if (brainKind == "AIBrain") {
        auto& brain = bot.AddComponent<AIBrain>();
        brain.animator = &animator;
        ConfigureBrain(brain, entry);
        // The first look shows, the others wait hidden: the brain shows one of them.
        for (std::size_t i = 0; i < looks.size(); ++i) {
            engine::GameObject& look = Figure("Look" + std::to_string(i), looks[i], height, bot.transform());
            look.SetActive(i == 0);
            brain.skins.emplace_back(&look);
        }
        brain.patrolPoints = PointsOf(entry, "patrolPoints", parent);
        brain.trainingCamps = PointsOf(entry, "trainingCamps", parent);
        AddLabel(brain, parent);
        return bot;
    }
    Figure("Look", looks.at(0), height, bot.transform());
    if (brainKind == "AI_brain") {
        auto& brain = bot.AddComponent<AI_brain>();
        brain.animator = &animator;
        brain.range = entry.value("range", brain.range);
        brain.minActionInterval = entry.value("minActionInterval", brain.minActionInterval);
        brain.maxActionInterval = entry.value("maxActionInterval", brain.maxActionInterval);
        brain.boxing = entry.value("boxing", brain.boxing);
        brain.debugLog = entry.value("debugLog", false);
    }
    return bot;
}

// Body, head and four legs from blocks; the model under the root carries the animator.
engine::GameObject& BuildAnimal(const json& entry, engine::Transform* parent) {
    engine::GameObject& animal = engine::CreateGameObject(entry.value("name", "Animal"), parent);
    Layout::Place(animal, entry);
    AgentDef::From(entry, AgentDef{1.4f, 6.0f, 0.3f, 0.4f}).AddTo(animal);
    auto& wander = animal.AddComponent<AI_brain>();
    wander.range = entry.value("range", 6.0f);
    wander.minActionInterval = entry.value("minActionInterval", 3.0f);
    wander.maxActionInterval = entry.value("maxActionInterval", 9.0f);
    wander.debugLog = entry.value("debugLog", false);

    engine::GameObject& model = engine::CreateGameObject("Model", &animal.transform());
    const float scale = entry.value("scale", 1.0f);
    model.transform().SetLocalScale(glm::vec3(scale));
    auto& animator = model.AddComponent<engine::Animator>(Controller("Animal"));
    model.AddComponent<AnimalAnimator>()._animator = &animator;
    const glm::vec4 color = entry.contains("color") ? Layout::Color(entry["color"]) : glm::vec4(0.95f, 0.95f, 0.92f, 1.0f);
    const glm::vec4 dark = color * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    auto part = [&](const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 tint) {
        engine::GameObject& block = engine::CreateGameObject(name, &model.transform());
        block.transform().SetLocalPosition(position);
        block.transform().SetLocalScale(size);
        block.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, tint);
    };
    part("Body", {0.0f, 0.65f, 0.0f}, {0.6f, 0.5f, 1.1f}, color);
    part("Head", {0.0f, 0.95f, 0.65f}, {0.4f, 0.4f, 0.4f}, color);
    for (int i = 0; i < 4; ++i)
        part("Leg", {(i % 2 ? 0.2f : -0.2f), 0.2f, (i / 2 ? 0.4f : -0.4f)}, {0.15f, 0.4f, 0.15f}, dark);
    return animal;
}

Dealer::DealerState DealerStateNamed(const std::string& name) {
    for (auto state : {Dealer::DealerState::DealerIdle1, Dealer::DealerState::DealerIdle2, Dealer::DealerState::DealerIdle3})
        if (name == Dealer::StateName(state)) return state;
    throw std::runtime_error("dealer: unknown state \"" + name + "\"");
}

engine::GameObject& BuildDealer(const json& entry, engine::Transform* parent) {
    engine::GameObject& dealer = engine::CreateGameObject(entry.value("name", "Dealer"), parent);
    Layout::Place(dealer, entry);
    auto& animator = dealer.AddComponent<engine::Animator>(Controller("Dealer"));
    auto& component = dealer.AddComponent<Dealer>();
    component._animator = &animator;
    component._state = DealerStateNamed(entry.value("state", "DealerIdle1"));
    engine::GameObject& look = Figure("Look", entry.value("look", json::object()), entry.value("height", 1.8f), dealer.transform());
    // Three idles that read apart: standing, arms up, and a slow boxing loop.
    auto& figure = *look.GetComponent<engine::ProceduralFigure>();
    figure.MapState("DealerIdle2", engine::FigureMotion::Victory);
    figure.MapState("DealerIdle3", engine::FigureMotion::Punch);
    return dealer;
}

engine::GameObject& BuildFollower(const json& entry, engine::Transform* parent) {
    engine::GameObject& follower = engine::CreateGameObject(entry.value("name", "Follower"), parent);
    Layout::Place(follower, entry);
    AgentDef::From(entry, AgentDef{4.5f, 12.0f, NM_mover::FollowDistance, 0.35f}).AddTo(follower);
    auto& mover = follower.AddComponent<NM_mover>();
    mover.canChase = entry.value("canChase", true);
    mover.canMove = entry.value("canMove", true);
    // Its stride follows the agent's speed, as an animal's does.
    auto& animator = follower.AddComponent<engine::Animator>(Controller("Animal"));
    follower.AddComponent<AnimalAnimator>()._animator = &animator;
    Figure("Look", entry.value("look", json::object()), entry.value("height", 1.2f), follower.transform());
    return follower;
}

}  // namespace

void RegisterBotLayoutBuilders() {
    engine::StateMachineBehaviourRegistry::Register<IdleBehaviour>("IdleBehaviour");
    engine::StateMachineBehaviourRegistry::Register<PatrolBehaviour>("PatrolBehaviour");
    engine::StateMachineBehaviourRegistry::Register<ChaseBehaviour>("ChaseBehaviour");
    engine::StateMachineBehaviourRegistry::Register<AttackBehaviour>("AttackBehaviour");
    Layout::Register("botPoints", BuildPoints);
    Layout::Register("bot", BuildBot);
    Layout::Register("animal", BuildAnimal);
    Layout::Register("dealer", BuildDealer);
    Layout::Register("follower", BuildFollower);
}
