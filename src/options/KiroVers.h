#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// The about window: icon, title, version and credits.
class TVers : public ChildWindow {
    Q_OBJECT
public:
    explicit TVers(QWidget* parent = nullptr);

protected:
    void FormShow() override {}
};

extern QPointer<TVers> Vers;
