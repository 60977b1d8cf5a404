#pragma once
#include <QDialog>
#include <QPointer>

// The name list editor (modal, created anew for each use).
class TTabl : public QDialog {
    Q_OBJECT
public:
    explicit TTabl(QWidget* parent = nullptr);

    int Kind = 0;  // 0 shops, 1 machines, 2 events
};

extern QPointer<TTabl> Tabl;
