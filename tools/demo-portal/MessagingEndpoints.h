#pragma once

class PortalRouter;

// sms/send-meta, the two sends, schedule/meta, the schedule list and a new
// schedule, sms/history.
class MessagingEndpoints
{
public:
    static void addRoutes(PortalRouter& router);

    static constexpr int maxPages = 5;
};
