// Every creatable type of every layer keeps every declared field through a copy, as a template's
// copies do: each field is set through its data setter to a value other than its default, the
// object is instantiated, and each field's getter on the copy must read what the original reads.
// A hand-written copy constructor that forgets a field fails here.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/core/Engine.h"
#include "host/core/GameObject.h"
#include "host/core/Objects.h"
#include "host/core/Scene.h"
#include "host/core/TypeFields.h"
#include "host/log/Log.h"
#include "host/templates/TemplateRegistry.h"

namespace {

using nlohmann::json;

// Fields no generated value can change, by "Type.field" of the declaring type, with the reason.
const std::map<std::string, std::string>& Skipped() {
    static const std::map<std::string, std::string> skipped = {
        // Three page handles in a fixed row: the generator's values are lists of a new length,
        // which a fixed row cannot take; the menu layouts test opens a book with its three pages.
        {"ChargeMasteryView.pages", "a fixed row of three handles"},
    };
    return skipped;
}

// Values the generator can't guess (names of enumerators or classes), by "Type.field" of the
// declaring type; tried before the generated ones.
const std::map<std::string, json>& KnownValues() {
    static const std::map<std::string, json> values = {
        {"MachineBehaviour._startingState", "MachineState"},
        {"ImmuneStatusType._type", "Stun"},
        {"ImmuneStatusTagThreshold._statusPoints", json::array({{{"_statusType", "Stun"}, {"_point", 2}}})},
        {"ImmuneStatusTypes._type", json::array({"Stun"})},
        {"StatusEngine._immuneStatuses", json::array({"Stun"})},
        {"Rigidbody2D.bodyType", "Kinematic"},
        {"CapsuleCollider2D.direction", "Horizontal"},
        {"DamageProtectionShield._damageType", "MAGIC"},
        {"CastOnHit._triggerStatus", "Stun"},
        {"CastOnStatus._statusType", "Stun"},
        {"IgnoreTaskOnStatus._statusType", "Stun"},
        {"RandomDatabase.ShopChest", {{"openShopChest", {{"Rare", 2.5}}}, {"freeShopChest", {{"Normal", 1.0}}}}},
        // A fixed row of six boxes: a list of its length, each at the targets' child.
        {"WeaponMasteryTutorialView.boxes", json::array({"CopyTargets", "CopyTargets", "CopyTargets", "CopyTargets", "CopyTargets", "CopyTargets"})},
        {"MenuActorReposition.Profiles", json::array({{{"Character", 2}, {"LocalPos", {1.5, 0, 0}}}})},
        {"FirebaseRemoteConfigAsset.currentConfigs", json::array({json::array({"Xmas_Enabled", "True"})})},
        {"AffixOperationView.materialCosts",
         json::array({{{"rarity", "Rare"}, {"costs", json::array({{{"type", "Chaos"}, {"amount", 2}}})}}})},
        {"CraftingView.tabs", json::array({{{"tabId", "Weapon"}, {"subTabs", json::array({"Orb"})}}})},
        {"GoldShopView.DataItems", json::array({{{"Image", "a/b"}, {"Amount", 10}, {"BonusAmount", 2}, {"Price", 1.5}}})},
        {"MaterialShopView.DataItems", json::array({{{"Image", "a/b"}, {"MaterialType", "Chaos"}, {"Amount", 3}, {"Price", 12.5}}})},
        {"BoosterShopView.DataItems", json::array({{{"Id", "Gold"}, {"Image", "a/b"}, {"Amount", 10}, {"BonusAmount", 5}, {"Price", 90}}})},
        {"CharacterSelectionView.Characters",
         json::array({{{"characterBox", "Heroes/Witch"}, {"characterType", "Witch"}, {"bioKey", "WitchBio"},
                       {"weapons", json::array({{{"weaponSprite", "s"}, {"weaponKey", "k"}, {"weaponDesc", "d"}}})}}})},
    };
    return values;
}

// A template holding one of every addable type, and a child of that name in each checked
// object: template-key fields name it, handle fields to components point at the child.
constexpr const char* kTargets = "CopyTargets";

void AddEveryType(Host::GameObject& object) {
    Host::TypeRegistry::ForEach([&](const Host::TypeInfo& info) {
        if (info.create) object.AddComponent(info.type);
    });
}

// The entry of `table` for `field` on `info` or on the base that declares it.
template <class V>
const V* Lookup(const std::map<std::string, V>& table, const Host::TypeInfo& info, const std::string& field) {
    if (auto it = table.find(info.shortName + "." + field); it != table.end()) return &it->second;
    for (std::type_index base : info.bases) {
        if (const Host::TypeInfo* baseInfo = Host::TypeRegistry::Find(base)) {
            if (const V* found = Lookup(table, *baseInfo, field)) return found;
        }
    }
    return nullptr;
}

// Values to try in place of `current`, most telling first. Containers grow by one element of the
// shape they already hold; objects change every member at once, then one at a time.
std::vector<json> Candidates(const json& current);

json Changed(const json& current) {
    std::vector<json> candidates = Candidates(current);
    return candidates.empty() ? current : candidates.front();
}

std::vector<json> Candidates(const json& current) {
    switch (current.type()) {
        case json::value_t::boolean: return {!current.get<bool>()};
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: {
            const auto v = current.get<long long>();
            return {v + 1, v - 1, v + 2, 1, 0};
        }
        case json::value_t::number_float: {
            const double v = current.get<double>();
            return {v + 1.25, v - 0.25, v + 0.25, 0.5, 0.75, 2.5};
        }
        case json::value_t::string: {
            const auto s = current.get<std::string>();
            return {s + "x", "x", "", kTargets, 1};
        }
        case json::value_t::array: {
            if (current.empty()) {
                // The last: one authored call, a method of a component on the targets child.
                const json call = {{"target", kTargets}, {"component", "CastOnCountingAttack"}, {"method", "ReswapSkill"}};
                return {json::array({1}), json::array({1.5}), json::array({"x"}), json::array({""}),
                        json::array({true}), json::array({json::object()}), json::array({json::array({1})}), json::array({kTargets}),
                        json::array({call})};
            }
            json grown = current;
            grown.push_back(current.back());
            json changedLast = current;
            changedLast.back() = Changed(current.back());
            json grownChanged = current;
            grownChanged.push_back(Changed(current.back()));
            return {grownChanged, grown, changedLast};
        }
        case json::value_t::object: {
            std::vector<json> out;
            json all = current;
            for (auto& [key, value] : all.items()) value = Changed(value);
            out.push_back(all);
            for (const auto& [key, value] : current.items()) {
                for (const json& candidate : Candidates(value)) {
                    json one = current;
                    one[key] = candidate;
                    out.push_back(one);
                }
            }
            return out;
        }
        case json::value_t::null:
            // Handle fields read null and take a path from the root; "" is the root itself.
            return {"", kTargets, true, 1, 1.5, "x", json::object(), json::array({1}), json::array({""})};
        default: return {};
    }
}

struct Outcome {
    std::vector<std::string> unchangeable;  // "Type.field: last error"
    std::vector<std::string> dropped;       // "Type.field: original vs copy"
};

void CheckType(const Host::TypeInfo& info, Outcome& outcome) {
    Host::GameObject& root = Host::GameObject::Create(info.shortName, Host::Scenes::Assets());
    Host::Component* component = root.AddComponent(info.type);
    if (!component) {
        const std::string key = info.shortName + ".*";
        if (!Skipped().contains(key)) outcome.unchangeable.push_back(key + ": cannot be added to an object");
        return;
    }
    const Host::FieldContext context{&root};
    std::vector<const Host::FieldInfo*> fields;
    Host::TypeRegistry::ForEachField(info.type, [&](const Host::FieldInfo& field) { fields.push_back(&field); });
    Host::GameObject* targets = nullptr;
    for (const Host::FieldInfo* field : fields) {
        // Handles may need a component the bare object lacks: the targets child has them all.
        if (field->remap && !targets) {
            targets = &Host::GameObject::CreateWithRect(kTargets, &root.transform());
            AddEveryType(*targets);
        }
        const json before = field->get(*component);
        std::vector<json> candidates = Candidates(before);
        if (const json* known = Lookup(KnownValues(), info, field->name)) candidates.insert(candidates.begin(), *known);
        std::string lastError = "every value read back as the default";
        bool changed = false;
        for (std::size_t i = 0; i < candidates.size() && !changed; ++i) {
            try {
                field->set(*component, candidates[i], context);
            } catch (const std::exception& e) {
                lastError = e.what();
                continue;
            }
            const json after = field->get(*component);
            changed = after != before;
            // An empty value that took a shape (null read back as an object): change that shape.
            if (!changed && before.is_null() && (after.is_object() || after.is_array()) && !after.empty()) {
                for (const json& grown : Candidates(after)) candidates.push_back(grown);
            }
        }
        if (!changed && !Lookup(Skipped(), info, field->name)) {
            outcome.unchangeable.push_back(info.shortName + "." + field->name + " (" + before.dump() + "): " + lastError);
        }
    }
    Host::GameObject& copy = Host::Instantiate(root, Host::Scenes::Assets());
    Host::Component* copied = nullptr;
    for (int i = 0; i < copy.componentCount(); ++i) {
        if (std::type_index(typeid(copy.componentAt(i))) == info.type) copied = &copy.componentAt(i);
    }
    ASSERT_NE(copied, nullptr) << info.fullName << " was not copied";
    for (const Host::FieldInfo* field : fields) {
        const json original = field->get(*component);
        const json copyValue = field->get(*copied);
        if (original != copyValue) {
            outcome.dropped.push_back(info.shortName + "." + field->name + ": " + original.dump() + " vs " +
                                      copyValue.dump());
        }
    }
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

TEST(TypeRegistryCopyTest, EveryDeclaredFieldSurvivesACopy) {
    Host::Log::SetConsoleLevel(Host::LogLevel::Exception);
    Host::Engine::Reset();
    Host::TemplateRegistry::Register(kTargets, [](Host::GameObject& root) { AddEveryType(root); });
    Outcome outcome;
    int checked = 0;
    std::vector<std::string> uncopyable;
    Host::TypeRegistry::ForEach([&](const Host::TypeInfo& info) {
        if (info.create && !info.clone && !Skipped().contains(info.shortName + ".*")) uncopyable.push_back(info.shortName);
        if (!info.create || !info.clone) return;
        ++checked;
        CheckType(info, outcome);
    });
    Host::Engine::Reset();
    Host::Log::Reset();

    EXPECT_GT(checked, 0);
    // A template holding one of these loses it in every copy.
    EXPECT_TRUE(uncopyable.empty()) << "creatable types without a copy:\n" << Lines(uncopyable);
    EXPECT_TRUE(outcome.dropped.empty()) << "fields a copy loses:\n" << Lines(outcome.dropped);
    EXPECT_TRUE(outcome.unchangeable.empty())
        << "fields no generated value changes (find a value, or list them in Skipped() with the reason):\n"
        << Lines(outcome.unchangeable);
}

}  // namespace
