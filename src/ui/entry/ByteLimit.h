#pragma once
// Edit fields limited like the program's text fields: by the bytes the text
// takes in Shift_JIS, not by characters, so what fits the field fits its record.
#include <QString>
#include <QValidator>
#include <initializer_list>

class QLineEdit;

namespace solbeck {

// The bytes text takes in CP932; a character CP932 cannot hold counts as two
// (such text is refused when it is stored).
int Cp932Length(const QString& text);

class ByteLimitValidator : public QValidator {
public:
    ByteLimitValidator(int maxBytes, QObject* parent) : QValidator(parent), max_(maxBytes) {}
    State validate(QString& input, int& pos) const override;

private:
    int max_;
};

// Limits a line edit to maxBytes.
void LimitBytes(QLineEdit* edit, int maxBytes);


// Sets the tab order of the widgets, in the order given.
void TabChain(std::initializer_list<QWidget*> widgets);

// The input method on (Japanese text) or off (numbers and machine numbers).
void SetInputMethod(QWidget* w, bool on);

}  // namespace solbeck
