/*
 * Saves the active child window as text when its object name is in the table below; any other
 * child, or no child, does nothing. The main window's save-dialog settings are prefilled with a
 * default name and title, and the name the user picks is kept for the next export.
 */
#include "ui/frame/TextExport.h"

#include "ui/frame/MainWindow.h"
#include "ui/platform/QtText.h"

namespace solbeck {

namespace {

struct ExportDef {
    const char* name;
    const char* defaultFile;  // nullptr: the window's caption
};

const ExportDef kExports[] = {
    {"View", nullptr},       {"Year", "年間情報"}, {"Mont", "月間情報"},     {"Week", "曜日情報"},
    {"Shop", "店別情報"},    {"Stan", "台別情報"}, {"Even", "ｲﾍﾞﾝﾄ別情報"},
};

}  // namespace

void ExportText(MainWindow& main) {
    ChildWindow* w = main.ActiveChild();
    if (!w) return;
    for (const ExportDef& d : kExports) {
        // Matching ignores case, so "year" matches "Year".
        if (w->objectName().compare(QLatin1String(d.name), Qt::CaseInsensitive) != 0) continue;
        FileDialogSpec& sd = main.SaveDialog();
        QString name = d.defaultFile ? QString::fromUtf8(d.defaultFile) : w->windowTitle();
        sd.fileName = name;
        sd.title = name + QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ作成");
        // The dialog works on a copy; only the chosen file name goes back into the stored
        // settings.
        FileDialogSpec spec = sd;
        if (!TheDialogs().SaveFile(&main, spec)) return;
        sd.fileName = spec.fileName;
        w->WriteTextFile(PathBytes(spec.fileName));
        return;
    }
}

}  // namespace solbeck
