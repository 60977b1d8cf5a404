/*
 * Checks a ledger's size on an open descriptor and builds the Japanese messages for ledgers that
 * cannot be opened or read; each message picks its wording from a stat of the path.
 */
#include "core/storage/LedgerBound.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace solbeck {

bool WithinLedgerBound(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    // Setting EFBIG here lets LedgerReadProblem pick the too-large message later.
    if (static_cast<std::uint64_t>(st.st_size) > kMaxLedgerBytes) {
        errno = EFBIG;
        return false;
    }
    return true;
}

std::string LedgerTooLargeMessage(const std::string& path) {
    return "「" + path + "」は台帳として大きすぎるので読みません（台帳は " +
           std::to_string(kMaxLedgerBytes / (1024 * 1024)) + " MB まで）";
}

std::string LedgerReadProblem(const std::string& path, int err) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "「" + path + "」を読めません（" + std::strerror(errno == 0 ? err : errno) + "）";
    if (S_ISDIR(st.st_mode)) return "「" + path + "」はフォルダです。台帳として読めません";
    if (!S_ISREG(st.st_mode)) return "「" + path + "」は普通のファイルではないので、台帳として読めません";
    if (err == EFBIG || static_cast<std::uint64_t>(st.st_size) > kMaxLedgerBytes) return LedgerTooLargeMessage(path);
    // An err of 0 becomes EIO, so a reason is always shown.
    return "「" + path + "」を読めません（" + std::strerror(err == 0 ? EIO : err) + "）";
}

std::string LedgerOpenProblem(const std::string& path, bool mustExist) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        // Missing (or its folder missing): a year with no visits yet.
        return (err == ENOENT || err == ENOTDIR) && !mustExist ? std::string() : LedgerReadProblem(path, err);
    }
    if (!S_ISREG(st.st_mode) || static_cast<std::uint64_t>(st.st_size) > kMaxLedgerBytes)
        return LedgerReadProblem(path, 0);
    return "";
}

}  // namespace solbeck
