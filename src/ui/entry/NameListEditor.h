#pragma once
// The name list editor (modal, created anew for each use): adds, modifies,
// sorts and deletes the names of one list and saves them to its file.
#include <QDialog>

#include "core/entry/NameListEdit.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace solbeck {
class LabelPanel;
class ProgramContext;

class NameListEditor : public QDialog {
    Q_OBJECT
public:
    explicit NameListEditor(ProgramContext& context, QWidget* parent = nullptr);

    NameField Kind = NameField::Shop;

    bool changed() const { return names_.Changed; }
    int helpContext() const { return names::KindOf(Kind).HelpContext; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private slots:
    void addName();
    void modifyName();
    void sortNames();
    void deleteSelectedNames();
    void saveAndClose();
    void copyCurrentName();

private:
    void prepareList();
    bool handleKey(QKeyEvent* e);
    void loadList();
    // Writes the list to its file; says so when the file cannot be written.
    bool saveList();
    void fillList();
    // The edit field's text as CP932; false (with a message) when Shift_JIS cannot hold it.
    bool nameText(std::string& out);
    std::string listPath() const;

    LabelPanel* kindLabel;
    QLineEdit* nameEdit;
    QListWidget* list;
    QPushButton *addButton, *modifyButton, *sortButton, *deleteButton, *finishButton;

    names::NameList names_;
    bool shown_ = false;
    bool filling_ = false;
    ProgramContext& context_;
};

}  // namespace solbeck
