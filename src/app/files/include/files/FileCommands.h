// The main window's file commands: New, Open, Save and Save As, the question
// before the editor's text is discarded, File > Import and File > Examples,
// and the watch on the current file being changed on disk by another
// program. They load and save the editor's text and keep the source's state;
// the rest of the window learns of them through the source's signals and
// the two below.
#pragma once

#include <QObject>
#include <QString>

#include "assembler/ProgramImage.h"
#include "files/Examples.h"

class QMainWindow;
class QMenu;
class QTimer;

namespace hp9100 {

class Dialogs;
class SourceEdit;
class SourceModel;

class FileCommands : public QObject {
    Q_OBJECT

public:
    // `changeTimer` ends the quiet period after the text is replaced; the
    // examples are looked for where `sharedFiles` says when the menu opens.
    FileCommands(QMainWindow& window, SourceEdit& editor, SourceModel& source, Dialogs& dialogs,
                 QTimer& changeTimer, const SharedFiles& sharedFiles);

    // True when the caller may discard the editor's text (asks when it has changed).
    bool AskSaveChanges();
    // Whether a save keeps the current name or asks for one.
    enum class SaveMode {
        Save,    // to `path`; asks for a path only when it is empty
        SaveAs,  // always asks, offering `path`
    };
    // Writes the text to `path`, or to the path asked for (see SaveMode).
    bool SaveSource(const QString& path, SaveMode mode);
    // Loads `path`, or the file chosen in the Open dialog when it is empty.
    void OpenSource(const QString& path);
    // Empties the editor and forgets the current file.
    void NewSource();
    // Puts the program of a card file, digest or listing (`path`, or the file
    // chosen in the Import dialog when it is empty) into the editor as a new,
    // changed source; shows why when the file holds none, and changes nothing.
    void ImportSource(const QString& path);
    // Puts the program of a memory image (calc::MemoryImage) into the editor
    // as a new, changed source, after asking where the text would be
    // discarded; shows why when the image holds none, and changes nothing.
    void MemoryToSource(const ProgramImage& image);
    // Puts the example program at `path` into the editor as a new source,
    // named after it until it is saved; shows why when it cannot be read.
    void OpenExample(const QString& path);
    // Lists the installed examples in `menu`, each opening its program.
    void FillExamplesMenu(QMenu& menu);

    // The commands of the menu: each asks first where it would discard the
    // text, and Save and Save As say in the status bar what they wrote.
    void New();
    void Open();
    void Save();
    void SaveAs();
    void Import();

    // True when a save may write `target`: it is not the current file, the
    // file is as the editor left it, or the user agrees to write over what
    // another program did to it.
    bool MayOverwriteOnDisk(const QString& target);
    // Once for each change of the current file on disk: says that it
    // changed and offers to reload it, or says that it is gone.
    void CheckSourceOnDisk();
    // CheckSourceOnDisk once the window's activation that asks for it is over.
    void QueueSourceCheck();

signals:
    // The editor holds another text (New, Open, Import, an example): what
    // was known about the old one's lines is void.
    void sourceReplaced();
    // The user opened a file or saved under a name chosen in the dialog: it
    // goes to the top of the recent files.
    void fileChosen();

private:
    // Change notifications stop counting until the quiet period is over.
    void IgnoreChanges();
    // Starts the quiet period after the text is replaced; a running one is not restarted.
    void EnableChangeTimer();
    // What a command wrote or read, said in the status bar with the file names.
    void Saved(const QString& path);
    void Imported(const QString& path);
    // An imported text into the editor as a new, changed source not yet named.
    void PutImportedText(const QString& text);
    void Message(const QString& text);

    QMainWindow& window_;
    SourceEdit& editor_;
    SourceModel& source_;
    Dialogs& dialogs_;
    QTimer& changeTimer_;
    const SharedFiles& sharedFiles_;
    bool sourceCheckQueued_ = false;
    bool checkingSource_ = false;
};

}  // namespace hp9100
