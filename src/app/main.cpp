/*
 * Starts the application: font substitutions, a single-instance check that quietly exits a second
 * copy, the program folder taken from the executable's directory, then the main window.
 */
#include "app/AppState.h"
#include "app/KiroMain.h"
#include "app/Startup.h"
#include "platform/Fonts.h"
#include "platform/InstanceLock.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    fonts::InstallSubstitutions();
    {
        // Held until the process ends; a second copy finds it taken.
        static InstanceLock lock("Tolmira");
        if (!CheckSingleInstance(lock)) return 0;
    }
    QApplication::setApplicationName(QStringLiteral("ソルベック"));
    SetProgramFolder(QCoreApplication::applicationDirPath().toStdString() + "/");
    TMain* w = new TMain;
    // The window deletes itself when closed, so nothing else frees it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return app.exec();
}
