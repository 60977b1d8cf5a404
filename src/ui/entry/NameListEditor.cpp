/*
 * The name list editor window lays out its fixed-position controls in the constructor and, on its
 * first show only, loads the names of list Kind from its file. Add, modify, sort and delete change
 * names_ first, then mirror the change into the list widget or refill it. Picking a row copies its
 * text into the edit field, except while fillList is setting the rows. Key presses from every
 * child control go through eventFilter to handleKey, so F1, Esc and Enter act the same wherever
 * the focus is. Kind must be set before the window is shown, because prepareList reads it only
 * then.
 */
#include "ui/entry/NameListEditor.h"

#include "core/storage/AtomicFile.h"

#include "core/backup/Versions.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "ui/entry/ByteLimit.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Help.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/LabelPanel.h"

namespace solbeck {

namespace {

// Every button sits in the same row at y 280 with the same 77×25 size, so x is the only position
// given. Auto-default is off so a focused button never becomes the dialog's default; Enter is
// handled in handleKey instead.
QPushButton* Button(QWidget* parent, const char* name, int x, const QString& caption, const QColor& color) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, 280, 77, 25);
    b->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    b->setAutoDefault(false);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, color);
    b->setPalette(pal);
    return b;
}

// The settings' font for the edit field or the list: the face stays, the size
// and colour come from the settings, bold goes when the style is 0.
void ApplyFont(QWidget* w, int colorRef, int pointSize, int style) {
    w->setFont(fonts::Points(w->font().family(), pointSize, style));
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, fonts::FromColorRef(colorRef));
    w->setPalette(pal);
}

// Empty, or only characters of value 32 or less: nothing a list file can keep.
bool IsBlank(const QString& text) {
    // For example, "  " or a lone tab counts as blank, but a full-width space (U+3000, far above
    // 32) does not.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

}  // namespace

NameListEditor::NameListEditor(ProgramContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    // Qt deletes the window once it is closed, which is why each use needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The size is fixed because every child below is placed at absolute coordinates within
    // 412×313.
    setFixedSize(412, 313);

    kindLabel = new LabelPanel(this, QRect(8, 8, 73, 24), QString(), fonts::Pixel(fonts::kGothic, 16, true),
                               QColor(0, 0, 255), LabelPanel::Bevel::Raised);
    kindLabel->setObjectName(QStringLiteral("kindLabel"));
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setGeometry(80, 8, 325, 24);
    nameEdit->setFont(fonts::Pixel(fonts::kPGothic, 16, true));
    LimitBytes(nameEdit, 40);
    SetInputMethod(nameEdit, true);

    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("list"));
    list->setGeometry(8, 44, 397, 229);
    // Several rows can be selected at once, and deleteSelectedNames removes them together.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setFont(fonts::Pixel(fonts::kPGothic, 15, true));
    SetInputMethod(list, false);
    // A click copies the row even when it is already current, where currentRowChanged would not
    // fire.
    connect(list, &QListWidget::itemClicked, this, &NameListEditor::copyCurrentName);
    // clear() and addItem() in fillList move the current row too; filling_ keeps those moves from
    // overwriting what the user is typing.
    connect(list, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) copyCurrentName();
    });

    addButton = Button(this, "addButton", 8, QStringLiteral("追 加"), QColor(0, 0, 255));
    modifyButton = Button(this, "modifyButton", 88, QStringLiteral("修 正"), QColor(0, 0, 255));
    sortButton = Button(this, "sortButton", 168, QStringLiteral("ソート"), QColor(0, 0, 255));
    deleteButton = Button(this, "deleteButton", 248, QStringLiteral("削 除"), QColor(255, 0, 255));
    finishButton = Button(this, "finishButton", 328, QStringLiteral("終 了"), QColor(255, 0, 0));
    connect(addButton, &QPushButton::clicked, this, &NameListEditor::addName);
    connect(modifyButton, &QPushButton::clicked, this, &NameListEditor::modifyName);
    connect(sortButton, &QPushButton::clicked, this, &NameListEditor::sortNames);
    connect(deleteButton, &QPushButton::clicked, this, &NameListEditor::deleteSelectedNames);
    connect(finishButton, &QPushButton::clicked, this, &NameListEditor::saveAndClose);

    TabChain({nameEdit, list, addButton, modifyButton, sortButton, deleteButton, finishButton});
    // The window sees key presses before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void NameListEditor::showEvent(QShowEvent* e) {
    if (!shown_) {
        shown_ = true;
        // The window is centred and loaded only on its first show; later shows keep its place and
        // its edits.
        if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        prepareList();
    }
    QDialog::showEvent(e);
}

// The caption and fonts of the list's kind, then its names from the file.
void NameListEditor::prepareList() {
    const names::ListKind& kind = names::KindOf(Kind);
    setWindowTitle(QString::fromUtf8(kind.CaptionPrefix) + QStringLiteral("の登録"));
    kindLabel->setCaption(QString::fromUtf8(kind.FieldLabel));
    const auto& t = context_.ini().NameEditor;
    ApplyFont(nameEdit, t.EditFontColor, t.EditFontSize, t.EditFontStyle);
    ApplyFont(list, t.ListFontColor, t.ListFontSize, t.ListFontStyle);
    loadList();
    // Clearing Changed after the load means Esc asks about saving only after the user has edited
    // something.
    names_.Changed = false;
    nameEdit->setFocus();
}

std::string NameListEditor::listPath() const { return context_.nameListPath(Kind); }

void NameListEditor::loadList() {
    names_.Names = context_.store().LoadNameList(listPath());
    fillList();
}

bool NameListEditor::saveList() {
    // The list as it was stays as a version; without one nothing is replaced.
    const backup::Result kept = backup::KeepVersion(context_.dataFolder(), NameListFileName(Kind), backup::VersionReason::NameList);
    // If no version can be kept, the file is left untouched and false keeps the window open.
    if (!kept.Ok) {
        context_.errorMessage(this,
                     QStringLiteral("バックアップを作れないためテーブルを書き換えませんでした\n") +
                         QString::fromStdString(kept.Message),
                     QStringLiteral("【ファイルＩ／Ｏエラー】"));
        return false;
    }
    bool unsynced = false;
    if (context_.store().SaveNameList(listPath(), names_.Names, &unsynced)) {
        context_.announceNameList(Kind);
        // The names were written, but the store reported them as not durable; this is a warning
        // only, and the save still counts as successful.
        if (unsynced)
            context_.errorMessage(this, QString::fromStdString(NotDurableWarning(listPath())),
                                  QStringLiteral("【テーブル】"));
        return true;
    }
    context_.errorMessage(this, QStringLiteral("テーブルのファイル書き込みができません"),
                 QStringLiteral("【ファイルＩ／Ｏエラー】"));
    return false;
}

void NameListEditor::fillList() {
    filling_ = true;
    list->clear();
    // Rows follow names_.Names in order, so a widget row index is the same index in names_;
    // modifyName and deleteSelectedNames depend on this.
    for (const std::string& n : names_.Names) list->addItem(Glass(n));
    filling_ = false;
}

bool NameListEditor::nameText(std::string& out) {
    if (FromGlass(nameEdit->text(), out)) return true;
    context_.errorMessage(this, QStringLiteral("ファイルに保存できない文字が含まれているため登録できません"),
                 QStringLiteral("【操作エラー】"));
    return false;
}

void NameListEditor::addName() {
    std::string name;
    // Blank text is dropped silently, before the conversion can show an error.
    if (IsBlank(nameEdit->text())) return;
    // If the conversion fails or names_.Add refuses the name, nothing is added and the edit text
    // stays for correction.
    if (!nameText(name) || !names_.Add(name)) return;
    list->addItem(Glass(name));
    list->scrollToItem(list->item(list->count() - 1));
    nameEdit->clear();
}

void NameListEditor::modifyName() {
    std::string name;
    const int row = list->currentRow();
    if (IsBlank(nameEdit->text()) || row < 0) return;
    if (!nameText(name) || !names_.Modify(row, name)) return;
    // Only that row's text is replaced, because its index matches the entry names_.Modify changed.
    list->item(row)->setText(Glass(name));
    nameEdit->clear();
}

void NameListEditor::sortNames() {
    names_.Sort();
    // Sorting reorders every entry, so the whole widget is rebuilt to keep rows and names_ in
    // step.
    fillList();
    nameEdit->clear();
}

void NameListEditor::deleteSelectedNames() {
    // With no current row, the delete is refused outright, before asking.
    if (list->currentRow() < 0) return;
    if (!context_.askYesNo(this, QStringLiteral("選択されているリストを削除します、いいですか"),
                  QStringLiteral("【削除確認】")))
        return;
    std::vector<int> rows;
    for (const QModelIndex& i : list->selectionModel()->selectedRows()) rows.push_back(i.row());
    names_.Delete(rows);
    // Changed is set here so that Esc will offer to save after a deletion.
    names_.Changed = true;
    fillList();
    nameEdit->clear();
}

void NameListEditor::saveAndClose() {
    if (!saveList()) return;  // the list stays on screen for another try
    nameEdit->clear();
    accept();
}

void NameListEditor::copyCurrentName() {
    if (QListWidgetItem* item = list->currentItem()) nameEdit->setText(item->text());
}

bool NameListEditor::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Enter on a focused button is consumed here; in nameEdit the focus widget is not a
        // button, so handleKey returns false and the check below turns Enter into addName.
        if (handleKey(key)) return true;
        // Enter in the edit field adds the name.
        if (watched == nameEdit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            addName();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void NameListEditor::keyPressEvent(QKeyEvent* e) {
    // This covers keys that reach the window itself, outside the filtered children.
    if (!handleKey(e)) QDialog::keyPressEvent(e);
}

// F1, Esc and Enter on a button, whichever control has the focus; true when
// the key was used.
bool NameListEditor::handleKey(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        context_.showHelp(this, helpContext());
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Enter clicks the focused button, as Space does; a held Enter clicks
        // once (HeldKeyGuard keeps its repeats from buttons).
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // Enter with a focused button in another window, or with no button focused, is left to the
        // caller.
        if (!button || button->window() != this) return false;
        // A disabled focused button still swallows Enter, so the key does nothing.
        if (button->isEnabled()) button->click();
        return true;
    }
    if (e->key() != Qt::Key_Escape) return false;
    // Esc with no changes closes at once. With changes, answering no closes and discards them;
    // answering yes closes only if saveList succeeds, otherwise the window stays open.
    if (names_.Changed &&
        context_.askYesNo(this, QStringLiteral("テーブル内容は変更されてるっぽいです、ファイルに登録しますか"),
                 QStringLiteral("【終了確認】")) &&
        !saveList())
        return true;  // not written: the list stays on screen
    reject();
    return true;
}

}  // namespace solbeck
