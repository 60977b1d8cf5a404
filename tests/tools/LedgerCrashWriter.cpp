// A writer of ledgers for the kill test (scripts/kill-writer.sh), and the
// check that follows each kill.
//
//   ledger-crash-writer write FOLDER SEED
//     appends, corrects and deletes records of two ledgers in FOLDER at
//     random, until killed. Before each operation it writes a line
//     "B <kind> <year> <index> <number>" to standard output, after it
//     "D <1 or 0>" (success); the lines go straight to the file, unbuffered.
//   ledger-crash-writer check FOLDER BEFORE LOG
//     replays LOG on the ledgers as they were in the folder BEFORE and says
//     whether the ledgers of FOLDER are what the reported operations made of
//     them (the one operation cut short by the kill may or may not have
//     happened): every ledger a whole number of records, every earlier record
//     intact. Removes the temporaries the kill left, and prints one line of
//     figures. Exit status 0 when all is well.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/storage/DataStore.h"

using namespace solbeck;

namespace {

constexpr int kYears[] = {2025, 2026};

// The record written for operation number n: told apart by its amounts.
ResultRecord Numbered(int year, long n) {
    ResultRecord r = EmptyRecord();
    r.Year = static_cast<std::uint16_t>(year);
    r.Month = static_cast<std::uint16_t>(1 + n % 12);
    r.Day = static_cast<std::uint16_t>(1 + n % 28);
    SetFieldText(r.ShopName, "shop " + std::to_string(n));
    r.Investment = static_cast<std::int32_t>(n);
    r.Exchange = static_cast<std::int32_t>(n * 3);
    r.Balance = r.Exchange - r.Investment;
    r.Evaluation = -1;
    return r;
}

void Say(const std::string& line) {
    const std::string text = line + "\n";
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n <= 0) std::_Exit(3);
        done += static_cast<std::size_t>(n);
    }
}

std::string Ledger(const std::string& folder, int year) { return folder + LedgerFileName(year); }

int Write(const std::string& folder, long seed) {
    DataStore store(folder);
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    for (long n = seed * 1000000;; ++n) {
        const int year = kYears[random() % 2];
        const std::string path = Ledger(folder, year);
        std::vector<ResultRecord> records;
        store.ReadLedger(path, records);
        const unsigned pick = random() % 10;
        const bool full = records.size() > 1500;
        if (records.empty() || (pick < 6 && !full)) {
            Say("B A " + std::to_string(year) + " -1 " + std::to_string(n));
            Say(std::string("D ") + (store.AppendRecord(path, Numbered(year, n)) ? "1" : "0"));
            continue;
        }
        const int index = static_cast<int>(random() % records.size());
        const ResultRecord& shown = records[static_cast<std::size_t>(index)];
        if (pick < 8 && !full) {
            Say("B R " + std::to_string(year) + " " + std::to_string(index) + " " + std::to_string(n));
            Say(std::string("D ") +
                (store.ReplaceRecord(path, index, shown, Numbered(year, n)) == LedgerChange::Done ? "1" : "0"));
        } else {
            Say("B D " + std::to_string(year) + " " + std::to_string(index) + " " + std::to_string(n));
            Say(std::string("D ") + (store.DeleteRecord(path, index, shown) == LedgerChange::Done ? "1" : "0"));
        }
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string RecordBytes(const ResultRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

struct Op {
    char kind = 0;
    int year = 0, index = 0;
    long number = 0;
};

// Applies op to the records of its year (as bytes, one string per record).
void Apply(std::map<int, std::vector<std::string>>& ledgers, const Op& op) {
    std::vector<std::string>& v = ledgers[op.year];
    const std::size_t i = static_cast<std::size_t>(op.index);
    if (op.kind == 'A') v.push_back(RecordBytes(Numbered(op.year, op.number)));
    if (op.kind == 'R' && i < v.size()) v[i] = RecordBytes(Numbered(op.year, op.number));
    if (op.kind == 'D' && i < v.size()) v.erase(v.begin() + static_cast<long>(i));
}

std::vector<std::string> Split(const std::string& bytes) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) out.push_back(bytes.substr(at, kRecordSize));
    return out;
}

int Check(const std::string& folder, const std::string& before, const std::string& log) {
    std::map<int, std::vector<std::string>> expected;
    for (int year : kYears) expected[year] = Split(ReadFile(Ledger(before, year)));
    std::istringstream lines(ReadFile(log));
    std::string line;
    Op pending;
    bool inFlight = false;
    long done = 0;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "B") {
            in >> pending.kind >> pending.year >> pending.index >> pending.number;
            inFlight = true;
        } else if (tag == "D" && inFlight) {
            int ok = 0;
            in >> ok;
            if (ok != 1) {
                std::printf("FAIL: an operation reported failure: %s\n", line.c_str());
                return 1;
            }
            Apply(expected, pending);
            inFlight = false;
            ++done;
        }
    }
    bool whole = true, intact = true, cutShort = false;
    std::size_t records = 0;
    for (int year : kYears) {
        const std::string bytes = ReadFile(Ledger(folder, year));
        whole = whole && bytes.size() % kRecordSize == 0;
        const std::vector<std::string> found = Split(bytes);
        records += found.size();
        std::map<int, std::vector<std::string>> after = expected;
        if (inFlight) Apply(after, pending);
        const bool before = found == expected[year];
        const bool withPending = inFlight && pending.year == year && found == after[year];
        if (withPending && !before) cutShort = true;
        if (!before && !withPending) {
            intact = false;
            std::printf("FAIL: ledger %d holds %zu records, %zu expected\n", year, found.size(), expected[year].size());
        }
    }
    const int leftovers = RemoveStaleTemporaries(folder);
    std::printf("%s operations=%ld records=%zu in-flight=%s leftovers-removed=%d\n",
                whole && intact ? "OK" : "FAIL", done, records,
                !inFlight ? "none" : cutShort ? "happened" : "not-happened", leftovers);
    if (!whole) std::printf("FAIL: a ledger is not a whole number of records\n");
    return whole && intact ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(std::string(argv[2]) + "/", std::atol(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "check") == 0)
        return Check(std::string(argv[2]) + "/", std::string(argv[3]) + "/", argv[4]);
    std::fprintf(stderr, "usage: ledger-crash-writer write FOLDER SEED | check FOLDER BEFORE LOG\n");
    return 2;
}
