#include "FileAttributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace hp9100::detail {

namespace {

using Names = std::vector<std::string>;

// A file is read by its path (the old file, which the user may be unable to
// open for reading) or by a descriptor (the new one, which has no name).
struct Where {
    const char* path = nullptr;
    int fd = -1;
    ssize_t List(char* list, size_t size) const {
        return path ? ::llistxattr(path, list, size) : ::flistxattr(fd, list, size);
    }
    ssize_t Get(const char* name, char* value, size_t size) const {
        return path ? ::lgetxattr(path, name, value, size) : ::fgetxattr(fd, name, value, size);
    }
};

// The names of the file's extended attributes; empty where the file system
// has none; nothing when they cannot be listed.
std::optional<Names> AttributeNames(const Where& file) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = file.List(nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP) return Names{};
            return std::nullopt;
        }
        std::string list(static_cast<size_t>(size), '\0');
        const ssize_t got = file.List(list.data(), list.size());
        if (got < 0 && errno == ERANGE) continue;  // it grew meanwhile
        if (got < 0) return std::nullopt;
        Names names;
        for (size_t at = 0; at < static_cast<size_t>(got);) {
            const size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
    return std::nullopt;
}

std::optional<std::string> AttributeValue(const Where& file, const std::string& name) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = file.Get(name.c_str(), nullptr, 0);
        if (size < 0) return std::nullopt;
        std::string value(static_cast<size_t>(size), '\0');
        const ssize_t got = file.Get(name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return std::nullopt;
        value.resize(static_cast<size_t>(got));
        return value;
    }
    return std::nullopt;
}

bool Contains(const Names& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

}  // namespace

void CopyAttributes(const char* from, const struct stat& old, int to) {
    // The owner first: a change of owner clears the set-user-ID and
    // set-group-ID bits, which the mode then puts back.
    [[maybe_unused]] const int owned = ::fchown(to, old.st_uid, old.st_gid);
    const std::optional<Names> wanted = AttributeNames(Where{from, -1});
    const std::optional<Names> present = AttributeNames(Where{nullptr, to});
    if (wanted && present) {
        // A new file takes the folder's default access-control list, and a
        // security label of its own: what the old file lacks goes.
        for (const std::string& name : *present)
            if (!Contains(*wanted, name)) ::fremovexattr(to, name.c_str());
        for (const std::string& name : *wanted) {
            const std::optional<std::string> value = AttributeValue(Where{from, -1}, name);
            if (value) ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0);
        }
    }
    // After the access-control list, whose mask the group bits of the mode
    // are: the old file's mode and list agree, so setting both keeps both.
    ::fchmod(to, old.st_mode & 07777);
}

bool AttributesMatch(const char* from, const struct stat& old, int to) {
    struct stat now {};
    if (::fstat(to, &now) != 0) return false;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid ||
        (now.st_mode & 07777) != (old.st_mode & 07777))
        return false;
    const std::optional<Names> wanted = AttributeNames(Where{from, -1});
    const std::optional<Names> present = AttributeNames(Where{nullptr, to});
    if (!wanted || !present || wanted->size() != present->size()) return false;
    for (const std::string& name : *wanted) {
        const std::optional<std::string> a = AttributeValue(Where{from, -1}, name);
        const std::optional<std::string> b = AttributeValue(Where{nullptr, to}, name);
        if (!a || !b || *a != *b) return false;
    }
    return true;
}

}  // namespace hp9100::detail
