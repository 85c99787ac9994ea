// Keeping windows on the screen: the arithmetic, on a 1280 × 900 desktop
// with a 30-pixel panel at the top.
#include <gtest/gtest.h>

#include "qmpan/screen_fit.h"

namespace {

const QRect Desktop(0, 30, 1280, 870);

TEST(FitInside, LeavesAFrameThatFitsAndPullsBackOneThatDoesNot) {
    EXPECT_EQ(qmpan::fitInside(QRect(100, 100, 800, 600), Desktop), QRect(100, 100, 800, 600));
    // Left on a second monitor to the right that is gone now.
    EXPECT_EQ(qmpan::fitInside(QRect(1900, 200, 800, 600), Desktop), QRect(480, 200, 800, 600));
    // Above the top and left of the screen.
    EXPECT_EQ(qmpan::fitInside(QRect(-300, -50, 800, 600), Desktop), QRect(0, 30, 800, 600));
    // Saved on a larger screen (or at a smaller scale): shrunk, then moved in.
    EXPECT_EQ(qmpan::fitInside(QRect(200, 300, 1600, 1200), Desktop), Desktop);
    EXPECT_EQ(qmpan::fitInside(QRect(900, 500, 1000, 500), Desktop), QRect(280, 400, 1000, 500));
}

TEST(CentredFrame, TakesThePreferredSizeOrWhatTheScreenHasRoomFor) {
    EXPECT_EQ(qmpan::centredFrame(QSize(960, 680), Desktop), QRect(160, 125, 960, 680));
    // 1280 × 900 at scale 1.5 offers 853 × 580 logical pixels below the panel.
    const QRect scaled(0, 20, 853, 580);
    EXPECT_EQ(qmpan::centredFrame(QSize(960, 680), scaled), scaled);
}

TEST(FrameBeside, OpensNextToThePalaceAndStaysOnScreen) {
    const QSize detail(540, 500);
    // Room on the right: just right of the palace, its top level with it.
    EXPECT_EQ(qmpan::frameBeside(QRect(200, 150, 150, 140), detail, Desktop), QRect(356, 150, 540, 500));
    // No room on the right: left of it.
    EXPECT_EQ(qmpan::frameBeside(QRect(800, 150, 150, 140), detail, Desktop), QRect(254, 150, 540, 500));
    // A palace low on the screen: the window is lifted to end at the bottom.
    EXPECT_EQ(qmpan::frameBeside(QRect(200, 700, 150, 140), detail, Desktop), QRect(356, 400, 540, 500));
    // Room on neither side: against the edge of the side with more room.
    EXPECT_EQ(qmpan::frameBeside(QRect(500, 150, 150, 140), QSize(700, 500), Desktop), QRect(580, 150, 700, 500));
    EXPECT_EQ(qmpan::frameBeside(QRect(700, 150, 150, 140), QSize(800, 500), Desktop), QRect(0, 150, 800, 500));
    // Larger than the screen: the screen.
    EXPECT_EQ(qmpan::frameBeside(QRect(700, 150, 150, 140), QSize(2000, 1000), Desktop), Desktop);
}

}  // namespace
