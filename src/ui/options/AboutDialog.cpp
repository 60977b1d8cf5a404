/*
 * Builds a fixed-size about window: a raised panel holding the program icon, the program name, the
 * version and three credit lines. Under the panel is an OK button that closes the window. Every
 * text is a label made by Text, which gives it its own font and colour and sizes it to its
 * contents.
 */
#include "ui/options/AboutDialog.h"

#include "ui/frame/TreeIcons.h"
#include "ui/platform/Fonts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#ifndef SOLBECK_VERSION
// When the build does not define the version, the window shows "Version ?".
#define SOLBECK_VERSION "?"
#endif

namespace solbeck {

namespace {

// Makes a label belonging to parent at the point at, with the object name name, in font and color,
// and sizes it to fit its text.
QLabel* Text(QWidget* parent, const char* name, const QString& text, const QPoint& at, const QFont& font,
             const QColor& color = Qt::black) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->move(at);
    // The label is not in a layout, so nothing else sizes it to its text.
    l->adjustSize();
    return l;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : ChildWindow(QStringLiteral("aboutDialog"), 0, parent) {
    setWindowTitle(QStringLiteral("バージョン情報の奴"));
    setFixedClientSize(297, 196);

    auto* panel = new QFrame(this);
    panel->setGeometry(8, 8, 281, 145);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    const QFont panelFont = fonts::Pixel(fonts::kPGothic, 16, true);
    // This is only the panel's default; each Text call below sets its own font on its label.
    panel->setFont(panelFont);

    auto* programIcon = new QLabel(panel);
    programIcon->setObjectName(QStringLiteral("programIcon"));
    programIcon->setGeometry(20, 16, 32, 32);
    programIcon->setPixmap(TreeIcon(6).pixmap(32, 32));
    Text(panel, "productName", QStringLiteral("ソルベック"), QPoint(88, 16), fonts::Pixel(fonts::kPMincho, 19, true),
         Qt::blue);
    Text(panel, "version", QStringLiteral("Version %1").arg(QLatin1String(SOLBECK_VERSION)), QPoint(88, 40), panelFont);
    Text(panel, "creditLine1", QStringLiteral("パチンコ・パチスロ成績管理"), QPoint(8, 80), panelFont);
    // The licence and where the manual is, in the two small lines.
    Text(panel, "creditLine2", QStringLiteral("MIT ライセンス　ソルベック開発グループ"), QPoint(8, 104),
         fonts::Pixel(fonts::kGothic, 12, true));
    Text(panel, "creditLine3", QStringLiteral("説明書: ﾍﾙﾌﾟ と man solbeck"), QPoint(8, 120),
         fonts::Pixel(fonts::kGothic, 12, true));

    auto* okButton = new QPushButton(QStringLiteral("O K"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(111, 164, 75, 25);
    okButton->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette pal = okButton->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    okButton->setPalette(pal);
    // OK only closes the window, since the window edits nothing.
    connect(okButton, &QPushButton::clicked, this, &ChildWindow::closeWindow);
}

}  // namespace solbeck
