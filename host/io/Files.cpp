#include "host/io/Files.h"

#include <cstdlib>

#include "host/core/Engine.h"
#include "host/io/FolderFileSource.h"

namespace Host::Files {
namespace {

std::shared_ptr<IFileSource>& Current() {
    static std::shared_ptr<IFileSource> current;
    return current;
}

// The only tie to the engine: its reset puts the default source back.
void JoinEngineReset() {
    static const bool joined = [] {
        Engine::AddResetListener("files", [] { Files::Reset(); });
        return true;
    }();
    (void)joined;
}

}  // namespace

void SetSource(std::shared_ptr<IFileSource> source) {
    JoinEngineReset();
    Current() = std::move(source);
}

std::shared_ptr<IFileSource> Source() {
    JoinEngineReset();
    auto& current = Current();
    if (!current) current = std::make_shared<FolderFileSource>(DefaultDataRoot());
    return current;
}

void SetDataRoot(std::filesystem::path root) { SetSource(std::make_shared<FolderFileSource>(std::move(root))); }

std::filesystem::path DefaultDataRoot() {
    if (const char* data = std::getenv("RPG_DATA_DIR"); data && *data) return data;
    return "data";
}

void Reset() { Current().reset(); }

}  // namespace Host::Files
