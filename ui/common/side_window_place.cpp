#include "common/side_window_place.h"

#include <algorithm>
#include <array>
#include <limits>

namespace galvora::ui {

namespace {

constexpr int kGap = 8;  // between the two frames

// `r` moved the least to lie inside `screen` where it can.
QRect kept_on(QRect r, const QRect& screen)
{
    r.moveLeft(std::max(screen.left(), std::min(r.left(), screen.right() - r.width() + 1)));
    r.moveTop(std::max(screen.top(), std::min(r.top(), screen.bottom() - r.height() + 1)));
    return r;
}

long long covered(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

} // namespace

QRect side_window_place(const QRect& main, const QSize& frame, const QRect& screen)
{
    // Each side, level with the main window's top (or its left for below
    // and above), then kept on the screen; the first that does not cover
    // the main window wins, in reading order.
    const std::array<QPoint, 4> sides = {
        QPoint(main.right() + 1 + kGap, main.top()),
        QPoint(main.left() - kGap - frame.width(), main.top()),
        QPoint(main.left(), main.bottom() + 1 + kGap),
        QPoint(main.left(), main.top() - kGap - frame.height()),
    };
    QRect best;
    long long least = std::numeric_limits<long long>::max();
    for (const QPoint& at : sides) {
        const QRect r = kept_on(QRect(at, frame), screen);
        const long long c = covered(r, main);
        if (c == 0) return r;
        if (c < least) {
            least = c;
            best = r;
        }
    }
    // No side has room: the screen's corner that covers the least.
    for (const QPoint& corner : {screen.topLeft(), QPoint(screen.right() - frame.width() + 1, screen.top()),
                                 QPoint(screen.left(), screen.bottom() - frame.height() + 1),
                                 QPoint(screen.right() - frame.width() + 1, screen.bottom() - frame.height() + 1)}) {
        const QRect r = kept_on(QRect(corner, frame), screen);
        if (const long long c = covered(r, main); c < least) {
            least = c;
            best = r;
        }
    }
    return best;
}

} // namespace galvora::ui
