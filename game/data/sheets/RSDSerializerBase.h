#pragma once
// What the two sheet serializers share: the registry of row classes and the converter that fills
// rows, either the game's converter at compile time or a run-time IRSDConverter.

#include <memory>

#include "game/data/sheets/IRSDConverter.h"
#include "game/data/sheets/IRSDSerializer.h"
#include "game/data/sheets/RowTypeRegistry.h"

namespace Framework::Data {

class RSDSerializerBase : public IRSDSerializer {
public:
    const RowType* ResolveClass(std::string_view fullName) const override { return registry_->Find(fullName); }
    const RowType* ResolveClass(std::type_index type) const override { return registry_->Find(type); }

    // The converter given (or created) at construction; null for the game's converter.
    const std::shared_ptr<const IRSDConverter>& Converter() const { return converter_; }

protected:
    // The game's converter, at compile time. A null registry is an empty one.
    explicit RSDSerializerBase(std::shared_ptr<const RowTypeRegistry> registry);
    // A null converter logs "[<serializerName>] Creating default converter 'RSDConverterDefault' ..."
    // and uses a new RSDConverterDefault; RSDConverterStagehostAOT keeps the compile-time path.
    RSDSerializerBase(std::shared_ptr<const RowTypeRegistry> registry, std::shared_ptr<const IRSDConverter> converter,
                      std::string_view serializerName);

    const RowTypeRegistry& Registry() const { return *registry_; }
    // Null when rows are filled by the game's converter at compile time.
    const IRSDConverter* RuntimeConverter() const { return runtime_; }

private:
    std::shared_ptr<const RowTypeRegistry> registry_;
    std::shared_ptr<const IRSDConverter> converter_;
    const IRSDConverter* runtime_ = nullptr;
};

}  // namespace Framework::Data
