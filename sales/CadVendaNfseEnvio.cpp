// The service invoice's description proposal, its send and its print.

#include "sales/CadVendaNfseEnvio.h"

#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentSave.h"

namespace CadVendaNfseEnvio {

SalesScreens::TNfseDescricao DescricaoProposta(TDatabase& db, const QVariant& sale, bool somenteServicos,
                                               const QString& descricaoFixa, const QString& ramoAtividade,
                                               const CadVendaNfse::TLeitor& tomador)
{
    // With a fixed description this reads no sale line, and the value then comes from the branch
    // rule or stays at zero.
    const CadVendaNfse::TPropostaNfse proposal =
        CadVendaNfse::PropostaDaVenda(db, sale, somenteServicos, descricaoFixa, ramoAtividade);
    SalesScreens::TNfseDescricao d;
    d.TipoCliente = tomador("TIPO_CLIENTE");
    d.CpfCnpj = tomador("CPF_CNPJ");
    d.Servico = proposal.Texto;
    d.Valor = proposal.Valor;
    d.Email = tomador("EMAIL").toLower();
    return d;
}

SalesScreens::TNfseEnviada EnviaRps(TDatabase& db, int company, const QVariant& sale, CadVendaNfse::TNfse& nfse,
                                    const TEnvia& envia)
{
    // The invoice arrives with the number proposed while it was filled in; it is overwritten in
    // the caller's object before the send, so both sides see the advanced one.
    nfse.Numero = QString::number(CadVendaNfse::AvancaRps(db, company));
    const SalesScreens::TNfseEnviada sent = envia(nfse);
    // An answer without protocol or number is no transmission: the sale is not marked.
    if (sent.Protocolo.trimmed().isEmpty() && sent.Numero.trimmed().isEmpty())
        throw rtl::Exception(QStringLiteral("A prefeitura não devolveu protocolo nem número: a NFS-e não foi "
                                            "transmitida."));
    // Reached only after an accepted answer: an exception from envia or the check above leaves the
    // sale unrecorded, though the counter has moved on.
    SaleDocumentSave::NfseSent(db, sale, sent.Protocolo, sent.Arquivo);
    return sent;
}

QString PdfDaNfse(const SalesScreens::TNfseService& s, const QString& arquivo, const CadVendaNfse::TConfigNfse& config,
                  bool quiet)
{
    try {
        // An area without a print function gives an empty name, so callers must allow for one even
        // when quiet is false.
        return s.Imprime ? s.Imprime(arquivo, config) : QString();
    } catch (const std::exception&) {
        if (!quiet) throw;
        return QString();
    }
}

} // namespace CadVendaNfseEnvio
