/*
 * Checks how MakeFileDialog turns a spec, whose filter alternates caption and pattern with |, into
 * a QFileDialog: which files an open dialog lists, what its filter box shows and what a save
 * dialog keeps. ListedFiles shows the dialog and waits for the file system model to read the
 * folder. It then returns the enabled, non-folder names in sorted order, reading through the proxy
 * model when one is set.
 */
#include "ui/platform/FileDialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// One byte, so each name exists as a file.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// The file names the dialog lists for the folder it shows, after the folder
// has been read.
QStringList ListedFiles(QFileDialog& dlg) {
    auto* fs = dlg.findChild<QFileSystemModel*>();
    EXPECT_NE(fs, nullptr);
    if (!fs) return {};
    // The spy is made before show() so a quick load is not missed; the wait, up to five seconds,
    // runs only while the folder lists no rows.
    QSignalSpy loaded(fs, &QFileSystemModel::directoryLoaded);
    dlg.show();
    if (fs->rowCount(fs->index(dlg.directory().absolutePath())) == 0) loaded.wait(5000);
    QTest::qWait(50);
    // Rows are read through the proxy when there is one and mapped back for names and flags.
    QAbstractItemModel* model = dlg.proxyModel() ? static_cast<QAbstractItemModel*>(dlg.proxyModel()) : fs;
    QModelIndex root = fs->index(dlg.directory().absolutePath());
    if (dlg.proxyModel()) root = dlg.proxyModel()->mapFromSource(root);
    QStringList names;
    for (int r = 0; r < model->rowCount(root); ++r) {
        const QModelIndex i = model->index(r, 0, root);
        const QModelIndex src = dlg.proxyModel() ? dlg.proxyModel()->mapToSource(i) : i;
        // Files the name filters hide stay in the model, disabled.
        if (!fs->isDir(src) && (fs->flags(src) & Qt::ItemIsEnabled)) names << fs->fileName(src);
    }
    names.sort();
    return names;
}

}  // namespace

TEST(FileDialog, YearFilterListsExactlyTheLedgers) {
    TempFolder dir;
    // ? matches one character, so only four-character years fit; 12345度成績.TLR and 2026成績.TLR are
    // left out.
    for (const char* name : {"2025度成績.TLR", "2026度成績.TLR", "12345度成績.TLR", "2026成績.TLR", "memo.txt",
                             "店名.TBL"})
        Touch(dir.File(name));
    FileDialogSpec spec;
    spec.title = QStringLiteral("年間データを開く");
    spec.filter = QStringLiteral("年間成績ファイル|????度成績.TLR|全てのファイル|*.*");
    spec.initialDir = QString::fromStdString(dir.Path());
    spec.mustExist = true;
    auto dlg = MakeFileDialog(nullptr, spec, FileDialogMode::Open);
    dlg->setDirectory(QString::fromStdString(dir.Path()));

    EXPECT_EQ(ListedFiles(*dlg), (QStringList{QStringLiteral("2025度成績.TLR"), QStringLiteral("2026度成績.TLR")}));

    // The filter box shows the captions alone.
    auto* box = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->itemText(0), QStringLiteral("年間成績ファイル"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("全てのファイル"));

    // All files again when the second filter is chosen.
    dlg->selectNameFilter(dlg->nameFilters().at(1));
    // selectNameFilter does not emit filterSelected, so the signal is emitted by hand.
    emit dlg->filterSelected(dlg->nameFilters().at(1));
    EXPECT_EQ(ListedFiles(*dlg).size(), 6);
}

TEST(FileDialog, SaveFilterCaptionsStayAsGiven) {
    FileDialogSpec spec;
    spec.filter = QStringLiteral("通常ﾃｷｽﾄ(*.txt)|*.txt|全てのﾌｧｲﾙ(*.*)|*.*");
    auto dlg = MakeFileDialog(nullptr, spec, FileDialogMode::Save);
    EXPECT_EQ(dlg->nameFilters(), (QStringList{QStringLiteral("通常ﾃｷｽﾄ(*.txt)"), QStringLiteral("全てのﾌｧｲﾙ(*.*)")}));
    EXPECT_FALSE(dlg->testOption(QFileDialog::HideNameFilterDetails));
}
