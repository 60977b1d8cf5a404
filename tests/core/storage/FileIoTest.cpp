/*
 * Tests FileIo: open modes on missing and existing files, reading, writing, seeking, line reading
 * and writing, and FileSize on names and patterns. Each test makes its own temporary folder and
 * FileIo. Handles come from Open, go through Read, Write, Seek or ReadLine, and end with Close,
 * while calls given kInvalidHandle return 0 or false.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/storage/FileIo.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

std::string ReadLineText(const FileIo& io, FileHandle h, int limit) {
    // Pre-filled with 'x' and one byte longer than the limit, so a missing zero after the n stored
    // bytes is caught.
    std::vector<char> buf(static_cast<std::size_t>(limit) + 1, 'x');
    int n = io.ReadLine(h, buf.data(), limit);
    EXPECT_EQ(buf[static_cast<std::size_t>(n)], '\0') << "a NUL follows the stored bytes";
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace

TEST(FileIoOpen, MissingFileIsRefusedForReadingAndCreatedOtherwise) {
    TempFolder tmp;
    FileIo io;
    EXPECT_EQ(io.Open(tmp.File("none"), OpenMode::Read), kInvalidHandle);
    // FileSize reports 0 for a missing file, the same as for an empty one.
    EXPECT_EQ(FileIo::FileSize(tmp.File("none")), 0u);
    // All three writing modes create a missing file, and it starts empty.
    for (OpenMode mode : {OpenMode::Create, OpenMode::Append, OpenMode::Update}) {
        const int m = static_cast<int>(mode);
        std::string path = tmp.File("new" + std::to_string(m));
        FileHandle h = io.Open(path, mode);
        ASSERT_NE(h, kInvalidHandle) << m;
        EXPECT_TRUE(io.Close(h));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0) << m;
        EXPECT_EQ(st.st_size, 0) << m;
    }
    EXPECT_EQ(io.Open(tmp.File("x"), static_cast<OpenMode>(4)), kInvalidHandle) << "no fifth mode";
    EXPECT_EQ(io.Open(tmp.Path(), OpenMode::Read), kInvalidHandle) << "a folder is not a file";
    EXPECT_FALSE(io.Close(kInvalidHandle));
}

TEST(FileIoOpen, ModesTreatAnExistingFileAsTheirRulesSay) {
    TempFolder tmp;
    FileIo io;
    const std::string path = tmp.File("f");
    char buf[16] = {};

    WriteAll(path, "abcdef");
    // An existing file is truncated to zero bytes.
    FileHandle h = io.Open(path, OpenMode::Create);  // emptied
    ASSERT_NE(h, kInvalidHandle);
    EXPECT_EQ(io.Write(h, "XY", 2), 2);
    io.Close(h);
    EXPECT_EQ(ReadAll(path), "XY");

    h = io.Open(path, OpenMode::Append);  // written after the last byte
    EXPECT_EQ(io.Write(h, "Z", 1), 1);
    io.Close(h);
    EXPECT_EQ(ReadAll(path), "XYZ");

    // After reading one byte the position is 1, so the write replaces the second byte.
    h = io.Open(path, OpenMode::Update);  // kept, position at byte 0, readable and writable
    EXPECT_EQ(io.Read(h, buf, 1), 1);
    EXPECT_EQ(buf[0], 'X');
    EXPECT_EQ(io.Write(h, "q", 1), 1);
    io.Close(h);
    EXPECT_EQ(ReadAll(path), "XqZ");

    h = io.Open(path, OpenMode::Read);
    // Writing through a read-only handle writes 0 bytes.
    EXPECT_EQ(io.Write(h, "w", 1), 0) << "reading only";
    // One byte before the end of "XqZ" is position 2.
    EXPECT_TRUE(io.Seek(h, -1, SeekOrigin::End));
    EXPECT_EQ(io.Read(h, buf, 10), 1);
    EXPECT_EQ(buf[0], 'Z');
    EXPECT_EQ(io.Read(h, buf, 10), 0) << "end of file";
    // Start 1 plus current 1 is position 2 again.
    EXPECT_TRUE(io.Seek(h, 1, SeekOrigin::Start));
    EXPECT_TRUE(io.Seek(h, 1, SeekOrigin::Current));
    EXPECT_EQ(io.Read(h, buf, 1), 1);
    EXPECT_EQ(buf[0], 'Z');
    EXPECT_FALSE(io.Seek(h, -10, SeekOrigin::Start)) << "before the start";
    EXPECT_FALSE(io.Seek(h, 0, static_cast<SeekOrigin>(3))) << "no such origin";
    io.Close(h);
    EXPECT_EQ(FileIo::FileSize(path), 3u);
}

TEST(FileIoReadLine, KeepsLineEndsSplitsLongLinesAndStopsAtCtrlZ) {
    TempFolder tmp;
    FileIo io;
    const std::string path = tmp.File("lines");
    std::string longLine(250, 'L');
    // The 250-byte line splits at the 200-byte limit into 200 bytes, then 50 plus CR LF. A Ctrl-Z
    // at the start of a line gives an empty line.
    WriteAll(path, "abc\r\n" + longLine + "\r\nbe\x1A" "fore\r\n\x1Alast");
    FileHandle h = io.Open(path, OpenMode::Read);
    ASSERT_NE(h, kInvalidHandle);
    EXPECT_EQ(ReadLineText(io, h, 200), "abc\r\n");
    EXPECT_EQ(ReadLineText(io, h, 200), std::string(200, 'L'));
    EXPECT_EQ(ReadLineText(io, h, 200), std::string(50, 'L') + "\r\n");
    EXPECT_EQ(ReadLineText(io, h, 200), "be") << "Ctrl-Z ends the line and is consumed";
    EXPECT_EQ(ReadLineText(io, h, 200), "fore\r\n");
    EXPECT_EQ(ReadLineText(io, h, 200), "");
    EXPECT_EQ(ReadLineText(io, h, 200), "last") << "a last line without LF";
    EXPECT_EQ(ReadLineText(io, h, 200), "") << "end of file";
    io.Close(h);

    char buf[4];
    // An invalid handle reads nothing, and the buffer is left holding an empty text.
    EXPECT_EQ(io.ReadLine(kInvalidHandle, buf, 3), 0);
    EXPECT_EQ(buf[0], '\0');
}

TEST(FileIoWriteLine, AppendsCrLf) {
    TempFolder tmp;
    FileIo io;
    FileHandle h = io.Open(tmp.File("w"), OpenMode::Create);
    // The count includes the added CR LF: 2 text bytes + 2.
    EXPECT_EQ(io.WriteLine(h, "\x93\x58"), 4);  // 店
    EXPECT_EQ(io.WriteLine(h, ""), 2);
    io.Close(h);
    EXPECT_EQ(ReadAll(tmp.File("w")), "\x93\x58\r\n\r\n");
    EXPECT_EQ(io.WriteLine(kInvalidHandle, "x"), 0);
}

TEST(FileIoFileSize, SizeOfNamedOrMatchingFile) {
    TempFolder tmp;
    WriteAll(tmp.File("1999度成績.TLR"), std::string(1200, '\0'));
    EXPECT_EQ(FileIo::FileSize(tmp.File("1999度成績.TLR")), 1200u);
    // Each ? matches one character, and the size comes from the first matching file.
    EXPECT_EQ(FileIo::FileSize(tmp.File("????度成績.TLR")), 1200u) << "first file matching the pattern";
    EXPECT_EQ(FileIo::FileSize(tmp.File("*.DAT")), 0u);
    EXPECT_EQ(FileIo::FileSize(tmp.Path()), 0u) << "a folder has no size";
    // An empty name gives size 0.
    EXPECT_EQ(FileIo::FileSize(""), 0u);
}
