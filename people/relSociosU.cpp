/*
 * Lists members, with their dependants under them if asked, optionally grouped with totals. The
 * constructor reads the company heading and builds the bands; OpenRows then runs the member query,
 * and the dependants query for each member, and flattens both into the memory rows the report
 * walks. OpenRows has to run before Prepare or Preview, or there is nothing to list. While
 * printing, the detail labels read the current row through callbacks, and the detail band raises
 * shared counters that the group footer and the summary print.
 */
#include "people/relSociosU.h"

#include "core/Funcoes/FuncoesU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

namespace {

// Gives the start of the typed day; surrounding spaces are ignored.
rtl::TDateTime SociosDate(const QString& typed)
{
    // A date that does not convert raises the conversion error the application reports.
    return rtl::DateOf(rtl::StrToDate(typed.trimmed()));
}

// Callers pass an empty text for labels whose value is set in OnPrint.
TQRLabel* SociosText(TQRBand* band, const QString& text, double left, double top, double width, bool bold = false,
                     double size = 7)
{
    auto* l = band->Add<TQRLabel>(QString(), text);
    l->SetBounds(left, top, width, 13);
    l->Font.Bold = bold;
    l->Font.Size = size;
    return l;
}

// Columns of the lines: left and width in report units.
struct TSociosColumn {
    double left, width;
};
// The columns stand 2 units apart and end at 718, the width of the heading. Titles and detail
// cells share these figures, which keeps them aligned.
constexpr TSociosColumn kColTitular{0, 58}, kColStatus{60, 40}, kColTipo{102, 58}, kColCodigo{162, 32},
    kColNome{196, 130}, kColCpf{328, 92}, kColTelefone{422, 68}, kColGrupo{492, 60}, kColData{554, 64},
    kColPagamento{620, 98};

} // namespace

// Writes the statement and binds its parameters but leaves the query closed for the caller to
// open. A period date that does not convert raises from here, with the SQL half written.
void BuildMembersQuery(TQuery& q, const TSociosFiltro& f)
{
    q.Close();
    q.SQL.Clear();
    // The paid-up list joins RECEBER, which would repeat a member for each receivable: twelve of
    // them, twelve lines. DISTINCT folds them into one.
    q.SQL.Add(f.PaidUp ? QStringLiteral("SELECT DISTINCT") : QStringLiteral("SELECT"));
    q.SQL.Add(QStringLiteral("  CLIENTES.CLI_STATUS, CLIENTES.COD_CLIENTE, CLIENTES.NOME_RAZAO, "
                             "CLIENTES.CELULAR, CLIENTES.CPF_CNPJ,"));
    q.SQL.Add(QStringLiteral("  CAD_GRUPOCLI.GRUPOCLI_DESCRICAO, CLIENTES.CLI_TIPOCOBRANCA, CLIENTES.DT_CADASTRO"));
    q.SQL.Add(QStringLiteral("FROM CLIENTES"));
    // An outer join, so that members without a group stay in the list.
    q.SQL.Add(QStringLiteral("LEFT JOIN CAD_GRUPOCLI ON CAD_GRUPOCLI.GRUPOCLI_CODIGO = CLIENTES.GRUPOCLI_CODIGO"));
    if (f.PaidUp) q.SQL.Add(QStringLiteral("LEFT JOIN RECEBER ON RECEBER.COD_CLIENTE = CLIENTES.COD_CLIENTE"));
    // A customer is listed when another customer's CLI_CODIGO_CONVENIO points to it, or when its
    // group code is 9. The outer brackets matter: without them the AND conditions added below
    // would bind to the second half alone.
    q.SQL.Add(QStringLiteral("WHERE (CLIENTES.COD_CLIENTE IN (SELECT DEP.CLI_CODIGO_CONVENIO FROM CLIENTES "
                             "DEP WHERE DEP.CLI_CODIGO_CONVENIO IS NOT NULL)"));
    q.SQL.Add(QStringLiteral("  OR CLIENTES.GRUPOCLI_CODIGO = 9)"));
    rtl::TDateTime from = 0, to = 0;
    if (!f.AnyPeriod) {
        from = SociosDate(f.From);
        to = SociosDate(f.To);
        // Up to the end of the second day, whatever the time of joining.
        q.SQL.Add(QStringLiteral("AND CLIENTES.DT_CADASTRO >= :pInicio AND CLIENTES.DT_CADASTRO < :pFim"));
    }
    // Switching a status off excludes that status and empty ones. With both switched off, just
    // other statuses remain; with both on there is no condition, and an empty status is listed
    // too.
    if (!f.Active) q.SQL.Add(QStringLiteral("AND CLIENTES.CLI_STATUS IS NOT NULL AND CLIENTES.CLI_STATUS <> 'ATIVO'"));
    if (!f.Inactive)
        q.SQL.Add(QStringLiteral("AND CLIENTES.CLI_STATUS IS NOT NULL AND CLIENTES.CLI_STATUS <> 'INATIVO'"));
    rtl::TDateTime paidUp = 0;
    if (f.PaidUp) {
        // A date given in the filter takes the place of the system date.
        const rtl::TDateTime today = rtl::DateOf(f.Today > 0 ? f.Today : rtl::Date());
        rtl::TDateTime typed = 0;
        // Unlike the period dates, a text that is not a date raises nothing here: today is used
        // instead.
        paidUp = FuncoesU::IsDateTimeText(f.PaidUpDate) && rtl::TryStrToDate(f.PaidUpDate.trimmed(), typed)
                     ? rtl::DateOf(typed)
                     : today;
        // Paid up means no unreceived entry, with USUARIO_EXCLUIU blank, that fell due before the
        // chosen day. For 10/03, an open entry due on 09/03 removes the member, while one due on
        // 10/03 does not.
        q.SQL.Add(QStringLiteral(
            "AND (NOT EXISTS (SELECT 1 FROM RECEBER ABERTO WHERE ABERTO.COD_CLIENTE = CLIENTES.COD_CLIENTE"));
        q.SQL.Add(QStringLiteral("    AND ABERTO.BO_RECEBIDA = 'N' AND (ABERTO.USUARIO_EXCLUIU IS NULL OR "
                                 "TRIM(ABERTO.USUARIO_EXCLUIU) = '')"));
        q.SQL.Add(QStringLiteral("    AND CAST(ABERTO.DT_VENCIMENTO AS DATE) < :pEmDia)"));
        // Members with no receivables at all count as paid up.
        q.SQL.Add(QStringLiteral("  OR RECEBER.COD_CLIENTE IS NULL)"));
    }
    // The report starts a new group whenever the description changes, so the rows must arrive
    // sorted by it; otherwise the same group would be headed several times.
    q.SQL.Add(f.Group ? QStringLiteral("ORDER BY CAD_GRUPOCLI.GRUPOCLI_DESCRICAO, CLIENTES.NOME_RAZAO")
                      : QStringLiteral("ORDER BY CLIENTES.NOME_RAZAO"));
    // Parameters are bound under the same conditions that wrote them into the SQL; keep the two in
    // step.
    if (!f.AnyPeriod) {
        q.ParamByName(QStringLiteral("pInicio")).SetAsDateTime(from);
        // For an end date of 31/01 the limit is 01/02 at midnight, exclusive, so someone who
        // joined on 31/01 at 15:00 is included.
        q.ParamByName(QStringLiteral("pFim")).SetAsDateTime(rtl::IncDay(to, 1));
    }
    if (f.PaidUp) q.ParamByName(QStringLiteral("pEmDia")).SetAsDate(paidUp);
}

// The members with their dependants under each, one row per printed line.
struct TrelSociosF::TRows : TQRMemoryRows {
    // OpenRows fills the rows by position in this order. TIPO tells members from dependants, while
    // TITULAR holds the text for the "Tipo" column: the word itself for a member, the kinship for
    // a dependant.
    TRows()
        : TQRMemoryRows({QStringLiteral("TIPO"), QStringLiteral("CLI_STATUS"), QStringLiteral("COD_CLIENTE"),
                         QStringLiteral("NOME_RAZAO"), QStringLiteral("CELULAR"), QStringLiteral("CPF_CNPJ"),
                         QStringLiteral("GRUPOCLI_DESCRICAO"), QStringLiteral("CLI_TIPOCOBRANCA"),
                         QStringLiteral("DT_CADASTRO"), QStringLiteral("TITULAR")},
                        {})
    {
    }
};

// Fixes the layout from the filter and reads the company's data, so the database must be usable
// already at this point.
TrelSociosF::TrelSociosF(const TSociosFiltro& filter, TDatabase* db)
    : PrintedAt(rtl::Now()), rows_(std::make_unique<TRows>()), filter_(filter), db_(PeopleCommon::DatabaseOr(db))
{
    qrySocios = new TQuery(db_);
    qryDependentes = new TQuery(db_);
    // The SQL is written once; OpenRows reopens it for each member with another :pTitular.
    qryDependentes->SQL.Add(QStringLiteral("SELECT CLIENTES.COD_CLIENTE, CLIENTES.NOME_RAZAO, "
                                           "CAD_PARENTESCO.PARENTESCO_DESCRICAO FROM CLIENTES"));
    qryDependentes->SQL.Add(
        QStringLiteral("LEFT JOIN CAD_PARENTESCO ON CAD_PARENTESCO.PARENTESCO_CODIGO = CLIENTES.PARENTESCO_CODIGO"));
    qryDependentes->SQL.Add(
        QStringLiteral("WHERE CLIENTES.CLI_CODIGO_CONVENIO = :pTitular ORDER BY CLIENTES.NOME_RAZAO"));

    TQuery company(db_);
    company.SQL.Add(QStringLiteral("SELECT FIRST 1 RAZAO_SOCIAL, ENDERECO, NR, BAIRRO, CNPJ, CIDADE, ESTADO "
                                   "FROM EMPRESA ORDER BY COD_EMPRESA"));
    company.Open();
    // With no company row the values are empty, and the heading prints its bare captions.
    auto c = [&company](const char* column) {
        return company.Eof() ? QString() : company.FieldByName(QLatin1String(column))->AsString();
    };
    company_ = {QStringLiteral("EMPRESA: ") + c("RAZAO_SOCIAL"),
                QStringLiteral("ENDEREÇO: ") + c("ENDERECO") + QStringLiteral(", ") + c("NR") + QStringLiteral(" - ") +
                    c("BAIRRO"),
                QStringLiteral("CNPJ: ") + c("CNPJ"),
                QStringLiteral("CIDADE: ") + c("CIDADE") + QLatin1Char('/') + c("ESTADO")};

    QuickRep1 = new TQuickRep(QStringLiteral("relSociosF"));
    QuickRep1->ReportTitle = QStringLiteral("Relatório de sócios");
    QuickRep1->PaperSize = A4;
    QuickRep1->SetRowSource(rows_.get());
    // Cleared when printing starts, so a second run of the same report does not add to the counts
    // of the first.
    QuickRep1->BeforePrint = [this](bool&) { GroupMembers = GroupDependants = TotalMembers = TotalDependants = 0; };

    const TSociosFiltro& f = filter_;
    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 110;
    auto* page = SociosText(header, QString(), 560, 0, 158, false, 8);
    page->Alignment = taRightJustify;
    // Set while printing, because the page number is not known when the label is made.
    page->OnPrint = [this](QString& v) { v = QStringLiteral("Página:") + QString::number(QuickRep1->PageNumber()); };
    auto* date = SociosText(header, QString(), 560, 14, 158, false, 8);
    date->Alignment = taRightJustify;
    date->OnPrint = [this](QString& v) {
        v = QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), PrintedAt);
    };
    auto* time = SociosText(header, QString(), 560, 28, 158, false, 8);
    time->Alignment = taRightJustify;
    time->OnPrint = [this](QString& v) {
        v = QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), PrintedAt);
    };
    for (int i = 0; i < company_.size(); ++i) SociosText(header, company_[i], 0, i * 14, 550, i == 0, 8);
    const QString title = f.AnyPeriod
                              ? QStringLiteral("   RELATÓRIO DE SÓCIOS")
                              : QStringLiteral("   RELATÓRIO DE SÓCIOS DE ") + f.From + QStringLiteral(" À ") + f.To;
    auto* heading = SociosText(header, title, 0, 76, 718, true, 11);
    // The larger title needs more than the 13 units of height that SociosText gives.
    heading->SetBounds(0, 76, 718, 20);
    heading->Alignment = taCenter;

    // The band also carries the column titles, so it exists without grouping too; an empty
    // expression then keeps all rows in one group.
    TQRGroup* group = QuickRep1->AddGroup(QStringLiteral("GroupHeaderBand1"),
                                          f.Group ? QStringLiteral("GRUPOCLI_DESCRICAO") : QString());
    group->Height = f.Group ? 34 : 18;
    // The titles start at 2, or at 18 below the group's name; the band's height of 18 or 34 leaves
    // 16 units for them in both cases.
    double titlesTop = 2;
    if (f.Group) {
        SociosText(group, QStringLiteral("GRUPO:"), 0, 2, 50, true, 8);
        auto* name = group->Add<TQRDBText>(QString());
        name->DataField = QStringLiteral("GRUPOCLI_DESCRICAO");
        name->Source = rows_.get();
        name->SetBounds(52, 2, 400, 13);
        name->Font.Bold = true;
        name->Font.Size = 8;
        titlesTop = 18;
    }
    // Signature columns: "Em dia até" without the payment column.
    const bool signature = f.PaidUp && !f.PaymentColumn;
    const TSociosColumn payment =
        f.ShowPhone ? kColPagamento
                    : TSociosColumn{kColTelefone.left, kColPagamento.left + kColPagamento.width - kColTelefone.left};
    // In the signature layout the last two columns are headed "Assinatura" and their cells are
    // left blank for signing.
    struct {
        QString caption;
        TSociosColumn col;
        bool shown;
    } titles[] = {
        {QStringLiteral("Status"), kColStatus, true},
        {QStringLiteral("Tipo"), kColTipo, true},
        {QStringLiteral("Código"), kColCodigo, true},
        {QStringLiteral("Nome"), kColNome, true},
        {QStringLiteral("C.P.F."), kColCpf, true},
        {QStringLiteral("Telefone"), kColTelefone, f.ShowPhone},
        {f.Group ? QString() : QStringLiteral("Grupo"), kColGrupo, true},
        {signature ? QStringLiteral("Assinatura") : QStringLiteral("Dt.Associação"), kColData, true},
        {signature ? QStringLiteral("Assinatura") : QStringLiteral("Pagamento"), payment, true},
    };
    for (const auto& t : titles)
        if (t.shown) SociosText(group, t.caption, t.col.left, titlesTop, t.col.width, true);
    group->Frame.DrawBottom = true;

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 15;
    // Reads a value of the current row by name; it has meaning just while the report is printing.
    const auto field = [this](const char* name) { return rows_->Value(QLatin1String(name)); };
    const auto isMember = [field] { return field("TIPO").toString() == QLatin1String("TITULAR"); };
    // Makes a cell with no text of its own; its callback supplies the text anew for each row.
    const auto column = [detail](TSociosColumn col, std::function<void(QString&)> onPrint) {
        auto* l = SociosText(detail, QString(), col.left, 1, col.width);
        l->OnPrint = std::move(onPrint);
        return l;
    };
    column(kColTitular, [this, isMember](QString& v) {
        // A running number: the detail band's BeforePrint has already counted this row, so the
        // first member shows 1. It goes on across groups because the group footer leaves
        // TotalMembers alone.
        v = isMember() ? QStringLiteral("TITULAR: ") + QString::number(TotalMembers) : QString();
    });
    column(kColStatus, [field, isMember](QString& v) { v = isMember() ? field("CLI_STATUS").toString() : QString(); });
    column(kColTipo, [field](QString& v) { v = field("TITULAR").toString(); });
    column(kColCodigo, [field](QString& v) { v = field("COD_CLIENTE").toString(); });
    column(kColNome, [field](QString& v) { v = field("NOME_RAZAO").toString(); });
    column(kColCpf, [field, isMember](QString& v) {
        const QString doc = field("CPF_CNPJ").toString();
        // Fourteen characters are formatted as a CNPJ and any other length as a CPF. Dependants
        // and empty documents print nothing.
        v = !isMember() || doc.isEmpty() ? QString()
            : doc.size() == 14           ? FuncoesU::FormatCnpj(doc)
                                         : FuncoesU::FormatCpf(doc);
    });
    if (f.ShowPhone)
        column(kColTelefone,
               [field, isMember](QString& v) { v = isMember() ? field("CELULAR").toString() : QString(); });
    // In a grouped list the group's name already stands in the group header.
    const bool blankGroup = f.Group || signature, blankDate = f.Group || signature;
    column(kColGrupo, [field, isMember, blankGroup](QString& v) {
        v = isMember() && !blankGroup ? field("GRUPOCLI_DESCRICAO").toString() : QString();
    });
    column(kColData, [field, isMember, blankDate](QString& v) {
        // The date may come as a Qt date or as a number. The two formatters need different
        // patterns: in Qt "MM" is the month and "mm" the minutes, while the rtl pattern writes the
        // month as "mm".
        const QVariant d = field("DT_CADASTRO");
        if (!isMember() || blankDate || !d.isValid() || d.isNull()) v.clear();
        else if (d.typeId() == QMetaType::QDateTime || d.typeId() == QMetaType::QDate)
            v = d.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        else v = rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d.toDouble());
    });
    column(payment, [field, isMember, signature](QString& v) {
        v = isMember() && !signature ? field("CLI_TIPOCOBRANCA").toString() : QString();
    });
    // Counts before the cells are printed, which the running number relies on. A dependant counts
    // towards the group of its member.
    detail->BeforePrint = [this, isMember](bool&) {
        if (isMember()) {
            ++GroupMembers;
            ++TotalMembers;
        } else {
            ++GroupDependants;
            ++TotalDependants;
        }
    };

    TQRBand* footer = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Height = 20;
    group->FooterBand = footer;
    auto* totals = SociosText(footer, QString(), 0, 3, 718, true, 8);
    totals->OnPrint = [this](QString& v) {
        v = QStringLiteral("TOTAL SÓCIOS: ") + QString::number(GroupMembers);
        if (filter_.Dependants) v += QStringLiteral(" - TOTAL DEPENDENTES: ") + QString::number(GroupDependants);
    };
    // The group counts are cleared after the footer has shown them; clearing them earlier would
    // print zeros. The overall totals go on for the summary.
    footer->AfterPrint = [this](bool) { GroupMembers = GroupDependants = 0; };
    footer->Frame.DrawTop = true;

    // Without grouping the single group footer already shows the overall totals.
    if (f.Group) {
        TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
        summary->Height = 22;
        auto* all = SociosText(summary, QString(), 0, 4, 718, true, 9);
        all->OnPrint = [this](QString& v) {
            v = QStringLiteral("TOTAL GERAL SÓCIOS: ") + QString::number(TotalMembers);
            if (filter_.Dependants)
                v += QStringLiteral(" - TOTAL GERAL DEPENDENTES: ") + QString::number(TotalDependants);
        };
    }
}

TrelSociosF::~TrelSociosF()
{
    // The report's callbacks use this object and its rows, so it goes first; rows_ is released
    // after this body ends.
    delete QuickRep1;
    delete qryDependentes;
    delete qrySocios;
}

// Rebuilds the rows from scratch, so it may be called again for fresh data.
void TrelSociosF::OpenRows()
{
    // Stands outside the try block, so that a wrong period date reaches the caller instead of
    // being swallowed with the trace's errors.
    BuildMembersQuery(*qrySocios, filter_);
    try {
        rtl::SaveToFile(qrySocios->SQL.Lines(), win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\busca.txt")));
    } catch (const std::exception&) {
        // The statement file is only a trace: a folder that cannot be written stops nothing.
    }
    qrySocios->Open();
    GroupMembers = GroupDependants = TotalMembers = TotalDependants = 0;
    auto& rows = rows_->Rows();
    rows.clear();
    for (; !qrySocios->Eof(); qrySocios->Next()) {
        auto v = [this](const char* c) { return qrySocios->FieldByName(QLatin1String(c))->Value(); };
        // Dependants are given their member's group, not their own: a different value would break
        // the group after the member and split the list.
        const QVariant group = v("GRUPOCLI_DESCRICAO");
        rows.push_back({QStringLiteral("TITULAR"), v("CLI_STATUS"), v("COD_CLIENTE"), v("NOME_RAZAO"), v("CELULAR"),
                        v("CPF_CNPJ"), group, v("CLI_TIPOCOBRANCA"), v("DT_CADASTRO"), QStringLiteral("TITULAR")});
        if (!filter_.Dependants) continue;
        // Closed before the parameter changes, then run again: 300 members mean 300 further
        // queries, made just when dependants are asked for.
        qryDependentes->Close();
        qryDependentes->ParamByName(QStringLiteral("pTitular")).SetAsInteger(v("COD_CLIENTE").toInt());
        qryDependentes->Open();
        for (; !qryDependentes->Eof(); qryDependentes->Next())
            rows.push_back({QStringLiteral("DEPENDENTE"), QVariant(),
                            qryDependentes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value(),
                            qryDependentes->FieldByName(QStringLiteral("NOME_RAZAO"))->Value(), QVariant(), QVariant(),
                            group, QVariant(), QVariant(),
                            qryDependentes->FieldByName(QStringLiteral("PARENTESCO_DESCRICAO"))->Value()});
    }
}

bool TrelSociosF::Prepare() { return QuickRep1->Prepare(); }
bool TrelSociosF::Preview() { return QuickRep1->Preview(); }
QString TrelSociosF::ErrorText() const { return QuickRep1->ErrorText(); }
