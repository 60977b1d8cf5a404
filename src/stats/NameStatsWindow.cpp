/*
 * Shared window for the per-shop, per-machine and per-event statistics. The constructor lays out a
 * fixed 657x424 panel with a name grid whose cells SG2DrawCell paints. FormShow reloads the name
 * list, sizes the grid, applies the grid font from the settings section and recomputes stats_ from
 * the year list's records. Painting reads names_ and stats_, and WriteTextFile exports stats_, so
 * both reflect the last FormShow.
 */
#include "stats/NameStatsWindow.h"

#include <QMdiSubWindow>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "app/AppState.h"
#include "list/KiroView.h"
#include "platform/Fonts.h"
#include "platform/QtText.h"
#include "stats/GroupCells.h"
#include "widgets/LabelPanel.h"
#include "widgets/StringGrid.h"

namespace {
// Text with its top-left corner at (x, y), as the grids place their figures.
void TextOut(QPainter& p, int x, int y, const QString& text) {
    // drawText takes the baseline, so the font ascent is added to place the text's top at y.
    p.drawText(x, y + p.fontMetrics().ascent(), text);
}
}  // namespace

// section chooses which IniSettings member holds this window's grid colours and font.
NameStatsWindow::NameStatsWindow(const QString& name, int helpContext, const QString& caption, NameField field,
                                 GridSection IniSettings::*section, QWidget* parent)
    : ChildWindow(name, helpContext, parent), field_(field), section_(section) {
    setWindowTitle(caption);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    SetFixedClientSize(657, 424);
    setFont(fonts::Pixel(fonts::kPGothic, 12));

    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, 0, 657, 424);

    // Summary block (wide variant): y 8 to 136.
    // TODO: the shared summary block controls.

    MakeBevelLine(Panel1, QRect(8, 40, 641, 2));
    MakeBevelLine(Panel1, QRect(8, 144, 641, 2));
    MakeBevelLine(Panel1, QRect(8, 384, 641, 2));

    // Six columns: the name, then the five GroupStats columns numbered as GroupStatsCell expects.
    SG2 = new StringGrid(Panel1, 6, 14);
    SG2->setGeometry(8, 152, 641, 225);
    const int widths[] = {264, 34, 89, 89, 89, 50};
    for (int c = 0; c < 6; ++c) SG2->SetColWidth(c, widths[c]);
    SG2->SetDefaultRowHeight(16);
    SG2->SetVerticalScroll(true);
    SG2->setFont(fonts::Pixel(fonts::kGothic, 12, true));
    SG2->setEnabled(false);
    SG2->SetDrawCell([this](QPainter& p, int col, int row, const QRect& r, bool current) {
        SG2DrawCell(p, col, row, r, current);
    });

    MakeCloseButton(QRect(545, 392, 105, 25));
}

// The section is read through the member pointer on every call, so settings changed elsewhere
// appear at the next paint.
const GridSection& NameStatsWindow::Section() const { return Ini().*section_; }

void NameStatsWindow::FormShow() {
    // Opened where the frame puts a new child, then moved to the left edge.
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, sub->y());
    });

    names_ = Store().LoadNameList(ProgramFolder() + KindOf(field_).ListFile);
    // One row per name plus the heading row, but never fewer than 14. For example, 20 names give
    // 21 rows and 5 names give 14.
    SG2->SetRowCount(std::max(static_cast<int>(names_.size()) + 1, 14));

    const GridSection& s = Section();
    // Replaces the constructor's bold 12-pixel font with the point size and style from the
    // settings, which Points clamps to 1..200.
    SG2->setFont(fonts::Points(fonts::kGothic, s.Grid[1].FontSize, s.Grid[1].FontStyle));

    static const std::vector<ResultRecord> kNoRecords;
    // Without a year list the figures are computed over no records, so every row stays at zero.
    stats_ = ComputeNameStats(View ? View->Records() : kNoRecords, names_, field_);
}

void NameStatsWindow::SG2DrawCell(QPainter& p, int col, int row, const QRect& r, bool current) {
    // The current cell is cleared to the grid background and drawn in black before its text.
    if (current) {
        p.fillRect(r, StringGrid::Background());
        p.setPen(Qt::black);
    }
    const GridSettings& g = Section().Grid[1];
    if (row == 0) {
        QString text = Glass(GroupHeading(col));
        p.setPen(fonts::FromColorRef(g.TopColor));
        // Centred heading: x = left + (width - text width) / 2. For example, width 89 and text
        // width 57 give left + 16.
        TextOut(p, r.left() + (r.width() - p.fontMetrics().horizontalAdvance(text)) / 2, r.top() + 2, text);
        return;
    }
    // Data row n shows name n-1, since row 0 holds the headings.
    const std::size_t i = static_cast<std::size_t>(row - 1);
    if (col == 0) {
        // Rows past the end of the name list stay blank; they exist because the grid has at least
        // 14 rows.
        if (i >= names_.size()) return;
        p.setPen(fonts::FromColorRef(g.LeftColor));
        TextOut(p, r.left() + 2, r.top() + 2, Glass(names_[i]));
        return;
    }
    // A name with no visits shows only its name and no figures.
    if (i >= stats_.Names.size() || stats_.Names[i].Visits == 0) return;
    GroupCell cell = GroupStatsCell(stats_.Names[i], col);
    // Cells without their own colour keep the pen already set: black on the current cell,
    // otherwise whatever the painter holds.
    if (cell.OwnColour) p.setPen(fonts::FromColorRef(cell.Colour));
    TextOut(p, r.left() + 2, r.top() + 2, Glass(cell.Text));
}

bool NameStatsWindow::WriteTextFile(const std::string& path) {
    // Exports the figures from the last FormShow; nothing is recomputed here.
    return WriteNameStatsFile(path, stats_, names_, field_);
}
