#include "core/principalServicesRules.h"

#include "core/Funcoes/FuncoesU.h"

#include <QDateTime>
#include <QRegularExpression>

namespace PrincipalServicesRules {

namespace {

QString DateDigits(rtl::TDateTime now)
{
    return FuncoesU::OnlyDigits(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), now));
}

QString TimeDigits(rtl::TDateTime now)
{
    return FuncoesU::OnlyDigits(rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), now));
}

QVariant Timestamp(rtl::TDateTime d) { return QVariant(rtl::DateTimeToQDateTime(d)); }

const QStringList& BirthdayHead()
{
    static const QStringList lines = {
        QStringLiteral("select count(1)"),
        QStringLiteral("from clientes"),
        QStringLiteral("left join municipios on (clientes.cod_ibge=municipios.cod_ibge)"),
        QStringLiteral("left join estados on (clientes.cod_estado=estados.cod_estado)"),
        QStringLiteral("where clientes.cli_status='ATIVO'"),
        QStringLiteral("and clientes.tipo_cliente='FÍSICA'"),
    };
    return lines;
}

const QStringList& ReceivablesHead()
{
    static const QStringList lines = {
        QStringLiteral("select count(1)"),
        QStringLiteral("from receber"),
        QStringLiteral("left join venda on (venda.nota_fiscal=receber.nota_fiscal)"),
        QStringLiteral("where receber.bo_recebida='N'"),
        QStringLiteral("and receber.status is null"),
        QStringLiteral("and venda.excluido is null"),
    };
    return lines;
}

const QStringList& PayablesHead()
{
    static const QStringList lines = {
        QStringLiteral("select count(1)"),
        QStringLiteral("from parcelas_pagar"),
        QStringLiteral("left join venda on (venda.nota_fiscal=parcelas_pagar.nota_fiscal)"),
        QStringLiteral("where parcelas_pagar.bo_recebida='N'"),
    };
    return lines;
}

const QStringList& ExpiryHead()
{
    static const QStringList lines = {
        QStringLiteral("select count(1)"),
        QStringLiteral("from cad_validade"),
        QStringLiteral("left join produtos on(produtos.cod_produto = cad_validade.cod_produto)"),
        QStringLiteral("where coalesce(cad_validade.validade_conferido, 'N') = 'N'"),
    };
    return lines;
}

} // namespace

// ---- Activity log --------------------------------------------------------------------------

QString FormRecord(const QString& formName, rtl::TDateTime now, const QString& userLogin)
{
    QString s = QLatin1Char('<') + formName + QLatin1Char(' ') + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), now);
    if (!userLogin.isEmpty()) s += QLatin1Char(' ') + userLogin;
    return s + QLatin1Char('>');
}

QString MessageRecord(const QString& text) { return QStringLiteral("((") + text + QStringLiteral("))"); }

QString ControlRecord(const QString& name) { return QLatin1Char('{') + name + QLatin1Char('}'); }

QString KeyToken(uint16_t vk, bool shiftHeld, bool capsLockOn, const QString& windowsKeyName)
{
    switch (vk) {
    case 8: return QStringLiteral("[BKSP]");
    case 9: return QString();
    case 13: return QStringLiteral("[ENTER]");
    case 16: return QStringLiteral("[SHIFT]");
    case 17: return QStringLiteral("[CTRL]");
    case 18: return QStringLiteral("[ALT]");
    case 19: return QStringLiteral("[PAUSE]");
    case 20: return QStringLiteral("[CAPS LOCK]");
    case 27: return QStringLiteral("[ESC]");
    case 32: return QStringLiteral(" ");
    case 33: return QStringLiteral("[PAGE UP]");
    case 34: return QStringLiteral("[PAGE DOWN]");
    case 35: return QStringLiteral("[END]");
    case 36: return QStringLiteral("[HOME]");
    case 37: return QStringLiteral("[SETA ESQUERDA]");
    case 38: return QStringLiteral("[SETA CIMA]");
    case 39: return QStringLiteral("[SETA DIREITA]");
    case 40: return QStringLiteral("[SETA BAIXO]");
    case 41: return QStringLiteral("[SETA SELECT]");
    case 42: return QStringLiteral("[SETA PRINT]");
    case 43: return QStringLiteral("[SETA EXECUTE]");
    case 44: return QStringLiteral("[PRINT SCREEN]");
    case 45: return QStringLiteral("[PRINT INSERT]");
    case 46: return QStringLiteral("[DEL]");
    case 47: return QStringLiteral("[HELP]");
    case 91: return QStringLiteral("[WIN]");
    case 93: return QStringLiteral("[MENU]");
    case 106: return QStringLiteral("[*]");
    case 107: return QStringLiteral("[+]");
    case 109: return QStringLiteral("[-]");
    case 110: return QStringLiteral("[DECIMAL]");
    case 111: return QStringLiteral("[/]");
    case 144: return QStringLiteral("[NUM LOCK]");
    case 145: return QStringLiteral("[SCROL LOCK]");
    case 186: return QStringLiteral("Ç");
    case 187: return QStringLiteral("=");
    case 188: return QStringLiteral(",");
    case 189: return QStringLiteral("-");
    case 190: return QStringLiteral(".");
    case 191: return QStringLiteral(";");
    case 192: return QStringLiteral("'");
    case 193: return QStringLiteral("/");
    case 219: return QStringLiteral("´");
    case 220: return QStringLiteral("]");
    case 221: return QStringLiteral("[");
    case 222: return QStringLiteral("~");
    case 226: return QStringLiteral("\\");
    default: break;
    }
    if (vk >= 48 && vk <= 64) return QString(QChar(vk));
    if (vk >= 65 && vk <= 90) {
        const QChar upper(vk);
        return shiftHeld != capsLockOn ? QString(upper) : QString(upper.toLower());
    }
    if (vk >= 96 && vk <= 105) return QString(QChar('0' + (vk - 96)));
    if (vk >= 112 && vk <= 123) return QStringLiteral("[F%1]").arg(vk - 111);
    if (windowsKeyName.isEmpty()) return QString();
    return QLatin1Char('[') + windowsKeyName + QLatin1Char(']');
}

bool KeyEndsLine(uint16_t vk) { return vk == 13; }

QString ActivityLogFileName(rtl::TDateTime now)
{
    return QStringLiteral("c:\\rivurudi\\logs\\") + DateDigits(now) + QStringLiteral(".txt");
}

bool NamesPasswordField(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("senha|password|passwd"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

// ---- Error files ---------------------------------------------------------------------------

QString ErrorFileName(const QString& formName, rtl::TDateTime now, int sequence)
{
    QString name = QStringLiteral("c:\\rivurudi\\erros\\") + formName + QLatin1Char('-') + DateDigits(now) +
                   QLatin1Char('-') + TimeDigits(now);
    if (sequence > 1) name += QLatin1Char('-') + QString::number(sequence);
    return name + QStringLiteral(".txt");
}

bool IsIgnoredFocusError(const QString& message)
{
    return message.toUpper().contains(QLatin1String("DISABLED OR INVISIBLE WINDOW"));
}

QString RedactSecrets(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("((?:password|passwd|pwd|senha|secret|segredo|token)[A-Za-z_]*"
                                                      "\\s*[=:]\\s*)(\"[^\"]*\"|'[^']*'|[^\\s;,&()\\[\\]{}]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(re, QStringLiteral("\\1***"));
    return out;
}

QStringList ErrorFileLines(const QString& formName, const QString& message)
{
    const QString text = formName + QStringLiteral(" - ") + RedactSecrets(message).toUpper();
    return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

// ---- Exception mapping ---------------------------------------------------------------------

const QString kEditConflictText = QStringLiteral("Este registro foi editado por outro usuário, cancele a operação!");
const QString kCorruptText = QStringLiteral("Banco corrompido favor avisar o suporte!");
const QString kRequiredText = QStringLiteral("Favor Preencher os Campos Obrigatórios!");
const QString kUnmappedDatabaseText = QStringLiteral("Erro no banco de dados: ");

QStringList ShownMessages(const TExceptionFacts& e)
{
    QStringList shown;
    if (e.ConversionError) shown << e.Message;
    const bool editConflict =
        e.UpdateConflict ||
        e.Message.contains(QLatin1String("perform the edit because another user changed the record"));
    const QString upper = e.Message.toUpper();
    const bool corrupt = e.CorruptDatabase || upper.contains(QLatin1String("BUGCHECK")) ||
                         upper.contains(QLatin1String("CONSISTENCY")) || upper.contains(QLatin1String("FIREBIRD"));
    // The required-field error of the data layer, in the old library's words and in ours.
    static const QRegularExpression required(QStringLiteral("must have|deve ter um valor"));
    if (editConflict) {
        shown << kEditConflictText;
    } else if (e.DatabaseError) {
        if (corrupt) shown << kCorruptText;
        else if (e.NotNullViolation || (!e.EngineError && required.match(e.Message).hasMatch())) shown << kRequiredText;
    }
    // The engine speaks English: what the table does not know is shown in Portuguese with the
    // engine's first line (the whole text goes to the error file). Other errors show their own text.
    if (shown.isEmpty() && e.EngineError)
        shown << kUnmappedDatabaseText + e.Message.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (shown.isEmpty()) shown << e.Message;
    return shown;
}

QString DatabaseCause(const QString& m)
{
    static const QRegularExpression nullColumn(
        QStringLiteral(
            "validation error for column \"?([^\".]+)\"?\\.\"?([^\",]+)\"?, value \"\\*\\*\\* null \\*\\*\\*\""),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression badValue(
        QStringLiteral("validation error for column \"?([^\".]+)\"?\\.\"?([^\",]+)\"?, value \"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unique(
        QStringLiteral(
            "violation of (?:PRIMARY or UNIQUE KEY|UNIQUE KEY|PRIMARY KEY) constraint .*on table \"?([^\"\\s]+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression foreign(
        QStringLiteral("violation of FOREIGN KEY constraint .*on table \"?([^\"\\s]+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userException(
        QStringLiteral("exception \\d+\\s*\\n?\\s*-?\\s*([A-Z0-9_$]+)\\s*\\n?\\s*-?\\s*([^\\n]*)"),
        QRegularExpression::CaseInsensitiveOption);
    if (auto r = nullColumn.match(m); r.hasMatch())
        return QStringLiteral("O campo %1 de %2 ficou vazio.").arg(r.captured(2), r.captured(1));
    if (auto r = badValue.match(m); r.hasMatch())
        return QStringLiteral("O valor \"%3\" não serve para o campo %1 de %2.")
            .arg(r.captured(2), r.captured(1), r.captured(3));
    if (auto r = unique.match(m); r.hasMatch()) return QStringLiteral("Registro repetido em %1.").arg(r.captured(1));
    if (auto r = foreign.match(m); r.hasMatch())
        return QStringLiteral("Um registro de %1 refere-se a outro que não existe ou que ainda é usado.")
            .arg(r.captured(1));
    const QString upper = m.toUpper();
    if (upper.contains(QLatin1String("LOCK CONFLICT")) ||
        upper.contains(QLatin1String("UPDATE CONFLICTS WITH CONCURRENT UPDATE")) ||
        upper.contains(QLatin1String("DEADLOCK")))
        return QStringLiteral("O registro está sendo alterado em outra estação; tente de novo.");
    if (auto r = userException.match(m); r.hasMatch()) {
        const QString text = r.captured(2).trimmed();
        return QStringLiteral("O banco de dados recusou a gravação: %1.").arg(text.isEmpty() ? r.captured(1) : text);
    }
    return QString();
}

// ---- Cash drawer ---------------------------------------------------------------------------

bool PrinterSet(const QString& printer)
{
    const QString p = printer.trimmed();
    return !p.isEmpty() && p.toUpper() != QLatin1String("NENHUMA");
}

TDrawerAction DrawerAction(const TDrawerStation& s)
{
    const QString g = s.DrawerPort.trimmed();
    const QString c = s.CutPort.trimmed();
    const QString m = s.Model.trimmed().toUpper();
    TDrawerAction a;
    const bool modelNone = !PrinterSet(m);
    const bool library = m == QLatin1String("BEMATECH MP2500");
    auto nonFiscalPort = [&s] {
        const QString n = s.NonFiscalPrinter;
        const int p = n.indexOf(QLatin1String(" /"));
        return (p >= 0 ? n.left(p + 1) : n).trimmed();
    };
    if (!g.isEmpty() && !c.isEmpty()) {
        a.Kind = TDrawerAction::DrawerDriver;
        a.Port = g;
        return a;
    }
    if (!g.isEmpty()) {
        if (PrinterSet(s.FiscalPrinter) || modelNone) return a;
        a.Kind = TDrawerAction::Pulse;
        a.Model = m;
        a.Port = g;
        return a;
    }
    if (m == QLatin1String("ELGIN") || m == QLatin1String("GENERICA")) {
        a.Kind = TDrawerAction::PrinterCut;
        a.Printer = s.NfcePrinter;
        return a;
    }
    if (PrinterSet(s.FiscalPrinter)) {
        a.Kind = TDrawerAction::QueueJob;
        return a;
    }
    if (modelNone) return a;
    a.Kind = TDrawerAction::Pulse;
    a.Model = m;
    a.Port = !c.isEmpty() ? c : library ? QStringLiteral("USB") : nonFiscalPort();
    return a;
}

// ---- Dashboard -----------------------------------------------------------------------------

TCounterStatement BirthdaysOfMonth(rtl::TDateTime today)
{
    TCounterStatement st{BirthdayHead(), {}};
    st.Sql << QStringLiteral("and extract(month from clientes.dt_nascimento)=:pMes");
    st.Params = {{QStringLiteral("pMes"), rtl::MonthOf(today)}};
    return st;
}

TCounterStatement BirthdaysOfDay(rtl::TDateTime today)
{
    TCounterStatement st{BirthdayHead(), {}};
    st.Sql << QStringLiteral("and extract(month from clientes.dt_nascimento)=") + QString::number(rtl::MonthOf(today))
           << QStringLiteral("and extract(day from clientes.dt_nascimento)=") + QString::number(rtl::DayOf(today));
    return st;
}

// Instalments are due in this month of this year: the year is compared as well, or every
// old open instalment of the same month would count.
TCounterStatement ReceivablesOfMonth(rtl::TDateTime now)
{
    TCounterStatement st{ReceivablesHead(), {}};
    st.Sql << QStringLiteral("and extract(month from receber.dt_vencimento)=:pMes")
           << QStringLiteral("and extract(year from receber.dt_vencimento)=:pAno");
    st.Params = {{QStringLiteral("pMes"), rtl::MonthOf(now)}, {QStringLiteral("pAno"), rtl::YearOf(now)}};
    return st;
}

TCounterStatement ReceivablesOfDay(rtl::TDateTime now)
{
    TCounterStatement st = ReceivablesOfMonth(now);
    st.Sql << QStringLiteral("and extract(day from receber.dt_vencimento)=:pDia");
    st.Params.push_back({QStringLiteral("pDia"), rtl::DayOf(now)});
    return st;
}

TCounterStatement ReceivablesOverdue(rtl::TDateTime now)
{
    TCounterStatement st{ReceivablesHead(), {}};
    st.Sql << QStringLiteral("and receber.dt_vencimento<=:pData");
    st.Params = {{QStringLiteral("pData"), Timestamp(now)}};
    return st;
}

TCounterStatement PayablesOfMonth(rtl::TDateTime now)
{
    TCounterStatement st{PayablesHead(), {}};
    st.Sql << QStringLiteral("and extract(month from parcelas_pagar.dt_vencimento)=:pMes")
           << QStringLiteral("and extract(year from parcelas_pagar.dt_vencimento)=:pAno")
           << QStringLiteral("and venda.excluido is null");
    st.Params = {{QStringLiteral("pMes"), rtl::MonthOf(now)}, {QStringLiteral("pAno"), rtl::YearOf(now)}};
    return st;
}

TCounterStatement PayablesOfDay(rtl::TDateTime now)
{
    TCounterStatement st{PayablesHead(), {}};
    st.Sql << QStringLiteral("and extract(month from parcelas_pagar.dt_vencimento)=:pMes")
           << QStringLiteral("and extract(year from parcelas_pagar.dt_vencimento)=:pAno")
           << QStringLiteral("and extract(day from parcelas_pagar.dt_vencimento)=:pDia")
           << QStringLiteral("and venda.excluido is null");
    st.Params = {{QStringLiteral("pMes"), rtl::MonthOf(now)},
                 {QStringLiteral("pAno"), rtl::YearOf(now)},
                 {QStringLiteral("pDia"), rtl::DayOf(now)}};
    return st;
}

TCounterStatement PayablesOverdue(rtl::TDateTime now)
{
    TCounterStatement st{PayablesHead(), {}};
    st.Sql << QStringLiteral("and parcelas_pagar.dt_vencimento<=:pData")
           << QStringLiteral("and venda.excluido is null");
    st.Params = {{QStringLiteral("pData"), Timestamp(now)}};
    return st;
}

TCounterStatement ExpiringWithin20Days(rtl::TDateTime today)
{
    TCounterStatement st{ExpiryHead(), {}};
    st.Sql << QStringLiteral("and cad_validade.validade_data - cast(:pData as timestamp) <= 20")
           << QStringLiteral("and cad_validade.validade_data - cast(:pData as timestamp) > 0");
    st.Params = {{QStringLiteral("pData"), Timestamp(today)}};
    return st;
}

TCounterStatement Expired(rtl::TDateTime today)
{
    TCounterStatement st{ExpiryHead(), {}};
    st.Sql << QStringLiteral("and cad_validade.validade_data - cast(:pData as timestamp) <= 0");
    st.Params = {{QStringLiteral("pData"), Timestamp(today)}};
    return st;
}

QString ExpiringHint(int count)
{
    return QStringLiteral("Existem ") + QString::number(count) +
           QStringLiteral(" produto(s) a vencer no próximos 20 dias!");
}

QString ExpiredHint(int count)
{
    return QStringLiteral("Existem ") + QString::number(count) + QStringLiteral(" produto(s) vencidos!");
}

// ---- Fiscal XML folders --------------------------------------------------------------------

TXmlPaths XmlPaths(int separarCnpj)
{
    TXmlPaths p;
    if (separarCnpj == 1) {
        p.NfeSepararPorCNPJ = p.NfeSepararPorModelo = true;
        p.CteSepararPorCNPJ = true;
        p.NfePathNFe = QStringLiteral("C:\\RIVURUDI\\mirav\\xml\\");
        p.NfePathInu = QStringLiteral("c:\\rivurudi\\mirav\\xml\\");
        p.CtePathCTe = p.CtePathEvento = QStringLiteral("C:\\RIVURUDI\\mirav\\xml\\");
        p.CtePathInu = QStringLiteral("c:\\rivurudi\\mirav\\xml\\");
        p.MdfePathMDFe = p.MdfePathEvento = QStringLiteral("C:\\RIVURUDI\\mirav\\xml\\");
        return p;
    }
    p.NfePathSalvar = p.NfePathNFe = QStringLiteral("C:\\RIVURUDI\\mirav\\nfe\\");
    p.NfePathInu = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\inutilizacao\\");
    p.CtePathCTe = p.CtePathEvento = p.CtePathSalvar = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\");
    p.CtePathInu = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\inutilizacao\\");
    p.MdfePathMDFe = p.MdfePathEvento = p.MdfePathSalvar = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\");
    return p;
}

// ---- NFC-e receipt -------------------------------------------------------------------------

TNfceReceipt NfceReceiptStep(bool managerRequest, bool browserRequest, const QString& nonFiscalPrinter)
{
    if (managerRequest) return TNfceReceipt::ManagerPrint;
    if (PrinterSet(nonFiscalPrinter))
        return browserRequest ? TNfceReceipt::ManagerForBrowser : TNfceReceipt::LeftToQueue;
    return TNfceReceipt::ReceiptReport;
}

} // namespace PrincipalServicesRules
