#pragma once
// Keys as the system delivers them: a held key is a press, repeats (a release
// and a press each, marked as repeats) and a release, each going to wherever
// the keyboard focus is at that moment; or as an X server may: the repeats'
// releases and presses in pairs of one time stamp, not marked. And a watch on
// the modal windows that open meanwhile, which it records and shuts at once.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>
#include <vector>

namespace solbeck {

inline void HoldKey(QWindow* target, Qt::Key key, int repeats = 3, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QPointer<QWindow> window = target;
    const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
    auto send = [&](bool press, bool repeat) {
        if (window) QTest::simulateEvent(window, press, key, mods, text, repeat);
    };
    send(true, false);
    for (int i = 0; i < repeats; ++i) {
        send(false, true);
        send(true, true);
    }
    send(false, false);
    QApplication::processEvents();
}

// The X server's way: the key's scan code on every event, each repeat a
// release and a press with one time stamp, none marked as a repeat.
inline void HoldKeyAsX(Qt::Key key, int repeats = 3, quint32 scanCode = 36) {
    static unsigned long stamp = 1000000;
    const QString text = key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r") : QString();
    auto send = [&](QEvent::Type type) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return;
        QKeyEvent e(type, key, Qt::NoModifier, scanCode, 0, 0, text);
        e.setTimestamp(stamp);
        QApplication::sendEvent(focus, &e);
        QApplication::processEvents();
    };
    stamp += 1000;
    send(QEvent::KeyPress);
    for (int i = 0; i < repeats; ++i) {
        stamp += 40;
        send(QEvent::KeyRelease);
        send(QEvent::KeyPress);
    }
    stamp += 40;
    send(QEvent::KeyRelease);
}

class ModalWatch {
public:
    ModalWatch() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            seen.push_back(w->metaObject()->className());
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        });
        timer_.start();
    }

    std::vector<std::string> seen;  // the class of each modal window that opened

private:
    QTimer timer_;
};

}  // namespace solbeck
