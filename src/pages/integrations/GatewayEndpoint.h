#pragma once

#include "pages/integrations/CodeLanguage.h"

#include <QColor>
#include <QList>
#include <QString>

// What a code sample needs: the endpoint kind, its full address and the
// parameters in the order the sample lists them.
struct RequestSpec
{
    bool isBalance = false;
    QString url;
    SampleParams params;

    friend bool operator==(const RequestSpec&, const RequestSpec&) = default;
};

// The three endpoints of the public sending API that the developer guide
// documents, in the order of its picker. The application never calls them.
class GatewayEndpoint
{
public:
    enum Case { transactional, promotional, balance };

    struct Parameter
    {
        QString key;
        QString description;
    };

    // What the samples carry while the key is empty or hidden.
    static inline const QString apiKeyPlaceholder = QStringLiteral("YOUR_API_KEY");
    static inline const QString userIdPlaceholder = QStringLiteral("YOUR_USER_ID");
    static inline const QString senderIdPlaceholder = QStringLiteral("YOUR_SENDER_ID");

    constexpr GatewayEndpoint(Case c) : m_case(c) {}

    static QList<GatewayEndpoint> allCases() { return {transactional, promotional, balance}; }

    constexpr Case value() const { return m_case; }
    QString pickerLabel() const;
    QString title() const;
    QString subtitle() const;
    QString systemImage() const;
    QList<QColor> gradient() const;
    // "/api/sms/send" and so on.
    QString path() const;
    QList<Parameter> parameters() const;
    // The reply shown under "Example response", verbatim.
    QString exampleResponse() const;

    // The build's public API address, without a trailing "/".
    static QString baseAddress();

    // The sample's request for these credentials: an empty key or user id
    // (a key of spaces is not empty) gives its placeholder.
    RequestSpec requestSpec(const QString& userId, const QString& apiKey,
                            const QString& base = baseAddress()) const;

    friend constexpr bool operator==(GatewayEndpoint, GatewayEndpoint) = default;

private:
    Case m_case;
};
