// Where the editor's own files live (the user's configuration folder, never
// the folder the editor was started from: that may be shared, and a file
// there of the same name is someone's own), and how a message tells of one
// that was left as it is. Every such file is opened by the core's OwnFile.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "text/OwnFile.h"

namespace hp9100 {

// The place of the editor's own file `name` in the user's configuration
// folder; empty when the system names no such folder.
QString OwnFilePath(const char* name);

// How a message names one kind of the editor's own files, and what leaving
// it alone costs the user.
struct OwnFileWords {
    const char* noun;         // "recent-files list"
    const char* consequence;  // "It was left as it is, and ..."
};

// What a message says about the file at `path` that is left as it is
// (`state` NotOurs, Link, NotRegular or CannotOpen, with its errno).
QString OwnFileLeftAloneText(const OwnFileWords& words, const QString& path, OwnFileState state,
                             int error);

// One of the editor's own files through a session: the bytes on disk, and
// whether the place is left alone (another file holds it) or a failed write
// was told already.
struct KeptOwnFile {
    std::string onDisk;  // the bytes last read or written
    bool leaveAlone = false;
    bool writeFailureTold = false;
    QString readReport;  // what Read found to tell, until it is taken

    // Reads the file at `path` as one of `kind`: its bytes, or nothing when
    // the place is empty (or `path` is) or holds another file. That other
    // file is left alone for the session, and readReport tells of it.
    std::optional<std::string> Read(const QString& path, const OwnFileKind& kind,
                                    const OwnFileWords& words);
    // What the user is to be told after Read, once; empty when it read as it should.
    QString TakeReadReport();

    // Writes `bytes` to `path` unless they are on disk already or the place
    // is left alone. What the user is to be told, once: that the place was
    // left alone, or that the file could not be written (with `notKept`,
    // what that costs); else nothing.
    QString Write(const QString& path, const std::string& bytes, const OwnFileKind& kind,
                  const OwnFileWords& words, const char* notKept);
};

}  // namespace hp9100
