#pragma once

#include "ReceivedForm.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class FieldErrors;
class PortalRouter;
class PortalState;
struct DemoOrder;
struct DemoSenderId;

// The web-site side of the demo: the stand-in for the card gateway's redirect
// page, the demo gateway that it completes orders with, and the NOC documents
// of the sender IDs. Also the pieces of the billing replies that the card and
// bank flows of recharges and fee invoices share.
class PaymentPage
{
public:
    static void addRoutes(PortalRouter& router);

    // The checkout reply for a new card order.
    static QJsonObject checkout(const PortalState& state, const DemoOrder& order, const QString& items);
    static QJsonObject bankAccount();
    static QJsonObject slipRules();
    // Adds the errors of a bank-slip file part (missing, type, size).
    static void checkSlip(const ReceivedForm::Part* slip, FieldErrors& errors);
    // Where a sender ID's NOC document can be opened.
    static QString nocUrl(const PortalState& state, const DemoSenderId& sender);
    // A one-page PDF standing in for a NOC document of the sample data.
    static QByteArray placeholderNoc(const QString& senderName);
};
