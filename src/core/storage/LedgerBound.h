#pragma once
// The one bound on the size of a ledger. The program never writes a ledger
// larger than this (an entry, an import or a restore that would is refused),
// so a larger file is not one of its ledgers: every reader refuses it by its
// size, before reading a byte of it and before taking memory for it.
#include <cstdint>
#include <string>

namespace solbeck {

// 64 MB: about 111,000 visits, far beyond a lifetime of them.
inline constexpr std::uint64_t kMaxLedgerBytes = 64ull * 1024 * 1024;

// Whether the open file fd is a ledger within the bound (fstat only); false
// with errno EFBIG when it is larger.
bool WithinLedgerBound(int fd);

// The refusal of a ledger over the bound, Japanese UTF-8, naming the file and
// the limit.
std::string LedgerTooLargeMessage(const std::string& path);

// Why the ledger at path could not be read, Japanese UTF-8, naming it: too
// large, a folder, not a regular file, missing, or the system's reason for
// err (the errno of the failed read).
std::string LedgerReadProblem(const std::string& path, int err);

// Why the file at path is not to be opened as a ledger, looked at by its
// name only (nothing opened, so a FIFO or a device never blocks): a folder,
// not a regular file, over the bound, or (with mustExist) missing. Empty when
// it may be opened; a missing file is a year with no visits yet otherwise.
std::string LedgerOpenProblem(const std::string& path, bool mustExist);

}  // namespace solbeck
