#pragma once
// What the drawn graphs of the newer windows share: a widget whose painting
// is the window's own function, and the core's graph shapes on a painter.
#include <QRect>
#include <QWidget>
#include <functional>

#include "core/graphs/BalanceGraph.h"

class QPainter;

namespace solbeck {

class PaintArea : public QWidget {
public:
    PaintArea(QWidget* parent, std::function<void(QPainter&)> paint);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::function<void(QPainter&)> paint_;
};

QRect ToRect(const graphs::GraphRect& r);
void DrawLine(QPainter& p, const graphs::GraphLine& l);
// A label with its top at its Y, in the painter's font.
void DrawLabel(QPainter& p, const graphs::GraphLabel& label);

}  // namespace solbeck
