#include "support/HeroSurface.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"

#include <QPainter>
#include <QTest>

namespace {

QFont badgeFont(const QString& name)
{
    if (name == u"hero") {
        QFont font = uiFont(11, QFont::DemiBold);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        return font;
    }
    return uiFont(12);
}

// The badge drawn straight onto the surface, without a widget.
QImage drawnStraight(const CapsuleBadge& badge, const QMargins& padding, qreal dpr)
{
    QImage image = heroSurface(badge.size(), dpr);
    QPainter painter(&image);
    CapsuleBadge::paint(painter, QRectF(badge.rect()), badge.text(), badge.font(), badge.foreground(),
                        badge.background(), padding, badge.symbol());
    return image;
}

// The badge widget painted onto the surface, as it is over the animation.
QImage painted(CapsuleBadge& badge, qreal dpr)
{
    QImage image = heroSurface(badge.size(), dpr);
    badge.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

class TestCapsuleBadge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAppFonts(); }

    // Painted with its kept capsule and text layout, the badge leaves on the
    // opaque surface under it the very pixels of the badge drawn straight,
    // and shows each change of its text, colours, symbol or size at once.
    void paintsWhatItDrawsStraight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("withSymbol");
        QTest::addColumn<qreal>("dpr");
        for (const qreal dpr : {1.0, 2.0}) {
            const QByteArray x = dpr == 1 ? " 1x" : " 2x";
            QTest::newRow("hero badge" + x) << QStringLiteral("UNDER CONSTRUCTION") << "hero" << true << dpr;
            QTest::newRow("plain chip" + x) << QStringLiteral("Delivered") << "chip" << false << dpr;
        }
    }

    void paintsWhatItDrawsStraight()
    {
        QFETCH(QString, text);
        QFETCH(QString, font);
        QFETCH(bool, withSymbol);
        QFETCH(qreal, dpr);
        const QMargins padding(16, 6, 16, 6);
        CapsuleBadge badge(text, badgeFont(font), QColor(0xFCD34D), QColor(255, 255, 255, 13), padding,
                           withSymbol ? std::optional<QString>(QStringLiteral("hammer")) : std::nullopt);
        badge.resize(badge.sizeHint());
        QCOMPARE(painted(badge, dpr), drawnStraight(badge, padding, dpr));
        QCOMPARE(painted(badge, dpr), drawnStraight(badge, padding, dpr)); // from what it kept

        badge.setText(text + QStringLiteral(" SOON"));
        badge.resize(badge.sizeHint());
        QCOMPARE(painted(badge, dpr), drawnStraight(badge, padding, dpr));
        badge.setColors(QColor(0x6EE7B7), QColor(16, 185, 129, 40));
        QCOMPARE(painted(badge, dpr), drawnStraight(badge, padding, dpr));
        badge.setSymbol(withSymbol ? std::nullopt : std::optional<QString>(QStringLiteral("sparkles")));
        QCOMPARE(painted(badge, dpr), drawnStraight(badge, padding, dpr));
        badge.resize(badge.width() + 9, badge.height() + 4);
        QCOMPARE(painted(badge, dpr), drawnStraight(badge, padding, dpr));
    }
};

QTEST_MAIN(TestCapsuleBadge)
#include "tst_capsulebadge.moc"
