#include "text/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "text/Descriptor.h"

namespace hp9100 {

namespace {

Failure Failed(FailureCode code, const std::string& path, std::size_t limit, int error = 0) {
    Failure failure{code, path, error};
    failure.limit = limit;
    return failure;
}

}  // namespace

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

Result<std::string> ReadFileBounded(const std::string& path, std::size_t limit, FileKinds kinds) {
    // Asked for a regular file only, a pipe is opened without waiting for a
    // writer, and then refused; opened plainly, it waits as any reader would.
    const int flags = O_RDONLY | O_CLOEXEC | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0);
    const Descriptor file(::open(path.c_str(), flags));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Failed(FailureCode::Missing, path, limit);
        return Failed(FailureCode::CannotOpen, path, limit, error);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return Failed(FailureCode::CannotRead, path, limit, errno);
    if (S_ISDIR(info.st_mode)) return Failed(FailureCode::IsFolder, path, limit);
    const bool regular = S_ISREG(info.st_mode);
    if (!regular && kinds == FileKinds::RegularOnly)
        return Failed(FailureCode::NotRegular, path, limit);
    if (regular && static_cast<std::uintmax_t>(info.st_size) > limit)
        return Failed(FailureCode::TooLarge, path, limit);

    std::string bytes;
    if (regular) bytes.reserve(static_cast<std::size_t>(info.st_size));
    if (const int error = ReadUpTo(file.get(), limit, bytes); error != 0)
        return Failed(FailureCode::CannotRead, path, limit, error);
    if (bytes.size() > limit) return Failed(FailureCode::TooLarge, path, limit);
    return bytes;
}

int ReadUpTo(int fd, std::size_t limit, std::string& bytes) {
    // One byte past the limit tells a stream (or a file that grew since it
    // was measured) that is too long.
    std::array<char, 64 * 1024> buffer{};
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(buffer.size(), limit + 1 - bytes.size());
        const ssize_t got = ::read(fd, buffer.data(), want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return 0;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace hp9100
