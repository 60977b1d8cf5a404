#include "core/storage/DataStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace solbeck {

DataStore::DataStore(std::string programFolder) : folder_(std::move(programFolder)) {}

std::string LedgerFileName(int year) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4d", year);
    return std::string(buf) + "度成績.TLR";
}

bool DataStore::ReadRecords(const std::string& path, ResultRecord& record, int step) {
    switch (step) {
        case 0:
            if (records_ != kInvalidHandle) io_.Close(records_);
            records_ = io_.Open(path, ModeRead);
            return records_ != kInvalidHandle;
        case 1: {
            if (records_ == kInvalidHandle) return false;
            // A short tail must not leave half a record in the caller's buffer.
            ResultRecord next;
            if (io_.Read(records_, &next, static_cast<int>(kRecordSize)) != static_cast<int>(kRecordSize)) return false;
            record = next;
            return true;
        }
        case 2:
            if (records_ != kInvalidHandle) io_.Close(records_);
            records_ = kInvalidHandle;
            return true;
        default:
            return false;
    }
}

int DataStore::ReadRecordBlock(std::vector<ResultRecord>& out, int maxCount) {
    if (records_ == kInvalidHandle) return 0;
    // Blocks of a bounded size: the file's size may claim far more than it
    // holds, and memory grows only with what is really read.
    constexpr int kBlock = 1024;
    int added = 0;
    while (added < maxCount) {
        const int want = std::min(kBlock, maxCount - added);
        const std::size_t base = out.size();
        out.resize(base + static_cast<std::size_t>(want));
        const int bytes = io_.Read(records_, &out[base], want * static_cast<int>(kRecordSize));
        const int whole = std::max(0, bytes) / static_cast<int>(kRecordSize);
        out.resize(base + static_cast<std::size_t>(whole));
        added += whole;
        if (whole < want) break;
    }
    return added;
}

bool DataStore::ReadRecordAt(const std::string& path, ResultRecord& record, int index) {
    if (index < 0) return false;
    FileHandle h = io_.Open(path, ModeRead);
    if (h == kInvalidHandle) return false;
    long long offset = static_cast<long long>(index) * static_cast<long long>(kRecordSize);
    bool ok = offset <= 0x7FFFFFFF && io_.Seek(h, static_cast<std::int32_t>(offset), 0);
    ResultRecord tmp;
    ok = ok && io_.Read(h, &tmp, static_cast<int>(kRecordSize)) == static_cast<int>(kRecordSize);
    bool closed = io_.Close(h);
    if (!ok || !closed) return false;
    record = tmp;
    return true;
}

bool DataStore::WriteRecordAt(const std::string& path, const ResultRecord& record, int index) {
    FileHandle h = io_.Open(path, ModeAppend);
    if (h == kInvalidHandle) return false;
    off_t oldSize = ::lseek(h, 0, SEEK_END);
    bool ok = oldSize >= 0;
    if (index == -1) {
        // Appending after a partial tail (left by a crash elsewhere) would put
        // the new record out of step with every reader: it takes the tail's place.
        off_t whole = oldSize - oldSize % static_cast<off_t>(kRecordSize);
        ok = ok && (whole == oldSize || ::lseek(h, whole, SEEK_SET) == whole);
        if (ok && whole != oldSize) oldSize = whole;
    } else {
        long long offset = static_cast<long long>(index) * static_cast<long long>(kRecordSize);
        ok = ok && index >= 0 && offset <= 0x7FFFFFFF && io_.Seek(h, static_cast<std::int32_t>(offset), 0);
    }
    int written = ok ? io_.Write(h, &record, static_cast<int>(kRecordSize)) : 0;
    if (index == -1 && ok) {
        // A partial append would shift every later record: cut the file back.
        // (A full append also drops a replaced partial tail beyond it.)
        off_t keep = written == static_cast<int>(kRecordSize) ? oldSize + static_cast<off_t>(kRecordSize) : oldSize;
        if (::lseek(h, 0, SEEK_END) != keep && ::ftruncate(h, keep) != 0) written = 0;
    }
    bool closed = io_.Close(h);
    return ok && closed && written == static_cast<int>(kRecordSize);
}

bool DataStore::DeleteRecordAt(const std::string& path, int index) {
    const std::string tmp = folder_ + kTempFile;
    ResultRecord rec;
    if (!ReadRecords(path, rec, 0)) return false;
    std::remove(tmp.c_str());
    // The copy goes to a file created up front and is renamed over the ledger
    // at the end, so the ledger is either the old one or the new one.
    FileHandle out = io_.Open(tmp, ModeCreate);
    bool failed = out == kInvalidHandle;
    int position = 0;
    int kept = 0;
    while (!failed && ReadRecords(path, rec, 1)) {
        if (position != index) {
            if (io_.Write(out, &rec, static_cast<int>(kRecordSize)) != static_cast<int>(kRecordSize)) failed = true;
            ++kept;
        }
        ++position;
    }
    ReadRecords(path, rec, 2);
    if (out != kInvalidHandle && (::fsync(out) != 0 || !io_.Close(out))) failed = true;
    if (failed) {
        std::remove(tmp.c_str());
        return false;
    }
    if (kept == 0) {
        // The only record went: the year has no ledger any more; the next
        // record of that year creates it anew.
        std::remove(tmp.c_str());
        return std::remove(path.c_str()) == 0;
    }
    // Atomic replacement: the ledger is never missing, even for a moment.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

std::string DataStore::ReadNameList(const std::string& path, int step) {
    switch (step) {
        case 0:
            if (namesIn_ != kInvalidHandle) io_.Close(namesIn_);
            namesIn_ = io_.Open(path, ModeRead);
            namesInMidLine_ = false;
            return namesIn_ != kInvalidHandle ? "OK" : "";
        case 1: {
            if (namesIn_ == kInvalidHandle) return "";
            for (;;) {
                char buf[kNameLineLimit + 1];
                int n = io_.ReadLine(namesIn_, buf, kNameLineLimit);
                if (n <= 0) return "";
                bool continued = namesInMidLine_;
                namesInMidLine_ = n == kNameLineLimit && buf[n - 1] != '\n';
                // The name is a C string: a NUL byte ends it (and, at the start
                // of a line, the list).
                std::string name(buf, ::strnlen(buf, static_cast<std::size_t>(n)));
                while (!name.empty() && static_cast<unsigned char>(name.back()) <= 32) name.pop_back();
                // Only the line end of a long line: not an empty line, so the
                // names after it are still read.
                if (name.empty() && continued && std::string_view(buf, static_cast<std::size_t>(n)).find_first_not_of(" \t\r\n") == std::string_view::npos)
                    continue;
                return name;
            }
        }
        case 2:
            if (namesIn_ != kInvalidHandle) io_.Close(namesIn_);
            namesIn_ = kInvalidHandle;
            return "";
        default:
            return "";
    }
}

bool DataStore::WriteNameList(const std::string& path, const std::string& name, int step) {
    switch (step) {
        case 0:
            if (namesOut_ != kInvalidHandle) io_.Close(namesOut_);
            namesOutPath_ = path;
            namesOut_ = io_.Open(path + ".new", ModeCreate);
            return namesOut_ != kInvalidHandle;
        case 1:
            if (namesOut_ == kInvalidHandle) return false;
            if (io_.WriteLine(namesOut_, name) != static_cast<int>(name.size() + 2)) {
                // Remember the failure: the old list must then stay as it was.
                io_.Close(namesOut_);
                namesOut_ = kInvalidHandle;
                std::remove((namesOutPath_ + ".new").c_str());
                return false;
            }
            return true;
        case 2: {
            if (namesOut_ == kInvalidHandle) {
                // Nothing open: fine, unless a write failed since step 0.
                bool failedBefore = !namesOutPath_.empty();
                namesOutPath_.clear();
                return !failedBefore;
            }
            bool ok = ::fsync(namesOut_) == 0;
            ok = io_.Close(namesOut_) && ok;
            namesOut_ = kInvalidHandle;
            std::string tmp = namesOutPath_ + ".new";
            ok = ok && std::rename(tmp.c_str(), namesOutPath_.c_str()) == 0;
            if (!ok) std::remove(tmp.c_str());
            namesOutPath_.clear();
            return ok;
        }
        default:
            return false;
    }
}

std::vector<std::string> DataStore::LoadNameList(const std::string& path) {
    std::vector<std::string> names;
    if (ReadNameList(path, 0) == "OK") {
        for (std::string name = ReadNameList(path, 1); !name.empty(); name = ReadNameList(path, 1))
            names.push_back(std::move(name));
    }
    ReadNameList(path, 2);
    return names;
}

bool DataStore::SaveNameList(const std::string& path, const std::vector<std::string>& names) {
    if (!WriteNameList(path, "", 0)) return false;
    bool ok = true;
    for (const std::string& n : names) {
        if (!WriteNameList(path, n, 1)) {
            ok = false;
            break;
        }
    }
    return WriteNameList(path, "", 2) && ok;
}

}  // namespace solbeck
