#pragma once
// A panel used as a label or as a value box: a caption centred in a bevelled
// box, with its own font, text colour and background, placed at absolute
// client pixels.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>

namespace solbeck {

class LabelPanel : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { None, RaisedInner, LoweredBoth, Lowered, Raised };

    LabelPanel(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
               const QColor& textColor = Qt::black, Bevel bevel = Bevel::RaisedInner,
               const QColor& background = QColor());

    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    void SetTextColor(const QColor& c);
    // Horizontal placement of the caption (centred by default).
    void SetAlignment(Qt::Alignment a);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    QColor text_;
    QColor background_;  // invalid: the button face
    Bevel bevel_;
    Qt::Alignment align_ = Qt::AlignCenter;
};

// A horizontal bevel line (separator), 2 pixels high.
QFrame* MakeBevelLine(QWidget* parent, const QRect& geometry);

}  // namespace solbeck
