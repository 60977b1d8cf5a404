#include "app/AppState.h"
#include "app/KiroMain.h"
#include "platform/Dialogs.h"
#include "platform/Fonts.h"
#include "platform/InstanceLock.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstanceLock lock("Tolmira");
    if (!lock.Acquired()) {
        TheDialogs().Message(nullptr, QStringLiteral("ソルベックは二重起動できません！"), QStringLiteral("【使用上の注意】"),
                             MsgIcon::Error, MsgButtons::Ok);
        return 0;
    }
    QApplication::setApplicationName(QStringLiteral("ソルベック"));
    QApplication::setApplicationDisplayName(QStringLiteral("ソルベック"));
    fonts::InstallSubstitutions();
    SetProgramFolder(QCoreApplication::applicationDirPath().toStdString() + "/");
    TMain* w = new TMain;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return app.exec();
}
