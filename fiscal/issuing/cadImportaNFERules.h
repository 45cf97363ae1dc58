#pragma once
// The NF-e by access key without a browser: the text of the national portal's complete query
// page turned into an NF-e model and written as an unsigned XML file into the import folder, the
// decision taken on the captured page and the key typed by the user. The screen only captures the
// page text and hands it here.

#include <QString>

class TDatabase;

namespace nfe {
class TNFe;
}

namespace ImportaNFERules {

// Separator of the prepared page text: every line break of the page becomes one.
inline const QString kSep = QStringLiteral("|&|");

inline const QString kChaveFalha = QStringLiteral("Falha! Verifica a chave ou o captcha.");
inline const QString kChaveInvalida = QStringLiteral("Chave inválida, confira o número digitado!");
inline const QString kChaveCadastrada = QStringLiteral("Chave já cadastrada!");
inline const QString kNotaCancelada = QStringLiteral("Essa nota não deve ser lançada!");
inline const QString kNotaInexistente = QStringLiteral("NF-e INEXISTENTE na base nacional!");

// ---- Page text -----------------------------------------------------------------------------
// The captured body text without any "&nbsp;" (any case).
QString CapturedText(const QString& bodyText);
// Line breaks (CR LF, CR or LF) become "|&|"; then one left-to-right pass turns each "|&||&|"
// into "|&|" without looking at its own output again (three breaks leave "|&||&|").
QString PreparePageText(const QString& pageText);

// ---- Primitives ----------------------------------------------------------------------------
// The part of text before marker (found ignoring case); text becomes the rest from the marker on.
// A missing marker gives an empty block and leaves text unchanged.
QString SplitAtMarker(const QString& marker, QString& text);
// The value after label (A-Z matched ignoring case, accented letters as written): fixedLength
// characters when given, else up to endMarker (case-sensitive) or the next 300 characters when
// there is none; trimmed. A missing label gives "".
QString PageField(const QString& text, const QString& label, const QString& endMarker = kSep, int fixedLength = 0);
// A number written with "." thousands and "," decimals whatever the machine's locale; 0 when it
// does not convert.
double PageNumber(const QString& text);

// ---- Key and decision ----------------------------------------------------------------------
// The digits of a typed key ("3527 0112.3456..." gives its 44 digits).
QString KeyDigits(const QString& typed);
// 44 digits with a right modulus-11 check digit.
bool IsValidKey(const QString& digits);

enum class TDecisao { Converter, Cancelada, Inexistente };
// "Cancelamento pelo emitente" anywhere refuses the page, then "INEXISTENTE na base nacional".
TDecisao Decide(const QString& pageText);
// The message for a refused page, "" for one to convert.
QString DecisionMessage(TDecisao d);

// A sale not excluded already holds the key as typed (the check made while a purchase is being
// inserted).
bool KeyAlreadyEntered(TDatabase& db, const QString& typedKey);

// Leaving the key box: "Chave inválida, confira o número digitado!" for a key that is not 44
// digits with a right check digit, "Chave já cadastrada!" when the purchase is being inserted and
// a sale holds the key as typed, else "".
QString KeyBoxLeft(TDatabase& db, const QString& typed, bool purchaseInserting);
// Submitting: the key box keeps its digits; "" for a key to send, else "Falha! Verifica a chave ou
// o captcha.".
QString SubmitKey(QString& typed);

// The page-load progress: without a total (or once reached, or -1) the bar is hidden and
// "Continuar" enabled; otherwise the bar shows "Acessando a SEFAZ:" and "Continuar" waits.
struct TProgresso {
    bool BarVisible = false;
    bool ContinuarEnabled = true;
    int Position = 0;
    int Max = 0;
};
TProgresso ProgressFor(qint64 progress, qint64 total);

// ---- Portal navigation ---------------------------------------------------------------------
inline const QString kConsultaPath = QStringLiteral("/portal/consultaCompleta.aspx?tipoConteudo=XbSeqxE8pl8=");
inline const QString kCheckPath =
    QStringLiteral("/portal/consultaRecaptcha.aspx?tipoConsulta=completa&tipoConteudo=XbSeqxE8pl8=");
inline const QString kViewPath = QStringLiteral("/portal/visualizacaoNFe/completa/Default.aspx");
inline const QString kPrintPath = QStringLiteral("/PORTAL/visualizacaoNFe/completa/impressao.aspx");
inline const QString kKeyField = QStringLiteral("ctl00$ContentPlaceHolder1$txtChaveAcessoCompleta");
inline const QString kQueryButton = QStringLiteral("ctl00$ContentPlaceHolder1$btnConsultar");
inline const QString kHostNotSet = QStringLiteral("O endereço do portal da NF-e não está configurado.");

// The screens go by https only; an empty host (the setting not made) gives "".
QString PortalUrl(const QString& host, const QString& path);
// What a loaded page asks of the screen, from its address (either scheme, any host).
enum class TNavegacao { Nada, ParaImpressao, PreencherChave, Capturar };
TNavegacao NavigationFor(const QString& address);

// ---- Converter -----------------------------------------------------------------------------
// Fills model from the page text (raw, with line breaks), writes it unsigned with the NF-e writer
// into folder (the import screen's folder, Windows form) as key + "-NFe.xml", replacing a file
// of that name, and returns the full path. A page of another layout version, a piece that is not
// a number, an impossible date or an item value that does not convert raise rtl::Exception with a
// Portuguese message; no file is written then.
QString PortalPageToNFe(const QString& pageText, const QString& folder, nfe::TNFe& model);
// What was read, for the user to confirm before the import: emitter, key, number, date, total and
// item count, one per line.
QString ParsedSummary(const nfe::TNFe& model);
// The supplier panel's text; a document without a signature is marked as not verified.
QString SupplierCaption(const nfe::TNFe& model);
inline const QString kNaoVerificada = QStringLiteral(" - NÃO VERIFICADA (sem assinatura)");

// "Gerar XML": the decision on the page text, then the conversion. Refused pages and conversion
// errors carry their message; a converted page carries the file, its name and the summary the
// user confirms before the import.
struct TResultadoChave {
    TDecisao Decisao = TDecisao::Converter;
    bool CloseRequested = false;
    QString Message;  // refusal or conversion error
    QString Path;     // local path of the written file
    QString FileName; // key + "-NFe.xml", for KeyImportFileName
    QString Summary;
};
TResultadoChave GenerateFromPage(const QString& pageText, const QString& folder);

} // namespace ImportaNFERules
