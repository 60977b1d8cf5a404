#pragma once
// Typing any text, Japanese included, as key presses carrying that text (Qt
// Test's own keyClicks knows ASCII keys only).
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace solbeck {

inline void TypeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

}  // namespace solbeck
