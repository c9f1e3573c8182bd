// The editor's error boxes for files that could not be read or written:
// each failure gives its heading and, below it, the file and the reason.
#include <QTest>
#include <cerrno>

#include "common/FailureText.h"

using hp9100::Failure;
using hp9100::FailureCode;

// Compares finished message strings with the wording the user is meant to read. The table calls
// the text functions while its rows are being built, so a row already carries both strings and the
// test body is a single comparison. The failures are made by hand from a code, a path and, for
// system errors, an errno value, so no file is touched and no application object is needed.
class FailureTextTest : public QObject {
    Q_OBJECT

private slots:
    void boxTexts_data() {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const QString& made, const char* expected) {
            QTest::newRow(name) << made << QString::fromUtf8(expected);
        };
        row("open: missing", hp9100::OpenFailedText(Failure(FailureCode::Missing, "/t/p.asm")),
            "ERROR: Failed to open program file\nno such file");
        // The errno value passed as the third argument supplies the words after the colon, here
        // EACCES as "Permission denied".
        row("open: no right",
            hp9100::OpenFailedText(Failure(FailureCode::CannotOpen, "p.asm", EACCES)),
            "ERROR: Failed to open program file\ncannot open the file: Permission denied");
        row("open: a frame character",
            hp9100::OpenFailedText(Failure(FailureCode::Unstorable, "p.asm")),
            "ERROR: Failed to open program file\nholds the character U+FDD0 or U+FDD1, which "
            "the editor cannot keep");
        // A System failure shows the errno text alone, without the "cannot open the file:" that
        // CannotOpen puts before it.
        row("save: full disk",
            hp9100::SaveFailedText(Failure(FailureCode::System, "p.asm", ENOSPC)),
            "ERROR: Failed to save program file\nNo space left on device");
        row("pdf: refused", hp9100::PdfFailedText(Failure(FailureCode::IsSource, "p.pdf")),
            "The PDF file could not be written:\nit is the source file itself");
        row("store: cannot open",
            hp9100::ContainerOpenFailedText(Failure(FailureCode::CannotOpen, "/c/s.dat", EACCES)),
            "Cannot open the file \"/c/s.dat\" for reading: Permission denied");
        // The caller passes the heading, and the path is cut to its last part: "/t/prog.mcf" is
        // shown as "prog.mcf".
        row("card: folder in its place",
            hp9100::CardFailedText("ERROR: Failed to save Card File",
                                   Failure(FailureCode::IsFolder, "/t/prog.mcf")),
            "ERROR: Failed to save Card File\nprog.mcf: is a directory");
        row("card: the source itself",
            hp9100::CardFailedText("ERROR: Failed to save Marked Card File",
                                   Failure(FailureCode::IsSource, "/t/prog.ocf")),
            "ERROR: Failed to save Marked Card File\n"
            "prog.ocf is the source file itself; it was left as it was");
        // Two failures go in, but the full disk for p.txt leaves no trace in the text.
        row("listing: only refusals are told",
            hp9100::RefusedListingText({Failure(FailureCode::IsSource, "/t/p.lst"),
                                        Failure(FailureCode::System, "/t/p.txt", ENOSPC)}),
            "ERROR: Failed to save listing file\np.lst is the source file itself; it was left as "
            "it was");
        // With no IsSource failure in the list the result is an empty string, without even the
        // heading.
        row("listing: nothing refused",
            hp9100::RefusedListingText({Failure(FailureCode::NotAttempted, "/t/p.txt")}), "");
    }
    void boxTexts() {
        QFETCH(QString, made);
        QFETCH(QString, expected);
        QCOMPARE(made, expected);
    }
};

QTEST_APPLESS_MAIN(FailureTextTest)
#include "FailureTextTest.moc"
