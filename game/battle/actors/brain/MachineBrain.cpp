/*
 * Turns brain JSON into shared rule lists, resolving class names through the type registry while
 * loading, so a wrong name shows up here and not in battle. The helpers throw on bad input, and
 * FromJson catches that, so one bad rule refuses the whole brain and the caller gets null. Load
 * adds the file reading in front and reports its own failures the same way.
 */
#include "game/battle/actors/brain/MachineBrain.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/state_machine/State.h"
#include "host/core/TypeLookup.h"
#include "host/io/FileSource.h"
#include "host/io/Files.h"
#include "host/io/JsonText.h"
#include "host/log/Log.h"

namespace Tallowpine::AI {
namespace {

// Thrown inside the loader only; FromJson turns it into the logged refusal.
struct BrainLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A missing key, null and an empty string all mean no state. A name that is not a registered state
// throws, and so does a value that is not text.
std::optional<std::type_index> BrainStateRef(const nlohmann::json& json, const char* key) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null() || (it->is_string() && it->get<std::string>().empty())) return std::nullopt;
    const std::string name = it->get<std::string>();
    const Host::TypeInfo* info = Host::TypeRegistry::Find(name);
    if (!info || !Host::TypeRegistry::IsA(info->type, typeid(StateMachine::State)))
        throw BrainLoadError("unknown state class " + name);
    return info->type;
}

// A missing operator reads as NONE. Names are matched exactly, so "and" is refused.
BooleanOperator BrainOperator(const nlohmann::json& json) {
    const std::string name = json.value("Operator", std::string("NONE"));
    if (name == "AND") return BooleanOperator::AND;
    if (name == "OR") return BooleanOperator::OR;
    if (name == "NONE") return BooleanOperator::NONE;
    throw BrainLoadError("unknown operator " + name);
}

// Calls itself for a group's entries, so groups can nest inside groups.
std::shared_ptr<const BrainDecision> BrainDecisionFrom(const nlohmann::json& json) {
    const std::string name = json.at("Type").get<std::string>();
    const Host::TypeInfo* info = Host::TypeRegistry::Find(name);
    if (!info || !info->create || !Host::TypeRegistry::IsA(info->type, typeid(BrainDecision)))
        throw BrainLoadError("unknown decision class " + name);
    std::unique_ptr<Host::Component> made = info->create();
    // The IsA check above is what makes this static cast valid. Ownership passes to the shared
    // pointer at once, so a throw from a later field still frees the decision.
    auto* decision = static_cast<BrainDecision*>(made.release());
    std::shared_ptr<BrainDecision> owned(decision);
    // The JSON library's default object iterates its keys in sorted order, not file order, so
    // field setters must not depend on the order written in the file.
    for (const auto& [key, value] : json.items()) {
        if (key == "Type") continue;
        if (key == "Operators") {
            auto* group = dynamic_cast<BrainDecisionGroup*>(decision);
            if (!group) throw BrainLoadError("decision " + name + " has no field Operators");
            // Entries keep their list order, which is the order Decide folds them in.
            for (const nlohmann::json& entry : value)
                group->AddOperator({BrainDecisionFrom(entry.at("Decision")), BrainOperator(entry), entry.value("IsNot", false)});
            continue;
        }
        const Host::FieldInfo* field = Host::TypeRegistry::FindField(info->type, key);
        // An unknown key is refused, so a misspelt tuning value is reported instead of quietly
        // leaving the default in place.
        if (!field) throw BrainLoadError("decision " + name + " has no field " + key);
        field->set(*decision, value, Host::FieldContext{});
    }
    return owned;
}

std::vector<BrainTransition> BrainTransitionsFrom(const nlohmann::json& list) {
    std::vector<BrainTransition> transitions;
    // Decision is required, while both branches may be absent; such a rule is asked only for its
    // decision's effects.
    for (const nlohmann::json& entry : list)
        transitions.push_back({BrainDecisionFrom(entry.at("Decision")), BrainStateRef(entry, "True"), BrainStateRef(entry, "False")});
    return transitions;
}

}  // namespace

std::shared_ptr<const MachineBrain> MachineBrain::FromJson(const nlohmann::json& json, std::string_view fileName) {
    try {
        // A list, a number or an object of none of the three parts would be a brain that never
        // decides anything: its actor would stand for ever.
        if (!json.is_object()) throw BrainLoadError("not an object of Core, Global and Local transitions");
        if (!json.contains("Core") && !json.contains("Global") && !json.contains("Local"))
            throw BrainLoadError("holds none of Core, Global and Local");
        auto brain = std::make_shared<MachineBrain>();
        if (json.contains("Core")) brain->CoreTransitions = BrainTransitionsFrom(json.at("Core"));
        if (json.contains("Global")) brain->GlobalTransitions = BrainTransitionsFrom(json.at("Global"));
        if (json.contains("Local")) {
            // Created before the loop so that an empty "Local" list is present but empty, distinct
            // from an absent one.
            brain->LocalTransitions.emplace();
            for (const nlohmann::json& neuron : json.at("Local"))
                brain->LocalTransitions->push_back({BrainStateRef(neuron, "State"), BrainTransitionsFrom(neuron.at("Transitions"))});
        }
        return brain;
    } catch (const std::exception& e) {
        // Catches the JSON library's exceptions as well as the loader's own, such as a missing
        // "Decision" or a value of the wrong type.
        Host::Log::Error("Brain " + std::string(fileName) + " refused: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<const MachineBrain> MachineBrain::Load(const std::string& path) {
    try {
        const std::string text = Host::Files::Source()->ReadText(path);
        const nlohmann::json json = Host::JsonText::TryParse<nlohmann::json>(text, path);
        // Text that does not parse comes back as a discarded value, so it is tested before
        // FromJson sees it.
        if (json.is_discarded()) {
            Host::Log::Error("Brain " + path + " refused: not JSON");
            return nullptr;
        }
        // FromJson logs its own refusals and returns null, so the handler below is left with
        // failures from reading and parsing.
        return FromJson(json, path);
    } catch (const std::exception& e) {
        Host::Log::Error("Brain " + path + " refused: " + e.what());
        return nullptr;
    }
}

}  // namespace Tallowpine::AI
