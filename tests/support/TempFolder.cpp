/*
 * Backs the test folder and file helpers. A unique folder is made with mkdtemp under the system
 * temp directory, and the destructor removes it with all its contents. Files are read and written
 * whole in binary mode. A ledger is written as the raw bytes of its records laid end to end.
 * MakeOld moves a file's times back a day.
 */
#include "support/TempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include "core/platform/Sjis.h"
#include "core/storage/Weekday.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace solbeck {

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "solbeck-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer and
    // cannot be given the string's own storage.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = ::mkdtemp(buf.data());
    path_ = std::string(made ? made : "/tmp") + "/";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload is used so the destructor never throws, even if removing the folder
    // fails.
    std::filesystem::remove_all(path_, ec);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ResultRecord MakeRecord(int year, int month, int day, const std::string& shop, const std::string& machine,
                        std::int32_t investment, std::int32_t exchange, const std::string& event) {
    ResultRecord r = EmptyRecord();
    r.Year = static_cast<std::uint16_t>(year);
    r.Month = static_cast<std::uint16_t>(month);
    r.Day = static_cast<std::uint16_t>(day);
    // The weekday is derived from the date, so each built record is consistent with its own year,
    // month and day.
    r.Weekday = static_cast<std::uint16_t>(WeekdayOf(year, month, day));
    SetFieldText(r.ShopName, sjis::S(shop));
    SetFieldText(r.MachineName, sjis::S(machine));
    SetFieldText(r.EventName, sjis::S(event));
    r.Investment = investment;
    r.Exchange = exchange;
    // Balance is derived, not passed in: for example an investment of 10000 and an exchange of
    // 15000 give 5000.
    r.Balance = exchange - investment;
    r.Evaluation = -1;
    return r;
}

void WriteLedger(const std::string& path, const std::vector<ResultRecord>& records) {
    std::string bytes;
    // No header or separator is written, so the file size is the record count times
    // sizeof(ResultRecord).
    for (const ResultRecord& r : records) bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    WriteAll(path, bytes);
}

}  // namespace solbeck

namespace solbeck {

void MakeOld(const std::string& path) {
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    // Access and modification times are both set to now minus 86400 seconds; AT_SYMLINK_NOFOLLOW
    // changes a symlink's own times.
    times[0].tv_sec -= 24 * 60 * 60;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace solbeck
