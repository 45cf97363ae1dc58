#pragma once
// Facts about this computer (namespace win).

#include <QString>

namespace win {

QString ComputerName();   // host name as the system gives it; "" when unknown
QString MachineName();    // the same name
QString UserName();       // login name of the user running the program
QString LocalIPAddress(); // first IPv4 of an interface that is up, not loopback; else "127.0.0.1"

// true when a TCP connection to the probe address (host:port, default setting
// "HKEY_LOCAL_MACHINE\Software\Mirav" value "InternetProbe", default "8.8.8.8:53") opens within
// timeoutMs. Without a network route it answers false at once; it never waits longer than
// timeoutMs.
bool IsInternetConnected(int timeoutMs = 1500);

} // namespace win
