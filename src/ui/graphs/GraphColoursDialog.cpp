/*
 * Lets the user edit the graph settings in a two-column grid and store them in the shared
 * settings. Edits go to a working copy, work_, which is taken from the settings at construction
 * and again on first showing. The grid's draw callback paints from that copy. Each left click on a
 * value cell changes the value: a colour row opens the colour dialog, the width row cycles through
 * three values, and the other two rows toggle. OK copies work_ back, closes the window and
 * announces the change; cancel only closes, leaving the stored settings as they were.
 */
#include "ui/graphs/GraphColoursDialog.h"
#include "ui/document/ProgramContext.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/widgets/CellGrid.h"

namespace solbeck {

namespace {

// Rows 1-9 of the grid, in the order of the stored block.
const char* const kItemNames[9] = {"背景色",   "境界線色",     "破線色",       "文字色",    "ライン色",
                                   "ラインの太さ", "ポイント表示", "ポイント塗りつぶし", "ポイント色"};

// row must be 1 to 9: row 1 maps to GraphBackColor and row 9 to GraphPointColor, in the same order
// as kItemNames.
std::int32_t& Value(GraphSettings& g, int row) {
    std::int32_t* fields[9] = {&g.GraphBackColor,  &g.GraphBorderColor, &g.GraphDashColor,
                               &g.GraphTextColor,  &g.GraphLineColor,   &g.GraphLineWidth,
                               &g.GraphShowPoints, &g.GraphFillPoints,  &g.GraphPointColor};
    return *fields[row - 1];
}

// Rows 1 to 5 and row 9 hold colours, which are drawn as swatches and edited with the colour
// dialog.
bool IsColourRow(int row) { return (row >= 1 && row <= 5) || row == 9; }

void TextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour) {
    p.setPen(colour);
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

}  // namespace

GraphColoursDialog::GraphColoursDialog(ProgramContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("graphColoursDialog"), 29, parent), context_(context) {
    setWindowTitle(QStringLiteral("色設定の奴"));
    setFixedClientSize(216, 245);

    settingsGrid = new CellGrid(this, 2, 10, 1, 1);
    settingsGrid->setObjectName(QStringLiteral("settingsGrid"));
    settingsGrid->setGeometry(8, 8, 201, 194);
    settingsGrid->setDefaultRowHeight(18);
    settingsGrid->setColWidth(0, 140);
    settingsGrid->setColWidth(1, 55);
    settingsGrid->setFont(fonts::Pixel(fonts::kGothic, 13, true));
    settingsGrid->viewport()->installEventFilter(this);
    // The callback reads work_, so a viewport update after an edit is enough to show the new
    // value.
    settingsGrid->setDrawCell([this](QPainter& p, int col, int row, const QRect& rect, bool current) {
        if (current) {
            // No selection highlight: the current cell looks like any other.
            p.fillRect(rect, CellGrid::background());
        }
        if (row == 0) {
            const QString t = col == 0 ? QStringLiteral("項目名") : QStringLiteral("設定値");
            const int w = QFontMetrics(p.font()).horizontalAdvance(t);
            TextAt(p, rect.left() + (rect.width() - w) / 2, rect.top() + 2, t, QColor(0, 128, 0));
        } else if (col == 0) {
            TextAt(p, rect.left() + 2, rect.top() + 2, QString::fromUtf8(kItemNames[row - 1]), QColor(0, 0, 255));
        } else if (IsColourRow(row)) {
            // The swatch sits 2 pixels inside the cell: a black border with the colour one pixel
            // further in.
            const QRect swatch(rect.left() + 2, rect.top() + 2, rect.width() - 4, rect.height() - 4);
            p.fillRect(swatch, Qt::black);
            p.fillRect(swatch.adjusted(1, 1, -1, -1), fonts::FromColorRef(Value(work_, row)));
        } else {
            const std::int32_t v = Value(work_, row);
            QString t;
            if (row == 6)
                t = v == 0 ? QStringLiteral("細い") : v == 1 ? QStringLiteral("普通") : QStringLiteral("太い");
            else
                t = v == 0 ? QStringLiteral("しない") : QStringLiteral("する");
            TextAt(p, rect.left() + 2, rect.top() + 2, t, Qt::black);
        }
    });

    okButton = new QPushButton(QStringLiteral("決 定"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(52, 212, 75, 25);
    okButton->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette p1 = okButton->palette();
    p1.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    okButton->setPalette(p1);
    cancelButton = new QPushButton(QStringLiteral("中 止"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(132, 212, 75, 25);
    cancelButton->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette p2 = cancelButton->palette();
    p2.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    cancelButton->setPalette(p2);
    connect(okButton, &QPushButton::clicked, this, &GraphColoursDialog::storeSettings);
    connect(cancelButton, &QPushButton::clicked, this, &ChildWindow::closeWindow);

    work_ = context_.sys().Graph;
}

void GraphColoursDialog::firstShown() {
    // Taken again here so that settings changed after construction are what the grid starts from.
    work_ = context_.sys().Graph;
    settingsGrid->viewport()->update();
}

bool GraphColoursDialog::eventFilter(QObject* watched, QEvent* event) {
    // Presses are caught on the viewport, which is where the grid receives mouse input.
    if (watched == settingsGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            // A click on a data cell makes it current; a fixed cell does nothing.
            for (int row = settingsGrid->fixedRows(); row < settingsGrid->rowCount(); ++row)
                for (int col = settingsGrid->fixedCols(); col < settingsGrid->colCount(); ++col)
                    if (settingsGrid->cellRect(col, row).contains(me->position().toPoint())) {
                        settingsGrid->setCurrentCell(col, row);
                        changeCurrentValue();
                        // Returning true consumes the press, so the grid's own handling does not
                        // also act on it; presses outside the data cells go on to ChildWindow.
                        return true;
                    }
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

void GraphColoursDialog::changeCurrentValue() {
    const int row = settingsGrid->row();
    // Rows outside 1 to 9 are ignored, which keeps Value inside its table.
    if (row < 1 || row > 9) return;
    if (IsColourRow(row)) {
        // The dialog opens with the colour last chosen in it, not the row's.
        QColor c = lastChosen_;
        // If the colour dialog is cancelled, both the row's value and lastChosen_ stay unchanged.
        if (!context_.dialogs().ChooseColor(this, c)) return;
        lastChosen_ = c;
        Value(work_, row) = fonts::ToColorRef(c);
    } else if (row == 6) {
        std::int32_t& v = Value(work_, row);
        // The width cycles 0, 1, 2, 0: for example, 2 becomes 3 % 3 = 0.
        v = (v + 1) % 3;
        // A negative stored value gives a negative remainder (-2 becomes -1), which is reset to 0.
        if (v < 0) v = 0;
    } else {
        std::int32_t& v = Value(work_, row);
        // Any nonzero value counts as on and becomes 0.
        v = v == 0 ? 1 : 0;
    }
    settingsGrid->viewport()->update();
}

void GraphColoursDialog::storeSettings() {
    // The copy is written before closing, so listeners to either notice read the new values.
    context_.sys().Graph = work_;
    closeWindow();
    emit coloursChanged();
    // coloursChanged reaches this dialog's own listeners; the context call announces the change
    // through the shared context.
    context_.announceGraphColours();
}

}  // namespace solbeck
