#include "ui/platform/HeldKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>
#include <limits>

namespace solbeck {

namespace {

constexpr unsigned long kNever = std::numeric_limits<unsigned long>::max();
const char* const kFreshFocus = "solbeckFreshFocus";

bool IsModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Meta || key == Qt::Key_Alt ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

bool ClicksButtons(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

// A key from the window system carries its scan code; one made by a program
// (a test, an input method) may not, and then only Qt's flag tells a repeat.
bool FromSystem(const QKeyEvent& e) { return e.nativeScanCode() != 0; }

quint64 IdOf(const QKeyEvent& e) {
    return FromSystem(e) ? (quint64{1} << 32) | e.nativeScanCode() : static_cast<quint32>(e.key());
}

// The window a widget is in: a child window of the frame or a window of its own.
QWidget* PlaceOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<QMdiSubWindow*>(p)) return p;
    return w;
}

}  // namespace

void InstallHeldKeyGuard(QCoreApplication& app) { app.installEventFilter(new HeldKeyGuard(&app)); }

void MarkFreshFocus(QWidget* widget) { widget->setProperty(kFreshFocus, true); }

bool HeldKeyGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (type) {
        case QEvent::Show:
            if ((widget->isWindow() && widget->windowType() != Qt::ToolTip) || qobject_cast<QMdiSubWindow*>(widget))
                makeHeldKeysStale();
            return false;
        case QEvent::FocusIn:
            if (widget->property(kFreshFocus).toBool())
                makeHeldKeysStale();
            else
                focusMovedTo(PlaceOf(widget));
            return false;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: break;
        default: return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (IsModifier(key->key())) return false;
    // The same event on its way up the parents, or asked about again.
    if (event != lastEvent_ || type != lastType_ || key->timestamp() != lastStamp_) {
        bool swallow = false;
        if (type == QEvent::KeyRelease) {
            noteRelease(*key);
            const auto it = keys_.constFind(IdOf(*key));
            // A release of a key this program never saw go down is stale too.
            swallow = it == keys_.cend() || it->stale;
        } else {
            const bool repeat = notePress(widget, *key);
            swallow = keys_.value(IdOf(*key)).stale ||
                      (type == QEvent::KeyPress && repeat && ClicksButtons(key->key()) &&
                       qobject_cast<QAbstractButton*>(widget));
        }
        lastEvent_ = event;
        lastType_ = type;
        lastStamp_ = key->timestamp();
        lastSwallowed_ = swallow;
    }
    if (lastSwallowed_) event->accept();  // no shortcut, no parent
    return lastSwallowed_;
}

bool HeldKeyGuard::notePress(QWidget* at, const QKeyEvent& e) {
    const bool system = FromSystem(e);
    const auto it = keys_.find(IdOf(e));
    if (it != keys_.end()) {
        Key& k = *it;
        // The press asked about as a shortcut is then delivered.
        if (system && k.down && e.timestamp() == k.pressedAt) return k.repeating;
        // The X server repeats a key as a release and a press with one time
        // stamp; a server that sends no releases between repeats sends presses.
        if (e.isAutoRepeat() || (system && (k.down || k.releasedAt == e.timestamp()))) {
            k.down = true;
            k.pressedAt = e.timestamp();
            k.repeating = true;
            return true;
        }
    }
    Key k;
    k.down = true;
    k.pressedAt = e.timestamp();
    k.place = PlaceOf(at);
    // A repeat of a key never seen going down was pressed before this program.
    k.repeating = k.stale = e.isAutoRepeat();
    keys_.insert(IdOf(e), k);
    return k.repeating;
}

void HeldKeyGuard::noteRelease(const QKeyEvent& e) {
    const auto it = keys_.find(IdOf(e));
    if (it == keys_.end() || e.isAutoRepeat()) return;
    it->down = false;
    it->releasedAt = FromSystem(e) ? e.timestamp() : kNever;
}

void HeldKeyGuard::makeHeldKeysStale() {
    // Keys released by the window system stay in the list: a press with the
    // release's time stamp may still follow, and it would be a repeat.
    for (Key& k : keys_) k.stale = true;
}

void HeldKeyGuard::focusMovedTo(QWidget* place) {
    for (Key& k : keys_)
        if (k.place != place) k.stale = true;
}

}  // namespace solbeck
