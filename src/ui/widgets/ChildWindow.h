#pragma once
// What every child window of the main frame shares: its object name, its help
// context, its keys (seen before its controls: Esc closes it, Enter clicks the
// focused push button), closing through its frame, and the optional text file
// and print operations the frame's commands call on the active window.
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>

class QCoreApplication;
class QKeyEvent;
class QPrinter;
class QPushButton;

namespace solbeck {

// Puts on the application the one key preview of the child windows: a key
// pressed in a control of a child window reaches the window first, so that Esc
// closes it and Enter clicks the focused button. The program's start calls it
// once, as the widget tests' main does.
void InstallChildKeyPreview(QCoreApplication& app);

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    // name: the object name ("yearListWindow", ...); helpContext: 0 for none.
    ChildWindow(const QString& name, int helpContext, QWidget* parent = nullptr);

    int helpContext() const { return helpContext_; }

    // Closes the window and, inside the frame, its sub-window.
    void closeWindow();

    // The name the save dialog proposes for the window's text file; empty when
    // the window has none.
    virtual QString textFileName() const { return {}; }
    // The save dialog's title for it.
    QString textFileDialogTitle() const;
    // The window's text file writer; false when it has none or the file could
    // not be written.
    virtual bool writeTextFile(const std::string& path);

    // Prints the window; by default a picture of its client area scaled to one
    // page, drawn at the printer's resolution.
    virtual void printTo(QPrinter& printer);

    // A fixed client area (not resizable) of w x h pixels.
    void setFixedClientSize(int w, int h);
    // For the windows that must fit the child area: when the window is larger
    // than available, its controls move into a scroll area and the window
    // takes the size that fits (it can still be stretched to its full size).
    // Windows that did not call setFitsChildArea() keep their size.
    void setFitsChildArea() { fitsChildArea_ = true; }
    bool fitsChildArea() const { return fitsChildArea_; }
    void fitInto(QSize available);

    // The "閉じる" button the windows share: red bold "ＭＳ ゴシック".
    QPushButton* makeCloseButton(const QRect& geometry, int pixelSize = 16);
    // The same at its usual 105 x 25, named "closeButton", for a layout.
    QPushButton* makeLaidOutCloseButton();

protected:
    // Runs once, when the window is first shown (not again when it comes back
    // from minimised): the one-time work of reading settings and figures.
    virtual void firstShown() {}
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ChildKeyPreview;
    // A key pressed on focus, a control of this window; true when the window
    // took it.
    bool previewKey(QWidget* focus, const QKeyEvent& key);

    int helpContext_;
    bool firstShown_ = false;
    bool fitsChildArea_ = false;
};

}  // namespace solbeck
