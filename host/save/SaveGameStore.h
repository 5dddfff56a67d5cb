#pragma once
// The save-game store: named files in the game's data folder, each holding one JSON root written
// through a settings record (formatter, encode flag, password). Every write goes through the file
// source's atomic write, so a crash leaves the old file or the new one; encoded files use
// SaveCipher. The decoded text of a save holds the player's user id: nothing here logs it.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "host/io/FileSource.h"
#include "host/save/SaveCipher.h"

namespace Host::SaveGame {

enum class SaveFormatter { Json };

struct SaveSettings {
    SaveFormatter formatter = SaveFormatter::Json;
    bool encode = false;
    std::string password;  // 32 hex digits when encode is on
    int saveVersion = 0;   // what the cipher binds: a file of another version does not decode
};

// The operations a test can make fail (FailNext): a write, copy (Link is one) or move (Replace
// is one), a delete, or the flush to disk inside a write.
enum class StoreOp { Write, Copy, Move, Delete, Fsync };

class SaveStore {
public:
    static bool Exists(std::string_view name);
    // A missing file is no error.
    static void Delete(std::string_view name);
    // Replaces `to` with the bytes of `from` atomically; nothing when `from` is missing.
    static void Copy(std::string_view from, std::string_view to);
    // Renames; nothing when `from` is missing; a taken `to` is a FileError (Exists).
    static void Move(std::string_view from, std::string_view to);
    // Renames `from` over `to` in one step; false when `from` is missing.
    static bool Replace(std::string_view from, std::string_view to);
    // A copy of `from` as `to` without copying the bytes: a second name for them (the file source's
    // Link), replacing a file there; false when `from` is missing. Only for a copy taken just
    // before `from` is replaced by a write, which renames a new file over it: the store never
    // writes a file in place, so the copy keeps the old bytes.
    static bool Link(std::string_view from, std::string_view to);

    // While one is alive, the writes, copies, replaces and deletes leave the folder's flush to it:
    // Commit flushes the folder once, so that all of them last a power cut, where each would
    // flush it on its own. Each step alone leaves the folder whole. A batch that ends without a
    // commit (an error on the way) flushes what was done, ignoring errors. Batches may nest; the
    // outermost flushes.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Commit();
    };

    // Serializes `root` (keys in their order) and replaces `name` with it, encoded when the
    // settings say so.
    static void Write(std::string_view name, const nlohmann::ordered_json& root, const SaveSettings& settings);
    // The same with the JSON text already written (compact, as `Write` dumps it).
    static void WriteText(std::string_view name, std::string_view text, const SaveSettings& settings);
    // FileError for I/O; SaveDecodeError when the bytes are not a save of these settings (bad
    // cipher text, bad JSON, nested too deep): the message names the file, never its content.
    static nlohmann::ordered_json Read(std::string_view name, const SaveSettings& settings);
    // The decoded JSON text of a file.
    static std::string ReadText(std::string_view name, const SaveSettings& settings);
    // The bytes as stored.
    static std::string ReadRaw(std::string_view name);
    // Decoding of bytes held in memory (a copy, a download), with the same errors as Read.
    static nlohmann::ordered_json Parse(std::string_view text, std::string_view what);
    // Names of the files in the folder, sorted; the write temporaries (".name.XXXXXX") left by a
    // crash are not listed.
    static std::vector<std::string> List();
    // Deletes write temporaries a crash left behind (".Save-2.a1B2c3": a name the store writes and
    // the temporary's six-character suffix), never another dot-file; returns how many.
    static int RemoveLeftoverTemporaries();

    // The game's data folder: $XDG_DATA_HOME/side-view-rpg, else ~/.local/share/side-view-rpg.
    static std::filesystem::path Folder();
    static void SetFolder(std::filesystem::path folder);
    // Tests: a MemoryFileSource instead of the folder.
    static void SetSource(std::shared_ptr<IFileSource> source);
    static std::shared_ptr<IFileSource> Source();

    // Test seam: the next operation of that kind fails with a FileError of that system error
    // number (ENOSPC: a full disk), once.
    static void FailNext(StoreOp op, int errorCode);
    // Test seam: called before and after each operation ("before-write", "after-copy", ...) and
    // at the steps inside one ("fsync", "rename", "link", "replace", "fsync-folder"), with the
    // file name (the folder's for a batch's flush). It may end the process, for crash tests.
    using StepHook = std::function<void(std::string_view step, std::string_view name)>;
    static void SetStepHook(StepHook hook);

    // Back to start-up: the default folder, no seams.
    static void Reset();
};

// A full disk or an exhausted quota (ENOSPC, EDQUOT), wherever the error came from.
bool IsDiskFull(const std::exception& error);

// For logs about a text that must not be shown: its length and a short hash.
std::string DescribeWithoutContent(std::string_view text);

}  // namespace Host::SaveGame
