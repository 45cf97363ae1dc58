// The MDF-e actions of the fiscal document manager without a form.

#include "fiscal/issuing/cadNFeMdfeRules.h"

#include "fiscal/issuing/cadNFeCteRules.h"
#include "platform/data/DBTables.h"
#include "sales/SaleDocumentFiscal.h"

namespace cadNFeMdfe {

bool EventRegistered(int cStat) { return cStat == 135 || cStat == 136; }

// An Id such as "MDFe3524..." loses its four leading letters and at most 44 characters follow, so
// an Id of four characters or fewer gives an empty key.
QString KeyFromId(const QString& id) { return id.trimmed().mid(4, 44); }

QString CpfDigits(const QString& typed)
{
    // Keeps only the characters 0 to 9, so "123.456.789-09" becomes "12345678909". The length and
    // the check digits are not tested here.
    QString d;
    for (const QChar c : typed)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
    return d;
}

int MunicipalityCode(const QString& typed)
{
    bool ok = false;
    const int n = typed.trimmed().toInt(&ok);
    // Text such as "35A" or an empty answer fails the conversion and gives 0.
    return ok ? n : 0;
}

// "3550308" gives 35; an empty or non-numeric start gives 0.
int UfFromMunicipality(const QString& cMun) { return cMun.trimmed().left(2).toInt(); }

int NextSequence(const QVariant& count) { return cadNFeCte::NextCorrectionSequence(count); }

QString PdfName(const QString& id) { return KeyFromId(id) + QStringLiteral("-mdfe.pdf"); }

QString EventPdfName(const QString& eventId)
{
    QString nome = cadNFeCte::EventPdfName(eventId);
    // Only the suffix differs from the CT-e name, so the text searched here must stay the same as
    // the one cadNFeCte::EventPdfName appends.
    return nome.replace(QStringLiteral("-procEventoCTe.pdf"), QStringLiteral("-procEventoMDFe.pdf"));
}

void StoreSent(TDatabase* db, int nfeCodigo)
{
    // The mark sits in the same column as the receipt, so StoreTransmitted replaces it when the
    // answer is stored.
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_RECIBO = ? WHERE NFE_CODIGO = ?"), {kEnviado, nfeCodigo});
}

void StoreTransmitted(TDatabase* db, const TTransmissao& t)
{
    TTransactionGuard g(db, QStringLiteral("EmiteMDFe"));
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_PROTOCOLO = ?, NFE_RECIBO = ?, NFE_CAMINHO = ?, NFE_ERRO = ?, "
                               "NFE_TRANSMITIDA = ? WHERE NFE_CODIGO = ?"),
                {t.Protocolo, t.Recibo, t.Caminho, cadNFeCte::kTransmitida, QStringLiteral("SIM"), t.NfeCodigo});
    SaleDocumentFiscal::StoreTransportStatus(*db, t.Venda, SaleDocumentFiscal::TTransportDocument::Mdfe,
                                             QStringLiteral("EMITIDA"));
    SaleDocumentFiscal::MarkAuthorised(*db, t.Venda, t.Momento.date(), t.Momento);
    g.Commit();
}

void StoreCancelled(TDatabase* db, int nfeCodigo, int venda)
{
    TTransactionGuard g(db, QStringLiteral("CancelaMDFe"));
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_CANCELADA = ? WHERE NFE_CODIGO = ?"),
                {cadNFeCte::kCancelada, QStringLiteral("SIM"), nfeCodigo});
    // Kept leaves the sale's lines as they are, unlike CanceloNFE, which passes Cancelled for an
    // NF-e or NFC-e.
    SaleDocumentFiscal::MarkCancelled(*db, venda, SaleDocumentFiscal::TCancelledLines::Kept);
    SaleDocumentFiscal::StoreTransportStatus(*db, venda, SaleDocumentFiscal::TTransportDocument::Mdfe,
                                             QStringLiteral("CANCELADA"));
    g.Commit();
}

void StoreClosed(TDatabase* db, int nfeCodigo)
{
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ? WHERE NFE_CODIGO = ?"), {kEncerrada, nfeCodigo});
}

void StoreDriverAdded(TDatabase* db, int nfeCodigo)
{
    // In SQL NULL + 1 is NULL, so without COALESCE an empty count would stay empty. Counting
    // inside the UPDATE also needs no earlier read of the row.
    db->ExecSQL(
        QStringLiteral("UPDATE CAD_NFE SET NFE_QTCONDUTOR = COALESCE(NFE_QTCONDUTOR, 0) + 1 WHERE NFE_CODIGO = ?"),
        {nfeCodigo});
}

void StoreDocumentAdded(TDatabase* db, int nfeCodigo)
{
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_QTDFE = COALESCE(NFE_QTDFE, 0) + 1 WHERE NFE_CODIGO = ?"),
                {nfeCodigo});
}

} // namespace cadNFeMdfe
