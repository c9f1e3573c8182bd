#include "text/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace hp9100 {

namespace fs = std::filesystem;

namespace {

WriteResult Problem(WriteProblem problem, int error = 0) { return {problem, error}; }

// A file the folder would not let us make: no write permission on it, or a
// file system mounted read-only.
WriteResult CreationFailure(int error) {
    if (error == EACCES || error == EPERM || error == EROFS)
        return Problem(WriteProblem::FolderTakesNoNewFile, error);
    return Problem(WriteProblem::System, error);
}

// The file a chain of symbolic links ends at; the path itself when it is no
// link. A link to a missing file ends at that missing file.
bool FollowLinks(fs::path& target, int& error) {
    std::error_code ec;
    for (int hops = 0; fs::is_symlink(target, ec); ++hops) {
        if (hops == 40) {
            error = ELOOP;
            return false;
        }
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            error = ec.value();
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes, int& error) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A name beside `target` that nothing has yet: `target` and six letters.
std::string FreshName(const fs::path& target) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::minstd_rand random(std::random_device{}());
    std::string name = target.string() + '.';
    for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

// The temporary file that becomes the new content. An unnamed one (O_TMPFILE)
// is never seen in the folder and vanishes with the process that made it, so
// a kill leaves nothing behind; it gets a name only once it is complete. A
// named one (where the file system has no unnamed files) is removed on every
// failure.
class Temporary {
public:
    ~Temporary() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }

    // 0, or the errno of the failure.
    int Open(const fs::path& target, detail::TemporaryKind kind) {
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        // Linking an unnamed file into the folder goes through /proc.
        if (kind == detail::TemporaryKind::UnnamedIfPossible &&
            ::access("/proc/self/fd", X_OK) == 0) {
            fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
            if (fd_ >= 0) return 0;
            // These say that the file system (or the kernel) has no unnamed
            // files; anything else is a real failure.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        }
        std::string name = target.string() + ".XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) return errno;
        name_ = std::move(name);
        return 0;
    }

    int fd() const { return fd_; }

    // Gives the complete file the name `target`; 0, or the errno of the failure.
    int Publish(const fs::path& target, bool targetExists) {
        if (name_.empty()) {
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            // A new file takes its name at once; linkat never replaces one.
            if (!targetExists) {
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) ==
                    0)
                    return 0;
                if (errno != EEXIST) return errno;
            }
            // An existing file is replaced by a rename, which needs a name to
            // move; the name lives only between these two calls.
            for (int attempt = 0;; ++attempt) {
                std::string name = FreshName(target);
                if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) ==
                    0) {
                    name_ = std::move(name);
                    break;
                }
                if (errno != EEXIST || attempt == 100) return errno;
            }
        } else {
            // A named file is closed first: some file systems report a failed
            // write only there.
            const int closed = ::close(fd_);
            fd_ = -1;
            if (closed != 0) return errno;
        }
        if (::rename(name_.c_str(), target.c_str()) != 0) return errno;
        name_.clear();
        return 0;
    }

private:
    int fd_ = -1;
    std::string name_;  // empty while the file has no name
};

// The folder's entry for the new name must reach the disk as well.
void SyncFolder(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string WriteProblemText(const WriteResult& result) {
    switch (result.problem) {
        case WriteProblem::None:
            return {};
        case WriteProblem::IsSource:
            return "it is the source file itself";
        case WriteProblem::IsFolder:
            return "is a directory";
        case WriteProblem::NotRegular:
            return "not a regular file";
        case WriteProblem::FileNotWritable:
            return "the file may not be written";
        case WriteProblem::FolderTakesNoNewFile:
            return "the folder does not allow new files; save under another name";
        case WriteProblem::Unstorable:
            return "the text holds characters the file cannot store";
        case WriteProblem::TooLarge:
            return "the text is too large for the file";
        case WriteProblem::System:
            return std::strerror(result.error);
    }
    return {};
}

std::string SourceRefusalText(const std::string& path) {
    return fs::path(path).filename().string() + " is the source file itself; it was left as it was";
}

bool IsSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (a.empty() || b.empty() || ::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace detail {

WriteResult ReplaceFileWith(const std::string& path, std::string_view bytes, TemporaryKind kind) {
    if (path.empty()) return Problem(WriteProblem::System, ENOENT);
    // Replace the file a link points to, not the link.
    fs::path target(path);
    int error = 0;
    if (!FollowLinks(target, error)) return Problem(WriteProblem::System, error);

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) return Problem(WriteProblem::IsFolder);
    // A device or a pipe (a link to /dev/null, say) cannot be replaced by a
    // file, least of all by root, and is never written in place.
    if (exists && !S_ISREG(old.st_mode)) return Problem(WriteProblem::NotRegular);
    // A file the user may not write stays as it is, although the folder
    // would let a new file be renamed over it.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return Problem(WriteProblem::FileNotWritable, errno);

    Temporary temporary;
    if (const int failure = temporary.Open(target, kind); failure != 0)
        return CreationFailure(failure);
    if (exists) {
        // The replaced file's owner and mode carry over, as far as the user
        // may set them; neither is a reason to fail the write.
        [[maybe_unused]] const int owned = ::fchown(temporary.fd(), old.st_uid, old.st_gid);
        ::fchmod(temporary.fd(), old.st_mode & 07777);
    } else {
        // A new file gets the usual mode under the process's umask.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(temporary.fd(), 0666 & ~mask);
    }
    if (!WriteAll(temporary.fd(), bytes, error)) return Problem(WriteProblem::System, error);
    // The data must be on disk before the file takes the name.
    if (::fsync(temporary.fd()) != 0) return Problem(WriteProblem::System, errno);
    if (const int failure = temporary.Publish(target, exists); failure != 0)
        return CreationFailure(failure);
    SyncFolder(target);
    return {};
}

}  // namespace detail

WriteResult ReplaceFile(const std::string& path, std::string_view bytes) {
    return detail::ReplaceFileWith(path, bytes, detail::TemporaryKind::UnnamedIfPossible);
}

WriteResult ReplaceOutputFile(const std::string& path, std::string_view bytes,
                              const std::string& source) {
    if (IsSameFile(path, source)) return Problem(WriteProblem::IsSource);
    return ReplaceFile(path, bytes);
}

}  // namespace hp9100
