/*
 * Switches between a drop zone and a paste box, parses the active input and keeps the summary
 * badges and the resulting file in step with it. A new upload, an edit of the text and a change of
 * mode all end in inputChanged(), which parses once, refreshes the badges and then stores the file
 * through setFile(). The static functions apply the same rules to values passed in, without
 * reading the widget's state.
 */
#include "ui/kit/NumbersInput.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SegmentedPills.h"
#include "ui/kit/ToolTips.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
const QColor validGreen(0x16, 0xA3, 0x4A);
const QColor invalidRed(0xDC, 0x26, 0x26);
const QColor duplicateAmber(0xD9, 0x77, 0x06);

// The badge starts without text; refreshSummary() writes the count with each result.
CapsuleBadge* summaryBadge(const QString& symbol, const QColor& color, const QString& name, QWidget* parent)
{
    auto* badge = new CapsuleBadge(QString(), uiFont(11, QFont::DemiBold), color, Palette::withAlpha(color, 0.10),
                                   QMargins(9, 4, 9, 4), symbol, parent);
    badge->setObjectName(name);
    return badge;
}

// What pasted text uploads: a CSV of its valid numbers, none without any.
std::optional<PickedFile> pastedFile(const std::optional<ParsedPhoneNumbers>& parsed)
{
    // Two cases give no file: there was nothing to parse, or the text was parsed and held no valid
    // number. So a CSV without numbers is not offered for upload.
    if (!parsed || parsed->valid.isEmpty())
        return std::nullopt;
    return numbersCSVFile(parsed->valid, QStringLiteral("contacts.csv"));
}
} // namespace

NumbersInput::NumbersInput(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("numbersInput"));

    // The pills carry the mode as an int inside a QVariant; the selectionChanged handler below
    // casts it back to Mode, so both sides must keep to int.
    m_modes = new SegmentedPills({{QStringLiteral("Upload file"), QVariant::fromValue(int(Mode::Upload))},
                                  {QStringLiteral("Paste numbers"), QVariant::fromValue(int(Mode::Paste))}},
                                 QVariant::fromValue(int(Mode::Upload)), this);
    m_modes->setObjectName(QStringLiteral("numbersInputMode"));

    m_dropZone = new FileDropZone(QStringLiteral("Drop a .CSV here or click to upload"),
                                  QStringLiteral("One phone number per line, max 2MB"),
                                  {QStringLiteral("csv"), QStringLiteral("txt")}, uploadLimit,
                                  Palette::indigo600, this);

    m_pasteArea = new QWidget(this);
    m_paste = new QPlainTextEdit;
    m_paste->setObjectName(QStringLiteral("numbersInputPaste"));
    m_paste->setAccessibleName(QStringLiteral("Phone numbers"));
    // Tab moves the focus on instead of typing a tab, so the box can be left by keyboard.
    m_paste->setTabChangesFocus(true);
    m_paste->setPlaceholderText(QStringLiteral("0771234567\n0712345678\n+94761234567"));
    m_paste->document()->setDocumentMargin(4);
    auto* pasteBox = new FieldChrome(m_paste, QMargins(10, 10, 10, 10), m_pasteArea);
    m_paste->setFont(monospacedFont(13));
    m_paste->setFixedHeight(150);
    auto* pasteHint = new PlainLabel(QStringLiteral("One per line, or separated by commas."), uiFont(11),
                                     Palette::slate400, m_pasteArea);
    auto* pasteColumn = new QVBoxLayout(m_pasteArea);
    pasteColumn->setContentsMargins(0, 0, 0, 0);
    pasteColumn->setSpacing(6);
    pasteColumn->addWidget(pasteBox);
    pasteColumn->addWidget(pasteHint);

    m_summary = new QWidget(this);
    m_summary->setObjectName(QStringLiteral("numbersInputSummary"));
    auto* badges = new QHBoxLayout(m_summary);
    badges->setContentsMargins(0, 0, 0, 0);
    badges->setSpacing(8);
    m_valid = summaryBadge(QStringLiteral("checkmark.circle.fill"), validGreen, QStringLiteral("numbersInputValid"), m_summary);
    m_invalid = summaryBadge(QStringLiteral("xmark.circle.fill"), invalidRed, QStringLiteral("numbersInputInvalid"), m_summary);
    m_duplicates = summaryBadge(QStringLiteral("square.on.square"), duplicateAmber,
                                QStringLiteral("numbersInputDuplicates"), m_summary);
    badges->addWidget(m_valid);
    badges->addWidget(m_invalid);
    badges->addWidget(m_duplicates);
    badges->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_modes, 0, Qt::AlignLeft);
    column->addWidget(m_dropZone);
    column->addWidget(m_pasteArea);
    column->addWidget(m_summary);

    connect(m_modes, &SegmentedPills::selectionChanged, this,
            [this](const QVariant& value) { setMode(Mode(value.toInt())); });
    connect(m_dropZone, &FileDropZone::fileChanged, this, &NumbersInput::inputChanged);
    connect(m_paste, &QPlainTextEdit::textChanged, this, &NumbersInput::inputChanged);

    // Sets by hand the start state that belongs to the default mode, Upload. Calling
    // setMode(Mode::Upload) would not do it, as it returns early when the mode is unchanged.
    m_pasteArea->hide();
    refreshSummary(std::nullopt);
}

void NumbersInput::setFile(const std::optional<PickedFile>& file)
{
    // An equal file gives no signal. inputChanged() comes here on every edit of the text, so this
    // keeps fileChanged() for the edits that alter the file.
    if (file == m_file)
        return;
    m_file = file;
    emit fileChanged();
}

void NumbersInput::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    // Stored before the pills are touched: if setSelection() signals selectionChanged, setMode()
    // is entered again, and that inner call must find the mode already equal and return.
    m_mode = mode;
    m_modes->setSelection(QVariant::fromValue(int(mode)));
    m_dropZone->setVisible(mode == Mode::Upload);
    m_pasteArea->setVisible(mode == Mode::Paste);
    // Neither input has changed, so neither widget signals, yet the other one now counts. With a
    // file uploaded and the paste box empty, switching to Paste hides the summary and clears the
    // file; switching back restores both from the drop zone.
    inputChanged();
}

const std::optional<PickedFile>& NumbersInput::uploaded() const
{
    return m_dropZone->file();
}

QString NumbersInput::pasted() const
{
    return m_paste->toPlainText();
}

void NumbersInput::setPasted(const QString& text)
{
    // Setting the same text again would still reset the cursor and the undo history. A different
    // text reaches inputChanged() through the editor's textChanged signal.
    if (text != pasted())
        m_paste->setPlainText(text);
}

std::optional<ParsedPhoneNumbers> NumbersInput::parseResult(Mode mode, const std::optional<PickedFile>& uploaded,
                                                            const QString& pasted)
{
    if (mode == Mode::Paste) {
        // Only a box with no characters at all counts as no input; a single space or line break is
        // still passed to the parser.
        if (pasted.isEmpty())
            return std::nullopt;
        return parsePhoneNumbers(pasted);
    }
    if (!uploaded)
        return std::nullopt;
    // Invalid UTF-8 becomes replacement characters; decoding never fails.
    return parsePhoneNumbers(QString::fromUtf8(uploaded->data));
}

std::optional<PickedFile> NumbersInput::fileFor(Mode mode, const std::optional<PickedFile>& uploaded,
                                                const QString& pasted)
{
    // An upload is passed on as it is, with its invalid and repeated entries; only pasted text is
    // rewritten as a new file.
    if (mode == Mode::Upload)
        return uploaded;
    return pastedFile(parsePhoneNumbers(pasted));
}

QString NumbersInput::invalidSummary(const QStringList& invalid)
{
    // mid() stops at the end of a shorter list: 3 entries give all 3, while 25 give the first 10
    // with no sign that more follow.
    return invalid.mid(0, tooltipEntries).join(QStringLiteral(", "));
}

// The summary and the file come from one parse: a pasted list can be long.
void NumbersInput::inputChanged()
{
    const std::optional<ParsedPhoneNumbers> result = parseResult(m_mode, uploaded(), pasted());
    refreshSummary(result);
    // Comes last, so that a handler of fileChanged() finds the summary already up to date.
    setFile(m_mode == Mode::Upload ? uploaded() : pastedFile(result));
}

void NumbersInput::refreshSummary(const std::optional<ParsedPhoneNumbers>& result)
{
    m_summary->setVisible(result.has_value());
    // The badges keep their old texts while the row is hidden; the next result overwrites all
    // three.
    if (!result)
        return;
    m_valid->setText(formatInteger(result->valid.size()) + QStringLiteral(" valid"));
    // The valid badge stays even at "0 valid", while the other two show only above zero. A result
    // of 12 valid, 0 invalid and 3 repeated numbers reads "12 valid" and "3 duplicate".
    m_invalid->setVisible(!result->invalid.isEmpty());
    m_invalid->setText(formatInteger(result->invalid.size()) + QStringLiteral(" invalid"));
    setPlainToolTip(m_invalid, invalidSummary(result->invalid));
    m_duplicates->setVisible(result->duplicates > 0);
    m_duplicates->setText(formatInteger(result->duplicates) + QStringLiteral(" duplicate"));
}
