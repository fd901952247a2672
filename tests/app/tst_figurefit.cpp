// The tiles and rings that show a count from the server, given a large
// account's figure at their smallest width: the figure is drawn whole inside
// the place it is painted in, the tile asks for no more width than with a
// small figure, and its accessible name still reads the figure in full.
#include "pages/admin/SeatsCard.h"
#include "pages/admin/SystemUserFigures.h"
#include "pages/admin/UserStatTile.h"
#include "pages/contacts/ContactStatistics.h"
#include "pages/contacts/ContactStatsRow.h"
#include "pages/groups/GroupStatTile.h"
#include "pages/sender_ids/SenderSummaryTile.h"
#include "pages/shared/StatusRing.h"
#include "pages/shared/StatusTile.h"
#include "support/shell/PageFit.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/TabularText.h"

#include <QLabel>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { GroupTile, UserTile, SenderTile, SeatsRing, StatusCount, ContactsTotal, ContactsByNetwork, RingCaption };

struct Subject {
    std::unique_ptr<QWidget> widget;
    std::function<void(qint64)> set;
    // Whether the figure is drawn whole inside the width it is painted in
    // (by default: the labels showing it).
    std::function<bool(const QString&)> fitsWhole;
    // The element whose accessible name reads the figure.
    QWidget* named = nullptr;
};

// Whether the child labels showing `text` (one at least) show all of it.
bool labelShowsWhole(const QWidget* tile, const QString& text)
{
    int shown = 0;
    for (const QWidget* child : tile->findChildren<QWidget*>()) {
        const auto* shrinking = qobject_cast<const ShrinkingLabel*>(child);
        const auto* plain = qobject_cast<const QLabel*>(child);
        if ((shrinking && shrinking->text() == text) || (plain && plain->text() == text)) {
            if (!PageFit::showsWholeText(child))
                return false;
            ++shown;
        }
    }
    return shown > 0;
}

Subject make(Kind kind)
{
    Subject subject;
    switch (kind) {
    case Kind::GroupTile: {
        auto* tile = new GroupStatTile(u"Numbers across groups"_s, u"phone.fill"_s, Palette::indigo600);
        subject.widget.reset(tile);
        subject.set = [tile](qint64 value) { tile->setValue(formatInteger(value)); };
        break;
    }
    case Kind::UserTile: {
        auto* tile = new UserStatTile(u"Active"_s, u"person.fill"_s, Palette::indigo600);
        subject.widget.reset(tile);
        subject.set = [tile](qint64 value) { tile->setValue(value); };
        break;
    }
    case Kind::SenderTile: {
        auto* tile = new SenderSummaryTile(u"Active"_s, 0, SenderStatus::Active);
        subject.widget.reset(tile);
        subject.set = [tile](qint64 value) { tile->setValue(value); };
        break;
    }
    case Kind::SeatsRing: {
        auto* card = new SeatsCard;
        subject.widget.reset(card);
        subject.set = [card](qint64 value) { card->setUserCount(value); };
        subject.fitsWhole = [card](const QString&) {
            return QFontMetricsF(card->ringTextFont()).horizontalAdvance(card->ringText()) <= SeatsCard::ringHoleWidth();
        };
        break;
    }
    case Kind::StatusCount: {
        auto* tile = new StatusTile(DeliveryStatus::Delivered);
        subject.widget.reset(tile);
        subject.set = [tile](qint64 value) { tile->setFigures(value, value); };
        subject.fitsWhole = [tile](const QString& figure) {
            return tabularTextWidth(figure, QFontMetricsF(tile->countFont())) <= tile->countRoom();
        };
        break;
    }
    case Kind::ContactsTotal:
    case Kind::ContactsByNetwork: {
        auto* row = new ContactStatsRow;
        subject.widget.reset(row);
        const bool total = kind == Kind::ContactsTotal;
        subject.set = [row, total](qint64 value) {
            row->setStatistics(total ? ContactStatistics{.total = value}
                                     : ContactStatistics{.total = 5 * value, .byNetwork = {value, value, value, value, value}});
        };
        subject.named = row->findChild<QWidget*>(total ? u"totalContactsCard"_s : u"networkStat:Other"_s);
        break;
    }
    case Kind::RingCaption: {
        auto* ring = new StatusRing;
        subject.widget.reset(ring);
        // The pointer rests on the status: the hole names it with its count.
        subject.set = [ring](qint64 value) {
            const DeliveryStatus status(DeliveryStatus::Undelivered);
            ring->setFigures({{status.rawValue(), value}}, value, value, 0);
            ring->entryEntered(status);
        };
        subject.fitsWhole = [ring](const QString&) {
            return QFontMetricsF(ring->centreCaptionFont()).horizontalAdvance(ring->centreCaptionText())
                <= StatusRing::centreHoleWidth();
        };
        break;
    }
    }
    if (!subject.named)
        subject.named = subject.widget.get();
    if (!subject.fitsWhole)
        subject.fitsWhole = [widget = subject.widget.get()](const QString& figure) { return labelShowsWhole(widget, figure); };
    return subject;
}

// Shows the widget at `width` (no less than its minimum) and lets its layout settle.
void showAtWidth(QWidget* widget, int width)
{
    widget->resize(std::max(width, widget->minimumSizeHint().width()), widget->sizeHint().height());
    widget->show();
    PageFit::settleLayouts();
}

} // namespace

class tst_figurefit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }

    void longFigureFitsAtTheSmallestWidth_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<qint64>("figure");
        QTest::addColumn<QString>("shown");
        // The narrowest each has on its page (the status tiles: three beside the
        // ring in a section just wide enough for that).
        QTest::addColumn<int>("width");
        QTest::newRow("groups tile") << Kind::GroupTile << qint64(4733346) << u"4,733,346"_s << 150;
        QTest::newRow("users tile") << Kind::UserTile << qint64(2147483647) << u"2,147,483,647"_s << 170;
        QTest::newRow("sender IDs tile") << Kind::SenderTile << qint64(4733346) << u"4,733,346"_s << 138;
        QTest::newRow("seats ring") << Kind::SeatsRing << qint64(100000) << seatsRingText(100000) << 300;
        QTest::newRow("contacts total") << Kind::ContactsTotal << qint64(12345678) << u"12,345,678"_s << 650;
        QTest::newRow("contacts by network") << Kind::ContactsByNetwork << qint64(400000) << u"400,000"_s << 650;
        QTest::newRow("status ring's hole") << Kind::RingCaption << qint64(4733346) << u"4,733,346"_s << 280;
        QTest::newRow("status count") << Kind::StatusCount << qint64(4733346) << u"4,733,346"_s << 166;
    }

    void longFigureFitsAtTheSmallestWidth()
    {
        QFETCH(Kind, kind);
        QFETCH(qint64, figure);
        QFETCH(QString, shown);
        QFETCH(int, width);
        Subject subject = make(kind);
        subject.set(7);
        showAtWidth(subject.widget.get(), width);
        const int shortMinimum = subject.widget->minimumSizeHint().width();

        subject.set(figure);
        PageFit::settleLayouts();
        QCOMPARE(subject.widget->minimumSizeHint().width(), shortMinimum);
        showAtWidth(subject.widget.get(), width);
        QVERIFY2(subject.fitsWhole(shown), qPrintable(shown + u" is cut at width "_s
                                                      + QString::number(subject.widget->width())));
        QVERIFY2(subject.named->accessibleName().contains(shown), qPrintable(subject.named->accessibleName()));
    }

    // An ordinary figure keeps the tile's full font.
    void shortFigureKeepsItsSize()
    {
        GroupStatTile tile(u"Groups"_s, u"person.3.fill"_s, Palette::indigo600);
        tile.setValue(u"6"_s);
        showAtWidth(&tile, 150);
        const auto* value = tile.findChild<ShrinkingLabel*>(u"value"_s);
        QVERIFY(value);
        QCOMPARE(value->shownFont().pixelSize(), uiFont(22, QFont::Bold).pixelSize());
    }
};

QTEST_MAIN(tst_figurefit)
#include "tst_figurefit.moc"
