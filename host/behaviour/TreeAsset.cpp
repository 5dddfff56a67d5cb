/*
 * Turns tree text into a TreeAsset and a TreeAsset into linked Task nodes. Parsing only checks the
 * shape of the JSON; class names, field names and field values are looked at when BuildTree makes
 * the nodes. TreeBuilding then works from the root down: it adds the asset's variables, makes
 * nodes through the registry's factories and setters, and replaces reference nodes by the trees
 * they name. Registrations share one table, which must be filled before a tree that uses those
 * classes is built.
 */
#include "host/behaviour/TreeAsset.h"

#include <algorithm>

namespace Host::BehaviourTrees {

namespace {

// A function-local static exists from its first use on, so registrations made during static
// initialization in other .cpp files find the table ready whatever order they run in. Entries of a
// std::map stay where they are as others are added, so the TaskInfo pointers held by builders and
// returned by Find remain valid.
std::map<std::string, TaskRegistry::TaskInfo, std::less<>>& TaskTable() {
    static std::map<std::string, TaskRegistry::TaskInfo, std::less<>> table;
    return table;
}

// Calls itself for the children, so one malformed node anywhere below makes the entire parse
// throw. Missing fields become an empty object, which lets Make loop over them without a check.
TaskData ParseTaskData(const std::string& path, const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("class") || !j.at("class").is_string())
        throw TreeFormatError("tree \"" + path + "\": a node without a \"class\"");
    TaskData data;
    data.className = j.at("class").get<std::string>();
    data.fields = j.value("fields", nlohmann::json::object());
    if (j.contains("children"))
        for (const auto& child : j.at("children")) data.children.push_back(ParseTaskData(path, child));
    return data;
}

// The std::any holds exactly the C++ type named by "type", which is what a later any_cast has to
// ask for: an "int" of 2 is stored as int, never as float. A missing or null value gives that
// type's zero or empty value.
std::any VariableValue(const std::string& path, const std::string& name, const nlohmann::json& j) {
    const std::string type = j.value("type", "");
    const nlohmann::json& value = j.contains("value") ? j.at("value") : nlohmann::json();
    if (type == "float") return value.is_null() ? 0.f : value.get<float>();
    if (type == "int") return value.is_null() ? 0 : value.get<int>();
    if (type == "bool") return value.is_null() ? false : value.get<bool>();
    if (type == "string") return value.is_null() ? std::string() : value.get<std::string>();
    if (type == "Vector2") return value.is_null() ? Vector2{} : FieldReader<Vector2>::Read(value);
    throw TreeFormatError("tree \"" + path + "\": variable \"" + name + "\" of unknown type \"" + type + "\"");
}

struct TreeBuilding {
    BehaviourTree& tree;
    std::vector<std::string> paths;  // the assets being spliced, outermost first

    void AddVariables(const TreeAsset& asset) {
        // A variable the tree already has keeps its value. As BuildAsset adds an outer asset's
        // variables before it resolves references, an outer "Range" of 2 wins over a spliced
        // tree's "Range" of 5.
        for (const auto& [name, j] : asset.variables.items())
            if (!tree.HasVariable(name)) tree.SetVariable(name, VariableValue(asset.path, name, j));
    }

    // Makes a node and, by recursion, what lies under it. Reference nodes are made like others
    // here; they are replaced only afterwards, when their fields are set and can be asked for
    // their trees.
    std::shared_ptr<Task> Make(const TreeAsset& asset, const TaskData& data) {
        const TaskRegistry::TaskInfo* info = TaskRegistry::Find(data.className);
        if (!info) throw TreeFormatError("tree \"" + asset.path + "\": no node class \"" + data.className + "\"");
        std::shared_ptr<Task> task = info->make();
        for (const auto& [name, value] : data.fields.items()) {
            const auto field = info->fields.find(name);
            if (field == info->fields.end())
                throw TreeFormatError("tree \"" + asset.path + "\": " + data.className + " has no field \"" + name + "\"");
            try {
                // Setters convert the JSON through FieldReader. A wrong JSON type is rethrown with
                // path, class and field; a TreeFormatError thrown by a reader is no JSON exception
                // and passes through as it is.
                field->second(*task, value);
            } catch (const nlohmann::json::exception& e) {
                throw TreeFormatError("tree \"" + asset.path + "\": " + data.className + "." + name + ": " + e.what());
            }
        }
        if (!data.children.empty()) {
            auto* parent = dynamic_cast<ParentTask*>(task.get());
            if (!parent) throw TreeFormatError("tree \"" + asset.path + "\": " + data.className + " takes no children");
            for (const TaskData& child : data.children) parent->children.push_back(Make(asset, child));
        }
        return task;
    }

    // The trees a reference stands for, each built and spliced in turn.
    std::vector<std::shared_ptr<Task>> Resolve(ReferenceTask& reference) {
        std::vector<std::shared_ptr<Task>> out;
        for (const auto& external : reference.GetExternalBehaviors(tree)) {
            if (!external) continue;
            // Only assets still being built are in paths, so the same tree may be used twice side
            // by side, but not inside itself: with paths {A, B}, a reference in B to A throws.
            if (std::find(paths.begin(), paths.end(), external->path) != paths.end())
                throw TreeFormatError("tree \"" + paths.back() + "\" reaches \"" + external->path + "\" again");
            out.push_back(BuildAsset(*external));
        }
        return out;
    }

    void Splice(ParentTask& parent) {
        for (std::size_t i = 0; i < parent.children.size();) {
            if (auto* reference = dynamic_cast<ReferenceTask*>(parent.children[i].get())) {
                // Resolving comes before the erase, because the child list may hold the last owner
                // of the reference node.
                std::vector<std::shared_ptr<Task>> spliced = Resolve(*reference);
                parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(i));
                parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(i), spliced.begin(), spliced.end());
                // Spliced trees were already resolved by their own BuildAsset, so they are stepped
                // over. With children {a, ref, b} and two trees for ref, i goes from 1 to 3, where
                // b now stands; with none, ref vanishes and i stays at 1, again on b.
                i += spliced.size();
                continue;
            }
            if (auto* inner = dynamic_cast<ParentTask*>(parent.children[i].get())) Splice(*inner);
            ++i;
        }
    }

    // The path stays on the stack while references below are resolved and comes off once the asset
    // is finished. An exception leaves it there, which does no harm as the TreeBuilding is dropped
    // with it.
    std::shared_ptr<Task> BuildAsset(const TreeAsset& asset) {
        paths.push_back(asset.path);
        AddVariables(asset);
        std::shared_ptr<Task> root = Make(asset, asset.root);
        if (auto* reference = dynamic_cast<ReferenceTask*>(root.get())) {
            std::vector<std::shared_ptr<Task>> spliced = Resolve(*reference);
            // A root has no parent list to be spliced into, so a single tree takes its place
            // directly, while none or several are put under a new Sequence.
            if (spliced.size() == 1) {
                root = spliced.front();
            } else {
                auto sequence = std::make_shared<Sequence>();
                sequence->children = std::move(spliced);
                root = sequence;
            }
        } else if (auto* parent = dynamic_cast<ParentTask*>(root.get())) {
            Splice(*parent);
        }
        paths.pop_back();
        return root;
    }
};

}  // namespace

// Names must match exactly, including case. A value that is not a string throws a JSON exception,
// to which Make adds the class and field.
TaskStatus FieldReader<TaskStatus>::Read(const nlohmann::json& j) {
    const std::string name = j.get<std::string>();
    if (name == "Success") return TaskStatus::Success;
    if (name == "Failure") return TaskStatus::Failure;
    if (name == "Running") return TaskStatus::Running;
    if (name == "Inactive") return TaskStatus::Inactive;
    throw TreeFormatError("no task status \"" + name + "\"");
}

std::shared_ptr<const TreeAsset> ParseTreeAsset(std::string path, std::string_view text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw TreeFormatError("tree \"" + path + "\": " + e.what());
    }
    if (!j.is_object() || !j.contains("root")) throw TreeFormatError("tree \"" + path + "\": no \"root\"");
    auto asset = std::make_shared<TreeAsset>();
    asset->root = ParseTaskData(path, j.at("root"));
    asset->variables = j.value("variables", nlohmann::json::object());
    // Moved last, since the parse above still needs the path for its messages.
    asset->path = std::move(path);
    return asset;
}

std::string TreeFileKey(std::string_view path) { return "trees/" + std::string(path) + ".json"; }

TaskRegistry::TaskInfo& TaskRegistry::Add(std::string name, std::function<std::shared_ptr<Task>()> make, bool isParent) {
    // The lookup must come before name is moved from. Adding a name again reuses its entry: make
    // and isParent are replaced, while fields registered earlier stay.
    TaskInfo& info = TaskTable()[name];
    info.name = std::move(name);
    info.make = std::move(make);
    info.isParent = isParent;
    return info;
}

const TaskRegistry::TaskInfo* TaskRegistry::Find(std::string_view name) {
    const auto it = TaskTable().find(name);
    return it == TaskTable().end() ? nullptr : &it->second;
}

std::vector<std::string> TaskRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, info] : TaskTable()) names.push_back(name);
    return names;
}

// A fresh TreeBuilding for each call keeps the path stack from leaking between builds. Variables
// added before an exception remain in the tree.
std::shared_ptr<Task> BuildTree(const TreeAsset& asset, BehaviourTree& tree) {
    TreeBuilding building{tree, {}};
    return building.BuildAsset(asset);
}

}  // namespace Host::BehaviourTrees

HOST_REGISTER_TASK(Host::BehaviourTrees::Sequence, "Sequence");
HOST_REGISTER_TASK(Host::BehaviourTrees::Selector, "Selector");
HOST_REGISTER_TASK(Host::BehaviourTrees::PrioritySelector, "PrioritySelector");
HOST_REGISTER_TASK(Host::BehaviourTrees::Parallel, "Parallel");
// Tree files can set just these three fields; those left out keep the defaults in the class. The
// other nodes registered here name no fields, so Make refuses any entry in their "fields".
HOST_REGISTER_TASK(Host::BehaviourTrees::Repeater, "Repeater")
    .Field("count", &Host::BehaviourTrees::Repeater::count)
    .Field("repeatForever", &Host::BehaviourTrees::Repeater::repeatForever)
    .Field("endOnFailure", &Host::BehaviourTrees::Repeater::endOnFailure);
HOST_REGISTER_TASK(Host::BehaviourTrees::Inverter, "Inverter");
