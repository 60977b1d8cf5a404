/*
 * Sets up what the program needs around its main window: Japanese texts for Qt's own dialogs, the
 * one-copy-per-folder check, a local socket over which a second start asks the running copy to
 * come forward or open a file, and a way to end the program from a signal. The request path runs
 * AskRunningCopyToFront or AskRunningCopyToOpen, then Ask, then the socket. On the other side it
 * runs FrontRequestListener::takeConnection, then an AskingCopy, then handleRequest, which answers
 * "ok". Signals reach the event loop through a process-wide pipe that TerminationWatcher owns.
 * CloseLikeTheUser cancels popups and dialogs one per event-loop turn before closing the main
 * window.
 */
#include "ui/frame/Startup.h"

#include "core/platform/InstanceLock.h"
#include "core/platform/LocalSocket.h"
#include "ui/platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace solbeck {

namespace {

// Words of the file dialog's list that Qt's own Japanese catalogue lacks.
class FileTypeWords : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Loads no catalogue, so it reports itself as non-empty rather than leave that answer to
    // QTranslator.
    bool isEmpty() const override { return false; }
    // Any other context or word gives a null string, so Qt goes on to the next translator or keeps
    // the source text.
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const std::pair<const char*, const char*> kWords[] = {
            {"Folder", "フォルダー"}, {"Drive", "ドライブ"},          {"File", "ファイル"},
            {"%1 File", "%1 ファイル"}, {"Alias", "エイリアス"}, {"Shortcut", "ショートカット"},
        };
        // Matching is exact: "%1 File" gives "%1 ファイル", and the caller fills in the placeholder
        // afterwards.
        for (const auto& [english, japanese] : kWords)
            if (qstrcmp(source, english) == 0) return QString::fromUtf8(japanese);
        return {};
    }
};

}  // namespace

// The default locale is set even when this returns false, so dates and numbers are Japanese
// whatever happens to the catalogue.
bool InstallJapanese(QCoreApplication& app) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // Parented to the application so it lives as long as the application; on failure it is never
    // installed, so it is deleted here.
    auto* qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    // Qt searches translators from the last installed, so these words are asked for before
    // qtbase_ja.
    QCoreApplication::installTranslator(new FileTypeWords(&app));
    return true;
}

namespace {

// Turns the errno the lock attempt left into the last line of the start-up message; an unlisted
// number is shown as it is.
QString LockFailureReason(int error) {
    switch (error) {
        case EACCES:
        case EPERM: return QStringLiteral("フォルダに書き込む権限がありません。");
        case EROFS: return QStringLiteral("フォルダが読み取り専用の場所にあります。");
        case ENOENT:
        case ENOTDIR: return QStringLiteral("フォルダがありません。");
        case ELOOP: return QStringLiteral("「%1」がシンボリックリンクになっています。").arg(InstanceLock::kFileName);
        case EISDIR:
        case ENOTSUP:
            return QStringLiteral("「%1」が通常のファイルではありません。").arg(InstanceLock::kFileName);
        case ENOSPC:
        case EDQUOT: return QStringLiteral("ディスクに空きがありません。");
        case ENOLCK: return QStringLiteral("このフォルダのあるファイルシステムではロックが使えません。");
        default: return QStringLiteral("ロックを取れません（エラー番号 %1）。").arg(error);
    }
}

}  // namespace

// Acquired lets start-up go on; HeldByAnother shows the usage note; Unavailable leaves the switch
// and gets the I/O message below.
bool CheckSingleInstance(const InstanceLock& lock) {
    switch (lock.State()) {
        case LockState::Acquired: return true;
        case LockState::HeldByAnother:
            TheDialogs().Message(nullptr, QStringLiteral("ソルベックは二重起動できません！"), QStringLiteral("【使用上の注意】"),
                                 MsgIcon::Error, MsgButtons::Ok);
            return false;
        case LockState::Unavailable: break;
    }
    // Fills in the data folder, the lock file's name and the reason from LockFailureReason.
    TheDialogs().Message(nullptr,
                         QStringLiteral("データフォルダ\n%1\nにロックファイル「%2」を作れないため、ソルベックを起動できません。\n%3")
                             .arg(QString::fromStdString(lock.Folder()), InstanceLock::kFileName,
                                  LockFailureReason(lock.Error())),
                         QStringLiteral("【ファイルＩ／Ｏエラー】"), MsgIcon::Error, MsgButtons::Ok);
    return false;
}

// ---- the channel to the running copy ----------------------------------------

namespace {

// A folder that is ours alone: made with 0700, or found owned by us and closed
// to others (tightened when it is ours). Never a link.
bool PrivateFolder(const QByteArray& path) {
    // EEXIST is accepted so that a folder already there is still put through the checks below.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    // lstat, not stat: a symbolic link at the path is not a directory here and is refused. The
    // owner must be the real user id.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // Any group or other bit is cleared. For example, mode 0755 gives 0755 & 077 = 055, so the
    // folder is changed to 0700; a failing chmod refuses the folder.
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) return false;
    return true;
}

// A request is one line: this word alone, or kOpenRequest followed by a path. The running copy
// answers kFrontAnswer only when it took the request.
constexpr char kFrontRequest[] = "front";
// "open " and the path, percent-encoded so that any byte of a name fits a line.
constexpr char kOpenRequest[] = "open ";
constexpr char kFrontAnswer[] = "ok";
// Bounds both the line the listener reads and the request Ask will send, so a request the reader
// would reject is never sent.
constexpr std::size_t kLongestRequest = 16384;
// How long a copy that asks may take to finish its line.
constexpr int kAskingMs = 10000;

// The socket name is the path in the local file name encoding.
std::string SocketName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// One copy asking: its line is read as it comes, handled, answered when the
// handler took it, and the connection closed.
class AskingCopy : public QObject {
public:
    // Owns fd from here on and closes it in the destructor. The single-shot timer ends a copy that
    // never finishes its line after kAskingMs.
    AskingCopy(int fd, std::function<bool(const QByteArray&)> handle, QObject* parent)
        : QObject(parent), fd_(fd), reader_(kLongestRequest), handle_(std::move(handle)) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &AskingCopy::readRequest);
        QTimer::singleShot(kAskingMs, this, &AskingCopy::finish);
    }
    // The notifier is switched off before the descriptor it watches is closed.
    ~AskingCopy() override {
        notifier_->setEnabled(false);
        ::close(fd_);
    }

private:
    // Runs each time the socket is readable; Waiting means the line is not complete yet, so the
    // connection stays open for the next notification.
    void readRequest() {
        switch (reader_.Read(fd_)) {
            case local_socket::LineReader::State::Waiting: return;
            case local_socket::LineReader::State::Line: {
                // The handler may run a dialog's event loop: nothing of this
                // connection runs meanwhile, and it may have ended when the
                // handler returns.
                notifier_->setEnabled(false);
                // The handler's dialog loop can run the timeout's finish and the deferred delete,
                // so the guard tells whether this object still exists.
                const QPointer<AskingCopy> alive(this);
                const bool ours = handle_(QByteArray::fromStdString(reader_.Take()));
                if (!alive) return;
                // An answer goes only to an accepted request, with a one-second write limit; a
                // refused line just has its connection closed.
                if (ours) local_socket::WriteAll(fd_, std::string(kFrontAnswer) + '\n', 1000);
                break;
            }
            case local_socket::LineReader::State::Failed: break;  // not one of ours, or gone
        }
        // Every path except Waiting and a deletion during the handler ends the connection here.
        finish();
    }
    // deleteLater, not delete, because this is reached from this object's own slots.
    void finish() {
        notifier_->setEnabled(false);
        deleteLater();
    }

    int fd_;
    local_socket::LineReader reader_;
    std::function<bool(const QByteArray&)> handle_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace

// An empty id gives an empty path. For example, with XDG_RUNTIME_DIR unset and uid 1000, the path
// is /tmp/solbeck-1000/<folderId>.
QString FrontChannelPath(const std::string& folderId) {
    if (folderId.empty()) return {};
    QByteArray base = qgetenv("XDG_RUNTIME_DIR");
    QByteArray folder;
    // A relative runtime folder is not used; the per-user folder under /tmp takes its place.
    if (!base.isEmpty() && base.startsWith('/'))
        folder = base + "/solbeck";
    else
        folder = "/tmp/solbeck-" + QByteArray::number(static_cast<qulonglong>(::getuid()));
    if (!PrivateFolder(folder)) return {};
    return QString::fromLocal8Bit(folder) + QLatin1Char('/') + QString::fromStdString(folderId);
}

// When the path is empty or listening fails, listener_ is null or not listening, so listening()
// reports false and no notifier is made.
FrontRequestListener::FrontRequestListener(const std::string& folderId, QObject* parent) : QObject(parent) {
    const QString path = FrontChannelPath(folderId);
    if (path.isEmpty()) return;
    // Only the holder of the folder's lock gets here, so a socket left by a
    // copy that was killed is stale and is replaced.
    listener_ = std::make_unique<local_socket::Listener>(SocketName(path));
    if (!listener_->Listening()) {
        std::fprintf(stderr, "ソルベック: 二重起動の知らせを受け取れません: %s\n", std::strerror(listener_->Error()));
        return;
    }
    // Read readiness on the listening descriptor means connections are waiting.
    notifier_ = new QSocketNotifier(listener_->Descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &FrontRequestListener::takeConnection);
}

FrontRequestListener::~FrontRequestListener() {
    // The body runs before listener_ is destroyed and before the child notifier is deleted, so the
    // notifier stops watching before the descriptor closes.
    if (notifier_) notifier_->setEnabled(false);
}

bool FrontRequestListener::listening() const { return listener_ && listener_->Listening(); }

// Accepts until Accept returns a negative value, so one notification takes every waiting
// connection. Each AskingCopy is a child of this object, so the captured this outlives it.
void FrontRequestListener::takeConnection() {
    for (int fd; (fd = listener_->Accept()) >= 0;)
        new AskingCopy(fd, [this](const QByteArray& line) { return handleRequest(line); }, this);
}

// "open /home/a/b%20c" decodes to "/home/a/b c"; a decoded path that is not absolute, or any line
// other than exactly "front", is refused with false.
bool FrontRequestListener::handleRequest(const QByteArray& line) {
    QString ledgerPath;
    if (line.startsWith(kOpenRequest)) {
        // Decoded with the local 8-bit encoding, the reverse of the encoding in
        // AskRunningCopyToOpen.
        ledgerPath = QString::fromLocal8Bit(QByteArray::fromPercentEncoding(line.mid(qstrlen(kOpenRequest))));
        if (!ledgerPath.startsWith(QLatin1Char('/'))) return false;
    } else if (line != kFrontRequest) {
        return false;
    }
    // Only an accepted open request can leave a path here, because an empty decoded path fails the
    // '/' check above.
    if (!ledgerPath.isEmpty()) {
        std::fprintf(stderr, "ソルベック: 二重起動で渡された帳簿ファイル %s を開きます。\n",
                     ledgerPath.toLocal8Bit().constData());
        emit ledgerFileRequested(ledgerPath);
    }
    if (QWidget* w = window_) {
        // Only the minimized bit is cleared and the window is made active; a maximized or
        // full-screen state stays as it was.
        if (w->isMinimized()) w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        w->show();
        w->raise();
        w->activateWindow();
        // A dialog the user left open stays in front of its window.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->raise();
            modal->activateWindow();
        }
    }
    std::fputs("ソルベック: 二重起動されたため、このウィンドウを前面に出しました。\n", stderr);
    emit broughtToFront();
    // True makes the AskingCopy answer "ok", which the asking copy counts as success.
    return true;
}

namespace {

// An empty channel path or an overlong request gives false without trying to connect. A missing
// answer compares unequal to "ok" and so gives false.
bool Ask(const std::string& folderId, const QByteArray& request, int timeoutMs) {
    const QString path = FrontChannelPath(folderId);
    if (path.isEmpty() || static_cast<std::size_t>(request.size()) > kLongestRequest) return false;
    const std::optional<std::string> answer =
        local_socket::Ask(SocketName(path), request.toStdString() + '\n', 64, timeoutMs);
    return answer == kFrontAnswer;
}

}  // namespace

bool AskRunningCopyToFront(const std::string& folderId, int timeoutMs) {
    return Ask(folderId, kFrontRequest, timeoutMs);
}

bool AskRunningCopyToOpen(const std::string& folderId, const QString& ledgerPath, int timeoutMs) {
    // '/' stays as it is while other bytes are percent-encoded, so a newline in a file name
    // becomes %0A and the request remains one line.
    return Ask(folderId, kOpenRequest + ledgerPath.toLocal8Bit().toPercentEncoding("/"), timeoutMs);
}

// ---- ending the program from outside -------------------------------------------

namespace {

// Self-pipe shared with the signal handler: index 0 is read by the watcher, index 1 is written by
// the handler. The value -1 means no watcher holds it.
int g_pipe[2] = {-1, -1};
constexpr int kWatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Sends the signal number as one byte; SIGTERM, SIGINT and SIGHUP all fit in it.
extern "C" void OnTerminationSignal(int signalNumber) {
    // Only async-signal-safe calls here.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (g_pipe[1] >= 0) {
        const ssize_t written = ::write(g_pipe[1], &byte, 1);
        (void)written;  // a full pipe already holds a request
    }
    errno = saved;
}

}  // namespace

TerminationWatcher::TerminationWatcher(QObject* parent) : QObject(parent) {
    // Only one watcher per process: a second one finds the pipe open and gives up. O_NONBLOCK
    // keeps the handler from blocking and lets drain stop when the pipe is empty.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::fputs("ソルベック: 終了の合図を受け取る準備ができません。\n", stderr);
        return;
    }
    notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatcher::drain);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    // The handlers are installed only once the pipe and notifier exist, so no byte is written
    // before anything reads it.
    for (int s : kWatchedSignals) ::sigaction(s, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher() {
    // A null notifier means the constructor gave up, so there is nothing to undo.
    if (!notifier_) return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // The default actions come back before the pipe closes; the handler also checks for -1.
    for (int s : kWatchedSignals) ::sigaction(s, &action, nullptr);
    delete notifier_;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    // Resetting the ends lets a later watcher create the pipe again.
    g_pipe[0] = g_pipe[1] = -1;
}

// Reads until read returns 0 or fails (EAGAIN once empty) and emits once per byte, so two SIGTERMs
// give two requested(SIGTERM).
void TerminationWatcher::drain() {
    unsigned char bytes[16];
    ssize_t n;
    while ((n = ::read(g_pipe[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i) emit requested(bytes[i]);
}

namespace {

// Each round cancels one popup or one modal and schedules the next round through a zero timer, so
// the cancelled widget's own event loop returns first. When nothing is left, or after 50
// cancelling rounds, the main window is closed.
void CloseRound(QPointer<QWidget> mainWindow, int round) {
    // Popups and dialogs first, each ending its own event loop; what their
    // code does next (another question, say) is met in the next round.
    constexpr int kMaxRounds = 50;
    bool cancelled = false;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        cancelled = true;
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        // A QDialog is rejected so its exec() returns as if cancelled; any other modal widget is
        // closed.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        cancelled = true;
    }
    if (cancelled && round < kMaxRounds) {
        // The QPointer is captured by value, so a main window destroyed between rounds is seen as
        // null and skipped.
        QTimer::singleShot(0, [mainWindow, round] { CloseRound(mainWindow, round + 1); });
        return;
    }
    if (mainWindow) mainWindow->close();
}

}  // namespace

void CloseLikeTheUser(QPointer<QWidget> mainWindow) { CloseRound(mainWindow, 0); }

}  // namespace solbeck
