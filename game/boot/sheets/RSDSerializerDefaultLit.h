#pragma once
// The game's sheet serializer: reads the JSON document (member order kept) and fills rows of the
// registered row classes with the game's cell converter.

#include <memory>

#include "game/boot/sheets/IRSDSerializer.h"
#include "game/boot/sheets/RowTypeRegistry.h"

namespace Framework::Data {

class RSDSerializerDefaultLit : public IRSDSerializer {
public:
    explicit RSDSerializerDefaultLit(std::shared_ptr<const RowTypeRegistry> registry);

    ParsedSheets Deserialize(std::vector<RSDSheetDesc>& descriptions, std::string_view json) const override;
    const RowType* ResolveClass(std::string_view fullName) const override { return registry_->Find(fullName); }
    const RowType* ResolveClass(std::type_index type) const override { return registry_->Find(type); }

private:
    std::shared_ptr<const RowTypeRegistry> registry_;
};

}  // namespace Framework::Data
