#include "core/platform/InstanceLock.h"
#include "core/settings/DataFolder.h"
#include "ui/document/ProgramContext.h"
#include "ui/frame/CommandLine.h"
#include "ui/frame/FirstFrame.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/Startup.h"
#include "ui/frame/TreeIcons.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/HeldKeys.h"
#include "ui/platform/LightPalette.h"
#include "ui/platform/Help.h"
#include "ui/widgets/ChildWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QSessionManager>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>
#include <sys/stat.h>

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
            showError(QString::fromLocal8Bit(e.what()));
        } catch (...) {
            showError(QStringLiteral("不明なエラーが発生しました。"));
        }
        return false;
    }

private:
    static void showError(const QString& text) {
        TheDialogs().Message(activeWindow(), text, QStringLiteral("ソルベック"), MsgIcon::Error, MsgButtons::Ok);
    }
};

// The program's own icon, in the sizes the desktop asks for. A window's icon
// goes to the window manager in sizes up to 128 (larger ones Qt leaves out),
// so the 256 of the icon theme is not decoded here.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/solbeck-%1.png").arg(size), QSize(size, size));
    return icon.availableSizes().isEmpty() ? TreeIcon(6) : icon;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    if (const int status = ReadCommandLine(argc, argv, commandLine); status >= 0) return status;
    QString ledgerFile;
    if (!commandLine.ledgerFile.isEmpty()) {
        const QFileInfo file(commandLine.ledgerFile);
        if (!file.isFile()) {
            std::fprintf(stderr, "solbeck: 帳簿ファイル %s がありません。\n", commandLine.ledgerFile.toLocal8Bit().constData());
            return 1;
        }
        ledgerFile = file.absoluteFilePath();
    }
    // A player's record is private: the data folder 0700, every new file 0600.
    ::umask(077);

    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ソルベック"));
    QGuiApplication::setDesktopFileName(QStringLiteral("solbeck"));
    InstallJapanese(app);
    fonts::InstallFonts();
    UseLightPalette();
    InstallChildKeyPreview(app);
    InstallHeldKeyGuard(app);

    // From here on a SIGTERM, SIGINT or SIGHUP closes the program as the user
    // would, also while a start-up message is shown.
    QPointer<QWidget> mainWindow;
    TerminationWatcher termination;
    QObject::connect(&termination, &TerminationWatcher::requested, &app, [&mainWindow] { CloseLikeTheUser(mainWindow); });

    const QString executableFolder = QCoreApplication::applicationDirPath();
    const DataFolderChoice data =
        ChooseDataFolder(DataFolderInputsOfProcess(commandLine.folder.toLocal8Bit().toStdString(), executableFolder.toStdString() + "/"));
    if (data.folder.empty() || !MakeDataFolder(data.folder)) {
        QApplication::setWindowIcon(ProgramIcon());
        TheDialogs().Message(nullptr,
                             data.folder.empty()
                                 ? QStringLiteral("データフォルダの場所が決まりません。\n--folder で指定してください。")
                                 : QStringLiteral("データフォルダ\n%1\nを作れないため、ソルベックを起動できません。")
                                       .arg(QString::fromStdString(data.folder)),
                             QStringLiteral("【ファイルＩ／Ｏエラー】"), MsgIcon::Error, MsgButtons::Ok);
        return 1;
    }

    // One copy per data folder. A second one asks the first to come to the
    // front, then shows the usage note and ends.
    InstanceLock lock(data.folder);
    if (lock.State() == LockState::HeldByAnother && !ledgerFile.isEmpty() &&
        AskRunningCopyToOpen(lock.FolderId(), ledgerFile)) {
        std::fprintf(stderr, "ソルベック: 帳簿ファイル %s は、データフォルダ %s を使用中のソルベックで開きます。\n",
                     ledgerFile.toLocal8Bit().constData(), data.folder.c_str());
        return 0;
    }
    if (lock.State() == LockState::HeldByAnother) {
        std::fprintf(stderr, "ソルベック: データフォルダ %s は別のソルベックが使用中です。\n", data.folder.c_str());
        AskRunningCopyToFront(lock.FolderId());
    } else if (lock.State() == LockState::Unavailable) {
        std::fprintf(stderr, "ソルベック: データフォルダ %s をロックできません（%s）。\n", data.folder.c_str(),
                     std::strerror(lock.Error()));
    }
    // The messages before the main window show the program's icon too.
    if (lock.State() != LockState::Acquired) QApplication::setWindowIcon(ProgramIcon());
    if (!CheckSingleInstance(lock)) return lock.State() == LockState::HeldByAnother ? 0 : 1;

    // Everything the windows share for this run; it outlives them.
    ProgramContext context(data.folder, TheDialogs(),
                           QDir::cleanPath(executableFolder + QStringLiteral("/../share/help/ja/solbeck")));
    MainWindow* w = new MainWindow(context);
    w->setAttribute(Qt::WA_DeleteOnClose);
    mainWindow = w;
    w->show();
    // Decoded once, when the first frame is on the screen: the window manager
    // takes it a moment later, and the windows opened afterwards have it.
    AfterFirstPaint(w, [w] {
        const QIcon icon = ProgramIcon();
        QApplication::setWindowIcon(icon);
        w->setWindowIcon(icon);
    });
    ReportFirstFrameWhenAsked(w);

    FrontRequestListener front(lock.FolderId());
    front.setWindow(w);
    QObject::connect(&front, &FrontRequestListener::ledgerFileRequested, w, &MainWindow::openLedgerFile);
    if (!ledgerFile.isEmpty()) w->openLedgerFile(ledgerFile);
#ifndef QT_NO_SESSIONMANAGER
    // The end of the session: settings are written as at "終了".
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                     [&mainWindow](QSessionManager&) { CloseLikeTheUser(mainWindow); });
#endif
    return app.exec();
}
