// The settings file "hp9100-editor.ini" beside the recent-files store: what
// it keeps comes back at the next start, a file in its place that is no
// settings file is told of once and left exactly as it is, and a value the
// editor does not take is told of and its default used.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

#include "EditorFixture.h"
#include "FileSnapshot.h"
#include "run/ProgramRun.h"
#include "window/EditorConfig.h"

namespace {

// Files that may stand in the settings file's place.
enum class Planted { LinkToText, LinkToSettings, Fifo, Folder, Large, RandomBytes, Text };

const QByteArray kPrecious = "a user's own notes\nline two\n";
const QByteArray kSettings = "[calculator]\npause=4\n\n[window]\ncalculatorPanel=true\n";

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Puts `kind` at `path`; a link names `target`.
void Plant(Planted kind, const QString& path, const QString& target) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
        case Planted::LinkToText:
            Write(target, kPrecious);
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
            break;
        case Planted::LinkToSettings:
            Write(target, kSettings);
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
            break;
        case Planted::Fifo:
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
            break;
        case Planted::Folder:
            QVERIFY(QDir().mkdir(path));
            break;
        case Planted::Large: {
            // Settings throughout, but far more than any settings file holds.
            QByteArray bytes = kSettings;
            while (bytes.size() < 10 << 20) bytes += "calculatorPanel=true\n";
            Write(path, bytes);
            break;
        }
        case Planted::RandomBytes: {
            QByteArray bytes(200000, '\0');
            QRandomGenerator random(9100);
            for (char& byte : bytes) byte = static_cast<char>(random.bounded(256));
            Write(path, bytes);
            break;
        }
        case Planted::Text:
            Write(path, kPrecious);
            break;
    }
}

void PressF6(EditorFixture& f) { QTest::keyClick(f.Editor(), Qt::Key_F6); }

mode_t ModeOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

}  // namespace

Q_DECLARE_METATYPE(Planted)

class EditorConfigTest : public QObject {
    Q_OBJECT

private slots:
    void otherFileInThePlaceIsToldOnceAndLeftAsItIs_data();
    void otherFileInThePlaceIsToldOnceAndLeftAsItIs();
    void valueTheEditorDoesNotTakeIsToldAndItsDefaultUsed();
    void fileQSettingsWroteKeepsItsValuesBothWays();
    void linkPutInThePlaceDuringTheSessionIsToldOnceAndNotFollowed();
};

void EditorConfigTest::otherFileInThePlaceIsToldOnceAndLeftAsItIs_data() {
    QTest::addColumn<Planted>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("a link to a user's text") << Planted::LinkToText << "is a symbolic link";
    QTest::newRow("a link to a settings file") << Planted::LinkToSettings << "is a symbolic link";
    QTest::newRow("a pipe") << Planted::Fifo << "is not a regular file";
    QTest::newRow("a folder") << Planted::Folder << "is not a regular file";
    QTest::newRow("a 10 MB file") << Planted::Large << "is not a settings file";
    QTest::newRow("random bytes") << Planted::RandomBytes << "is not a settings file";
    QTest::newRow("a user's text") << Planted::Text << "is not a settings file";
}

void EditorConfigTest::otherFileInThePlaceIsToldOnceAndLeftAsItIs() {
    QFETCH(Planted, kind);
    QFETCH(QString, says);
    EditorFixture f;
    const QString place = hp9100::EditorConfigPath();
    const QString target = f.Path(QStringLiteral("precious.txt"));
    Plant(kind, place, target);
    const QString before = Snapshot(place);
    const QString targetBefore = Snapshot(target);

    // The window comes up (a pipe does not hold it) with the defaults.
    QVERIFY(f.Start());
    const QStringList errors = f.dialogs->Texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QLatin1Char('"') + place + QLatin1Char('"')) &&
                 errors.first().contains(says) && errors.first().contains("left as it is") &&
                 errors.first().contains("default settings"),
             qPrintable(errors.first()));
    QVERIFY(f.Run()->machine().settings() == hp9100::calc::Settings{});
    QVERIFY(!f.CalculatorDock()->isVisible());

    // The panel still opens and closes; nothing more is said, and nothing written.
    PressF6(f);
    QVERIFY(f.CalculatorDock()->isVisible());
    PressF6(f);
    QVERIFY(!f.CalculatorDock()->isVisible());
    f.Activate();
    QCOMPARE(f.dialogs->messages.size(), 1);
    f.Destroy();
    QCOMPARE(Snapshot(place), before);
    QCOMPARE(Snapshot(target), targetBefore);
}

void EditorConfigTest::valueTheEditorDoesNotTakeIsToldAndItsDefaultUsed() {
    EditorFixture f;
    const QString place = hp9100::EditorConfigPath();
    QVERIFY(QDir().mkpath(QFileInfo(place).path()));
    Write(place,
          "[calculator]\npause=11\nskip=two\nsubroutine-depth=many\n\n"
          "[window]\ncalculatorPanel=maybe\nspeed=slow\n");

    // Told once, in one box naming every such value.
    QVERIFY(f.Start());
    QStringList errors = f.dialogs->Texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    for (const char* told :
         {"pause=11 (takes 0..10; 1 is used)", "subroutine-depth=many (takes 1..100; 5 is used)",
          "calculatorPanel=maybe (takes true|false; false is used)",
          "speed=slow (takes fastest|calculator; fastest is used)"}) {
        QVERIFY2(errors.first().contains(QLatin1String(told)), qPrintable(errors.first()));
    }
    QVERIFY(!errors.first().contains(QStringLiteral("skip=")));
    hp9100::calc::Settings expected;
    expected.skip = hp9100::calc::SkipRule::StrictTwo;
    QVERIFY(f.Run()->machine().settings() == expected);
    QVERIFY(!f.CalculatorDock()->isVisible());
    f.Activate();
    QCOMPARE(f.dialogs->messages.size(), 1);

    // The panel's state is kept; the values the user did not set stay as
    // they were written, for the version that wrote them.
    PressF6(f);
    QCOMPARE(f.dialogs->messages.size(), 1);
    const QByteArray kept = EditorFixture::ReadFile(place);
    QVERIFY2(kept.contains("pause=11\n") && kept.contains("skip=two\n") &&
                 kept.contains("calculatorPanel=true\n"),
             kept.constData());
    QCOMPARE(ModeOf(place), mode_t{0600});
    f.Destroy();

    // So the next start tells of them again, and of nothing else.
    QVERIFY(f.Start());
    errors = f.dialogs->Texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("pause=11")) &&
                 !errors.first().contains(QStringLiteral("calculatorPanel")),
             qPrintable(errors.first()));
    QVERIFY(f.CalculatorDock()->isVisible());
}

void EditorConfigTest::fileQSettingsWroteKeepsItsValuesBothWays() {
    EditorFixture f;
    const QString place = hp9100::EditorConfigPath();
    const QList<std::pair<QString, QString>> values{
        {"subroutine-depth", "12"}, {"skip", "two"}, {"if-flag-clears", "yes"}, {"pause", "0"},
        {"acc-pairing", "xe-yf"},   {"fmt", "skip"}, {"rounding", "truncate"}};
    {
        // As earlier versions kept the settings, and a later one's key beside them.
        QSettings old(place, QSettings::IniFormat);
        for (const auto& [key, value] : values) old.setValue("calculator/" + key, value);
        old.setValue(QStringLiteral("calculator/print-speed"), QStringLiteral("fast"));
        old.setValue(QStringLiteral("window/calculatorPanel"), true);
        old.sync();
        QCOMPARE(old.status(), QSettings::NoError);
    }
    QVERIFY(QFile::exists(place));

    QVERIFY(f.Start());
    QVERIFY(f.dialogs->messages.isEmpty());
    hp9100::calc::Settings expected;
    expected.subroutineDepth = 12;
    expected.skip = hp9100::calc::SkipRule::StrictTwo;
    expected.ifFlagClears = true;
    expected.pauseSeconds = 0;
    expected.accPairing = hp9100::calc::AccPairing::XeYf;
    expected.fmt = hp9100::calc::FmtRule::Skip;
    expected.rounding = hp9100::calc::Rounding::Truncate;
    QVERIFY(f.Run()->machine().settings() == expected);
    QVERIFY(f.CalculatorDock()->isVisible());

    // Written by the editor now, and still what QSettings reads.
    PressF6(f);
    QVERIFY(!f.CalculatorDock()->isVisible());
    f.Destroy();
    QCOMPARE(ModeOf(place), mode_t{0600});
    QSettings reread(place, QSettings::IniFormat);
    QCOMPARE(reread.status(), QSettings::NoError);
    for (const auto& [key, value] : values) QCOMPARE(reread.value("calculator/" + key), value);
    QCOMPARE(reread.value(QStringLiteral("calculator/print-speed")), QStringLiteral("fast"));
    QCOMPARE(reread.value(QStringLiteral("window/calculatorPanel")).toBool(), false);
}

void EditorConfigTest::linkPutInThePlaceDuringTheSessionIsToldOnceAndNotFollowed() {
    EditorFixture f;
    const QString place = hp9100::EditorConfigPath();
    QVERIFY(f.Start());
    PressF6(f);
    QCOMPARE(EditorFixture::ReadFile(place), QByteArray("[window]\ncalculatorPanel=true\n"));
    QCOMPARE(ModeOf(place), mode_t{0600});
    QVERIFY(f.dialogs->messages.isEmpty());

    QVERIFY(QFile::remove(place));
    const QString target = f.Path(QStringLiteral("precious.txt"));
    Plant(Planted::LinkToText, place, target);
    const QString before = Snapshot(place);
    PressF6(f);
    const QStringList errors = f.dialogs->Texts(QStringLiteral("error"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains("is a symbolic link"), qPrintable(errors.first()));
    PressF6(f);
    PressF6(f);
    QCOMPARE(f.dialogs->messages.size(), 1);
    f.Destroy();
    QCOMPARE(Snapshot(place), before);
    QCOMPARE(EditorFixture::ReadFile(target), kPrecious);
}

HP9100_APP_TEST_MAIN(EditorConfigTest)
#include "EditorConfigTest.moc"
