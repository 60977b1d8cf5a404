#include "ui/widgets/ChildWindow.h"

#include "ui/platform/Fonts.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>

namespace solbeck {

ChildWindow::ChildWindow(const QString& name, int helpContext, QWidget* parent)
    : QWidget(parent), helpContext_(helpContext) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, &ChildWindow::CloseWindow);
}

void ChildWindow::CloseWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

QString ChildWindow::TextFileDialogTitle() const { return TextFileName() + QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ作成"); }

bool ChildWindow::WriteTextFile(const std::string&) { return false; }

void ChildWindow::PrintTo(QPrinter& printer) {
    QPixmap picture = grab();
    QPainter p;
    if (!p.begin(&printer)) return;
    QRect page = p.viewport();
    QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    p.setViewport(page.x(), page.y(), size.width(), size.height());
    p.setWindow(picture.rect());
    p.drawPixmap(0, 0, picture);
    p.end();
}

void ChildWindow::SetFixedClientSize(int w, int h) { setFixedSize(w, h); }

QPushButton* ChildWindow::MakeCloseButton(const QRect& geometry, int pixelSize) {
    auto* b = new QPushButton(QStringLiteral("閉じる"), this);
    b->setGeometry(geometry);
    b->setFont(fonts::Pixel(fonts::kGothic, pixelSize, true));
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::red);
    b->setPalette(pal);
    connect(b, &QPushButton::clicked, this, &ChildWindow::CloseWindow);
    return b;
}

}  // namespace solbeck
