/*
 * Turns an exception caught in a game callback into one log line that names the step, the type and
 * the object's path. Report is the entry point and must be called from inside a catch block,
 * because it reads the exception being handled rather than receiving it. Each component remembers
 * which steps have failed, so an Update that throws every frame is logged once.
 */
#include "engine/Core/ErrorPolicy.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Log/Log.h"

namespace engine::ErrorPolicy {

const char* StepName(Step step) {
    switch (step) {
        case Step::Awake: return "Awake";
        case Step::OnEnable: return "OnEnable";
        case Step::Start: return "Start";
        case Step::Update: return "Update";
        case Step::LateUpdate: return "LateUpdate";
        case Step::OnDisable: return "OnDisable";
        case Step::OnDestroy: return "OnDestroy";
        case Step::Trigger: return "trigger call";
        case Step::ColliderHit: return "collider hit call";
        case Step::AnimationEvent: return "animation event";
        case Step::Listener: return "event listener";
        case Step::Pointer: return "pointer event";
        case Step::DelayedCall: return "delayed call";
        case Step::Notice: return "application notice";
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // when a new step has no name.
    return "call";
}

std::string ObjectPath(const GameObject& object) {
    std::vector<const Transform*> chain;
    // Parents are gathered from the object up and then read backwards, so an Arm under Player
    // under World gives "World/Player/Arm".
    for (const Transform* t = &object.transform(); t; t = t->Parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->gameObject().name;
    }
    return path;
}

std::string TypeName(const Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it is released with free. If it fails, the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

namespace {

std::string What() {
    try {
        // Rethrows the current exception to find its type. With none being handled, this would end
        // the program.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

void Report(const Object* owner, Step step) noexcept {
    try {
        const std::string what = What();
        const auto* component = dynamic_cast<const Component*>(owner);
        std::string where;
        if (component) {
            // One bit per step, so a failed Update does not silence a later failure in OnDisable.
            // Step values must stay below 32, the width of _failedSteps.
            const auto bit = 1u << static_cast<unsigned>(step);
            if (component->_failedSteps & bit) return;
            component->_failedSteps |= bit;
            where = " of " + TypeName(*component) + " on \"" + ObjectPath(component->gameObject()) + "\"";
        } else if (const auto* object = dynamic_cast<const GameObject*>(owner)) {
            where = " on \"" + ObjectPath(*object) + "\"";
        } else if (owner) {
            where = " of " + TypeName(*owner);
        }
        // Owners that are not components keep no such record, so their failures are logged every
        // time.
        Log::Error(std::string(StepName(step)) + where + " failed: " + what);
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

}  // namespace engine::ErrorPolicy
