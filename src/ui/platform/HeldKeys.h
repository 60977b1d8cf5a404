#pragma once
// The one rule for held keys. A key that went down before a window, dialog or
// question was shown, before the focus moved to another window, or before a
// widget marked with MarkFreshFocus got the focus, does nothing there (its
// repeats and its release included) until it is released and pressed again.
// And a held Enter, Return or Space clicks a push button once: its repeats
// never reach a button.
//
// A repeat is known by Qt's flag and, for keys from the window system, by the
// X server's way of repeating: a release and a press of the same key with the
// same time stamp, which Qt does not always flag (it looks for the press only
// among the events already read).
#include <QHash>
#include <QObject>
#include <QPointer>

class QCoreApplication;
class QKeyEvent;
class QWidget;

namespace solbeck {

class HeldKeyGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        bool down = false;
        bool stale = false;      // went down before what is now shown
        bool repeating = false;  // its last press was a repeat
        unsigned long pressedAt = 0;
        // The time stamp of its last release from the window system; none
        // for a release made by a program.
        unsigned long releasedAt = static_cast<unsigned long>(-1);
        QPointer<QWidget> place;  // the window it went down in
    };
    // true when the key press (or shortcut check) is a repeat of a held key.
    bool notePress(QWidget* at, const QKeyEvent& e);
    void noteRelease(const QKeyEvent& e);
    void makeHeldKeysStale();
    void focusMovedTo(QWidget* place);

    QHash<quint64, Key> keys_;
    // The last key event decided, so that its trip up the parents of the focus
    // (and the shortcut check before its press) is decided once.
    const QEvent* lastEvent_ = nullptr;
    int lastType_ = 0;
    unsigned long lastStamp_ = 0;
    bool lastSwallowed_ = false;
};

// Puts the guard on the application; the program's start calls it once, as
// the widget tests' main does.
void InstallHeldKeyGuard(QCoreApplication& app);

// Keys held when the widget gets the focus do nothing in it (the year list,
// which acts on releases).
void MarkFreshFocus(QWidget* widget);

}  // namespace solbeck
