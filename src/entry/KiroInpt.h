#pragma once
#include <QDialog>
#include <QPointer>

// The daily result entry window (modal, created anew for each use).
class TInpt : public QDialog {
    Q_OBJECT
public:
    explicit TInpt(QWidget* parent = nullptr);

    int RecordYear = 0;    // the year of the record being corrected
    int RecordIndex = -1;  // -1 a new record; 0 or more: correct that record
};

extern QPointer<TInpt> Inpt;
