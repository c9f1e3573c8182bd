// Helpers of the card-names dialog tests: the card files and the names file
// read and written through the container.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "export/ScrambledTextFile.h"

namespace hp9100::test {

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
