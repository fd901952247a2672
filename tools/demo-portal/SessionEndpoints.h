#pragma once

class PortalRouter;

// login, verify-otp, resend-otp, me, account-status, logout.
class SessionEndpoints
{
public:
    static void addRoutes(PortalRouter& router);
};
