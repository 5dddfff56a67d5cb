#include "game/hub/save/KeptSaveRecords.h"

namespace Framework::Save {

void KeptSaveRecords::Keep(Json fileRoot, std::set<std::string> loaded) {
    read_ = fileRoot.is_object() ? std::move(fileRoot) : Json::object();
    loaded_ = std::move(loaded);
}

void KeptSaveRecords::Clear() {
    read_ = Json::object();
    loaded_.clear();
}

bool KeptSaveRecords::IsKept(const std::string& key, const std::set<std::string>& saved) const {
    // A record both loaded and saved is live state now; anything else was never taken in, so
    // only what was read can be written.
    return !(loaded_.contains(key) && saved.contains(key));
}

std::vector<std::string> KeptSaveRecords::KeptNames(const std::set<std::string>& saved) const {
    std::vector<std::string> names;
    for (const auto& [key, value] : read_.items()) {
        (void)value;
        if (IsKept(key, saved)) names.push_back(key);
    }
    return names;
}

void KeptSaveRecords::PutBack(SaveRootVer0& root, const std::set<std::string>& saved) const {
    // Straight from the read tree: looking each kept name up again searched the whole root.
    for (const auto& [key, value] : read_.items())
        if (IsKept(key, saved)) root.KeptRecords[key] = value;
}

}  // namespace Framework::Save
