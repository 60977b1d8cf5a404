#pragma once
// Record and name-list operations on the program folder's files. Holds the three
// program-wide sequential streams (record reading, name list reading, name list
// writing); each caller opens, uses and closes a stream within one handler.
#include <string>
#include <vector>

#include "core/storage/FileIo.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

class DataStore {
public:
    // programFolder ends in '/'; the temporary file of a deletion lives there.
    explicit DataStore(std::string programFolder);

    const std::string& ProgramFolder() const { return folder_; }

    // step 0 open, 1 next record (true only for a whole record), 2 close
    bool ReadRecords(const std::string& path, ResultRecord& record, int step);
    // With the stream open: appends up to maxCount whole records to out, read
    // in large blocks, and returns how many it appended (a short tail is left).
    int ReadRecordBlock(std::vector<ResultRecord>& out, int maxCount);
    bool ReadRecordAt(const std::string& path, ResultRecord& record, int index);
    // index -1 appends
    bool WriteRecordAt(const std::string& path, const ResultRecord& record, int index);
    bool DeleteRecordAt(const std::string& path, int index);

    // step 0 open ("OK" when opened), 1 next name ("" at the end), 2 close
    std::string ReadNameList(const std::string& path, int step);
    // step 0 create, 1 write name + CR LF, 2 close
    bool WriteNameList(const std::string& path, const std::string& name, int step);
    // All names of a list file (empty when it is missing).
    std::vector<std::string> LoadNameList(const std::string& path);
    // Writes a whole list safely (temporary file renamed over the old one).
    bool SaveNameList(const std::string& path, const std::vector<std::string>& names);

private:
    FileIo io_;
    std::string folder_;
    FileHandle records_ = kInvalidHandle;
    FileHandle namesIn_ = kInvalidHandle;
    bool namesInMidLine_ = false;  // the last name filled the limit without a line end
    FileHandle namesOut_ = kInvalidHandle;
    std::string namesOutPath_;  // where the written list goes when step 2 closes it
};

// Names longer than this are read as several names.
constexpr int kNameLineLimit = 200;

// The program folder's file names.
std::string LedgerFileName(int year);  // "1999度成績.TLR" (UTF-8 on disk)
inline const char* const kShopListFile = "店名.TBL";
inline const char* const kMachineListFile = "台名.TBL";
inline const char* const kEventListFile = "イベント.TBL";
inline const char* const kTempFile = "DataFile.Tmp";

}  // namespace solbeck
