#include "text/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace hp9100 {

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(fs::path(path), error);
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(fs::path(path), error)) return std::nullopt;
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    std::error_code error;
    if (path.empty()) return false;
    // Replace the file a link points to, not the link (a link to a missing
    // file creates that file).
    fs::path target(path);
    for (int hops = 0; fs::is_symlink(target, error); ++hops) {
        if (hops == 40) return false;
        const fs::path next = fs::read_symlink(target, error);
        if (error) return false;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    if (fs::is_directory(target, error)) return false;
    // A file the user may not write stays as it is, although the folder
    // would let a new file be renamed over it.
    if (fs::exists(target, error) && ::access(target.c_str(), W_OK) != 0) return false;
    // A replaced file keeps its permissions.
    const fs::file_status old = fs::status(target, error);
    mode_t mode = static_cast<mode_t>(old.permissions()) & 07777;
    if (!fs::exists(old)) {
        // A new file gets the usual mode under the process's umask.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    ::fchmod(fd, mode);  // a mode that cannot be set is no reason to fail the write
    bool written = true;
    for (size_t done = 0; written && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            written = false;
        else
            done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename makes it the file.
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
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
