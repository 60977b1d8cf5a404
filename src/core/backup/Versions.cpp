#include "core/backup/Versions.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "core/platform/FileHead.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/LedgerLock.h"
#include "core/storage/Weekday.h"

namespace solbeck::backup {

namespace {

// Versions are files the player may keep for years; a restore reads one whole.
constexpr std::size_t kMaxRestoreBytes = 256u * 1024 * 1024;
constexpr int kMaxSequence = 9999;

std::string Why(int err) { return std::string("（") + std::strerror(err) + "）"; }

std::string Stamp(const clock_seam::LocalTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.Date.Year, t.Date.Month, t.Date.Day, t.Hour,
                  t.Minute, t.Second);
    return buf;
}

bool Digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int Number(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

// Whether name is a version of fileName; fills the stamp and sequence.
bool ParseVersionName(const std::string& fileName, std::string_view name, VersionInfo& info) {
    if (name.size() <= fileName.size() + 1 || name.substr(0, fileName.size()) != fileName ||
        name[fileName.size()] != '.')
        return false;
    const std::string_view rest = name.substr(fileName.size() + 1);
    if (rest.size() < 15 || rest[8] != '-' || !Digits(rest.substr(0, 8)) || !Digits(rest.substr(9, 6))) return false;
    int sequence = 0;
    if (rest.size() > 15) {
        const std::string_view n = rest.substr(16);
        if (rest[15] != '-' || !Digits(n) || n.size() > 4 || n[0] == '0') return false;
        sequence = Number(n);
    }
    info.FileName = std::string(name);
    info.Sequence = sequence;
    info.Time.Date.Year = Number(rest.substr(0, 4));
    info.Time.Date.Month = Number(rest.substr(4, 2));
    info.Time.Date.Day = Number(rest.substr(6, 2));
    info.Time.Date.Weekday = WeekdayOf(info.Time.Date.Year, info.Time.Date.Month, info.Time.Date.Day);
    info.Time.Hour = Number(rest.substr(9, 2));
    info.Time.Minute = Number(rest.substr(11, 2));
    info.Time.Second = Number(rest.substr(13, 2));
    return true;
}

auto Key(const VersionInfo& v) {
    const auto& t = v.Time;
    return std::make_tuple(t.Date.Year, t.Date.Month, t.Date.Day, t.Hour, t.Minute, t.Second, v.Sequence);
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Copies the file at source into a new temporary file in folder, synced.
// Returns 0 with temp set, ENOENT when there is no source, or the error.
int CopyToTemp(const std::string& source, const std::string& folder, const std::string& fileName,
               std::string& temp) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    temp = folder + fileName + ".partial-XXXXXX";
    const int out = ::mkstemp(temp.data());
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return err;
    }
    int err = 0;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            break;
        }
        if (n == 0) break;
        if (!WriteAll(out, buf, static_cast<std::size_t>(n))) {
            err = errno;
            break;
        }
    }
    if (err == 0 && ::fsync(out) != 0) err = errno;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(out, 0666 & ~mask);
    if (::close(out) != 0 && err == 0) err = errno;
    ::close(in);
    if (err != 0) ::unlink(temp.c_str());
    return err;
}

// Gives temp the first free version name of the stamp; never replaces a file.
int NameVersion(const std::string& temp, const std::string& folder, const std::string& base, std::string& name) {
    for (int n = 0; n <= kMaxSequence; ++n) {
        name = n == 0 ? base : base + "-" + std::to_string(n);
        const std::string path = folder + name;
        if (::link(temp.c_str(), path.c_str()) == 0) {
            ::unlink(temp.c_str());
            return 0;
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: look first, then rename.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0) continue;
        if (::rename(temp.c_str(), path.c_str()) == 0) return 0;
        return errno;
    }
    return EEXIST;
}

void RemoveBeyondKept(const std::string& programFolder, const std::string& fileName, const std::string& made) {
    std::vector<VersionInfo> versions = ListVersions(programFolder, fileName);  // newest first
    int kept = 0;
    for (const VersionInfo& v : versions) {
        // The version just made stays even when a clock set back gave it an
        // older stamp than the others.
        if (v.FileName == made || kept++ < kVersionsKept - 1) continue;
        ::unlink(v.Path.c_str());
    }
}

}  // namespace

std::string BackupFolder(const std::string& programFolder) { return programFolder + kBackupFolderName + "/"; }

Result KeepVersion(const std::string& programFolder, const std::string& fileName) {
    Result result;
    const std::string source = programFolder + fileName;
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0 && errno == ENOENT) return result;  // nothing to lose
    const std::string folder = BackupFolder(programFolder);
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        result.Ok = false;
        result.Message = "バックアップのフォルダ「" + folder + "」を作れません" + Why(errno);
        return result;
    }
    std::string temp;
    int err = CopyToTemp(source, folder, fileName, temp);
    if (err == ENOENT && ::access(source.c_str(), F_OK) != 0) return result;  // removed meanwhile
    if (err != 0) {
        result.Ok = false;
        result.Message = "「" + fileName + "」のバックアップを「" + folder + "」に書き込めません" + Why(err);
        return result;
    }
    std::string name;
    err = NameVersion(temp, folder, fileName + "." + Stamp(clock_seam::Now()), name);
    if (err != 0) {
        ::unlink(temp.c_str());
        result.Ok = false;
        result.Message = "「" + fileName + "」のバックアップを「" + folder + "」に書き込めません" + Why(err);
        return result;
    }
    SyncFolder(folder);
    result.Version = name;
    RemoveBeyondKept(programFolder, fileName, name);
    return result;
}

std::vector<VersionInfo> ListVersions(const std::string& programFolder, const std::string& fileName) {
    std::vector<VersionInfo> versions;
    const std::string folder = BackupFolder(programFolder);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return versions;
    while (const dirent* entry = ::readdir(dir)) {
        VersionInfo info;
        if (!ParseVersionName(fileName, entry->d_name, info)) continue;
        info.Path = folder + info.FileName;
        struct stat st {};
        if (::stat(info.Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        info.Size = static_cast<std::uint64_t>(st.st_size);
        versions.push_back(std::move(info));
    }
    ::closedir(dir);
    std::sort(versions.begin(), versions.end(),
              [](const VersionInfo& a, const VersionInfo& b) { return Key(a) > Key(b); });
    return versions;
}

Result RestoreVersion(const std::string& programFolder, const std::string& fileName,
                      const std::string& versionFileName) {
    Result result;
    VersionInfo info;
    if (fileName.find('/') != std::string::npos || !ParseVersionName(fileName, versionFileName, info)) {
        result.Ok = false;
        result.Message = "「" + versionFileName + "」は「" + fileName + "」のバックアップではありません";
        return result;
    }
    const std::string path = BackupFolder(programFolder) + versionFileName;
    // Read first: keeping the current file may remove the oldest version.
    std::optional<std::string> bytes = ReadFileHead(path, kMaxRestoreBytes + 1);
    if (!bytes) {
        result.Ok = false;
        result.Message = "バックアップ「" + path + "」を読めません" + Why(errno);
        return result;
    }
    struct stat st {};
    if (bytes->size() > kMaxRestoreBytes || ::stat(path.c_str(), &st) != 0 ||
        static_cast<std::uint64_t>(st.st_size) != bytes->size()) {
        result.Ok = false;
        result.Message = "バックアップ「" + path + "」を最後まで読めません";
        return result;
    }
    // Held as every writer of a ledger holds it: a visit entered meanwhile by
    // another copy of the program is in the version kept, not lost in between.
    const std::string target = programFolder + fileName;
    std::optional<LedgerLock> lock;
    if (::stat(target.c_str(), &st) == 0) {
        lock.emplace(target, O_RDWR, LOCK_EX);
        if (!lock->IsOpen()) {
            result.Ok = false;
            result.Message = "「" + target + "」を書き換えられません" + Why(errno);
            return result;
        }
    }
    result = KeepVersion(programFolder, fileName);
    if (!result.Ok) return result;
    if (!WriteFileAtomically(target, *bytes)) {
        result.Ok = false;
        result.Message = "「" + programFolder + fileName + "」を書き換えられません" + Why(errno);
    }
    return result;
}

}  // namespace solbeck::backup
