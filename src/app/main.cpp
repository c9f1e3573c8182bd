// Start-up of the 9100B Code Editor: the main window, then the hidden list
// viewer, then the message loop until the main window closes. The program
// takes no command-line arguments.
#include <QIcon>

#include "EditorApplication.h"
#include "TmainFM.h"
#include "TviewFM.h"

int main(int argc, char** argv) {
    EditorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("9100B Code Editor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("hp9100-editor"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("hp9100-editor")));

    TmainFM mainFM;
    app.SetMainWindow(&mainFM);
    TviewFM viewFM;
    mainFM.SetViewer(&viewFM);

    mainFM.show();
    return app.exec();
}
