/*
 * Runs a bot as a state machine: one of four flags names the state and `timer` measures the time
 * spent in it. Update draws a state through Think when canThink is set, then runs the active
 * state's step, which sets canThink again once the state is over, so the next draw comes a frame
 * later. Training is never drawn directly; it follows from reaching a camp. The agent, animator,
 * texts and target points are checked before use, so a bot without some of them still keeps its
 * clock running.
 */
#include "src/AI/AIBrain.h"

#include <cmath>

#include "engine/Core/Random.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "src/core/GameManager.h"

namespace {

// Must not exceed the number of names in the constructor, or the draw could index past the end.
constexpr int kNameCount = 25;
// Fits in a 32-bit int (largest value 2147483647), which matters because the draw is made as int
// and widened to 64 bits afterwards.
constexpr int kForceLimit = 2000000000;  // forces are drawn below this
constexpr float kFaceSmoothTime = 0.12f;  // (s)

// The entries of a list that still refer to an object.
std::vector<engine::Transform*> Existing(const std::vector<engine::Ref<engine::Transform>>& list) {
    // Plain pointers for immediate use; the chosen one goes back into a Ref, which can tell later
    // whether the object still exists.
    std::vector<engine::Transform*> result;
    for (const auto& entry : list)
        if (entry) result.push_back(entry.Get());
    return result;
}

}  // namespace

AIBrain::AIBrain()
    : nameAI{"Alexander", "Christopher", "Ryan",   "Nathan", "Andrew", "Isaac",    "Samuel", "Anthony", "Evan",
             "Nicholas",  "Jonathan",    "Brandon", "Tyler", "Dylan",  "Gavin",    "Owen",   "Connor",  "Adam",
             "Austin",    "Hunter",      "Cole",    "Luke",  "Jason",  "Isaiah",   "Jeremy"} {}

void AIBrain::Start() {
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    SetRanomSkin();
    SetNameAndForce();
}

void AIBrain::SetRanomSkin() {
    if (skins.empty()) return;
    // Only the first look is hidden, so the others are expected to start hidden. A draw of 0
    // simply shows the first one again.
    if (skins[0]) skins[0]->SetActive(false);
    const int r = engine::Random::Range(0, static_cast<int>(skins.size()));
    if (skins[static_cast<std::size_t>(r)]) skins[static_cast<std::size_t>(r)]->SetActive(true);
}

void AIBrain::SetNameAndForce() {
    _name = nameAI[static_cast<std::size_t>(engine::Random::Range(0, kNameCount))];
    if (nameAIText) nameAIText->text = _name;
    force = static_cast<std::int64_t>(engine::Random::Range(0, kForceLimit));
    if (forceText) GameManager::Instance().SimplifyLongText(force, *forceText);
}

void AIBrain::Think() {
    // Clears all the flags first, so two states never run side by side.
    canThink = idle = patrol = moveToCamp = fight = false;
    // Draws 0 to 4: 1 means idle, 0 a walk to a camp and 2, 3 or 4 a patrol, so patrols come up
    // three times in five.
    const int r = engine::Random::Range(0, 5);
    if (r == 1) {
        Idle();
    } else if (r == 0) {
        MoveToCamp();
        moveToCamp = true;
        SetSpeed(speed);
    } else {
        Patrol();
        patrol = true;
        SetSpeed(speed);
    }
}

void AIBrain::Idle() {
    timer = 0.0f;
    idle = true;
    SetSpeed(0.0f);
    SetFight(false);
    // The agent stays stopped until GoToPatrolPoint or MoveToCamp releases it.
    if (agent) agent->SetIsStopped(true);
}

void AIBrain::Patrol() {
    timer = 0.0f;
    GoToPatrolPoint();
}

void AIBrain::GoToPatrolPoint() {
    // Only points that still exist are drawn, so a removed point is never walked to.
    const std::vector<engine::Transform*> points = Existing(patrolPoints);
    if (points.empty()) {
        // With no point left the patrol state goes on without a target until its time runs out.
        _patrolPoint = nullptr;
        return;
    }
    _patrolPoint = points[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
    if (agent) {
        agent->SetDestination(_patrolPoint->Position());
        agent->SetIsStopped(false);
    }
    SetSpeed(speed);
}

void AIBrain::MoveToCamp() {
    timer = 0.0f;
    const std::vector<engine::Transform*> camps = Existing(trainingCamps);
    if (camps.empty()) {
        camp = nullptr;
        return;
    }
    camp = camps[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(camps.size())))];
    if (agent) agent->SetDestination(camp->Position());
    SetSpeed(speed);
    if (agent) agent->SetIsStopped(false);
}

void AIBrain::Fight() {
    timer = 0.0f;
    // Cleared here because training starts from inside the walking state, without passing through
    // Think.
    moveToCamp = false;
    fight = true;
    SetSpeed(0.0f);
    SetFight(true);
}

void AIBrain::Update() {
    const float dt = engine::Time::DeltaTime();
    // 1. A new state when the last one ended.
    if (canThink) Think();
    // 2. Patrolling: a new point on arrival, or one that vanished; a new state after the patrol time.
    if (patrol) {
        // Calls GoToPatrolPoint, not Patrol, so the clock keeps running and one 20 s patrol can
        // visit several points.
        if (!_patrolPoint || (agent && agent->remainingDistance() <= agent->stoppingDistance)) GoToPatrolPoint();
        if (timer > patrolTimer) canThink = true;
    }
    // 3. Walking to a camp: training on arrival; a camp that vanished is drawn again.
    if (moveToCamp) {
        // MoveToCamp restarts the clock, so the newly drawn camp gets the full walking time.
        if (!camp && !trainingCamps.empty()) MoveToCamp();
        // Fight also zeroes the timer, so the time limit on the next line can't end the training
        // in the frame it begins.
        if (camp && agent && glm::distance(transform().Position(), camp->Position()) <= agent->stoppingDistance) Fight();
        if (timer > moveToCampTimer) canThink = true;
    }
    // 4. Training: face the camp.
    if (fight) {
        if (camp) {
            const glm::vec3 d = camp->Position() - transform().Position();
            const float length = glm::length(d);
            // Standing exactly on the camp gives a zero direction instead of a division by zero;
            // the target yaw is then just offsetRotation.
            const glm::vec3 direction = length > 0.00001f ? d / length : glm::vec3(0.0f);
            // Yaw 0 faces +z and 57.29578 turns radians into degrees. A camp straight along +x
            // gives direction (1, 0, 0), atan2(1, 0) = 1.5708 and a yaw of 90 plus the offset.
            const float target = offsetRotation + std::atan2(direction.x, direction.z) * 57.29578f;
            const float yaw = engine::Mathf::SmoothDampAngle(transform().EulerAngles().y, target, smoothVelocity,
                                                             kFaceSmoothTime, INFINITY, dt);
            transform().SetRotation(engine::Mathf::Euler(0.0f, yaw, 0.0f));
        }
        if (timer >= fightTimer) {
            canThink = true;
            SetFight(false);
        }
    }
    // 5. Idle long enough.
    if (idle && timer >= idleTimer) canThink = true;
    // 6. The state's clock, with a limit on any stay.
    timer += dt;
    // With the default times no state lasts this long (the longest is 20 s); it takes effect when
    // a state's own limit is set above resetTimer.
    if (timer >= resetTimer) canThink = true;
    // 7. After a short start, "Speed" follows whether the agent moves.
    stopTimer += dt;
    if (stopTimer >= stopAnimTimer) {
        // Held at the limit and never reset, so the delay applies once after the start. From then
        // on this step overrides the "Speed" set earlier in the same frame.
        stopTimer = stopAnimTimer;
        SetSpeed(agent && glm::length(agent->velocity()) != 0.0f ? speed : 0.0f);
    }
}

void AIBrain::SetSpeed(float value) {
    if (animator) animator->SetFloat("Speed", value);
}

void AIBrain::SetFight(bool value) {
    if (animator) animator->SetBool("Fight", value);
}
