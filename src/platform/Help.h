#pragma once
// The help layer: opens a topic of the program's help file, and says so plainly
// when the file or the topic is missing.
#include <QString>
#include <string>

class QWidget;

namespace help {

// "HID%8.8d" of a help context.
std::string TopicId(int helpContext);

// Shows the topic of helpContext from the help file in programFolder.
void ShowTopic(QWidget* parent, const QString& programFolder, int helpContext);

}  // namespace help
