#pragma once
// Port names as the station rows give them (COM1, LPT1, USB, a device, a file, host:9100) and what
// they stand for on this system (namespace win).
//
// A name is looked up in $MIRAV_HOME/ports.ini, section [PORTAS], NAME=target. A target is
//   host:port (or [v6]:port)    a network peer
//   /dev/...[,baud]             a device; terminals are serial lines, 9600 baud unless given
//   a file                      Windows names map as MapPath does, relative ones lie in the data root
// Unmapped COMn, LPTn and USB fall back to the usual Linux devices; an unmapped name may also be
// host:port or an absolute path itself.

#include <QString>

namespace win {

enum class TPortKind { File, Device, Serial, Tcp };

struct TPortTarget {
    TPortKind kind = TPortKind::File;
    QString path; // File, Device, Serial
    QString host; // Tcp
    quint16 tcpPort = 0;
    qint32 baudRate = 9600;
    QString Describe() const; // path, or host:port
};

QString PortsFileName(); // $MIRAV_HOME/ports.ini

// True when ports.ini maps the name (compared without regard to case) to a target of its own.
bool IsMappedPort(const QString& portName);

// Throws rtl::Exception with a Portuguese message when the name leads nowhere.
TPortTarget ResolvePort(const QString& portName);

} // namespace win
