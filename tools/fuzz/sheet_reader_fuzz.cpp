// Any bytes as a sheet document: the reader reads them or refuses them with its own data error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/log/Log.h"
#include "tests/game/data/sheets/SheetFuzzRow.h"
#include "tools/fuzz/FuzzTarget.h"

using namespace Framework::Data;

RPG_FUZZ_TARGET(sheet_reader) {
    static const auto serializer = [] {
        Host::Log::SetEnabled(false);  // every refused document logs; the volume would drown the run
        auto registry = std::make_shared<RowTypeRegistry>();
        registry->Register<SheetFuzz::FuzzRow>();
        return std::make_shared<RSDSerializerDefaultLit>(registry);
    }();
    RSDAsset asset("Fuzz", {{"Rows", "Framework.FuzzRow"}}, std::string(reinterpret_cast<const char*>(data), size));
    try {
        if (asset.Init(serializer))
            for (const auto& row : asset.GetSheet<SheetFuzz::FuzzRow>())
                if (!row->Curve.Empty()) (void)row->Curve.Calculate(1.f, 1);
    } catch (const SheetDataError&) {
    }
    return 0;
}
