/*
 * Turns the manager's filters and row states into plain values a form can show: a parameterised
 * select, a colour, a set of button captions and flags, and the text of a total. BuildListQuery
 * gathers the conditions and their values side by side, while the column helpers embed the choice
 * between a document's own data and its sale's data in the SQL itself. RowColour and ButtonStates
 * read the same TRowState but decide separately, so a new state text has to be considered in both.
 * Nothing is kept between calls; each result depends on its arguments.
 */
#include "fiscal/issuing/cadNFeRules.h"

#include "core/DadosFiscal.h"
#include "platform/rtl/SysUtils.h"

namespace cadNFeRules {

namespace {

// State columns are compared with these exact texts, accent and capitals included, so an empty
// column counts as neither yes nor no.
const QString kSim = QStringLiteral("SIM");
const QString kNao = QStringLiteral("NÃO");

// The value of the sale's lines not cancelled; withIpi adds each line's IPI.
QString LinesValue(bool withIpi)
{
    // The subquery is correlated with the outer venda row and gives null when the sale has no line
    // left, which the caller's ">0" test then treats as no value. For a line of gross 100,
    // discount 10, freight 5 and IPI 8 it yields 95, or 103 with the IPI.
    return QStringLiteral(
               "(select sum(coalesce(vi.vendaitem_bruto_transmitido,0)-coalesce(vi.vendaitem_desc_transmitido,0)"
               "+coalesce(vi.vl_outras_desp,0)+coalesce(vi.vl_seguro,0)+coalesce(vi.vl_frete,0)%1) "
               "from vendaitem vi where vi.nota_fiscal=venda.nota_fiscal and coalesce(vi.qtdecancelada,0)=0)")
        .arg(withIpi ? QStringLiteral("+coalesce(vi.vl_ipi,0)") : QString());
}

// A number or series of the document itself when set, else the sale's for its model.
QString DocumentOrSale(const QString& own, const QString& first, const QString& second)
{
    // The sale holds two numberings: the first belongs to the sale's own model, the second to the
    // other one. An NF-E row without its own number takes nf_emissor when venda.modelo is 55 and
    // nf_emissor2 when it is 65. The casts give the branches of the case one common type.
    return QStringLiteral("case when coalesce(cad_nfe.%1,0)>0 then cast(cad_nfe.%1 as varchar(20)) "
                          "when (cad_nfe.nfe_modelo='NF-E' and venda.modelo=55) or (cad_nfe.nfe_modelo='NFC-E' and "
                          "venda.modelo=65) then cast(venda.%2 as varchar(20)) else cast(venda.%3 as varchar(20)) end")
        .arg(own, first, second);
}

// The customer's column, from the agreement holder when the sale's customer has one.
QString Customer(const QString& column)
{
    // The alias clientes2 is the customer on the sale and clientes the agreement holder reached
    // through it, so swapping the two would show the wrong party.
    return QStringLiteral("case when clientes2.cli_codigo_convenio is not null then clientes.%1 else clientes2.%1 end")
        .arg(column);
}

// The select list, whose aliases and column names are the field names by which the result is read;
// renaming one also means changing its readers, such as the grid's columns.
QString Columns()
{
    const QString nameOf =
        QStringLiteral("case when %1.tipo_cliente='JURÍDICA' then %1.fantasia else %1.nome_razao end");
    // VALOR prefers the transmitted line values and falls back to venda.total_liquido when they
    // are null or not above zero. The IPI enters only outside the NFC-E branch, and the test there
    // is still made on the sum without IPI. A CT-E takes its value from cad_cte instead.
    const QStringList cols = {
        QStringLiteral("cad_nfe.nfe_data_emi"),
        QStringLiteral("case when venda.bo_orcamento='S' then venda.nr_orcamento else venda.nf end as NF"),
        QStringLiteral("cad_nfe.nfe_modelo"),
        DocumentOrSale(QStringLiteral("nfe_numero"), QStringLiteral("nf_emissor"), QStringLiteral("nf_emissor2")) +
            QStringLiteral(" as NF_EMISSOR"),
        DocumentOrSale(QStringLiteral("nfe_serie"), QStringLiteral("nota_serie"), QStringLiteral("nota_serie2")) +
            QStringLiteral(" as NOTA_SERIE"),
        QStringLiteral("case when clientes2.cli_codigo_convenio is not null then %1 else %2 end as CLIENTE")
            .arg(nameOf.arg(QStringLiteral("clientes")), nameOf.arg(QStringLiteral("clientes2"))),
        QStringLiteral("case when cad_nfe.nfe_modelo='CT-E' then cad_cte.cte_vprest "
                       "when cad_nfe.nfe_modelo='NFC-E' then case when %1>0 then %1 else venda.total_liquido end "
                       "else case when %1>0 then %2 else venda.total_liquido end end as VALOR")
            .arg(LinesValue(false), LinesValue(true)),
        QStringLiteral("cad_nfe.nfe_erro"),
        QStringLiteral("cad_nfe.nfe_cancelada"),
        QStringLiteral("cad_nfe.nfe_validada"),
        QStringLiteral("cad_nfe.nfe_transmitida"),
        QStringLiteral("empresa.fantasia"),
        QStringLiteral("cad_nfe.nfe_protocolo"),
        QStringLiteral("venda.nota_chave_nfe"),
        QStringLiteral("cad_nfe.nfe_codigo"),
        QStringLiteral("cad_nfe.venda_notafiscal"),
        QStringLiteral("cad_nfe.nfe_recibo"),
        Customer(QStringLiteral("email")) + QStringLiteral(" as EMAIL"),
        Customer(QStringLiteral("cod_cliente")) + QStringLiteral(" as COD_CLIENTE"),
        QStringLiteral("cad_nfe.nfe_assinada"),
        QStringLiteral("cad_nfe.cod_empresa"),
        QStringLiteral("cad_nfe.nfe_qrcode"),
        QStringLiteral("cad_nfe.nfe_caminho"),
        QStringLiteral("venda.excluido"),
        QStringLiteral("cad_nfe.nfe_qtcorrecao"),
        QStringLiteral("cad_nfe.nfe_qtcondutor"),
        QStringLiteral("cad_nfe.nfe_qtdfe"),
    };
    return cols.join(QStringLiteral(", "));
}

// A date box holds a date when it has more than five digits and converts.
bool DateOf(const QString& text, rtl::TDateTime& out)
{
    // Counting digits keeps the blank mask and half-typed dates away from the conversion:
    // "01/02/24" has six and goes on, "01/02/2" has five and is refused.
    int digits = 0;
    for (QChar c : text)
        if (c.isDigit()) ++digits;
    return digits > 5 && rtl::TryStrToDate(text.trimmed(), out);
}

bool IsEmptyDate(const QString& text) { return text == kEmptyDate || text.trimmed().isEmpty(); }

} // namespace

// Builds the statement in a fixed order: row limit, columns, joins, conditions, ordering. Sql is
// filled in at the very end, so an abandoned query comes back with an empty statement, though
// Params may already hold earlier filters.
TListQuery BuildListQuery(const TListFilter& f)
{
    TListQuery q;
    // The type and the company do not count as filters here: a list narrowed by those alone is
    // still limited to 1000 rows.
    const bool noFilter = f.Venda.trimmed().isEmpty() && f.Nota.trimmed().isEmpty() && f.Serie.trimmed().isEmpty() &&
                          f.Cliente.isEmpty() && IsEmptyDate(f.DataInicio) && IsEmptyDate(f.DataFim);
    QString sql = noFilter ? QStringLiteral("select first 1000 ") : QStringLiteral("select ");
    sql += Columns();
    // Left joins keep a registry row in the list even when it has no sale, no CT-e record or no
    // customer. clientes2 has to be joined before clientes, whose condition reads it.
    sql += QStringLiteral(" from cad_nfe"
                          " left join venda on (venda.nota_fiscal=cad_nfe.venda_notafiscal)"
                          " LEFT JOIN cad_cte on (cad_cte.nota_fiscal=cad_nfe.venda_notafiscal)"
                          " left join clientes clientes2 on (venda.cod_cliente=clientes2.cod_cliente)"
                          " left join clientes on (clientes.cod_cliente=clientes2.cli_codigo_convenio)"
                          " left join empresa on (cad_nfe.cod_empresa=empresa.cod_empresa)");
    int conditions = 0;
    // Each condition brings its own leading space, and those containing "or" must carry outer
    // parentheses, because "and" binds tighter and would otherwise split them.
    auto add = [&](const QString& condition) {
        sql += (conditions++ == 0 ? QStringLiteral(" where") : QStringLiteral(" and")) + condition;
    };
    if (!f.Venda.trimmed().isEmpty()) {
        // A condition on venda drops the rows that found no sale, since their joined columns are
        // null.
        add(QStringLiteral(" venda.nf=:pVenda"));
        q.Params[QStringLiteral("pVenda")] = f.Venda.trimmed().toLongLong();
    }
    if (!f.Nota.trimmed().isEmpty()) {
        add(QStringLiteral(" ((venda.nf_emissor=:pNota)or(venda.nf_emissor2=:pNota))"));
        q.Params[QStringLiteral("pNota")] = f.Nota.trimmed().toLongLong();
    }
    if (!f.Serie.trimmed().isEmpty()) {
        add(QStringLiteral(" ((venda.nota_serie=:pSerie)or(venda.nota_serie2=:pSerie))"));
        q.Params[QStringLiteral("pSerie")] = f.Serie.trimmed().toLongLong();
    }
    if (!f.Cliente.isEmpty()) {
        // Apostrophes go before the folding on both sides, so that "davila" finds "D'Ávila".
        add(QStringLiteral(" ((udf_CollateBr(replace(clientes.nome_razao, ascii_char(39), '')) like "
                           "udf_CollateBr(replace(cast(:pCliente as varchar(8191)), ascii_char(39), '')))"
                           "or(udf_CollateBr(replace(clientes2.nome_razao, ascii_char(39), '')) like "
                           "udf_CollateBr(replace(cast(:pCliente as varchar(8191)), ascii_char(39), ''))))"));
        // The percent signs make this a search for the text anywhere in the name, and one
        // parameter serves both the customer and the agreement holder.
        q.Params[QStringLiteral("pCliente")] = QStringLiteral("%") + f.Cliente + QStringLiteral("%");
    }
    rtl::TDateTime start = 0, end = 0;
    // Both dates must convert for the period to apply; with one missing, the other is not used
    // either and ResetDates is set, as it also is when both boxes are empty.
    if (DateOf(f.DataInicio, start) && DateOf(f.DataFim, end)) {
        if (end < start) {
            q.Abandon = true;
            q.Message = QStringLiteral("Data final deve ser maior ou igual a data inicial!");
            return q;
        }
        // The end is exclusive and one day later, so that documents issued during the last day are
        // included: from 10/03 to 10/03 selects from 10/03 00:00 up to, but not including, 11/03
        // 00:00.
        add(QStringLiteral(" (NFE_DATA_EMI>=:pData1 AND NFE_DATA_EMI<:pData2)"));
        q.Params[QStringLiteral("pData1")] = rtl::DateTimeToQDateTime(start);
        q.Params[QStringLiteral("pData2")] = rtl::DateTimeToQDateTime(rtl::IncDay(end, 1));
    } else {
        q.ResetDates = true;
    }
    switch (f.Tipo) {
    case tnNFe: add(QStringLiteral(" (cad_nfe.nfe_modelo='NF-E')")); break;
    case tnNFCe: add(QStringLiteral(" (cad_nfe.nfe_modelo='NFC-E')")); break;
    case tnCTe: add(QStringLiteral(" (cad_nfe.nfe_modelo='CT-E')")); break;
    case tnMDFe: add(QStringLiteral(" (cad_nfe.nfe_modelo='MDF-E')")); break;
    // Pending is a state and not a model, so this choice mixes documents of different models.
    case tnPendentes: add(QStringLiteral(" ((cad_nfe.nfe_validada='SIM')and(cad_nfe.nfe_transmitida='NÃO'))")); break;
    case tnTodos: break;
    }
    if (!f.Empresa.isEmpty() && f.Empresa != kTodas) {
        add(QStringLiteral(" (cad_nfe.cod_empresa=:pEmpresa)"));
        q.Params[QStringLiteral("pEmpresa")] = f.Empresa.toLongLong();
    }
    // Firebird applies "first" after the ordering, so the limited list holds the 1000 newest rows
    // rather than arbitrary ones.
    sql += QStringLiteral(" order by cad_nfe.nfe_data_emi desc");
    q.Sql = sql;
    return q;
}

void WriteStatementFile(const QString& sql) { DadosFiscal::WriteStatementFile(sql); }

TMonthDates PendingMonth(rtl::TDateTime today)
{
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(today, y, m, d);
    const QString month = QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(y);
    // The last day follows the length of the month, leap years included: any day of February 2024
    // gives 01/02/2024 and 29/02/2024.
    return {QStringLiteral("01/") + month,
            QStringLiteral("%1/").arg(rtl::DaysInMonth(y, m), 2, 10, QLatin1Char('0')) + month};
}

// The order of the tests sets the precedence: a cancellation overrides the transmitted colour, and
// a flag that is neither text leaves the row uncoloured unless it is cancelled.
std::optional<int> RowColour(const TRowState& r)
{
    const bool cancelled = r.Cancelada == kSim;
    if (r.Transmitida == kSim) return cancelled ? kPendente : kTransmitida;
    if (r.Transmitida != kNao) return cancelled ? std::optional<int>(kPendente) : std::nullopt;
    // A validated row whose message is no longer the validation's success text has had something
    // happen since, such as a rejected transmission, and is shown as pending. A row not yet
    // validated skips this test and ends in the waiting colour.
    if (r.Validada == kSim && r.Erro != QStringLiteral("VALIDADA COM SUCESSO")) return kPendente;
    if (cancelled) return kPendente;
    return kAguardando;
}

TButtonStates ButtonStates(const std::optional<TRowState>& row)
{
    const QString imprimir = QStringLiteral("F2 - Imprimir");
    const QString preVisualizar = QStringLiteral("F2 - Pré Visualizar");
    // Buttons start disabled by default, so a branch below only has to switch on what it allows.
    TButtonStates b;
    b.Imprimir = {imprimir, true};
    b.Validar.Caption = QStringLiteral("F3 - Validar");
    b.Transmitir.Caption = QStringLiteral("F4 - Transmitir");
    b.Cancelar.Caption = QStringLiteral("F5 - Cancelar");
    b.Excluir.Caption = QStringLiteral("F6 - Excluir");
    b.Correcao.Caption = QStringLiteral("F7 - Carta de Correção");
    b.ImpA4.Caption = QStringLiteral("F8 - IMP. A4");
    // On an empty list only F2 stays enabled, with its preview caption.
    if (!row) {
        b.Imprimir.Caption = preVisualizar;
        return b;
    }
    const TRowState& r = *row;
    const bool closed = r.Erro == QStringLiteral("ENCERRADA COM SUCESSO");
    b.Excluir.Enabled = true;
    b.Validar.Enabled = r.Validada == kNao;
    if (r.Transmitida == kNao) {
        b.Imprimir.Caption = preVisualizar;
        // An NFC-e left without a file (it failed before its signature) goes back to the queue
        // program with F4, as F3 tells.
        b.Transmitir.Enabled = r.Validada != kNao || (r.Modelo == QStringLiteral("NFC-E") && r.SemArquivo);
        // Leaving here keeps cancellation, correction letter and A4 printing disabled for a
        // document not yet transmitted.
        return b;
    }
    b.Transmitir.Enabled = false;
    b.Excluir.Enabled = false;
    if (r.Modelo == QStringLiteral("MDF-E")) {
        // A transmitted MDF-e gives three buttons another meaning. These captions outlast the
        // chain further down, which sets only Cancelar, Correcao, ImpA4 and Imprimir. Once the
        // message is the closing text, the replacements are no longer offered.
        if (r.Erro == QStringLiteral("TRANSMITIDA COM SUCESSO")) {
            b.Transmitir = {QStringLiteral("F4 - Encerrar"), true};
            b.Validar = {QStringLiteral("F3 - Incluir Condutor"), true};
            b.Excluir = {QStringLiteral("F6 - Incluir Chave"), true};
        }
        b.Cancelar.Enabled = !closed;
        b.Correcao.Enabled = true;
        b.ImpA4.Enabled = true;
        b.Imprimir.Caption = imprimir;
    }
    // Cancellation is tested before transmission because a cancelled document normally still
    // carries its transmitted flag; it can be printed but neither cancelled again nor corrected.
    if (r.Cancelada == kSim) {
        b.Cancelar.Enabled = false;
        b.Correcao.Enabled = false;
        b.Imprimir.Caption = imprimir;
        b.ImpA4.Enabled = true;
    } else if (r.Transmitida == kSim) {
        b.Cancelar.Enabled = !closed;
        b.Correcao.Enabled = true;
        b.ImpA4.Enabled = true;
        b.Imprimir.Caption = imprimir;
    } else {
        // Reached when the transmitted flag is neither "SIM" nor "NÃO", for example empty: only
        // the preview, and validation if still due, remain.
        b.Cancelar.Enabled = false;
        b.Correcao.Enabled = false;
        b.ImpA4.Enabled = false;
        b.Imprimir.Caption = preVisualizar;
    }
    return b;
}

bool PendingTransmitEnabled(TTipoNota tipo, int rows) { return tipo == tnPendentes && rows > 0; }

QString GenerateCaption(TTipoNota tipo)
{
    return tipo == tnTodos ? QStringLiteral("Gerar NF-e") : QStringLiteral("Gerar NFC-e");
}

QString SumLabel(const std::vector<std::optional<rtl::Currency>>& values)
{
    rtl::Currency total;
    int count = 0;
    for (const auto& v : values) {
        // A row without a value adds to neither the sum nor the count: 10.50, none and 4.25 give a
        // count of 2 and a total of 14.75. An empty list gives a count of 0.
        if (!v) continue;
        total += *v;
        ++count;
    }
    return QStringLiteral("Qtde:") + QString::number(count) + QLatin1Char(' ') +
           rtl::FormatFloat(QStringLiteral("######0.00"), total.ToDouble());
}

} // namespace cadNFeRules
