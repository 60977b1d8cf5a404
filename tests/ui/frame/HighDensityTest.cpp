// On a screen of pixel ratio 1.5 or 2 the tree pictures, the window icons and
// the balance faces are drawn at the screen's resolution, not blown up.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QtMath>

#include "ui/frame/TreeIcons.h"
#include "ui/widgets/FaceImages.h"

using namespace solbeck;

namespace {

QImage Argb(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// The 16-pixel picture enlarged to the size of the sharp one.
QImage BlownUp(const QPixmap& small, QSize size, Qt::TransformationMode mode) {
    return small.toImage().scaled(size, Qt::IgnoreAspectRatio, mode).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void ExpectDrawnFor(const QPixmap& sharp, const QPixmap& plain, qreal ratio, const std::string& what) {
    const int side = qCeil(16 * ratio);
    EXPECT_EQ(sharp.size(), QSize(side, side)) << what;
    EXPECT_DOUBLE_EQ(sharp.devicePixelRatio(), ratio) << what;
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(16, 16)) << what;
    EXPECT_NE(Argb(sharp), BlownUp(plain, sharp.size(), Qt::FastTransformation)) << what;
    EXPECT_NE(Argb(sharp), BlownUp(plain, sharp.size(), Qt::SmoothTransformation)) << what;
}

}  // namespace

TEST(HighDensity, PicturesAreDrawnAtTheScreensPixelRatio) {
    for (qreal ratio : {1.5, 2.0}) {
        for (int i = 0; i < kTreeIconCount; ++i) {
            const std::string what = "tree picture " + std::to_string(i) + " at " + std::to_string(ratio);
            ExpectDrawnFor(TreePixmap(i, ratio), TreePixmap(i, 1.0), ratio, what);
            // The icon the tree and the window frames take, asked for at that ratio.
            const QPixmap fromIcon = TreeIcon(i).pixmap(QSize(16, 16), ratio);
            EXPECT_EQ(fromIcon.size(), QSize(qCeil(16 * ratio), qCeil(16 * ratio))) << what;
            EXPECT_NE(Argb(fromIcon), BlownUp(TreePixmap(i, 1.0), fromIcon.size(), Qt::FastTransformation)) << what;
        }
        for (int face = 0; face < 5; ++face)
            ExpectDrawnFor(FaceImage(face, ratio), FaceImage(face, 1.0), ratio,
                           "face " + std::to_string(face) + " at " + std::to_string(ratio));
    }
    // On an ordinary screen nothing changes: 16 x 16 device pixels.
    EXPECT_EQ(TreePixmap(6).size(), QSize(16, 16));
    EXPECT_EQ(FaceImage(0).size(), QSize(16, 16));
    EXPECT_EQ(Argb(TreeIcon(6).pixmap(16, 16)), Argb(TreePixmap(6, 1.0)));
    // A window icon of any size is drawn at that size.
    EXPECT_EQ(TreeIcon(6).pixmap(48, 48).size(), QSize(48, 48));
}
