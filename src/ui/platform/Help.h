#pragma once
// The help layer: opens a topic of the program's help file, and says so plainly
// when the file or the topic is missing.
#include <QString>
#include <string>

#include "core/platform/HelpFile.h"

class QWidget;

namespace solbeck {

namespace help {

// The help file's name, looked for in the program folder.
inline const QString kHelpFile = QStringLiteral("ミレト.HLP");

// Shows the topic of helpContext from the help file in programFolder.
void ShowTopic(QWidget* parent, const QString& programFolder, int helpContext);

}  // namespace help

}  // namespace solbeck
