#include "ui/platform/Help.h"

#include "ui/platform/Dialogs.h"
#include "ui/platform/QtText.h"

#include <QDir>
#include <QFile>

namespace solbeck {

namespace help {

void ShowTopic(QWidget* parent, const QString& programFolder, int helpContext) {
    const QString topic = QString::fromStdString(TopicId(helpContext));
    const QString path = QDir(programFolder).filePath(kHelpFile);
    const QString caption = QStringLiteral("【ヘルプ】");
    if (!QFile::exists(path)) {
        TheDialogs().Message(parent,
                             QStringLiteral("ヘルプファイル「%1」が見つかりません。\n（トピック %2）").arg(kHelpFile, topic),
                             caption, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    std::optional<std::string> text = ReadTopic(PathBytes(path), topic.toStdString());
    if (!text) {
        TheDialogs().Message(parent,
                             QStringLiteral("ヘルプファイル「%1」にトピック %2 がありません。").arg(kHelpFile, topic),
                             caption, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    TheDialogs().ShowText(parent, QStringLiteral("ソルベック ヘルプ"), Glass(*text));
}

}  // namespace help

}  // namespace solbeck
