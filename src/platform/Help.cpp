/*
 * Builds help topic ids and reports the requested topic in a message box. One text is used when
 * the help file is missing from the program folder and another when it is present; either way,
 * only a message is shown.
 */
#include "platform/Help.h"

#include "platform/Dialogs.h"

#include <QFile>

#include <cstdio>

namespace help {

std::string TopicId(int helpContext) {
    char buf[32];
    // Example: context 26 gives "HID00000026", because %8.8d pads to eight digits.
    std::snprintf(buf, sizeof buf, "HID%8.8d", helpContext);
    return buf;
}

void ShowTopic(QWidget* parent, const QString& programFolder, int helpContext) {
    const QString file = QStringLiteral("ミレト.HLP");
    const QString topic = QString::fromStdString(TopicId(helpContext));
    if (!QFile::exists(programFolder + "/" + file)) {
        TheDialogs().Message(parent,
                             QStringLiteral("ヘルプファイル「%1」が見つかりません。\n（トピック %2）").arg(file, topic),
                             QStringLiteral("【ヘルプ】"), MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    TheDialogs().Message(parent, QStringLiteral("ヘルプファイル「%1」のトピック %2 は表示できません。").arg(file, topic),
                         QStringLiteral("【ヘルプ】"), MsgIcon::Information, MsgButtons::Ok);
}

}  // namespace help
