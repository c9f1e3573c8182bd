// Start-up of the 9100B Code Editor: the main window, then the hidden list
// viewer, then the message loop until the main window closes. A file named
// on the command line (as the desktop passes it) opens as Open would.
#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include "listing/TviewFM.h"
#include "notice/Notice.h"
#include "window/EditorApplication.h"
#include "window/EditorArguments.h"
#include "window/TmainFM.h"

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

// Reads the desktop's font configuration on a thread of its own while the
// application object connects to the display: the window's first font
// would wait for it otherwise, a quarter of the work to the first frame.
// Fontconfig may be called from any thread; Qt reads the configuration when
// the window asks for its first font, after Wait(), and then finds it read.
class FontConfigWarmUp {
public:
    FontConfigWarmUp() {
        try {
            thread_ = std::thread([] { FcInit(); });
        } catch (const std::system_error&) {
            // No thread to spare: Qt reads the configuration itself.
        }
    }
    ~FontConfigWarmUp() { Wait(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Returns once the configuration is read.
    void Wait() {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before any window exists: --help and
    // --version answer on a console that has no display, where a window
    // system application cannot even start.
    hp9100::EditorArguments arguments;
    {
        const QCoreApplication console(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("9100B Code Editor"));
        QCoreApplication::setApplicationVersion(QStringLiteral(HP9100_VERSION));
        arguments = hp9100::ParseEditorArguments(QCoreApplication::arguments());
    }
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "hp9100-editor: %s\n", qUtf8Printable(arguments.error));
        return 2;
    }
    if (arguments.help || arguments.version) {
        const std::string text = arguments.help ? arguments.helpText.toStdString()
                                                : hp9100::VersionText("hp9100-editor");
        std::fputs(text.c_str(), stdout);
        return 0;
    }

    FontConfigWarmUp fonts;
    EditorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("9100B Code Editor"));
    QApplication::setApplicationVersion(QStringLiteral(HP9100_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(HP9100_APP_ID));

    fonts.Wait();
    TmainFM mainFM;
    mainFM.startupFile = arguments.file;
    app.SetMainWindow(&mainFM);
    TviewFM viewFM;
    mainFM.SetViewer(&viewFM);

    mainFM.show();
    mainFM.windowHandle()->installEventFilter(new IconAfterFirstFrame(&mainFM));
    return app.exec();
}
