/*
 * Sets up what the sheet serializers share, so that the registry can be dereferenced unchecked and
 * the choice between run-time and compile-time conversion is settled once, at construction.
 */
#include "game/data/sheets/RSDSerializerBase.h"

#include "game/data/sheets/RSDConverterDefault.h"
#include "game/data/sheets/RSDConverterStagehostAOT.h"
#include "host/log/Log.h"

namespace Framework::Data {

RSDSerializerBase::RSDSerializerBase(std::shared_ptr<const RowTypeRegistry> registry)
    : registry_(std::move(registry)) {
    if (!registry_) registry_ = std::make_shared<RowTypeRegistry>();
}

RSDSerializerBase::RSDSerializerBase(std::shared_ptr<const RowTypeRegistry> registry,
                                     std::shared_ptr<const IRSDConverter> converter, std::string_view serializerName)
    : RSDSerializerBase(std::move(registry)) {
    if (!converter) {
        std::string text = "[";
        text.append(serializerName).append("] Creating default converter 'RSDConverterDefault' ...");
        Host::Log::Info(text);
        converter = std::make_shared<RSDConverterDefault>();
    }
    // Must be stored before runtime_ is set: runtime_ is a plain pointer to the object that
    // converter_ keeps alive. It stays null for RSDConverterStagehostAOT and classes derived from
    // it.
    converter_ = std::move(converter);
    // The game's converter has a faster form of the same rules: per member type, at compile time.
    if (!dynamic_cast<const RSDConverterStagehostAOT*>(converter_.get())) runtime_ = converter_.get();
}

}  // namespace Framework::Data
