#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/features/items/Affixes.h"

namespace Framework::Progression {

// An affix known only by its id and saved values, until costume and pet affixes have their rows.
class StoredAffix : public Items::BaseAffix {
public:
    StoredAffix(std::string id, std::vector<std::string> values) : BaseAffix(std::move(id), "", ""), values_(std::move(values)) {}
    std::vector<std::string> SerializedValues() const override { return values_; }
    Items::AffixPtr Clone() const override { return std::make_shared<StoredAffix>(*this); }
    void OnLocalizing(Items::SystemLanguage) override {}

private:
    std::vector<std::string> values_;
};

}  // namespace Framework::Progression
