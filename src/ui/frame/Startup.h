#pragma once
// What the program does around its main window: Japanese for Qt's own
// dialogs, one copy per data folder (and the running copy brought to the
// front when a second one starts), and an orderly close when the desktop or a
// terminal ends the program.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>

class QByteArray;
class QCoreApplication;
class QSocketNotifier;
class QWidget;

namespace solbeck {
class InstanceLock;
namespace local_socket {
class Listener;
}

// Loads Qt's Japanese translations (the file, print, font and colour dialogs,
// message box buttons, the child windows' title-bar menu) whatever the locale
// says, and makes Japanese the default locale. True when the translations
// were found.
bool InstallJapanese(QCoreApplication& app);

// The first step of start-up: a second copy on the same data folder is
// refused with the usage note, and a folder that cannot be locked with a
// message saying why. True when this process may go on.
bool CheckSingleInstance(const InstanceLock& lock);

// The channel between copies of the program on one data folder: a local
// socket named after the folder, in a folder of the user's runtime folder
// that only the user can enter. Empty when no such folder can be had.
QString FrontChannelPath(const std::string& folderId);

// The running copy's end of the channel: a second start asks, and the window
// (or the dialog it is showing) comes to the front.
class FrontRequestListener : public QObject {
    Q_OBJECT
public:
    FrontRequestListener(const std::string& folderId, QObject* parent = nullptr);
    ~FrontRequestListener() override;
    bool listening() const;
    void setWindow(QWidget* window) { window_ = window; }

signals:
    void broughtToFront();
    // A second start named a ledger file (an absolute path) to open here.
    void ledgerFileRequested(const QString& path);

private:
    void takeConnection();
    // Acts on one request line; true when it was one of ours.
    bool handleRequest(const QByteArray& line);
    std::unique_ptr<local_socket::Listener> listener_;
    QSocketNotifier* notifier_ = nullptr;
    QPointer<QWidget> window_;
};

// A second start's end: asks the copy running on the folder to come to the
// front. True when it answered within timeoutMs.
bool AskRunningCopyToFront(const std::string& folderId, int timeoutMs = 2000);

// The same with a ledger file for the running copy to open (an absolute
// path). True when it answered within timeoutMs.
bool AskRunningCopyToOpen(const std::string& folderId, const QString& ledgerPath, int timeoutMs = 2000);

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal: the handler only writes a
// byte to a pipe, which a socket notifier reads on the event loop.
class TerminationWatcher : public QObject {
    Q_OBJECT
public:
    explicit TerminationWatcher(QObject* parent = nullptr);
    ~TerminationWatcher() override;

signals:
    void requested(int signalNumber);

private:
    void drain();
    QSocketNotifier* notifier_ = nullptr;
};

// Ends the program the way the user would: open menus and dialogs are
// cancelled, then the main window is closed (which stores the settings). With
// no main window, whatever dialog is open is cancelled.
void CloseLikeTheUser(QPointer<QWidget> mainWindow);

}  // namespace solbeck
