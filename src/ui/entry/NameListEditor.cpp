#include "ui/entry/NameListEditor.h"

#include <QApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "core/settings/AppState.h"
#include "core/settings/Settings.h"
#include "ui/entry/ByteLimit.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Help.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/LabelPanel.h"

namespace solbeck {

QPointer<NameListEditor> Tabl;

namespace {

QPushButton* Button(QWidget* parent, int x, const QString& caption, const QColor& color, int tag) {
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(x, 280, 77, 25);
    b->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    b->setAutoDefault(false);
    b->setProperty("tag", tag);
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
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

}  // namespace

NameListEditor::NameListEditor(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(412, 313);

    Panel2 = new LabelPanel(this, QRect(8, 8, 73, 24), QString(), fonts::Pixel(fonts::kGothic, 16, true),
                            QColor(0, 0, 255), LabelPanel::Bevel::Raised);
    Nam = new QLineEdit(this);
    Nam->setGeometry(80, 8, 325, 24);
    Nam->setFont(fonts::Pixel(fonts::kPGothic, 16, true));
    LimitBytes(Nam, 40);
    SetInputMethod(Nam, true);

    LB = new QListWidget(this);
    LB->setGeometry(8, 44, 397, 229);
    LB->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LB->setFont(fonts::Pixel(fonts::kPGothic, 15, true));
    SetInputMethod(LB, false);
    connect(LB, &QListWidget::itemClicked, this, [this] { LBClick(); });
    connect(LB, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) LBClick();
    });

    BitBtn1 = Button(this, 8, QStringLiteral("追 加"), QColor(0, 0, 255), 1);
    BitBtn2 = Button(this, 88, QStringLiteral("修 正"), QColor(0, 0, 255), 2);
    BitBtn3 = Button(this, 168, QStringLiteral("ソート"), QColor(0, 0, 255), 3);
    BitBtn4 = Button(this, 248, QStringLiteral("削 除"), QColor(255, 0, 255), 4);
    BitBtn5 = Button(this, 328, QStringLiteral("終 了"), QColor(255, 0, 0), 5);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
        connect(b, &QPushButton::clicked, this, [this, b] { BitBtnClick(b->property("tag").toInt()); });

    TabChain({Nam, LB, BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5});
    // The window sees key presses before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void NameListEditor::showEvent(QShowEvent* e) {
    if (!shown_) {
        shown_ = true;
        if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
        FormShow();
    }
    QDialog::showEvent(e);
}

void NameListEditor::FormShow() {
    const names::ListKind& kind = names::KindOf(Kind);
    setWindowTitle(QString::fromUtf8(kind.CaptionPrefix) + QStringLiteral("の登録"));
    Panel2->SetCaption(QString::fromUtf8(kind.FieldLabel));
    const auto& t = Ini().Tabl;
    ApplyFont(Nam, t.EditFontColor, t.EditFontSize, t.EditFontStyle);
    ApplyFont(LB, t.ListFontColor, t.ListFontSize, t.ListFontStyle);
    LoadList();
    list_.Changed = false;
    Nam->setFocus();
}

std::string NameListEditor::ListPath() const { return ProgramFolder() + NameListFileName(Kind); }

void NameListEditor::LoadList() {
    list_.Names = Store().LoadNameList(ListPath());
    FillBox();
}

bool NameListEditor::SaveList() {
    if (Store().SaveNameList(ListPath(), list_.Names)) return true;
    ErrorMessage(this, QStringLiteral("テーブルのファイル書き込みができません"),
                 QStringLiteral("【ファイルＩ／Ｏエラー】"));
    return false;
}

void NameListEditor::FillBox() {
    filling_ = true;
    LB->clear();
    for (const std::string& n : list_.Names) LB->addItem(Glass(n));
    filling_ = false;
}

bool NameListEditor::NameText(std::string& out) {
    if (FromGlass(Nam->text(), out)) return true;
    ErrorMessage(this, QStringLiteral("ファイルに保存できない文字が含まれているため登録できません"),
                 QStringLiteral("【操作エラー】"));
    return false;
}

void NameListEditor::BitBtnClick(int tag) {
    std::string name;
    switch (tag) {
        case 1:  // add
            if (IsBlank(Nam->text())) return;
            if (!NameText(name) || !list_.Add(name)) return;
            LB->addItem(Glass(name));
            Nam->clear();
            break;
        case 2: {  // modify
            const int row = LB->currentRow();
            if (IsBlank(Nam->text()) || row < 0) return;
            if (!NameText(name) || !list_.Modify(row, name)) return;
            LB->item(row)->setText(Glass(name));
            Nam->clear();
            break;
        }
        case 3:  // sort
            list_.Sort();
            FillBox();
            Nam->clear();
            break;
        case 4: {  // delete
            if (LB->currentRow() < 0) return;
            if (!AskYesNo(this, QStringLiteral("選択されているリストを削除します、いいですか"),
                          QStringLiteral("【削除確認】")))
                return;
            std::vector<int> rows;
            for (const QModelIndex& i : LB->selectionModel()->selectedRows()) rows.push_back(i.row());
            list_.Delete(rows);
            list_.Changed = true;
            FillBox();
            Nam->clear();
            break;
        }
        case 5:  // exit
            if (!SaveList()) return;  // the list stays on screen for another try
            Nam->clear();
            accept();
            break;
        default: break;
    }
}

void NameListEditor::LBClick() {
    if (QListWidgetItem* item = LB->currentItem()) Nam->setText(item->text());
}

bool NameListEditor::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (FormKeyPress(key)) return true;
        // NamKeyPress: Enter in the edit field adds the name.
        if (watched == Nam && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            BitBtnClick(1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void NameListEditor::keyPressEvent(QKeyEvent* e) {
    if (!FormKeyPress(e)) QDialog::keyPressEvent(e);
}

bool NameListEditor::FormKeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        help::ShowTopic(this, QString::fromStdString(ProgramFolder()), HelpContext());
        return true;
    }
    if (e->key() != Qt::Key_Escape) return false;
    if (list_.Changed &&
        AskYesNo(this, QStringLiteral("テーブル内容は変更されてるっぽいです、ファイルに登録しますか"),
                 QStringLiteral("【終了確認】")) &&
        !SaveList())
        return true;  // not written: the list stays on screen
    reject();
    return true;
}

}  // namespace solbeck
