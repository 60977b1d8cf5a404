#pragma once
// The help layer: opens a topic of the program's help file in a viewer with a
// table of contents, and says so plainly when the file or the topic is missing.
#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "core/platform/HelpFile.h"

class QListWidget;
class QPushButton;
class QTextBrowser;
class QWidget;

namespace solbeck {
class Dialogs;

namespace help {

// The help file's name.
inline const QString kHelpFile = QStringLiteral("ミレト.HLP");

// Where a help file may be: the data folder first, then the folder of the one
// installed with the program (either may be empty).
struct HelpPlaces {
    QString dataFolder;
    QString installedFolder;
};

// The help file to read: the data folder's, else the installed one; empty
// when there is neither.
QString HelpFilePath(const HelpPlaces& places);

// Shows the topic of helpContext in the viewer of parent's window; says so
// through dialogs when the file or the topic is missing.
void ShowTopic(QWidget* parent, Dialogs& dialogs, const HelpPlaces& places, int helpContext);

// The title of a topic (its first line) and its body (the rest), on screen.
QString TopicTitle(const Topic& topic);
QString TopicBody(const Topic& topic);

}  // namespace help

// A window to read the help in: the contents (目次) on the left, one entry per
// topic, and the chosen topic on the right. Esc or 閉じる closes it.
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Takes the topics of a help file and shows the one with topicId.
    void setTopics(std::vector<help::Topic> topics);
    bool showTopicId(const std::string& topicId);
    std::string currentTopicId() const;
    const std::vector<help::Topic>& topics() const { return topics_; }

private:
    void showRow(int row);

    std::vector<help::Topic> topics_;
    QListWidget* contents = nullptr;
    QTextBrowser* page = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
