/*
 * Holds the fixed texts, colours and paths of the documented endpoints and builds the request that
 * the code samples show. An endpoint is just its enum value, and each property is looked up from
 * it by a switch or a comparison. parameters() describes the fields for the table while
 * requestSpec() fills the same fields with sample values, so a field added to one belongs in the
 * other, at the same position. Credentials come in as arguments and are not stored here.
 */
#include "pages/integrations/GatewayEndpoint.h"

#include "api/BuildSettings.h"

// The switch has no default, so compilers that check enum switches can point out a case added
// later and forgotten here. A value outside the enum would reach Q_UNREACHABLE(), which is
// undefined behaviour. The other switches below follow the same pattern.
QString GatewayEndpoint::pickerLabel() const
{
    switch (m_case) {
    case transactional: return QStringLiteral("Transactional");
    case promotional: return QStringLiteral("Promotional");
    case balance: return QStringLiteral("Balance Check");
    }
    Q_UNREACHABLE();
}

QString GatewayEndpoint::title() const
{
    switch (m_case) {
    case transactional: return QStringLiteral("Send Transactional SMS");
    case promotional: return QStringLiteral("Send Promotional SMS");
    case balance: return QStringLiteral("Check Account Balance");
    }
    Q_UNREACHABLE();
}

QString GatewayEndpoint::subtitle() const
{
    switch (m_case) {
    case transactional: return QStringLiteral("Alerts, OTPs, order updates");
    // The sending hours are also spelled out in IntegrationGuideCards::checklist(); change both
    // together.
    case promotional: return QStringLiteral("Marketing, offers, campaigns \u2014 8AM to 8PM only");
    case balance: return QStringLiteral("Get your current balance and account status");
    }
    Q_UNREACHABLE();
}

QString GatewayEndpoint::systemImage() const
{
    switch (m_case) {
    case transactional: return QStringLiteral("paperplane.fill");
    case promotional: return QStringLiteral("megaphone.fill");
    case balance: return QStringLiteral("wallet.bifold.fill");
    }
    Q_UNREACHABLE();
}

QList<QColor> GatewayEndpoint::gradient() const
{
    switch (m_case) {
    case transactional: return {QColor(0x63, 0x66, 0xF1), QColor(0x3B, 0x82, 0xF6)};
    case promotional: return {QColor(0xEC, 0x48, 0x99), QColor(0xF4, 0x3F, 0x5E)};
    case balance: return {QColor(0x10, 0xB9, 0x81), QColor(0x14, 0xB8, 0xA6)};
    }
    Q_UNREACHABLE();
}

// Each path begins with a slash, which is why baseAddress() drops the one at its end.
QString GatewayEndpoint::path() const
{
    switch (m_case) {
    case transactional: return QStringLiteral("/api/sms/send");
    case promotional: return QStringLiteral("/api/sms/sendpromo");
    case balance: return QStringLiteral("/api/sms/balance");
    }
    Q_UNREACHABLE();
}

QList<GatewayEndpoint::Parameter> GatewayEndpoint::parameters() const
{
    QList<Parameter> rows{
        {QStringLiteral("api_key"), QStringLiteral("Your API key")},
        {QStringLiteral("user_id"), QStringLiteral("Your User ID")},
    };
    // A balance check needs the two credentials and nothing more, so its table has two rows; the
    // sending endpoints go on to five.
    if (m_case == balance)
        return rows;
    rows.append({QStringLiteral("sender_id"), m_case == promotional
                                                  ? QStringLiteral("An approved Promotional sender ID")
                                                  : QStringLiteral("An approved Transactional sender ID")});
    rows.append({QStringLiteral("to"), QStringLiteral("Recipient number, e.g. 0771234567")});
    rows.append({QStringLiteral("message"), QStringLiteral("Message content")});
    return rows;
}

QString GatewayEndpoint::exampleResponse() const
{
    if (m_case == balance) {
        return QStringLiteral("{\n"
                              "  \"status\": \"success\",\n"
                              "  \"result\": {\n"
                              "    \"account_status\": \"active\",\n"
                              "    \"account_balance\": \"993.52\"\n"
                              "  }\n"
                              "}");
    }
    return QStringLiteral("{\n"
                          "  \"status\": \"success\",\n"
                          "  \"result\": \"sent\",\n"
                          "  \"serverRef\": \"1432616715\"\n"
                          "}");
}

QString GatewayEndpoint::baseAddress()
{
    // A loop, so that several slashes go as well: "host//" becomes "host". An empty address ends
    // the loop at once and stays empty.
    QString base = QString::fromUtf8(publicApiBaseURL);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// For balance with user id "42" and an empty key, the result has isBalance set, a URL ending in
// /api/sms/balance, and the parameters api_key=YOUR_API_KEY and user_id=42. The base is joined to
// the path as it is, so a caller that passes its own must leave off the trailing slash.
RequestSpec GatewayEndpoint::requestSpec(const QString& userId, const QString& apiKey, const QString& base) const
{
    const QString key = apiKey.isEmpty() ? apiKeyPlaceholder : apiKey;
    const QString user = userId.isEmpty() ? userIdPlaceholder : userId;
    RequestSpec spec;
    spec.isBalance = m_case == balance;
    spec.url = base + path();
    spec.params = {{QStringLiteral("api_key"), key}, {QStringLiteral("user_id"), user}};
    if (m_case == balance)
        return spec;
    // Appended after the credentials, because the samples list the parameters in this order. The
    // sender id is a placeholder even when real credentials are given.
    spec.params += SampleParams{
        {QStringLiteral("sender_id"), senderIdPlaceholder},
        {QStringLiteral("to"), QStringLiteral("0771234567")},
        {QStringLiteral("message"), m_case == promotional ? QStringLiteral("Get 20% off this weekend only!")
                                                           : QStringLiteral("Your Order #123 has been shipped!")},
    };
    return spec;
}
