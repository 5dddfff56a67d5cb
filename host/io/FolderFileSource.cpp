/*
 * Maps relative paths onto a root folder and does the file work with POSIX calls, turning failures
 * into FileError with a kind and the full path. Path arguments go through Files::CheckPath before
 * the disk is touched. Changes to a file's name (rename, link, unlink) end in AfterChange, which
 * flushes the parent folder unless the caller deferred it; SyncFolder then does that flush for a
 * whole batch. The step hook runs just before the disk operation it names, so a hook that throws
 * stops the work at that point.
 */
#include "host/io/FolderFileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Host {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Closes on every path out; a close that fails after a write is checked by hand instead.
struct Fd {
    // A negative value means there is nothing to close, which covers both a failed open and a
    // released descriptor.
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Gives up ownership: the destructor then sees -1 and doesn't close the same number a second
    // time, when it may already belong to another file.
    int Release() { return std::exchange(fd, -1); }
};

// Meant for a mode that already failed S_ISREG; the last return covers types the tests above don't
// name.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

// Loops because write may take fewer bytes than asked: with 10 bytes and a first result of 4, p
// moves on by 4 and left drops to 6. Empty content makes no call at all. Errors carry `where`,
// which WriteAtomic sets to the target, not the temporary name.
void WriteAll(int fd, std::string_view content, const std::string& where) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            const int error = errno;
            // A signal came before any byte was written, so the same range is tried again.
            if (error == EINTR) continue;
            throw FileError(FileErrorKind::Io, where, "cannot write: " + ErrnoText(error), error);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

// Only stores its arguments; the root needn't exist until an operation uses it.
FolderFileSource::FolderFileSource(std::filesystem::path root, std::size_t maxBytes)
    : root_(std::move(root)), maxBytes_(maxBytes) {}

std::filesystem::path FolderFileSource::Full(std::string_view path) const {
    // Joining an empty path would append a separator to the root, so the root is returned as it
    // is. Nothing is checked here; that is left to the calling operations.
    return path.empty() ? root_ : root_ / std::filesystem::path(std::string(path));
}

std::string FolderFileSource::Describe(std::string_view path) const { return Full(path).string(); }

// Opens, checks the type and size on the open descriptor, then reads to end of file. Using fstat
// rather than a second lookup by name means that the file checked is the file read, even if the
// name is replaced meanwhile.
std::string FolderFileSource::ReadText(std::string_view path, EmptyFile empty) const {
    Files::CheckPath(path);
    const std::string where = Describe(path);
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    Fd file(::open(where.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd < 0) {
        // errno is saved first, because building the message may make calls that change it.
        const int error = errno;
        throw FileError(error == ENOENT ? FileErrorKind::NotFound : FileErrorKind::Io, where,
                        "cannot open: " + ErrnoText(error), error);
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) throw FileError(FileErrorKind::Io, where, "cannot stat: " + ErrnoText(errno));
    if (!S_ISREG(info.st_mode)) throw FileError(FileErrorKind::NotRegularFile, where, KindOf(info.st_mode));
    const auto size = static_cast<std::size_t>(info.st_size);
    // Refused before the buffer is allocated, so an oversized file costs no memory.
    if (size > maxBytes_)
        throw FileError(FileErrorKind::TooLarge, where,
                        "is " + std::to_string(size) + " bytes, over the limit of " + std::to_string(maxBytes_));
    if (size == 0 && empty == EmptyFile::Refused) throw FileError(FileErrorKind::Empty, where, "is empty");

    // Read up to the cap plus one byte: a file that grows while we read is still bounded.
    std::string text;
    // The extra byte lets end of file show without growing the buffer: for 10 bytes the buffer
    // holds 11, the first read can return 10 and the next returns 0. With a size equal to the cap,
    // filling that extra byte proves the file has outgrown it.
    text.resize(std::min(size, maxBytes_) + 1);
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(FileErrorKind::Io, where, "cannot read: " + ErrnoText(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        // A full buffer within the cap means the file grew after fstat, so the buffer doubles: 11
        // becomes 22, but never more than the cap plus one. Once got passes the cap there is no
        // resize, the loop ends and the check below throws.
        if (got == text.size() && got <= maxBytes_) text.resize(std::min(text.size() * 2, maxBytes_ + 1));
    }
    if (got > maxBytes_)
        throw FileError(FileErrorKind::TooLarge, where, "grew over the limit of " + std::to_string(maxBytes_) + " bytes");
    // Cuts off the unused tail, which resize had filled with zero bytes.
    text.resize(got);
    // The first emptiness check used the size from fstat; this one catches a file truncated
    // between that call and the read.
    if (text.empty() && empty == EmptyFile::Refused) throw FileError(FileErrorKind::Empty, where, "is empty");
    return text;
}

// Answers false for a path that CheckPath refuses, for a failed stat and for anything but a
// regular file, such as a folder. stat follows symbolic links, so a link to a regular file counts.
bool FolderFileSource::Exists(std::string_view path) const {
    try {
        Files::CheckPath(path);
    } catch (const FileError&) {
        return false;
    }
    struct stat info {};
    return ::stat(Describe(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Returns bare file names, not paths, and doesn't descend into subfolders. An empty folder
// argument lists the root.
std::vector<std::string> FolderFileSource::List(std::string_view folder) const {
    Files::CheckPath(folder, true);
    const std::filesystem::path dir = Full(folder);
    std::error_code ec;
    std::vector<std::string> names;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        throw FileError(ec == std::errc::no_such_file_or_directory ? FileErrorKind::NotFound : FileErrorKind::Io,
                        dir.string(), "cannot list: " + ec.message());
    }
    for (const auto& entry : it) {
        std::error_code typeError;
        // With an error code passed in, an entry whose type can't be read gives false and is
        // skipped instead of ending the listing.
        if (entry.is_regular_file(typeError)) names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<FileEntry> FolderFileSource::ListWithWriteTimes(std::string_view folder) const {
    std::vector<FileEntry> entries;
    // Full only joins the names; List below checks the folder before anything is looked up on
    // disk.
    const std::filesystem::path dir = Full(folder);
    for (std::string& name : List(folder)) {
        struct stat info {};
        // A file removed between the listing and here is left out.
        if (::stat((dir / name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // The seconds and nanoseconds are added first and then cut to the system clock's own tick,
        // which may be coarser than a nanosecond.
        const auto since = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
        entries.push_back({std::move(name), std::chrono::system_clock::time_point(
                                                std::chrono::duration_cast<std::chrono::system_clock::duration>(since))});
    }
    return entries;
}

// Without a hook this does nothing. What the hook throws passes to the caller, after WriteAtomic
// has removed its temporary if the rename hasn't happened yet.
void FolderFileSource::Step(std::string_view step, std::string_view path) const {
    if (stepHook_) stepHook_(step, path);
}

std::optional<std::string_view> WriteTemporaryTarget(std::string_view name) {
    constexpr std::size_t kSuffix = 6;
    // The shortest match has 9 characters, as in ".a.AbC123": a dot, a name of at least one
    // character, a dot and six more. The length test comes first, so the index of the second dot
    // can't wrap below zero.
    if (name.size() < 2 + kSuffix + 1 || name.front() != '.' || name[name.size() - kSuffix - 1] != '.')
        return std::nullopt;
    const std::string_view suffix = name.substr(name.size() - kSuffix);
    if (!std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    // Drops the leading dot and the seven characters at the end: for ".a.AbC123" that is substr(1,
    // 1), or "a". The result views the caller's string and is valid only as long as that string
    // is.
    return name.substr(1, name.size() - kSuffix - 2);
}

// Writes a temporary, flushes it, closes it and renames it over the target, in that order. A
// reader of the target finds either the old content or the whole new one, never a part.
void FolderFileSource::WriteAtomic(std::string_view path, std::string_view content, FolderSync sync) {
    Files::CheckPath(path);
    const std::filesystem::path target = Full(path);
    const std::string where = target.string();
    const std::filesystem::path folder = target.parent_path();

    // A unique name in the same folder: two writers never share a temporary, and the rename
    // stays on one file system.
    std::string tempName = ".";
    // The pattern mkostemp needs, and the form WriteTemporaryTarget recognises, so the two must
    // change together.
    tempName.append(target.filename().string()).append(".XXXXXX");
    std::string temp = (folder / tempName).string();
    int made = ::mkostemp(temp.data(), O_CLOEXEC);
    if (made < 0 && errno == ENOENT) {
        // The folder is made only when it is missing: a write into one that exists asks nothing more.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw FileError(FileErrorKind::Io, folder.string(), "cannot make the folder: " + ec.message(), ec.value());
        // mkostemp writes into its argument, so the second try starts from a fresh pattern.
        temp = (folder / tempName).string();
        made = ::mkostemp(temp.data(), O_CLOEXEC);
    }
    Fd file(made);
    if (file.fd < 0) {
        const int error = errno;
        throw FileError(FileErrorKind::Io, where, "cannot make a temporary file: " + ErrnoText(error), error);
    }
    try {
        Step("write", path);
        WriteAll(file.fd, content, where);
        Step("fsync", path);
        // The bytes must be on disk before the rename; otherwise a crash could leave the target's
        // name on a file whose content was never stored.
        if (::fsync(file.fd) != 0) {
            const int error = errno;
            throw FileError(FileErrorKind::Io, where, "cannot flush to disk: " + ErrnoText(error), error);
        }
        // close can report a write the disk refused late (network and quota file systems).
        if (::close(file.Release()) != 0) {
            const int error = errno;
            throw FileError(FileErrorKind::Io, where, "cannot close: " + ErrnoText(error), error);
        }
        Step("rename", path);
        // rename swaps the name in one step and replaces an existing target.
        if (::rename(temp.c_str(), where.c_str()) != 0) {
            const int error = errno;
            throw FileError(FileErrorKind::Io, where, "cannot replace: " + ErrnoText(error), error);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        // The rename is the last step of the block, so whatever failed, the target still has its
        // former content.
        throw;
    }
    // Outside the block because the temporary's name is gone by now. If this throws, the new
    // content is already in place and only its lasting through a crash is in doubt.
    AfterChange(path, folder, sync);
}

// A rename, link or removal lasts only once the folder's entries are on disk.
void FolderFileSource::AfterChange(std::string_view path, const std::filesystem::path& folder, FolderSync sync) const {
    // The caller takes on the flush, for instance with one SyncFolder after many writes to the
    // same folder.
    if (sync == FolderSync::Deferred) return;
    Step("fsync-folder", path);
    FlushFolder(folder);
}

void FolderFileSource::SyncFolder(std::string_view folder) {
    Files::CheckPath(folder, true);
    Step("fsync-folder", folder);
    FlushFolder(Full(folder));
}

void FolderFileSource::FlushFolder(const std::filesystem::path& folder) const {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) {
        const int error = errno;
        throw FileError(FileErrorKind::Io, folder.string(), "cannot open the folder: " + ErrnoText(error), error);
    }
    // EINVAL and ENOTSUP mean that this file system can't flush a folder, which is accepted; other
    // errors, such as a failing disk, are thrown.
    if (::fsync(dir.fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        const int error = errno;
        throw FileError(FileErrorKind::Io, folder.string(), "cannot flush the folder to disk: " + ErrnoText(error), error);
    }
}

void FolderFileSource::Delete(std::string_view path, FolderSync sync) {
    Files::CheckPath(path);
    const std::filesystem::path target = Full(path);
    Step("delete", path);
    if (::unlink(target.c_str()) != 0) {
        const int error = errno;
        // A file that is already gone is success, so a delete can be repeated. Nothing changed, so
        // the folder isn't flushed either.
        if (error == ENOENT) return;
        throw FileError(FileErrorKind::Io, target.string(), "cannot delete: " + ErrnoText(error), error);
    }
    AfterChange(path, target.parent_path(), sync);
}

// Never overwrites: a taken target gives Exists and leaves both files alone. It has no sync
// parameter and always flushes at once.
void FolderFileSource::Move(std::string_view from, std::string_view to) {
    Files::CheckPath(from);
    Files::CheckPath(to);
    const std::string source = Describe(from);
    const std::string target = Describe(to);
    Step("move", to);
    int error = 0;
    // The kernel tests for a taken name and renames in one step, so no other process can create
    // the target in between.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL || error == ENOSYS) {
            // A file system without the no-replace rename: a hard link refuses a taken name too.
            if (::link(source.c_str(), target.c_str()) == 0) {
                ::unlink(source.c_str());
                error = 0;
            } else {
                // From here on link's error counts, not that of the rename: EEXIST from either
                // call ends in the same Exists below.
                error = errno;
            }
        }
    }
    if (error == EEXIST) throw FileError(FileErrorKind::Exists, target, "is taken; nothing was moved", error);
    if (error != 0) {
        throw FileError(error == ENOENT ? FileErrorKind::NotFound : FileErrorKind::Io, source,
                        "cannot move to " + target + ": " + ErrnoText(error), error);
    }
    AfterChange(to, std::filesystem::path(target).parent_path(), FolderSync::Now);
}

// Like Move, but an existing target is overwritten in one step, and the caller may defer the
// folder flush.
void FolderFileSource::Replace(std::string_view from, std::string_view to, FolderSync sync) {
    Files::CheckPath(from);
    Files::CheckPath(to);
    const std::string source = Describe(from);
    const std::string target = Describe(to);
    Step("replace", to);
    if (::rename(source.c_str(), target.c_str()) != 0) {
        const int error = errno;
        throw FileError(error == ENOENT ? FileErrorKind::NotFound : FileErrorKind::Io, source,
                        "cannot move over " + target + ": " + ErrnoText(error), error);
    }
    AfterChange(to, std::filesystem::path(target).parent_path(), sync);
}

// Gives the file a second name without touching the first. link itself refuses a taken target.
void FolderFileSource::Link(std::string_view from, std::string_view to, FolderSync sync) {
    Files::CheckPath(from);
    Files::CheckPath(to);
    const std::string source = Describe(from);
    const std::string target = Describe(to);
    Step("link", to);
    if (::link(source.c_str(), target.c_str()) != 0) {
        const int error = errno;
        if (error == EEXIST) throw FileError(FileErrorKind::Exists, target, "is taken; nothing was linked", error);
        if (error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == EXDEV) {
            // No hard links here (or the file has all it may have): a copy of the bytes does.
            if (Exists(to)) throw FileError(FileErrorKind::Exists, target, "is taken; nothing was linked", EEXIST);
            // The copy comes under ReadText's size cap, and an empty file is copied too.
            // WriteAtomic makes its own folder flush, hence the return straight after it.
            WriteAtomic(to, ReadText(from, EmptyFile::Allowed), sync);
            return;
        }
        throw FileError(error == ENOENT ? FileErrorKind::NotFound : FileErrorKind::Io, source,
                        "cannot link to " + target + ": " + ErrnoText(error), error);
    }
    AfterChange(to, std::filesystem::path(target).parent_path(), sync);
}

}  // namespace Host
