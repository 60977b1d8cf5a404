#include "ui/options/AboutDialog.h"

#include "ui/frame/TreeIcons.h"
#include "ui/platform/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace solbeck {

namespace {

QLabel* Text(QWidget* parent, const char* name, const QString& text, const QPoint& at, const QFont& font,
             const QColor& color = Qt::black) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->move(at);
    l->adjustSize();
    return l;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : ChildWindow(QStringLiteral("aboutDialog"), 0, parent) {
    setWindowTitle(QStringLiteral("バージョン情報の奴"));
    SetFixedClientSize(297, 196);

    auto* panel = new QFrame(this);
    panel->setGeometry(8, 8, 281, 145);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    const QFont panelFont = fonts::Pixel(fonts::kPGothic, 16, true);
    panel->setFont(panelFont);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setGeometry(20, 16, 32, 32);
    icon->setPixmap(TreeIcon(6).pixmap(32, 32));
    Text(panel, "ProductName", QStringLiteral("ソルベック"), QPoint(88, 16), fonts::Pixel(fonts::kPMincho, 19, true),
         Qt::blue);
    Text(panel, "Version", QStringLiteral("Version 1.20"), QPoint(88, 40), panelFont);
    Text(panel, "Credit1", QStringLiteral("パチンコ・パチスロ成績管理"), QPoint(8, 80), panelFont);
    Text(panel, "Credit2", QStringLiteral("作者：ソルベック開発グループ"), QPoint(8, 104),
         fonts::Pixel(fonts::kGothic, 12, true));
    Text(panel, "Credit3", QStringLiteral("ご意見・ご感想をお待ちしています"), QPoint(8, 120),
         fonts::Pixel(fonts::kGothic, 12, true));

    auto* ok = new QPushButton(QStringLiteral("O K"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setGeometry(111, 164, 75, 25);
    ok->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette pal = ok->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    ok->setPalette(pal);
    connect(ok, &QPushButton::clicked, this, &ChildWindow::CloseWindow);
}

}  // namespace solbeck
