// The scratch folder of a fuzz target that writes files on every run.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace hp9100::fuzz {

// Memory-backed /dev/shm when there is one: a target writes files on every
// run, and a busy disk would slow it to a crawl.
inline std::filesystem::path ScratchRoot() {
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// A folder "hp9100-fuzz-NAME-PID" of this process, removed with everything
// in it when the fuzzer exits. A target keeps one in a static.
struct ScratchFolder {
    explicit ScratchFolder(std::string_view name)
        : path(ScratchRoot() /
               ("hp9100-fuzz-" + std::string(name) + '-' + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace hp9100::fuzz
