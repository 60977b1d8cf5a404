#include "ui/frame/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <dlfcn.h>
#include <unistd.h>
#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace solbeck {

namespace {

// A round trip to the X server: what the process sent before it (the frame)
// has been handled. QGuiApplication::sync() would process the queued events
// first. Nothing to wait for on the other platforms this runs on.
void WaitForDisplayServer() {
#if QT_CONFIG(xcb)
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    // Loaded already by the platform plugin; the program does not link it.
    void* xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!xcb) return;
    using Ask = xcb_get_input_focus_cookie_t (*)(xcb_connection_t*);
    using Answer = xcb_get_input_focus_reply_t* (*)(xcb_connection_t*, xcb_get_input_focus_cookie_t, xcb_generic_error_t**);
    const auto ask = reinterpret_cast<Ask>(::dlsym(xcb, "xcb_get_input_focus"));
    const auto answer = reinterpret_cast<Answer>(::dlsym(xcb, "xcb_get_input_focus_reply"));
    if (ask && answer) std::free(answer(connection, ask(connection), nullptr));
    ::dlclose(xcb);
#endif
}

// Waits for every part of the window that can be seen to have painted once.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, int fd) : QObject(qApp), window_(window), fd_(fd) {
        qApp->installEventFilter(this);
        // A frame that never completes is reported as such, not waited for.
        QTimer::singleShot(30000, this, [this] { giveUp(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            painted_.insert(static_cast<QWidget*>(watched));
            // Looked at once the paint that is going on now has been flushed.
            if (!checkPosted_) {
                checkPosted_ = true;
                QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    // The widgets of the window that can be seen and have not painted yet.
    QList<QWidget*> Unpainted() const {
        QList<QWidget*> left;
        if (!window_) return left;
        QList<QWidget*> all = window_->findChildren<QWidget*>();
        all.prepend(window_);
        for (QWidget* w : all)
            if (w->isVisible() && !w->visibleRegion().isEmpty() && !painted_.contains(w)) left << w;
        return left;
    }

    void check() {
        checkPosted_ = false;
        if (done_ || !window_ || !window_->windowHandle() || !window_->windowHandle()->isExposed() ||
            !Unpainted().isEmpty())
            return;
        done_ = true;  // the events processed next may come back here
        // The paint has been flushed; the display server has taken it.
        WaitForDisplayServer();
        const long long frame = Now();
        // What was queued behind the frame (work put off until after it).
        QCoreApplication::processEvents();
        WaitForDisplayServer();
        write(std::to_string(frame) + " " + std::to_string(Now()) + "\n");
        std::_Exit(0);
    }

    static long long Now() {
        timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    }

    void giveUp() {
        std::string names;
        for (QWidget* w : Unpainted())
            names += std::string(" ") + w->metaObject()->className() + "(" + w->objectName().toStdString() + ")";
        std::fprintf(stderr, "first frame: not every widget painted:%s\n", names.c_str());
        write("timeout\n");
        std::_Exit(3);
    }

    void write(const std::string& line) const {
        const char* p = line.data();
        std::size_t left = line.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }

    QPointer<QWidget> window_;
    int fd_;
    QSet<QWidget*> painted_;
    bool checkPosted_ = false;
    bool done_ = false;
};

// Waits for the window's first paint event, then queues the work behind the
// paint that is going on, so that it runs once that has been flushed. A window
// that is not painted soon (started where it cannot be seen) gets it anyway.
class FirstPaintWait : public QObject {
public:
    FirstPaintWait(QWidget* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {
        window->installEventFilter(this);
        QTimer::singleShot(3000, this, [this] { run(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { run(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void run() {
        if (done_) return;
        done_ = true;
        deleteLater();
        then_();
    }

    std::function<void()> then_;
    bool done_ = false;
};

}  // namespace

void AfterFirstPaint(QWidget* window, std::function<void()> then) {
    if (window && then) new FirstPaintWait(window, std::move(then));
}

void ReportFirstFrameWhenAsked(QWidget* window) {
    const QByteArray value = qgetenv(kFirstFrameFdVariable);
    if (value.isEmpty() || !window) return;
    bool ok = false;
    const int fd = value.toInt(&ok);
    if (!ok || fd < 0) return;
    new FirstFrameWatch(window, fd);
}

}  // namespace solbeck
