#include "core/storage/DataStore.h"
#include "core/platform/Paths.h"

#include "core/platform/HugePages.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"
#include "core/storage/JointWrite.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/LedgerLock.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace solbeck {

namespace {

constexpr off_t kRecordBytes = static_cast<off_t>(kRecordSize);

const char* BytesOf(const ResultRecord& r) { return reinterpret_cast<const char*>(&r); }

// The record as it goes to disk: FileIndex is always written as 0.
ResultRecord Stored(const ResultRecord& record) {
    ResultRecord r = record;
    r.FileIndex = 0;
    return r;
}

// Whether the 600 bytes at stored are the record shown, FileIndex aside.
bool SameRecord(const char* stored, const ResultRecord& shown) {
    constexpr std::size_t index = offsetof(ResultRecord, FileIndex);
    constexpr std::size_t after = index + sizeof(ResultRecord::FileIndex);
    return std::memcmp(stored, BytesOf(shown), index) == 0 &&
           std::memcmp(stored + after, BytesOf(shown) + after, kRecordSize - after) == 0;
}

// The common road of a correction and a deletion: the whole ledger is read
// under the exclusive lock, checked, changed in memory and written back as a
// new file. replacement null deletes.
LedgerChange ChangeRecord(const std::string& path, int index, const ResultRecord& shown,
                          const ResultRecord* replacement, const BeforeRewrite& beforeRewrite, std::string* written,
                          bool* unsynced) {
    if (unsynced) *unsynced = false;
    // Opened for writing: a ledger the user made read-only stays unchanged.
    LedgerLock ledger(path, O_RDWR, LOCK_EX);
    if (!ledger.IsOpen() || !WithinLedgerBound(ledger.Fd())) return LedgerChange::Failed;
    std::string bytes;
    if (!ReadToEnd(ledger.Fd(), bytes)) return LedgerChange::Failed;
    bytes.resize(bytes.size() - bytes.size() % kRecordSize);  // a short tail is no record
    const std::size_t records = bytes.size() / kRecordSize;
    if (index < 0 || static_cast<std::size_t>(index) >= records) return LedgerChange::FileChanged;
    const std::size_t offset = static_cast<std::size_t>(index) * kRecordSize;
    if (!SameRecord(bytes.data() + offset, shown)) return LedgerChange::FileChanged;

    if (replacement) {
        const ResultRecord stored = Stored(*replacement);
        bytes.replace(offset, kRecordSize, BytesOf(stored), kRecordSize);
    } else {
        bytes.erase(offset, kRecordSize);
    }
    if (beforeRewrite && !beforeRewrite()) return LedgerChange::NotKept;
    struct stat named {};
    if (bytes.empty() && ::lstat(path.c_str(), &named) == 0 && !S_ISLNK(named.st_mode)) {
        // The only record went: the year has no ledger any more; the next
        // record of that year creates it anew. A ledger the player keeps
        // elsewhere through a link is emptied instead, so that the link never
        // leads nowhere (nothing new is ever made through a link).
        if (ActiveFileCalls().Unlink(path.c_str()) != 0) return LedgerChange::Failed;
        if (written) written->clear();
        if (!SyncFolder(FolderOf(path)) && unsynced) *unsynced = true;  // gone all the same
        return LedgerChange::Done;
    }
    bool inPlace = false;
    const bool synced = WriteFileAtomically(path, bytes, {}, &inPlace);
    if (!inPlace) return LedgerChange::Failed;
    // On disk, though perhaps not for good: done, and said so.
    if (unsynced) *unsynced = !synced;
    if (written) *written = std::move(bytes);
    return LedgerChange::Done;
}

// ---- name lists ------------------------------------------------------------

// Lines of a file read through a buffer, by the rules of FileIo::ReadLine: at
// most limit bytes, up to and including LF; a Ctrl-Z ends the line and is
// consumed without being stored.
class BufferedLines {
public:
    explicit BufferedLines(int fd) : fd_(fd) {}

    int ReadLine(char* out, int limit) {
        int count = 0;
        while (count < limit && !(count > 0 && out[count - 1] == '\n')) {
            if (pos_ == len_ && !Fill()) break;
            const char c = buffer_[pos_++];
            if (c == 26) break;
            out[count++] = c;
        }
        out[count] = '\0';
        return count;
    }

private:
    bool Fill() {
        if (ended_) return false;
        ssize_t n;
        do {
            n = ActiveFileCalls().Read(fd_, buffer_, sizeof buffer_);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            ended_ = true;
            return false;
        }
        pos_ = 0;
        len_ = static_cast<std::size_t>(n);
        return true;
    }

    int fd_;
    char buffer_[64 * 1024];
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool ended_ = false;
};

// The next name of a list, or an empty text at its end.
std::string NextName(BufferedLines& lines, bool& midLine) {
    for (;;) {
        char buf[kNameLineLimit + 1];
        const int n = lines.ReadLine(buf, kNameLineLimit);
        if (n <= 0) return "";
        const bool continued = midLine;
        midLine = n == kNameLineLimit && buf[n - 1] != '\n';
        // The name is a C string: a NUL byte ends it (and, at the start of a
        // line, the list).
        std::string name(buf, ::strnlen(buf, static_cast<std::size_t>(n)));
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= 32) name.pop_back();
        // Only the line end of a long line: not an empty line, so the names
        // after it are still read.
        if (name.empty() && continued &&
            std::string_view(buf, static_cast<std::size_t>(n)).find_first_not_of(" \t\r\n") == std::string_view::npos)
            continue;
        return name;
    }
}

}  // namespace

DataStore::DataStore(std::string dataFolder) : folder_(std::move(dataFolder)) {}

bool DataStore::ReadLedger(const std::string& path, std::vector<ResultRecord>& records) const {
    LedgerLock ledger(path, O_RDONLY, LOCK_SH);
    // Refused by its size before a byte is read or room is made for it.
    if (!ledger.IsOpen() || !WithinLedgerBound(ledger.Fd())) return false;
    // Room for the file as its size says, made before reading but capped: a
    // size not backed by data (a sparse file) takes memory only as far as data
    // is really read. A file that grew meanwhile is read on.
    constexpr std::size_t kRoomAhead = 100000;  // records
    struct stat st {};
    if (::fstat(ledger.Fd(), &st) == 0 && st.st_size > 0) {
        const std::size_t before = records.size();
        records.reserve(before + std::min(static_cast<std::size_t>(st.st_size / kRecordBytes), kRoomAhead));
        AdviseHugePages(records.data(), records.capacity() * kRecordSize);
        // The pages for the data the file really holds (of a sparse file,
        // little), made at once.
        const std::size_t held = std::min(static_cast<std::size_t>(st.st_blocks) * 512,
                                          (records.capacity() - before) * kRecordSize);
        MakePagesAtOnce(records.data() + before, held);
    }
    // Blocks of a bounded size: a small block stays in the cache, and the
    // records are copied once into room that was never zeroed.
    constexpr std::size_t kBlock = 64;
    FileCalls& calls = ActiveFileCalls();
    std::vector<ResultRecord> block(kBlock);
    char* const bytes = reinterpret_cast<char*>(block.data());
    const std::size_t capacity = kBlock * kRecordSize;
    std::size_t filled = 0;
    for (;;) {
        const ssize_t n = calls.Read(ledger.Fd(), bytes + filled, capacity - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) filled += static_cast<std::size_t>(n);
        if (n > 0 && filled < capacity) continue;
        // Whole records only: a short tail is no record.
        const std::size_t whole = filled / kRecordSize;
        records.insert(records.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(whole));
        std::memmove(bytes, bytes + whole * kRecordSize, filled - whole * kRecordSize);
        filled -= whole * kRecordSize;
        if (n < 0) return false;
        if (n == 0) return true;
    }
}

std::optional<ResultRecord> DataStore::ReadRecord(const std::string& path, int index) const {
    if (index < 0) return std::nullopt;
    LedgerLock ledger(path, O_RDONLY, LOCK_SH);
    if (!ledger.IsOpen()) return std::nullopt;
    ResultRecord record;
    if (!ReadAt(ledger.Fd(), &record, kRecordSize, static_cast<off_t>(index) * kRecordBytes)) return std::nullopt;
    return record;
}

void DataStore::FinishCutOffWrites() const {
    if (!folder_.empty()) FinishJointWrites(folder_);
}

bool DataStore::AppendRecord(const std::string& path, const ResultRecord& record) const {
    FinishCutOffWrites();
    LedgerLock ledger(path, O_WRONLY | O_CREAT, LOCK_EX);
    if (!ledger.IsOpen()) return false;
    struct stat st {};
    if (::fstat(ledger.Fd(), &st) != 0) return false;
    // After a partial tail (left by a crash elsewhere) a record would be out of
    // step with every reader: it takes the tail's place.
    const off_t whole = st.st_size - st.st_size % kRecordBytes;
    // Never a ledger that every reader would refuse.
    if (static_cast<std::uint64_t>(whole + kRecordBytes) > kMaxLedgerBytes) {
        errno = EFBIG;
        return false;
    }
    const ResultRecord stored = Stored(record);
    FileCalls& calls = ActiveFileCalls();
    if (!WriteAt(ledger.Fd(), &stored, kRecordSize, whole) || calls.Fsync(ledger.Fd()) != 0) {
        // Not on disk for sure: the file goes back to its whole records, so a
        // second try does not store the visit twice.
        calls.Ftruncate(ledger.Fd(), whole);
        calls.Fsync(ledger.Fd());
        return false;
    }
    // A new ledger's name must survive a power cut too.
    if (st.st_size == 0)
        if (const std::optional<std::string> target = ResolveFileLinks(path)) SyncFolder(FolderOf(*target));
    return true;
}

LedgerChange DataStore::ReplaceRecord(const std::string& path, int index, const ResultRecord& shown,
                                      const ResultRecord& record, const BeforeRewrite& beforeRewrite,
                                      std::string* written, bool* unsynced) const {
    FinishCutOffWrites();
    return ChangeRecord(path, index, shown, &record, beforeRewrite, written, unsynced);
}

LedgerChange DataStore::DeleteRecord(const std::string& path, int index, const ResultRecord& shown,
                                     const BeforeRewrite& beforeRewrite, std::string* written,
                                     bool* unsynced) const {
    FinishCutOffWrites();
    return ChangeRecord(path, index, shown, nullptr, beforeRewrite, written, unsynced);
}

std::vector<std::string> DataStore::LoadNameList(const std::string& path) const {
    std::vector<std::string> names;
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return names;
    BufferedLines lines(fd);
    bool midLine = false;  // the last name filled the limit without a line end
    for (std::string name = NextName(lines, midLine); !name.empty(); name = NextName(lines, midLine))
        names.push_back(std::move(name));
    ActiveFileCalls().Close(fd);
    return names;
}

std::vector<std::string> DataStore::LoadNameList(NameField list) const {
    return LoadNameList(folder_ + NameListFileName(list));
}

bool DataStore::SaveNameList(const std::string& path, const std::vector<std::string>& names, bool* unsynced) const {
    std::string bytes;
    for (const std::string& name : names) {
        bytes += name;
        bytes += "\r\n";
    }
    bool inPlace = false;
    const bool synced = WriteFileAtomically(path, bytes, {}, &inPlace);
    if (unsynced) *unsynced = inPlace && !synced;
    return inPlace;
}

}  // namespace solbeck
