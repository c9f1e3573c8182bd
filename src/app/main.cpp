// Start-up of the 9100B Code Editor: the main window, then the hidden list
// viewer, then the message loop until the main window closes. The program
// takes no command-line arguments.
#include <QIcon>
#include <QTimer>
#include <QWindow>

#include "EditorApplication.h"
#include "TmainFM.h"
#include "TviewFM.h"

namespace {

// Gives the program its icon once the main window's first frame is on the
// screen. Finding the icon in the desktop's theme reads the theme's folders
// and loads Qt's image plugins: time the first frame does not need to wait for.
class IconAfterFirstFrame : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            // Queued: it runs once the exposed window has been painted.
            QTimer::singleShot(0, this, [this] {
                QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("hp9100-editor")));
                deleteLater();
            });
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    EditorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("9100B Code Editor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("hp9100-editor"));

    TmainFM mainFM;
    app.SetMainWindow(&mainFM);
    TviewFM viewFM;
    mainFM.SetViewer(&viewFM);

    mainFM.show();
    mainFM.windowHandle()->installEventFilter(new IconAfterFirstFrame(&mainFM));
    return app.exec();
}
