#include "files/SourceImport.h"

#include <QFile>
#include <QFileInfo>

#include "common/FailureText.h"
#include "import/Disassembler.h"
#include "import/ProgramFile.h"
#include "text/FileIO.h"

namespace hp9100 {

namespace {

// A card of random bytes can fault every one of its 392 steps; a box taller
// than the screen would hide its own OK button.
constexpr int kShownDiagnostics = 10;

QString DiagnosticsText(const std::vector<Diagnostic>& diagnostics) {
    // As F9 shows a failed run; each message names its step's address.
    QString text = QStringLiteral("Error:\r\r");
    const int count = static_cast<int>(diagnostics.size());
    for (int i = 0; i < count && i < kShownDiagnostics; ++i) {
        if (i > 0) {
            text += QLatin1Char('\n');
        }
        text += QString::fromStdString(diagnostics[static_cast<size_t>(i)].message);
    }
    if (count > kShownDiagnostics) {
        text += QStringLiteral("\n... and %1 more").arg(count - kShownDiagnostics);
    }
    return text;
}

ImportedSource SourceOf(const ImportResult& result) {
    if (!result.ok()) {
        return {QString(), DiagnosticsText(result.diagnostics)};
    }
    ImportedSource imported;
    for (const std::string& line : result.lines) {
        imported.text += QString::fromStdString(line) + QLatin1Char('\n');
    }
    return imported;
}

}  // namespace

ImportedSource ImportSourceFile(const QString& path) {
    // A pipe would hold the window until someone writes to it; no file the
    // system writes comes near a source's size.
    const Result<std::string> read = ReadFileBounded(QFile::encodeName(path).toStdString(),
                                                     kMaxSourceBytes, FileKinds::RegularOnly);
    if (!read.ok()) {
        return {QString(), OpenFailedText(read.failure())};
    }
    return SourceOf(ImportProgramFile(read.value()));
}

ImportedSource ImportMemorySource(const ProgramImage& image) {
    if (image.codes.empty()) {
        return {QString(), QStringLiteral("The calculator's memory holds no program: no step of it "
                                          "has been written.")};
    }
    return SourceOf(DisassembleProgram(image));
}

QString ImportedTitle(const QString& path) {
    return QFileInfo(path).fileName() + QStringLiteral(" (imported)");
}

QString MemoryTitle() { return QStringLiteral("Untitled (from memory)"); }

QString ExampleTitle(const QString& path) {
    return QFileInfo(path).fileName() + QStringLiteral(" (example)");
}

}  // namespace hp9100
