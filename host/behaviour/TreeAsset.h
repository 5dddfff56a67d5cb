#pragma once
// Trees as data: a tree file (data/trees/<path>.json) names each node by its registered class, sets
// its fields and lists its children; a field of a shared kind may instead be bound to a tree
// variable by name ({"var": "Input"}). The file's "variables" give starting values by type.
//
//   {"variables": {"Range": {"type": "float", "value": 2}},
//    "root": {"class": "Sequence", "children": [
//        {"class": "IsTargetClose", "fields": {"Distance": 3}},
//        {"class": "MoveToTarget", "fields": {"stopDistance": {"var": "Range"}}}]}}
//
// Node classes register once, in their .cpp, with HOST_REGISTER_TASK; a field reads its JSON value
// through FieldReader<V>, which a layer specializes for its own kinds.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/behaviour/SharedVariable.h"
#include "host/behaviour/Tasks.h"
#include "host/math/Vector.h"

namespace Host::BehaviourTrees {

class TreeFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TaskData {
    std::string className;
    nlohmann::json fields;  // an object, possibly empty
    std::vector<TaskData> children;
};

struct TreeAsset {
    std::string path;
    TaskData root;
    nlohmann::json variables;  // name -> {"type", "value"}
};

// Reads a tree file; throws TreeFormatError naming the path and the fault.
std::shared_ptr<const TreeAsset> ParseTreeAsset(std::string path, std::string_view text);

// The data file of a tree path: "AI/Empty" is "trees/AI/Empty.json" under the data folder.
std::string TreeFileKey(std::string_view path);

template <class V, class = void> struct FieldReader {
    static V Read(const nlohmann::json& j) { return j.get<V>(); }
};
template <> struct FieldReader<TaskStatus> {
    static TaskStatus Read(const nlohmann::json& j);
};
template <> struct FieldReader<Vector2> {
    static Vector2 Read(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
};
// Objects (an actor, a handler) only come through tree variables.
template <class T> struct FieldReader<T*> {
    static T* Read(const nlohmann::json& j) {
        if (!j.is_null()) throw TreeFormatError("an object field is bound to a variable: {\"var\": name}");
        return nullptr;
    }
};
template <class T> struct FieldReader<Shared<T>> {
    static Shared<T> Read(const nlohmann::json& j) {
        Shared<T> shared;
        if (j.is_object() && j.contains("var")) {
            shared.name = j.at("var").get<std::string>();
        } else {
            shared.value = FieldReader<T>::Read(j);
        }
        return shared;
    }
};
template <class T> struct FieldReader<std::vector<T>> {
    static std::vector<T> Read(const nlohmann::json& j) {
        std::vector<T> out;
        for (const auto& item : j) out.push_back(FieldReader<T>::Read(item));
        return out;
    }
};

class TaskRegistry {
public:
    using Setter = std::function<void(Task&, const nlohmann::json&)>;
    struct TaskInfo {
        std::string name;
        std::function<std::shared_ptr<Task>()> make;
        std::map<std::string, Setter, std::less<>> fields;
        bool isParent = false;
    };
    static TaskInfo& Add(std::string name, std::function<std::shared_ptr<Task>()> make, bool isParent);
    static const TaskInfo* Find(std::string_view name);
    static std::vector<std::string> Names();
};

template <class T> class TaskBuilder {
public:
    explicit TaskBuilder(TaskRegistry::TaskInfo& info) : info_(&info) {}
    // A member of the node's class or of one of its bases.
    template <class V, class Owner> TaskBuilder& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_->fields[std::move(name)] = [member](Task& task, const nlohmann::json& j) {
            static_cast<Owner&>(static_cast<T&>(task)).*member = FieldReader<V>::Read(j);
        };
        return *this;
    }
    TaskBuilder& Field(std::string name, std::function<void(T&, const nlohmann::json&)> set) {
        info_->fields[std::move(name)] = [set = std::move(set)](Task& task, const nlohmann::json& j) {
            set(static_cast<T&>(task), j);
        };
        return *this;
    }

private:
    TaskRegistry::TaskInfo* info_;
};

template <class T> TaskBuilder<T> RegisterTask(std::string name) {
    auto& info = TaskRegistry::Add(std::move(name), [] { return std::make_shared<T>(); }, std::is_base_of_v<ParentTask, T>);
    return TaskBuilder<T>(info);
}

struct TaskRegistration {
    template <class T> TaskRegistration(const TaskBuilder<T>&) {}  // NOLINT: implicit by design
};

// Makes the asset's nodes into a tree: nodes by class, references spliced in their place
// (recursively; a tree that reaches itself again is refused), then every node's load step. The
// variables the asset (and every spliced asset) declares are added where the tree lacks them.
// Throws TreeFormatError with the reason.
std::shared_ptr<Task> BuildTree(const TreeAsset& asset, BehaviourTree& tree);

}  // namespace Host::BehaviourTrees

#define HOST_REGISTER_TASK_CONCAT_(a, b) a##b
#define HOST_REGISTER_TASK_CONCAT(a, b) HOST_REGISTER_TASK_CONCAT_(a, b)
// At namespace scope of the node's .cpp, under the class name tree files use:
//   HOST_REGISTER_TASK(Game::IsDead, "IsDead").Field("PlayDeadAnimation", &Game::IsDead::PlayDeadAnimation);
#define HOST_REGISTER_TASK(Type, Name)                                                         \
    [[maybe_unused]] static const ::Host::BehaviourTrees::TaskRegistration HOST_REGISTER_TASK_CONCAT( \
        hostTaskRegistration_, __COUNTER__) = ::Host::BehaviourTrees::RegisterTask<Type>(Name)
