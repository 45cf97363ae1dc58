/*
 * Runs the calling console's cheque query once, works out every figure from its rows, and then
 * lays out an A4 report that draws from the same open query. The constructor fixes the order:
 * options, query, interest and totals, rewind, and last Build, which creates the bands and labels.
 * Most labels get their text from closures that read the current record as the pages are drawn.
 * Figures are tied to rows by position, interest_ by record number and totals_.Groups by group_,
 * so the row order, the SN_EMPRESA group breaks and the totals must agree.
 */
#include "finance/cash/relChequesU.h"

#include "finance/cash/CaixaConsoleRules.h"
#include "finance/cash/ChequesRules.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"

#include <QFileInfo>

#include <functional>

using rtl::Currency;

namespace {

// The text is spliced between the list's last column and the console's FROM, so the leading comma
// and the trailing space are both needed. That FROM must supply the aliases used here, such as
// CLI, MUN, FROTA and F3. The customer's town and state come from subqueries under names of their
// own because NOME_MUNICIPIO and UF already carry the town printed with the account data.
const char* const kReportFields =
    ", CH.CHEQ_AGENCIA, CH.CHEQ_DIGITO_A, CH.CHEQ_TP_CONTA, CH.CHEQ_CONTA, CH.CHEQ_DIGITO_C, CH.CHEQUE_DESDE, "
    "CH.CHEQ_CPF_CNPJ, MUN.NOME_MUNICIPIO, EST.UF, CLI.FANTASIA, CLI.TELEFONE_RESIDENCIAL, CLI.CELULAR, "
    "CLI.CPF_CNPJ, CLI.RG_IE, CLI.ENDERECO_RESIDENCIAL, CLI.NR_RESIDENCIAL, CLI.REFERENCIA_RESIDENCIAL, "
    "CLI.BAIRRO_RESIDENCIAL, CLI.CEP_RESIDENCIAL, "
    "(SELECT M2.NOME_MUNICIPIO FROM MUNICIPIOS M2 WHERE M2.COD_IBGE = CLI.COD_IBGE) AS MUNICIPIO_CLIENTE, "
    "(SELECT E2.UF FROM ESTADOS E2 WHERE E2.COD_ESTADO = CLI.COD_ESTADO) AS UF_CLIENTE, "
    "CH.CHEQ_VL_NEGOCIADO, CH.CHEQ_TX_JUROS, CH.CHEQ_OBS, PROD_FROTA.NOME_PRODUTO, PROD_FROTA.NOME_VULGAR, "
    "FROTA.FROTA_CHASSIS, FROTA.FROTA_NF, FROTA.FROTA_VALOR, FROTA.FROTA_USU_NOME, FROTA.FROTA_USU_TELEFONE, "
    "MUN_USU.NOME_MUNICIPIO AS MUNICIPIO_USUARIO, EST_USU.UF AS UF_USUARIO, F3.NM_FUNCIONARIO AS NM_FUNCIONARIO_2, "
    "CLI.NOME_RAZAO AS NOME_CLIENTE ";

// Returns the label so that the caller can attach OnPrint to it. Left plus width ends at 718 at
// the furthest in this layout, as in 560 + 158 for the date or 606 + 112 for the bank.
TQRLabel* Text(TQRBand* band, const QString& name, const QString& caption, double left, double top, double width,
               bool bold = false, TQRAlignment align = taLeftJustify, double size = 8)
{
    auto* l = band->Add<TQRLabel>(name, caption);
    // The height is fixed at 14, which is also the step between lines in most bands, so a band
    // must reach at least the last line's top plus 14.
    l->SetBounds(left, top, width, 14);
    l->Font.Name = QStringLiteral("Arial");
    l->Font.Size = size;
    l->Font.Bold = bold;
    l->Alignment = align;
    return l;
}

QString Money(Currency c) { return CaixaConsoleRules::Shown(c); }
// 0 stands for an empty date and must print blank; formatted as a date it would come out as
// 30/12/1899.
QString Day(rtl::TDateTime d) { return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }

} // namespace

namespace relChequesU {

QString ReportSql(const TrelChequesRequest& r)
{
    QString list = r.Statement.ListSql();
    // The list's columns stop before its FROM; the report adds its own after them.
    const int from = list.indexOf(QStringLiteral("FROM CHEQUES CH"));
    // Only the columns are taken from the list's text, while FROM and WHERE come from the
    // statement itself. Their parameter markers therefore stay the same and the console's values
    // still fit.
    QString sql = list.left(from).trimmed() + QLatin1String(kReportFields) + r.Statement.From;
    // A group band starts wherever its field changes between neighbouring rows, so grouping by
    // customer needs SN_EMPRESA first and NOME_RAZAO second, the nesting of QRGroup1 and QRGroup2.
    // The console's sort column only orders the cheques inside one customer, and its own ordering
    // is used in the other cases.
    if (r.Agrupar && !r.FromPayables)
        sql += QStringLiteral(" ORDER BY CH.SN_EMPRESA, CLI.NOME_RAZAO, %1")
                   .arg(cadChequesRules::SortExpression(r.SortColumn));
    else if (!r.Statement.Order.isEmpty()) sql += QStringLiteral(" ") + r.Statement.Order;
    return sql;
}

} // namespace relChequesU

TrelChequesF::TrelChequesF(TDatabase& db, const TrelChequesRequest& r) : r_(r)
{
    // The options must be filled before the row loop below, since RowInterest and Totals take the
    // rate, today's date and the switches from them.
    options_.Juros = r.Juros;
    options_.MostrarConta = r.MostrarConta;
    options_.FromPayables = r.FromPayables;
    options_.TaxaCheque = r.TaxaCheque;
    options_.Today = r.Now;

    qryCheques = new TQuery(&db);
    qryCheques->SQL.SetText(relChequesU::ReportSql(r));
    // The markers count from 1 and the list from 0: Params[0] goes to p1, Params[1] to p2. All of
    // them must be set before Open.
    for (int i = 0; i < r.Statement.Params.size(); ++i)
        qryCheques->ParamByName(QStringLiteral("p%1").arg(i + 1)).SetValue(r.Statement.Params[i]);
    qryCheques->Open();
    // Every figure before the first page, so that drawing the pages again prints the same.
    QList<relChequesRules::TRow> rows;
    for (qryCheques->First(); !qryCheques->Eof(); qryCheques->Next()) {
        // RowOf reads the record under the cursor, so this has to run before Next. One interest
        // value is added for each record, which keeps interest_ in step with the record numbers.
        rows << RowOf();
        interest_ << relChequesRules::RowInterest(rows.last(), options_);
    }
    // The loop leaves the query at its end; the report has to start from the first record again.
    qryCheques->First();
    totals_ = relChequesRules::Totals(rows, options_);

    QuickRep1 = new TQuickRep(QStringLiteral("relChequesF"));
    QuickRep1->ReportTitle = QStringLiteral("CHEQUES");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->LeftMargin = QuickRep1->RightMargin = QuickRep1->TopMargin = 10;
    QuickRep1->BottomMargin = 17;
    // A query without rows still gives a page with its title and zero totals, so closures that run
    // without a record have to cope with that.
    QuickRep1->PrintIfEmpty = true;
    QuickRep1->SetDataSet(qryCheques);
    Build();
}

TrelChequesF::~TrelChequesF()
{
    // The report was given the query as its data set, so it is deleted while the query still
    // exists.
    delete QuickRep1;
    delete qryCheques;
}

relChequesRules::TRow TrelChequesF::RowOf() const
{
    auto f = [this](const char* n) { return qryCheques->FieldByName(QLatin1String(n)); };
    relChequesRules::TRow row;
    // The flag is trimmed before the comparison, so a value padded with blanks still counts as an
    // own cheque.
    row.Empresa = f("SN_EMPRESA")->AsString().trimmed() == QLatin1String("S");
    row.Status = f("STATUS")->AsString().trimmed();
    row.Valor = Currency(f("VL_CHEQUE")->AsFloat());
    row.Desconto = Currency(f("CHEQ_VL_JUROS")->AsFloat());
    // The console's "Comissão Total": both employees' commissions.
    row.Comissao = Currency(f("VL_COMISSAO")->AsFloat()) + Currency(f("VL_COMISSAO2")->AsFloat());
    // A missing movement date becomes 0, the same empty value that TRow starts with.
    row.Movimento = f("DT_MOVIMENTO")->IsNull() ? 0 : f("DT_MOVIMENTO")->AsDateTime();
    return row;
}

void TrelChequesF::Build()
{
    // These helpers are copied into the closures, which run long after Build has returned. What
    // they keep is the pointer to this object, so the object must stay alive and in place while
    // the report draws; the class forbids copying.
    auto f = [this](const char* n) { return qryCheques->FieldByName(QLatin1String(n)); };
    auto str = [f](const char* n) { return f(n)->AsString().trimmed(); };
    // Each drawing starts before the first group, so the first group header raises group_ from -1
    // to 0. Without this reset a second drawing would go on counting and run past the end of
    // totals_.Groups.
    QuickRep1->BeforePrint = [this](bool&) {
        group_ = -1;
        GroupCount = 0;
    };

    // ---- Page header ---------------------------------------------------------------------
    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 96;
    // Without a logo path or its file the image is left out; the texts beside it keep their place
    // at 130.
    if (!r_.Logo.isEmpty() && QFileInfo::exists(r_.Logo)) {
        auto* logo = header->Add<TQRImage>(QStringLiteral("QRImage1"));
        logo->SetBounds(0, 0, 120, 56);
        logo->Stretch = true;
        logo->LoadFromFile(r_.Logo);
    }
    Text(header, QStringLiteral("lblSistema"), QStringLiteral("mirav rivurudi"), 130, 0, 200, false, taLeftJustify, 7);
    // Date and time come from the request and not from the clock, so each page and each new
    // drawing carry the same moment.
    Text(header, QStringLiteral("lblData"), QStringLiteral("Data: ") + Day(r_.Now), 560, 0, 158, false, taRightJustify);
    Text(header, QStringLiteral("lblHora"),
         QStringLiteral("Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), r_.Now), 560, 14, 158, false,
         taRightJustify);
    Text(header, QStringLiteral("lblTitulo"), relChequesRules::Title(r_.Boxes, r_.FromPayables), 130, 20, 420, true,
         taLeftJustify, 11);
    Text(header, QStringLiteral("lblPeriodo"), relChequesRules::PeriodLine(r_.PreDe, r_.PreAte, r_.EmiDe, r_.EmiAte),
         130, 40, 420);
    auto* pagina = header->Add<TQRSysData>(QStringLiteral("QRSysData1"), qrsPageNumber);
    pagina->Text = QStringLiteral("Página: ");
    pagina->SetBounds(560, 28, 158, 14);
    pagina->Alignment = taRightJustify;
    // The group of the page's first row.
    Text(header, QStringLiteral("lblGrupo"), QString(), 0, 72, 718, true)->OnPrint = [this, str](QString& v) {
        // The header is printed even for an empty query, when there is no record to read the group
        // from; the line then stays blank.
        if (qryCheques->IsEmpty()) return;
        v = str("SN_EMPRESA") == QLatin1String("S") ? QStringLiteral("CHEQUES DA EMPRESA")
                                                    : QStringLiteral("CHEQUES DE TERCEIROS");
        // The employee is added to the heading only when the list was narrowed to one; the "all"
        // entry counts as no choice.
        if (!r_.FromPayables && !r_.Funcionario.isEmpty() && r_.Funcionario != cadChequesRules::kTodos)
            v += QStringLiteral(" - ") + r_.Funcionario;
    };

    // ---- Groups --------------------------------------------------------------------------
    TQRGroup* grupo1 = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("SN_EMPRESA"));
    grupo1->Height = 2;
    // Moves to the next entry of totals_.Groups. This works only because a header starts at each
    // change of SN_EMPRESA, the same grouping by which the totals were added up.
    grupo1->BeforePrint = [this](bool&) {
        ++group_;
        // The count restarts here and not in the customer group, so the footer shows the cheques
        // of the whole own or received block, however many customers it holds.
        GroupCount = 0;
    };
    if (r_.Agrupar && !r_.FromPayables) {
        TQRGroup* grupo2 = QuickRep1->AddGroup(QStringLiteral("QRGroup2"), QStringLiteral("NOME_RAZAO"));
        grupo2->Height = 46;
        // A customer's cheques may run over to another page; the name and address lines are then
        // repeated at its top.
        grupo2->ReprintOnNewPage = true;
        Text(grupo2, QStringLiteral("lblCliente"), QString(), 0, 2, 60, true)->OnPrint = [this](QString& v) {
            // The range check covers -1, before any group has started, and an index past the last
            // group; both give the customer caption.
            v = group_ >= 0 && group_ < totals_.Groups.size() && totals_.Groups[group_].Empresa
                    ? QStringLiteral("Fornec.:")
                    : QStringLiteral("Cliente:");
        };
        Text(grupo2, QStringLiteral("qrCliente"), QString(), 62, 2, 400, true)->OnPrint = [str](QString& v) {
            v = relChequesRules::GroupName(str("NOME_RAZAO"), str("FANTASIA"), str("DS_REPASSADO"));
        };
        Text(grupo2, QStringLiteral("qrTelefone"), QString(), 0, 16, 180)->OnPrint = [str](QString& v) {
            v = QStringLiteral("Telefone: ") + str("TELEFONE_RESIDENCIAL");
        };
        Text(grupo2, QStringLiteral("qrCelular"), QString(), 190, 16, 160)->OnPrint = [str](QString& v) {
            v = QStringLiteral("Celular: ") + str("CELULAR");
        };
        Text(grupo2, QStringLiteral("qrCnpj"), QString(), 360, 16, 200)->OnPrint = [str](QString& v) {
            v = QStringLiteral("C.N.P.J.: ") + str("CPF_CNPJ");
        };
        Text(grupo2, QStringLiteral("qrIE"), QString(), 570, 16, 148)->OnPrint = [str](QString& v) {
            v = QStringLiteral("I.E.: ") + str("RG_IE");
        };
        Text(grupo2, QStringLiteral("qrEndereco"), QString(), 0, 30, 718)->OnPrint = [str](QString& v) {
            v = QStringLiteral("Endereço: ") +
                relChequesRules::AddressLine({str("ENDERECO_RESIDENCIAL"), str("NR_RESIDENCIAL"),
                                              str("REFERENCIA_RESIDENCIAL"), str("BAIRRO_RESIDENCIAL"),
                                              str("MUNICIPIO_CLIENTE"), str("UF_CLIENTE"), str("CEP_RESIDENCIAL")});
        };
    }

    // ---- Detail --------------------------------------------------------------------------
    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    // A dealership's cheques paid a vehicle deal: its lines follow the account data.
    const bool veiculo = r_.MostrarConta && r_.Ramo == QStringLiteral("CONCESSIONÁRIA");
    // The heights follow the last line of each layout: 14 + 14 = 28 fits in 30, the holder line at
    // 44 + 14 = 58 in 60, and the remarks at 114 + 14 = 128 in 130. A line added further down
    // needs a larger value here.
    detail->Height = veiculo ? 130 : r_.MostrarConta ? 60 : 30;
    // Counts while the pages are drawn; the group footer reads the result after the last detail of
    // its group.
    detail->BeforePrint = [this](bool&) { ++GroupCount; };
    auto interest = [this] {
        // Record numbers start at 1 and the list at 0, so the third cheque reads interest_[2]. A
        // position outside the list gives a zero amount instead of a bad access.
        const int i = qryCheques->RecNo() - 1;
        return i >= 0 && i < interest_.size() ? interest_[i] : Currency();
    };
    // The rule is asked again for the current record by each label that depends on it. Caption and
    // value use this one helper, so a "Dt.Devolvido" heading cannot stand over a predated date,
    // nor "Juros" over a bank name.
    auto showsInterest = [this] { return relChequesRules::ShowsInterest(RowOf(), options_); };
    Text(detail, QStringLiteral("lblNr"), QStringLiteral("Cheque nº"), 0, 0, 70, true);
    Text(detail, QStringLiteral("qrNr"), QString(), 0, 14, 70)->OnPrint = [str](QString& v) { v = str("NR_CHEQUE"); };
    Text(detail, QStringLiteral("lblPre"), QString(), 74, 0, 80, true)->OnPrint = [showsInterest](QString& v) {
        v = showsInterest() ? QStringLiteral("Dt.Devolvido") : QStringLiteral("Dt.Pré-datado");
    };
    Text(detail, QStringLiteral("qrPre"), QString(), 74, 14, 80)->OnPrint = [f, showsInterest](QString& v) {
        TField* d = f(showsInterest() ? "DT_MOVIMENTO" : "DT_PREDATADO");
        v = d->IsNull() ? QString() : Day(d->AsDateTime());
    };
    Text(detail, QStringLiteral("lblEmi"), QStringLiteral("Dt.Emisão"), 158, 0, 70, true);
    Text(detail, QStringLiteral("qrEmi"), QString(), 158, 14, 70)->OnPrint = [f](QString& v) {
        v = f("DT_EMISSAO")->IsNull() ? QString() : Day(f("DT_EMISSAO")->AsDateTime());
    };
    Text(detail, QStringLiteral("lblValor"), QStringLiteral("Valor"), 232, 0, 80, true, taRightJustify);
    Text(detail, QStringLiteral("qrValor"), QString(), 232, 14, 80, false, taRightJustify)->OnPrint = [f](QString& v) {
        v = Money(Currency(f("VL_CHEQUE")->AsFloat()));
    };
    Text(detail, QStringLiteral("lblStatus"), QStringLiteral("Status"), 318, 0, 130, true);
    Text(detail, QStringLiteral("qrStatus"), QString(), 318, 14, 130)->OnPrint = [str](QString& v) {
        v = ChequesRules::StatusCaption(str("STATUS"));
    };
    // When the customer group band is printed it already carries the name, so the name column is
    // dropped from the detail lines.
    const bool nomes = !(r_.Agrupar && !r_.FromPayables);
    if (nomes) {
        Text(detail, QStringLiteral("lblCliente"), QString(), 452, 0, 150, true)->OnPrint = [this, str](QString& v) {
            v = !r_.FromPayables && str("SN_EMPRESA") == QLatin1String("S") ? QStringLiteral("Fornecedor")
                                                                            : QStringLiteral("Cliente");
        };
        Text(detail, QStringLiteral("qrCliente"), QString(), 452, 14, 150)->OnPrint = [this, str](QString& v) {
            // The payables console's own cheques: whom they were passed to, else their customer.
            if (r_.FromPayables) v = !str("DS_REPASSADO").isEmpty() ? str("DS_REPASSADO") : str("NOME_CLIENTE");
            else v = str("SN_EMPRESA") == QLatin1String("S") ? str("DS_REPASSADO") : str("NOME_RAZAO");
        };
    }
    // With the account data shown, the bank is part of the account line, so the last column is
    // left out altogether.
    if (!r_.MostrarConta) {
        Text(detail, QStringLiteral("lblBanco"), QString(), 606, 0, 112, true)->OnPrint = [showsInterest](QString& v) {
            v = showsInterest() ? QStringLiteral("Juros") : QStringLiteral("Banco");
        };
        Text(detail, QStringLiteral("qrBanco"), QString(), 606, 14, 112)->OnPrint = [str, showsInterest,
                                                                                     interest](QString& v) {
            v = showsInterest() ? rtl::FormatFloat(QStringLiteral("########0.00"), interest().ToDouble())
                                : str("BANCO");
        };
    } else {
        Text(detail, QStringLiteral("qrConta"), QString(), 0, 30, 718)->OnPrint = [f, str](QString& v) {
            v = QStringLiteral("Dados da Conta: ") +
                relChequesRules::AccountLine({str("CHEQ_AGENCIA"), str("CHEQ_DIGITO_A"), str("CHEQ_TP_CONTA"),
                                              str("CHEQ_CONTA"), str("CHEQ_DIGITO_C"), str("BANCO"),
                                              f("CHEQUE_DESDE")->AsString()});
        };
        Text(detail, QStringLiteral("qrTitular"), QString(), 0, 44, 460)->OnPrint = [str](QString& v) {
            v = QStringLiteral("Titular: ") + relChequesRules::HolderLine(str("TITULAR"), str("CHEQ_CPF_CNPJ"));
        };
        Text(detail, QStringLiteral("qrCidade"), QString(), 470, 44, 248)->OnPrint = [str](QString& v) {
            v = QStringLiteral("Cidade: ") + str("NOME_MUNICIPIO") + QStringLiteral(" / ") + str("UF");
        };
    }
    if (veiculo) {
        // A money column left empty prints nothing, as a field with its mask does.
        auto money = [f](const char* n) {
            TField* v = f(n);
            return v->IsNull() ? QString() : Money(Currency(v->AsFloat()));
        };
        // One entry per label: name, position and a function for its text. std::function lets
        // entries that use str and entries that use money stand in the same array.
        struct TLine {
            const char* Name;
            double Left, Top, Width;
            std::function<QString()> Value;
        };
        const TLine lines[] = {
            {"qrMaquina", 0, 58, 360,
             [str] {
                 const QString vulgar = str("NOME_VULGAR");
                 return QStringLiteral("Máquina: ") + str("NOME_PRODUTO") +
                        (vulgar.isEmpty() ? QString() : QStringLiteral(" - ") + vulgar);
             }},
            {"qrChassis", 364, 58, 200, [str] { return QStringLiteral("Chassis: ") + str("FROTA_CHASSIS"); }},
            {"qrFrotaNF", 568, 58, 150, [str] { return QStringLiteral("NF: ") + str("FROTA_NF"); }},
            {"qrFrotaValor", 0, 72, 180, [money] { return QStringLiteral("Vlr.NF: ") + money("FROTA_VALOR"); }},
            {"qrUsuario", 184, 72, 280, [str] { return QStringLiteral("Usuário: ") + str("FROTA_USU_NOME"); }},
            {"qrUsuTelefone", 468, 72, 250, [str] { return QStringLiteral("Telefone: ") + str("FROTA_USU_TELEFONE"); }},
            {"qrLocalidade", 0, 86, 300,
             [str] {
                 return QStringLiteral("Localidade: ") + str("MUNICIPIO_USUARIO") + QStringLiteral(" / ") +
                        str("UF_USUARIO");
             }},
            {"qrVendedor", 304, 86, 414, [str] { return QStringLiteral("Vendedor: ") + str("NM_FUNCIONARIO_2"); }},
            {"qrNegociado", 0, 100, 220,
             [money] { return QStringLiteral("Valor Negociado: ") + money("CHEQ_VL_NEGOCIADO"); }},
            {"qrTaxaJuros", 224, 100, 200,
             [money] { return QStringLiteral("Taxa de Juros: ") + money("CHEQ_TX_JUROS"); }},
            {"qrObs", 0, 114, 718, [str] { return QStringLiteral("Observações: ") + str("CHEQ_OBS"); }},
        };
        // The array ends with this block, but the labels ask for their text when the pages are
        // drawn. Each closure therefore takes its own copy of the function and keeps no reference
        // to the entry.
        for (const TLine& l : lines)
            Text(detail, QLatin1String(l.Name), QString(), l.Left, l.Top, l.Width)->OnPrint =
                [value = l.Value](QString& v) { v = value(); };
    }

    // ---- Group footer, summary, page footer ---------------------------------------------
    TQRBand* rodape = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    // The footer is tied to the SN_EMPRESA group only; a change of customer prints no totals.
    grupo1->FooterBand = rodape;
    rodape->Height = 20;
    // Gives the totals of the group being drawn, or an empty group, and so zero amounts, when
    // group_ points to none.
    auto current = [this]() -> relChequesRules::TGroup {
        return group_ >= 0 && group_ < totals_.Groups.size() ? totals_.Groups[group_] : relChequesRules::TGroup{};
    };
    // The count is the one kept during drawing, whereas the amounts beside it come from the totals
    // computed beforehand. It must be read in OnPrint, since it is still 0 while Build runs.
    Text(rodape, QStringLiteral("qrGrupoQtde"), QString(), 0, 3, 130, true)->OnPrint = [this](QString& v) {
        v = QStringLiteral("Cheques Grupo: ") + relChequesRules::CountText(GroupCount);
    };
    Text(rodape, QStringLiteral("qrGrupoValor"), QString(), 134, 3, 150, true)->OnPrint = [current](QString& v) {
        v = QStringLiteral("Vlr. Total: ") + Money(current().Valor);
    };
    // The payables console gets no interest total, neither here nor in the summary.
    if (!r_.FromPayables)
        Text(rodape, QStringLiteral("qrGrupoJuros"), QString(), 288, 3, 140, true)->OnPrint = [current](QString& v) {
            v = QStringLiteral("Tot. Juros: ") + Money(current().Juros);
        };
    Text(rodape, QStringLiteral("qrGrupoComissao"), QString(), 432, 3, 140, true)->OnPrint = [current](QString& v) {
        v = QStringLiteral("Comissao: ") + Money(current().Comissao);
    };
    Text(rodape, QStringLiteral("qrGrupoDesc"), QString(), 576, 3, 142, true)->OnPrint = [current](QString& v) {
        v = QStringLiteral("Tot.Desc: ") + Money(current().Desconto);
    };

    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Height = 22;
    // The summary texts can be fixed now because the constructor fills totals_ before it calls
    // Build; with the order reversed they would show zeros.
    Text(summary, QStringLiteral("qrTotalQtde"),
         QStringLiteral("Total Cheques: ") + relChequesRules::CountText(totals_.Count), 0, 4, 160, true);
    Text(summary, QStringLiteral("qrTotalValor"), QStringLiteral("Vlr. Total: ") + Money(totals_.Valor), 164, 4, 180,
         true);
    if (!r_.FromPayables)
        Text(summary, QStringLiteral("qrTotalJuros"), QStringLiteral("Tot. Juros: ") + Money(totals_.Juros), 348, 4,
             180, true);

    TQRBand* footer = QuickRep1->AddBand(rbPageFooter, QStringLiteral("PageFooterBand1"));
    footer->Height = 16;
    Text(footer, QStringLiteral("lblImpresso"), QStringLiteral("Relatório Impresso por: ") + r_.Usuario, 0, 2, 400);
}

// Both outputs draw the bands made in the constructor, and the query is not run again.
bool TrelChequesF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
bool TrelChequesF::Preview() { return QuickRep1->Preview(); }
