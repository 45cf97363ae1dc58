/*
 * Turns the addresses and HTML of the portal's pages into decisions and keys, leaving browser,
 * grid and messages to the caller. PageComplete judges a loaded page by its address and returns
 * the steps for it; what it must remember between pages lives in the caller's TBusca, so it has to
 * see the pages in the order they load. Both page readers add to one TChaves, and EnteredStates
 * then looks those keys up in the database.
 */
#include "fiscal/issuing/cadConfereEntradaRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/rvd/RvdUtil.h"

#include <QRegularExpression>

namespace ConfereEntradaRules {

namespace {

const QString kSecao = QStringLiteral("CONTRIBUINTE");

QStringList Lines(const QString& text)
{
    // "\r\n" stands first so that a CRLF counts as one break and leaves no empty line between.
    static const QRegularExpression kQuebra(QStringLiteral("\r\n|\r|\n"));
    return text.split(kQuebra);
}

// The test uses compared, but stored is what gets listed and remembered; they can differ only for
// a key cell with a link. LastKey outlives the page, so a key that ends one page and opens the
// next is listed once.
void Append(TChaves& list, const QString& compared, const QString& stored)
{
    if (compared == list.LastKey) return;
    list.Keys << stored;
    list.LastKey = stored;
}

} // namespace

TPeriodo DefaultPeriod(rtl::TDateTime today)
{
    const rtl::TDateTime first = rtl::StartOfTheMonth(today);
    TPeriodo p;
    // One day before the first of this month, whatever the length of the previous one: for
    // 15/03/2024 Final is 29/02/2024 and Inicial 01/02/2024.
    p.Final = first - 1;
    p.Inicial = rtl::StartOfTheMonth(p.Final);
    return p;
}

QString CapFinalDate(const QString& typed, rtl::TDateTime today)
{
    rtl::TDateTime d = 0;
    // Text such as 1/2/2024 has fewer than 10 characters and stays as typed. int() drops the time
    // of day, so today's own date is not capped.
    if (typed.trimmed().size() == 10 && rtl::TryStrToDate(typed.trimmed(), d) && int(d) > int(today))
        return rtl::DateToStr(today);
    return typed;
}

bool CaptchaOk(const QString& letters) { return letters.size() == 4; }

TLogin LoginOutcome(const QString& address, const QString& pageHtml)
{
    // The address wins over the page text. PageComplete passes no HTML and can get only these
    // first two results; the other two need the body.
    if (address.contains(QStringLiteral("Senha+incorreta"))) return TLogin::SenhaIncorreta;
    if (address.contains(QStringLiteral("caracteres+inválido"))) return TLogin::LetrasInvalidas;
    if (pageHtml.contains(QStringLiteral("Senha expirado"))) return TLogin::SenhaExpirada;
    if (pageHtml.contains(QStringLiteral("alterada com sucesso"))) return TLogin::SenhaAlterada;
    return TLogin::Nada;
}

QString LoginMessage(TLogin l)
{
    switch (l) {
    case TLogin::SenhaIncorreta: return kLoginInvalido;
    case TLogin::LetrasInvalidas: return kLetrasInvalidas;
    case TLogin::SenhaExpirada: return kSenhaExpirada;
    case TLogin::SenhaAlterada: return kSenhaAlterada;
    case TLogin::Nada: break;
    }
    return QString();
}

bool IsResultPage(const QString& address, int page)
{
    // The text after the number closes it: page 2 looks for "-p=2&parmDataIni", which
    // "-p=20&parmDataIni" does not contain.
    return address.contains(QStringLiteral("-p=") + QString::number(page) + QStringLiteral("&parmDataIni"));
}

QString ResultPageLink(const QStringList& links, int page)
{
    for (const QString& l : links)
        if (IsResultPage(l, page)) return l;
    return QString();
}

void ReadFirstResultPage(const QString& html, TChaves& list)
{
    for (const QString& l : Lines(html)) {
        const QString digits = rvd::OnlyNumber(l);
        const bool link = l.contains(kKeyLink);
        const bool cell = l.contains(kKeyCell);
        // Counts the digits of the whole line, tags included. A link line that also has width="10"
        // counts 46, so its key is cut out after the link marker instead.
        if (digits.size() == 44) {
            Append(list, digits, digits);
        } else if (!cell) {
            if (link) {
                const QString key = l.mid(l.indexOf(kKeyLink) + kKeyLink.size(), 44);
                Append(list, key, key);
            }
        } else {
            // kKeyCell is 25 characters long, so for a cell that opens the line the text starts at
            // 25. With a link inside, the wider cut of 80 is the one stored.
            const QString compared = rvd::OnlyNumber(l.mid(25, 51));
            const QString stored = l.contains(QStringLiteral("href")) ? rvd::OnlyNumber(l.mid(25, 80)) : compared;
            Append(list, compared, stored);
        }
    }
}

void ReadFurtherResultPage(const QString& html, TChaves& list)
{
    for (const QString& l : Lines(rvd::StripHtmlTags(html))) {
        const QString digits = rvd::OnlyNumber(l);
        if (digits.size() == 44) {
            Append(list, digits, digits);
        } else if (l.contains(kKeyLink)) {
            const QString key = l.mid(l.indexOf(kKeyLink) + kKeyLink.size(), 44);
            Append(list, key, key);
        }
    }
}

bool LoginOnShow(const TBusca& b, const QString& storedPassword)
{
    return !storedPassword.isEmpty() && !b.DatesSubmitted;
}

TContinuar Continue(TBusca& b, const QString& currentAddress, const QString& letters)
{
    // Emptied before the checks, so a refused or reloaded attempt leaves no keys either.
    b.Lista.Keys.clear();
    if (!currentAddress.contains(kLoginPath.mid(1))) return TContinuar::RecarregarLogin;
    return CaptchaOk(letters) ? TContinuar::Enviar : TContinuar::Recusar;
}

TPasso PageComplete(TBusca& b, const QString& address, const QString& base)
{
    TPasso p;
    if (address.contains(kSecondLoginPath)) {
        p.SegundoLogin = p.Encerrado = true;
        return p;
    }
    if (address.isEmpty()) {
        p.Encerrado = true;
        return p;
    }
    p.Login = LoginOutcome(address, QString());
    if (p.Login != TLogin::Nada) {
        p.Encerrado = true;
        return p;
    }
    if (address.contains(kLoginPath.mid(1))) p.PaginaLogin = true;
    else p.LerPagina = true;
    // ResultPage is 0 until the first result page has set it, and no page counts as a further one
    // before that.
    p.PaginaSeguinte = b.ResultPage > 0 && IsResultPage(address, b.ResultPage);
    if (address == base + kMenuPath) {
        b.DatesSubmitted = false;
        p.IrParaConsulta = true;
    }
    if (address == base + kQueryPath) {
        // The query address serves twice: its first load asks for the period to be sent and sets
        // DatesSubmitted, and the next load of the same address is taken as the first result page.
        if (b.DatesSubmitted) p.PrimeiraPagina = true;
        else p.EnviarPeriodo = true;
        b.DatesSubmitted = true;
    }
    return p;
}

QStringList EnteredStates(TDatabase& db, const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys) {
        // A null EXCLUIDO counts like an empty one, as not deleted. One query runs per key,
        // duplicates included, so the caller can pair states and keys by index.
        const QVariant v = db.QueryValue(QStringLiteral("SELECT 1 FROM VENDA WHERE VENDA.NOTA_CHAVE_NFE = ? "
                                                        "AND COALESCE(VENDA.EXCLUIDO, '') = ''"),
                                         {rvd::OnlyNumber(k)});
        out << (v.isValid() ? kSim : kNao);
    }
    return out;
}

// A state still empty, not yet checked, also gives the key.
QString SelectedKeyFor(const QString& key, const QString& state) { return state == kSim ? kLancado : key; }

TContribuinte ReadContribuinte(const QString& iniFile)
{
    rtl::TIniFile ini(iniFile);
    TContribuinte c;
    c.Inscricao = ini.ReadString(kSecao, QStringLiteral("INSCRICAO"), QString());
    const QString stored = ini.ReadString(kSecao, QStringLiteral("SENHA"), QString());
    if (stored.isEmpty()) return c;
    if (rvd::IsEncryptedSecret(stored)) {
        bool ok = false;
        c.Senha = rvd::DecryptSecret(stored, &ok);
        // A secret that cannot be decrypted reads as no password, so LoginOnShow does not start a
        // login with it.
        if (!ok) c.Senha.clear();
    } else {
        c.Senha = stored;
        ini.WriteString(kSecao, QStringLiteral("SENHA"), rvd::EncryptSecret(stored));
        ini.UpdateFile();
    }
    return c;
}

void SaveContribuinte(const QString& iniFile, const TContribuinte& c)
{
    rtl::TIniFile ini(iniFile);
    ini.WriteString(kSecao, QStringLiteral("INSCRICAO"), c.Inscricao);
    ini.WriteString(kSecao, QStringLiteral("SENHA"), rvd::EncryptSecret(c.Senha));
    ini.UpdateFile();
}

QString RegistrationOrCompanyIe(const QString& stored, const QString& companyIe)
{
    return stored.trimmed().isEmpty() ? rvd::OnlyNumber(companyIe) : stored;
}

} // namespace ConfereEntradaRules
