#include "window/RecentFilesStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <cerrno>

#include "common/FailureText.h"
#include "export/ScrambledTextFile.h"
#include "text/Descriptor.h"

namespace hp9100 {

namespace {

StoreRead Refused(StoreState state, int error = 0) { return {state, {}, error}; }

// The store's bytes as lines. An empty list is written as a store of no
// lines, which the container's reader counts as no list at all; it is
// still the editor's own file.
StoreRead Decoded(const std::string& bytes) {
    StoreRead read;
    if (DecodeScrambledList(bytes, read.lines)) {
        read.state = StoreState::Loaded;
        return read;
    }
    read.lines.clear();
    read.state = bytes == ScrambledBytes({}) ? StoreState::Loaded : StoreState::NotAStore;
    return read;
}

}  // namespace

StoreRead ReadRecentFilesStore(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? Refused(StoreState::Missing)
                                                   : Refused(StoreState::CannotOpen, errno);
    }
    if (S_ISLNK(info.st_mode)) return Refused(StoreState::Link);
    if (!S_ISREG(info.st_mode)) return Refused(StoreState::NotRegular);

    // O_NOFOLLOW: a link put there after the look above is not followed;
    // O_NONBLOCK: nor does a pipe put there hold the window.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ELOOP) return Refused(StoreState::Link);
        if (errno == ENOENT) return Refused(StoreState::Missing);
        return Refused(StoreState::CannotOpen, errno);
    }
    if (::fstat(file.get(), &info) != 0) return Refused(StoreState::CannotOpen, errno);
    if (!S_ISREG(info.st_mode)) return Refused(StoreState::NotRegular);
    // A file larger than any container is none of ours, and is not read whole.
    if (static_cast<unsigned long long>(info.st_size) > kMaxContainerBytes) {
        return Refused(StoreState::NotAStore);
    }

    std::string bytes;
    char buffer[16384];
    while (bytes.size() <= kMaxContainerBytes) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return Refused(StoreState::CannotOpen, errno);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (bytes.size() > kMaxContainerBytes) return Refused(StoreState::NotAStore);
    return Decoded(bytes);
}

StoreWrite WriteRecentFilesStore(const std::string& path, const std::vector<std::string>& lines) {
    // Looked at again just before the write: what is there now decides,
    // whatever was there when the editor started.
    const StoreRead there = ReadRecentFilesStore(path);
    if (there.state != StoreState::Missing && there.state != StoreState::Loaded) {
        return {there.state, {}};
    }
    return {StoreState::Loaded, WriteScrambledList(path, lines)};
}

QString RecentFilesStorePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + QLatin1String(kRecentFilesStoreName);
}

bool MakePrivateFolder(const QString& folder) {
    const std::string path = QFile::encodeName(folder).toStdString();
    if (path.empty()) return false;
    // Each missing folder on the way, from the top down; one that exists
    // keeps its own mode.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
    ::mkdir(path.c_str(), 0700);
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

QString StoreLeftAloneText(const QString& path, const StoreRead& read) {
    const QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
    const QString consequence = QStringLiteral(
        "It was left as it is, and the recent files of this session will not be kept.");
    switch (read.state) {
        case StoreState::CannotOpen:
            return ContainerOpenFailedText(Failure(
                FailureCode::CannotOpen, QFile::encodeName(path).toStdString(), read.error));
        case StoreState::Link:
            return QStringLiteral("The recent-files list ") + quoted +
                   QStringLiteral(" is a symbolic link; the editor does not follow it. ") +
                   consequence;
        case StoreState::NotRegular:
            return QStringLiteral("The recent-files list ") + quoted +
                   QStringLiteral(" is not a regular file. ") + consequence;
        case StoreState::NotAStore:
            return QStringLiteral("The file ") + quoted +
                   QStringLiteral(" is not a recent-files list written by the editor. ") +
                   consequence;
        case StoreState::Missing:
        case StoreState::Loaded:
            break;
    }
    return {};
}

}  // namespace hp9100
