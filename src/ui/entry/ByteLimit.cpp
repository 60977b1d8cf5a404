/*
 * Limits line edits by the CP932 byte count of their text, and sets input-method hints and tab
 * order for entry forms.
 */
#include "ui/entry/ByteLimit.h"

#include <QLineEdit>

#include "ui/platform/QtText.h"

namespace solbeck {

int Cp932Length(const QString& text) {
    std::string bytes;
    // Text that converts is counted exactly. Otherwise each character below 0x80 counts one byte
    // and any other counts two, so "a" plus one character that cannot convert counts 3.
    if (FromGlass(text, bytes)) return static_cast<int>(bytes.size());
    int n = 0;
    for (QChar c : text) n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

QValidator::State ByteLimitValidator::validate(QString& input, int&) const {
    // Invalid rather than Intermediate makes the edit refuse the keystroke or paste that would
    // pass the limit.
    return Cp932Length(input) <= max_ ? Acceptable : Invalid;
}

void LimitBytes(QLineEdit* edit, int maxBytes) {
    edit->setMaxLength(maxBytes);  // never more characters than bytes
    edit->setValidator(new ByteLimitValidator(maxBytes, edit));
}

void SetInputMethod(QWidget* w, bool on) {
    // Off asks for Latin input without prediction; on clears every hint.
    w->setInputMethodHints(on ? Qt::ImhNone : Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
}

void TabChain(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (QWidget* w : widgets) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace solbeck
