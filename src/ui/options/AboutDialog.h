#pragma once

#include "ui/widgets/ChildWindow.h"

namespace solbeck {

// The about window: icon, title, version and credits.
class AboutDialog : public ChildWindow {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace solbeck
