#pragma once

class PortalRouter;

// The gateway's public sending API that the developer page documents and the
// shop plugin calls: POST /api/sms/send, /api/sms/sendpromo and
// /api/sms/balance on the web host, with the account's user id and API key
// among the form fields (not the portal's session). A message sent here
// joins the history like one sent from the portal.
class PublicSmsApi
{
public:
    static void addRoutes(PortalRouter& router);
};
