/*
 * Unix-domain stream sockets that carry one request line and one answer line. Listener binds and
 * listens at a path, and removes the name again only while the name is still its own socket. Ask
 * connects, sends the request and reads the answer with LineReader, all within one time span
 * measured from its start. WriteAll and WaitFor retry around EINTR and would-block results by
 * polling with the time left.
 */
#include "core/platform/LocalSocket.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace solbeck::local_socket {

namespace {

bool AddressOf(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The address is zeroed first, and the path must leave room for a terminating NUL. An empty
    // path or one with an embedded NUL is refused too, and all three cases are reported as
    // ENAMETOOLONG.
    if (path.empty() || path.size() >= sizeof address.sun_path || path.find('\0') != std::string::npos) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Milliseconds left of a span that started at start; never negative.
int Left(std::chrono::steady_clock::time_point start, int timeoutMs) {
    const auto spent =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // With timeoutMs 500 and 620 ms spent, this gives 0, which makes poll return at once.
    return spent >= timeoutMs ? 0 : static_cast<int>(timeoutMs - spent);
}

// Waits until fd is ready for events; false on a timeout or an error.
bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point start, int timeoutMs) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, Left(start, timeoutMs));
        // A hang-up counts as ready, so the next read or send sees the close instead of waiting
        // out the time.
        if (n > 0) return (p.revents & (events | POLLHUP)) != 0;
        if (n == 0 || errno != EINTR) return false;
    }
}

// Closes the descriptor on every early return; Release hands it over to be kept.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

}  // namespace

Listener::Listener(const std::string& path) : path_(path) {
    sockaddr_un address;
    if (!AddressOf(path, address)) {
        error_ = errno;
        return;
    }
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.Get() < 0) {
        error_ = errno;
        return;
    }
    // A socket left by a copy that was killed; anything else in the way makes
    // bind fail below.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path.c_str());
    // Made closed to others from the start; the folder is the user's alone too.
    const mode_t mask = ::umask(077);
    const int bound = ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    error_ = errno;
    ::umask(mask);
    if (bound != 0) return;
    // The bound name's device and inode are recorded for the destructor. If lstat or listen fails,
    // the name is removed again.
    if (::lstat(path.c_str(), &st) != 0 || ::listen(fd.Get(), 8) != 0) {
        error_ = errno;
        ::unlink(path.c_str());
        return;
    }
    device_ = st.st_dev;
    inode_ = st.st_ino;
    error_ = 0;
    fd_ = fd.Release();
}

Listener::~Listener() {
    if (fd_ < 0) return;
    struct stat st {};
    // Only a name still at the recorded device and inode is removed, so a socket bound there since
    // by another is left in place.
    if (::lstat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) ::unlink(path_.c_str());
    ::close(fd_);
}

int Listener::Accept() const {
    for (;;) {
        // The listener does not block, so with no connection waiting this returns -1 with EAGAIN.
        const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

LineReader::State LineReader::Read(int fd) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? State::Waiting : State::Failed;
        if (n == 0) return State::Failed;  // closed before the line ended
        const char* end = static_cast<const char*>(std::memchr(buffer, '\n', static_cast<std::size_t>(n)));
        const std::size_t take = end ? static_cast<std::size_t>(end - buffer) : static_cast<std::size_t>(n);
        // The bound is checked before appending: with longest 10, 8 bytes held and 3 more before
        // the '\n', the read fails. Bytes after the '\n' in the same read are not kept.
        if (line_.size() + take > longest_) return State::Failed;
        line_.append(buffer, take);
        if (end) return State::Line;
    }
}

bool WriteAll(int fd, std::string_view bytes, int timeoutMs) {
    const auto start = std::chrono::steady_clock::now();
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, start, timeoutMs)) continue;
        return false;
    }
    return true;
}

std::optional<std::string> Ask(const std::string& path, std::string_view request, std::size_t longest,
                               int timeoutMs) {
    const auto start = std::chrono::steady_clock::now();
    sockaddr_un address;
    if (!AddressOf(path, address)) return std::nullopt;
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.Get() < 0) return std::nullopt;
    if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A full backlog answers EAGAIN on a local socket: the running copy
        // is busy; try again until the time is up.
        if (errno != EAGAIN && errno != EINTR) return std::nullopt;
        for (;;) {
            if (Left(start, timeoutMs) == 0) return std::nullopt;
            ::usleep(10000);
            if (::connect(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
            if (errno != EAGAIN && errno != EINTR) return std::nullopt;
        }
    }
    // Each step gets only the time left of the same span, so the whole exchange stays within
    // timeoutMs.
    if (!WriteAll(fd.Get(), request, Left(start, timeoutMs))) return std::nullopt;
    LineReader answer(longest);
    for (;;) {
        switch (answer.Read(fd.Get())) {
            case LineReader::State::Line: return answer.Take();
            case LineReader::State::Failed: return std::nullopt;
            case LineReader::State::Waiting:
                if (!WaitFor(fd.Get(), POLLIN, start, timeoutMs)) return std::nullopt;
                break;
        }
    }
}

}  // namespace solbeck::local_socket
