#include "common/FailureText.h"

#include <cstring>
#include <filesystem>

#include "text/QuotedName.h"

namespace hp9100 {

namespace {

QString FileNameOf(const Failure& failure) {
    return QString::fromStdString(
        QuotedName(std::filesystem::path(failure.path).filename().string()));
}

QString SourceRefusalText(const Failure& failure) {
    return FileNameOf(failure) +
           QStringLiteral(" is the source file itself; it was left as it was");
}

}  // namespace

QString FailureReasonText(const Failure& failure) {
    return QString::fromStdString(FailureReason(failure));
}

QString OpenFailedText(const Failure& failure) {
    // Qt's document takes U+FDD0 and U+FDD1 for the edges of a frame, so a
    // source holding them is refused rather than changed behind the user.
    const QString reason =
        failure.code == FailureCode::Unstorable
            ? QStringLiteral("holds the character U+FDD0 or U+FDD1, which the editor cannot keep")
            : FailureReasonText(failure);
    return QStringLiteral("ERROR: Failed to open program file\n") + reason;
}

QString SaveFailedText(const Failure& failure) {
    return QStringLiteral("ERROR: Failed to save program file\n") + FailureReasonText(failure);
}

QString PdfFailedText(const Failure& failure) {
    return QStringLiteral("The PDF file could not be written:\n") + FailureReasonText(failure);
}

QString RefusedListingText(const std::vector<Failure>& failed) {
    QString text;
    for (const Failure& failure : failed) {
        if (failure.code == FailureCode::IsSource) {
            text += QLatin1Char('\n') + SourceRefusalText(failure);
        }
    }
    return text.isEmpty() ? text : QStringLiteral("ERROR: Failed to save listing file") + text;
}

QString ContainerOpenFailedText(const Failure& failure) {
    QString text = QStringLiteral("Cannot open the file \"") +
                   QString::fromStdString(QuotedName(failure.path)) +
                   QStringLiteral("\" for reading");
    if (failure.error != 0)
        text += QStringLiteral(": ") + QString::fromUtf8(std::strerror(failure.error));
    return text;
}

QString CardFailedText(std::string_view heading, const Failure& failure) {
    const QString first = QString::fromUtf8(heading.data(), static_cast<qsizetype>(heading.size()));
    if (failure.code == FailureCode::IsSource)
        return first + QLatin1Char('\n') + SourceRefusalText(failure);
    return first + QLatin1Char('\n') + FileNameOf(failure) + QStringLiteral(": ") +
           FailureReasonText(failure);
}

}  // namespace hp9100
