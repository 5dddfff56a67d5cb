#pragma once
// The one data root: every file of data/ (templates, sheets, later skeletons, maps, texts) is read
// through the current source. By default it is the folder $RPG_DATA_DIR, else ./data; the program
// sets it from --data, tests set a MemoryFileSource. The engine's reset goes back to the default.

#include <filesystem>
#include <memory>

#include "host/io/FileSource.h"

namespace Host::Files {

// Main thread only. Null goes back to the default.
void SetSource(std::shared_ptr<IFileSource> source);
std::shared_ptr<IFileSource> Source();
// SetSource of a folder source over `root`.
void SetDataRoot(std::filesystem::path root);
// $RPG_DATA_DIR, else "data" (relative to the working folder).
std::filesystem::path DefaultDataRoot();
void Reset();

}  // namespace Host::Files
