// The source being edited, as every part of the editor shares it: which file
// it is and how that file was read, whether the text has changed since, and
// what its last assembly made of it. The main window owns it. What a view
// shows (the caption, the "Modified" word, the viewer, the status bar) is
// changed only through the functions that tell the views so; the rest are
// plain fields.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "assembler/Assembler.h"
#include "assembler/CodeCell.h"
#include "assembler/Diagnostics.h"
#include "model/FileIdentity.h"
#include "text/Result.h"
#include "text/SourceDecoding.h"

namespace hp9100 {

// The current file as the editor last read or wrote it, and as it was when
// the user was last told it had changed: each change on disk is told once.
struct SourceOnDisk {
    FileIdentity known;
    FileIdentity told;
};

// How the last assembly ended.
struct LastAssembly {
    AssemblyStatus status = AssemblyStatus::Success;
    // On failure: the text the box shows and the 0-based line to select.
    std::string message;
    int errorLine = 0;
    // After a success: where data meets the program (no box shows them).
    std::vector<Diagnostic> warnings;
    // After a success: the listing files left unwritten because they are
    // the source itself.
    std::vector<Failure> refusedListingFiles;

    bool ok() const { return status == AssemblyStatus::Success; }
};

// Where the window shows an assembly besides its boxes.
enum class AssemblyShown {
    // The Assemble command, and Run or Print assembling a changed source as
    // it does: the status bar has a word on it, the viewer its listing.
    Everywhere,
    // Export: the status bar and the viewer stay on the last Assemble.
    BoxesOnly,
};

class SourceModel : public QObject {
    Q_OBJECT

public:
    explicit SourceModel(QObject* parent = nullptr);

    // --- Which source ---
    // Full path of the current source; empty when untitled.
    const QString& sFileName() const { return sFileName_; }
    // The file an untitled source was imported from, else empty.
    const QString& sImportedFrom() const { return sImportedFrom_; }
    // The example an untitled source was opened from, else empty.
    const QString& sExample() const { return sExample_; }
    // True for an untitled source taken from the calculator's memory.
    bool bFromMemory() const { return bFromMemory_; }
    // Names the current source (`importedFrom` and `example` for an untitled
    // one only), then emits fileChanged.
    void SetFile(const QString& fileName, const QString& importedFrom = QString(),
                 const QString& example = QString());
    // Names the current source as untitled and taken from the calculator's
    // memory, then emits fileChanged.
    void SetFromMemory();

    // The encoding of the last file loaded; every save writes it.
    SourceEncoding sourceEncoding = SourceEncoding::Utf8;
    SourceOnDisk sourceOnDisk;
    // The file as the editor reads or writes it now; later changes are measured against it.
    void RememberSourceOnDisk(const FileIdentity& identity);

    // --- Changes ---
    // The text changed since the last New, Open or Save.
    bool bAssModified() const { return bAssModified_; }
    // Emits modifiedChanged when the flag changes.
    void SetModified(bool modified);
    // While set, the editor's change notifications do not count as changes.
    bool bIgnoreMemoUpdate = false;

    // --- The last assembly ---
    // The assembled program, one cell per step.
    const CodeList& codeList() const { return codeList_; }
    // The listing of the last assembly.
    const std::vector<std::string>& listList() const { return listList_; }
    // The editor's lines as last assembled.
    const std::vector<std::string>& sourceLines() const { return sourceLines_; }
    const LastAssembly& lastAssembly() const { return lastAssembly_; }

    // One assembly of `lines` (the editor's, one text line each): a success
    // replaces the program and the listing and writes the listing files
    // beside a saved source; a failed label check keeps both; a failed run
    // empties both. Emits assembled, then returns how it ended.
    const LastAssembly& Assemble(std::vector<std::string> lines, AssemblyShown shown);
    // No program and no listing, as after New, Open and Import.
    void ClearAssembly();

signals:
    // The source was named anew (New, Open, Save, Import, an example).
    void fileChanged();
    void modifiedChanged(bool modified);
    // An assembly ended; lastAssembly() says how.
    void assembled(const hp9100::LastAssembly& last, hp9100::AssemblyShown shown);

private:
    QString sFileName_;
    QString sImportedFrom_;
    QString sExample_;
    bool bFromMemory_ = false;
    bool bAssModified_ = false;
    CodeList codeList_;
    std::vector<std::string> listList_;
    std::vector<std::string> sourceLines_;
    LastAssembly lastAssembly_;
};

}  // namespace hp9100
