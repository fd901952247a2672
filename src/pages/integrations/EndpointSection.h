#pragma once

#include "pages/integrations/CodeLanguage.h"
#include "pages/integrations/GatewayEndpoint.h"
#include "pages/integrations/IntegrationCard.h"

class CodeBlock;
class CopyButton;
class LanguageTabs;
class NoteLabel;
class ParametersTable;
class PlainLabel;
class QHBoxLayout;
class SegmentedPills;
class TagLabel;

// The endpoint card of the developer guide: the endpoint picker, the chosen
// endpoint's title, method and address, its parameters and example reply,
// and the example code in the chosen language. It shows what the page model
// says and reports the user's choices; the page decides.
//
// Object names: "endpointSection", "endpointPicker", "endpointTitle",
// "endpointSubtitle", "endpointURL", "endpointURLCopyButton", "parametersTable",
// "exampleResponse", "languageTabs", "languageNote", "exampleCode".
class EndpointSection : public IntegrationCard
{
    Q_OBJECT
public:
    EndpointSection(GatewayEndpoint endpoint, CodeLanguage language, QWidget* parent = nullptr);

    void setEndpoint(GatewayEndpoint endpoint);
    void setLanguage(CodeLanguage language);
    // `secret`: the sample holds the API key.
    void setSample(const QString& code, bool secret);

    SegmentedPills* picker() const { return m_picker; }
    LanguageTabs* languageTabs() const { return m_tabs; }
    ParametersTable* parametersTable() const { return m_parameters; }
    CodeBlock* exampleResponse() const { return m_response; }
    CodeBlock* exampleCode() const { return m_code; }

signals:
    void endpointChosen(GatewayEndpoint endpoint);
    void languageChosen(CodeLanguage language);
    void sampleCopied();

private:
    QWidget* buildHeader();
    QWidget* buildURLRow();
    QWidget* buildLeftColumn();
    QWidget* buildRightColumn(CodeLanguage language);
    void showEndpoint();

    GatewayEndpoint m_endpoint;
    SegmentedPills* m_picker;
    QHBoxLayout* m_headerRow = nullptr;
    QWidget* m_badge = nullptr;
    PlainLabel* m_title = nullptr;
    PlainLabel* m_subtitle = nullptr;
    TagLabel* m_url = nullptr;
    CopyButton* m_copyURL = nullptr;
    ParametersTable* m_parameters = nullptr;
    CodeBlock* m_response = nullptr;
    LanguageTabs* m_tabs = nullptr;
    NoteLabel* m_note = nullptr;
    CodeBlock* m_code = nullptr;
};
