/*
 * Builds the year list window and loads the ledger chosen in the main window's open dialog each
 * time it is shown.
 */
#include "list/KiroView.h"

#include "app/AppState.h"
#include "app/KiroMain.h"
#include "platform/QtText.h"
#include "storage/FileIo.h"

QPointer<TView> View;

TView::TView(QWidget* parent) : ChildWindow(QStringLiteral("View"), 4, parent) { resize(680, 578); }

int TView::LoadYear(const std::string& path) { return ::LoadYear(year_, Store(), path); }

void TView::FormShow() {
    std::string path = Main ? PathBytes(Main->OpenDialogFileName()) : std::string();
    // The title takes the first four characters of the file name.
    setWindowTitle(QString::fromStdString(FileIo::FileNameOf(path)).left(4) + QStringLiteral("年度一覧表"));
    LoadYear(path);
}

void TView::StoreListGeometry() {}
