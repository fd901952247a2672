/*
 * Drives the form widgets as a user, an owner and assistive technology would, and checks what they
 * show, draw and report. Fonts are installed once before the tests, as several checks measure text
 * or font sizes. Each test builds its own widgets on the stack, so no widget state passes from one
 * to the next. Inner parts are reached with findChild, drawn colours by grabbing the widget into
 * an image, and the accessible side through AccessibleDriver.
 */
#include "support/AccessibleDriver.h"
#include "ui/kit/AccessibleControl.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/OptionPicker.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SearchField.h"
#include "ui/kit/ShrinkingLabel.h"
#include "ui/kit/SymbolLabel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

class TestFormWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installAppFonts(); }

    // The configuration read ahead (twice here) is waited for, and the
    // application's font is set as without it.
    void fontsPreparedAhead()
    {
        QApplication::setFont(QFont());
        prepareAppFonts();
        prepareAppFonts();
        installAppFonts();
        QCOMPARE(QApplication::font().family(), uiFontFamily());
        // pixelSize() is -1 for a font sized in points, so this also checks that the size is set
        // in pixels.
        QCOMPARE(QApplication::font().pixelSize(), 13);
    }

    void fieldLabelShowsOnlyWhatItIsGiven()
    {
        FormFieldLabel plain(QStringLiteral("Sender ID"));
        QCOMPARE(plain.title(), QStringLiteral("Sender ID"));
        QVERIFY(!plain.hint());
        // Without a symbol name no symbol child is created at all, not even an empty one that
        // would take up room.
        QVERIFY(!plain.findChild<SymbolLabel*>());

        FormFieldLabel full(QStringLiteral("Phone"), QStringLiteral("phone.fill"), QStringLiteral("07XXXXXXXX"));
        QCOMPARE(full.hint(), QStringLiteral("07XXXXXXXX"));
        QCOMPARE(full.findChild<SymbolLabel*>()->symbol(), QStringLiteral("phone.fill"));
        // Texts are never read as markup.
        FormFieldLabel markup(QStringLiteral("<b>Name</b>"));
        // Looked up by object name, so renaming the title label means changing this line. A QLabel
        // left at its default text format would guess from the tags that this is rich text.
        QCOMPARE(markup.findChild<QLabel*>(QStringLiteral("fieldLabelTitle"))->textFormat(), Qt::PlainText);
    }

    void chromeBorder_data()
    {
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("border");
        QTest::newRow("neutral") << false << false << Palette::slate200;
        QTest::newRow("valid") << false << true << QColor(0x34, 0xD3, 0x99);
        QTest::newRow("invalid") << true << false << QColor(0xF8, 0x71, 0x71);
        // The two flags are set independently, so both can be on at once; the error colour then
        // has to win.
        QTest::newRow("invalid wins") << true << true << QColor(0xF8, 0x71, 0x71);
    }
    void chromeBorder()
    {
        QFETCH(bool, invalid);
        QFETCH(bool, valid);
        QFETCH(QColor, border);
        FieldChrome chrome(new QLineEdit);
        chrome.setInvalid(invalid);
        chrome.setValid(valid);
        // The pixel positions below depend on this size: 22 is half of the height 44, and 120 is
        // half of the width 240.
        chrome.resize(240, 44);
        QCOMPARE(chrome.borderColor(), border);
        // The border is drawn: the middle of the left edge has its colour.
        const QImage image = chrome.grab().toImage();
        // The mask keeps the upper four bits of each colour channel and drops alpha, which leaves
        // room for slight blending at the edge. The valid border 34 D3 99, for example, is
        // compared as 30 D0 90.
        QCOMPARE(image.pixelColor(0, 22).rgb() & 0xF0F0F0, border.rgb() & 0xF0F0F0);
        // Three pixels below the top edge lies the fill, which stays the same whatever the border
        // says.
        QCOMPARE(image.pixelColor(120, 3), QColor(0xF8, 0xFA, 0xFC));
    }

    void fieldErrorShowsTextPlainly()
    {
        // The bracketed word is there on purpose: read as markup, it would be taken for a tag and
        // not shown.
        FieldError error(QStringLiteral("Type a message <now>."));
        QCOMPARE(error.text(), QStringLiteral("Type a message <now>."));
        QCOMPARE(error.accessibleName(), error.text());
        QCOMPARE(error.findChild<QLabel*>()->textFormat(), Qt::PlainText);
    }

    void emptyPickerIsDisabledWithPlaceholder()
    {
        OptionPicker picker(QStringLiteral("Choose a sender ID"));
        QVERIFY(!picker.isEnabled());
        QCOMPARE(picker.displayedText(), QStringLiteral("Choose a sender ID"));
        QCOMPARE(picker.findChild<ElidedLabel*>()->color(), Palette::slate400);
        // Being disabled only keeps user input away; a direct call still gets through, so
        // openMenu() itself has to refuse when there are no options.
        picker.openMenu();
        QVERIFY(!picker.menu());
    }

    void unknownSelectionShowsPlaceholderAndNoCheckmark()
    {
        OptionPicker picker(QStringLiteral("Choose a group"));
        picker.setOptions({{1, QStringLiteral("Customers")}, {2, QStringLiteral("Staff")}});
        // No option has the id 99. The picker stays usable but treats this as nothing chosen, so
        // that no wrong title is shown.
        picker.setSelection(99);
        QVERIFY(picker.isEnabled());
        QCOMPARE(picker.displayedText(), QStringLiteral("Choose a group"));
        picker.show();
        picker.openMenu();
        QVERIFY(picker.menu());
        // A menu item's icon is its checkmark, so a null icon means it is not marked.
        for (QAction* action : picker.menu()->actions())
            QVERIFY(action->icon().isNull());
        picker.menu()->close();
    }

    void choosingAnItem()
    {
        OptionPicker picker(QStringLiteral("Choose a group"));
        // optionsFrom() carries the ids over and takes the titles from the function: the second
        // item keeps id 5 and becomes STAFF, as checked below.
        picker.setOptions(OptionPicker::optionsFrom(
            QList<OptionPicker::Option>{{4, QStringLiteral("Customers")}, {5, QStringLiteral("Staff")}},
            [](const OptionPicker::Option& o) { return o.title.toUpper(); }));
        picker.show();
        // activated reports each choice, selectionChanged only one that differs from the current
        // selection. Choosing Staff twice therefore gives counts of 1 and 1, then 2 and 1.
        QSignalSpy activated(&picker, &OptionPicker::activated);
        QSignalSpy changed(&picker, &OptionPicker::selectionChanged);

        // Opening the menu has to return at once: a menu that ran its own event loop would hold
        // the test here until it was closed.
        QTest::mouseClick(&picker, Qt::LeftButton);
        QVERIFY(picker.menu());
        QCOMPARE(picker.menu()->actions().size(), 2);
        // trigger() fires the action without a click on the menu, so the menu is closed by hand
        // further down.
        picker.menu()->actions().at(1)->trigger();
        QCOMPARE(picker.selection(), std::optional(5));
        QCOMPARE(picker.displayedText(), QStringLiteral("STAFF"));
        QCOMPARE(picker.findChild<ElidedLabel*>()->color(), Palette::slate900);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(changed.size(), 1);
        picker.menu()->close();

        // The chosen item carries the checkmark; choosing it again changes nothing.
        QTest::keyClick(&picker, Qt::Key_Space);
        QVERIFY(picker.menu());
        QVERIFY(picker.menu()->actions().at(0)->icon().isNull());
        QVERIFY(!picker.menu()->actions().at(1)->icon().isNull());
        picker.menu()->actions().at(1)->trigger();
        QCOMPARE(activated.size(), 2);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(picker.selection(), std::optional(5));
        picker.menu()->close();
    }

    // Assistive technology reads a combo box valued by the chosen title,
    // opens its list with an action and chooses in it as in a menu.
    void pickerReadsAsAComboBox()
    {
        QList<QVariant> valueEvents;
        // Installed before the picker exists, so value events from its setup would be caught too.
        // The cast relies on the type check before it.
        setAccessibleEventObserver([&](QAccessibleEvent* event) {
            if (event->type() == QAccessible::ValueChanged)
                valueEvents.append(static_cast<QAccessibleValueChangeEvent*>(event)->value());
        });
        OptionPicker picker(QStringLiteral("Choose a group"));
        picker.setAccessibleName(QStringLiteral("Contact group"));
        picker.setOptions({{4, QStringLiteral("Customers")}, {5, QStringLiteral("Staff")}});
        picker.show();
        QAccessibleInterface* combo = AccessibleDriver::of(&picker);
        QCOMPARE(combo->role(), QAccessible::ComboBox);
        QCOMPARE(combo->text(QAccessible::Name), QStringLiteral("Contact group"));
        // With nothing chosen the value is empty, not the placeholder, which would sound like a
        // choice.
        QCOMPARE(combo->text(QAccessible::Value), QString());
        QVERIFY(AccessibleDriver::actions(combo).contains(QAccessibleActionInterface::showMenuAction()));

        QVERIFY(AccessibleDriver::act(combo, QAccessibleActionInterface::pressAction()));
        QVERIFY(picker.menu());
        QAccessibleInterface* list = AccessibleDriver::of(picker.menu());
        QCOMPARE(list->childCount(), 2);
        QCOMPARE(list->child(1)->text(QAccessible::Name), QStringLiteral("Staff"));
        QVERIFY(AccessibleDriver::act(list->child(1), QAccessibleActionInterface::pressAction()));
        QCOMPARE(picker.selection(), std::optional(5));
        QCOMPARE(combo->text(QAccessible::Value), QStringLiteral("Staff"));
        // Just one event, for the choice itself: filling the options and opening the list announce
        // no value.
        QCOMPARE(valueEvents, QList<QVariant>{QStringLiteral("Staff")});
        // Read over the bus, which carries no value text, as its text.
        QAccessibleTextInterface* text = combo->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("Staff"));
        // An end beyond the text is cut to its length: from offset 2, "Staff" gives "aff".
        QCOMPARE(text->text(2, 99), QStringLiteral("aff"));
        // The text can be read but not edited, since a value is chosen from the list and not
        // typed.
        QVERIFY(!combo->editableTextInterface());
        setAccessibleEventObserver({});
    }

    // A search reacts to every change of its text, also one that assistive
    // technology sets through the editable-text interface; the owner's own
    // setting is not reported back.
    void searchFieldReportsEveryChange()
    {
        SearchField search(QStringLiteral("Search contacts"));
        search.show();
        QSignalSpy edited(&search, &SearchField::textEdited);
        // Setting the whole text at once counts as one change, not one per character.
        QVERIFY(AccessibleDriver::setText(search.lineEdit(), QStringLiteral("0771")));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.last().first().toString(), QStringLiteral("0771"));
        QTest::keyClicks(search.lineEdit(), QStringLiteral("2"));
        QCOMPARE(edited.last().first().toString(), QStringLiteral("07712"));
        // The count stays at 2, one for the text set above and one for the typed digit.
        search.setText(QStringLiteral("kept"));
        QCOMPARE(edited.size(), 2);
        // Clearing with the button is the user's doing, unlike setText(), so it is reported, with
        // an empty text.
        QTest::mouseClick(search.clearButton(), Qt::LeftButton);
        QCOMPARE(edited.size(), 3);
        QCOMPARE(edited.last().first().toString(), QString());
    }

    void menuShowsTitlesAsWritten()
    {
        // A sender ID from the server with an "&": shown whole, and no key
        // of the open menu picks it.
        OptionPicker picker(QStringLiteral("Choose a sender ID"));
        // In a menu text "&C" would hide the "&" and make C the item's shortcut key, so the picker
        // has to escape it.
        picker.setOptions({{1, QStringLiteral("Tea &Co")}, {2, QStringLiteral("Spice")}});
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker, PellixTest::patienceMs));
        QSignalSpy activated(&picker, &OptionPicker::activated);
        QTest::mouseClick(&picker, Qt::LeftButton);
        QMenu* menu = picker.menu();
        QVERIFY(menu);
        // The key below must reach an open menu; sent too early, it would pick nothing and the
        // test would pass without proving anything.
        QVERIFY(QTest::qWaitForWindowExposed(menu, PellixTest::patienceMs));
        // iconText() gives the text with shortcut marks resolved: an unescaped title would come
        // back as "Tea Co".
        QCOMPARE(menu->actions().at(0)->iconText(), QStringLiteral("Tea &Co"));
        QTest::keyClick(menu, Qt::Key_C);
        QCOMPARE(activated.size(), 0);
        QVERIFY(!picker.selection());
        menu->close();
    }

    void gradientBadgeProportions()
    {
        GradientIconBadge badge(QStringLiteral("person.3.fill"), {QColor(0x10, 0xB9, 0x81)}, 44);
        QCOMPARE(badge.tileRect().size(), QSizeF(44, 44));
        // One colour: a flat tile.
        badge.resize(badge.sizeHint());
        const QImage image = badge.grab().toImage();
        // Positions are taken from the tile and not from the widget's corner, so room around the
        // tile does not matter.
        const QRectF tile = badge.tileRect();
        // The corner radius is 0.3 × 44 = 13.2, so 14 pixels in is just past the curve. The same
        // colour near the opposite corner shows that nothing fades in between.
        QCOMPARE(image.pixelColor(int(tile.left()) + 14, int(tile.top()) + 3), QColor(0x10, 0xB9, 0x81));
        QCOMPARE(image.pixelColor(int(tile.right()) - 14, int(tile.bottom()) - 3), QColor(0x10, 0xB9, 0x81));
        // Corners are rounded by 0.3 × size: the very corner is not the tile colour.
        QVERIFY(image.pixelColor(int(tile.left()), int(tile.top())) != QColor(0x10, 0xB9, 0x81));
    }

    void pageHeading()
    {
        PageHeading heading(QStringLiteral("Contacts"), QStringLiteral("Manage your contacts"));
        QCOMPARE(heading.title(), QStringLiteral("Contacts"));
        QCOMPARE(heading.subtitle(), QStringLiteral("Manage your contacts"));
        QCOMPARE(heading.findChild<PlainLabel*>(QStringLiteral("pageHeadingTitle"))->font().pixelSize(), 24);
    }

    // Too wide, it first shrinks (not below its minimum scale) and only then is cut.
    void shrinkingLabelShrinksBeforeCutting_data()
    {
        // widthFactor is the share of the full text width the label gets, scale the expected font
        // scale, and whole tells whether the text is shown uncut.
        QTest::addColumn<qreal>("widthFactor");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("whole");
        QTest::newRow("fits") << 1.0 << 1.0 << true;
        QTest::newRow("shrinks") << 0.718 << 0.718 << true;
        // The scale stops at the minimum of 0.5, where the text needs about half its full width
        // but gets only 0.3 of it, so it is cut.
        QTest::newRow("smallest size, then cut") << 0.3 << 0.5 << false;
    }

    void shrinkingLabelShrinksBeforeCutting()
    {
        QFETCH(qreal, widthFactor);
        QFETCH(qreal, scale);
        QFETCH(bool, whole);
        const QString text = QStringLiteral("LKR 1,234,567.89");
        ShrinkingLabel label(text, uiFont(50, QFont::Bold), Qt::white, 0.5, QSizePolicy::Preferred);
        const int full = label.sizeHint().width();
        label.resize(int(full * widthFactor), label.sizeHint().height());
        // The tolerance is needed because the width is cut to whole pixels and glyph widths don't
        // scale exactly with the font size.
        QVERIFY(qAbs(label.shownScale() - scale) < 0.02);
        // The size is rounded down, as rounding up could make the text wider than the label: 50 ×
        // 0.718 = 35.9 gives 35.
        QCOMPARE(label.shownFont().pixelSize(), int(std::floor(50 * label.shownScale())));
        QCOMPARE(label.displayedText() == text, whole);
        // Assistive technology gets the full text even when the shown one is cut.
        QCOMPARE(label.accessibleName(), text);
        // A layout may squeeze the label to any width; a minimum as wide as the text would keep it
        // from ever having to shrink.
        QCOMPARE(label.minimumSizeHint().width(), 0);
    }

    void shrinkingLabelSizePolicyIsTheCallersChoice()
    {
        ShrinkingLabel label(QStringLiteral("12"), uiFont(20), Palette::slate900, 0.6, QSizePolicy::Expanding);
        QCOMPARE(label.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(label.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        // Changing the horizontal policy later must leave the fixed height alone.
        label.setHorizontalPolicy(QSizePolicy::Preferred);
        QCOMPARE(label.sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
        QCOMPARE(label.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }
};

// Widgets need a full QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestFormWidgets)
#include "tst_formwidgets.moc"
