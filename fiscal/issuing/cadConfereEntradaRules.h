#pragma once
// The purchase invoices at the state portal without a browser: the default period, the keys read
// from the result pages into the list, the entered check against VENDA, the check letters and
// the taxpayer settings of config.ini with the password kept protected. The screen drives the
// portal and calls these.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

class TDatabase;

namespace ConfereEntradaRules {

inline const QString kLoginInvalido = QStringLiteral("Login ou senha do contribuinte inválidos! Digite novamente.");
inline const QString kLetrasInvalidas = QStringLiteral("Letras inválidas! Digite novamente.");
inline const QString kSenhaExpirada = QStringLiteral("Senha Expirada! Favor alterar a senha!");
inline const QString kSenhaAlterada = QStringLiteral("Senha alterada com sucesso. Digite a nova senha!");
inline const QString kQuatroDigitos = QStringLiteral("Deve conter 4 dígitos!");
inline const QString kChaveLancada = QStringLiteral("Chave já lançada!");
inline const QString kLancado = QStringLiteral("LANÇADO");
inline const QString kSim = QStringLiteral("SIM");
inline const QString kNao = QStringLiteral("NÃO");

// Text that marks a key on the result pages.
inline const QString kKeyLink = QStringLiteral("javascript:verNFe(\"");
inline const QString kKeyCell = QStringLiteral("<TD style=\"WIDTH: 348px\">");

// ---- Period --------------------------------------------------------------------------------
struct TPeriodo {
    rtl::TDateTime Inicial = 0;
    rtl::TDateTime Final = 0;
};
// The whole month before today's.
TPeriodo DefaultPeriod(rtl::TDateTime today);
// A valid date after today becomes today ("dd/mm/yyyy"); anything else stays as typed.
QString CapFinalDate(const QString& typed, rtl::TDateTime today);

// ---- Login ---------------------------------------------------------------------------------
// The check letters are sent only when there are exactly four.
bool CaptchaOk(const QString& letters);
// What the portal's address or the page text says about the login, as the screen's message.
enum class TLogin { Nada, SenhaIncorreta, LetrasInvalidas, SenhaExpirada, SenhaAlterada };
TLogin LoginOutcome(const QString& address, const QString& pageHtml);
QString LoginMessage(TLogin l);
// The address of a further result page has "-p=" + page + "&parmDataIni"; the first such link.
bool IsResultPage(const QString& address, int page);
QString ResultPageLink(const QStringList& links, int page);

// ---- Keys ----------------------------------------------------------------------------------
// The list's keys with the last one stored: a key equal to lastKey is not listed again, so a key
// repeated on consecutive lines is listed once and one coming back after another twice.
struct TChaves {
    QStringList Keys;
    QString LastKey;
};
// Keys of the first result page, from its HTML: a line with 44 digits, a key link or a key cell.
void ReadFirstResultPage(const QString& html, TChaves& list);
// Keys of a further result page: its HTML without tags, lines of 44 digits or with a key link.
void ReadFurtherResultPage(const QString& html, TChaves& list);

// ---- The search through the portal's pages -----------------------------------------------
inline const QString kLoginPath = QStringLiteral("/acessoweb/login/LoginUsuarioContribuinte.jsp");
inline const QString kSecondLoginPath = QStringLiteral("/acessoweb/login/LoginUsuarioAcao.jsp");
inline const QString kMenuPath = QStringLiteral("/acessoweb/menu/ViewApp.jsp");
inline const QString kQueryPath = QStringLiteral("/nfe/portal/consultanfectbndest");
inline const QString kCaptchaPath = QStringLiteral("/acessoweb/geradorcaracteres");

// What the screen keeps while it lives (hidden and shown again).
struct TBusca {
    int ResultPage = 0;
    bool DatesSubmitted = false;
    TChaves Lista;
};

// Showing the screen: a stored password starts the login unless the period was already sent.
bool LoginOnShow(const TBusca& b, const QString& storedPassword);

// "Continuar": the list is cut to its header (LastKey stays); away from the login page the login
// page is loaded again; letters other than four are refused and nothing is sent.
enum class TContinuar { RecarregarLogin, Recusar, Enviar };
TContinuar Continue(TBusca& b, const QString& currentAddress, const QString& letters);

// One loaded page, as the screen handles it in order. base is the portal's base address.
struct TPasso {
    bool SegundoLogin = false;   // fill "senha" and click "btnOk", nothing more
    TLogin Login = TLogin::Nada; // its message (letters: the login page again), nothing more
    bool PaginaLogin = false;    // the image check step
    bool LerPagina = false;      // the body's HTML into the buffer (and the password messages)
    bool PaginaSeguinte = false; // a further result page: ReadFurtherResultPage, then the next link
    bool IrParaConsulta = false; // the menu: DatesSubmitted false, load the query page
    bool EnviarPeriodo = false;  // the query page before the period was sent
    bool PrimeiraPagina = false; // the first result page: ReadFirstResultPage, ResultPage 2
    bool Encerrado = false;      // nothing more to do for this page
};
TPasso PageComplete(TBusca& b, const QString& address, const QString& base);

// ---- Entered check -------------------------------------------------------------------------
// "SIM" when a purchase not deleted holds the key, else "NÃO"; one state per key, in order.
QStringList EnteredStates(TDatabase& db, const QStringList& keys);
// What a selected row hands over: "LANÇADO" for an entered key, else the key.
QString SelectedKeyFor(const QString& key, const QString& state);

// ---- Settings ------------------------------------------------------------------------------
struct TContribuinte {
    QString Inscricao;
    QString Senha;
};
// Section CONTRIBUINTE of the ini file. A password found in plain text is read and saved
// protected at once.
TContribuinte ReadContribuinte(const QString& iniFile);
void SaveContribuinte(const QString& iniFile, const TContribuinte& c);
// The registration typed last, else the digits of the company's IE.
QString RegistrationOrCompanyIe(const QString& stored, const QString& companyIe);

} // namespace ConfereEntradaRules
