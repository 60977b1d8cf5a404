// The name list editor, driven through its edit field, list box and buttons.
#include <gtest/gtest.h>

#include "core/backup/Versions.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "support/HeldKeys.h"
#include "support/TypeText.h"
#include "core/settings/Settings.h"
#include "ui/entry/EntryDialog.h"
#include "ui/entry/NameListEditor.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

class NameListEditorTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so tf exists before program is given its path; all
    // list files and backups then live in this temporary folder.
    TempFolder tf;
    ScriptedDialogs dialogs;
    TestProgram program{tf.Path()};
    // QPointer entries turn null once a window is destroyed, so TearDown deletes only windows
    // still alive; delete on a null pointer does nothing.
    std::vector<QPointer<QDialog>> windows;

    IniSettings& Ini() { return program.context.ini(); }

    void SetUp() override {
        // The sort direction is global and lasts across editor openings. It is reset here and in
        // TearDown so that each test's first sort is ascending.
        names::SortDescending() = false;  // as at program start
    }
    void TearDown() override {
        for (auto& w : windows) delete w.data();
        names::SortDescending() = false;
    }

    // Kind is set after construction and before show. The wait for activation lets the key and
    // mouse events that follow reach this window.
    NameListEditor* Open(int kind) {
        auto* w = new NameListEditor(program.context);
        w->Kind = static_cast<NameField>(kind);
        windows.emplace_back(w);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // File returns the raw bytes on disk. SetFile encodes its UTF-8 text with sjis::S, so tests
    // compare against sjis::S of the expected text wherever it is not plain ASCII.
    std::string File(int kind) const { return ReadAll(tf.File(NameListFileName(static_cast<NameField>(kind)))); }
    void SetFile(int kind, const std::string& utf8) {
        WriteAll(tf.File(NameListFileName(static_cast<NameField>(kind))), sjis::S(utf8));
    }

    // The window's controls, by their names.
    template <class T>
    static T* Control(const NameListEditor* w, const char* name) {
        // Controls are looked up by object name. A missing one records a failure that names it.
        T* control = w->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(control) << name;
        return control;
    }
    static QPushButton* Button(const NameListEditor* w, const char* name) { return Control<QPushButton>(w, name); }
    static QListWidget* List(const NameListEditor* w) { return Control<QListWidget>(w, "list"); }
    static QLineEdit* NameEdit(const NameListEditor* w) { return Control<QLineEdit>(w, "nameEdit"); }
    static LabelPanel* KindLabel(const NameListEditor* w) { return Control<LabelPanel>(w, "kindLabel"); }

    // Returns the item texts in row order, which is the order a save writes them.
    static QStringList Items(const NameListEditor* w) {
        QStringList s;
        for (int i = 0; i < List(w)->count(); ++i) s << List(w)->item(i)->text();
        return s;
    }
    static void Click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Clicks the centre of the row inside the viewport, so selection goes through the list's own
    // mouse handling. The modifiers allow Ctrl-clicks that add to an extended selection.
    static void ClickRow(NameListEditor* w, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QRect r = List(w)->visualItemRect(List(w)->item(row));
        QTest::mouseClick(List(w)->viewport(), Qt::LeftButton, mods, r.center());
    }
    // The field is cleared first so the new text replaces the old, and focused so the typed keys
    // land in it. Unlike setText, typing passes through the field's input handling.
    static void TypeName(NameListEditor* w, const QString& text) {
        NameEdit(w)->clear();
        NameEdit(w)->setFocus();
        TypeText(NameEdit(w), text);
    }
};

// Each of the three kinds has its own title, label caption and help context. All three share the
// window size, the delete button text and extended selection.
TEST_F(NameListEditorTest, CaptionLabelAndHelpByKind) {
    const struct {
        int kind;
        QString title, label;
        int help;
    } cases[] = {{0, QStringLiteral("よく行く店の登録"), QStringLiteral("店名"), 24},
                 {1, QStringLiteral("よく打つ台の登録"), QStringLiteral("台名"), 20},
                 {2, QStringLiteral("よくあるイベントの登録"), QStringLiteral("ｲﾍﾞﾝﾄ"), 21}};
    for (const auto& c : cases) {
        NameListEditor* w = Open(c.kind);
        EXPECT_EQ(w->windowTitle(), c.title);
        EXPECT_EQ(KindLabel(w)->caption(), c.label);
        EXPECT_EQ(w->helpContext(), c.help);
        EXPECT_EQ(w->size(), QSize(412, 313));
        EXPECT_EQ(Button(w, "deleteButton")->text(), QStringLiteral("削 除"));
        EXPECT_EQ(List(w)->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Each window is closed before the next kind opens.
        w->close();
    }
}

// Adding refuses a name that exactly matches an entry, but a name differing only in case is a new
// entry.
TEST_F(NameListEditorTest, AddByEnterRefusesDuplicatesButNotOtherCase) {
    SetFile(0, "abc\r\n");
    NameListEditor* w = Open(0);
    EXPECT_FALSE(w->changed());
    TypeName(w, QStringLiteral("abc"));
    QTest::keyClick(NameEdit(w), Qt::Key_Return);  // the same name: nothing
    EXPECT_EQ(Items(w), QStringList{QStringLiteral("abc")});
    // A refused name stays in the field, while an accepted one clears it (checked below).
    EXPECT_EQ(NameEdit(w)->text(), QStringLiteral("abc"));
    EXPECT_FALSE(w->changed());
    TypeName(w, QStringLiteral("ABC"));
    QTest::keyClick(NameEdit(w), Qt::Key_Return);
    EXPECT_EQ(Items(w), (QStringList{QStringLiteral("abc"), QStringLiteral("ABC")}));
    EXPECT_EQ(NameEdit(w)->text(), QString());
    EXPECT_TRUE(w->changed());
    // A name of only spaces is ignored: the count stays at 2.
    TypeName(w, QStringLiteral("   "));
    Click(Button(w, "addButton"));
    EXPECT_EQ(List(w)->count(), 2);
    TypeName(w, QStringLiteral("駅前"));
    Click(Button(w, "addButton"));
    Click(Button(w, "finishButton"));  // exit saves
    // The save writes one CRLF-terminated line per entry, in list order, encoded as Shift JIS.
    EXPECT_EQ(File(0), sjis::S("abc\r\nABC\r\n駅前\r\n"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(NameListEditorTest, EnterOnAFocusedButtonClicksItOnce) {
    SetFile(0, "b\r\na\r\n");
    struct Case {
        const char* button;
        int row;            // made current first (-1: none)
        const char* typed;  // then typed in the edit field
        QStringList items;  // after the click
        bool closes;
    };
    // The cases run in sequence on one window, and each relies on the state the previous one left.
    // "c" is added at row 2, modify turns row 2 into "d", sort gives a, b, d, and delete removes
    // row 2 ("d").
    const Case cases[] = {
        {"addButton", -1, "c", {"b", "a", "c"}, false},
        {"modifyButton", 2, "d", {"b", "a", "d"}, false},
        {"sortButton", -1, "", {"a", "b", "d"}, false},
        {"deleteButton", 2, "", {"a", "b"}, false},  // after a yes
        {"finishButton", -1, "", {"a", "b"}, true},
    };
    NameListEditor* w = Open(0);
    // The guard shows whether the finish case destroyed the window rather than only hiding it.
    QPointer<NameListEditor> alive(w);
    for (const Case& c : cases) {
        if (c.row >= 0) List(w)->setCurrentRow(c.row);
        if (*c.typed) TypeName(w, QString::fromUtf8(c.typed));
        // The delete question needs a queued Yes, or the entry stays.
        if (std::string(c.button) == "deleteButton") dialogs.messageAnswers.push_back(MsgResult::Yes);
        QPushButton* button = Button(w, c.button);
        button->setFocus();
        QSignalSpy clicks(button, &QPushButton::clicked);
        HoldKey(w->windowHandle(), Qt::Key_Return);
        // Exactly one click: holding Return on the focused button must not also fire another
        // button.
        EXPECT_EQ(clicks.count(), 1) << c.button;
        EXPECT_EQ(!alive || !w->isVisible(), c.closes) << c.button;
        if (!c.closes) {
            EXPECT_EQ(Items(w), c.items) << c.button;
        }
    }
    // Finishing saved the list as it stood after the delete.
    EXPECT_EQ(File(0), sjis::S("a\r\nb\r\n")) << "終了 saved the list";
}

TEST_F(NameListEditorTest, ANewNameIsScrolledIntoView) {
    std::string many;
    // Forty names are more than the list shows at once, so the new last row starts out of view.
    for (int i = 0; i < 40; ++i) many += "店" + std::to_string(i) + "\r\n";
    SetFile(0, many);
    NameListEditor* w = Open(0);
    TypeName(w, QStringLiteral("新しい店"));
    QTest::keyClick(NameEdit(w), Qt::Key_Return);
    // Pending events are processed so any scrolling and layout take effect before the item's
    // rectangle is measured.
    QApplication::processEvents();
    QListWidgetItem* added = List(w)->item(List(w)->count() - 1);
    ASSERT_EQ(added->text(), QStringLiteral("新しい店"));
    EXPECT_TRUE(List(w)->viewport()->rect().contains(List(w)->visualItemRect(added))) << "the new name shows whole";
}

TEST_F(NameListEditorTest, NameFieldHoldsFortyBytes) {
    NameListEditor* w = Open(0);
    // The limit counts Shift JIS bytes. 25 katakana at two bytes each would be 50 bytes, so 20 fit
    // in 40 bytes. Below, 45 ASCII letters at one byte each are cut to 40.
    TypeName(w, QString(25, QChar(0x30A2)));  // ア: two bytes each
    EXPECT_EQ(NameEdit(w)->text(), QString(20, QChar(0x30A2)));
    TypeName(w, QString(45, QLatin1Char('a')));
    EXPECT_EQ(NameEdit(w)->text().size(), 40);
}

TEST_F(NameListEditorTest, NameShiftJisCannotHoldIsRefusedWithAMessage) {
    NameListEditor* w = Open(1);
    // Hangul has no Shift JIS form. setText puts it in the field without typing.
    NameEdit(w)->setText(QStringLiteral("한국"));
    Click(Button(w, "addButton"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【操作エラー】"));
    EXPECT_EQ(List(w)->count(), 0);
    // On refusal an error message is shown, nothing is added, the text stays and the list is not
    // marked changed.
    EXPECT_EQ(NameEdit(w)->text(), QStringLiteral("한국"));
    EXPECT_FALSE(w->changed());
}

TEST_F(NameListEditorTest, ClickCopiesAndModifyReplaces) {
    SetFile(1, "one\r\ntwo\r\n");
    NameListEditor* w = Open(1);
    NameEdit(w)->setText(QStringLiteral("x"));
    // Modify needs a current entry and does nothing without one.
    Click(Button(w, "modifyButton"));  // no current entry yet: nothing
    EXPECT_EQ(Items(w), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    // Clicking a row copies its text into the name field.
    ClickRow(w, 1);
    EXPECT_EQ(NameEdit(w)->text(), QStringLiteral("two"));
    TypeName(w, QStringLiteral("one"));  // duplicates are not checked here
    Click(Button(w, "modifyButton"));
    EXPECT_EQ(Items(w), (QStringList{QStringLiteral("one"), QStringLiteral("one")}));
    // Modify clears the field afterwards and marks the list changed.
    EXPECT_EQ(NameEdit(w)->text(), QString());
    EXPECT_TRUE(w->changed());
}

TEST_F(NameListEditorTest, SortAlternatesAcrossListsAndOpenings) {
    SetFile(0, "b\r\nc\r\na\r\n");
    SetFile(1, "y\r\nx\r\n");
    NameListEditor* shops = Open(0);
    Click(Button(shops, "sortButton"));
    EXPECT_EQ(Items(shops), (QStringList{"a", "b", "c"}));
    // Sorting alone does not count as a change.
    EXPECT_FALSE(shops->changed());
    Click(Button(shops, "sortButton"));
    EXPECT_EQ(Items(shops), (QStringList{"c", "b", "a"}));
    Click(Button(shops, "finishButton"));  // exit: the sorted order is saved
    // These ASCII names have the same bytes in Shift JIS, so no sjis::S is needed.
    EXPECT_EQ(File(0), "c\r\nb\r\na\r\n");

    NameListEditor* machines = Open(1);
    // The direction carried over from the shops window, where two sorts left the next one
    // ascending.
    Click(Button(machines, "sortButton"));  // the third sort of the run: ascending
    EXPECT_EQ(Items(machines), (QStringList{"x", "y"}));
    // Escape after a sort only: no question, the file keeps its order.
    QTest::keyClick(List(machines), Qt::Key_Escape);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(File(1), "y\r\nx\r\n");
    QApplication::processEvents();
    // A null pointer after processing events shows the window was destroyed, not just hidden.
    EXPECT_FALSE(windows.back());
}

TEST_F(NameListEditorTest, DeleteRemovesEverySelectedEntryAfterOneQuestion) {
    SetFile(2, "a\r\nb\r\nc\r\nd\r\n");
    NameListEditor* w = Open(2);
    Click(Button(w, "deleteButton"));  // no current entry: no question
    EXPECT_TRUE(dialogs.messages.empty());
    ClickRow(w, 0);
    // Ctrl-clicks add rows 2 and 3, so a, c and d are selected.
    ClickRow(w, 2, Qt::ControlModifier);
    ClickRow(w, 3, Qt::ControlModifier);
    // No answer is queued, so the scripted dialog answers No: the count stays 4 and the list is
    // unchanged.
    Click(Button(w, "deleteButton"));  // answered No
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("選択されているリストを削除します、いいですか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【削除確認】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(List(w)->count(), 4);
    EXPECT_FALSE(w->changed());
    // With Yes queued, the same three selected rows go and only "b" is left.
    dialogs.messageAnswers = {MsgResult::Yes};
    Click(Button(w, "deleteButton"));
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(Items(w), QStringList{"b"});
    EXPECT_TRUE(w->changed());
}

TEST_F(NameListEditorTest, EmptiedListSavesAnEmptyFileAndTheEntryWindowOffersNothing) {
    SetFile(0, "a\r\nb\r\n");
    NameListEditor* w = Open(0);
    List(w)->selectAll();
    // NoUpdate makes row 0 current without changing the selection. Delete asks nothing when there
    // is no current entry.
    List(w)->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    dialogs.messageAnswers = {MsgResult::Yes};
    Click(Button(w, "deleteButton"));
    Click(Button(w, "finishButton"));
    // An emptied list still writes its file, with zero bytes.
    EXPECT_TRUE(std::filesystem::exists(tf.File("店名.TBL")));
    EXPECT_EQ(File(0), "");

    // The entry window is opened with a fixed date, and the date is released after the check.
    clock_seam::SetFixedToday(clock_seam::LocalDate{1999, 1, 1, 5});
    auto* entry = new EntryDialog(program.context, program.document);
    windows.emplace_back(entry);
    entry->show();
    // The empty shop list gives the entry window's shop box no items.
    EXPECT_EQ(entry->findChild<QComboBox*>(QStringLiteral("shopBox"))->count(), 0);
    clock_seam::SetFixedToday(std::nullopt);
}

TEST_F(NameListEditorTest, EscapeAsksOnlyAfterAChange) {
    SetFile(0, "a\r\n");
    // Changed, answered No: nothing written, closed.
    NameListEditor* w = Open(0);
    TypeName(w, QStringLiteral("b"));
    QTest::keyClick(NameEdit(w), Qt::Key_Return);
    // Escape from the name field asks, because an entry was added. The default No closes without
    // writing.
    QTest::keyClick(NameEdit(w), Qt::Key_Escape);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("テーブル内容は変更されてるっぽいです、ファイルに登録しますか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【終了確認】"));
    EXPECT_EQ(File(0), "a\r\n");
    QApplication::processEvents();
    EXPECT_FALSE(windows.back());

    // Answered Yes: saved.
    NameListEditor* again = Open(0);
    TypeName(again, QStringLiteral("c"));
    QTest::keyClick(NameEdit(again), Qt::Key_Return);
    dialogs.messageAnswers = {MsgResult::Yes};
    // Escape works from the list as well. With Yes queued, the added "c" is saved after the
    // existing "a".
    QTest::keyClick(List(again), Qt::Key_Escape);
    EXPECT_EQ(File(0), "a\r\nc\r\n");

    // The close box saves nothing and asks nothing.
    NameListEditor* third = Open(0);
    TypeName(third, QStringLiteral("d"));
    QTest::keyClick(NameEdit(third), Qt::Key_Return);
    // Closing the window directly shows no message, so the count stays 2, and the file keeps "a"
    // and "c".
    third->close();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(File(0), "a\r\nc\r\n");
}

TEST_F(NameListEditorTest, TheReplacedListIsKeptAndWithoutAVersionNothingIsReplaced) {
    SetFile(0, "a\r\n");
    NameListEditor* w = Open(0);
    TypeName(w, QStringLiteral("b"));
    QTest::keyClick(NameEdit(w), Qt::Key_Return);
    Click(Button(w, "finishButton"));
    EXPECT_EQ(File(0), "a\r\nb\r\n");
    // Saving kept one version, holding the file's content from before the save.
    const auto versions = backup::ListVersions(tf.Path(), "店名.TBL");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(ReadAll(versions[0].Path), "a\r\n");

    // The backup folder is removed and a plain file is written under the name バックアップ. The finish
    // below then reports an I/O error and leaves the list file as it was.
    std::filesystem::remove_all(backup::BackupFolder(tf.Path()));
    WriteAll(tf.File("バックアップ"), "a file where the folder belongs");
    NameListEditor* again = Open(0);
    QPointer<QDialog> alive(again);
    TypeName(again, QStringLiteral("c"));
    QTest::keyClick(NameEdit(again), Qt::Key_Return);
    Click(Button(again, "finishButton"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
    EXPECT_EQ(File(0), "a\r\nb\r\n");
    QApplication::processEvents();
    // After the failed save the window stays open with its entries.
    EXPECT_TRUE(alive) << "the names typed are not lost";
}

TEST_F(NameListEditorTest, ListThatCannotBeWrittenIsReported) {
    std::filesystem::create_directory(tf.File("台名.TBL"));  // in the way of the file
    NameListEditor* w = Open(1);
    QPointer<QDialog> alive(w);
    TypeName(w, QStringLiteral("keep me"));
    QTest::keyClick(NameEdit(w), Qt::Key_Return);
    Click(Button(w, "finishButton"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
    // The write failure is reported with the error icon.
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    QApplication::processEvents();
    ASSERT_TRUE(alive);  // still open: the names are not lost
    EXPECT_EQ(Items(w), QStringList{QStringLiteral("keep me")});
}

TEST_F(NameListEditorTest, SettingsFontsApply) {
    // The colour value is read with its low byte as red, as the expected QColor(255, 0, 0) shows.
    Ini().NameEditor.EditFontColor = 0x0000FF;  // red
    // Style 0 leaves the edit font not bold, while the list font is still bold. The list point
    // size follows ListFontSize.
    Ini().NameEditor.EditFontStyle = 0;
    Ini().NameEditor.ListFontSize = 20;
    NameListEditor* w = Open(0);
    EXPECT_EQ(NameEdit(w)->palette().color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_FALSE(NameEdit(w)->font().bold());
    EXPECT_TRUE(List(w)->font().bold());
    EXPECT_EQ(List(w)->font().pointSize(), 20);
    EXPECT_EQ(List(w)->font().family(), NameEdit(w)->font().family().isEmpty() ? QString() : List(w)->font().family());

    // The screenshot is taken only when this environment variable names a folder. SetIniDefaults
    // first undoes the font settings changed above.
    if (const char* dir = std::getenv("SOLBECK_GRAB_DIR")) {
        SetIniDefaults(Ini());
        SetFile(0, "駅前ホール\r\nAlpha\r\nパーラー中央\r\n");
        NameListEditor* look = Open(0);
        // Row 1 is clicked so the picture shows a selected row and its name copied into the field.
        ClickRow(look, 1);
        look->grab().save(QString::fromUtf8(dir) + QStringLiteral("/name-list-editor.png"));
    }
}

}  // namespace
