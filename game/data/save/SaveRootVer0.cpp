/*
 * Converts the whole save between its root object and JSON, as a tree (to_json, from_json) or
 * directly as text (WriteText). The one record list macro drives the names, both writers and the
 * reader, so a record added there reaches all of them in the same order. Both writers let an entry
 * of KeptRecords replace the typed record of the same key and put undeclared keys last; their
 * rules must change together to keep the outputs equal.
 */
#include "game/data/save/SaveRootVer0.h"

#include <algorithm>
#include <string_view>

#include "game/data/save/SaveJsonFields.h"
#include "game/data/save/SaveText.h"

namespace Framework::Save {

const std::vector<std::string_view>& SaveRootVer0::RecordNames() {
#define FRAMEWORK_SAVE_ROOT_NAME(name) #name,
    // The macro turns each record into a string literal and a comma. The views point at those
    // literals, so they stay valid for the whole run.
    static const std::vector<std::string_view> names{FRAMEWORK_SAVE_ROOT_RECORDS(FRAMEWORK_SAVE_ROOT_NAME)};
#undef FRAMEWORK_SAVE_ROOT_NAME
    return names;
}

bool SaveRootVer0::IsRecordName(std::string_view key) {
    const auto& names = RecordNames();
    return std::find(names.begin(), names.end(), key) != names.end();
}

void to_json(Json& j, const SaveRootVer0& root) {
    j = Json::object();
    const Json& kept = root.KeptRecords;
    auto write = [&](const char* key, const auto& record) {
        // If KeptRecords holds "TowerSave", that value is written at TowerSave's usual place and
        // root.TowerSave is ignored.
        if (auto it = kept.find(key); it != kept.end()) j[key] = *it;
        else WriteField(j, key, record);
    };
#define FRAMEWORK_SAVE_ROOT_WRITE(name) write(#name, root.name);
    FRAMEWORK_SAVE_ROOT_RECORDS(FRAMEWORK_SAVE_ROOT_WRITE)
#undef FRAMEWORK_SAVE_ROOT_WRITE
    for (const auto& [key, value] : kept.items())
        if (!SaveRootVer0::IsRecordName(key)) j[key] = value;
}

void WriteText(SaveTextWriter& writer, const SaveRootVer0& root) {
    const Json& kept = root.KeptRecords;
    bool first = true;
    writer.OpenObject();
    // Lengths first: the library's search compares the text of every kept name against each record's.
    auto keptAs = [&kept](std::string_view key) -> const Json* {
        // get_ref throws on a value that is not an object, so such a KeptRecords counts as holding
        // nothing.
        if (!kept.is_object()) return nullptr;
        for (const auto& [name, value] : kept.get_ref<const Json::object_t&>())
            if (std::string_view(name) == key) return &value;
        return nullptr;
    };
    auto write = [&](const char* key, const auto& record) {
        writer.Key(key, first);
        if (const Json* value = keptAs(key)) writer.Dump(*value);
        else writer.WriteField(record);
    };
#define FRAMEWORK_SAVE_ROOT_WRITE(name) write(#name, root.name);
    FRAMEWORK_SAVE_ROOT_RECORDS(FRAMEWORK_SAVE_ROOT_WRITE)
#undef FRAMEWORK_SAVE_ROOT_WRITE
    for (const auto& [key, value] : kept.items()) {
        // These were already written in their own place; in plain text a second write would repeat
        // the key, where the tree would only assign it again.
        if (SaveRootVer0::IsRecordName(key)) continue;
        writer.Key(key, first);
        writer.Dump(value);
    }
    writer.CloseObject();
}

void from_json(const Json& j, SaveRootVer0& root) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "SaveRootVer0 must be an object", &j);
    FieldCursor records(j);
// A record that is missing or null is skipped, so root keeps what it held before the call.
#define FRAMEWORK_SAVE_ROOT_READ(name) ReadField(records, #name, root.name);
    FRAMEWORK_SAVE_ROOT_RECORDS(FRAMEWORK_SAVE_ROOT_READ)
#undef FRAMEWORK_SAVE_ROOT_READ
    // Files of the one-hero era name the hero in the profile record itself; the merge into the
    // per-hero layout needs those names, so they are read (and never written).
    if (auto info = j.find("PlayerInfoSave"); info != j.end() && info->is_object()) {
        ReadField(*info, "Name", root.PlayerInfoSave.Name);
        ReadField(*info, "AvatarName", root.PlayerInfoSave.AvatarName);
    }
    // Records of a newer build travel on as they are.
    root.KeptRecords = Json::object();
    // Declared keys stay out of KeptRecords: a copy there would win over the typed record on the
    // next write and undo changes made since loading.
    for (const auto& [key, value] : j.items())
        if (!SaveRootVer0::IsRecordName(key)) root.KeptRecords[key] = value;
}

}  // namespace Framework::Save
