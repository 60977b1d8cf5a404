/*
 * Tests the local_socket layer: a Listener that owns a filesystem socket name, a non-blocking
 * Accept, a LineReader that collects one newline-ended line up to a byte limit, WriteAll with a
 * timeout, and Ask, which connects, sends a request and waits for a one-line answer. ServeOne
 * plays the server on a thread while Ask runs on the test thread, and Connect gives raw client
 * sockets for feeding the reader partial, oversized or cut-off input. The tests also cover the
 * socket's permissions, the removal of its name, and the replacement of stale names.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "core/platform/LocalSocket.h"
#include "support/TempFolder.h"

using namespace solbeck;
using local_socket::LineReader;

namespace {

// Serves one connection on listening: reads its line, answers it with
// answer + '\n' (nothing when answer is empty) and gives the line back.
std::string ServeOne(const local_socket::Listener& listening, const std::string& answer) {
    // Accept returns a negative value when no client is waiting, so it is polled up to 500 times,
    // 10 ms apart, which gives a client about five seconds.
    int fd = -1;
    for (int i = 0; i < 500 && (fd = listening.Accept()) < 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fd < 0) return "(no connection)";
    // The limit of 16384 is above the 9005-byte request, so the long request fits.
    LineReader reader(16384);
    LineReader::State state;
    // Read returns Waiting while the newline has not yet arrived, and keeps what it has read
    // between calls.
    while ((state = reader.Read(fd)) == LineReader::State::Waiting)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Take gives the line without its newline; the test compares it byte for byte with the
    // request.
    const std::string line = state == LineReader::State::Line ? reader.Take() : "(failed)";
    if (!answer.empty()) local_socket::WriteAll(fd, answer + '\n', 1000);
    ::close(fd);
    return line;
}

// A plain blocking connection to path, for writing odd things.
int Connect(const std::string& path) {
    // SOCK_CLOEXEC keeps the descriptor out of any program started later. Copying at most sizeof
    // sun_path - 1 bytes into the zeroed address keeps a terminating NUL even for an over-long
    // path.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TEST(LocalSocket, ALineGoesEachWayAndOnlyTheUserMayConnect) {
    TempFolder tmp;
    const std::string path = tmp.File("channel");
    auto listening = std::make_unique<local_socket::Listener>(path);
    ASSERT_TRUE(listening->Listening()) << std::strerror(listening->Error());
    struct stat st {};
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // No permission bits for group or others means only the owning user can connect.
    EXPECT_EQ(st.st_mode & 077, 0u) << "closed to others";

    // A request longer than one read, with bytes of every kind but the line end.
    std::string request = "open ";
    // i % 255 runs through bytes 0 to 254, so NUL and high bytes appear; only byte 10, the
    // newline, is replaced with 'x', because it would end the line early.
    for (int i = 0; i < 9000; ++i) request += static_cast<char>(i % 255 == '\n' ? 'x' : i % 255);
    std::string received;
    std::thread server([&] { received = ServeOne(*listening, "ok"); });
    // The third argument caps the answer's length (the last test shows a longer answer is
    // refused), the fourth is the wait in milliseconds, and the answer comes back without its
    // newline.
    EXPECT_EQ(local_socket::Ask(path, request + '\n', 64, 5000), std::optional<std::string>("ok"));
    server.join();
    EXPECT_TRUE(received == request) << received.size() << " bytes of " << request.size();
    listening.reset();
    // Destroying the Listener must remove the name from the folder.
    EXPECT_NE(::lstat(path.c_str(), &st), 0) << "the name goes with the socket";
}

TEST(LocalSocket, AStaleSocketIsReplacedButNothingElseIs) {
    TempFolder tmp;
    const std::string path = tmp.File("channel");
    // As a copy that was killed leaves it: the name without a listener.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // The socket is bound but never listened on, so the name exists but connections to it are
    // refused, which is what the Listener must recognise as stale and replace.
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    {
        local_socket::Listener second(path);
        EXPECT_TRUE(second.Listening()) << std::strerror(second.Error());
        // A name taken by another since is left to it.
        ASSERT_EQ(::unlink(path.c_str()), 0);
        WriteAll(path, "another's");
    }
    EXPECT_EQ(ReadAll(path), "another's");

    const std::string file = tmp.File("a file");
    WriteAll(file, "keep me");
    // A regular file at the path is not stale: the Listener refuses to start and leaves the file
    // untouched.
    EXPECT_FALSE(local_socket::Listener(file).Listening());
    EXPECT_EQ(ReadAll(file), "keep me");
    // The path overflows sun_path, so the Listener must fail with ENAMETOOLONG rather than bind a
    // shortened name.
    const local_socket::Listener tooLong(tmp.Path() + std::string(200, 'x'));
    EXPECT_FALSE(tooLong.Listening());
    EXPECT_EQ(tooLong.Error(), ENAMETOOLONG);
}

TEST(LocalSocket, ReaderRefusesWhatIsNoLine) {
    TempFolder tmp;
    const std::string path = tmp.File("channel");
    const local_socket::Listener listening(path);
    ASSERT_TRUE(listening.Listening());
    struct Case {
        const char* what;
        std::string bytes;
        bool closeAfter;
        LineReader::State want;
    };
    // The reader's limit in these cases is 100. A line of exactly 100 bytes plus newline passes,
    // while 101 bytes without a newline already fail, so the limit counts the line without its
    // newline.
    const Case cases[] = {
        {"in two writes", "fro", false, LineReader::State::Waiting},
        {"too long", std::string(101, 'a'), false, LineReader::State::Failed},
        {"closed before its end", "front", true, LineReader::State::Failed},
        {"exactly the longest", std::string(100, 'b') + "\n", false, LineReader::State::Line},
    };
    for (const Case& c : cases) {
        const int client = Connect(path);
        ASSERT_GE(client, 0);
        int server = -1;
        for (int i = 0; i < 100 && (server = listening.Accept()) < 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_GE(server, 0);
        ASSERT_TRUE(local_socket::WriteAll(client, c.bytes, 1000));
        if (c.closeAfter) ::close(client);
        // Read does not block, so the pause gives the written bytes time to arrive before the
        // single Read is judged.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        LineReader reader(100);
        EXPECT_EQ(reader.Read(server), c.want) << c.what;
        // In the Waiting case the line is completed by a second write, which checks that the "fro"
        // kept from the first Read is joined to "nt".
        if (c.want == LineReader::State::Waiting) {
            ASSERT_TRUE(local_socket::WriteAll(client, "nt\n", 1000));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(reader.Read(server), LineReader::State::Line);
            EXPECT_EQ(reader.Take(), "front");
        }
        // A client already closed by the case is not closed a second time.
        if (!c.closeAfter) ::close(client);
        ::close(server);
    }
}

TEST(LocalSocket, AskGivesUpWithoutAListenerOrAnAnswer) {
    TempFolder tmp;
    EXPECT_EQ(local_socket::Ask(tmp.File("nobody"), "front\n", 64, 1000), std::nullopt);

    const std::string path = tmp.File("channel");
    const local_socket::Listener listening(path);
    ASSERT_TRUE(listening.Listening());
    // A copy that takes the connection but never answers.
    const auto start = std::chrono::steady_clock::now();
    // The listener never accepts, so the connection waits in the backlog unanswered. Ask must give
    // up after about its 300 ms timeout: no sooner than 250 ms and well within 5 s. The pending
    // connection is then accepted and closed so ServeOne does not pick it up.
    EXPECT_EQ(local_socket::Ask(path, "front\n", 64, 300), std::nullopt);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::seconds(5));
    ::close(listening.Accept());

    // An answer longer than asked for.
    std::thread talker([&] { ServeOne(listening, std::string(100, 'z')); });
    // The 100-byte answer is over the 64-byte cap, so Ask must return nullopt rather than a
    // shortened answer.
    EXPECT_EQ(local_socket::Ask(path, "front\n", 64, 2000), std::nullopt);
    talker.join();
}
