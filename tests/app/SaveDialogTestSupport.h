// Helpers of the card-names dialog tests: message boxes that record instead
// of waiting, and the card files read back through the container.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "export/ScrambledTextFile.h"

namespace hp9100::test {

// Records every box the dialog asks for and answers at once; file dialogs
// and questions are not expected from the export and fail the test's checks
// through `unexpected`.
class RecordingDialogs : public Dialogs {
public:
    QStringList errors;
    QStringList informations;
    int unexpected = 0;

    void showError(QWidget*, const QString& text) override { errors << text; }
    void showInformation(QWidget*, const QString& text) override { informations << text; }
    Answer askYesNoCancel(QWidget*, const QString&) override {
        ++unexpected;
        return Answer::Cancel;
    }
    QString getOpenFileName(QWidget*, const FileDialogRequest&) override {
        ++unexpected;
        return {};
    }
    QString getSaveFileName(QWidget*, const FileDialogRequest&) override {
        ++unexpected;
        return {};
    }
    bool openDocument(const QString&) override {
        ++unexpected;
        return false;
    }
    bool nothingShown() const { return errors.isEmpty() && informations.isEmpty() && !unexpected; }
};

// The lines of a container file, or no lines when it is missing or unreadable.
inline QStringList ContainerLines(const QString& path) {
    std::vector<std::string> lines;
    LoadScrambledList(path.toStdString(), lines);
    QStringList result;
    for (const std::string& line : lines) result << QString::fromStdString(line);
    return result;
}

// Stores `lines` as a container file.
inline bool StoreContainerLines(const QString& path, const QStringList& lines) {
    std::vector<std::string> stored;
    for (const QString& line : lines) stored.push_back(line.toStdString());
    return SaveScrambledList(path.toStdString(), stored);
}

}  // namespace hp9100::test
