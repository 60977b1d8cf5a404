#pragma once
// The name list editor (modal, created anew for each use): adds, modifies,
// sorts and deletes the names of one list and saves them to its file.
#include <QDialog>
#include <QPointer>

#include "core/entry/NameListEdit.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace solbeck {
class LabelPanel;

class NameListEditor : public QDialog {
    Q_OBJECT
public:
    explicit NameListEditor(QWidget* parent = nullptr);

    NameField Kind = NameField::Shop;

    bool Changed() const { return list_.Changed; }
    int HelpContext() const { return names::KindOf(Kind).HelpContext; }

    void LoadList();
    // Writes the list to its file; says so when the file cannot be written.
    bool SaveList();

    LabelPanel* Panel2;
    QLineEdit* Nam;
    QListWidget* LB;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormShow();
    bool FormKeyPress(QKeyEvent* e);
    void BitBtnClick(int tag);
    void LBClick();
    void FillBox();
    // Nam's text as CP932; false (with a message) when Shift_JIS cannot hold it.
    bool NameText(std::string& out);
    std::string ListPath() const;

    names::NameList list_;
    bool shown_ = false;
    bool filling_ = false;
};

extern QPointer<NameListEditor> Tabl;

}  // namespace solbeck
