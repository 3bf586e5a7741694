/*
 * Turns layout entries for bots, animals, dealers, followers and point groups into game objects.
 * RegisterBotLayoutBuilders gives Layout one builder function per entry type. A builder reads its
 * JSON entry into a Def struct through a field table made on first use, creates and places the
 * object, then adds components and connects their pointers by hand. An AIBrain bot finds its point
 * groups by name under its own parent, so those groups have to be built before it.
 */
#include "scenes/BotSetup.h"

#include <map>
#include <optional>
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
#include "scenes/FieldTable.h"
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

// The name is a bare file stem: "Bot" loads "animators/Bot.json".
std::shared_ptr<const engine::AnimatorController> Controller(const std::string& name) {
    return SceneData::LoadAnimatorCached("animators/" + name + ".json");
}

// One walker's agent settings; every field has a default.
struct AgentDef {
    // AnimalDef and FollowerDef fill this struct by position, so changing the order of these four
    // fields would silently swap their values.
    float speed = 2.2f;             // (m/s)
    float acceleration = 8.0f;      // (m/s^2)
    float stoppingDistance = 0.3f;  // (m)
    float radius = 0.4f;            // (m)

    engine::NavMeshAgent& AddTo(engine::GameObject& object) const {
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.SetSpeed(speed);
        agent.SetAcceleration(acceleration);
        agent.SetRadius(radius);
        agent.stoppingDistance = stoppingDistance;
        return agent;
    }
};

// The bot, animal and follower tables all include this one, so a setting added here can be given
// in all three kinds of entry. It also has to be applied in AddTo to have an effect.
const FieldTable<AgentDef>& AgentFields() {
    static const auto table = FieldTable<AgentDef>()
                                  .Field("speed", &AgentDef::speed)
                                  .Field("acceleration", &AgentDef::acceleration)
                                  .Field("stoppingDistance", &AgentDef::stoppingDistance)
                                  .Field("radius", &AgentDef::radius);
    return table;
}

// A figure's colours; missing ones keep the figure's defaults.
struct LookDef {
    std::optional<glm::vec4> skin, shirt, trousers, shoes, accent;

    engine::FigureStyle Style() const {
        engine::FigureStyle style;
        if (skin) style.skin = *skin;
        if (shirt) style.shirt = *shirt;
        if (trousers) style.trousers = *trousers;
        if (shoes) style.shoes = *shoes;
        if (accent) style.accent = *accent;
        return style;
    }
};

// An entry of just a shirt colour changes that one colour and leaves the other four at the
// figure's defaults.
engine::FigureStyle Look(const json& look) {
    static const auto table = FieldTable<LookDef>()
                                  .Field("skin", &LookDef::skin, Data::Color)
                                  .Field("shirt", &LookDef::shirt, Data::Color)
                                  .Field("trousers", &LookDef::trousers, Data::Color)
                                  .Field("shoes", &LookDef::shoes, Data::Color)
                                  .Field("accent", &LookDef::accent, Data::Color);
    return table.Read(look).Style();
}

// Returns the child it made so the caller can go on with it: BuildBot hides the spare looks and
// BuildDealer maps its idle states.
engine::GameObject& Figure(const std::string& name, const json& look, float height, engine::Transform& parent) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent);
    auto& figure = object.AddComponent<engine::ProceduralFigure>();
    figure.style = Look(look);
    figure.height = height;
    return object;
}

// The children of the group named `group` beside the entry (under the same parent).
std::vector<engine::Ref<engine::Transform>> PointsOf(const std::string& bot, const std::optional<std::string>& group,
                                                     const char* key, engine::Transform* parent) {
    std::vector<engine::Ref<engine::Transform>> result;
    // Naming no group is allowed and gives an empty list; naming one that cannot be found is an
    // error, and so is naming one when there is no parent to search.
    if (!group) return result;
    engine::Transform* found = parent ? parent->Find(*group) : nullptr;
    if (!found)
        throw std::runtime_error("bot \"" + bot + "\": no group \"" + *group + "\" for \"" + key +
                                 "\" (list it before the bots)");
    // Takes the children the group has at this moment; a point added to it later is not in the
    // bot's list.
    for (engine::Transform* child : found->Children()) result.emplace_back(child);
    return result;
}

struct PointsDef {
    std::string name = "Points";
    std::optional<std::string> tag;
    Layout::Placement placement;
    std::vector<glm::vec3> points;                 // world positions of the children
    bool posts = false;                            // marks each point with a training post
    glm::vec4 color{0.75f, 0.2f, 0.15f, 1.0f};     // of the posts
};

engine::GameObject& BuildPoints(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<PointsDef>()
                                   .Field("name", &PointsDef::name)
                                   .Field("tag", &PointsDef::tag)
                                   .Include(Layout::PlacementFields(), &PointsDef::placement)
                                   .Required("points", &PointsDef::points)
                                   .Field("posts", &PointsDef::posts)
                                   .Field("color", &PointsDef::color, Data::Color);
    const PointsDef def = fields.Read(entry);
    engine::GameObject& group = engine::CreateGameObject(def.name, parent);
    if (def.tag) group.tag = *def.tag;
    // The group is placed before its children exist. They are then set by world position, so the
    // group's placement does not shift them; placing the group afterwards would carry them along.
    def.placement.Apply(group);
    int index = 0;
    for (const glm::vec3& point : def.points) {
        // Numbering starts at 0, so a group called "Points" gets "Points0", "Points1" and so on,
        // in the order of the data.
        engine::GameObject& child = engine::CreateGameObject(group.name + std::to_string(index++), &group.transform());
        child.transform().SetPosition(point);
        if (!def.posts) continue;
        // A training post: drawn only, so the surface runs right up to it.
        engine::GameObject& post = engine::CreateGameObject("Post", &child.transform());
        // Position and scale are local to the point, so the post also takes on any rotation or
        // scale of the group.
        post.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        post.transform().SetLocalScale({0.5f, 1.0f, 0.5f});
        post.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Cylinder, def.color);
    }
    return group;
}

// The name and force plate that floats over an AIBrain bot and turns to the camera.
void AddLabel(AIBrain& brain, engine::Transform* parent) {
    const json& data = SceneData::LoadCached(kLabelFile);
    // The label is created under the bot's parent and not under the bot, so it does not inherit
    // the bot's rotation; ObjectFollow is given the bot as its target instead.
    engine::GameObject& label = Layout::Build(data.at("label"), parent);
    auto& follow = label.AddComponent<ObjectFollow>();
    follow._target = &brain.transform();
    follow._offset = {0.0f, data.value("labelHeight", 2.6f), 0.0f};
    // Puts the label in place at once, so it does not depend on a first follow step. The bot must
    // already be placed: at (3, 0, 5) with the default height, the label starts at (3, 2.6, 5).
    label.transform().SetPosition(brain.transform().Position() + follow._offset);
    label.AddComponent<LookAt>();
    // The label's layout file has to hold objects called "Name" and "Force" that carry a Text,
    // since the brain's two text pointers come from them.
    brain.nameAIText = &FindComponent<engine::Text>(label, "Name");
    brain.forceText = &FindComponent<engine::Text>(label, "Force");
}

// Chooses both the controller file and the brain component. AIBrain and AI_brain are two separate
// classes, while Behaviours adds no brain component, leaving the bot with its agent, animator and
// figure.
enum class BrainKind { AIBrain, AI_brain, Behaviours };

// One bot; the brain's own defaults stand where the entry says nothing.
struct BotDef {
    std::string name = "Bot";
    Layout::Placement placement;
    BrainKind brain = BrainKind::AIBrain;
    AgentDef agent;
    float height = 1.8f;                          // of the figure (m)
    // With no list in the entry there is one empty look, which gives a single figure in default
    // colours. A list that is present but empty is refused in BuildBot.
    std::vector<json> looks{json::object()};      // the first is shown at load
    std::optional<std::string> patrolPoints;      // AIBrain: group whose children it patrols
    std::optional<std::string> trainingCamps;     // AIBrain: group whose children are its camps
    std::optional<float> idleTimer, patrolTimer, moveToCampTimer, fightTimer, resetTimer, stopAnimTimer,
        offsetRotation;                           // AIBrain
    std::optional<float> range, minActionInterval, maxActionInterval;  // AI_brain
    bool boxing = false;                          // AI_brain
    bool debugLog = false;                        // AI_brain: its steps in the information log
};

// One flat table serves all three brain kinds, so an entry may carry fields its kind does not use.
// They are read and then ignored, as `boxing` is on an AIBrain bot.
const FieldTable<BotDef>& BotFields() {
    static const auto table =
        Layout::Fields<BotDef>()
            .Field("name", &BotDef::name)
            .Include(Layout::PlacementFields(), &BotDef::placement)
            .Field("brain", &BotDef::brain,
                   Data::Enum<BrainKind>(
                       {{"AIBrain", BrainKind::AIBrain}, {"AI_brain", BrainKind::AI_brain}, {"behaviours", BrainKind::Behaviours}}))
            .Include(AgentFields(), &BotDef::agent)
            .Field("height", &BotDef::height)
            .Field("looks", &BotDef::looks)
            .Field("patrolPoints", &BotDef::patrolPoints)
            .Field("trainingCamps", &BotDef::trainingCamps)
            .Field("idleTimer", &BotDef::idleTimer)
            .Field("patrolTimer", &BotDef::patrolTimer)
            .Field("moveToCampTimer", &BotDef::moveToCampTimer)
            .Field("fightTimer", &BotDef::fightTimer)
            .Field("resetTimer", &BotDef::resetTimer)
            .Field("stopAnimTimer", &BotDef::stopAnimTimer)
            .Field("offsetRotation", &BotDef::offsetRotation)
            .Field("range", &BotDef::range)
            .Field("minActionInterval", &BotDef::minActionInterval)
            .Field("maxActionInterval", &BotDef::maxActionInterval)
            .Field("boxing", &BotDef::boxing)
            .Field("debugLog", &BotDef::debugLog);
    return table;
}

// Leaves the field alone when the entry gave no value, so the default stays in the brain class and
// is not repeated here.
void Set(float& field, const std::optional<float>& value) {
    if (value) field = *value;
}

// Covers the timers and the rotation offset only; the patrol points and camps need the parent to
// search in, so BuildBot fills those itself.
void ConfigureBrain(AIBrain& brain, const BotDef& def) {
    Set(brain.idleTimer, def.idleTimer);
    Set(brain.patrolTimer, def.patrolTimer);
    Set(brain.moveToCampTimer, def.moveToCampTimer);
    Set(brain.fightTimer, def.fightTimer);
    Set(brain.resetTimer, def.resetTimer);
    Set(brain.stopAnimTimer, def.stopAnimTimer);
    Set(brain.offsetRotation, def.offsetRotation);
}

engine::GameObject& BuildBot(const json& entry, engine::Transform* parent) {
    // Needs an entry for each BrainKind, because the lookup below uses at(), which throws for a
    // missing key.
    static const std::map<BrainKind, std::string> Controllers = {
        {BrainKind::AIBrain, "Bot"}, {BrainKind::AI_brain, "SimpleBot"}, {BrainKind::Behaviours, "BotBehaviours"}};
    const BotDef def = BotFields().Read(entry);
    engine::GameObject& bot = engine::CreateGameObject(def.name, parent);
    // Placed before anything else is added, so the agent joins a bot already at its spot and
    // AddLabel can read the final position.
    def.placement.Apply(bot);
    def.agent.AddTo(bot);
    auto& animator = bot.AddComponent<engine::Animator>(Controller(Controllers.at(def.brain)));
    // Has to stand ahead of the looks.front() call further down, which is undefined on an empty
    // vector.
    if (def.looks.empty()) throw std::runtime_error("bot \"" + def.name + "\": \"looks\" is empty");

    if (def.brain == BrainKind::AIBrain) {
        auto& brain = bot.AddComponent<AIBrain>();
        brain.animator = &animator;
        ConfigureBrain(brain, def);
        // The first look shows, the others wait hidden: the brain shows one of them.
        for (std::size_t i = 0; i < def.looks.size(); ++i) {
            engine::GameObject& look = Figure("Look" + std::to_string(i), def.looks[i], def.height, bot.transform());
            // Of three looks, "Look0" is active while "Look1" and "Look2" are not. All of them go
            // into `skins` in data order, so an index there matches the number in the name.
            look.SetActive(i == 0);
            brain.skins.emplace_back(&look);
        }
        // The search runs under the bot's parent, so the groups are siblings of the bot and not
        // its children.
        brain.patrolPoints = PointsOf(def.name, def.patrolPoints, "patrolPoints", parent);
        brain.trainingCamps = PointsOf(def.name, def.trainingCamps, "trainingCamps", parent);
        AddLabel(brain, parent);
        return bot;
    }
    // The other two kinds wear one figure: looks after the first are ignored.
    Figure("Look", def.looks.front(), def.height, bot.transform());
    if (def.brain == BrainKind::AI_brain) {
        auto& brain = bot.AddComponent<AI_brain>();
        brain.animator = &animator;
        Set(brain.range, def.range);
        Set(brain.minActionInterval, def.minActionInterval);
        Set(brain.maxActionInterval, def.maxActionInterval);
        // These two are plain bools in BotDef, so they are written even when the entry leaves them
        // out; false then replaces whatever the brain starts with, unlike the optional values
        // above.
        brain.boxing = def.boxing;
        brain.debugLog = def.debugLog;
    }
    return bot;
}

struct AnimalDef {
    std::string name = "Animal";
    Layout::Placement placement;
    // In AgentDef's order: speed 1.4, acceleration 6, stopping distance 0.3 and radius 0.4, so an
    // animal is slower than a default bot.
    AgentDef agent{1.4f, 6.0f, 0.3f, 0.4f};
    float range = 6.0f;                        // how far it wanders at a time (m)
    // The range and both intervals are plain values here, so an animal gets these numbers and not
    // AI_brain's own defaults, which a bot would keep.
    float minActionInterval = 3.0f;            // (s)
    float maxActionInterval = 9.0f;            // (s)
    float scale = 1.0f;                        // of the model
    glm::vec4 color{0.95f, 0.95f, 0.92f, 1.0f};
    bool debugLog = false;
};

// Body, head and four legs from blocks; the model under the root carries the animator.
engine::GameObject& BuildAnimal(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<AnimalDef>()
                                   .Field("name", &AnimalDef::name)
                                   .Include(Layout::PlacementFields(), &AnimalDef::placement)
                                   .Include(AgentFields(), &AnimalDef::agent)
                                   .Field("range", &AnimalDef::range)
                                   .Field("minActionInterval", &AnimalDef::minActionInterval)
                                   .Field("maxActionInterval", &AnimalDef::maxActionInterval)
                                   .Field("scale", &AnimalDef::scale)
                                   .Field("color", &AnimalDef::color, Data::Color)
                                   .Field("debugLog", &AnimalDef::debugLog);
    const AnimalDef def = fields.Read(entry);
    engine::GameObject& animal = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(animal);
    def.agent.AddTo(animal);
    // This is the component a simple bot uses, but it is given no animator here; the one on the
    // model goes to AnimalAnimator.
    auto& wander = animal.AddComponent<AI_brain>();
    wander.range = def.range;
    wander.minActionInterval = def.minActionInterval;
    wander.maxActionInterval = def.maxActionInterval;
    wander.debugLog = def.debugLog;

    engine::GameObject& model = engine::CreateGameObject("Model", &animal.transform());
    // The scale is set on the model and not on the root, so it resizes the blocks without scaling
    // the object that carries the agent.
    model.transform().SetLocalScale(glm::vec3(def.scale));
    auto& animator = model.AddComponent<engine::Animator>(Controller("Animal"));
    model.AddComponent<AnimalAnimator>()._animator = &animator;
    // The legs take 60 percent of the body colour with the alpha untouched: a red of 0.95 becomes
    // 0.57.
    const glm::vec4 dark = def.color * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    auto part = [&](const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 tint) {
        engine::GameObject& block = engine::CreateGameObject(name, &model.transform());
        block.transform().SetLocalPosition(position);
        block.transform().SetLocalScale(size);
        block.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box, tint);
    };
    // For a unit box centred on its position, the body spans heights 0.4 to 0.9 and the legs 0 to
    // 0.4, so they meet. Changing one size means moving the other parts.
    part("Body", {0.0f, 0.65f, 0.0f}, {0.6f, 0.5f, 1.1f}, def.color);
    part("Head", {0.0f, 0.95f, 0.65f}, {0.4f, 0.4f, 0.4f}, def.color);
    // The remainder picks the side and the quotient the end: i = 0 to 3 gives x, z of (-0.2,
    // -0.4), (0.2, -0.4), (-0.2, 0.4) and (0.2, 0.4).
    for (int i = 0; i < 4; ++i)
        part("Leg", {(i % 2 ? 0.2f : -0.2f), 0.2f, (i / 2 ? 0.4f : -0.4f)}, {0.15f, 0.4f, 0.15f}, dark);
    return animal;
}

struct DealerDef {
    std::string name = "Dealer";
    Layout::Placement placement;
    Dealer::DealerState state = Dealer::DealerState::DealerIdle1;
    json look = json::object();
    float height = 1.8f;  // (m)
};

engine::GameObject& BuildDealer(const json& entry, engine::Transform* parent) {
    using State = Dealer::DealerState;
    // The accepted state names come from Dealer::StateName, so the spelling in the data follows
    // the class and not a second list here.
    static const auto fields =
        Layout::Fields<DealerDef>()
            .Field("name", &DealerDef::name)
            .Include(Layout::PlacementFields(), &DealerDef::placement)
            .Field("state", &DealerDef::state,
                   Data::Enum<State>({{Dealer::StateName(State::DealerIdle1), State::DealerIdle1},
                                      {Dealer::StateName(State::DealerIdle2), State::DealerIdle2},
                                      {Dealer::StateName(State::DealerIdle3), State::DealerIdle3}}))
            .Field("look", &DealerDef::look)
            .Field("height", &DealerDef::height);
    const DealerDef def = fields.Read(entry);
    engine::GameObject& dealer = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(dealer);
    auto& animator = dealer.AddComponent<engine::Animator>(Controller("Dealer"));
    auto& component = dealer.AddComponent<Dealer>();
    component._animator = &animator;
    component._state = def.state;
    engine::GameObject& look = Figure("Look", def.look, def.height, dealer.transform());
    // Three idles that read apart: standing, arms up, and a slow boxing loop.
    auto& figure = *look.GetComponent<engine::ProceduralFigure>();
    // DealerIdle1 gets no mapping, so the figure's own handling of that state stands.
    figure.MapState("DealerIdle2", engine::FigureMotion::Victory);
    figure.MapState("DealerIdle3", engine::FigureMotion::Punch);
    return dealer;
}

struct FollowerDef {
    std::string name = "Follower";
    Layout::Placement placement;
    // The third value is the stopping distance, taken from the mover's own constant so that the
    // two agree unless an entry sets another.
    AgentDef agent{4.5f, 12.0f, NM_mover::FollowDistance, 0.35f};
    bool canChase = true;
    bool canMove = true;
    json look = json::object();
    float height = 1.2f;  // (m)
};

engine::GameObject& BuildFollower(const json& entry, engine::Transform* parent) {
    static const auto fields = Layout::Fields<FollowerDef>()
                                   .Field("name", &FollowerDef::name)
                                   .Include(Layout::PlacementFields(), &FollowerDef::placement)
                                   .Include(AgentFields(), &FollowerDef::agent)
                                   .Field("canChase", &FollowerDef::canChase)
                                   .Field("canMove", &FollowerDef::canMove)
                                   .Field("look", &FollowerDef::look)
                                   .Field("height", &FollowerDef::height);
    const FollowerDef def = fields.Read(entry);
    engine::GameObject& follower = engine::CreateGameObject(def.name, parent);
    def.placement.Apply(follower);
    def.agent.AddTo(follower);
    auto& mover = follower.AddComponent<NM_mover>();
    mover.canChase = def.canChase;
    mover.canMove = def.canMove;
    // Its stride follows the agent's speed, as an animal's does.
    auto& animator = follower.AddComponent<engine::Animator>(Controller("Animal"));
    // The animator and AnimalAnimator sit on the root here, while an animal has them on its
    // "Model" child.
    follower.AddComponent<AnimalAnimator>()._animator = &animator;
    Figure("Look", def.look, def.height, follower.transform());
    return follower;
}

}  // namespace

void RegisterBotLayoutBuilders() {
    // Registered ahead of the builders, which load the animator controllers as they run, so the
    // behaviour names are known before a builder can be reached through Layout.
    engine::StateMachineBehaviourRegistry::Register<IdleBehaviour>("IdleBehaviour");
    engine::StateMachineBehaviourRegistry::Register<PatrolBehaviour>("PatrolBehaviour");
    engine::StateMachineBehaviourRegistry::Register<ChaseBehaviour>("ChaseBehaviour");
    engine::StateMachineBehaviourRegistry::Register<AttackBehaviour>("AttackBehaviour");
    // These strings are the entry types as the layout data spells them; renaming one means
    // changing that data too. Call this before building a layout that uses them.
    Layout::Register("botPoints", BuildPoints);
    Layout::Register("bot", BuildBot);
    Layout::Register("animal", BuildAnimal);
    Layout::Register("dealer", BuildDealer);
    Layout::Register("follower", BuildFollower);
}
