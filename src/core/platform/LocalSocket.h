#pragma once
// A local (Unix-domain) stream socket that carries one line each way: the
// channel between two copies of the program on one data folder. Plain POSIX,
// so that the program needs no network library for it. Every descriptor is
// close-on-exec; the listening and accepted ones do not block.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace solbeck::local_socket {

// A socket listening at path (which is replaced if a socket is there: the
// caller holds the folder's lock, so a socket left there is stale), open to
// the user alone.
class Listener {
public:
    explicit Listener(const std::string& path);
    // Closes the socket and removes its name, unless another has taken the
    // name since.
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool Listening() const { return fd_ >= 0; }
    // When not listening: the errno of the step that failed; ENAMETOOLONG for
    // a path longer than a socket name can be.
    int Error() const { return error_; }
    // For a notifier: readable when a connection waits.
    int Descriptor() const { return fd_; }
    // The next waiting connection, or -1 when none waits.
    int Accept() const;

private:
    int fd_ = -1;
    int error_ = 0;
    std::string path_;
    unsigned long long device_ = 0, inode_ = 0;  // of the name as bound
};

// What a connection has said so far, read without waiting.
class LineReader {
public:
    explicit LineReader(std::size_t longest) : longest_(longest) {}
    enum class State { Waiting, Line, Failed };
    // Reads what the connection fd holds. Line: Take() the line (its '\n'
    // removed). Failed: the peer closed before a whole line, an error, or more
    // than `longest` bytes without a line end.
    State Read(int fd);
    std::string Take() { return std::move(line_); }

private:
    std::size_t longest_;
    std::string line_;
};

// Writes all of bytes to fd within timeoutMs.
bool WriteAll(int fd, std::string_view bytes, int timeoutMs);

// Connects to the socket at path, sends request and returns the first line
// of the answer (without '\n'): nullopt when no socket listens there, or the
// answer does not come within timeoutMs, or is longer than longest.
std::optional<std::string> Ask(const std::string& path, std::string_view request, std::size_t longest,
                               int timeoutMs);

}  // namespace solbeck::local_socket
