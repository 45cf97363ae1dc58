#pragma once
// The SMTP sink speaks no TLS: while this lives, the login over a plain connection is allowed.

#include "platform/win/Registry.h"

#include <QString>

struct TPlainSmtp {
    TPlainSmtp() { Set("1"); }
    ~TPlainSmtp() { Set("0"); }
    static void Set(const QString& v)
    {
        win::TRegistry r;
        r.RootKey = win::HKEY_LOCAL_MACHINE;
        r.OpenKey("Software\\Mirav", true);
        r.WriteString("SmtpAllowPlainTextLogin", v);
    }
};
