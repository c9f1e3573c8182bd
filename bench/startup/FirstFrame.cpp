// A Qt plugin that any Qt Widgets program loads when started with
//   QT_PLUGIN_PATH=<folder holding generic/> QT_QPA_GENERIC_PLUGINS=firstframe
// It writes "first-frame <CLOCK_MONOTONIC> <processor time of the process>",
// both in nanoseconds, to standard error once the program's first window has
// been painted and handed to the window system, and then quits the program. Timing the editor and a
// bare Qt window through it measures both to the same moment without changing either.
#include <QApplication>
#include <QGenericPlugin>
#include <cstdio>
#include <ctime>

namespace {

const QEvent::Type kFramed = static_cast<QEvent::Type>(QEvent::User + 0x9100);

class FirstFrameWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen_ = true;
            // Posted from the first paint, so it arrives once the whole window
            // is painted and flushed; before anything the program itself
            // posted, so the time is that of the frame.
            QCoreApplication::postEvent(this, new QEvent(kFramed), Qt::HighEventPriority);
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != kFramed) {
            return QObject::event(event);
        }
        timespec now{};
        timespec processor{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &processor);
        std::fprintf(stderr, "first-frame %lld %lld\n",
                     static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                     static_cast<long long>(processor.tv_sec) * 1000000000LL + processor.tv_nsec);
        QCoreApplication::quit();
        return true;
    }

private:
    bool seen_ = false;
};

}  // namespace

class FirstFramePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstFrame.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* watch = new FirstFrameWatch;
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "FirstFrame.moc"
