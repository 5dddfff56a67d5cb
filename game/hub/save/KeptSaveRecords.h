#pragma once
// What the last load read but no feature of this build both loads and saves: those records go
// back into every save exactly as they were read, so a file from the server, an older build or a
// newer one keeps every record it holds until its feature's loader and saver exist.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/save/SaveRootVer0.h"

namespace Framework::Save {

class KeptSaveRecords {
public:
    // After a load: the file's root as read (null for a first load, which keeps nothing) and the
    // records a loader took. A record whose loader failed counts as not taken.
    void Keep(Json fileRoot, std::set<std::string> loaded);
    void Clear();

    // Into a fresh root after the savers ran: every kept record that no loader took, or that no
    // saver wrote, is written as it was read.
    void PutBack(SaveRootVer0& root, const std::set<std::string>& saved) const;

    // The records that will be written as read when the given savers run (for logs and tests).
    std::vector<std::string> KeptNames(const std::set<std::string>& saved) const;

private:
    bool IsKept(const std::string& key, const std::set<std::string>& saved) const;

    Json read_ = Json::object();
    std::set<std::string> loaded_;
};

}  // namespace Framework::Save
