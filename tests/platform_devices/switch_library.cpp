// A switch library for the loader's tests: the nine calls of a switch library, forwarded to the
// switch the test binds (a simulator of its own process).

#include "platform/devices/TerminalSwitch.h"

namespace {
devices::TTerminalSwitch* bound = nullptr;
}

extern "C" {
__attribute__((visibility("default"))) void SwitchLibrary_Bind(devices::TTerminalSwitch* target) { bound = target; }
__attribute__((visibility("default"))) int ConfigLpt(int port, int timeout)
{
    return bound->ConfigLpt(port, timeout) ? 1 : 0;
}
__attribute__((visibility("default"))) unsigned char Dll_Get(unsigned char t) { return bound->Dll_Get(t); }
__attribute__((visibility("default"))) void Dll_Display(unsigned char t, const char* text)
{
    bound->Dll_Display(t, QByteArray(text));
}
__attribute__((visibility("default"))) void Dll_Echo(unsigned char t, unsigned char c) { bound->Dll_Echo(t, c); }
__attribute__((visibility("default"))) void Dll_Clear(unsigned char t) { bound->Dll_Clear(t); }
__attribute__((visibility("default"))) void Dll_PosCur(unsigned char t, int a, int b) { bound->Dll_PosCur(t, a, b); }
__attribute__((visibility("default"))) int Dll_Print(unsigned char t, unsigned char b)
{
    return bound->Dll_Print(t, b) ? 1 : 0;
}
__attribute__((visibility("default"))) int Dll_Serial(unsigned char t, unsigned char b)
{
    return bound->Dll_Serial(t, b) ? 1 : 0;
}
__attribute__((visibility("default"))) void Dll_Close() { bound->Dll_Close(); }
}
