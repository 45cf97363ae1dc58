/*
 * Supplies the club screens with their prices, their SQL text, the looks of their grid cells and
 * menu rules, and with guarded writes and password checks. Prices begin as fixed texts and are
 * then overlaid from an ini file. The SQL builders only return text, so the caller binds the named
 * parameters, and the charge columns they select are of the kind the look and menu functions test.
 * A write goes through TClubAction: steps run in order until one fails, and Finish then commits or
 * rolls back and records a failure in an error file. The password check keeps its failure count
 * and lock time in the shared dadosF object.
 */
#include "leisure/club/cadContratoClubeRules.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoRules.h"
#include "core/principalServicesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace cadContratoClubeRules {

// ---- Price table ---------------------------------------------------------------------------

const std::vector<TPriceField>& PriceFields()
{
    // The ini key links a row to its stored price, and the field name is the key of the price
    // table. Both "4 Anos - EA" rows have no ini key, so loading leaves their starting price
    // alone. The "Outros" rows are fees rather than plan prices, hence 0 people and a caption of
    // their own.
    static const std::vector<TPriceField> fields = {
        {"1 Ano - A2", 1, "FlatEdit17", "VALOR8", "320,00", {}},
        {"1 Ano - A2", 2, "FlatEdit18", "VALOR9", "620,00", {}},
        {"1 Ano - A2", 3, "FlatEdit19", "VALOR10", "930,00", {}},
        {"1 Ano - A2", 4, "FlatEdit20", "VALOR11", "1.238,00", {}},
        {"1 Ano - A2", 5, "FlatEdit21", "VALOR12", "1.545,00", {}},
        {"1 Ano", 2, "FlatEdit8", "VALOR1", "502,00", {}},
        {"1 Ano", 3, "FlatEdit10", "VALOR2", "750,00", {}},
        {"2 Anos", 2, "FlatEdit11", "VALOR3", "800,00", {}},
        {"2 Anos", 4, "FlatEdit14", "VALOR4", "1.596,00", {}},
        {"3 Anos", 1, "FlatEdit22", "VALOR13", "0,00", {}},
        {"3 Anos", 2, "FlatEdit15", "VALOR6", "2004,00", {}},
        {"3 Anos", 3, "FlatEdit23", "VALOR14", "0,00", {}},
        {"3 Anos", 4, "FlatEdit16", "VALOR7", "2.004,00", {}},
        {"3 Anos", 5, "FlatEdit24", "VALOR15", "0,00", {}},
        {"4 Anos - EA", 2, "FlatEdit3", {}, "1.000,00", {}},
        {"4 Anos - EA", 4, "FlatEdit13", {}, "2.004,00", {}},
        {"4 Anos", 5, "FlatEdit12", "VALOR5", "2.498,00", {}},
        {"5 Anos", 1, "FlatEdit25", "VALOR16", "510,00", {}},
        {"5 Anos", 2, "FlatEdit27", "VALOR17", "1020,00", {}},
        {"5 Anos", 3, "FlatEdit28", "VALOR18", "1520,00", {}},
        {"5 Anos", 4, "FlatEdit26", "VALOR19", "2022,00", {}},
        {"5 Anos", 5, "FlatEdit29", "VALOR20", "2499,00", {}},
        {"Outros", 0, "FlatEdit1", "TRIAGEM", "10,00", "Triagem:"},
        {"Outros", 0, "FlatEdit2", "CARTEIRINHA", "15,00", "Carteirinha:"},
        {"Outros", 0, "FlatEdit4", "PARENTE", "25,00", "Parente:"},
    };
    return fields;
}

const QStringList& PriceTabs()
{
    // Each text must equal the tab text used in PriceFields, or the rows of that tab can't be
    // matched to it.
    static const QStringList tabs = {"1 Ano - A2",  "1 Ano",  "2 Anos", "3 Anos",
                                     "4 Anos - EA", "4 Anos", "5 Anos", "Outros"};
    return tabs;
}

// Returns nothing for text that isn't a well-formed amount, so a caller can tell a bad entry from
// a real zero. "1.238,00" and "1238,00" both pass, while "12.38,00" and "1.5" are refused because
// a dot may only stand before a group of three digits.
std::optional<rtl::Currency> ReadMoneyText(const QString& text)
{
    // Thousands in groups of three (as the fields show them) or none, then the decimal comma.
    static const QRegularExpression money(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    const QString t = text.trimmed();
    if (!money.match(t).hasMatch()) return std::nullopt;
    rtl::Currency value;
    // The dots are dropped only after the pattern has proved them to be thousands separators;
    // "1.238,00" is converted as "1238,00".
    if (!rtl::TryStrToCurr(QString(t).remove(QLatin1Char('.')), value)) return std::nullopt;
    return value;
}

// Writes no thousands separators, a form that ReadMoneyText also accepts, so a fee written to the
// ini file can be read back.
QString MoneyText(rtl::Currency value) { return rtl::FormatCurr(QStringLiteral("########0.00"), value); }

TPriceTable InitialPriceTable()
{
    TPriceTable table;
    // An unreadable starting text would become zero, so every field of PriceFields has an entry in
    // the table.
    for (const TPriceField& f : PriceFields()) table[f.Field] = ReadMoneyText(f.Initial).value_or(rtl::Currency());
    return table;
}

TPriceTable LoadPriceTable(const QString& iniPath, bool profileA)
{
    return LoadPriceTable(iniPath, profileA, InitialPriceTable());
}

// The table comes in by value: the caller's copy stays as it was, and any price the ini file
// doesn't supply keeps the value passed in. Loading also writes to the ini file, since the three
// fees are stored back at the end.
TPriceTable LoadPriceTable(const QString& iniPath, bool profileA, TPriceTable table)
{
    const QString section = QStringLiteral("CONTRATO");
    rtl::TIniFile ini(iniPath);
    // Every key asked for must exist in PriceFields. An unknown one gives an empty name, and its
    // price would land in an entry that belongs to no field.
    auto fieldOf = [](const QString& key) {
        for (const TPriceField& f : PriceFields())
            if (f.Key == key) return f.Field;
        return QString();
    };
    // A missing, blank or unreadable ini value leaves the price already in the table, so one bad
    // line doesn't turn a price into zero.
    auto take = [&](const QString& key) {
        const QString text = ini.ReadString(section, key, QString()).trimmed();
        if (text.isEmpty()) return;
        if (const auto value = ReadMoneyText(text)) table[fieldOf(key)] = *value;
    };
    for (int i = 1; i <= 12; ++i) take(QStringLiteral("VALOR%1").arg(i));
    // Without profile A, a blank VALOR13 means the file holds no prices for the newer three-year
    // fields, and fixed prices are used instead.
    if (profileA || !ini.ReadString(section, QStringLiteral("VALOR13"), QString()).trimmed().isEmpty()) {
        for (int i = 13; i <= 15; ++i) take(QStringLiteral("VALOR%1").arg(i));
    } else {
        const char* threeYears[] = {"FlatEdit22", "FlatEdit15", "FlatEdit23", "FlatEdit16", "FlatEdit24"};
        const int threeYearValues[] = {350, 700, 1050, 1404, 1770};
        const char* oneYearA2[] = {"FlatEdit17", "FlatEdit18", "FlatEdit19", "FlatEdit20", "FlatEdit21"};
        const int oneYearA2Values[] = {314, 628, 942, 1240, 1540};
        // This must come after VALOR1 to VALOR12 are read, because it replaces some of them. If
        // VALOR8 holds 330,00, FlatEdit17 first takes 330 and then ends at 314. Index i stands for
        // i + 1 people in all four arrays.
        for (int i = 0; i < 5; ++i) {
            table[QLatin1String(threeYears[i])] = rtl::Currency(threeYearValues[i]);
            table[QLatin1String(oneYearA2[i])] = rtl::Currency(oneYearA2Values[i]);
        }
    }
    for (int i = 16; i <= 20; ++i) take(QStringLiteral("VALOR%1").arg(i));
    for (const char* fee : {"TRIAGEM", "CARTEIRINHA", "PARENTE"}) take(QLatin1String(fee));
    // Stores the fees in use, so a file without them gets them on the first load. The VALOR prices
    // aren't written back.
    try {
        for (const char* fee : {"TRIAGEM", "CARTEIRINHA", "PARENTE"})
            ini.WriteString(section, QLatin1String(fee), MoneyText(table[fieldOf(QLatin1String(fee))]));
    } catch (const rtl::Exception&) {
        // A folder that cannot be written keeps the prices of this show.
    }
    return table;
}

// ---- Company settings ----------------------------------------------------------------------

TClubProfiles ReadClubProfiles(TDatabase& db, int companyCode)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("select EMPRESA_CLUBPROFILEA, EMPRESA_CLUBPROFILEB from EMPRESA where COD_EMPRESA = :pEmpresa"));
    q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(companyCode);
    q.Open();
    TClubProfiles p;
    // Without a row for the company both flags keep their default. Otherwise only an exact "S"
    // turns one on; null, blank or lower case doesn't.
    if (!q.IsEmpty()) {
        p.A = q.FieldByName(QStringLiteral("EMPRESA_CLUBPROFILEA"))->AsString() == QLatin1String("S");
        p.B = q.FieldByName(QStringLiteral("EMPRESA_CLUBPROFILEB"))->AsString() == QLatin1String("S");
    }
    return p;
}

// ---- Statements ----------------------------------------------------------------------------

QString ViewCaption(TView view)
{
    return view == TView::Dependentes ? QStringLiteral("Dependentes") : QStringLiteral("Convidados");
}

namespace {

// The charge of a club row: the first receivable that carries its key in the link column.
QString ChargeJoin(const QString& alias, const QString& linkColumn, const QString& key, const QString& inner = {},
                   const QString& outer = {})
{
    // The subquery keeps the join to one receivable, so a club row isn't repeated when it has
    // several. The inner condition filters before the lowest REC_CODIGO is taken, the outer one
    // after. With receivable 10 paid and 12 open, an inner test for 'N' finds 12; without it the
    // result is 10. If the outer condition rejects the chosen one, no other is tried and the
    // charge columns are null.
    return QStringLiteral("left join RECEBER %1 on %1.REC_CODIGO = (select first 1 x.REC_CODIGO from RECEBER x "
                          "where x.%2 = %3%4 order by x.REC_CODIGO)%5 ")
        .arg(alias, linkColumn, key, inner, outer);
}

} // namespace

QString MembersSql(TView view, bool notPrinted)
{
    // DT_ACESSO comes from the access row with the highest code, not the one with the latest date.
    // The inner join with CLIENTES drops a link whose person has no client row, whereas a member
    // without a charge stays in the list.
    QString sql = QStringLiteral(
        "select d.DEPENDENTESCLUB_CODIGO, d.COD_CLIENTE, d.COD_CLIENTE_DEP, d.DEPENDENTESCLUB_PARENTESTO, "
        "d.DEPENDENTESCLUB_CONVIDADO, d.DEPENDENTESCLUB_PARENTE, d.DEPENDENTESCLUB_PASSAPORTE, "
        "d.DEPENDENTESCLUB_NOVAENTRADA, d.DEPENDENTESCLUB_INGRESSO, "
        "coalesce(d.DEPENDENTESCLUB_PARENTE, 'ASSOCIADO') as TIPO, "
        "c.NOME_RAZAO, c.CPF_CNPJ, c.DT_NASCIMENTO, c.OBSERVACAO, c.CLI_BLOQUEADO, "
        "r.BO_RECEBIDA, r.VL_PARCELA, r.DT_VENDA, r.USUARIO_CODIGO, "
        "(select first 1 a.ACESSOCLUB_DATA from CAD_ACESSOCLUB a where a.COD_CLIENTE = d.COD_CLIENTE_DEP "
        "order by a.ACESSOCLUB_CODIGO desc) as DT_ACESSO "
        "from CAD_DEPENDENTESCLUB d "
        "join CLIENTES c on c.COD_CLIENTE = d.COD_CLIENTE_DEP ");
    // Only open charges are searched, so BO_RECEBIDA is 'N' or null here and never 'S'. The charge
    // must also be in the member's own name, not the holder's.
    sql += ChargeJoin(QStringLiteral("r"), QStringLiteral("DEPENDENTESCLUB_CODIGO"),
                      QStringLiteral("d.DEPENDENTESCLUB_CODIGO"), QStringLiteral(" and x.BO_RECEBIDA = 'N'"),
                      QStringLiteral(" and r.COD_CLIENTE = d.COD_CLIENTE_DEP"));
    sql += QStringLiteral("where d.COD_CLIENTE = :pTitular ");
    switch (view) {
    case TView::Dependentes: sql += QStringLiteral("and d.DEPENDENTESCLUB_CONVIDADO = 0 "); break;
    case TView::Convidados:
        sql += QStringLiteral("and d.DEPENDENTESCLUB_CONVIDADO = 1 and d.DEPENDENTESCLUB_PARENTE = 'NÃO' ");
        break;
    case TView::Parente:
        sql += QStringLiteral("and d.DEPENDENTESCLUB_CONVIDADO = 1 and d.DEPENDENTESCLUB_PARENTE = 'SIM' ");
        break;
    }
    // The null test is needed because in SQL null <> 'S' isn't true, and tickets never marked
    // would otherwise vanish from the list.
    if (notPrinted)
        sql += QStringLiteral("and (d.DEPENDENTESCLUB_INGRESSO is null or d.DEPENDENTESCLUB_INGRESSO <> 'S') ");
    return sql + QStringLiteral("order by d.DEPENDENTESCLUB_PARENTE desc, c.NOME_RAZAO");
}

QString MembershipSql()
{
    // Looks from the member to the holder, the reverse of MembersSql. With several links the
    // highest code wins, and the left join still returns the link if the holder has no client row.
    return QStringLiteral("select first 1 d.DEPENDENTESCLUB_CODIGO, d.DEPENDENTESCLUB_PARENTESTO, d.COD_CLIENTE, "
                          "c.NOME_RAZAO, c.CPF_CNPJ, c.DT_NASCIMENTO "
                          "from CAD_DEPENDENTESCLUB d left join CLIENTES c on c.COD_CLIENTE = d.COD_CLIENTE "
                          "where d.COD_CLIENTE_DEP = :pCliente order by d.DEPENDENTESCLUB_CODIGO desc");
}

QString ContractsSql()
{
    return QStringLiteral("select * from CAD_CONTRATOCLUB where COD_CLIENTE = :pTitular "
                          "order by COD_CLIENTE desc, CONTRATOCLUB_DATA desc");
}

QString InstalmentsSql()
{
    return QStringLiteral("select REC_CODIGO, DT_VENCIMENTO, BO_RECEBIDA, PARCELA, VL_PARCELA from RECEBER "
                          "where CONTRATOCLUB_CODIGO = :pContrato order by PARCELA");
}

QString CardsSql()
{
    // No filter on payment here, unlike in MembersSql: the card's first receivable is shown
    // whether it is paid or open, and the columns are null if there is none.
    return QStringLiteral("select k.*, r.BO_RECEBIDA, r.VL_PARCELA, r.DT_VENDA, r.USUARIO_CODIGO "
                          "from CAD_CARTEIRINHA k ") +
           ChargeJoin(QStringLiteral("r"), QStringLiteral("CARTEIRINHA_CODIGO"),
                      QStringLiteral("k.CARTEIRINHA_CODIGO")) +
           QStringLiteral("where k.COD_CLIENTE = :pCliente order by k.CARTEIRINHA_VALIDADE desc");
}

namespace {

QString ScreeningSelect()
{
    // Ends in a space and has no where clause, so both callers can append their own conditions
    // directly.
    return QStringLiteral("select t.*, c.NOME_RAZAO, r.BO_RECEBIDA, r.VL_PARCELA, r.DT_VENDA, r.USUARIO_CODIGO, "
                          "r.REC_CODIGO from CAD_TRIAGEM t left join CLIENTES c on c.COD_CLIENTE = t.COD_CLIENTE ") +
           ChargeJoin(QStringLiteral("r"), QStringLiteral("TRIAGEM_CODIGO"), QStringLiteral("t.TRIAGEM_CODIGO"));
}

} // namespace

QString ScreeningSql()
{
    return ScreeningSelect() +
           QStringLiteral("where t.COD_CLIENTE = :pCliente order by t.COD_CLIENTE desc, t.TRIAGEM_VALIDADE desc");
}

QString ScreeningSearchSql(const TScreeningSearch& s)
{
    // The exam date always applies, so :pExame must always be bound. :pHoje is in the text only
    // when exactly one of Vencidas and AVencer is set; bind it only then.
    QStringList where = {QStringLiteral("t.TRIAGEM_DTEXAME = :pExame")};
    // With both options set there is no test on validity, and rows without a date are included
    // too. With neither, only rows without a date remain. A validity equal to :pHoje still counts
    // as AVencer.
    if (s.Vencidas && !s.AVencer) where << QStringLiteral("t.TRIAGEM_VALIDADE < :pHoje");
    else if (s.AVencer && !s.Vencidas) where << QStringLiteral("t.TRIAGEM_VALIDADE >= :pHoje");
    else if (!s.Vencidas && !s.AVencer) where << QStringLiteral("t.TRIAGEM_VALIDADE is null");
    // All three set means no filter, which also keeps rows with other values. Aprovadas and
    // Aguardando together give "(... = 'SIM' or ... is null)", in brackets because the conditions
    // are joined with "and". None set gives "1 = 0", so the search returns no rows.
    if (!(s.Aprovadas && s.Reprovadas && s.Aguardando)) {
        QStringList states;
        if (s.Aprovadas) states << QStringLiteral("t.TRIAGEM_APROVADO = 'SIM'");
        if (s.Reprovadas) states << QStringLiteral("t.TRIAGEM_APROVADO = 'NÃO'");
        if (s.Aguardando) states << QStringLiteral("t.TRIAGEM_APROVADO is null");
        where << (states.isEmpty() ? QStringLiteral("1 = 0")
                                   : QLatin1Char('(') + states.join(QStringLiteral(" or ")) + QLatin1Char(')'));
    }
    // A screening without any receivable counts as still to be received. With neither option set
    // the search is empty, not unfiltered.
    if (s.Recebidas && !s.AReceber) where << QStringLiteral("r.BO_RECEBIDA = 'S'");
    else if (s.AReceber && !s.Recebidas) where << QStringLiteral("(r.BO_RECEBIDA = 'N' or r.REC_CODIGO is null)");
    else if (!s.Recebidas && !s.AReceber) where << QStringLiteral("1 = 0");
    return ScreeningSelect() + QStringLiteral("where ") + where.join(QStringLiteral(" and ")) +
           QStringLiteral(" order by c.NOME_RAZAO");
}

// ---- Grid colours --------------------------------------------------------------------------

namespace {

bool Before(std::optional<rtl::TDateTime> date, rtl::TDateTime today)
{
    // Rounding down removes the time of day, so a validity of today isn't yet past, whatever the
    // hour. No date means not past.
    return date && std::floor(*date) < std::floor(today);
}

// Unlike Before, this is already true on the date itself, and the arguments come in the opposite
// order. A missing date gives false.
bool OnOrAfter(rtl::TDateTime today, std::optional<rtl::TDateTime> date)
{
    return date && std::floor(today) >= std::floor(*date);
}

// Sets only the two colours, so a strike-out set earlier remains.
void Debt(TCellLook& look)
{
    look.Background = kLightRed;
    look.Text = clWhite;
}

} // namespace

TCellLook MemberLook(const TMemberLook& row, rtl::TDateTime today)
{
    TCellLook look;
    // A member without a charge isn't in debt here, since only "N" counts; CardLook and
    // ScreeningLook treat a missing charge as unpaid.
    if (row.ChargeReceived == QLatin1String("N") || row.Blocked == QLatin1String("S")) Debt(look);
    if (row.BirthDate) {
        const int age = FuncoesU::AgeInYears(*row.BirthDate, today);
        // The age colours come after the debt colours and replace only the background, so a
        // five-year-old in debt keeps white text on fuchsia.
        if (age == 5) look.Background = clFuchsia;
        // Violet marks someone now five or older whose birth year is less than five before the
        // contract's. Born in 2018 with a contract of 2022, the difference is 4, so the row turns
        // violet, even over fuchsia. Months and days don't count, and the contract date is used
        // only when there are contract rows.
        if (row.ContractsHaveRows && age > 4 && rtl::YearOf(row.ContractDate) - rtl::YearOf(*row.BirthDate) < 5)
            look.Background = kViolet;
    }
    return look;
}

TCellLook CardLook(const TChargedLook& row, rtl::TDateTime today)
{
    TCellLook look;
    if (Before(row.Validity, today)) {
        look.Text = kLightRed;
        look.StrikeOut = true;
    }
    // Has to follow the validity test: it turns the light red text white, which would otherwise be
    // unreadable on the light red background. The strike-out still shows that the card has
    // expired.
    if (row.ChargeReceived != QLatin1String("S")) Debt(look);
    return look;
}

TCellLook ScreeningLook(const TChargedLook& row, rtl::TDateTime today)
{
    TCellLook look;
    if (row.Approved == QStringLiteral("NÃO")) {
        look.Background = clFuchsia;
        look.Text = clWhite;
    }
    // Null or blank means no result yet, which gets a colour different from a refusal.
    if (row.Approved.trimmed().isEmpty()) {
        look.Background = kPurple;
        look.Text = clWhite;
    }
    if (Before(row.Validity, today)) {
        look.Text = kLightRed;
        look.StrikeOut = true;
    }
    // Debt has the last word on colours. A refused, expired and unpaid screening ends white on
    // light red and struck out, with no fuchsia left.
    if (row.ChargeReceived != QLatin1String("S")) Debt(look);
    return look;
}

TCellLook ContractLook(std::optional<rtl::TDateTime> expiry, bool verified, rtl::TDateTime today)
{
    TCellLook look;
    // The text turns red on the expiry day itself, not the day after. A contract without an expiry
    // date stays in the normal colour.
    look.Text = OnOrAfter(today, expiry) ? clRed : clWindowText;
    if (verified) look.Background = clMoneyGreen;
    return look;
}

TCellLook InstalmentLook(std::optional<rtl::TDateTime> due, const QString& received, rtl::TDateTime today)
{
    TCellLook look;
    look.Text = OnOrAfter(today, due) ? clRed : clWindowText;
    // Comes after the due date test so that a paid instalment is blue even when its date has
    // passed.
    if (received == QLatin1String("S")) look.Text = kReceivedBlue;
    return look;
}

// ---- Menus ---------------------------------------------------------------------------------

bool ItemRuleAllows(TAction action, const TMenuState& s)
{
    // An open but empty member list doesn't count, so actions on a member need a row to work on.
    const bool rows = s.MembersOpen && s.MembersHaveRows;
    switch (action) {
    case TAction::IncluirDependente: return s.HasHolder;
    case TAction::AlterarCadastro:
    case TAction::ExcluirMembro:
    case TAction::EmitirIngresso: return rows;
    case TAction::TransferirTitulo:
        // A title can be transferred only from the dependants' view, and not again once the
        // kinship reads TRANSFERIDO in any letter case.
        return rows && s.View == TView::Dependentes && s.Kinship.trimmed().toUpper() != QLatin1String("TRANSFERIDO");
    // Needs an open charge: a paid one and a missing one both turn the item off.
    case TAction::AcessoPagoImprimir: return rows && s.MemberCharge == QLatin1String("N");
    case TAction::AlterarContrato:
    // Blocked only when the contract list is open and known to be empty; while it is closed the
    // item stays available.
    case TAction::ExcluirContrato: return !s.ContractsOpen || s.ContractsHaveRows;
    case TAction::ReceberParcela: return s.ContractSelected;
    case TAction::IncluirTriagem:
    case TAction::IncluirCarteirinha: return rows;
    case TAction::ImprimirCobrancaTriagem: return s.ScreeningCharge == QLatin1String("N");
    case TAction::ImprimirCobrancaCarteirinha: return s.CardCharge == QLatin1String("N");
    // An action without a case above has no rule here and is allowed.
    default: return true;
    }
}

// ---- Error files ---------------------------------------------------------------------------

QString ErrorLine(int site, const QString& message)
{
    // Site 7 with the message "Erro" gives "CLUBE7 - ERRO".
    return QStringLiteral("CLUBE") + QString::number(site) + QStringLiteral(" - ") + message.toUpper();
}

QString ErrorFileName(rtl::TDateTime now, int sequence)
{
    // In these formats "mm" is the month and "nn" the minutes. At 14:07:09 the first name ends in
    // "-140709.txt", and the second try of that second in "-140709-2.txt".
    QString name = QStringLiteral("c:\\rivurudi\\erros\\") +
                   FuncoesU::OnlyDigits(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), now)) + QLatin1Char('-') +
                   FuncoesU::OnlyDigits(rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), now));
    if (sequence > 1) name += QLatin1Char('-') + QString::number(sequence);
    return name + QStringLiteral(".txt");
}

// Returns the path written, or an empty text if no file could be made. rtl exceptions stop here,
// so reporting one error doesn't raise another.
QString WriteErrorFile(int site, const QString& message, rtl::TDateTime now)
{
    try {
        win::MapFolder(QStringLiteral("c:\\rivurudi\\erros"));
        for (int sequence = 1; sequence < 1000; ++sequence) {
            const QString path = win::MapFileForWriting(ErrorFileName(now, sequence));
            QFile file(path);
            // A new file only: a later failure of the same second never overwrites an earlier one.
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                file.write((ErrorLine(site, message) + QStringLiteral("\r\n")).toUtf8());
                return path;
            }
            // If opening failed and the file doesn't exist, the name wasn't taken and the place
            // can't be written. Trying the remaining numbers would fail the same way.
            if (!QFileInfo::exists(path)) return QString();
        }
    } catch (const rtl::Exception&) {
        // No error file can be written: nowhere is left to tell.
    }
    return QString();
}

// ---- Actions that write --------------------------------------------------------------------

struct TClubAction::TGuard {
    // Held as a member so that the transaction lasts as long as the action, across all its steps.
    TTransactionGuard Transaction;
    TGuard(TDatabase& db, const QString& name) : Transaction(&db, name) {}
};

TClubAction::TClubAction(TDatabase& db, const QString& name) : guard_(std::make_unique<TGuard>(db, name)) {}

// Defined here because destroying the unique_ptr needs the full TGuard type. An action dropped
// without Finish releases its guard here uncommitted, so nothing is saved.
TClubAction::~TClubAction() = default;

void TClubAction::Step(int site, const std::function<void()>& step)
{
    // After a failure the remaining steps are skipped, so they don't run on half-done work and the
    // first error is the one reported.
    if (!result_.Ok) return;
    lastSite_ = site;
    try {
        step();
    } catch (const std::exception& e) {
        // An rtl exception gives its own message; any other standard exception gives its what()
        // text, read as UTF-8. Something thrown that isn't a std::exception passes through.
        const auto* known = dynamic_cast<const rtl::Exception*>(&e);
        result_.Ok = false;
        result_.Site = site;
        result_.Message = known ? known->Message() : QString::fromUtf8(e.what());
        const QString cause = PrincipalServicesRules::DatabaseCause(result_.Message);
        // When no database cause is recognised, the first line of the message serves as the short
        // cause.
        result_.Cause = cause.isEmpty() ? result_.Message.section(QLatin1Char('\n'), 0, 0).trimmed() : cause;
    }
}

// Call it once, after the last step: it releases the guard, which a second call would need for its
// commit.
TActionResult TClubAction::Finish()
{
    if (result_.Ok) {
        try {
            guard_->Transaction.Commit();
        } catch (const rtl::Exception& e) {
            // A commit has no site of its own, so its failure is reported under the last step that
            // ran.
            result_ = {false, lastSite_, e.Message(), PrincipalServicesRules::DatabaseCause(e.Message())};
            if (result_.Cause.isEmpty()) result_.Cause = e.Message().section(QLatin1Char('\n'), 0, 0).trimmed();
        }
    }
    guard_.reset(); // rolls back what did not commit
    // Written after the rollback, so the transaction isn't held open during file work. A failure
    // without a positive site number leaves no file.
    if (!result_.Ok && result_.Site > 0) WriteErrorFile(result_.Site, result_.Message, rtl::Now());
    return result_;
}

// ---- Supervisor password -------------------------------------------------------------------

TPasswordCheck CheckSupervisorPassword(const QString& typed)
{
    namespace K = SenhaTecladoRules;
    // Without the shared data object no password can be looked up, so the answer is a refusal and
    // nothing is counted.
    if (!dadosF) return TPasswordCheck::Wrong;
    const qint64 now = K::NowMs();
    // During the lock even the right password isn't looked up, and the try neither adds to the
    // count nor extends the lock.
    if (now < dadosF->KeypadLockedUntil) return TPasswordCheck::Locked;
    // Tries the upper-case form first, then the text as typed if it differs, so "abc" matches a
    // stored "ABC" or "abc". Empty text never matches and counts as a failure.
    const bool found = !typed.isEmpty() && (dadosF->LocateSupervisorPassword(typed.toUpper()) ||
                                            (typed != typed.toUpper() && dadosF->LocateSupervisorPassword(typed)));
    if (found) {
        dadosF->KeypadFailures = 0;
        return TPasswordCheck::Granted;
    }
    // The failure that reaches MaxFailures still answers Wrong; Locked is returned from the next
    // call on. The count restarts at zero, so a full set of tries is available once the lock ends.
    if (++dadosF->KeypadFailures >= K::MaxFailures) {
        dadosF->KeypadFailures = 0;
        dadosF->KeypadLockedUntil = now + K::LockMs;
    }
    return TPasswordCheck::Wrong;
}

} // namespace cadContratoClubeRules
