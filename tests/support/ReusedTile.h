#pragma once

#include "ui/blocks/ProgressTrack.h"
#include "ui/blocks/VisibleTilesView.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/ElidedLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QRect>
#include <QStringList>
#include <QWidget>

// Helpers of the tests that a tile reused for another record (a card that
// left the view of a list, refilled) is the tile a new one would be.

// What a tile shows, child by child, as lines of text: names, tool tips,
// state, texts, colours and symbols of the kit's widgets.
inline QStringList describedTile(const QWidget& tile)
{
    QList<const QWidget*> widgets{&tile};
    for (const QWidget* child : tile.findChildren<QWidget*>())
        widgets.append(child);
    QStringList out;
    for (const QWidget* w : std::as_const(widgets)) {
        QString line = QString::fromLatin1(w->metaObject()->className()) + u'|' + w->objectName() + u'|'
                     + w->accessibleName() + u'|' + w->accessibleDescription() + u'|' + w->toolTip() + u'|'
                     + QString::number(w->isEnabled()) + QString::number(w->isVisibleTo(&tile))
                     + QString::number(w->focusPolicy());
        if (auto* label = qobject_cast<const QLabel*>(w))
            line += u'|' + label->text() + u'|' + label->palette().color(QPalette::WindowText).name();
        if (auto* label = qobject_cast<const ElidedLabel*>(w))
            line += u'|' + label->text() + u'|' + label->color().name();
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            line += u'|' + button->text();
        if (auto* chip = qobject_cast<const CapsuleBadge*>(w))
            line += u'|' + chip->text() + u'|' + chip->foreground().name(QColor::HexArgb) + u'|'
                  + chip->background().name(QColor::HexArgb) + u'|' + chip->symbol().value_or(QString());
        if (auto* track = qobject_cast<const ProgressTrack*>(w))
            line += u'|' + QString::number(track->fraction()) + u'|' + QString::number(track->fillRect().width());
        out.append(line);
    }
    return out;
}

// Where two pictures differ (all of the first for another size).
inline QRect differingArea(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.rect();
    QRect area;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// A grid of tiles shown in a page of 1000 x 700 that scrolls it, with the
// focus on none of its tiles.
struct GridPage
{
    QScrollArea page;

    explicit GridPage(VisibleTilesView* grid)
    {
        page.setWidgetResizable(true);
        page.setWidget(grid);
        page.resize(1000, 700);
        page.show();
    }
};

// The tiles of `view` now, to tell later which of them it still has.
inline QList<QPointer<QWidget>> tilesNow(const VisibleTilesView& view)
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QList<QPointer<QWidget>> tiles;
    for (QWidget* tile : view.tiles())
        tiles.append(tile);
    return tiles;
}

// How many tiles of `view` are among `before`.
inline qsizetype tilesKept(const VisibleTilesView& view, const QList<QPointer<QWidget>>& before)
{
    qsizetype kept = 0;
    for (QWidget* tile : view.tiles())
        kept += before.contains(tile);
    return kept;
}

// The pointer comes over `tile`.
inline void enterTile(QWidget& tile)
{
    QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), tile.mapToGlobal(QPointF(20, 20)));
    QApplication::sendEvent(&tile, &enter);
}

// What a tile shows and how it looks, laid out (as before the next paint)
// with the focus on none of its parts. Nothing else happens meanwhile: no
// animation moves on.
struct TileLook
{
    QStringList parts;
    QImage picture;
};

inline TileLook lookOf(QWidget& tile)
{
    if (QWidget* focus = QApplication::focusWidget())
        focus->clearFocus();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return {describedTile(tile), tile.grab().toImage()};
}

// Two tiles look alike: every child, and pixel for pixel.
#define COMPARE_LOOKS(reused, fresh)                                                                      \
    do {                                                                                                  \
        const TileLook& a = (reused);                                                                     \
        const TileLook& b = (fresh);                                                                      \
        QCOMPARE(a.parts.size(), b.parts.size());                                                         \
        for (qsizetype part = 0; part < b.parts.size(); ++part)                                           \
            QCOMPARE(a.parts.at(part), b.parts.at(part));                                                 \
        const QRect differing = differingArea(a.picture, b.picture);                                      \
        QVERIFY2(differing.isEmpty(), qPrintable(QStringLiteral("pixels differ in (%1, %2) %3 x %4")      \
                                                     .arg(differing.x())                                  \
                                                     .arg(differing.y())                                  \
                                                     .arg(differing.width())                              \
                                                     .arg(differing.height())));                          \
    } while (false)
