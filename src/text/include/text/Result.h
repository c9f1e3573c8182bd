// The outcome of reading or writing a file: a value, or a Failure that names
// the file and says why, as a code and the system's errno. The core returns
// these and never words them; each front end turns a Failure into its own
// line or box (FailureReason gives the few words both share).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace hp9100 {

enum class FailureCode {
    // Reading
    Missing,       // no file of that name
    IsFolder,      // a folder has the name (reading or writing)
    NotRegular,    // a pipe or device, where only regular files are read or replaced
    TooLarge,      // more bytes than the limit the file is read under
    CannotOpen,    // the file is there but may not be opened; `error` holds errno
    CannotRead,    // a read failed part way; `error` holds errno
    LineTooLong,   // a source line longer than kMaxSourceLineLength (SourceText.h)
    NotContainer,  // the bytes are no container (ScrambledTextFile.h) of at least one line
    // Writing
    IsSource,                  // the output would replace the file it was made from
    FileNotWritable,           // the file is there and the user may not write it
    FolderTakesNoNewFile,      // the folder lets no new file be made in it
    Unstorable,                // the content holds what the file's format cannot store
    ContentTooLarge,           // the content is larger than the file's format allows
    CannotKeepAccess,          // neither a new file nor a write in place keeps who may use it
    OthersFileInStickyFolder,  // a sticky folder lets only the owner replace the file
    NotAttempted,              // another file of the same set failed, so this one was not written
    System,                    // any other failure; `error` holds its errno
};

// A file that could not be read or written, and why.
struct Failure {
    Failure() = default;
    Failure(FailureCode code_, std::string path_, int error_ = 0)
        : code(code_), path(std::move(path_)), error(error_) {}

    FailureCode code = FailureCode::System;
    std::string path;       // the file as the caller named it
    int error = 0;          // errno of CannotOpen, CannotRead and System (and where known, others)
    std::size_t limit = 0;  // TooLarge: the bound the file was read under
    std::size_t line = 0;   // LineTooLong: the 1-based number of the first such line
    // A failed write in place that could not put the old text back leaves
    // it in this copy beside the file; empty otherwise.
    std::string keptCopy;
};

// A value of type T, or the Failure that kept it from being made.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; asking a failed result for it is a fault and throws.
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    // The failure; asking a good result for it is a fault and throws.
    const Failure& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, Failure> state_;
};

// The outcome of an operation that gives nothing back but success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return !failure_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The failure; asking a good result for it is a fault and throws.
    const Failure& failure() const { return failure_.value(); }

private:
    std::optional<Failure> failure_;
};

// Why the file failed, in a few words both front ends put after its name:
// "no such file", "too large (more than 1 MiB)", "cannot open the file:
// Permission denied", "No space left on device"; a copy of the old text
// left by a failed write in place is named after the reason.
std::string FailureReason(const Failure& failure);

}  // namespace hp9100
