#pragma once
// The installation's boleto site for BoletoPublica: the publishing database (its views
// cad_clientes and cad_boletos, db/remote/boletos.sql) over a MySQL connection, and the site's
// FTP folder through the landed FTP routines (TLS verified; plain login only with
// FtpAllowPlainTextLogin). Widget-free.

#include "finance/receivables/BoletoPublica.h"

#include <QString>

class TZConnection;

namespace BoletoPublica {

// The FTP account and the site's address: installation settings of $MIRAV_HOME/mirav.ini
// [BoletoSite] (Host, Port 21 when absent, User, Pass kept encrypted, Pasta "/public_html/boletos"
// when absent, Endereco). There is no built-in value.
struct TContaSite {
    QString Host, User, Password, Pasta, Endereco;
    int Port = 21;
};
// A password written there in clear is encrypted in place.
TContaSite LoadSiteAccount();

class TSiteRemoto : public TSite {
public:
    // The connection is opened for each operation and closed after it.
    TSiteRemoto(TZConnection& conexao, TContaSite conta);

    std::optional<int> Customer(const QString& documento, const std::optional<QString>& nome) override;
    QString Link(int recCodigo) override;
    void Insert(const TLinhaSite& linha) override;
    void Refresh(int recCodigo, rtl::TDateTime vencimento, rtl::Currency valor, rtl::Currency pago) override;
    void Delete(int recCodigo) override;
    bool Upload(const QString& localFile, const QString& remoteName) override;
    bool DeleteFile(const QString& remoteName) override;

private:
    TZConnection& c_;
    TContaSite conta_;
};

} // namespace BoletoPublica
