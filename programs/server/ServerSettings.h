#pragma once
// Server's settings: config.ini of its working folder (found whatever its case, so that the data
// root's CONFIG.INI is it), read as an ini file each time the connection is about to open. The
// database's password is kept encrypted with the installation's key; a clear value is read as it
// stands. Neither the user nor the password is ever shown or logged.

#include "platform/rtl/SysUtils.h"
#include "programs/server/PrincipalRules.h"

#include <QString>
#include <QStringList>

namespace ServerSettings {

class ESettingsError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

struct TSettings {
    QString ServerName;               // SERVER NAME: the whole value is the database
    QString Host;                     // the text before its first colon; empty without one
    QString User, Password;           // USER NAME and PASSWORD, the password decrypted
    PrincipalRules::TSettings Import; // NR_CAIXA, MESAPORCAIXA, CAIXADECONTA, FICHAPORFICHA, RODAPE
    int Tamanho = 18;                 // [FICHA] TAMANHO
    // [SERVIDOR]: the service's certificate and key (PEM files under the data root), the address it
    // listens on, plain text on a trusted network, and the port box's default.
    QString Certificado, Chave, Endereco;
    bool SemTls = false;
    QString Porta = QStringLiteral("211");
};

// The file "config.ini" of `folder` whatever the case of its name; the lower-case name when none.
QString ConfigPath(const QString& folder);
// Reads the settings; ESettingsError when the file has no section [MIRAV] (the message says what
// to write) or its password cannot be read with this installation's key.
TSettings Read(const QString& folder);
// The connection's parameter lines.
QStringList ConnectionParams(const TSettings& s);

} // namespace ServerSettings
