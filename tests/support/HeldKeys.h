#pragma once
// Keys as the system delivers them: a held key is a press, repeats (a release
// and a press each, marked as repeats) and a release, each going to wherever
// the keyboard focus is at that moment. And a watch on the modal windows that
// open meanwhile, which it records and shuts at once.
#include <QApplication>
#include <QDialog>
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
