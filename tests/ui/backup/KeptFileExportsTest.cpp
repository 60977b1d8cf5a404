// 「ﾃｷｽﾄ作成」, 「CSV書き出し」, 「Excel書き出し」 and 「印刷」 to a file never overwrite a file the
// program keeps: each is refused with a message naming it, and the file stays
// byte for byte what it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/FullYear.h"
#include "ui/backup/FrameFixture.h"

using namespace solbeck;

namespace {

// The plain frame fixture; each test sets up its own files.
class KeptFileExportsTest : public FrameFixture {};

}  // namespace

// Every kind of file the program keeps is made, plus links to some of them from another folder.
// The test expects each of the four commands to refuse each path with an I/O error naming it.
// Afterwards every regular file under tmp must be unchanged, and the lock file must keep its
// inode.
TEST_F(KeptFileExportsTest, EveryExportRefusesEveryKeptFile) {
    const std::string ledger = tmp.File("1999度成績.TLR");
    WriteLedger(ledger, FullYear(1999, 12));
    WriteLedger(tmp.File("1998度成績.TLR"), FullYear(1998, 3));
    for (const char* name : {"店名.TBL", "台名.TBL", "イベント.TBL", "ボーダー.csv"})
        WriteAll(tmp.File(name), std::string("keep ") + name + "\r\n");
    std::filesystem::create_directory(tmp.File("バックアップ"));
    WriteAll(tmp.File("バックアップ/1999度成績.TLR.000001.19990510-120530Z"), "a version");
    TempFolder other;
    // A hard link in another folder gives a kept file a name and place unlike any kept file, so
    // refusing it cannot depend on the path alone.
    ASSERT_EQ(::link(ledger.c_str(), other.File("ledger-again.txt").c_str()), 0);
    // A symbolic link to the shop-name table, under a .csv name in the other folder.
    ASSERT_EQ(::symlink(tmp.File("店名.TBL").c_str(), other.File("names-link.csv").c_str()), 0);
    WriteAll(tmp.File("Tolmira.lock"), "");  // made by main() in the program
    Start();
    ASSERT_TRUE(YearList());
    // Linked after Start, so the link names the lock file that exists while the frame runs.
    ASSERT_EQ(::link(tmp.File("Tolmira.lock").c_str(), other.File("lock-again.txt").c_str()), 0);
    WriteAll(tmp.File("システム.DAT"), std::string(328, '\1'));
    WriteAll(tmp.File("Tolmira.INI"), "[Main]\r\n");

    const std::vector<std::string> outs = {
        ledger, tmp.File("1998度成績.TLR"), tmp.File("店名.TBL"), tmp.File("台名.TBL"), tmp.File("イベント.TBL"),
        tmp.File("Tolmira.INI"), tmp.File("システム.DAT"), tmp.File("Tolmira.lock"), tmp.File("ボーダー.csv"),
        tmp.File("バックアップ/1999度成績.TLR.000001.19990510-120530Z"), tmp.File("バックアップ/new.txt"),
        other.File("ledger-again.txt"), other.File("names-link.csv"), other.File("lock-again.txt"),
    };
    // A snapshot of every regular file under tmp, including the backup folder, taken before any
    // command runs.
    std::vector<std::pair<std::string, std::string>> before;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Path()))
        if (e.is_regular_file()) before.emplace_back(e.path().string(), ReadAll(e.path().string()));
    // The inode is recorded so that replacing the lock with a new file of the same bytes would
    // also fail the test.
    struct stat lock {};
    ASSERT_EQ(::stat(tmp.File("Tolmira.lock").c_str(), &lock), 0);

    for (const char* command : {"ﾃｷｽﾄ作成", "CSV書き出し", "Excel書き出し", "印刷"}) {
        for (const std::string& out : outs) {
            dialogs.messages.clear();
            const QString path = QString::fromStdString(out);
            // Printing to a file goes through a print-dialog answer and a PDF path rather than
            // through the save dialog.
            if (std::string(command) == "印刷") {
                dialogs.printAnswers.push_back(true);
                dialogs.printToPdf = path;
            } else {
                dialogs.saveAnswers.push_back(path);
            }
            Click(QString::fromUtf8(command));
            // Messages are cleared before each attempt, so exactly one message belongs to this
            // command and path.
            ASSERT_EQ(dialogs.messages.size(), 1u) << command << " " << out;
            EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
            EXPECT_TRUE(dialogs.messages[0].text.contains(path)) << dialogs.messages[0].text.toStdString();
        }
    }
    for (const auto& [path, bytes] : before) EXPECT_EQ(ReadAll(path), bytes) << path;
    EXPECT_FALSE(std::filesystem::exists(tmp.File("バックアップ/new.txt")));
    struct stat after {};
    ASSERT_EQ(::stat(tmp.File("Tolmira.lock").c_str(), &after), 0);
    // An equal inode means the lock file was not replaced.
    EXPECT_EQ(after.st_ino, lock.st_ino);

    // An ordinary file is written by each, whole.
    dialogs.messages.clear();
    // Ordinary files in the other folder are written normally. The Excel export is not repeated
    // here.
    dialogs.saveAnswers.push_back(QString::fromStdString(other.File("list.txt")));
    Click(QStringLiteral("ﾃｷｽﾄ作成"));
    dialogs.saveAnswers.push_back(QString::fromStdString(other.File("year.csv")));
    Click(QStringLiteral("CSV書き出し"));
    dialogs.printAnswers.push_back(true);
    dialogs.printToPdf = QString::fromStdString(other.File("pages.pdf"));
    Click(QStringLiteral("印刷"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_GT(std::filesystem::file_size(other.File("list.txt")), 0u);
    EXPECT_GT(std::filesystem::file_size(other.File("year.csv")), 0u);
    // rfind with a start position of 0 checks only for a prefix: the file must begin with the PDF
    // signature.
    EXPECT_EQ(ReadAll(other.File("pages.pdf")).rfind("%PDF", 0), 0u);
}
