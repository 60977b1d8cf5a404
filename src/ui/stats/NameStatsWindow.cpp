/*
 * Builds one window per name field from a table that gives its object name, help context, caption,
 * save name and settings section. refresh loads the field's name list, sizes the grid's rows to
 * it, computes the year's figures against those names and repaints. The grid's cells are drawn
 * from names_ and stats_ at paint time. The window refreshes on first show, on every year change
 * and on every name list change.
 */
#include "ui/stats/NameStatsWindow.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include "ui/document/ProgramContext.h"
#include "ui/platform/Fonts.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/SummaryBlockView.h"

namespace solbeck {

namespace {

// What the window shows of each name field.
struct NameWindowLook {
    const char* objectName;
    int helpContext;
    const char* caption;
    const char* textFile;  // the name the save dialog proposes
    // A pointer to member, so one window class can read the shop, machine or event section of
    // whichever IniSettings the context holds.
    GridSection IniSettings::*section;
};

const NameWindowLook& LookOf(NameField field) {
    static const NameWindowLook looks[] = {
        {"shopStatsWindow", 9, "店別情報の奴", "店別情報", &IniSettings::ShopStats},
        {"machineStatsWindow", 10, "台別情報の奴", "台別情報", &IniSettings::MachineStats},
        {"eventStatsWindow", 11, "イベント別情報の奴", "ｲﾍﾞﾝﾄ別情報", &IniSettings::EventStats},
    };
    switch (field) {
        case NameField::Shop: return looks[0];
        case NameField::Machine: return looks[1];
        case NameField::Event: return looks[2];
    }
    // Reached only for a value outside the three cases, which then falls back to the shop look.
    return looks[0];
}

}  // namespace

NameStatsWindow::NameStatsWindow(NameField field, ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QString::fromLatin1(LookOf(field).objectName), LookOf(field).helpContext, parent),
      field_(field),
      context_(context), document_(document),
      section_(LookOf(field).section) {
    setWindowTitle(QString::fromUtf8(LookOf(field).caption));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setFixedClientSize(657, 424);
    clientPanel = new QWidget(this);
    clientPanel->setObjectName(QStringLiteral("clientPanel"));
    clientPanel->setGeometry(0, 0, 657, 424);
    // Resolves the member pointer against the program's settings; for NameField::Event it reads
    // EventStats.
    const GridSection& ini = context_.ini().*section_;
    summary = std::make_unique<SummaryBlockView>(clientPanel, SummaryBlockView::Variant::Wide, ini.Grid[0], 641);
    detailRule = MakeBevelLine(clientPanel, QRect(8, 144, 641, 2));
    detailRule->setObjectName(QStringLiteral("detailRule"));
    bottomRule = MakeBevelLine(clientPanel, QRect(8, 384, 641, 2));
    bottomRule->setObjectName(QStringLiteral("bottomRule"));
    nameGrid = MakeStatsGrid(clientPanel, QRect(8, 152, 641, 225), {264, 34, 89, 89, 89, 50}, 14, 16, 12);
    nameGrid->setObjectName(QStringLiteral("nameGrid"));
    // A name list can be longer than the grid, so this grid scrolls and takes the keyboard focus
    // for its keys.
    nameGrid->setVerticalScroll(true);
    BindStatsGrid(nameGrid, ini.Grid[1], 2, [this](int col, int row) { return NameCell(col, row, names_, stats_); });
    closeButton = makeCloseButton(QRect(545, 392, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    FollowYear(document_, this, [this] { refresh(); });
    FollowNameLists(context_, this, [this] { refresh(); });
}

NameStatsWindow::~NameStatsWindow() = default;

void NameStatsWindow::firstShown() {
    // Opened where the frame puts a new child, then moved to the left edge
    // (once the frame has placed it).
    QTimer::singleShot(0, this, [this] {
        // Only x changes, keeping the y the frame chose; if the parent is not an MDI subwindow the
        // cast gives null and nothing moves.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, sub->y());
    });
    summary->ApplySettings();
    ApplyGridFont(nameGrid, (context_.ini().*section_).Grid[1]);
    refresh();
}

void NameStatsWindow::refresh() {
    names_ = context_.loadNameList(field_);
    // The row count follows the number of names through NameGridRows before the grid repaints.
    nameGrid->setRowCount(NameGridRows(names_.size()));
    stats_ = ComputeLoadedNameStats(document_.year(), names_, field_);
    summary->SetFigures(stats_.Summary);
    nameGrid->viewport()->update();
}

QString NameStatsWindow::textFileName() const { return QString::fromUtf8(LookOf(field_).textFile); }

// Writes the same stats_ and names_ the grid shows, so file and window agree.
bool NameStatsWindow::writeTextFile(const std::string& path) { return WriteNameStatsText(path, stats_, names_, field_); }

}  // namespace solbeck
