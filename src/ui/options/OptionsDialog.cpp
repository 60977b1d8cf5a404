#include "ui/options/OptionsDialog.h"

#include "core/settings/Settings.h"
#include "ui/options/PrintFont.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace solbeck {

namespace {

QGroupBox* Group(QWidget* parent, const QString& title, const QRect& geometry) {
    auto* g = new QGroupBox(title, parent);
    g->setGeometry(geometry);
    g->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    g->setStyleSheet(QStringLiteral("QGroupBox { color: #ffff00; }"));
    return g;
}

QCheckBox* Check(QGroupBox* group, const char* name, const QString& caption, int y) {
    auto* c = new QCheckBox(caption, group);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(12, y, 250, 18);
    c->setFont(fonts::Pixel(fonts::kGothic, 15, true));
    c->setStyleSheet(QStringLiteral("QCheckBox { color: #0000ff; }"));
    return c;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                    const QColor& color) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, color);
    b->setPalette(pal);
    return b;
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget* parent) : ChildWindow(QStringLiteral("optionsDialog"), 16, parent) {
    setWindowTitle(QStringLiteral("オプションの奴"));
    SetFixedClientSize(285, 309);

    QGroupBox* mdi = Group(this, QStringLiteral("ＭＤＩウィンドウ関係"), QRect(8, 8, 269, 85));
    WCHK1 = Check(mdi, "WCHK1", QStringLiteral("ウィンドウの位置を記憶する"), 20);
    WCHK2 = Check(mdi, "WCHK2", QStringLiteral("ウィンドウの大きさを記憶する"), 40);
    WCHK3 = Check(mdi, "WCHK3", QStringLiteral("ツリービューの幅を記憶する"), 60);
    QGroupBox* list = Group(this, QStringLiteral("年間一覧表関係"), QRect(8, 96, 269, 65));
    LCHK1 = Check(list, "LCHK1", QStringLiteral("ウィンドウの大きさを記憶する"), 20);
    LCHK2 = Check(list, "LCHK2", QStringLiteral("項目の幅を記憶する"), 40);
    QGroupBox* print = Group(this, QStringLiteral("印刷文字設定"), QRect(8, 164, 269, 105));
    FStr = new QLabel(QStringLiteral("1ｱAaあ亜"), print);
    FStr->setObjectName(QStringLiteral("FStr"));
    FStr->setGeometry(12, 20, 245, 49);
    FStr->setAutoFillBackground(true);
    FStr->setFrameStyle(QFrame::Box | QFrame::Sunken);
    FStr->setLineWidth(1);
    FStr->setMidLineWidth(1);
    FStr->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FStr->setFont(fonts::Pixel(fonts::kGothic, 48));
    QPushButton* change = Button(print, "BitBtn1", QStringLiteral("変 更"), QRect(182, 74, 75, 25), Qt::blue);
    QPushButton* decide = Button(this, "BitBtn2", QStringLiteral("決 定"), QRect(120, 276, 75, 25), Qt::blue);
    QPushButton* cancel = Button(this, "BitBtn3", QStringLiteral("中 止"), QRect(200, 276, 75, 25), Qt::red);
    connect(change, &QPushButton::clicked, this, &OptionsDialog::BitBtn1Click);
    connect(decide, &QPushButton::clicked, this, &OptionsDialog::BitBtn2Click);
    connect(cancel, &QPushButton::clicked, this, &OptionsDialog::BitBtn3Click);
}

void OptionsDialog::FormShow() {
    const SystemSettings& s = Sys();
    WCHK1->setChecked(s.KeepMainPosition != 0);
    WCHK2->setChecked(s.KeepMainSize != 0);
    WCHK3->setChecked(s.KeepTreeWidth != 0);
    LCHK1->setChecked(s.KeepListSize != 0);
    LCHK2->setChecked(s.KeepColumnWidths != 0);
    FStr->setFont(PrintFontOf(s));
    color_ = PrintColorOf(s);
    QPalette pal = FStr->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, color_);
    FStr->setPalette(pal);
}

void OptionsDialog::BitBtn1Click() {
    QFont font = FStr->font();
    QColor color = color_;
    if (!TheDialogs().ChooseFont(this, font, color)) return;
    FStr->setFont(font);
    color_ = color;
    QPalette pal = FStr->palette();
    pal.setColor(QPalette::WindowText, color_);
    FStr->setPalette(pal);
}

void OptionsDialog::BitBtn2Click() {
    SystemSettings& s = Sys();
    s.KeepMainPosition = WCHK1->isChecked() ? 1 : 0;
    s.KeepMainSize = WCHK2->isChecked() ? 1 : 0;
    s.KeepTreeWidth = WCHK3->isChecked() ? 1 : 0;
    s.KeepListSize = LCHK1->isChecked() ? 1 : 0;
    s.KeepColumnWidths = LCHK2->isChecked() ? 1 : 0;
    StorePrintFont(s, FStr->font(), color_);
    CloseWindow();
}

void OptionsDialog::BitBtn3Click() { CloseWindow(); }

}  // namespace solbeck
