#pragma once
#include <QPointer>

#include "list/LoadedYear.h"
#include "widgets/ChildWindow.h"

// The year list window. Owns the loaded year.
class TView : public ChildWindow {
    Q_OBJECT
public:
    explicit TView(QWidget* parent = nullptr);

    const std::vector<ResultRecord>& Records() const { return year_.Records; }
    int Count() const { return year_.Count(); }
    const std::string& LedgerPath() const { return year_.LedgerPath; }
    const LoadedYear& Loaded() const { return year_; }

    // Rereads the ledger file; used after a deletion and by the entry window.
    int LoadYear(const std::string& path);

    // Stores the window's size and column widths in SystemSettings.
    void StoreListGeometry();

protected:
    void FormShow() override;

private:
    LoadedYear year_;
};

extern QPointer<TView> View;
