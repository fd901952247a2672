#pragma once

#include <QJsonObject>

class PortalRouter;
struct DemoInvoice;

// sender-ids (list, request with a NOC document), the fee terms and the
// payment of one fee invoice by card or bank slip.
class SenderIdEndpoints
{
public:
    static void addRoutes(PortalRouter& router);
    static QJsonObject invoiceJson(const DemoInvoice& invoice);

    static constexpr int maxRows = 10;
    static constexpr qsizetype maxNocBytes = 5 * 1024 * 1024;
};
