/*
 * Keeps, lists, reads and restores copies of the data folder's files in the backup folder.
 * KeepVersion reads the file whole within its cap, makes sure the backup folder is a real folder,
 * and holds the folder's Counter under an exclusive flock while it picks a number. It writes the
 * copy atomically under a new name, stores the counter and prunes, all before that lock is
 * released. ListVersions parses both this build's numbered names and earlier builds' stamped
 * names, sorts them by Key and fills in Sequence. RestoreVersion reads the chosen version first,
 * then, under the file's ledger lock, keeps the current file as a Restore version before writing
 * the chosen one in its place.
 */
#include "core/backup/Versions.h"
#include "core/platform/Digits.h"
#include "core/platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "core/storage/AtomicFile.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"
#include "core/storage/JointWrite.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/LedgerLock.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/Weekday.h"

namespace solbeck::backup {

namespace {

constexpr const char* kCounterFile = kVersionCounterFile;
// Twelve nines: the largest number that both ParseVersionName and the Counter accept (at most 12
// digits), so KeepVersion never names a version it could not list again.
constexpr long long kMaxNumber = 999999999999LL;

// The strerror text in full-width parentheses, appended to the Japanese messages.
std::string Why(int err) { return std::string("（") + std::strerror(err) + "）"; }

// The value of a text already checked to be a few digits.
long long Number(std::string_view digits) { return static_cast<long long>(DigitsValue(digits).value_or(0)); }

// localtime_r gives the weekday too, so the label carries it without WeekdayOf.
clock_seam::LocalTime LocalOf(long long unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Gives 16 characters, "YYYYMMDD-HHMMSSZ", which is exactly the shape ParseVersionName checks
// (size 16, last char 'Z', the first 15 through ParseStamp).
std::string UtcStamp(long long unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

// "YYYYMMDD-HHMMSS" into t; false when not that shape.
bool ParseStamp(std::string_view s, clock_seam::LocalTime& t) {
    // Only the shape is checked here. For example, "20261216-095254" gives 2026-12-16 at 09:52:54,
    // and the weekday is worked out from the date because a stamp does not carry one.
    if (s.size() != 15 || s[8] != '-' || !AllDigits(s.substr(0, 8)) || !AllDigits(s.substr(9, 6))) return false;
    t.Date.Year = static_cast<int>(Number(s.substr(0, 4)));
    t.Date.Month = static_cast<int>(Number(s.substr(4, 2)));
    t.Date.Day = static_cast<int>(Number(s.substr(6, 2)));
    t.Date.Weekday = WeekdayOf(t.Date.Year, t.Date.Month, t.Date.Day);
    t.Hour = static_cast<int>(Number(s.substr(9, 2)));
    t.Minute = static_cast<int>(Number(s.substr(11, 2)));
    t.Second = static_cast<int>(Number(s.substr(13, 2)));
    return true;
}

constexpr std::size_t kMaxTag = 12;

// A reason tag as names carry it: 1 to 12 lowercase ASCII letters.
bool IsTag(std::string_view s) {
    if (s.empty() || s.size() > kMaxTag) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}

// name without its trailing ".<tag>" after the stamp's 'Z' (name itself
// when it has none); the tag into tag.
std::string_view WithoutTag(std::string_view name, std::string_view* tag = nullptr) {
    // The dot must follow the stamp's 'Z'. So "X.TLR.000042.20261216-095254Z.del" gives tag "del",
    // while an earlier build's "X.TLR.20261216-095254" is returned whole, because the character
    // before its last dot is 'R'. Any lowercase tag of up to 12 letters is split off, including
    // one that ReasonOfTag does not know.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || name[dot - 1] != 'Z' || !IsTag(name.substr(dot + 1)))
        return name;
    if (tag) *tag = name.substr(dot + 1);
    return name.substr(0, dot);
}

// Whether name is a version of fileName; fills the number, stamp, sequence and reason.
bool ParseVersionName(const std::string& fileName, std::string_view name, VersionInfo& info) {
    // The name must be fileName, then a dot, then at least one more character; otherwise it
    // belongs to another file, for example one whose name only starts with fileName.
    if (name.size() <= fileName.size() + 1 || name.substr(0, fileName.size()) != fileName ||
        name[fileName.size()] != '.')
        return false;
    const std::string_view rest = name.substr(fileName.size() + 1);
    info.FileName = std::string(name);
    info.Reason = VersionReason::Unknown;
    // This build's: "<number>.<YYYYMMDD-HHMMSS>Z[.<tag>]", the number without
    // leading zeros beyond six digits.
    const std::size_t dot = rest.find('.');
    // Only this build's form has a dot after the file name's own dot, since an earlier build's
    // "YYYYMMDD-HHMMSS[-n]" holds none.
    if (dot != std::string_view::npos) {
        const std::string_view number = rest.substr(0, dot);
        std::string_view tag;
        const std::string_view stamp = WithoutTag(rest.substr(dot + 1), &tag);
        if (!AllDigits(number) || number.size() > 12 || stamp.size() != 16 || stamp.back() != 'Z') return false;
        info.Reason = ReasonOfTag(tag);
        clock_seam::LocalTime utc;
        if (!ParseStamp(stamp.substr(0, 15), utc)) return false;
        info.Number = Number(number);
        // Zero is what Number means for an earlier build's version, so a numbered name with an
        // all-zero number is not listed.
        if (info.Number <= 0) return false;
        // The stamp is UTC: timegm turns it into Unix seconds, and LocalOf turns those into the
        // local label that the window shows.
        std::tm tm = clock_seam::TmOf(utc);
        info.Time = LocalOf(static_cast<long long>(timegm(&tm)));
        // Left at 0 here; ListVersions sets it once it has the neighbours in order.
        info.Sequence = 0;
        return true;
    }
    // An earlier build's: "<YYYYMMDD-HHMMSS>[-n]" in local time.
    if (rest.size() < 15 || !ParseStamp(rest.substr(0, 15), info.Time)) return false;
    int sequence = 0;
    // A suffix "-n" must be 1 to 4 digits without a leading zero. For example, "20261216-095254-2"
    // gives Sequence 2, and "-02" rejects the name.
    if (rest.size() > 15) {
        const std::string_view n = rest.substr(16);
        if (rest[15] != '-' || !AllDigits(n) || n.size() > 4 || n[0] == '0') return false;
        sequence = static_cast<int>(Number(n));
    }
    info.Number = 0;
    info.Sequence = sequence;
    return true;
}

// Tuples compare element by element. A numbered version leads with its number, such as (42,0,...),
// and an earlier build's leads with 0, such as (0,2026,12,...). Every numbered version therefore
// sorts above every stamped one.
auto Key(const VersionInfo& v) {
    const auto& t = v.Time;
    // Numbered versions by their number alone; an earlier build's by its stamp.
    return v.Number > 0 ? std::make_tuple(v.Number, 0, 0, 0, 0, 0, 0, 0)
                        : std::make_tuple(0LL, t.Date.Year, t.Date.Month, t.Date.Day, t.Hour, t.Minute, t.Second,
                                          v.Sequence);
}

// The backup folder as a real folder; made (0700) when missing. Empty message
// when it is there.
std::string EnsureBackupFolder(const std::string& dataFolder) {
    const std::string folder = BackupFolder(dataFolder);
    // The trailing '/' is dropped so that lstat looks at the entry itself; with the slash, a link
    // to a folder would be followed.
    const std::string bare = folder.substr(0, folder.size() - 1);
    struct stat st {};
    if (::lstat(bare.c_str(), &st) != 0) {
        if (errno != ENOENT) return "バックアップのフォルダ「" + folder + "」を調べられません" + Why(errno);
        // EEXIST is allowed because another process may make the folder between the lstat and the
        // mkdir; the second lstat then checks what is actually there.
        if (::mkdir(bare.c_str(), 0700) != 0 && errno != EEXIST)
            return "バックアップのフォルダ「" + folder + "」を作れません" + Why(errno);
        SyncFolder(FolderOf(bare));
        if (::lstat(bare.c_str(), &st) != 0) return "バックアップのフォルダ「" + folder + "」を作れません" + Why(errno);
    }
    // A link is refused rather than followed, so versions are only ever written inside the data
    // folder.
    if (S_ISLNK(st.st_mode))
        return "バックアップのフォルダ「" + folder +
               "」がリンクです。データのフォルダの中の本物のフォルダにしてください（リンク先には書き込みません）";
    if (!S_ISDIR(st.st_mode)) return "バックアップのフォルダ「" + folder + "」がフォルダではありません";
    return "";
}

bool BackupFolderIsReal(const std::string& dataFolder) {
    const std::string folder = BackupFolder(dataFolder);
    struct stat st {};
    // lstat is used here too, so a link to a folder counts as not real and nothing is listed or
    // read through it.
    return ::lstat(folder.substr(0, folder.size() - 1).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads the regular file at path whole, within the cap; errno EINVAL for
// something else than a regular file, EFBIG over the cap.
// The cap of a file or of a version of it: a ledger's is the one bound of
// every ledger reader (LedgerBound.h), as no larger ledger is ever written.
std::uint64_t CapOf(const std::string& name) {
    // The cap is chosen by name. A version's name starts with its file's name, so a ledger's
    // versions get the ledger bound as well.
    return name.find("度成績.TLR") != std::string::npos ? kMaxLedgerBytes : kMaxVersionBytes;
}

bool ReadCapped(const std::string& path, int flags, std::string& bytes, mode_t& mode) {
    const std::uint64_t cap = CapOf(FileNameOf(path));
    const int fd = OpenRegularFile(path, O_RDONLY | flags);
    if (fd < 0) return false;
    FileCalls& calls = ActiveFileCalls();
    struct stat st {};
    // The size is checked before anything is read. If fstat itself fails, st_size stays 0, so the
    // test at the next step keeps fstat's errno instead of claiming EFBIG.
    if (::fstat(fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) > cap) {
        const int err = errno;
        calls.Close(fd);
        errno = st.st_size > 0 ? EFBIG : err;
        return false;
    }
    // Only the permission bits are kept; KeepVersion gives them to the copy, and RestoreVersion
    // gives them to a file it had to create.
    mode = st.st_mode & 0777;
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = calls.Read(fd, block, sizeof block);
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            calls.Close(fd);
            errno = err;
            return false;
        }
        if (n == 0) break;
        // The size from fstat only set the reservation, so a file that grows between fstat and
        // reading is still held to the cap here.
        if (bytes.size() + static_cast<std::size_t>(n) > cap) {  // grew while read
            calls.Close(fd);
            errno = EFBIG;
            return false;
        }
        bytes.append(block, static_cast<std::size_t>(n));
    }
    calls.Close(fd);
    return true;
}

// The folder's counter, locked while a version is named: the next number is
// one more than both the counter and every number in use.
class Counter {
public:
    // The exclusive flock is taken in the constructor and held until the descriptor is closed in
    // the destructor. Another KeepVersion on the same folder waits here, so two processes never
    // pick the same number.
    explicit Counter(const std::string& folder) : path_(folder + kCounterFile) {
        fd_ = OpenRegularFile(path_, O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
        if (fd_ >= 0 && ActiveFileCalls().Flock(fd_, LOCK_EX) != 0) {
            ActiveFileCalls().Close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) return;
        std::string text;
        char buf[32];
        const ssize_t n = ::pread(fd_, buf, sizeof buf, 0);
        if (n > 0) text.assign(buf, static_cast<std::size_t>(n));
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Trailing CR and LF are stripped first. A counter that is empty, not digits, or longer
        // than 12 digits counts as 0, and the scan of the names below still sets the floor.
        if (AllDigits(text) && text.size() <= 12) last_ = Number(text);
        // Every name in the folder is scanned, not only those of this file, so numbers are unique
        // across the folder. For example, with the counter at 40 and "...000045...Z" present,
        // last_ becomes 45 and Next gives 46.
        if (DIR* d = ::opendir(folder.c_str())) {
            while (const dirent* e = ::readdir(d)) {
                // "<name>.<number>.<stamp>Z[.<tag>]": the number is before the stamp.
                const std::string_view name = WithoutTag(e->d_name);
                const std::size_t last = name.rfind('.');
                // Requiring a final 'Z' leaves out earlier builds' names, whose stamps are in
                // local time and carry no number.
                if (last == std::string_view::npos || last == 0 || name.back() != 'Z') continue;
                const std::size_t before = name.rfind('.', last - 1);
                if (before == std::string_view::npos) continue;
                const std::string_view number = name.substr(before + 1, last - before - 1);
                if (AllDigits(number) && number.size() <= 12) last_ = std::max(last_, Number(number));
            }
            ::closedir(d);
        }
    }
    ~Counter() {
        if (fd_ >= 0) ActiveFileCalls().Close(fd_);
    }
    bool IsOpen() const { return fd_ >= 0; }
    // Each call uses up a number, including one whose write then fails with EEXIST.
    long long Next() { return ++last_; }
    // Stores the number used; a counter that cannot be stored is made good
    // from the versions' names next time.
    void Store() {
        const std::string text = std::to_string(last_) + "\n";
        FileCalls& calls = ActiveFileCalls();
        // The truncate runs only after a successful write, so longer old text beyond the new
        // number is cut off and a failed write does not empty the counter.
        if (WriteAt(fd_, text.data(), text.size(), 0)) calls.Ftruncate(fd_, static_cast<off_t>(text.size()));
        calls.Fsync(fd_);
    }

private:
    std::string path_;
    int fd_ = -1;
    long long last_ = 0;
};

// Versions are walked newest first. The one just made is skipped without being counted, the next
// kVersionsKept-1 (29) stay, and every older one is unlinked, which leaves 30 including the new
// one.
void RemoveBeyondKept(const std::string& dataFolder, const std::string& fileName, const std::string& made) {
    const std::vector<VersionInfo> versions = ListVersions(dataFolder, fileName);  // newest first
    int kept = 0;
    for (const VersionInfo& v : versions) {
        if (v.FileName == made || kept++ < kVersionsKept - 1) continue;
        ActiveFileCalls().Unlink(v.Path.c_str());
    }
}

}  // namespace

namespace {
struct ReasonName {
    VersionReason Reason;
    std::string_view Tag;
    std::string_view Text;
};
// One table serves tags, reasons and texts. Every tag is lowercase and at most 12 letters, as
// IsTag requires.
constexpr ReasonName kReasons[] = {
    {VersionReason::Deletion, "del", "削除"},         {VersionReason::Correction, "fix", "修正"},
    {VersionReason::Undo, "undo", "元に戻す"},        {VersionReason::Restore, "restore", "復元"},
    {VersionReason::Import, "import", "CSV読み込み"}, {VersionReason::NameList, "names", "名前の保存"},
    {VersionReason::BorderTable, "border", "ボーダー表の保存"},
};
}  // namespace

std::string_view ReasonTag(VersionReason reason) {
    for (const ReasonName& r : kReasons)
        if (r.Reason == reason) return r.Tag;
    // An empty tag for Unknown means KeepVersion adds no suffix to the name.
    return {};
}

VersionReason ReasonOfTag(std::string_view tag) {
    for (const ReasonName& r : kReasons)
        if (r.Tag == tag) return r.Reason;
    return VersionReason::Unknown;
}

std::string_view ReasonText(VersionReason reason) {
    for (const ReasonName& r : kReasons)
        if (r.Reason == reason) return r.Text;
    return "―";
}

bool NewerThan(const VersionInfo& a, const VersionInfo& b) { return Key(a) > Key(b); }

std::string BackupFolder(const std::string& dataFolder) { return dataFolder + kBackupFolderName + "/"; }

Result KeepVersion(const std::string& dataFolder, const std::string& fileName, VersionReason reason) {
    Result result;
    const std::string source = dataFolder + fileName;
    struct stat st {};
    // A missing file needs no version: the result is Ok with Version empty. Any other stat failure
    // falls through to ReadCapped, which reports it.
    if (::stat(source.c_str(), &st) != 0 && errno == ENOENT) return result;  // nothing to lose
    const std::string folder = BackupFolder(dataFolder);
    const auto fail = [&](std::string message) {
        result.Ok = false;
        result.Message = std::move(message);
        return result;
    };
    std::string bytes;
    mode_t mode = 0600;
    // The file is read before the backup folder or the counter is touched, so a file that cannot
    // be copied leaves both as they were.
    if (!ReadCapped(source, 0, bytes, mode)) {
        if (errno == ENOENT) return result;  // removed meanwhile
        if (errno == EINVAL) return fail("「" + fileName + "」が普通のファイルではないので、バックアップを作れません");
        if (errno == EFBIG)
            return fail("「" + fileName + "」が大きすぎるので、バックアップを作れません（" +
                        std::to_string(CapOf(fileName) / (1024 * 1024)) + " MB まで）");
        return fail("「" + fileName + "」を読めないので、バックアップを作れません" + Why(errno));
    }
    if (std::string why = EnsureBackupFolder(dataFolder); !why.empty()) return fail(why);
    // The lock lives until KeepVersion returns, so the write, Store and pruning all happen while
    // it is held.
    Counter counter(folder);
    if (!counter.IsOpen())
        return fail("「" + fileName + "」のバックアップの番号を「" + folder + kCounterFile + "」に書き込めません" +
                    Why(errno));
    // One stamp serves every attempt; only the number changes between tries.
    const std::string stamp = UtcStamp(clock_seam::UnixSeconds());
    // A write that fails with EEXIST moves on to the next number. Any other failure, or a number
    // beyond kMaxNumber, ends the loop with errno as the write left it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const long long number = counter.Next();
        if (number > kMaxNumber) break;
        char digits[24];
        // The number is padded to six digits (42 becomes "000042"); larger numbers print in full,
        // up to 12 digits.
        std::snprintf(digits, sizeof digits, "%06lld", number);
        std::string name = fileName + "." + digits + "." + stamp;
        if (const std::string_view tag = ReasonTag(reason); !tag.empty()) (name += '.') += tag;
        if (WriteFileAtomically(folder + name, bytes, {.NewFileMode = mode, .NoReplace = true})) {
            // The counter is stored only after the version is on disk, so a failed write never
            // advances it.
            counter.Store();
            result.Version = name;
            RemoveBeyondKept(dataFolder, fileName, name);
            return result;
        }
        if (errno != EEXIST) break;
    }
    const int err = errno;
    return fail("「" + fileName + "」のバックアップを「" + folder + "」に書き込めません" + Why(err));
}

std::vector<VersionInfo> ListVersions(const std::string& dataFolder, const std::string& fileName) {
    std::vector<VersionInfo> versions;
    // If the backup folder is a link, the list stays empty.
    if (!BackupFolderIsReal(dataFolder)) return versions;  // never what a link leads to
    const std::string folder = BackupFolder(dataFolder);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return versions;
    while (const dirent* entry = ::readdir(dir)) {
        VersionInfo info;
        if (!ParseVersionName(fileName, entry->d_name, info)) continue;
        info.Path = folder + info.FileName;
        struct stat st {};
        // lstat keeps only regular files: a link named like a version is not listed, and Size is
        // that of the entry itself.
        if (::lstat(info.Path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        info.Size = static_cast<std::uint64_t>(st.st_size);
        versions.push_back(std::move(info));
    }
    ::closedir(dir);
    std::sort(versions.begin(), versions.end(),
              [](const VersionInfo& a, const VersionInfo& b) { return NewerThan(a, b); });
    // Numbered versions of one labelled second are told apart as earlier
    // builds' were: -1, -2 ... after the first of them.
    for (std::size_t i = versions.size(); i-- > 0;) {
        VersionInfo& v = versions[i];
        if (v.Number == 0) continue;
        const auto sameSecond = [&](const VersionInfo& o) {
            return o.Number > 0 && o.Time.Date.Year == v.Time.Date.Year && o.Time.Date.Month == v.Time.Date.Month &&
                   o.Time.Date.Day == v.Time.Date.Day && o.Time.Hour == v.Time.Hour && o.Time.Minute == v.Time.Minute &&
                   o.Time.Second == v.Time.Second;
        };
        if (i + 1 < versions.size() && sameSecond(versions[i + 1])) v.Sequence = versions[i + 1].Sequence + 1;
    }
    return versions;
}

std::optional<VersionContent> ReadVersion(const std::string& dataFolder, const std::string& versionFileName,
                                          std::string& message) {
    const std::string path = BackupFolder(dataFolder) + versionFileName;
    // A '/' in the name would reach outside the backup folder, so it is refused along with a
    // folder that is not real.
    if (versionFileName.find('/') != std::string::npos || !BackupFolderIsReal(dataFolder)) {
        message = "バックアップ「" + path + "」を読めません（バックアップのフォルダが本物のフォルダではありません）";
        return std::nullopt;
    }
    VersionContent content;
    // With O_NOFOLLOW, a version that is a link fails with ELOOP, which the message below reports
    // as not a regular file.
    if (!ReadCapped(path, O_NOFOLLOW, content.Bytes, content.Mode)) {
        const int err = errno;
        message = err == EFBIG ? "バックアップ「" + path + "」が大きすぎます（" +
                                     std::to_string(CapOf(versionFileName) / (1024 * 1024)) + " MB まで）"
                  : err == ELOOP || err == EINVAL
                      ? "バックアップ「" + path + "」は普通のファイルではありません（リンクはたどりません）"
                      : "バックアップ「" + path + "」を読めません" + Why(err);
        return std::nullopt;
    }
    return content;
}

Result RestoreVersion(const std::string& dataFolder, const std::string& fileName,
                      const std::string& versionFileName) {
    Result result;
    VersionInfo info;
    const auto fail = [&](std::string message) {
        result.Ok = false;
        result.Version.clear();
        result.Message = std::move(message);
        return result;
    };
    // Only a name that parses as a version of fileName is accepted, which also keeps a chosen name
    // from pointing at another file's version.
    if (fileName.find('/') != std::string::npos || !ParseVersionName(fileName, versionFileName, info))
        return fail("「" + versionFileName + "」は「" + fileName + "」のバックアップではありません");
    if (IsLedgerFileName(fileName)) FinishJointWrites(dataFolder);  // as every writer of ledgers does
    // Read first: keeping the current file may remove the oldest version.
    std::string message;
    std::optional<VersionContent> content = ReadVersion(dataFolder, versionFileName, message);
    if (!content) return fail(message);
    // Held as every writer of a ledger holds it, whether or not the file is
    // there: a visit entered meanwhile by another copy of the program, or a
    // ledger an importer makes meanwhile, is in the version kept, not lost.
    const std::string target = dataFolder + fileName;
    struct stat st {};
    const bool existed = ::lstat(target.c_str(), &st) == 0;
    // With O_CREAT, taking the lock makes an empty file when none exists, which is why `existed`
    // is checked beforehand.
    LedgerLock lock(target, O_RDWR | O_CREAT, LOCK_EX);
    if (!lock.IsOpen()) return fail("「" + target + "」を書き換えられません" + Why(errno));
    struct stat held {};
    // madeEmpty holds only when the file was missing before the lock and is still empty once the
    // lock is held. A file that another process filled in the meantime is kept as a version like
    // any other.
    const bool madeEmpty = !existed && ::fstat(lock.Fd(), &held) == 0 && held.st_size == 0;
    // On failure this removes only the empty file the lock created, so a missing file stays
    // missing.
    const auto undoMade = [&] {
        if (madeEmpty) {
            ActiveFileCalls().Unlink(target.c_str());
            SyncFolder(FolderOf(target));
        }
    };
    if (!madeEmpty) {
        // The kept copy's Result becomes the restore's own, so Version names the copy of the
        // current file.
        result = KeepVersion(dataFolder, fileName, VersionReason::Restore);
        if (!result.Ok) return result;
    } else {
        ::fchmod(lock.Fd(), content->Mode);  // a file made anew takes the version's mode
    }
    bool inPlace = false;
    if (!WriteFileAtomically(target, content->Bytes, {}, &inPlace)) {
        const int err = errno;
        if (inPlace) {  // on disk, though the folder could not be synced: done
            result.Warning = NotDurableWarning(target);
            return result;
        }
        undoMade();
        return fail("「" + target + "」を書き換えられません" + Why(err));
    }
    return result;
}

std::optional<std::string> ReadCurrentFile(const std::string& dataFolder, const std::string& fileName,
                                           std::string& message) {
    std::string bytes;
    mode_t mode = 0600;
    const std::string path = dataFolder + fileName;
    if (ReadCapped(path, 0, bytes, mode)) return bytes;  // as KeepVersion reads it
    // A missing file reads as empty with no message, just as it would for an existing empty file.
    if (errno == ENOENT) return std::string();
    message = "「" + path + "」を読めません" + Why(errno);
    return std::nullopt;
}

}  // namespace solbeck::backup
