#include "core/settings/AppState.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/Startup.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "core/platform/InstanceLock.h"

#include <QApplication>

#include <exception>

using namespace solbeck;

namespace {

// An error that escapes a window's handler is shown, and the program goes on.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            ShowError(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            ShowError(QStringLiteral("不明なエラーが発生しました。"));
        }
        return false;
    }

private:
    static void ShowError(const QString& text) {
        TheDialogs().Message(activeWindow(), text, QStringLiteral("ソルベック"), MsgIcon::Error, MsgButtons::Ok);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    fonts::InstallFonts();
    // Held until the process ends; a second copy finds it taken.
    static InstanceLock lock("Tolmira");
    if (!CheckSingleInstance(lock)) return 0;
    QApplication::setApplicationName(QStringLiteral("ソルベック"));
    SetProgramFolder(QCoreApplication::applicationDirPath().toStdString() + "/");
    MainWindow* w = new MainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return app.exec();
}
