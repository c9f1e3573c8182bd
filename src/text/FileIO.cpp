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

FileBytes Failed(ReadProblem problem, std::size_t limit, int error = 0) {
    FileBytes read;
    read.problem = problem;
    read.error = error;
    read.limit = limit;
    return read;
}

// "16 MiB", "512 KiB" or "1000 bytes": the limit as a person would say it.
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024;
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0)
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(std::filesystem::path(path), error);
}

FileBytes ReadFileBounded(const std::string& path, std::size_t limit, FileKinds kinds) {
    // Asked for a regular file only, a pipe is opened without waiting for a
    // writer, and then refused; opened plainly, it waits as any reader would.
    const int flags = O_RDONLY | O_CLOEXEC | (kinds == FileKinds::RegularOnly ? O_NONBLOCK : 0);
    const Descriptor file(::open(path.c_str(), flags));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return Failed(ReadProblem::Missing, limit);
        return Failed(ReadProblem::CannotOpen, limit, error);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return Failed(ReadProblem::CannotRead, limit, errno);
    if (S_ISDIR(info.st_mode)) return Failed(ReadProblem::IsFolder, limit);
    const bool regular = S_ISREG(info.st_mode);
    if (!regular && kinds == FileKinds::RegularOnly) return Failed(ReadProblem::NotRegular, limit);
    if (regular && static_cast<std::uintmax_t>(info.st_size) > limit)
        return Failed(ReadProblem::TooLarge, limit);

    FileBytes read;
    read.limit = limit;
    if (regular) read.bytes.reserve(static_cast<std::size_t>(info.st_size));
    // One byte past the limit tells a stream (or a file that grew since it
    // was measured) that is too long.
    std::array<char, 64 * 1024> buffer{};
    while (read.bytes.size() <= limit) {
        const std::size_t want = std::min(buffer.size(), limit + 1 - read.bytes.size());
        const ssize_t got = ::read(file.get(), buffer.data(), want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failed(ReadProblem::CannotRead, limit, errno);
        if (got == 0) break;
        read.bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    if (read.bytes.size() > limit) return Failed(ReadProblem::TooLarge, limit);
    return read;
}

std::string ReadProblemText(const FileBytes& read) {
    switch (read.problem) {
        case ReadProblem::None:
            return {};
        case ReadProblem::Missing:
            return "no such file";
        case ReadProblem::IsFolder:
            return "is a directory";
        case ReadProblem::NotRegular:
            return "not a regular file";
        case ReadProblem::TooLarge:
            return "too large (more than " + SizeText(read.limit) + ")";
        case ReadProblem::CannotOpen:
            return std::string("cannot open the file: ") + std::strerror(read.error);
        case ReadProblem::CannotRead:
            return std::string("cannot read the file: ") + std::strerror(read.error);
        case ReadProblem::LineTooLong:
            return "a line is too long";
    }
    return {};
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    FileBytes read = ReadFileBounded(path, kMaxSourceBytes, FileKinds::AnyReadable);
    if (!read.ok()) return std::nullopt;
    return std::move(read.bytes);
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
