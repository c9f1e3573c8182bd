#include "EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextDocument>

#include "window/RecentFilesStore.h"

EditorFixture::EditorFixture()
    : previousFolder_(QDir::currentPath()), previousConfig_(qgetenv("XDG_CONFIG_HOME")) {
    QDir::setCurrent(folder_.path());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config_.path()));
    // The editor's configuration goes to the test's folder, not the user's.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
}

EditorFixture::~EditorFixture() {
    Destroy();
    QDir::setCurrent(previousFolder_);
    if (previousConfig_.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", previousConfig_);
    }
}

void EditorFixture::Create() {
    window = std::make_unique<TmainFM>();
    if (auto* app = qobject_cast<EditorApplication*>(qApp)) {
        app->SetMainWindow(window.get());
    }
    viewer = std::make_unique<TviewFM>();
    window->SetViewer(viewer.get());
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    window->SetDialogs(std::move(scripted));
}

bool EditorFixture::Show() {
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) {
        return false;
    }
    return QTest::qWaitFor([this] { return !window->bNew; }) && WaitQuiet();
}

bool EditorFixture::Start() {
    Create();
    return Show();
}

void EditorFixture::Destroy() {
    window.reset();
    dialogs = nullptr;
    viewer.reset();
}

bool EditorFixture::WaitQuiet() {
    return QTest::qWaitFor([this] { return !window->bIgnoreMemoUpdate; }, 2000);
}

void EditorFixture::SetText(const QString& text) {
    window->assMemo->setPlainText(text);
    window->bAssModified = false;
}

void EditorFixture::PlaceCursor(int position) {
    QTextCursor cursor = window->assMemo->textCursor();
    cursor.setPosition(position);
    window->assMemo->setTextCursor(cursor);
}

QString EditorFixture::Path(const QString& name) const { return folder_.filePath(name); }

QString EditorFixture::StorePath() { return hp9100::RecentFilesStorePath(); }

QString EditorFixture::WriteFile(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

QString EditorFixture::ShownText(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

QByteArray EditorFixture::ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
