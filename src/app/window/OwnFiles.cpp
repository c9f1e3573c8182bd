#include "window/OwnFiles.h"

#include <QFile>
#include <QStandardPaths>
#include <utility>

#include "common/FailureText.h"

namespace hp9100 {

QString OwnFilePath(const char* name) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + QLatin1String(name);
}

QString OwnFileLeftAloneText(const OwnFileWords& words, const QString& path, OwnFileState state,
                             int error) {
    const QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
    const QString noun = QLatin1String(words.noun);
    const QString consequence = QLatin1String(words.consequence);
    switch (state) {
        case OwnFileState::CannotOpen:
            return ContainerOpenFailedText(
                Failure(FailureCode::CannotOpen, QFile::encodeName(path).toStdString(), error));
        case OwnFileState::Link:
            return QStringLiteral("The ") + noun + QLatin1Char(' ') + quoted +
                   QStringLiteral(" is a symbolic link; the editor does not follow it. ") +
                   consequence;
        case OwnFileState::NotRegular:
            return QStringLiteral("The ") + noun + QLatin1Char(' ') + quoted +
                   QStringLiteral(" is not a regular file. ") + consequence;
        case OwnFileState::NotOurs:
            return QStringLiteral("The file ") + quoted + QStringLiteral(" is not a ") + noun +
                   QStringLiteral(" written by the editor. ") + consequence;
        case OwnFileState::Missing:
        case OwnFileState::Loaded:
            break;
    }
    return {};
}

std::optional<std::string> KeptOwnFile::Read(const QString& path, const OwnFileKind& kind,
                                             const OwnFileWords& words) {
    leaveAlone = false;
    readReport.clear();
    if (path.isEmpty()) return std::nullopt;
    OwnFileRead read = ReadOwnFile(QFile::encodeName(path).toStdString(), kind);
    if (read.state == OwnFileState::Missing) return std::nullopt;
    if (read.state != OwnFileState::Loaded) {
        leaveAlone = true;
        readReport = OwnFileLeftAloneText(words, path, read.state, read.error);
        return std::nullopt;
    }
    onDisk = read.bytes;
    return std::move(read.bytes);
}

QString KeptOwnFile::TakeReadReport() {
    QString report;
    report.swap(readReport);
    return report;
}

QString KeptOwnFile::Write(const QString& path, const std::string& bytes, const OwnFileKind& kind,
                           const OwnFileWords& words, const char* notKept) {
    if (path.isEmpty() || leaveAlone || bytes == onDisk) return {};
    const OwnFileWrite written = WriteOwnFile(QFile::encodeName(path).toStdString(), bytes, kind);
    if (written.refusedFor != OwnFileState::Loaded) {
        // Something else took the file's place during the session.
        leaveAlone = true;
        return OwnFileLeftAloneText(words, path, written.refusedFor, written.error);
    }
    if (!written.written.ok()) {
        if (writeFailureTold) return {};
        writeFailureTold = true;
        return QStringLiteral("Cannot write the ") + QLatin1String(words.noun) +
               QStringLiteral(" \"") + path + QStringLiteral("\": ") +
               FailureReasonText(written.written.failure()) + QStringLiteral(". ") +
               QLatin1String(notKept);
    }
    onDisk = bytes;
    return {};
}

}  // namespace hp9100
