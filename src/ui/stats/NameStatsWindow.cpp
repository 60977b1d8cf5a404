#include "ui/stats/NameStatsWindow.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "core/settings/AppState.h"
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
    GridSection IniSettings::*section;
};

const NameWindowLook& LookOf(NameField field) {
    static const NameWindowLook looks[] = {
        {"shopStatsWindow", 9, "店別情報の奴", "店別情報", &IniSettings::Shop},
        {"machineStatsWindow", 10, "台別情報の奴", "台別情報", &IniSettings::Stan},
        {"eventStatsWindow", 11, "イベント別情報の奴", "ｲﾍﾞﾝﾄ別情報", &IniSettings::Even},
    };
    switch (field) {
        case NameField::Shop: return looks[0];
        case NameField::Machine: return looks[1];
        case NameField::Event: return looks[2];
    }
    return looks[0];
}

}  // namespace

NameStatsWindow::NameStatsWindow(NameField field, const LoadedYear& year, QWidget* parent)
    : ChildWindow(QString::fromLatin1(LookOf(field).objectName), LookOf(field).helpContext, parent),
      field_(field),
      year_(year),
      section_(LookOf(field).section) {
    setWindowTitle(QString::fromUtf8(LookOf(field).caption));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    SetFixedClientSize(657, 424);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 657, 424);
    const GridSection& ini = Ini().*section_;
    Block = std::make_unique<SummaryBlockView>(Panel1, SummaryBlockView::Variant::Wide, ini.Grid[0], 641,
                                               QStringLiteral("Bevel2"));
    Bevel3 = MakeBevelLine(Panel1, QRect(8, 144, 641, 2));
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    Bevel1 = MakeBevelLine(Panel1, QRect(8, 384, 641, 2));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    SG2 = MakeStatsGrid(Panel1, QRect(8, 152, 641, 225), {264, 34, 89, 89, 89, 50}, 14, 16, 12);
    SG2->setObjectName(QStringLiteral("SG2"));
    SG2->SetVerticalScroll(true);
    BindStatsGrid(SG2, ini.Grid[1], 2, [this](int col, int row) { return NameCell(col, row, names_, stats_); });
    BitBtn1 = MakeCloseButton(QRect(545, 392, 105, 25));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
}

NameStatsWindow::~NameStatsWindow() = default;

void NameStatsWindow::FormShow() {
    // Opened where the frame puts a new child, then moved to the left edge
    // (once the frame has placed it).
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, sub->y());
    });
    names_ = Store().LoadNameList(ProgramFolder() + KindOf(field_).ListFile);
    SG2->SetRowCount(NameGridRows(names_.size()));
    Block->ApplySettings();
    ApplyGridFont(SG2, (Ini().*section_).Grid[1]);
    stats_ = ComputeNameStats(year_.Records, names_, field_);
    Block->SetFigures(stats_.Summary);
    SG2->viewport()->update();
}

QString NameStatsWindow::TextFileName() const { return QString::fromUtf8(LookOf(field_).textFile); }

bool NameStatsWindow::WriteTextFile(const std::string& path) { return WriteNameStatsText(path, stats_, names_, field_); }

}  // namespace solbeck
