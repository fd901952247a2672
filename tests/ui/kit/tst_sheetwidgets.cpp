/*
 * Checks the parts a sheet is built from: its header, its primary button and the network badge.
 * The Sheet fixture puts header, fields and button into one shown dialog, because the keys under
 * test are pressed in a field and have to take effect elsewhere: Escape at the header, Return at
 * the button. Those tests first wait for the dialog to become active and then set the focus. The
 * others build a single widget and question it directly.
 */
#include "ui/kit/AppFont.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PrimaryActionButton.h"
#include "ui/kit/SheetHeader.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Handed to the header and the button, and compared with displayedColors() to tell the normal look
// from the flat one.
const QList<QColor> gradient = {QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)};

// A sheet with a header, a line field, a multi-line field and the primary button.
struct Sheet
{
    // The dialog owns the widgets below: adding them to its layout makes them its children, so
    // they are deleted with it and the pointers must not be used after that.
    QDialog dialog;
    SheetHeader* header;
    QLineEdit* field;
    QPlainTextEdit* notes;
    PrimaryActionButton* button;

    Sheet()
    {
        // The layout is set on the dialog first, so each addWidget below gives its widget the
        // dialog as parent at once. The header and the button are built without a parent and meet
        // their dialog only then.
        auto* column = new QVBoxLayout(&dialog);
        header = new SheetHeader(QStringLiteral("Add Contact"), QStringLiteral("Save a number"),
                                 QStringLiteral("person.crop.circle.badge.plus"), gradient);
        field = new QLineEdit;
        notes = new QPlainTextEdit;
        button = new PrimaryActionButton(QStringLiteral("Save Contact"), QStringLiteral("Saving…"),
                                         QStringLiteral("checkmark"), gradient);
        column->addWidget(header);
        column->addWidget(field);
        column->addWidget(notes);
        column->addWidget(button);
        dialog.show();
        // Only asks for activation, which the window system grants later; hence the
        // qWaitForWindowActive in the tests that type.
        dialog.activateWindow();
    }
};
} // namespace

class TestSheetWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }

    // A QDialog rejects itself on Escape. That rejected stays at 0 shows the header got the key
    // first and turned it into closeRequested. Nothing here is connected to that signal, so the
    // dialog stays open and the same can be tried from the multi-line field.
    void escapeClosesThroughTheHeader()
    {
        Sheet sheet;
        QVERIFY(QTest::qWaitForWindowActive(&sheet.dialog, PellixTest::patienceMs));
        QSignalSpy close(sheet.header, &SheetHeader::closeRequested);
        QSignalSpy rejected(&sheet.dialog, &QDialog::rejected);
        sheet.field->setFocus();
        QTest::keyClick(sheet.field, Qt::Key_Escape);
        QCOMPARE(close.size(), 1);
        QCOMPARE(rejected.size(), 0);
        sheet.notes->setFocus();
        QTest::keyClick(sheet.notes, Qt::Key_Escape);
        QCOMPARE(close.size(), 2);
    }

    void closeButton()
    {
        SheetHeader header(QStringLiteral("Title"), QStringLiteral("Subtitle"), QStringLiteral("xmark"), gradient);
        QSignalSpy close(&header, &SheetHeader::closeRequested);
        IconButton* button = header.closeButton();
        QCOMPARE(button->objectName(), QStringLiteral("sheetCloseButton"));
        QCOMPARE(button->accessibleName(), QStringLiteral("Close"));
        QCOMPARE(button->size(), QSize(28, 28));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(close.size(), 1);
        QCOMPARE(header.title(), QStringLiteral("Title"));
        QCOMPARE(header.subtitle(), QStringLiteral("Subtitle"));
    }

    void returnSubmitsFromALineField()
    {
        Sheet sheet;
        QVERIFY(QTest::qWaitForWindowActive(&sheet.dialog, PellixTest::patienceMs));
        QSignalSpy clicked(sheet.button, &QAbstractButton::clicked);
        sheet.field->setFocus();
        QTest::keyClick(sheet.field, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
        // Return and the keypad's Enter are different key codes, so each is tried, and each must
        // click the button exactly once.
        QTest::keyClick(sheet.field, Qt::Key_Enter);
        QCOMPARE(clicked.size(), 2);
        // A multi-line field keeps Return for its line breaks.
        sheet.notes->setFocus();
        QTest::keyClick(sheet.notes, Qt::Key_Return);
        QCOMPARE(clicked.size(), 2);
        // The line break proves that the key reached the editor, and was not merely kept from the
        // button.
        QCOMPARE(sheet.notes->toPlainText(), QStringLiteral("\n"));
    }

    void busyButtonIgnoresClicksAndReturn()
    {
        Sheet sheet;
        QVERIFY(QTest::qWaitForWindowActive(&sheet.dialog, PellixTest::patienceMs));
        PrimaryActionButton* button = sheet.button;
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QCOMPARE(button->displayedTitle(), QStringLiteral("Save Contact"));
        QCOMPARE(button->displayedColors(), gradient);

        // Busy changes title, accessible name, colours and enabled state together. With the button
        // disabled, neither the click nor Return in the field may give a clicked signal, so one
        // action cannot be submitted twice.
        button->setBusy(true);
        QCOMPARE(button->displayedTitle(), QStringLiteral("Saving…"));
        QCOMPARE(button->accessibleName(), QStringLiteral("Saving…"));
        // Two equal colours rather than one: the list keeps the gradient's form and paints as a
        // flat fill.
        QCOMPARE(button->displayedColors(), QList<QColor>({Palette::slate400, Palette::slate400}));
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        sheet.field->setFocus();
        QTest::keyClick(sheet.field, Qt::Key_Return);
        QCOMPARE(clicked.size(), 0);

        // The normal title and gradient come back without being set again, and the next click
        // counts, the first one to do so in this test.
        button->setBusy(false);
        QCOMPARE(button->displayedTitle(), QStringLiteral("Save Contact"));
        QCOMPARE(button->displayedColors(), gradient);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
    }

    void notEnabledButtonKeepsItsTitleOnFlatSlate()
    {
        PrimaryActionButton button(QStringLiteral("Save"), QStringLiteral("Saving…"), QStringLiteral("checkmark"), gradient);
        button.show();
        // Unlike setBusy, this leaves the title alone: the action is unavailable, not under way.
        button.setActionEnabled(false);
        QCOMPARE(button.displayedTitle(), QStringLiteral("Save"));
        QCOMPARE(button.displayedColors(), QList<QColor>({Palette::slate400, Palette::slate400}));
        QSignalSpy clicked(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicked.size(), 0);
        // Flat #94A3B8 across the whole button.
        const QImage image = button.grab().toImage();
        // Sampled near both ends, where the gradient's two colours would differ most, and at half
        // height, away from the corners. Four pixels in from the side also keeps clear of the
        // title.
        QCOMPARE(image.pixelColor(4, button.height() / 2), QColor(0x94, 0xA3, 0xB8));
        QCOMPARE(image.pixelColor(button.width() - 4, button.height() / 2), QColor(0x94, 0xA3, 0xB8));
    }

    // The numbers differ only in their third digit, so that digit alone decides the row: 077, 071,
    // 078 and 075 each have a name and colour, while 073 is not known and falls back to "Other" in
    // grey.
    void networkBadge_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        QTest::newRow("Dialog") << "0771234567" << "Dialog" << QColor(0xDC, 0x26, 0x26);
        QTest::newRow("Mobitel") << "0711234567" << "Mobitel" << QColor(0x16, 0xA3, 0x4A);
        QTest::newRow("Hutch") << "0781234567" << "Hutch" << QColor(0xEA, 0x58, 0x0C);
        QTest::newRow("Airtel") << "0751234567" << "Airtel" << QColor(0x7C, 0x3A, 0xED);
        QTest::newRow("unknown prefix") << "0731234567" << "Other" << QColor(0x64, 0x74, 0x8B);
    }
    void networkBadge()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QColor, color);
        // The braces matter: with parentheses this line would declare a function taking a
        // MobileNetwork called number.
        NetworkBadge badge{MobileNetwork(number)};
        QCOMPARE(badge.text(), name);
        QCOMPARE(badge.foreground(), color);
        QColor tint = color;
        // QColor keeps 16 bits per channel and compares them exactly, so the tint is made from the
        // fraction 0.10; the nearby 8-bit alpha of 26 out of 255 would not be equal.
        tint.setAlphaF(0.10f);
        QCOMPARE(badge.background(), tint);
    }
};

QTEST_MAIN(TestSheetWidgets)
#include "tst_sheetwidgets.moc"
