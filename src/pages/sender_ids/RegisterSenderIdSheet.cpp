/*
 * Runs the dialog that requests sender IDs. The row editors report each edit, the sheet writes it
 * to m_form, and refresh() then pushes the resulting state out to the editors, step indicator,
 * preview, fee card and submit button; the chosen document lives in m_noc. Submitting is a
 * coroutine that checks the rows and the document, awaits m_submit with both, and then closes the
 * sheet or spreads the failure over the error lines. Code that changes the form or m_errorMessage
 * must call refresh() afterwards, or the screen keeps the old state.
 */
#include "pages/sender_ids/RegisterSenderIdSheet.h"

#include "pages/sender_ids/FeeSummaryCard.h"
#include "pages/sender_ids/RequestRowEditor.h"
#include "pages/sender_ids/StepIndicator.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/FileDropZone.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/MessagePreview.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/ReturnShortcut.h"
#include "ui/kit/SectionTitle.h"
#include "ui/kit/SheetFit.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/Symbols.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr char nocField[] = "noc_file";
const QColor indigo500(0x63, 0x66, 0xF1);
const QColor violet500(0x8B, 0x5C, 0xF6);
const QColor pink500(0xEC, 0x48, 0x99);

QWidget* divider(Qt::Orientation orientation, QWidget* parent)
{
    auto* line = new QWidget(parent);
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    // A plain QWidget paints no background of its own, so without this the line's colour would not
    // show.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, Palette::slate200);
    line->setPalette(p);
    return line;
}

// "Add another Sender ID": a dashed, lightly tinted bar across the form.
class AddRowButton : public QAbstractButton
{
public:
    explicit AddRowButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("addRowButton"));
        setText(QStringLiteral("Add another Sender ID"));
        setAccessibleName(text());
        setFont(uiFont(13, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // The height follows the font, with 11 pixels above and below the text: a font 16 high
        // gives 38. The width is only a hint, as the size policy lets the button expand.
        return QSize(200, fontMetrics().height() + 22);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = 1.5;
        QPainterPath shape;
        // Moved in by half the pen's width, 0.75, so that the widget's edge does not cut the
        // stroke.
        shape.addRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 12, 12);
        painter.fillPath(shape, Palette::withAlpha(QColor(0xEE, 0xF2, 0xFF), underMouse() ? 0.9 : 0.6));
        QPen pen(hasFocus() ? Palette::indigo600 : QColor(0xC7, 0xD2, 0xFE), border);
        // Qt measures dash patterns in pen widths, so dividing by the border gives lengths of 6
        // and 4 pixels whatever the pen's width.
        pen.setDashPattern({6 / border, 4 / border});
        painter.strokePath(shape, pen);

        const QFontMetricsF metrics(font());
        const qreal symbol = symbolBoxSize(13);
        // Symbol, gap and text are centred as one block. In a button 400 wide, a symbol of 16 and
        // a text of 138 make 160, so drawing starts at 120.
        const qreal content = symbol + 6 + metrics.horizontalAdvance(text());
        const qreal x = (width() - content) / 2;
        drawSymbol(painter, QRectF(x, (height() - symbol) / 2, symbol, symbol), u"plus.circle.fill",
                   Palette::indigo600, 13, QFont::DemiBold);
        painter.setPen(Palette::indigo600);
        painter.setFont(font());
        painter.drawText(QRectF(x + symbol + 6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

StyledButton::Style submitStyle()
{
    StyledButton::Style style;
    style.fill = {indigo500, violet500};
    style.font = uiFont(14, QFont::Bold);
    style.radius = 14;
    style.padding = QMargins(16, 13, 16, 13);
    style.symbolPoints = 14;
    style.shadow = SurfaceShadow::Layer{Palette::withAlpha(indigo500, 0.3), 10, QPointF(0, 6)};
    return style;
}

} // namespace

RegisterSenderIdSheet::RegisterSenderIdSheet(const SenderIdFeeInfo& feeInfo, SubmitAction submit, QWidget* parent)
    : QDialog(parent), m_feeInfo(feeInfo), m_submit(std::move(submit))
{
    setObjectName(QStringLiteral("registerSenderIdSheet"));
    setWindowTitle(QStringLiteral("Request Sender ID"));
    setAccessibleName(windowTitle());
    // The sheet deletes itself once closed, which is why submit() guards its pointer across the
    // wait.
    setAttribute(Qt::WA_DeleteOnClose);
    // Blocks only the window it belongs to, not the whole application.
    setWindowModality(Qt::WindowModal);
    // Inside the window it covers: the form scrolls, the side panel with its
    // buttons stays.
    SheetFit::attach(this, [] { return QSize(900, 640); });
    setAutoFillBackground(true);
    QPalette light = palette();
    // Fixed to white, so a dark system palette does not show through behind the sheet's dark
    // texts.
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    setPalette(light);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(divider(Qt::Horizontal, this));
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(buildForm(), 1);
    body->addWidget(divider(Qt::Vertical, this));
    body->addWidget(buildSidePanel());
    column->addLayout(body, 1);

    // Must come after all three build functions, since it uses widgets that each of them creates.
    refresh();
}

QWidget* RegisterSenderIdSheet::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("registerHeader"));
    auto* row = new QHBoxLayout(header);
    const QMargins shadow = GradientIconBadge::shadowMargins();
    // The badge's shadow room is taken off the margins, as a shadow of 4 turns 24 into 20, so the
    // visible tile lines up with the form's left margin.
    row->setContentsMargins(24 - shadow.left(), 18 - shadow.top(), 24, 18 - shadow.bottom());
    row->setSpacing(0);
    row->addWidget(new GradientIconBadge(QStringLiteral("person.text.rectangle.fill"), {indigo500, violet500}, 46, header),
                   0, Qt::AlignVCenter);
    row->addSpacing(16 - shadow.right());
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new PlainLabel(QStringLiteral("Request Sender ID"), uiFont(18, QFont::Bold), Palette::slate900, header));
    texts->addWidget(new PlainLabel(QStringLiteral("Register the names your messages are sent from"), uiFont(12),
                                    Palette::slate500, header));
    row->addLayout(texts);
    row->addStretch(1);
    // Placeholders until the first refresh(), which sets the ticks and may rename the last step.
    m_steps = new StepIndicator({{QStringLiteral("Sender IDs"), false}, {QStringLiteral("NOC document"), false},
                                 {QStringLiteral("Payment"), false}},
                                header);
    row->addWidget(m_steps, 0, Qt::AlignVCenter);
    row->addSpacing(16);

    auto* close = new IconButton(QStringLiteral("xmark"), QStringLiteral("Close"), header);
    close->setObjectName(QStringLiteral("registerCloseButton"));
    close->setSymbol(QStringLiteral("xmark"), Palette::slate500, 12, QFont::Bold);
    close->setTile(QSizeF(28, 28), 14, Palette::slate100, Palette::slate200);
    // Closing only dismisses: a request already sent still completes.
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    // Escape clicks the close button, so both ways out run the same code.
    connect(escape, &QShortcut::activated, close, &QAbstractButton::click);
    row->addWidget(close, 0, Qt::AlignVCenter);
    return header;
}

QWidget* RegisterSenderIdSheet::buildForm()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("registerFormScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // A scroller, not a control (see makePageScroll()).
    scroll->setFocusPolicy(Qt::NoFocus);
    // The content follows the viewport's width, which matters because there is no horizontal
    // scroll bar to reach anything wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);

    auto* senders = new QVBoxLayout;
    senders->setSpacing(12);
    senders->addWidget(new SectionTitle(1, QStringLiteral("Sender IDs"),
                                        QStringLiteral("Up to %1 per request \u00B7 max %2 characters")
                                            .arg(SenderIdRequestForm::maxRows)
                                            .arg(SenderIdRequestForm::nameLimit),
                                        content));
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(12);
    // Editors are made in the order of the form's rows, and refresh() pairs the two lists by
    // position.
    for (const SenderIdRequestRow& row : m_form.rows())
        m_rowsLayout->addWidget(makeEditor(row));
    senders->addLayout(m_rowsLayout);
    m_addButton = new AddRowButton(content);
    connect(m_addButton, &QAbstractButton::clicked, this, &RegisterSenderIdSheet::addRow);
    senders->addWidget(m_addButton);
    column->addLayout(senders);

    auto* noc = new QVBoxLayout;
    noc->setSpacing(12);
    noc->addWidget(new SectionTitle(2, QStringLiteral("NOC document"), QStringLiteral("PDF, PNG or JPG \u00B7 up to 5 MB"),
                                    content));
    auto* explanation = new PlainLabel(QStringLiteral("A signed No Objection Certificate on your company letterhead, "
                                                      "covering every Sender ID in this request."),
                                       uiFont(12), Palette::slate500, content);
    explanation->setWordWrap(true);
    noc->addWidget(explanation);
    m_noc = new FileDropZone(QStringLiteral("Drop your NOC here or click to choose"),
                             QStringLiteral("One document for all Sender IDs above"),
                             {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")},
                             maxNocBytes, Palette::indigo600, content);
    m_noc->setObjectName(QStringLiteral("nocDropZone"));
    // Picking or removing a file updates the document step's tick.
    connect(m_noc, &FileDropZone::fileChanged, this, &RegisterSenderIdSheet::refresh);
    noc->addWidget(m_noc);
    column->addLayout(noc);
    // Takes up the spare height, so the sections stay at the top in a tall sheet.
    column->addStretch(1);

    scroll->setWidget(content);
    return scroll;
}

QWidget* RegisterSenderIdSheet::buildSidePanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("registerSidePanel"));
    panel->setFixedWidth(280);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(0xFC, 0xFC, 0xFE));
    panel->setPalette(p);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(18);

    auto* preview = new QVBoxLayout;
    preview->setSpacing(8);
    QFont caption = uiFont(10, QFont::Bold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, 1.1);
    preview->addWidget(new PlainLabel(QStringLiteral("LIVE PREVIEW"), caption, Palette::slate400, panel));
    m_preview = new MessagePreview(std::nullopt, transactionalSample, indigo500, panel);
    m_preview->setObjectName(QStringLiteral("livePreview"));
    preview->addWidget(m_preview);
    column->addLayout(preview);

    m_fee = new FeeSummaryCard(m_feeInfo.package, panel);
    column->addWidget(m_fee);

    // Starts empty; refresh() shows it only while m_errorMessage is set.
    m_errorLine = new FieldError(QString(), FieldError::defaultTint, panel);
    m_errorLine->setObjectName(QStringLiteral("registerErrorLine"));
    column->addWidget(m_errorLine);
    column->addStretch(1);

    // The title and symbol are left to refresh(), as they depend on whether a fee is due.
    m_submitButton = new StyledButton(QString(), QString(), submitStyle(), panel);
    m_submitButton->setObjectName(QStringLiteral("submitRequestButton"));
    m_submitButton->setStretched(true);
    // Makes Return submit; keyPressEvent() keeps QDialog from also acting on that key.
    clickOnReturn(m_submitButton);
    connect(m_submitButton, &QAbstractButton::clicked, this, &RegisterSenderIdSheet::startSubmit);
    column->addWidget(m_submitButton);

    auto* note = new PlainLabel(QStringLiteral("We'll review your request and notify you by SMS once it's approved."),
                                uiFont(11), Palette::slate400, panel);
    note->setAlignment(Qt::AlignHCenter);
    note->setWordWrap(true);
    column->addWidget(note);
    return panel;
}

RequestRowEditor* RegisterSenderIdSheet::makeEditor(const SenderIdRequestRow& row)
{
    // Parented to the sheet for now; the layout it is put in moves it to the form's content
    // widget.
    auto* editor = new RequestRowEditor(row, this);
    // Each signal carries the row's id rather than its position, so it still reaches the right row
    // after an earlier one is removed. The form is changed first, because refresh() reads from it.
    connect(editor, &RequestRowEditor::nameEdited, this, [this](const QUuid& id, const QString& name) {
        m_form.setName(id, name);
        refresh();
    });
    connect(editor, &RequestRowEditor::typeChosen, this, [this](const QUuid& id, const QString& type) {
        m_form.setType(id, type);
        refresh();
    });
    connect(editor, &RequestRowEditor::descriptionEdited, this, [this](const QUuid& id, const QString& description) {
        m_form.setDescription(id, description);
        refresh();
    });
    connect(editor, &RequestRowEditor::activated, this, [this](const QUuid& id) {
        m_form.activate(id);
        refresh();
    });
    connect(editor, &RequestRowEditor::removeRequested, this, &RegisterSenderIdSheet::removeRow);
    // The caller still has to put the editor in the layout; here it only joins the list that
    // refresh() walks.
    m_editors.append(editor);
    return editor;
}

void RegisterSenderIdSheet::addRow()
{
    // No id means the form refused the row, and then no editor may be made, or editors and rows
    // would no longer match.
    const std::optional<QUuid> id = m_form.addRow();
    if (!id)
        return;
    m_rowsLayout->addWidget(makeEditor(*m_form.row(*id)));
    // Gives the new editor its number, and updates the fee and the other editors' remove buttons.
    refresh();
}

void RegisterSenderIdSheet::removeRow(const QUuid& id)
{
    // The form decides first: if it refuses, the editor stays with its row.
    if (!m_form.removeRow(id))
        return;
    for (qsizetype i = 0; i < m_editors.size(); ++i) {
        if (m_editors.at(i)->rowId() == id) {
            // Taken off the list before it is discarded, so refresh() does not touch it again.
            // With row 2 of 3 removed, the old third editor moves to position 1 and is then
            // numbered 2.
            discardWidget(m_editors.takeAt(i));
            break;
        }
    }
    refresh();
}

RequestRowEditor* RegisterSenderIdSheet::rowEditor(int index) const
{
    // An index out of range gives null, which the caller must check for.
    return index >= 0 && index < m_editors.size() ? m_editors.at(index) : nullptr;
}

FeeSummary RegisterSenderIdSheet::feeSummary() const
{
    // Counted afresh from the rows on each call, so rows still left blank count towards the fee
    // too.
    return FeeSummary::of(m_form.rows().size(), m_feeInfo);
}

void RegisterSenderIdSheet::refresh()
{
    const QList<SenderIdRequestRow>& rows = m_form.rows();
    // Bounded by both lists, as each editor is given the row at its own position. The number shown
    // starts at 1.
    for (qsizetype i = 0; i < m_editors.size() && i < rows.size(); ++i) {
        const SenderIdRequestRow& row = rows.at(i);
        m_editors.at(i)->setState(int(i) + 1, row, m_form.isActive(row.id), m_form.rowError(row.id),
                                  m_form.canRemoveRow());
    }
    m_addButton->setVisible(m_form.canAddRow());

    const FeeSummary fee = feeSummary();
    // The last step is not ticked here at all, and its title changes with the fee: "Payment" when
    // one is due, else "Submit".
    m_steps->setSteps({{QStringLiteral("Sender IDs"), m_form.isValid()},
                       {QStringLiteral("NOC document"), m_noc->file().has_value()},
                       {fee.isFeeDue() ? QStringLiteral("Payment") : QStringLiteral("Submit"), false}});

    const SenderIdRequestRow& preview = m_form.previewRow();
    // A name of spaces alone trims to nothing, so the preview gets no sender instead of a blank
    // one.
    const QString sender = preview.name.trimmed();
    const bool promotional = preview.type == SenderIdRequestForm::promotional;
    m_preview->setSender(sender.isEmpty() ? std::nullopt : std::optional<QString>(sender));
    m_preview->setMessage(promotional ? promotionalSample : transactionalSample);
    m_preview->setAccent(promotional ? pink500 : indigo500);

    m_fee->setSummary(fee);
    m_errorLine->setVisible(m_errorMessage.has_value());
    m_errorLine->setText(m_errorMessage.value_or(QString()));

    if (fee.isFeeDue()) {
        m_submitButton->setTitle(QStringLiteral("Submit & pay ") + FeeSummaryCard::totalText(fee));
        m_submitButton->setSymbol(QStringLiteral("lock.fill"));
    } else {
        m_submitButton->setTitle(QStringLiteral("Submit request"));
        m_submitButton->setSymbol(QStringLiteral("paperplane.fill"));
    }
    // Busy and disabled go together, so the button takes no second press while a request is out.
    m_submitButton->setBusy(m_saving, QStringLiteral("Submitting\u2026"));
    m_submitButton->setEnabled(!m_saving);
}

void RegisterSenderIdSheet::setSaving(bool saving)
{
    m_saving = saving;
    refresh();
}

void RegisterSenderIdSheet::present()
{
    // open() returns at once, unlike exec(), so the caller does not wait here for the sheet to
    // close.
    open();
}

void RegisterSenderIdSheet::startSubmit()
{
    // Bridges the button's plain signal to the coroutine. The callback is empty because submit()
    // deals with its own result.
    QCoro::connect(submit(), this, [] {});
}

QCoro::Task<> RegisterSenderIdSheet::submit()
{
    // One request per press: the button is busy until its reply.
    if (m_saving)
        co_return;
    // Clears the last attempt's message, so it is not left standing beside a new outcome.
    m_errorMessage.reset();
    // The rows are checked before the document without returning in between, so the user sees both
    // kinds of error at once.
    const bool rowsValid = m_form.validate();
    if (!m_noc->file())
        m_noc->setError(nocRequiredText);
    // Shows the errors just found, which the early return below would otherwise leave undrawn.
    refresh();
    if (!rowsValid || !m_noc->file())
        co_return;

    // Must be made before the wait: it turns null when the sheet is deleted, and afterwards no
    // member may be touched until it has been tested.
    QPointer self(this);
    setSaving(true);
    MultipartFile noc = MultipartFile::fromPicked(QString::fromLatin1(nocField), *m_noc->file());
    // The request is built from the form as it stands now, so edits made during the wait are not
    // part of it.
    const SubmitResult result = co_await m_submit(m_form.fields(), std::move(noc));
    // Closed meanwhile: the page has taken the reply.
    if (!self)
        co_return;
    // Done before the result is looked at, so each kind of failure leaves the button ready for
    // another try.
    setSaving(false);
    if (result) {
        accept();
        co_return;
    }
    const SubmitFailure& failure = result.error();
    if (failure.error) {
        // A cancelled request is no failure to report, so no message is set.
        if (failure.error->isCancelled())
            co_return;
        // Passed in with its current value and written back below, so whatever applyFailure()
        // leaves in it becomes the drop zone's error. The text it returns goes to the general
        // line.
        std::optional<QString> nocError = m_noc->error();
        m_errorMessage = m_form.applyFailure(*failure.error, nocError);
        m_noc->setError(nocError);
    } else {
        // Without an error object, the refusal's own text is shown.
        m_errorMessage = failure.refusal;
    }
    // Needed again, because setSaving() refreshed before the message was set.
    refresh();
}

void RegisterSenderIdSheet::keyPressEvent(QKeyEvent* event)
{
    // Return belongs to the submit button (clickOnReturn); QDialog would
    // otherwise press the first push button it finds.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    // Other keys keep QDialog's usual handling.
    QDialog::keyPressEvent(event);
}
