// The CT-e actions of the fiscal document manager without a form.

#include "fiscal/issuing/cadNFeCteRules.h"

#include "fiscal/issuing/cadNFeNfeRules.h"
#include "platform/data/DBTables.h"
#include "sales/SaleDocumentFiscal.h"

namespace cadNFeCte {

// The cut comes after the capitals, because capitalising can lengthen a text (ß becomes SS) and
// the result must fit the column.
QString ErrorText(const QString& message) { return message.toUpper().left(kErroMax); }

QString LocalPath(const QString& nfeCaminho)
{
    // Any slash or backslash marks the value as already having a folder. A bare "a.xml" becomes
    // "c:\rivurudi\mirav\nfe\a.xml", and an empty value stays empty.
    const QString c = nfeCaminho.trimmed();
    if (c.isEmpty() || c.contains(QLatin1Char('\\')) || c.contains(QLatin1Char('/'))) return c;
    return kPastaNfe + c;
}

QString SharePath(const QString& host, const QString& nfeCaminho)
{
    // Dropping three characters removes "c:\", so "a.xml" on host SRV gives
    // "\\SRV\rivurudi\mirav\nfe\a.xml".
    return QStringLiteral("\\\\") + host + QLatin1Char('\\') + LocalPath(nfeCaminho).mid(3);
}

QString ServerCopyFolder(const QString& host, const QDate& emissao)
{
    return QStringLiteral("\\\\") + host + QStringLiteral("\\rivurudi\\mirav\\nfe\\") +
           emissao.toString(QStringLiteral("yyyyMM")) + QLatin1Char('\\');
}

bool EventRegistered(int cStat) { return cStat == 134 || cStat == 135 || cStat == 136; }

bool JustificationValid(const QString& text) { return text.trimmed().size() >= 15; }

std::optional<QDateTime> ParseEventMoment(const QString& text)
{
    const QString t = text.trimmed();
    // A format must match the whole text, so a time is never silently dropped by the date-only
    // form. A date alone gives midnight.
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

int NextCorrectionSequence(const QVariant& qtCorrecao)
{
    // A stored 2 gives 3. StoreCorrection counts from the same empty-is-0 rule, so the two must
    // stay in step.
    if (qtCorrecao.isNull() || qtCorrecao.toString().trimmed().isEmpty()) return 1;
    return qtCorrecao.toInt() + 1;
}

// The three characters skipped are the "CTe" prefix of the Id.
QString KeyFromId(const QString& id) { return id.mid(3, 44); }

int OrgaoFromKey(const QString& key) { return key.left(2).toInt(); }

QString EventPdfName(const QString& eventId)
{
    QString id = eventId.trimmed();
    if (id.startsWith(QStringLiteral("ID"), Qt::CaseInsensitive)) id.remove(0, 2);
    return id + QStringLiteral("-procEventoCTe.pdf");
}

void StoreTransmitted(TDatabase* db, const TTransmissao& t)
{
    // The row is found by NfeCodigo but the sale by Venda. Commit comes last, so an exception in
    // any of the writes keeps the earlier ones from being committed.
    TTransactionGuard g(db, QStringLiteral("EmiteCte"));
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_PROTOCOLO = ?, NFE_RECIBO = ?, NFE_CAMINHO = ?, NFE_ERRO = ?, "
                               "NFE_TRANSMITIDA = ?, NFE_ENVIO = NULL WHERE NFE_CODIGO = ?"),
                {t.Protocolo, t.Recibo, t.Caminho, kTransmitida, QStringLiteral("SIM"), t.NfeCodigo});
    SaleDocumentFiscal::StoreTransportStatus(*db, t.Venda, SaleDocumentFiscal::TTransportDocument::Cte,
                                             QStringLiteral("EMITIDA"));
    SaleDocumentFiscal::MarkAuthorised(*db, t.Venda, t.Momento.date(), t.Momento);
    g.Commit();
}

void StoreFailure(TDatabase* db, int nfeCodigo, const QString& message)
{
    // NFE_ENVIO is not touched here, so a row marked as sent keeps its mark; StoreRejected is the
    // variant that clears it.
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_TRANSMITIDA = ? WHERE NFE_CODIGO = ?"),
                {ErrorText(message), QStringLiteral("NÃO"), nfeCodigo});
}

void StoreRejected(TDatabase* db, int nfeCodigo, const QString& message)
{
    TTransactionGuard g(db, QStringLiteral("StoreRejectedCte"));
    db->ExecSQL(
        QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_TRANSMITIDA = ?, NFE_ENVIO = NULL WHERE NFE_CODIGO = ?"),
        {ErrorText(message), QStringLiteral("NÃO"), nfeCodigo});
    // The number's own sent mark is cleared in the same transaction, so the row and its number
    // cannot disagree.
    db->ExecSQL(QStringLiteral("UPDATE NFE_NUMERO_USADO SET ENVIO = NULL WHERE NFE_CODIGO = ?"), {nfeCodigo});
    g.Commit();
}

void StoreAwaiting(TDatabase* db, int nfeCodigo, const QString& message)
{
    // The waiting text goes first, so the cut to 500 characters falls on the end of the message
    // and not on the marker.
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_TRANSMITIDA = ? WHERE NFE_CODIGO = ?"),
                {ErrorText(cadNFeNfe::kAguardando + QLatin1Char(' ') + message), QStringLiteral("NÃO"), nfeCodigo});
}

QString SignedDigest(const QString& signedXml)
{
    // The search leaves out the opening bracket, so a namespace prefix on the element does not
    // matter. The first digest in the text is the one taken.
    const int i = signedXml.indexOf(QLatin1String("DigestValue>"));
    if (i < 0) return QString();
    // The searched text has 12 characters: found at 100, the value starts at 112, and a closing
    // bracket at 140 makes it 28 characters long.
    const int inicio = i + 12;
    const int fim = signedXml.indexOf(QLatin1Char('<'), inicio);
    return fim < 0 ? QString() : signedXml.mid(inicio, fim - inicio).trimmed();
}

void StoreCancelled(TDatabase* db, int nfeCodigo, int venda)
{
    // The row, the sale and its CT-e status change together, so the list and the sale screen
    // cannot show different states.
    TTransactionGuard g(db, QStringLiteral("CancelaCte"));
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_CANCELADA = ? WHERE NFE_CODIGO = ?"),
                {kCancelada, QStringLiteral("SIM"), nfeCodigo});
    SaleDocumentFiscal::MarkCancelled(*db, venda, SaleDocumentFiscal::TCancelledLines::Kept);
    SaleDocumentFiscal::StoreTransportStatus(*db, venda, SaleDocumentFiscal::TTransportDocument::Cte,
                                             QStringLiteral("CANCELADA"));
    g.Commit();
}

void StoreCorrection(TDatabase* db, int nfeCodigo)
{
    // COALESCE is needed because NULL + 1 is NULL and the count would never start. Adding inside
    // the statement uses the stored value, not one read earlier.
    db->ExecSQL(
        QStringLiteral("UPDATE CAD_NFE SET NFE_QTCORRECAO = COALESCE(NFE_QTCORRECAO, 0) + 1 WHERE NFE_CODIGO = ?"),
        {nfeCodigo});
}

} // namespace cadNFeCte
