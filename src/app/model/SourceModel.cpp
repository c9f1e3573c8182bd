#include "model/SourceModel.h"

#include <QFile>
#include <utility>

#include "assembler/Listing.h"

namespace hp9100 {

SourceModel::SourceModel(QObject* parent) : QObject(parent) {}

void SourceModel::SetFile(const QString& fileName, const QString& importedFrom,
                          const QString& example) {
    sFileName_ = fileName;
    sImportedFrom_ = importedFrom;
    sExample_ = example;
    bFromMemory_ = false;
    emit fileChanged();
}

void SourceModel::SetFromMemory() {
    sFileName_.clear();
    sImportedFrom_.clear();
    sExample_.clear();
    bFromMemory_ = true;
    emit fileChanged();
}

void SourceModel::RememberSourceOnDisk(const FileIdentity& identity) {
    sourceOnDisk.known = identity;
    sourceOnDisk.told = identity;
}

void SourceModel::SetModified(bool modified) {
    if (modified == bAssModified_) {
        return;
    }
    bAssModified_ = modified;
    emit modifiedChanged(modified);
}

const LastAssembly& SourceModel::Assemble(std::vector<std::string> lines, AssemblyShown shown) {
    sourceLines_ = std::move(lines);
    AssemblyResult result = AssembleLines(sourceLines_);
    lastAssembly_ = {result.status,
                     result.diagnostic.message,
                     result.diagnostic.line,
                     std::move(result.warnings),
                     {}};
    switch (result.status) {
        case AssemblyStatus::Success:
            codeList_ = std::move(result.codeList);
            listList_ = std::move(result.listList);
            lastAssembly_.refusedListingFiles =
                WriteListingFiles(QFile::encodeName(sFileName_).toStdString(), listList_);
            break;
        case AssemblyStatus::LabelCheckFailed:
            // The previous program and listing stay.
            break;
        case AssemblyStatus::RunFailed:
            codeList_.clear();
            listList_.clear();
            break;
    }
    emit assembled(lastAssembly_, shown);
    return lastAssembly_;
}

void SourceModel::ClearAssembly() {
    listList_.clear();
    codeList_.clear();
}

}  // namespace hp9100
