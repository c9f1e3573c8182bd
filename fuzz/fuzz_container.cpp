// Arbitrary bytes as a container file, read back. Beyond the sanitizers'
// checks: whatever loads must be lines the container can store (UTF-8 of
// Latin-1 characters, no line breaks), and storing and loading them again
// must give the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "export/ScrambledTextFile.h"

namespace {

const std::filesystem::path& ScratchDir() {
    static const hp9100::fuzz::ScratchFolder folder("container");
    return folder.path;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_container: %s\n", what);
    std::abort();
}

// True when the line is UTF-8 of characters U+0000 to U+00FF without CR or LF.
bool IsStorableLine(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == '\r' || byte == '\n') return false;
        if (byte < 0x80) continue;
        if ((byte != 0xC2 && byte != 0xC3) || i + 1 >= line.size()) return false;
        if ((static_cast<unsigned char>(line[++i]) & 0xC0) != 0x80) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = (ScratchDir() / "input.dat").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::string> lines{"caller's line"};
    const bool loaded = hp9100::LoadScrambledList(path, lines);
    if (!loaded) {
        if (!lines.empty()) Fail("a refused file left lines in the list");
        return 0;
    }
    if (lines.empty()) Fail("true without a line");
    for (const std::string& line : lines)
        if (!IsStorableLine(line)) Fail("a loaded line the container cannot store");

    const std::string again = (ScratchDir() / "again.dat").string();
    if (!hp9100::SaveScrambledList(again, lines)) Fail("loaded lines could not be stored");
    std::vector<std::string> reloaded;
    if (!hp9100::LoadScrambledList(again, reloaded) || reloaded != lines)
        Fail("stored lines did not load back the same");
    return 0;
}
