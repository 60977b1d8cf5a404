#pragma once
// A panel used as a label or as a value box: a caption centred in a bevelled
// box, with its own font, text colour and background, placed at absolute
// client pixels. A caption wider than the panel's given width widens the panel
// to the right, so that it always shows whole.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <span>
#include <vector>

namespace solbeck {

class LabelPanel : public QFrame {
    Q_OBJECT
public:
    enum class Bevel { None, RaisedInner, LoweredBoth, Lowered, Raised };

    LabelPanel(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
               const QColor& textColor = Qt::black, Bevel bevel = Bevel::RaisedInner,
               const QColor& background = QColor());

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }
    // The width the layout gave the panel; it is never narrower.
    int givenWidth() const { return givenWidth_; }
    void setTextColor(const QColor& c);
    QColor textColor() const { return text_; }
    // Horizontal placement of the caption (centred by default).
    void setAlignment(Qt::Alignment a);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void fitCaption();

    int givenWidth_;
    QString caption_;
    QColor text_;
    QColor background_;  // invalid: the button face
    Bevel bevel_;
    Qt::Alignment align_ = Qt::AlignCenter;
};

// The width a text needs in a panel or label: the text's width in the font and
// the margins beside it, but never less than givenWidth. A stand-in font wider
// than the one the layout was made for thus widens the panel instead of
// cutting its text.
int FittingWidth(const QFont& font, const QString& text, int givenWidth);

// A horizontal bevel line (separator), 2 pixels high.
QFrame* MakeBevelLine(QWidget* parent, const QRect& geometry);

// The band of sums at the top of the newer windows: label and value pairs,
// perRow to a row, rows 30 pixels apart from (8, 8). A label is a blue caption
// on a raised bevel; a value is right-aligned bold text on white, empty until
// the window fills it.
struct BandPair {
    const char* labelName;
    const char* caption;  // UTF-8
    const char* valueName;
    LabelPanel** value;   // where the window keeps the value panel
};
struct BandLook {
    int labelWidth;
    int valueWidth;
    int perRow;
    int valuePixels;  // the value font's pixel size
};
void MakeLabelValueBand(QWidget* parent, std::span<const BandPair> pairs, const BandLook& look);

}  // namespace solbeck
