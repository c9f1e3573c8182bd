// Start-up of the 9100B Code Editor: the main window, then the hidden list
// viewer, then the message loop until the main window closes. A file named
// on the command line (as the desktop passes it) opens as Open would.
#include <QIcon>
#include <cstdio>

#include "EditorApplication.h"
#include "EditorArguments.h"
#include "TmainFM.h"
#include "TviewFM.h"

int main(int argc, char** argv) {
    EditorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("9100B Code Editor"));
    QApplication::setApplicationVersion(QStringLiteral(HP9100_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("hp9100-editor"));

    const hp9100::EditorArguments arguments = hp9100::ParseEditorArguments(app.arguments());
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "hp9100-editor: %s\n", qUtf8Printable(arguments.error));
        return 2;
    }
    if (arguments.help || arguments.version) {
        std::fputs(
            qUtf8Printable(arguments.help ? arguments.helpText
                                          : QStringLiteral("hp9100-editor " HP9100_VERSION "\n")),
            stdout);
        return 0;
    }
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("hp9100-editor")));

    TmainFM mainFM;
    mainFM.startupFile = arguments.file;
    app.SetMainWindow(&mainFM);
    TviewFM viewFM;
    mainFM.SetViewer(&viewFM);

    mainFM.show();
    return app.exec();
}
