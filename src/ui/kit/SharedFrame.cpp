#include "ui/kit/SharedFrame.h"

#include "ui/kit/PaintCache.h"

#include <QByteArray>
#include <algorithm>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPainter>

namespace {

struct Frame
{
    QByteArray kind;
    quint64 look;
    QSize size;
    qreal dpr;
    QImage picture;
};

// A page shows cards of one size (a resize passes through many), in a few
// looks each: a few pictures are enough, the oldest go first. A card of
// 350 x 240 points is 0.3 MB a picture at 1x.
constexpr int keptFrames = 16;

} // namespace

void paintSharedFrame(QPainter& painter, QSize size, const char* kind, quint64 look,
                      const std::function<void(QPainter&)>& paint)
{
    static QList<Frame> frames;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QSize pixels = (QSizeF(size) * dpr).toSize();
    if (pixels.isEmpty())
        return;
    auto it = std::find_if(frames.begin(), frames.end(), [&](const Frame& frame) {
        return frame.look == look && frame.size == size && frame.dpr == dpr && frame.kind == kind;
    });
    if (it == frames.end()) {
        QImage picture = blankPicture(pixels, dpr);
        QPainter on(&picture);
        paint(on);
        on.end();
        if (frames.size() >= keptFrames)
            frames.removeFirst();
        frames.append(Frame{QByteArray(kind), look, size, dpr, std::move(picture)});
        it = frames.end() - 1;
    } else if (it != frames.end() - 1) {
        // The most recent last: the oldest goes first.
        Frame frame = std::move(*it);
        frames.erase(it);
        frames.append(std::move(frame));
        it = frames.end() - 1;
    }
    painter.drawImage(QPointF(0, 0), it->picture);
}
