#pragma once
// Raw file access by handle, text lines and path parts. Stateless; failures come
// back as the invalid handle, false or short counts, never as exceptions.
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace solbeck {

using FileHandle = int;
constexpr FileHandle kInvalidHandle = -1;

enum class OpenMode {
    Read,    // read; a missing file is a failure
    Create,  // write; created, or emptied when it exists
    Append,  // write; created when missing, positioned at the end
    Update,  // read and write; created when missing, positioned at the start
};

enum class SeekOrigin { Start, Current, End };

class FileIo {
public:
    // Only a regular file opens: a folder, a FIFO or a device gives the invalid
    // handle at once, as a missing file does, and never blocks the program.
    FileHandle Open(const std::string& path, OpenMode mode) const;
    bool Close(FileHandle handle) const;
    bool Seek(FileHandle handle, std::int32_t distance, SeekOrigin origin) const;
    // Reads until count bytes or the end; returns the bytes read.
    int Read(FileHandle handle, void* buffer, int count) const;
    // Reads up to limit bytes of one line (LF included), byte by byte; a Ctrl-Z
    // ends the line and is consumed. buffer must hold limit + 1 bytes; a NUL is
    // stored after the line.
    int ReadLine(FileHandle handle, char* buffer, int limit) const;
    int Write(FileHandle handle, const void* buffer, int count) const;
    // Writes text followed by CR LF in one write; returns the bytes written.
    int WriteLine(FileHandle handle, std::string_view text) const;

    // The size of the named file (low 32 bits), 0 when it does not exist.
    static std::uint32_t FileSize(const std::string& path);
};

// Every open of a file the program reads or writes: open(2) with flags, without
// waiting on a FIFO or a device, keeping only what is a regular file. Returns
// the descriptor (blocking mode, close-on-exec) or -1 with errno set (EINVAL
// for something that is not a regular file).
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0666);

// Whether some process has the regular file at path open for writing (a read
// lease is refused then): 1 yes, 0 no, -1 unknown (leases not available, not
// our file, or no regular file).
int OpenForWritingByAnyone(const std::string& path);

// Whole transfers at a position, retried when interrupted; true only when
// every byte moved.
bool ReadAt(int fd, void* buffer, std::size_t count, off_t offset);
bool WriteAt(int fd, const void* buffer, std::size_t count, off_t offset);

}  // namespace solbeck
