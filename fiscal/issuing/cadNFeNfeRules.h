#pragma once
// The NF-e and NFC-e actions of the fiscal document manager without a form: the outcome texts,
// the queue jobs, the decisions on an authority's answer, and the writes of a validation, a
// transmission (with the sale made effective and its fiscal stock moved), a cancellation, a
// give-up with the row's deletion and a generation over an NFC-e. Each write that spans tables
// runs in one transaction and leaves nothing half-written.

#include <QDateTime>
#include <QString>
#include <QStringList>

class TDatabase;

namespace cadNFeNfe {

inline const QString kValidada = QStringLiteral("VALIDADA COM SUCESSO");
inline const QString kTransmitida = QStringLiteral("TRANSMITIDA COM SUCESSO");
inline const QString kSemInternet = QStringLiteral("SEM CONEXÃO COM A INTERNET OU SEFAZ FORA DO AR");
inline const QString kSemConexao = QStringLiteral("NÃO FOI POSSÍVEL ESTABELECER CONEXÃO COM O SERVIDOR");
inline const QString kAguardando =
    QStringLiteral("ENVIADA: AGUARDANDO A RESPOSTA DA SEFAZ. USE F4 - TRANSMITIR PARA CONSULTAR.");
inline const QString kPastaErros = QStringLiteral("c:\\rivurudi\\erros\\");
inline const QString kObservacaoNfce = QStringLiteral("NOTA COM BASE NA NFC-E NR:");
// The outcome texts kept in NFE_ERRO.
inline constexpr int kErroMax = 450;

// The queue program's jobs written by the manager.
inline const QString kFilaEncerra = QStringLiteral("#");
inline const QString kFilaTransmite = QStringLiteral("Ë");

// How the transport failed, from the code it reports in its message ("Erro Interno: N").
enum class TTransportFailure { None, UnresolvedHost, NoConnection };
TTransportFailure TransportFailure(const QString& message);

// The error text of a failed action: in capitals, cut to 450 characters, with the fixed texts of
// the connection failures and of an uncatalogued error.
QString ErrorText(const QString& message, TTransportFailure failure);
inline QString ErrorText(const QString& message) { return ErrorText(message, TransportFailure(message)); }
// A validation's failure as kept: the whole message in capitals, cut to 450 characters.
QString ValidationErrorText(const QString& message);

// "c:\rivurudi\erros\" + DDMMYYYY + "-" + HHMMSS + ".txt".
QString ErrorLogPath(const QDateTime& now);
// Writes the lines into the error log file of now (the folder is made when missing); false when
// the file cannot be written.
bool WriteErrorLog(const QDateTime& now, const QStringList& lines);

// "NF-E" and "NFE" rows are NF-e (model 55); any other NF-e family row is an NFC-e (65).
bool IsNfe(const QString& nfeModelo);
// The batch of a company of "SP" goes asynchronously; of any other state synchronously.
inline bool Synchronous(const QString& companyState) { return companyState.trimmed().toUpper() != QLatin1String("SP"); }
// The stock journal's history of a made-effective document: "NF-E " or "NFC-E " + its number.
QString StockHistory(const QString& nfeModelo, const QString& numero);

// What an authority's consultation of a row's key tells.
enum class TConsultOutcome {
    Authorised,    // 100 or 150 with the digest of the document's signature
    DigestDiffers, // authorised, but another document under the key
    NotFound,      // 217: the authority has nothing under the key
    Other
}; // anything else: stored as a rejection
TConsultOutcome ConsultOutcome(int cStat, const QString& consultDigest, const QString& documentDigest);
// The access key that a duplicity answer names ("[chNFe:" + 44 digits in its reason), read from the
// answer's XML; empty when it names none.
QString DuplicityKey(const QString& answerXml);

// Queue job of kind for the sale: the register is caixaImpressao when set, else numeroCaixa.
void QueueJob(TDatabase* db, const QString& kind, int venda, const QString& caixaImpressao, const QString& numeroCaixa,
              const QString& usuario);

// True while the row was handed to the authority and no answer is stored.
bool MarkedSent(TDatabase* db, int nfeCodigo);
// What each action says of a marked row (the generate action, "F6 - Excluir", "F3 - Validar").
QString MarkedRefusal(const QString& action);

// "VALIDADA COM SUCESSO"/"SIM", or the failure's text/"NÃO".
void StoreValidated(TDatabase* db, int nfeCodigo);
void StoreValidationFailure(TDatabase* db, int nfeCodigo, const QString& message);

// Marks the row and its taken number sent, committed on its own before the authorisation call.
void MarkSent(TDatabase* db, int nfeCodigo, const QDateTime& now);

// The stock settings of the company in force when a document is made effective.
struct TStockSettings {
    bool Controls = true; // EMPRESA.NAOCONTROLAESTOQUE not "S"
    bool LastCost = false;
    bool QuotesMoveExits = false;
    int UserCode = 0;
};

// An authorised document of a row.
struct TAutorizacao {
    int NfeCodigo = 0;
    int Venda = 0;
    QString Modelo;     // NFE_MODELO
    QString Numero;     // the document's number, for the stock history
    QString Protocolo;  // procNFe.nProt
    QDateTime Recebido; // procNFe.dhRecbto
    QString Caminho;    // the XML file
    QString QrCode;     // infNFeSupl.qrCode
    QDateTime Emissao;  // Ide.dEmi
    QDateTime Agora;
    TStockSettings Estoque;
};
// The row's authorisation, the sale made effective and its fiscal stock moved, in one
// transaction; the sent mark is cleared with them.
void StoreAuthorised(TDatabase* db, const TAutorizacao& a);
// Makes the document effective in the sale, in the caller's transaction when one is open.
void EfetivaNfe(TDatabase* db, const TAutorizacao& a);
// A rejection: the text and "NÃO", the mark cleared (row and number).
void StoreRejected(TDatabase* db, int nfeCodigo, const QString& errorText);
// A send that never reached the authority: the mark cleared (row and number), the reason kept,
// nothing else changed.
void StoreNotSent(TDatabase* db, int nfeCodigo, const QString& errorText);
// A denial: the text and "NÃO"; the number stays taken for good.
void StoreDenied(TDatabase* db, int nfeCodigo, const QString& errorText);
// An answer that marks nothing (a duplicity not reconciled): only the text, the state kept.
void StoreMessage(TDatabase* db, int nfeCodigo, const QString& errorText);
// Denial codes of an authorisation (110, 205, 301, 302, 303).
bool Denied(int cStat);

// The sale cancelled with its lines, in one transaction.
void CanceloNFE(TDatabase* db, int venda);
// Gives the document of the model up in the sale, in the caller's transaction when one is open.
void DesisteNFE(TDatabase* db, int venda, const QString& nfeModelo);
// "F6 - Excluir": the give-up, the row's deletion and the release of its number in one
// transaction. When the give-up fails, the row is still deleted (with its number released) and
// the give-up's message is returned for the error log; empty when it went well.
QString ExcluiNFE(TDatabase* db, int nfeCodigo, int venda, const QString& nfeModelo);

// The registry row of the sale's document of the kind (0 NF-e, 1 NFC-e), or 0.
int ExistingDocument(TDatabase* db, int venda, int kind);
// After an NF-e built over an issued NFC-e: the observation starts with the NFC-e's number, once.
// True when it was added.
bool AddNfceReference(TDatabase* db, int venda);

} // namespace cadNFeNfe
