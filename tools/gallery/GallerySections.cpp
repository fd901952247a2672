/*
 * Builds the gallery sections for the kit widgets, from the brand mark to the copy button. The add
 * functions share one path: ask the page for a titled card, fill the layout it returns, and keep
 * no pointer afterwards, since Qt's parent tree owns the widgets. Samples mostly stand in rows or
 * grids under a caption that names the state on show. States a user would reach by typing, picking
 * or clicking are set by calls while the section is built. Sections appear in the order in which
 * the add functions are called.
 */
#include "GallerySections.h"

#include "GalleryPage.h"

#include "model/MobileNumbers.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/BrandMark.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/FormFieldLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/LogoImage.h"
#include "ui/kit/MessageEditor.h"
#include "ui/kit/MessagePreview.h"
#include "ui/kit/NetworkBadge.h"
#include "ui/kit/NumbersInput.h"
#include "ui/kit/OptionPicker.h"
#include "ui/kit/PageHeading.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/PrimaryActionButton.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/SheetHeader.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SymbolTable.h"
#include "ui/kit/ToastOverlay.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Adds the new line to the section at once, so widgets put into it later get the card as their
// parent, and lines appear in the order of the calls. Callers end a line with a stretch to keep
// its samples at the left.
QHBoxLayout* row(QVBoxLayout* section, int spacing = 24)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(spacing);
    section->addLayout(layout);
    return layout;
}

class Swatch : public QWidget
{
public:
    // The size fits what paintEvent draws: the colour patch down to about 31, then two text lines
    // of 12 that start at 34 and 46 and end at 58. Change these numbers together.
    Swatch(const QString& name, const QColor& color) : m_name(name), m_color(color) { setFixedSize(118, 58); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Palette::slate200, 1));
        p.setBrush(m_color);
        // The half unit offset centres the 1 wide outline on whole pixels, and a width of 117
        // leaves the outline its room inside the 118.
        p.drawRoundedRect(QRectF(0.5, 0.5, 117, 30), 8, 8);
        p.setPen(Palette::slate800);
        p.setFont(uiFont(11, QFont::DemiBold));
        p.drawText(QRectF(0, 34, 118, 12), m_name);
        p.setPen(Palette::slate500);
        p.setFont(uiFont(10));
        // name() leaves out alpha, so a see-through colour would be labelled like its solid form.
        p.drawText(QRectF(0, 46, 118, 12), m_color.name().toUpper());
    }

private:
    QString m_name;
    QColor m_color;
};

// A dark panel like the sign-in brand panel, for the full logo.
class NavyPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The gradient runs from corner to corner in widget coordinates and is made anew at each
        // paint, so it follows the panel's size.
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, Palette::navy);
        g.setColorAt(1, Palette::brandBlue);
        // Keeps the default dark outline off the rounded shape.
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

// A stand-in page that carries a toast overlay.
QWidget* toastPage(const ToastMessage& toast, int width, int height)
{
    auto* page = new QWidget;
    page->setFixedSize(width, height);
    fillBackground(page, Palette::canvas);
    // A time of 24 hours is passed so that the toast stays on view while the gallery is open.
    auto* overlay = new ToastOverlay(page, std::chrono::hours(24));
    overlay->showToast(toast);
    return page;
}

// Makes a text field inside its chrome in a chosen state. The two flags are passed on as given and
// nothing here checks them against the text, so a caller can show any mix, even both at once.
QWidget* lineField(const QString& placeholder, const QString& text, bool invalid, bool valid)
{
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setText(text);
    auto* chrome = new FieldChrome(edit);
    chrome->setInvalid(invalid);
    chrome->setValid(valid);
    // The width is set on the chrome, not on the line edit, so frame and text stay together.
    chrome->setFixedWidth(260);
    return chrome;
}

} // namespace

void addBrandSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Brand mark, logo and palette"));
    QHBoxLayout* marks = row(section);
    marks->addWidget(captioned(QStringLiteral("BrandMark 40"), new BrandMark(40)));
    marks->addWidget(captioned(QStringLiteral("BrandMark 64"), new BrandMark(64)));
    // The panel sets no size of its own. Its layout gives it one, from the logo plus these
    // margins.
    auto* panel = new NavyPanel;
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(24, 20, 24, 20);
    panelColumn->addWidget(new LogoImage(QString::fromLatin1(logoFullResource), 46, QStringLiteral("Pellix Orvane")));
    marks->addWidget(captioned(QStringLiteral("LogoFull 46 on the brand panel"), panel));
    marks->addStretch(1);

    // The names are typed by hand beside their colours, so a new or renamed palette entry has to
    // be entered here as well to be shown.
    const QList<std::pair<const char*, QColor>> colors = {
        {"navy", Palette::navy},           {"brandBlue", Palette::brandBlue}, {"blue400", Palette::blue400},
        {"indigo200", Palette::indigo200}, {"indigo500", Palette::indigo500}, {"indigo600", Palette::indigo600},
        {"indigo700", Palette::indigo700}, {"indigo900", Palette::indigo900}, {"canvas", Palette::canvas},
        {"slate900", Palette::slate900},   {"slate800", Palette::slate800},   {"slate500", Palette::slate500},
        {"slate400", Palette::slate400},   {"slate200", Palette::slate200},   {"slate100", Palette::slate100},
        {"gray800", Palette::gray800},     {"gray500", Palette::gray500},     {"gray400", Palette::gray400},
        {"blue50", Palette::blue50},       {"blue100", Palette::blue100},     {"blue200", Palette::blue200},
        {"blue600", Palette::blue600},     {"blue700", Palette::blue700}};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // Fills rows of eight: index 9, slate900, goes to row 1, column 1. The 23 entries take three
    // rows, the last with one place free.
    for (int i = 0; i < colors.size(); ++i)
        grid->addWidget(new Swatch(QString::fromLatin1(colors[i].first), colors[i].second), i / 8, i % 8);
    section->addLayout(grid);
}

void addSymbolSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Symbols (every name the screens use, 16 points)"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    int i = 0;
    const int columns = 5;
    // The cells follow the table's own order, five to a row, so entry 7 goes to row 1, column 2. A
    // symbol added to the table appears here without a change.
    for (const SymbolEntry& entry : symbolTable()) {
        auto* cell = new QWidget;
        auto* line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        line->addWidget(new SymbolLabel(entry.name.toString(), Palette::indigo600, 16));
        line->addWidget(new PlainLabel(entry.name.toString(), uiFont(10), Palette::slate500));
        // Takes the spare width of the cell, so the name stays next to its symbol.
        line->addStretch(1);
        grid->addWidget(cell, i / columns, i % columns);
        ++i;
    }
    // `i` now equals the number of table entries, so this extra cell lands right after the last
    // one. Its made-up name shows what is drawn for a symbol that cannot be found.
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new SymbolLabel(QStringLiteral("no.such.name"), Palette::slate400, 16));
    line->addWidget(new PlainLabel(QStringLiteral("(unknown name: fallback)"), uiFont(10), Palette::slate400));
    grid->addWidget(cell, i / columns, i % columns);
    section->addLayout(grid);
}

void addFormatterSection(GalleryPage& page)
{
    // The title names the default locale, so that a reader who sees other separators can tell
    // which settings the lines were made under.
    QVBoxLayout* section = page.addSection(QStringLiteral("Formatters (locale: %1)").arg(QLocale().name()));
    // The left half of a line is plain text and the right half is the real call, so both have to
    // be edited together. The values cover a fraction that fills two of four places (0.35) and one
    // that fills four (0.3512), a negative amount, and 5242880, which is 5 * 1024 * 1024.
    const QStringList lines = {
        QStringLiteral("formatLKR(1234.5, 2) = ") + formatLKR(1234.5, 2),
        QStringLiteral("formatLKR(0.35, 4) = ") + formatLKR(0.35, 4),
        QStringLiteral("formatLKR(0.3512, 4) = ") + formatLKR(0.3512, 4),
        QStringLiteral("formatLKR(-1500, 2) = ") + formatLKR(-1500, 2),
        QStringLiteral("formatAmount(1000) = ") + formatAmount(1000),
        QStringLiteral("formatByteCount(5242880) = ") + formatByteCount(5242880),
    };
    for (const QString& text : lines)
        section->addWidget(new PlainLabel(text, uiFont(13), Palette::slate800));
}

void addToastSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Toasts"));
    QHBoxLayout* line = row(section);
    line->addWidget(captioned(QStringLiteral("success"),
                              toastPage(ToastMessage::success(QStringLiteral("Message sent successfully.")), 460, 140)));
    // This page is 170 high, not 140, to give the long message room to wrap.
    line->addWidget(captioned(
        QStringLiteral("error, long server message"),
        toastPage(ToastMessage::error(QStringLiteral(
                      "The sender ID you chose is not approved for promotional messages yet. Please choose "
                      "another sender ID or wait until the registration is approved.")),
                  460, 170)));
    line->addStretch(1);
}

void addFormFieldSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Form fields"));
    section->addWidget(new PageHeading(QStringLiteral("Send SMS"), QStringLiteral("Send a one-off transactional or promotional message")));

    QHBoxLayout* labels = row(section);
    // The three labels go from a bare title to one with symbol and hint, to show which parts may
    // be left out.
    auto* l1 = new FormFieldLabel(QStringLiteral("Title only"));
    auto* l2 = new FormFieldLabel(QStringLiteral("Phone number"), QStringLiteral("phone.fill"), QStringLiteral("07XXXXXXXX"));
    auto* l3 = new FormFieldLabel(QStringLiteral("Message"), QStringLiteral("text.bubble"));
    // 260 is also the width that lineField uses, so the labels are as wide as the fields in the
    // next line. The braced list works with auto because the three pointers have the same type.
    for (auto* l : {l1, l2, l3})
        l->setFixedWidth(260);
    labels->addWidget(captioned(QStringLiteral("FormFieldLabel"), l1));
    labels->addWidget(captioned(QStringLiteral("with symbol and hint"), l2));
    labels->addWidget(captioned(QStringLiteral("with symbol"), l3));
    labels->addStretch(1);

    QHBoxLayout* chromes = row(section);
    chromes->addWidget(captioned(QStringLiteral("FieldChrome"), lineField(QStringLiteral("0771234567"), QString(), false, false)));
    chromes->addWidget(captioned(QStringLiteral("valid"), lineField(QString(), QStringLiteral("0771234567"), false, true)));
    // The field and its error text share one column, so that they stand under a single caption as
    // one sample.
    auto* invalid = new QWidget;
    auto* invalidColumn = new QVBoxLayout(invalid);
    invalidColumn->setContentsMargins(0, 0, 0, 0);
    invalidColumn->setSpacing(6);
    // Both flags are set to show which one the chrome follows. The text has six digits, against
    // ten in the samples beside it.
    invalidColumn->addWidget(lineField(QString(), QStringLiteral("077123"), true, true));
    invalidColumn->addWidget(new FieldError(QStringLiteral("Enter a valid Sri Lankan mobile number.")));
    chromes->addWidget(captioned(QStringLiteral("invalid (wins over valid) + FieldError"), invalid));
    chromes->addStretch(1);

    QHBoxLayout* pickers = row(section);
    // This picker is given no options at all, which is the state its caption describes; the text
    // is for that case.
    auto* empty = new OptionPicker(QStringLiteral("No sender IDs"));
    auto* none = new OptionPicker(QStringLiteral("Choose a sender ID"));
    none->setOptions({{1, QStringLiteral("MYSHOP")}, {2, QStringLiteral("PELLIX")}});
    auto* chosen = new OptionPicker(QStringLiteral("Choose a sender ID"));
    chosen->setOptions({{1, QStringLiteral("MYSHOP")}, {2, QStringLiteral("PELLIX")}});
    // 2 is the number paired with PELLIX in the options above, not a position in the list. The
    // options are set first, so the selection has an entry to refer to.
    chosen->setSelection(2);
    auto* bad = new OptionPicker(QStringLiteral("Choose a contact group"));
    bad->setOptions({{7, QStringLiteral("Customers")}});
    // The list has an option but no choice is made, as in a form sent before anything was picked.
    bad->setInvalid(true);
    for (auto* p : {empty, none, chosen, bad})
        p->setFixedWidth(220);
    pickers->addWidget(captioned(QStringLiteral("OptionPicker, empty list (disabled)"), empty));
    pickers->addWidget(captioned(QStringLiteral("nothing chosen"), none));
    pickers->addWidget(captioned(QStringLiteral("chosen"), chosen));
    pickers->addWidget(captioned(QStringLiteral("invalid"), bad));
    pickers->addStretch(1);

    QHBoxLayout* badges = row(section);
    badges->addWidget(captioned(QStringLiteral("GradientIconBadge 44"),
                                new GradientIconBadge(QStringLiteral("paperplane.fill"), {QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)}, 44)));
    badges->addWidget(captioned(QStringLiteral("52"),
                                new GradientIconBadge(QStringLiteral("calendar.badge.clock"), {QColor(0x8B, 0x5C, 0xF6), QColor(0xD9, 0x46, 0xEF)}, 52)));
    // The colour list may hold a single entry. This sample shows the badge without a second colour
    // to blend to.
    badges->addWidget(captioned(QStringLiteral("one colour"),
                                new GradientIconBadge(QStringLiteral("person.3.fill"), {QColor(0x10, 0xB9, 0x81)}, 44)));
    badges->addStretch(1);
}

void addMessageSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Message editor and preview"));
    const QColor accent(0x63, 0x66, 0xF1);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(18);
    // Makes a new editor per call, so the samples do not share text or state. The accent is
    // captured by reference, which is fine because the lambda is used only inside this function.
    auto editor = [&](const QString& text, bool showsError) {
        auto* e = new MessageEditor(QStringLiteral("Type your message..."), accent);
        e->setText(text);
        e->setShowsError(showsError);
        e->setFixedWidth(480);
        return e;
    };
    grid->addWidget(captioned(QStringLiteral("empty"), editor(QString(), false)), 0, 0);
    grid->addWidget(captioned(QStringLiteral("empty, showsError"), editor(QString(), true)), 0, 1);
    // One character more than the 160 that fit in a single GSM message. Longer texts are split
    // into parts of 153, so this one takes two: 153 and 8.
    grid->addWidget(captioned(QStringLiteral("161 GSM characters"), editor(QString(161, QLatin1Char('a')), false)), 1, 0);
    // The long dash is not in the GSM alphabet, so this text has to be sent as Unicode, where a
    // single message holds 70 characters instead of 160.
    grid->addWidget(captioned(QStringLiteral("Unicode"), editor(QStringLiteral("Your code is 4521 — thank you!"), false)), 1, 1);
    // Five parts of 153 characters make 765, so 766 is the first length that would need a sixth.
    grid->addWidget(captioned(QStringLiteral("766 characters: over the limit"), editor(QString(766, QLatin1Char('x')), true)), 2, 0);
    section->addLayout(grid);

    QHBoxLayout* previews = row(section);
    // The sender is optional, so a missing sender (nullopt) can be told apart from an empty one.
    auto preview = [&](const std::optional<QString>& sender, const QString& message) {
        auto* p = new MessagePreview(sender, message, accent);
        p->setFixedWidth(300);
        return p;
    };
    previews->addWidget(captioned(QStringLiteral("no sender, empty"), preview(std::nullopt, QString())));
    previews->addWidget(captioned(QStringLiteral("MYSHOP"),
                                  preview(QStringLiteral("MYSHOP"), QStringLiteral("Your order #4521 has shipped and will arrive tomorrow."))));
    // Twenty short lines joined by line breaks, with none after the last, make a text that is tall
    // but narrow. It shows how the preview handles height apart from wrapping.
    QStringList lines;
    for (int i = 1; i <= 20; ++i)
        lines.append(QStringLiteral("Line %1").arg(i));
    previews->addWidget(captioned(QStringLiteral("lower-case sender, 20 lines"), preview(QStringLiteral("pellix"), lines.join(QLatin1Char('\n')))));
    previews->addStretch(1);
}

void addSheetSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Sheet header, primary button, network badge"));
    auto* header = new SheetHeader(QStringLiteral("Add Contact"), QStringLiteral("Save a number to your contacts"),
                                   QStringLiteral("person.crop.circle.badge.plus"),
                                   {QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)});
    header->setFixedWidth(560);
    // palette() gives a const reference, so the colour is changed on a copy and set back. The
    // other palette roles keep their values.
    QPalette p = header->palette();
    p.setColor(QPalette::Window, Qt::white);
    header->setPalette(p);
    section->addWidget(captioned(QStringLiteral("SheetHeader"), header));

    QHBoxLayout* buttons = row(section);
    // One pair of colours for the three buttons, so that they differ by state alone.
    const QList<QColor> colors = {QColor(0x63, 0x66, 0xF1), QColor(0x8B, 0x5C, 0xF6)};
    auto* normal = new PrimaryActionButton(QStringLiteral("Save Contact"), QStringLiteral("Saving…"), QStringLiteral("checkmark"), colors);
    auto* busy = new PrimaryActionButton(QStringLiteral("Save Contact"), QStringLiteral("Saving…"), QStringLiteral("checkmark"), colors);
    // The button is put into its busy state directly, with no action running and nothing here to
    // end it.
    busy->setBusy(true);
    auto* disabled = new PrimaryActionButton(QStringLiteral("Save Contact"), QStringLiteral("Saving…"), QStringLiteral("checkmark"), colors);
    // Made like the other two, then switched off through the button's own call rather than
    // QWidget's setEnabled.
    disabled->setActionEnabled(false);
    buttons->addWidget(captioned(QStringLiteral("PrimaryActionButton"), normal));
    buttons->addWidget(captioned(QStringLiteral("busy"), busy));
    buttons->addWidget(captioned(QStringLiteral("not enabled"), disabled));
    // Extra room that sets the network badges apart from the buttons.
    buttons->addSpacing(40);
    auto* networks = new QWidget;
    auto* networkRow = new QHBoxLayout(networks);
    networkRow->setContentsMargins(0, 0, 0, 0);
    networkRow->setSpacing(8);
    // One badge per case, so a network added to allCases() is shown without a change here.
    for (const MobileNetwork& network : MobileNetwork::allCases())
        networkRow->addWidget(new NetworkBadge(network));
    buttons->addWidget(captioned(QStringLiteral("NetworkBadge"), networks));
    buttons->addStretch(1);
}

void addPillsSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Segmented pills"));
    QHBoxLayout* line = row(section);
    // The last argument is matched against the values, not the labels or positions: 30 belongs to
    // "30D", the middle pill.
    line->addWidget(captioned(QStringLiteral("period"), new SegmentedPills({{QStringLiteral("7D"), 7}, {QStringLiteral("30D"), 30}, {QStringLiteral("90D"), 90}}, 30)));
    // Values can be booleans as well. Here false is the value of "All", so the last argument
    // selects the first pill.
    line->addWidget(captioned(QStringLiteral("switch"), new SegmentedPills({{QStringLiteral("All"), false}, {QStringLiteral("Problems only"), true}}, false)));
    // "Pending" is the value of neither pill, which shows the control with nothing selected.
    line->addWidget(captioned(QStringLiteral("no matching selection"), new SegmentedPills({{QStringLiteral("Active"), QStringLiteral("Active")}, {QStringLiteral("Deactivated"), QStringLiteral("Deactivated")}}, QStringLiteral("Pending"))));
    line->addStretch(1);
}

void addFileSection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("File drop zone and numbers input"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(18);
    // Makes a fresh zone per call with the same rules, so the four samples differ only in what is
    // set on them afterwards. The size limit is in bytes: 5 * 1024 * 1024 is 5242880.
    auto zone = [] {
        auto* z = new FileDropZone(QStringLiteral("Drop your NOC document here or click to upload"),
                                   QStringLiteral("PDF, PNG or JPG, max 5 MB"),
                                   {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")},
                                   5 * 1024 * 1024, Palette::indigo600);
        z->setFixedWidth(460);
        return z;
    };
    grid->addWidget(captioned(QStringLiteral("empty"), zone()), 0, 0);
    auto* refused = zone();
    // The message is set by hand with no file offered, so it shows the look of a refusal and does
    // not test the check behind it.
    refused->setError(QStringLiteral("Upload a PDF, PNG, JPG, JPEG file."));
    grid->addWidget(captioned(QStringLiteral("refused"), refused), 0, 1);
    auto* pdf = zone();
    // The content is 348160 filler bytes (340 * 1024), not a real PDF, so the sample shows name,
    // type and size. The long name shows how the zone copes when space is short.
    pdf->setFile(PickedFile{QStringLiteral("NOC-Letter-MYSHOP-2025-final-signed-version.pdf"), QByteArray(348160, 'x'), QStringLiteral("application/pdf")});
    grid->addWidget(captioned(QStringLiteral("filled, PDF"), pdf), 1, 0);
    auto* image = zone();
    image->setFile(PickedFile{QStringLiteral("slip.png"), QByteArray(91000, 'x'), QStringLiteral("image/png")});
    // Set after the file, so that the zone has both to show. The 5.2 MB is the same limit of
    // 5242880 bytes, counted in millions of bytes. The 91000 byte file is well below it; the text
    // is there for its look alone.
    image->setError(QStringLiteral("File must be 5.2 MB or smaller."));
    grid->addWidget(captioned(QStringLiteral("filled, image, with an error"), image), 1, 1);

    // No mode is set, so this one shows the input as it starts out.
    auto* upload = new NumbersInput;
    upload->setFixedWidth(460);
    grid->addWidget(captioned(QStringLiteral("NumbersInput, upload"), upload), 2, 0);
    auto* paste = new NumbersInput;
    paste->setFixedWidth(460);
    paste->setMode(NumbersInput::Mode::Paste);
    // Seven entries split by commas, a semicolon and line breaks: a number given twice, one with
    // the +94 prefix, three that are not full numbers ("077-12", "12345", "phone") and a last good
    // one. Together they give the input repeats, mixed forms and bad entries in one text.
    paste->setPasted(QStringLiteral("0771234567, 0771234567; +94761234567\n077-12\n12345\nphone\n0712345678"));
    grid->addWidget(captioned(QStringLiteral("NumbersInput, paste"), paste), 2, 1);
    section->addLayout(grid);
}

void addCopySection(GalleryPage& page)
{
    QVBoxLayout* section = page.addSection(QStringLiteral("Copy button"));
    QHBoxLayout* line = row(section, 16);
    auto* copy = new CopyButton(QStringLiteral("1234567890"), QStringLiteral("account number"));
    // nullptr is written out just to reach the time after it. The 24 hours keep the copied look on
    // view while the gallery is open.
    auto* copied = new CopyButton(QStringLiteral("https://api.pellixsms.example/api/sms/send"), QStringLiteral("endpoint"),
                                  nullptr, std::chrono::hours(24));
    // Runs the button's real copy action while the section is being built, so the sample is in its
    // copied state from the start.
    copied->copy();
    line->addWidget(captioned(QStringLiteral("idle"), copy));
    line->addWidget(captioned(QStringLiteral("copied"), copied));
    line->addStretch(1);
}
