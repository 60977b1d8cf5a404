#pragma once
// A fresh temporary folder per test, removed afterwards; and small helpers to
// build records and files byte by byte.
#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/ResultRecord.h"

namespace solbeck {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, ending in '/'.
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Whole-file helpers.
std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);
// Dates the file's modification a day back: a leftover whose writer is long gone.
void MakeOld(const std::string& path);

// A record with the fields the statistics look at; texts are UTF-8 here and
// stored as CP932.
ResultRecord MakeRecord(int year, int month, int day, const std::string& shop, const std::string& machine,
                        std::int32_t investment, std::int32_t exchange, const std::string& event = "");

// Writes records back to back as a ledger file.
void WriteLedger(const std::string& path, const std::vector<ResultRecord>& records);

}  // namespace solbeck
