/*
 * Builds the endpoint card once and refills it in place when the endpoint or the language changes.
 * The build methods create the rows and columns and store the widgets that change later;
 * showEndpoint() then fills in what depends on the endpoint, so it must run after them. The user's
 * choices leave as signals and alter nothing here until the owner answers with setEndpoint() or
 * setLanguage(). The sample code is not worked out here: it arrives through setSample(), and the
 * previous sample stays on show until that call.
 */
#include "pages/integrations/EndpointSection.h"

#include "pages/integrations/CodeBlock.h"
#include "pages/integrations/DocLabel.h"
#include "pages/integrations/LanguageTabs.h"
#include "pages/integrations/NoteLabel.h"
#include "pages/integrations/ParametersTable.h"
#include "pages/integrations/TagLabel.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/CopyButton.h"
#include "ui/kit/GradientIconBadge.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SegmentedPills.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// The grey box around the method and the address.
class URLBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // Half a pixel in on each side, because the 1 pixel pen is centred on the path. In a box
        // 100 wide the path runs from 0.5 to 99.5 and the border covers 0 to 100; without the
        // inset its outer half would be cut off.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.fillPath(shape, QColor(0xF8, 0xFA, 0xFC));
        painter.strokePath(shape, QPen(Palette::slate200, 1));
    }
};

// The option ids are the integer values of GatewayEndpoint::Case. The constructor's handler casts
// them back, so an id that is no Case value must not be added here.
QList<SegmentedPills::Option> pickerOptions()
{
    QList<SegmentedPills::Option> options;
    for (const GatewayEndpoint endpoint : GatewayEndpoint::allCases())
        options.append({endpoint.pickerLabel(), int(endpoint.value())});
    return options;
}
} // namespace

EndpointSection::EndpointSection(GatewayEndpoint endpoint, CodeLanguage language, QWidget* parent)
    : IntegrationCard(large(), 20, parent), m_endpoint(endpoint)
{
    setObjectName(QStringLiteral("endpointSection"));
    m_picker = new SegmentedPills(pickerOptions(), int(endpoint.value()), this);
    m_picker->setObjectName(QStringLiteral("endpointPicker"));
    // The value is the id set in pickerOptions(): 1 comes back as promotional. The cast checks no
    // range. m_endpoint is left alone, so the title, address and parameters change only once the
    // owner calls setEndpoint().
    connect(m_picker, &SegmentedPills::activated, this, [this](const QVariant& value) {
        emit endpointChosen(GatewayEndpoint(GatewayEndpoint::Case(value.toInt())));
    });
    auto* pickerRow = new QHBoxLayout;
    pickerRow->addWidget(m_picker);
    pickerRow->addStretch(1);
    body()->addLayout(pickerRow);
    body()->addWidget(buildHeader());
    body()->addWidget(buildURLRow());

    auto* columns = new QHBoxLayout;
    columns->setSpacing(20);
    // The code gets the room first; the parameters keep a readable width.
    QWidget* left = buildLeftColumn();
    left->setMinimumWidth(260);
    left->setMaximumWidth(420);
    // The columns share the width 2 to 3 within the left one's limits. Given room for both, 820
    // points less the spacing of 20 split into 320 and 480; at 1220 the left share would be 480,
    // so it stops at 420 and the right column gets 780.
    columns->addWidget(left, 2, Qt::AlignTop);
    columns->addWidget(buildRightColumn(language), 3, Qt::AlignTop);
    body()->addLayout(columns);

    // Called directly, since m_endpoint already holds the endpoint and setEndpoint() would return
    // early. The header, address row and left column must exist by now, because their widgets are
    // used without a null check.
    showEndpoint();
}

QWidget* EndpointSection::buildHeader()
{
    auto* header = new QWidget(this);
    // Kept as a member because showEndpoint() puts the badge in front of the titles, and does so
    // again for each new endpoint.
    m_headerRow = new QHBoxLayout(header);
    m_headerRow->setContentsMargins(0, 0, 0, 0);
    // The badge's right shadow margin comes off the spacing, so that the two together make 14: a
    // margin of 8 leaves a spacing of 6.
    m_headerRow->setSpacing(14 - GradientIconBadge::shadowMargins().right());
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    m_title = new PlainLabel(QString(), uiFont(16, QFont::Bold), Palette::slate900, header);
    m_title->setObjectName(QStringLiteral("endpointTitle"));
    m_subtitle = new PlainLabel(QString(), uiFont(12), Palette::slate500, header);
    m_subtitle->setObjectName(QStringLiteral("endpointSubtitle"));
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    m_headerRow->addLayout(titles, 1);
    return header;
}

QWidget* EndpointSection::buildURLRow()
{
    auto* box = new URLBox(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto* method = new TagLabel(QStringLiteral("POST"),
                                {uiFont(11, QFont::Black), QColor(0x04, 0x78, 0x57), QColor(0xD1, 0xFA, 0xE5), QColor(),
                                 QMargins(9, 4, 9, 4), 6},
                                false, box);
    method->setObjectName(QStringLiteral("endpointMethod"));
    row->addWidget(method, 0, Qt::AlignVCenter);
    m_url = new TagLabel(QString(),
                         {monospacedFont(13, QFont::Medium), Palette::slate800, Qt::transparent, QColor(), QMargins(), 0},
                         true, box);
    m_url->setObjectName(QStringLiteral("endpointURL"));
    // Ignored makes the layout disregard the address's own width, so a long address can't force
    // the card wider. With the stretch of 1 it takes what the method tag and the copy button
    // leave.
    m_url->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(m_url, 1, Qt::AlignVCenter);
    m_copyURL = new CopyButton(QString(), QStringLiteral("endpoint URL"), box);
    m_copyURL->setObjectName(QStringLiteral("endpointURLCopyButton"));
    row->addWidget(m_copyURL, 0, Qt::AlignVCenter);
    return box;
}

QWidget* EndpointSection::buildLeftColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new DocLabel(QStringLiteral("Parameters"), column));
    m_parameters = new ParametersTable(column);
    layout->addWidget(m_parameters);
    layout->addSpacing(6);
    layout->addWidget(new DocLabel(QStringLiteral("Example response"), column));
    m_response = new CodeBlock(QString(), true, std::nullopt, column);
    m_response->setObjectName(QStringLiteral("exampleResponse"));
    layout->addWidget(m_response);
    return column;
}

QWidget* EndpointSection::buildRightColumn(CodeLanguage language)
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(new DocLabel(QStringLiteral("Example code"), column));
    m_tabs = new LanguageTabs(language, column);
    // Passed straight on as the card's own signal; the note and the code title wait for
    // setLanguage().
    connect(m_tabs, &LanguageTabs::activated, this, &EndpointSection::languageChosen);
    layout->addWidget(m_tabs);
    m_note = new NoteLabel(QStringLiteral("terminal"), Palette::slate500, language.note(), uiFont(11),
                           Palette::slate500, NoteLabel::Format::Plain, column);
    m_note->setObjectName(QStringLiteral("languageNote"));
    layout->addWidget(m_note);
    m_code = new CodeBlock(QString(), false, language.title(), column);
    m_code->setObjectName(QStringLiteral("exampleCode"));
    connect(m_code, &CodeBlock::copied, this, &EndpointSection::sampleCopied);
    layout->addWidget(m_code);
    return column;
}

void EndpointSection::setEndpoint(GatewayEndpoint endpoint)
{
    // Choosing the same endpoint again would only delete the badge and build an identical one.
    if (endpoint == m_endpoint)
        return;
    m_endpoint = endpoint;
    showEndpoint();
}

void EndpointSection::showEndpoint()
{
    const GatewayEndpoint endpoint = m_endpoint;
    // Keeps the picker in step when the endpoint is changed by the owner and not by a click.
    m_picker->setSelection(int(endpoint.value()));
    // The badge draws one symbol and gradient for its life.
    delete m_badge;
    auto* badge = new GradientIconBadge(endpoint.systemImage(), endpoint.gradient(), 46, m_title->parentWidget());
    hideFromAccessibility(badge);
    m_badge = badge;
    // Deleting the old badge also took it out of the row, so index 0 is again the place before the
    // titles. On the first call there was no badge and the delete did nothing.
    m_headerRow->insertWidget(0, badge, 0, Qt::AlignVCenter);
    m_title->setText(endpoint.title());
    m_subtitle->setText(endpoint.subtitle());
    // The shown address, the accessible name and the copied value all come from this one string,
    // so they can't differ.
    const QString url = GatewayEndpoint::baseAddress() + endpoint.path();
    m_url->setText(url);
    m_url->setAccessibleName(QStringLiteral("POST ") + url);
    m_copyURL->setValue(url);
    m_parameters->setParameters(endpoint.parameters());
    m_response->setCode(endpoint.exampleResponse());
}

// Updates the three widgets that depend on the language. The note's accessible name is set apart
// from its text, because only the inner label receives the text. The code itself stays in the old
// language until setSample() brings the new one.
void EndpointSection::setLanguage(CodeLanguage language)
{
    m_tabs->setSelection(language);
    m_note->label()->setText(language.note());
    m_note->setAccessibleName(language.note());
    m_code->setTitle(language.title());
}

void EndpointSection::setSample(const QString& code, bool secret)
{
    m_code->setCode(code, secret);
}
