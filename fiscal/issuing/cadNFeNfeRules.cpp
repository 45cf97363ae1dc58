// The NF-e and NFC-e actions of the fiscal document manager without a form.

#include "fiscal/issuing/cadNFeNfeRules.h"

#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentFiscal.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>

#include <optional>

namespace cadNFeNfe {

namespace {

const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NÃO");

// The transport's codes: proxy or host not resolved, no connection.
constexpr int kProxyNaoResolvido = 5;
constexpr int kHostNaoResolvido = 6;
constexpr int kSemConexaoCodigo = 7;

} // namespace

TTransportFailure TransportFailure(const QString& message)
{
    // The pattern is anchored at the start of the message, so "Erro Interno: 7 ..." captures 7,
    // while the same words later in a text are not taken as a transport failure. Being static, it
    // is built once.
    static const QRegularExpression re(QStringLiteral("^\\s*Erro Interno:\\s*(\\d+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(message);
    if (!m.hasMatch()) return TTransportFailure::None;
    // A code too large for an int converts to 0 and falls to None like other unlisted codes.
    switch (m.captured(1).toInt()) {
    case kProxyNaoResolvido:
    case kHostNaoResolvido: return TTransportFailure::UnresolvedHost;
    case kSemConexaoCodigo: return TTransportFailure::NoConnection;
    default: return TTransportFailure::None;
    }
}

QString ErrorText(const QString& message, TTransportFailure failure)
{
    // A recognised transport failure decides the text alone, and the original message is then not
    // used.
    if (failure == TTransportFailure::UnresolvedHost) return kSemInternet;
    if (failure == TTransportFailure::NoConnection) return kSemConexao;
    // The text is cut before the search, so the phrase is recognised only within the first
    // kErroMax characters of the message.
    const QString text = message.toUpper().left(kErroMax);
    if (text.contains(QLatin1String("ERRO NAO CATALOGADO")))
        return QStringLiteral("ERRO NÃO CATALOGADO\rVERIFIQUE A DISPONIBILIDADE NA SEFAZ!");
    return text;
}

QString ValidationErrorText(const QString& message) { return message.toUpper().left(kErroMax); }

QString ErrorLogPath(const QDateTime& now)
{
    // At 14:07:09 on 5 March 2024 the name is "05032024-140709.txt". The folder is joined without
    // a separator, so kPastaErros has to end with one.
    return kPastaErros + now.toString(QStringLiteral("ddMMyyyy")) + QLatin1Char('-') +
           now.toString(QStringLiteral("HHmmss")) + QStringLiteral(".txt");
}

bool WriteErrorLog(const QDateTime& now, const QStringList& lines)
{
    QFile f(win::MapFileForWriting(ErrorLogPath(now)));
    // A file that cannot be opened is reported as false, not as an exception, so the caller can go
    // on handling the error it wanted to log.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    QTextStream out(&f);
    for (const QString& l : lines) out << l << '\n';
    return out.status() == QTextStream::Ok;
}

bool IsNfe(const QString& nfeModelo)
{
    const QString m = nfeModelo.trimmed().toUpper();
    // Both spellings count, with any case and outer spaces; cadNFeNfePrint::A4Route relies on this
    // too.
    return m == QLatin1String("NF-E") || m == QLatin1String("NFE");
}

QString StockHistory(const QString& nfeModelo, const QString& numero)
{
    return (nfeModelo.trimmed().toUpper() == QLatin1String("NF-E") ? QStringLiteral("NF-E ")
                                                                   : QStringLiteral("NFC-E ")) +
           numero.trimmed();
}

TConsultOutcome ConsultOutcome(int cStat, const QString& consultDigest, const QString& documentDigest)
{
    // An authorised status alone is not enough: the key can be authorised at the authority with
    // other content than the local document. Only equal digests give Authorised, and a blank
    // digest in the consultation counts as different, so two blank values never pass as a match.
    if (cStat == 100 || cStat == 150)
        return !consultDigest.trimmed().isEmpty() && consultDigest.trimmed() == documentDigest.trimmed()
                   ? TConsultOutcome::Authorised
                   : TConsultOutcome::DigestDiffers;
    // Kept apart from Other so that the caller can tell a document the authority does not have
    // from an unclear answer.
    if (cStat == 217) return TConsultOutcome::NotFound;
    return TConsultOutcome::Other;
}

QString DuplicityKey(const QString& answerXml)
{
    // Exactly 44 digits in a row are captured after "chNFe:", with optional spaces around the
    // colon, as in "[chNFe: 3524...]".
    static const QRegularExpression key(QStringLiteral("chNFe\\s*:\\s*(\\d{44})"));
    QXmlStreamReader r(answerXml);
    // An answer can hold more than one xMotivo, so the search goes on until one carries a key. The
    // element is compared by its local name, whatever its namespace prefix. Malformed XML also
    // makes atEnd true, so the loop stops and the result is an empty key.
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("xMotivo")) {
            const QRegularExpressionMatch m = key.match(r.readElementText());
            if (m.hasMatch()) return m.captured(1);
        }
    }
    return QString();
}

void QueueJob(TDatabase* db, const QString& kind, int venda, const QString& caixaImpressao, const QString& numeroCaixa,
              const QString& usuario)
{
    // The register is chosen as in QueuePrintJob, but the job's kind comes from the caller and
    // FILA_SOIMPRIME is not written.
    const QString caixa = caixaImpressao.trimmed().isEmpty() ? numeroCaixa : caixaImpressao;
    db->ExecSQL(
        QStringLiteral("INSERT INTO CAD_FILA (FILA_CODIGO, ECF_NRCAIXA, FILA_USUARIO, FILA_NOTAFISCAL, FILA_TIPO) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {int(db->GenId(QStringLiteral("GEN_FILA_ID"))), caixa.trimmed().toInt(), usuario, venda, kind});
}

bool MarkedSent(TDatabase* db, int nfeCodigo)
{
    // NFE_ENVIO holds the sending moment from MarkSent until StoreAuthorised, StoreRejected,
    // StoreNotSent or StoreDenied sets it back to NULL. A value there therefore means that the
    // outcome of a sending is still open.
    return !db->QueryValue(QStringLiteral("SELECT NFE_ENVIO FROM CAD_NFE WHERE NFE_CODIGO = ?"), {nfeCodigo}).isNull();
}

QString MarkedRefusal(const QString& action)
{
    // The action is placed in the middle of the sentence, so it has to be a Portuguese infinitive:
    // "excluir" gives "não é possível excluir agora".
    return QStringLiteral("Esta nota foi enviada à SEFAZ e aguarda a resposta: não é possível ") + action +
           QStringLiteral(" agora. Use \"F4 - Transmitir\" para consultar a SEFAZ e concluir o envio.");
}

void StoreValidated(TDatabase* db, int nfeCodigo)
{
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_VALIDADA = ? WHERE NFE_CODIGO = ?"),
                {kValidada, kSim, nfeCodigo});
}

void StoreValidationFailure(TDatabase* db, int nfeCodigo, const QString& message)
{
    // Writing "NÃO" matters for a row validated earlier, which would otherwise keep its "SIM"
    // after failing.
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_VALIDADA = ? WHERE NFE_CODIGO = ?"),
                {ValidationErrorText(message), kNao, nfeCodigo});
}

void MarkSent(TDatabase* db, int nfeCodigo, const QDateTime& now)
{
    // The same moment goes to the registry row and to the number row in one transaction. DeleteRow
    // relies on the second: once ENVIO is set, deleting the document no longer releases its
    // number, even if the program stops before an answer is stored.
    TTransactionGuard g(db, QStringLiteral("MarkSent"));
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ENVIO = ?, NFE_ERRO = ? WHERE NFE_CODIGO = ?"),
                {now, kAguardando, nfeCodigo});
    db->ExecSQL(QStringLiteral("UPDATE NFE_NUMERO_USADO SET ENVIO = ? WHERE NFE_CODIGO = ?"), {now, nfeCodigo});
    g.Commit();
}

void EfetivaNfe(TDatabase* db, const TAutorizacao& a)
{
    TTransactionGuard g(db, QStringLiteral("EfetivaNfe"));
    SaleDocumentFiscal::MarkAuthorised(*db, a.Venda, a.Emissao.date(), a.Agora);
    // An installation without stock control still gets the sale marked as authorised.
    if (a.Estoque.Controls) {
        // Reverse is not set here, while StoreCancelledNfe sets it to undo the document's movement
        // under the same "SOMENTE" mode.
        DadosEstoque::TStockRequest r;
        r.Document = a.Venda;
        r.Mode = QStringLiteral("SOMENTE");
        r.LogText = StockHistory(a.Modelo, a.Numero);
        r.UserCode = a.Estoque.UserCode;
        r.LastCost = a.Estoque.LastCost;
        r.QuotesMoveExits = a.Estoque.QuotesMoveExits;
        DadosEstoque::Apply(*db, DadosEstoque::Record(*db, r));
    }
    g.Commit();
}

void StoreAuthorised(TDatabase* db, const TAutorizacao& a)
{
    TTransactionGuard g(db, QStringLiteral("StoreAuthorised"));
    // NFE_ENVIO is cleared because the answer has arrived, but NFE_NUMERO_USADO.ENVIO is
    // deliberately not touched: DeleteRow then still keeps the authorised number as used. An empty
    // QR code is stored as NULL.
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_PROTOCOLO = ?, NFE_RECIBO = ?, NFE_CAMINHO = ?, NFE_ERRO = ?, "
                               "NFE_TRANSMITIDA = ?, NFE_QRCODE = ?, NFE_ENVIO = NULL WHERE NFE_CODIGO = ?"),
                {a.Protocolo, a.Recebido.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), a.Caminho, kTransmitida, kSim,
                 a.QrCode.isEmpty() ? QVariant() : QVariant(a.QrCode), a.NfeCodigo});
    // Runs inside the outer guard, so an exception while marking the sale or moving the stock
    // skips the Commit below and the row is not left as transmitted on its own.
    EfetivaNfe(db, a);
    g.Commit();
}

void StoreRejected(TDatabase* db, int nfeCodigo, const QString& errorText)
{
    // Both sending moments are cleared together: the row stops counting as sent and DeleteRow may
    // release the number again. This is the difference from StoreDenied, which leaves the number
    // row alone.
    TTransactionGuard g(db, QStringLiteral("StoreRejected"));
    db->ExecSQL(
        QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_TRANSMITIDA = ?, NFE_ENVIO = NULL WHERE NFE_CODIGO = ?"),
        {errorText.left(kErroMax), kNao, nfeCodigo});
    db->ExecSQL(QStringLiteral("UPDATE NFE_NUMERO_USADO SET ENVIO = NULL WHERE NFE_CODIGO = ?"), {nfeCodigo});
    g.Commit();
}

void StoreNotSent(TDatabase* db, int nfeCodigo, const QString& errorText)
{
    // Clears the sending marks like StoreRejected but leaves NFE_TRANSMITIDA as it was, since
    // there is no refusal to record.
    TTransactionGuard g(db, QStringLiteral("StoreNotSent"));
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_ENVIO = NULL WHERE NFE_CODIGO = ?"),
                {errorText.left(kErroMax), nfeCodigo});
    db->ExecSQL(QStringLiteral("UPDATE NFE_NUMERO_USADO SET ENVIO = NULL WHERE NFE_CODIGO = ?"), {nfeCodigo});
    g.Commit();
}

void StoreDenied(TDatabase* db, int nfeCodigo, const QString& errorText)
{
    // The number row keeps its sending moment: a denied number is never released.
    db->ExecSQL(
        QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_TRANSMITIDA = ?, NFE_ENVIO = NULL WHERE NFE_CODIGO = ?"),
        {errorText.left(kErroMax), kNao, nfeCodigo});
}

void StoreMessage(TDatabase* db, int nfeCodigo, const QString& errorText)
{
    // Only the text changes. A row marked as sent stays so, and MarkedSent goes on returning true
    // for it, which suits a message that does not settle the sending.
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ? WHERE NFE_CODIGO = ?"),
                {errorText.left(kErroMax), nfeCodigo});
}

// These statuses need their own test because a denial uses up the number, while a rejection goes
// through StoreRejected and frees it.
bool Denied(int cStat) { return cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302 || cStat == 303; }

void CanceloNFE(TDatabase* db, int venda)
{
    TTransactionGuard g(db, QStringLiteral("CanceloNFE"));
    // Cancelled includes the sale's lines, where the MDF-e cancellation passes Kept.
    SaleDocumentFiscal::MarkCancelled(*db, venda, SaleDocumentFiscal::TCancelledLines::Cancelled);
    g.Commit();
}

void DesisteNFE(TDatabase* db, int venda, const QString& nfeModelo)
{
    TTransactionGuard g(db, QStringLiteral("DesisteNFE"));
    const QString m = nfeModelo.trimmed().toUpper();
    // "NF-E" gives model 55 without declared line values, and "NFC-E" gives 65 with them. "CT-E"
    // and "MDF-E" leave Model at its default. Other text, an empty model included, is handled as
    // an NFC-e.
    const bool nfe = m == QLatin1String("NF-E");
    // A CT-e or MDF-e gives up no NF-e or NFC-e number and no line values of the sale.
    const bool nfce = !nfe && m != QLatin1String("CT-E") && m != QLatin1String("MDF-E");
    SaleDocumentFiscal::TGivenUp given;
    if (nfe || nfce) given.Model = nfe ? 55 : 65;
    given.DeclaredLineValues = nfce;
    SaleDocumentFiscal::GiveUpDocument(*db, venda, given);
    g.Commit();
}

namespace {

void DeleteRow(TDatabase* db, int nfeCodigo)
{
    // A number that may have reached the authority stays taken.
    db->ExecSQL(QStringLiteral("DELETE FROM NFE_NUMERO_USADO WHERE NFE_CODIGO = ? AND ENVIO IS NULL"), {nfeCodigo});
    db->ExecSQL(QStringLiteral("DELETE FROM CAD_NFE WHERE NFE_CODIGO = ?"), {nfeCodigo});
}

} // namespace

// Gives up the sale's document and deletes the row in one transaction. An empty result means both
// were done; a text means that the row was deleted but the sale's part failed with that message.
QString ExcluiNFE(TDatabase* db, int nfeCodigo, int venda, const QString& nfeModelo)
{
    try {
        TTransactionGuard g(db, QStringLiteral("ExcluiNFE"));
        DesisteNFE(db, venda, nfeModelo);
        DeleteRow(db, nfeCodigo);
        g.Commit();
        return QString();
    } catch (const std::exception& e) {
        // The guard of the try block is already destroyed when the handler starts, so the deletion
        // below runs in a transaction of its own. If that deletion throws as well, the exception
        // goes to the caller.
        const QString message = QString::fromUtf8(e.what());
        TTransactionGuard g(db, QStringLiteral("ExcluiNFE row"));
        DeleteRow(db, nfeCodigo);
        g.Commit();
        // An exception without a message still needs some text, because an empty result would read
        // as success.
        return message.isEmpty() ? QStringLiteral("falha ao desistir da nota") : message;
    }
}

int ExistingDocument(TDatabase* db, int venda, int kind)
{
    // With several rows for the sale the highest NFE_CODIGO wins. Kind 0 looks for "NF-E" and
    // other values for "NFC-E"; the model is compared exactly as stored, without trimming or
    // uppercasing.
    return db
        ->QueryValue(
            QStringLiteral("SELECT FIRST 1 NFE_CODIGO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ? AND NFE_MODELO = ? "
                           "ORDER BY NFE_CODIGO DESC"),
            {venda, kind == 0 ? QStringLiteral("NF-E") : QStringLiteral("NFC-E")})
        .toInt();
}

bool AddNfceReference(TDatabase* db, int venda)
{
    // Over an issued NFC-e whose remark does not carry the reference yet.
    const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(*db, venda);
    // False means nothing was written, either because the sale was not found or because a
    // condition below does not hold.
    if (!sale) return false;
    const SaleDocument::THeader& h = sale->Header;
    if (h.StatusNota != QLatin1String("EMITIDA") || h.Modelo != 65 ||
        h.Observacao.startsWith(QLatin1String("NOTA COM BASE")))
        return false;
    // A sale without a number still gets the reference, with nothing between the fixed text and
    // the full stop.
    const QString numero = h.NfEmissor.isNull() ? QString() : h.NfEmissor.toString();
    SaleDocumentFiscal::PrefixRemark(*db, venda, kObservacaoNfce + numero + QLatin1Char('.'));
    return true;
}

} // namespace cadNFeNfe
