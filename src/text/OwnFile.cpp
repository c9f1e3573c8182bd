#include "text/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

#include "text/AtomicWrite.h"
#include "text/Descriptor.h"
#include "text/FileIO.h"

namespace hp9100 {

namespace {

OwnFileRead Refused(OwnFileState state, int error = 0) { return {state, {}, error}; }

}  // namespace

OwnFileRead ReadOwnFile(const std::string& path, const OwnFileKind& kind) {
    // Looked at before it is opened: a device is never opened at all.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Refused(OwnFileState::Missing)
                                                   : Refused(OwnFileState::CannotOpen, errno);
    }
    if (S_ISLNK(info.st_mode)) return Refused(OwnFileState::Link);
    if (!S_ISREG(info.st_mode)) return Refused(OwnFileState::NotRegular);

    // O_NOFOLLOW: a link put there after the look above is not followed;
    // O_NONBLOCK: nor does a pipe put there hold the window.
    const Descriptor file(
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ELOOP) return Refused(OwnFileState::Link);
        if (errno == ENOENT) return Refused(OwnFileState::Missing);
        return Refused(OwnFileState::CannotOpen, errno);
    }
    if (::fstat(file.get(), &info) != 0) return Refused(OwnFileState::CannotOpen, errno);
    if (!S_ISREG(info.st_mode)) return Refused(OwnFileState::NotRegular);
    // A file larger than any of its kind is none of ours, and is not read.
    if (static_cast<std::uintmax_t>(info.st_size) > kind.limit) {
        return Refused(OwnFileState::NotOurs);
    }

    OwnFileRead read;
    // A file that grew since it was measured reads longer than the limit.
    if (const int error = ReadUpTo(file.get(), kind.limit, read.bytes); error != 0)
        return Refused(OwnFileState::CannotOpen, error);
    if (read.bytes.size() > kind.limit || !kind.isOurs(read.bytes)) {
        return Refused(OwnFileState::NotOurs);
    }
    read.state = OwnFileState::Loaded;
    return read;
}

OwnFileWrite WriteOwnFile(const std::string& path, std::string_view bytes,
                          const OwnFileKind& kind) {
    // A file the reader would refuse is not written either.
    if (bytes.size() > kind.limit)
        return {OwnFileState::Loaded, Failure(FailureCode::ContentTooLarge, path)};
    if (!kind.isOurs(bytes)) return {OwnFileState::Loaded, Failure(FailureCode::Unstorable, path)};
    // Looked at again just before the write: what is there now decides,
    // whatever was there when the editor started. (Something put there in
    // the moment between is replaced as a whole, and a link is replaced, not
    // followed: no file elsewhere is ever written.)
    const OwnFileRead there = ReadOwnFile(path, kind);
    if (there.state != OwnFileState::Missing && there.state != OwnFileState::Loaded) {
        return {there.state, {}, there.error};
    }
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) MakePrivateFolder(path.substr(0, slash));
    return {OwnFileState::Loaded, ReplacePrivateFile(path, bytes)};
}

bool MakePrivateFolder(const std::string& folder) {
    if (folder.empty()) return false;
    // Each missing folder on the way, from the top down; one that exists
    // keeps its own mode.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace hp9100
