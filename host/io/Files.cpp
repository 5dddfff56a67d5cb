/*
 * Holds the current file source in one function-local slot that the setters, the reader and the
 * reset share. The lambda given to the slot builds a folder source over the default root, and the
 * installed service's reset hook calls Reset.
 */
#include "host/io/Files.h"

#include <cstdlib>

#include "host/core/Service.h"
#include "host/io/FolderFileSource.h"

namespace Host::Files {
namespace {

ServiceSlot<IFileSource>& Slot() {
    static ServiceSlot<IFileSource> slot([] { return std::make_shared<FolderFileSource>(DefaultDataRoot()); });
    return slot;
}

ServiceSpec FilesService() { return {.name = "files", .order = ServiceOrder::Services + 5, .reset = [] { Files::Reset(); }}; }
HOST_INSTALL_SERVICE(FilesService);

}  // namespace

void SetSource(std::shared_ptr<IFileSource> source) { Slot().Set(std::move(source)); }

std::shared_ptr<IFileSource> Source() { return Slot().Shared(); }

void SetDataRoot(std::filesystem::path root) { SetSource(std::make_shared<FolderFileSource>(std::move(root))); }

std::filesystem::path DefaultDataRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("RPG_DATA_DIR"); data && *data) return data;
    return "data";
}

void Reset() { Slot().Reset(); }

}  // namespace Host::Files
