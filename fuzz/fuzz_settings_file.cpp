// Arbitrary bytes in the place of the editor's settings file, read as the
// editor reads it at start-up. Beyond the sanitizers' checks: a file is read
// as settings exactly when it is within the bound and of the INI form; what
// it holds, written back and read again, is the same document and the same
// settings; keeping the settings changes no other key; a file past a bound
// is refused without a byte of it read; and a file that is no settings file
// is never written over.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "ScratchFolder.h"
#include "calculator/SettingsFile.h"
#include "text/IniText.h"
#include "text/OwnFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path& ScratchDir() {
    static const hp9100::fuzz::ScratchFolder folder("settings");
    return folder.path;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_settings_file: %s\n", what);
    std::abort();
}

// The bytes this process has read so far through read() and its kin.
std::uintmax_t BytesReadSoFar() {
    std::FILE* io = std::fopen("/proc/self/io", "r");
    if (io == nullptr) return 0;
    char name[32];
    unsigned long long value = 0;
    std::uintmax_t read = 0;
    while (std::fscanf(io, "%31s %llu", name, &value) == 2)
        if (std::string_view(name) == "rchar:") read = value;
    std::fclose(io);
    return read;
}

// What reading /proc/self/io takes itself, with room to spare.
constexpr std::uintmax_t kOwnReading = 4096;

bool IsCalculatorKey(const std::string& section, const std::string& key) {
    if (section != hp9100::calc::kSettingsSection) return false;
    for (const hp9100::calc::SettingInfo& info : hp9100::calc::kSettingInfo)
        if (info.name == key) return true;
    return false;
}

// Every key of `document` but the settings' has its value in `kept`.
bool OtherKeysStay(const hp9100::IniDocument& document, const hp9100::IniDocument& kept) {
    for (const hp9100::IniDocument::Section& section : document.Sections()) {
        for (const hp9100::IniDocument::Entry& entry : section.entries) {
            if (IsCalculatorKey(section.name, entry.key)) continue;
            if (kept.Value(section.name, entry.key) != entry.value) return false;
        }
    }
    return true;
}

void CheckDocument(const hp9100::IniDocument& document) {
    const std::string bytes = hp9100::IniBytes(document);
    const std::optional<hp9100::IniDocument> reread = hp9100::ParseIni(bytes);
    if (!reread || !(*reread == document)) Fail("a document did not survive its file");
    if (hp9100::IniBytes(*reread) != bytes) Fail("a document's file is not written alike twice");

    // The settings read, kept and read again are the same, and all taken.
    const hp9100::calc::KeptSettings kept = hp9100::calc::SettingsOf(document);
    for (const hp9100::IniProblem& problem : kept.problems) {
        hp9100::calc::Settings tried;
        if (document.Value(problem.section, problem.key) != problem.value ||
            !hp9100::calc::ApplySetting(tried, problem.key, problem.value))
            Fail("a problem with a value the file does not hold, or one that is taken");
    }
    hp9100::IniDocument rewritten = document;
    hp9100::calc::KeepSettings(rewritten, kept.settings);
    const std::optional<hp9100::IniDocument> keptFile =
        hp9100::ParseIni(hp9100::IniBytes(rewritten));
    if (!keptFile) Fail("the kept settings are no settings file");
    const hp9100::calc::KeptSettings again = hp9100::calc::SettingsOf(*keptFile);
    if (!(again.settings == kept.settings) || !again.problems.empty())
        Fail("the settings did not survive the file");
    if (!OtherKeysStay(document, *keptFile)) Fail("keeping the settings changed another key");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly the input: a read past its end is the sanitizer's to see.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::optional<hp9100::IniDocument> document = hp9100::ParseIni(input);
    if (document) CheckDocument(*document);

    // The same bytes as a file in the settings file's place, put there by
    // another program.
    const std::string place = (ScratchDir() / "hp9100-editor.ini").string();
    {
        std::ofstream out(place, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }
    const hp9100::OwnFileKind& kind = hp9100::calc::kSettingsFileKind;
    const bool ours = document && size <= kind.limit;
    std::uintmax_t before = BytesReadSoFar();
    const hp9100::OwnFileRead read = hp9100::ReadOwnFile(place, kind);
    if (BytesReadSoFar() - before > kind.limit + 1 + kOwnReading) Fail("read past the bound");
    if ((read.state == hp9100::OwnFileState::Loaded) != ours) Fail("settings told wrong");
    if (ours && read.bytes != input) Fail("the file's bytes were not read as they are");
    if (!ours && read.state != hp9100::OwnFileState::NotOurs) Fail("no settings, but not NotOurs");

    // Under a bound it passes, the file is refused unread.
    if (size > 0) {
        const hp9100::OwnFileKind smaller{size - 1, kind.isOurs};
        before = BytesReadSoFar();
        if (hp9100::ReadOwnFile(place, smaller).state != hp9100::OwnFileState::NotOurs)
            Fail("a file past its bound was read");
        if (BytesReadSoFar() - before > kOwnReading) Fail("a file past its bound was read into");
    }

    // A settings file is replaced by the editor's own writing of it; any
    // other file is left as it is.
    const std::string bytes = document ? hp9100::IniBytes(*document) : "[window]\n";
    const hp9100::OwnFileWrite written = hp9100::WriteOwnFile(place, bytes, kind);
    std::ifstream in(place, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (ours && bytes.size() > kind.limit) {
        // Quoting made it longer: the writer refuses what the reader would.
        if (written.written.ok() || after != input) Fail("a file past the bound was written");
    } else if (ours) {
        struct stat info {};
        if (!written.ok() || after != bytes || ::stat(place.c_str(), &info) != 0 ||
            (info.st_mode & 07777) != 0600)
            Fail("a settings file was not replaced as the editor's own");
    } else if (written.refusedFor != hp9100::OwnFileState::NotOurs || after != input) {
        Fail("a file that is no settings file was written over");
    }
    return 0;
}
