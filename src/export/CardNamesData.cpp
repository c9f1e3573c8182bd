#include "export/CardNamesData.h"

namespace hp9100 {

std::string FlagText(bool set) { return set ? "-1" : "0"; }

std::string CardFilePath(std::string_view sourcePath, std::string_view extension) {
    const size_t nameStart = sourcePath.rfind('/') == std::string_view::npos
                                 ? 0
                                 : sourcePath.rfind('/') + 1;
    const size_t dot = sourcePath.rfind('.');
    const size_t stemEnd = dot != std::string_view::npos && dot >= nameStart ? dot
                                                                             : sourcePath.size();
    std::string path(sourcePath.substr(0, stemEnd));
    path += extension;
    return path;
}

}  // namespace hp9100
