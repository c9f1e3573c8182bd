// Where the recent-files store lives and how it is read and written. The
// store is the editor's own state, so it lives in the user's configuration
// folder, not in whatever folder the editor was started from: that folder
// may be shared with other users, and a file there named like the store is
// someone's own. The store never replaces a file it did not write and never
// follows a symbolic link.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "text/AtomicWrite.h"

namespace hp9100 {

// The store's file name, in the configuration folder and, in older
// versions, in the working folder.
inline constexpr char kRecentFilesStoreName[] = "tolvane.dat";

// What is in the store's place.
enum class StoreState {
    Missing,     // no file of that name
    Loaded,      // a store: `lines` holds its lines (none for an empty store)
    NotAStore,   // a regular file whose bytes are no store (text, a damaged store, too large)
    Link,        // a symbolic link, whatever it names
    NotRegular,  // a folder, a pipe, a device or a socket
    CannotOpen,  // a file that cannot be opened; `error` holds its errno
};

struct StoreRead {
    StoreState state = StoreState::Missing;
    std::vector<std::string> lines;
    int error = 0;
};

// What the store's place holds, read without following a link and without
// waiting on a pipe.
StoreRead ReadRecentFilesStore(const std::string& path);

struct StoreWrite {
    // Why the file was left alone: NotAStore, Link or NotRegular; Loaded
    // (or Missing) when the write was tried.
    StoreState refusedFor = StoreState::Loaded;
    Result<void> written;
    bool ok() const { return refusedFor == StoreState::Loaded && written.ok(); }
};

// Writes `lines` as the store at `path` when that place is free or holds a
// store; a link, a file that is no store or anything else there is left as
// it is.
StoreWrite WriteRecentFilesStore(const std::string& path, const std::vector<std::string>& lines);

// The store's path in the user's configuration folder; empty when the
// system names no such folder.
QString RecentFilesStorePath();

// Makes the folder and every missing parent, each readable by the user
// alone (mode 0700); true when the folder exists afterwards.
bool MakePrivateFolder(const QString& folder);

// What a message says about a file in the store's place that is left as it
// is (`state` NotAStore, Link, NotRegular or CannotOpen).
QString StoreLeftAloneText(const QString& path, const StoreRead& read);

}  // namespace hp9100
