#pragma once
// Raw file access by handle, text lines and path parts. Stateless; failures come
// back as the invalid handle, false or short counts, never as exceptions.
#include <cstdint>
#include <string>
#include <string_view>

namespace solbeck {

using FileHandle = int;
constexpr FileHandle kInvalidHandle = -1;

enum OpenMode { ModeRead = 0, ModeCreate = 1, ModeAppend = 2, ModeUpdate = 3 };

class FileIo {
public:
    FileHandle Open(const std::string& path, int mode) const;
    bool Close(FileHandle handle) const;
    // origin: 0 start, 1 current position, 2 end
    bool Seek(FileHandle handle, std::int32_t distance, int origin) const;
    int Read(FileHandle handle, void* buffer, int count) const;
    // Reads up to limit bytes of one line (LF included), byte by byte; a Ctrl-Z
    // ends the line and is consumed. buffer must hold limit + 1 bytes; a NUL is
    // stored after the line.
    int ReadLine(FileHandle handle, char* buffer, int limit) const;
    int Write(FileHandle handle, const void* buffer, int count) const;
    // Writes text followed by CR LF in one write; returns the bytes written.
    int WriteLine(FileHandle handle, std::string_view text) const;

    // The folder part of a path, always ending in a delimiter; '\\', '/' and ':'
    // all count as delimiters, and a CP932 trail byte never does.
    static std::string FolderOf(std::string_view path);
    // The part after the last delimiter (the whole path when there is none).
    static std::string FileNameOf(std::string_view path);
    // The size of the named file (low 32 bits), 0 when it does not exist.
    static std::uint32_t FileSize(const std::string& path);
};

}  // namespace solbeck
