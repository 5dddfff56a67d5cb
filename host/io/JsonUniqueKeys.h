#pragma once
// A reply that decides something (a receipt check) must not mean whatever the last copy of a
// repeated key says: such a document is refused as a whole.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/io/JsonText.h"

namespace Host::JsonText {

// As TryParse, and a document that holds a key twice in one object is discarded too.
template <class Json = nlohmann::ordered_json>
Json TryParseUniqueKeys(std::string_view text, std::string_view what, std::size_t maxDepth = kMaxDepth) {
    CheckDepth(text, what, maxDepth);
    using Event = typename Json::parse_event_t;
    std::vector<std::set<std::string>> open;  // the keys of each object being read
    bool duplicate = false;
    Json doc = Json::parse(
        text.begin(), text.end(),
        [&](int, Event event, Json& parsed) {
            if (event == Event::object_start) {
                open.emplace_back();
            } else if (event == Event::object_end && !open.empty()) {
                open.pop_back();
            } else if (event == Event::key && !open.empty() &&
                       !open.back().insert(parsed.template get<std::string>()).second) {
                duplicate = true;
            }
            return true;
        },
        false);
    return duplicate ? Json(nlohmann::json::value_t::discarded) : doc;
}

}  // namespace Host::JsonText
