#include "ui/widgets/ChildWindow.h"

#include "ui/platform/Fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QShowEvent>

namespace solbeck {

// Hands every key press to the child window that holds the receiving control,
// before the control sees it. A key pressed in a window of its own (an open
// drop-down list, a message box) stops at that window and is left to it.
class ChildKeyPreview : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* focus = static_cast<QWidget*>(watched);
        for (QWidget* w = focus; w; w = w->parentWidget()) {
            if (auto* child = qobject_cast<ChildWindow*>(w))
                return child->previewKey(focus, *static_cast<QKeyEvent*>(event));
            if (w->isWindow()) break;
        }
        return false;
    }
};

void InstallChildKeyPreview(QCoreApplication& app) { app.installEventFilter(new ChildKeyPreview(&app)); }

ChildWindow::ChildWindow(const QString& name, int helpContext, QWidget* parent)
    : QWidget(parent), helpContext_(helpContext) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
}

bool ChildWindow::previewKey(QWidget* focus, const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    switch (key.key()) {
        case Qt::Key_Escape: closeWindow(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter clicks the focused button, as Space does; elsewhere it is
            // the control's own. A held Enter clicks once: HeldKeyGuard keeps
            // its repeats from buttons and from the windows shown after it.
            if (auto* button = qobject_cast<QPushButton*>(focus); button && button->isEnabled()) {
                button->click();
                return true;
            }
            return false;
        default: return false;
    }
}

void ChildWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (firstShown_ || event->spontaneous()) return;
    firstShown_ = true;
    firstShown();
}

void ChildWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

QString ChildWindow::textFileDialogTitle() const { return textFileName() + QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ作成"); }

bool ChildWindow::writeTextFile(const std::string&) { return false; }

void ChildWindow::printTo(QPrinter& printer) {
    // The controls' painting is recorded as drawing commands, not pixels (a
    // widget rendered straight onto a printer goes through a bitmap), so
    // text and lines keep the printer's resolution and stay text and lines
    // in a PDF.
    QPicture picture;
    render(&picture);
    QPainter p;
    if (!p.begin(&printer)) return;
    // The client area scaled to fit the page from its top left corner.
    const QRect page = p.viewport();
    const QSize size = this->size().scaled(page.size(), Qt::KeepAspectRatio);
    p.setViewport(page.x(), page.y(), size.width(), size.height());
    p.setWindow(rect());
    p.drawPicture(0, 0, picture);
    p.end();
}

void ChildWindow::setFixedClientSize(int w, int h) { setFixedSize(w, h); }

void ChildWindow::fitInto(QSize available) {
    if (!fitsChildArea_ || findChild<QScrollArea*>(QStringLiteral("scrollArea"), Qt::FindDirectChildrenOnly)) return;
    QLayout* laidOut = layout();
    // A laid-out window may shrink to its layout's least size before it scrolls.
    const QSize least = laidOut ? laidOut->totalMinimumSize().expandedTo(minimumSize()) : size();
    if (least.width() <= available.width() && least.height() <= available.height()) {
        if (laidOut) resize(size().boundedTo(available));
        return;
    }
    const QSize full = laidOut ? size().expandedTo(least) : size();
    // A scroll bar along one side takes room from the other, which may then
    // need its own.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool across = least.width() > available.width();
    const bool down = least.height() > available.height() - (across ? bar : 0);
    across = least.width() > available.width() - (down ? bar : 0);
    const QSize whole(full.width() + (down ? bar : 0), full.height() + (across ? bar : 0));

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrolledContent"));
    const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QWidget* focus = focusWidget();
    for (QWidget* control : controls) {
        if (control->isWindow()) continue;
        const QRect at = control->geometry();
        const bool shown = !control->isHidden();
        control->setParent(content);
        control->setGeometry(at);
        control->setVisible(shown);
    }
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("scrollArea"));
    scroller->setFrameShape(QFrame::NoFrame);
    if (laidOut) {
        content->setLayout(laidOut);  // taken from this window
        content->setMinimumSize(least);
        content->resize(full);
        scroller->setWidgetResizable(true);
    } else {
        content->setFixedSize(full);
    }
    scroller->setWidget(content);
    setMinimumSize(std::min(whole.width(), 120), std::min(whole.height(), 80));
    setMaximumSize(laidOut ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) : whole);
    resize(whole.boundedTo(available));
    scroller->setGeometry(rect());
    scroller->show();
    if (focus) focus->setFocus();
}

void ChildWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (auto* scroller = findChild<QScrollArea*>(QStringLiteral("scrollArea"), Qt::FindDirectChildrenOnly))
        scroller->setGeometry(rect());
}

QPushButton* ChildWindow::makeCloseButton(const QRect& geometry, int pixelSize) {
    auto* b = new QPushButton(QStringLiteral("閉じる"), this);
    b->setGeometry(geometry);
    b->setFont(fonts::Pixel(fonts::kGothic, pixelSize, true));
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, Qt::red);
    b->setPalette(pal);
    connect(b, &QPushButton::clicked, this, &ChildWindow::closeWindow);
    return b;
}

QPushButton* ChildWindow::makeLaidOutCloseButton() {
    QPushButton* b = makeCloseButton(QRect(0, 0, 105, 25));
    b->setObjectName(QStringLiteral("closeButton"));
    b->setFixedSize(105, 25);
    return b;
}

}  // namespace solbeck
