/*
 * Checks the wording of the command line's failure messages without running the tool. Each case
 * builds a Failure from a code, a path and an error number, passes it to FailureLine with a
 * FileTask, or to CardFailureLine with a heading, and compares the whole line. The expected texts
 * carry no final line break. Reasons such as "Permission denied" are the C library's texts for the
 * error numbers, so these tests rely on its untranslated wording.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "cli/FailureText.h"
#include "text/FileIO.h"

namespace hp9100::cli {
namespace {

// Error 0 means that no system reason is known; the line then ends without one, as the second
// ReadContainer row shows.
Failure Made(FailureCode code, const std::string& path, int error = 0) {
    Failure failure(code, path, error);
    // The text for TooLarge quotes the limit, so it has to be filled in here; kMaxSourceBytes is
    // what comes out as "1 MiB".
    if (code == FailureCode::TooLarge) failure.limit = kMaxSourceBytes;
    return failure;
}

TEST(FailureText, EachFailureIsOneLineNamingTheFileAndWhy) {
    using enum FailureCode;
    // The same code reads differently under another task: CannotOpen with EACCES has one wording
    // for Read and another for ReadContainer, so a row needs both.
    const struct {
        FailureCode code;
        int error;
        FileTask task;
        const char* path;
        const char* line;
    } rows[] = {
        {Missing, 0, FileTask::Read, "p.asm", "hp9100-asm: p.asm: no such file"},
        {IsFolder, 0, FileTask::Read, "d", "hp9100-asm: d: is a directory"},
        {TooLarge, 0, FileTask::Read, "big.asm",
         "hp9100-asm: big.asm: too large (more than 1 MiB)"},
        {CannotOpen, EACCES, FileTask::Read, "p.asm",
         "hp9100-asm: p.asm: cannot open the file: Permission denied"},
        {CannotRead, EIO, FileTask::Read, "p.asm",
         "hp9100-asm: p.asm: cannot read the file: Input/output error"},
        // A name with a line break is quoted, so the line stays one line.
        {Missing, 0, FileTask::Read, "a\nb", "hp9100-asm: 'a'$'\\n''b': no such file"},
        // A container that cannot be opened is told as the editor tells it.
        {CannotOpen, EACCES, FileTask::ReadContainer, "p.cdf",
         "hp9100-asm: Cannot open the file \"p.cdf\" for reading: Permission denied"},
        {CannotOpen, 0, FileTask::ReadContainer, "p.cdf",
         "hp9100-asm: Cannot open the file \"p.cdf\" for reading"},
        {NotContainer, 0, FileTask::ReadContainer, "p.mcf",
         "hp9100-asm: p.mcf: not a card file or recent-files store (no lines to read)"},
        {IsSource, 0, FileTask::WriteListing, "p.lst",
         "hp9100-asm: p.lst: not written: it is the source file itself"},
        {NotAttempted, 0, FileTask::WriteListing, "p.txt",
         "hp9100-asm: p.txt: not written, since another file made with it could not be written"},
        {System, ENOSPC, FileTask::WriteListing, "p.lst",
         "hp9100-asm: p.lst: cannot write the file: No space left on device"},
        {FolderTakesNoNewFile, EACCES, FileTask::WriteOutput, "o.asm",
         "hp9100-asm: o.asm: not written: the folder does not allow new files; save under "
         "another name"},
    };
    for (const auto& row : rows) {
        // The expected line doubles as the row's name when a check fails.
        SCOPED_TRACE(row.line);
        EXPECT_EQ(FailureLine(Made(row.code, row.path, row.error), row.task), row.line);
    }
}

TEST(FailureText, ACardFileLineCarriesTheDialogsHeading) {
    Failure kept(FailureCode::System, "p.ocf", ENOSPC);
    // The name of the kept copy is added after the reason, behind a semicolon, so the user can
    // find the old text after a failed save.
    kept.keptCopy = ".p.ocf.hp9100-old-Ab12Cd";
    EXPECT_EQ(CardFailureLine(kept, "ERROR: Failed to save Marked Card File"),
              "hp9100-asm: p.ocf: ERROR: Failed to save Marked Card File: No space left on "
              "device; the old text is kept in .p.ocf.hp9100-old-Ab12Cd");
    // For IsSource the heading is dropped, and the line is the one FailureLine gives for a
    // listing.
    EXPECT_EQ(
        CardFailureLine(Failure(FailureCode::IsSource, "p.mcf"), "ERROR: Failed to save Card File"),
        "hp9100-asm: p.mcf: not written: it is the source file itself");
}

}  // namespace
}  // namespace hp9100::cli
