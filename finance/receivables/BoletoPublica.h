#pragma once
// Publishing boletos on the installation's site: the PDF by FTP under a random name and a row of
// the publishing database's cad_boletos for the customer. Widget-free; the site is reached
// through TSite so the console gives the real connection and FTP account.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace BoletoPublica {

// A published row of cad_boletos.
struct TLinhaSite {
    int Cliente = 0; // clientes_id
    int RecCodigo = 0;
    rtl::TDateTime Vencimento = 0;
    rtl::Currency Valor, Pago;
    QString Link, LinhaDigitavel;
};

class TSite {
public:
    virtual ~TSite() = default;
    // clientes_id by the formatted CPF/CNPJ, or by name and formatted number when `nome` is set.
    virtual std::optional<int> Customer(const QString& documento, const std::optional<QString>& nome) = 0;
    virtual QString Link(int recCodigo) = 0; // boletos_link of the instalment's row, empty when none
    virtual void Insert(const TLinhaSite& linha) = 0;
    virtual void Refresh(int recCodigo, rtl::TDateTime vencimento, rtl::Currency valor, rtl::Currency pago) = 0;
    virtual void Delete(int recCodigo) = 0;
    virtual bool Upload(const QString& localFile, const QString& remoteName) = 0;
    virtual bool DeleteFile(const QString& remoteName) = 0;
};

// 128 random bits as hex + ".pdf": the published name says nothing of the customer.
QString RandomName();
// The CPF/CNPJ as the site stores it: a CNPJ for 14 digits, else a CPF.
QString SiteDocument(const QString& cpfCnpj);

// A selected row as the listing showed it.
struct TParcela {
    int RecCodigo = 0;
    rtl::Currency Divida, Recebido; // "vl_divida" and "vl_recebido" of the listing
};
struct TResultado {
    int Contados = 0;
    QStringList Avisos;        // the messages, in order
    bool Interrompido = false; // a failed upload stopped the run
};
QString SentMessage(int n);    // n + " Boleto(s) Transmitido/Atualizado(s)!"
QString RemovedMessage(int n); // n + " Boleto(s) Removido(s)!"

// "Enviar (Atualizar)": a published row is refreshed; another with its PDF present is uploaded
// and inserted for its customer; a row without PDF is skipped. A failure after a row's upload
// takes that row off the site again, so the site and the local marks agree.
TResultado Send(TDatabase& db, TSite& site, const QList<TParcela>& linhas, const QString& enderecoSite);
// "Remover" and the publishing step of the boleto undo: the published file (by the name the
// remote row carries) and the row are removed and the marks cleared; when the file cannot be
// deleted, the row and the marks stay, so a later run retries.
TResultado Remove(TDatabase& db, TSite& site, const QList<int>& recCodigos);

} // namespace BoletoPublica
