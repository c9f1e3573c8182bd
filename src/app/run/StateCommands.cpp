#include "run/StateCommands.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "calculator/StateFile.h"
#include "common/Dialogs.h"
#include "common/FailureText.h"
#include "model/SourceModel.h"
#include "run/ProgramRun.h"
#include "text/QuotedName.h"

namespace hp9100 {

namespace {

QString Quoted(const QString& path) {
    return QLatin1Char('"') +
           QString::fromStdString(QuotedName(QFile::encodeName(path).toStdString())) +
           QLatin1Char('"');
}

FileDialogRequest StateRequest(const QString& title) {
    FileDialogRequest request;
    request.title = title;
    request.filters = {QStringLiteral("State files (*.state)"), QStringLiteral("All files (*)")};
    request.defaultSuffix = QStringLiteral("state");
    return request;
}

}  // namespace

StateCommands::StateCommands(QWidget& window, ProgramRun& run, const SourceModel& source,
                             Dialogs& dialogs, QObject* parent)
    : QObject(parent), window_(window), run_(run), source_(source), dialogs_(dialogs) {}

void StateCommands::SaveState() {
    FileDialogRequest request = StateRequest(QStringLiteral("Save State"));
    request.presetName = QStringLiteral("*.state");
    request.confirmOverwrite = true;
    const QString path = dialogs_.getSaveFileName(&window_, request);
    if (path.isEmpty()) return;
    // The state as it stands, also while a program runs on.
    const Result<void> written =
        calc::WriteStateFile(QFile::encodeName(path).toStdString(), calc::StateOf(run_.machine()),
                             QFile::encodeName(source_.sFileName()).toStdString());
    if (!written.ok()) {
        dialogs_.showError(&window_, QStringLiteral("The state was not saved to ") + Quoted(path) +
                                         QStringLiteral(":\n") +
                                         FailureReasonText(written.failure()));
    }
}

void StateCommands::LoadState() {
    FileDialogRequest request = StateRequest(QStringLiteral("Load State"));
    request.presetName = QStringLiteral("*.state");
    request.fileMustExist = true;
    const QString path = dialogs_.getOpenFileName(&window_, request);
    if (path.isEmpty()) return;
    const calc::StateFileRead read = calc::ReadStateFile(QFile::encodeName(path).toStdString());
    if (!read.state) {
        const QString heading =
            QStringLiteral("The state file ") + Quoted(path) + QStringLiteral(" was not loaded:\n");
        if (read.failure) {
            dialogs_.showError(&window_, heading + FailureReasonText(*read.failure));
        } else {
            const QString line = read.problem.line > 0
                                     ? QStringLiteral("line %1: ").arg(read.problem.line)
                                     : QString();
            dialogs_.showError(&window_,
                               heading + line + QString::fromStdString(read.problem.reason));
        }
        return;
    }
    run_.LoadState(*read.state, QStringLiteral("State loaded from ") + QFileInfo(path).fileName());
}

}  // namespace hp9100
