/*
 * Builds a copy of a stored document, either an open quote or a return to the supplier, and writes
 * it in one transaction. Duplica reads the source header and its lines into maps, Linha rewrites
 * each line, and Cabecalho makes the new header from the source row and those rewritten lines. The
 * rows are then stored header first, followed by a return's referenced key and the stock movement.
 * The same TContexto steers header and lines, so Pedido has to fill it beforehand, including the
 * supplier's state for a return. Falha turns a failure's cause into the text to show.
 */
#include "sales/CadVendaDuplicaRules.h"

#include "core/DadosEstoque.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaCampos.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentFiscal.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <QDateTime>
#include <QStringList>

#include <vector>

namespace CadVendaDuplica {

namespace {

// Text made only of spaces counts as empty, but a stored 0 does not: it reads as "0", so an
// employee code of 0 would still be copied.
bool Vazio(const QVariant& v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }

// Each named column ends up in the target, even when the source has no value for it; the key is
// then present with an invalid QVariant.
void Copia(QVariantMap& para, const QVariantMap& de, std::initializer_list<const char*> colunas)
{
    for (const char* c : colunas) para.insert(QLatin1String(c), de.value(QLatin1String(c)));
}

// Unlike Copia, a blank source column leaves no key in the target, so Duplica passes no such
// column on to the new line.
void CopiaPreenchidos(QVariantMap& para, const QVariantMap& de, std::initializer_list<const char*> colunas)
{
    for (const char* c : colunas) {
        const QVariant v = de.value(QLatin1String(c));
        if (!Vazio(v)) para.insert(QLatin1String(c), v);
    }
}

void Zera(QVariantMap& para, std::initializer_list<const char*> colunas)
{
    for (const char* c : colunas) para.insert(QLatin1String(c), 0.0);
}

// The row of a query as a map of its upper-case column names.
QVariantMap Registro(const TDataSet& q)
{
    // QVariantMap keys are case-sensitive, and the rules look columns up by upper-case literals;
    // without toUpper a column reported as "total_liquido" would read as missing.
    QVariantMap row;
    for (const QString& name : q.FieldNames()) row.insert(name.toUpper(), q.FieldByName(name)->Value());
    return row;
}

// The header's one insert of the map's columns; the names come from this unit's fixed lists.
} // namespace

// An unknown supplier state counts as the company's own: "" against "SP" is false, " sp " against
// "SP" is false, and "RJ" against "SP" is true.
bool OutroEstado(const TContexto& c)
{
    const QString uf = c.UfFornecedor.trimmed().toUpper();
    return !uf.isEmpty() && uf != c.UfEmpresa.trimmed().toUpper();
}

// Header and lines both take their code from here, so a return cannot carry the in-state code on
// one and the out-of-state code on the other.
QString CfopDevolucao(const TContexto& c) { return OutroEstado(c) ? kCfopDevolucaoFora : kCfopDevolucaoEstado; }

// For a return, `linhas` must be the lines already rewritten by Linha, not the source rows. A
// source line with a gross of 100.00 and a discount of 10.00 arrives here with DESCONTO 0 and
// VL_VENDIDO 100.00, so the old discount does not lower the net. A duplicate ignores the lines and
// keeps the source's net, null included.
QVariant Liquido(const QVariantMap& f, const std::vector<QVariantMap>& linhas, const TContexto& c)
{
    if (!c.Devolver) return f.value(QStringLiteral("TOTAL_LIQUIDO"));
    // The rule over the returned lines, as their note totals them: their gross with their ST and
    // IPI on top (a return carries no discount and no expense).
    const auto m = [](const QVariantMap& l, const char* column) {
        // A null or absent amount counts as zero in the sum, whereas the readers in Cabecalho keep
        // a null as no value.
        const QVariant v = l.value(QLatin1String(column));
        return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble());
    };
    std::vector<SaleDocument::TRuleLine> regra;
    for (const QVariantMap& l : linhas) {
        SaleDocument::TRuleLine r;
        r.Values = {.VlBruto = m(l, "VL_BRUTO"),
                    .Desconto = m(l, "DESCONTO"),
                    .VlCusto = m(l, "VL_CUSTO"),
                    .Qtde = m(l, "QTDE"),
                    .BcIcms = m(l, "BC_ICMS"),
                    .VlIcms = m(l, "VL_ICMS"),
                    .BcIcmsSt = m(l, "BC_ICMS_ST"),
                    .VlIcmsSubst = m(l, "VL_ICMS_SUBST"),
                    .VlIpi = m(l, "VL_IPI"),
                    .VlOutrasDesp = m(l, "VL_OUTRAS_DESP"),
                    .VlSeguro = m(l, "VL_SEGURO"),
                    .VlFrete = m(l, "VL_FRETE")};
        r.VlVendido = m(l, "VL_VENDIDO");
        r.Service = !SaleDocument::IsGoodsLine(l.value(QStringLiteral("TIPOVENDAITEM")).toString());
        regra.push_back(r);
    }
    return SaleDocument::Rule(regra).TotalLiquido.ToDouble();
}

// Only what is named here passes to the new header; the source's NF-e key, for one, is not carried
// over. The lines serve only the net of a return. The quote number and the sale date are left for
// Duplica to set, since they belong to the moment of storing.
SaleDocumentHeader::THeaderChange Cabecalho(const QVariantMap& f, const std::vector<QVariantMap>& linhas,
                                            const TContexto& c)
{
    const rtl::Currency zero;
    SaleDocumentHeader::THeaderChange h;
    // The source's column as it stands, null included.
    const auto value = [&f](const char* column) { return f.value(QLatin1String(column)); };
    // A null column becomes an empty optional, while an empty string stays a value of its own.
    const auto text = [&](const char* column) {
        const QVariant v = value(column);
        return v.isNull() ? std::optional<QString>() : std::optional<QString>(v.toString());
    };
    const auto whole = [&](const char* column) {
        const QVariant v = value(column);
        return v.isNull() ? std::optional<int>() : std::optional<int>(v.toInt());
    };
    const auto number = [&](const char* column) {
        const QVariant v = value(column);
        return v.isNull() ? std::optional<double>() : std::optional<double>(v.toDouble());
    };
    // Takes a value instead of a column name because the net comes from Liquido and not directly
    // from the source row.
    const auto money = [&](const QVariant& v) {
        return v.isNull() ? std::optional<rtl::Currency>() : std::optional<rtl::Currency>(rtl::Currency(v.toDouble()));
    };
    // A column copied only when the source fills it.
    const auto filled = [&](auto& column, const char* name, auto read) {
        // `read` is one of the readers above and picks the field's type; a blank source leaves the
        // field as it was constructed.
        if (!Vazio(value(name))) column = read(name);
    };
    if (c.Devolver) h.NotaSitDocumento = QStringLiteral("4 - DEVOLUÇÃO");
    h.UsuarioCodigo = c.UsuarioCodigo;
    h.Observacao = text("OBSERVACAO");
    h.CodCliente = whole("COD_CLIENTE");
    h.CodCfop = c.Devolver ? std::optional<QString>(CfopDevolucao(c)) : text("COD_CFOP");
    // A return is a closed exit ("VENDA"): an open state with BO_ORCAMENTO 'N' is no state of a
    // document; the duplicate is an open quote.
    h.BoOrcamento = c.Devolver ? QStringLiteral("N") : QStringLiteral("S");
    h.StatusNota = c.Devolver ? QStringLiteral("VENDA") : QStringLiteral("ORÇAMENTO");
    // The figures the source's header holds, held by no line: copied as they stand.
    h.TotItens = number("TOT_ITENS");
    h.TotalCusto = money(value("TOTAL_CUSTO"));
    h.TotalBruto = money(value("TOTAL_BRUTO"));
    h.TotalJuros = money(value("TOTAL_JUROS"));
    h.PcJuros = number("PC_JUROS");
    h.CodDepartamento = whole("COD_DEPARTAMENTO");
    h.TotComissao = money(value("TOT_COMISSAO"));
    h.NotaBcIcms = money(value("NOTA_BC_ICMS"));
    h.NotaVlIcms = money(value("NOTA_VL_ICMS"));
    h.NotaBcIcmsSubst = money(value("NOTA_BC_ICMS_SUBST"));
    h.NotaVlIcmsSubst = money(value("NOTA_VL_ICMS_SUBST"));
    h.NotaVlIpi = money(value("NOTA_VL_IPI"));
    // Only a return sets a payment form; a duplicate does not take over the source's.
    if (c.Devolver) h.FormaPagamento = QStringLiteral("NÃO GERAR COBRANÇA");
    // The net, and the remainder of a copy nothing was received on.
    const QVariant liquido = Liquido(f, linhas, c);
    h.TotalLiquido = money(liquido);
    h.NotaTotRestante = money(liquido);
    // The source's receipts do not follow the copy: a duplicate of a sale with a net of 250.00, of
    // which 100.00 was received, starts with 250.00 remaining and 0.00 received.
    h.NotaTotRecParcial = zero;
    // A return carries no expense and no discount.
    if (c.Devolver) {
        // These zeros match the expense and discount columns Linha zeroes on each returned line,
        // so header and lines agree; change the two together.
        h.NotaVlFrete = h.NotaVlSeguro = h.NotaVlOutrasDesp = h.DescontoProdutos = h.TotalDesconto = zero;
        h.DescontoServico = zero;
        h.PcDesconto = h.PcDescontoServico = 0.0;
    } else {
        h.NotaVlFrete = money(value("NOTA_VL_FRETE"));
        h.NotaVlSeguro = money(value("NOTA_VL_SEGURO"));
        h.NotaVlOutrasDesp = money(value("NOTA_VL_OUTRAS_DESP"));
        h.DescontoProdutos = money(value("DESCONTO_PRODUTOS"));
        h.TotalDesconto = money(value("TOTAL_DESCONTO"));
        h.PcDesconto = number("PC_DESCONTO");
        h.DescontoServico = money(value("DESCONTO_SERVICO"));
        h.PcDescontoServico = number("PCDESCONTO_SERVICO");
    }
    filled(h.Vendedor, "VENDEDOR", text);
    filled(h.CodFuncionario, "COD_FUNCIONARIO", whole);
    filled(h.CodFuncionarioVendedor, "COD_FUNCIONARIO_VENDEDOR", whole);
    filled(h.Devolucao, "DEVOLUCAO", text);
    filled(h.NotaSubst, "NOTA_SUBST", text);
    // In a line of business with this fact the mark is "S" whatever the source holds; elsewhere
    // the source's mark is kept when filled.
    if (SaleBusiness::FatosDoRamo(c.RamoAtividade).CopiedWithoutNfe) h.NotaSonfe = QStringLiteral("S");
    else filled(h.NotaSonfe, "NOTA_SONFE", text);
    // Only a return to another state forces the freight mode; one within the state keeps the
    // source's, as a duplicate does.
    h.Frete = c.Devolver && OutroEstado(c) ? std::optional<QString>(kFreteFob) : text("FRETE");
    h.EntradaSaida = c.Devolver ? std::optional<QString>(QStringLiteral("SAÍDA")) : text("ENTRADA_SAIDA");
    // Type and status are fixed, not read from the source, so a copy starts as NORMAL even when
    // its source does not stand so.
    h.TipoNota = QStringLiteral("NORMAL");
    h.Status = QStringLiteral("NORMAL");
    return h;
}

// The result has no NOTA_FISCAL yet, because the lines are rewritten before the new document's key
// is drawn; Duplica adds it when storing.
QVariantMap Linha(const QVariantMap& f, const TContexto& c)
{
    QVariantMap l;
    Copia(l, f, {"COD_VENDAITEM",
                 "VL_UNIT",
                 "VL_CUSTO",
                 "JUROS",
                 "QTDE",
                 "VL_BRUTO",
                 "COMISSAO",
                 "BC_ICMS",
                 "BC_ICMS_ST",
                 "CST",
                 "FIM",
                 "INICIO",
                 "PC_COMISSAO_BONUS",
                 "PC_ICMS",
                 "PC_IPI",
                 "QTDE_COMPRA",
                 "QTDE_PESSOAS",
                 "TIPOVENDAITEM",
                 "UNIDADE",
                 "UNIDADE_COMPRA",
                 "VL_COMISSAO_BONUS",
                 "VL_ICMS",
                 "VL_ICMS_SUBST",
                 "VL_IPI"});
    CopiaPreenchidos(
        l, f, {"COD_FUNCIONARIO", "COD_PRODUTO", "SERVICO", "DEPESTOQUE_CODIGO", "VENDAITEM_OS", "VENDAITEM_LETRA"});
    l.insert(QStringLiteral("COD_CFOP"), c.Devolver ? QVariant(CfopDevolucao(c)) : f.value(QStringLiteral("COD_CFOP")));
    // One list serves both branches, so a column added here is zeroed on a return and copied on a
    // duplicate.
    const auto partes = {"VL_OUTRAS_DESP", "VL_SEGURO", "VL_FRETE", "DESCONTO"};
    if (c.Devolver) Zera(l, partes);
    else Copia(l, f, partes);
    // With its discount zeroed, a returned line is sold at its gross: gross 100.00 sold at 90.00
    // returns as 100.00 and duplicates as 90.00.
    l.insert(QStringLiteral("VL_VENDIDO"),
             f.value(c.Devolver ? QStringLiteral("VL_BRUTO") : QStringLiteral("VL_VENDIDO")));
    return l;
}

// Separators in the stored key are dropped, so "1234 5678" gives "12345678"; a blank key gives an
// empty string.
QString ChaveReferenciada(const QVariant& notaChaveNfe)
{
    return Vazio(notaChaveNfe) ? QString() : FuncoesU::OnlyDigits(notaChaveNfe.toString());
}

// The state of the customer's city wins over the one on the customer's own row. The left joins
// keep a customer lacking either, and one with neither gives an empty string, which OutroEstado
// treats as the company's state.
QString UfCliente(TDatabase& db, const QVariant& codCliente)
{
    if (Vazio(codCliente)) return QString();
    return db
        .QueryValue(QStringLiteral("select coalesce(e1.uf,e2.uf) from clientes "
                                   "left join municipios on (municipios.cod_ibge=clientes.cod_ibge) "
                                   "left join estados e1 on (e1.cod_estado=municipios.cod_estado) "
                                   "left join estados e2 on (e2.cod_estado=clientes.cod_estado) "
                                   "where clientes.cod_cliente=?"),
                    {codCliente})
        .toString()
        .trimmed();
}

// The partner is looked up only for a return; for a duplicate UfFornecedor stays empty and
// `parceiro` is not used.
TPedido Pedido(TDatabase& db, const TDataSet* empresa, bool devolver, int usuario, const QVariant& parceiro)
{
    TPedido p;
    p.Contexto.Devolver = devolver;
    p.Contexto.UsuarioCodigo = usuario;
    p.Contexto.RamoAtividade = CampoTexto(empresa, "EMPRESA_RAMOATIVIDADE");
    p.Contexto.UfEmpresa = CampoTexto(empresa, "ESTADO");
    if (devolver) p.Contexto.UfFornecedor = UfCliente(db, parceiro);
    // Both conditions must hold. Only an exact "S" turns stock control off, so a blank setting
    // still lets the stock move.
    p.Estoque.Mover = SaleBusiness::FatosDoRamo(p.Contexto.RamoAtividade).OpenTakesStock &&
                      CampoTexto(empresa, "NAOCONTROLAESTOQUE") != QLatin1String("S");
    p.Estoque.UltimoCusto = CampoTexto(empresa, "ULTIMOCUSTO") == QLatin1String("S");
    return p;
}

QString Pergunta(bool devolver)
{
    return devolver ? QStringLiteral("Tem certeza que deseja devolver esta nota?")
                    : QStringLiteral("Tem certeza que deseja duplicar?");
}

TFalha Falha(bool devolver, const QString& causa)
{
    TFalha f;
    f.Texto = (devolver ? QStringLiteral("Não foi possível devolver a nota; nada foi gravado.\r")
                        : QStringLiteral("Não foi possível duplicar o documento; nada foi gravado.\r")) +
              causa;
    // The prefix is the one Duplica puts on a stock failure, and the two must stay identical. Only
    // such a cause fills Arquivo; any other is just shown.
    if (causa.startsWith(QStringLiteral("ESTOQUE - "))) f.Arquivo = causa;
    return f;
}

// Failures leave as exceptions, and the result is returned only after the commit. The order
// matters: the lines are read and rewritten before the header is computed, and all rows are stored
// before the stock is moved.
TResultado Duplica(TDatabase& db, int fonte, const TContexto& c, const TEstoque& estoque)
{
    TResultado r;
    TTransactionGuard guard(&db, QStringLiteral("duplicar documento"));
    TQuery header(&db);
    header.SQL.SetText(QStringLiteral("select * from venda where venda.nota_fiscal=:pNota"));
    header.ParamByName(QStringLiteral("pNota")).SetAsInteger(fonte);
    header.Open();
    if (header.Eof()) throw rtl::Exception(QStringLiteral("O documento %1 não foi encontrado.").arg(fonte));
    const QVariantMap source = Registro(header);
    header.Close();
    TQuery lines(&db);
    // A line with any value in qtdecancelada is left out, even 0; only null is copied. The order
    // by key keeps the source's sequence.
    lines.SQL.SetText(
        QStringLiteral("select * from vendaitem where vendaitem.nota_fiscal=:pNota and vendaitem.qtdecancelada is null "
                       "order by vendaitem.cod_vendaitem"));
    lines.ParamByName(QStringLiteral("pNota")).SetAsInteger(fonte);
    std::vector<QVariantMap> novas;
    for (lines.Open(); !lines.Eof(); lines.Next()) novas.push_back(Linha(Registro(lines), c));
    lines.Close();

    r.NotaFiscal = int(db.GenId(QStringLiteral("GEN_VENDA_ID")));
    // Excluded documents do not count towards the highest number: 41 gives 42, and with no
    // numbered document the coalesce gives 0 + 1 = 1. A return draws a number here too.
    r.NrOrcamento =
        db.QueryValue(QStringLiteral("select coalesce(max(nr_orcamento),0) from venda where venda.excluido is null"))
            .toLongLong() +
        1;
    SaleDocumentHeader::THeaderChange h = Cabecalho(source, novas, c);
    h.NrOrcamento = r.NrOrcamento;
    h.DtVenda = QDateTime::currentDateTime();
    // The totals among the columns go with the sale's totals write.
    SaleDocumentSave::TKindSale copy;
    copy.Header.append({QStringLiteral("NOTA_FISCAL"), r.NotaFiscal});
    for (const auto& [column, value] : h.Columns()) copy.Header.append({QLatin1String(column), value});
    // The header goes in before the lines because each of them carries its NOTA_FISCAL.
    SaleDocumentSave::StoreKindSale(db, copy);

    for (QVariantMap l : novas) {
        l.insert(QStringLiteral("NOTA_FISCAL"), r.NotaFiscal);
        SaleLines::TColumns columns;
        for (auto it = l.cbegin(); it != l.cend(); ++it) columns.push_back({it.key(), it.value()});
        SaleLines::StoreGivenLine(db, SaleLines::NewLineFrom(columns));
    }
    // A return refers to the supplier's note by its key; a duplicate refers to no note.
    if (c.Devolver)
        SaleDocumentFiscal::AddReferencedKey(db, r.NotaFiscal,
                                             ChaveReferenciada(source.value(QStringLiteral("NOTA_CHAVE_NFE"))));
    if (estoque.Mover) {
        DadosEstoque::TStockRequest s;
        // The request identifies the document by its key alone, so its lines have to be stored
        // before this point.
        s.Document = r.NotaFiscal;
        s.LogText = QStringLiteral("EXCLUSÃO VENDA ") + QString::number(r.NrOrcamento);
        s.LastCost = estoque.UltimoCusto;
        s.QuotesMoveExits = DadosEstoque::QuotesMoveExits(c.RamoAtividade);
        try {
            DadosEstoque::Apply(db, DadosEstoque::Record(db, s));
        } catch (const std::exception& e) {
            // Rethrown with the prefix Falha looks for and the message in capitals. Leaving here
            // skips the commit, so a stock failure also gives up the header and lines stored
            // above.
            throw rtl::Exception(QStringLiteral("ESTOQUE - ") + QString::fromUtf8(e.what()).toUpper());
        }
    }
    // This stays the last step: header, lines, referenced key and stock are kept together or not
    // at all.
    guard.Commit();
    return r;
}

} // namespace CadVendaDuplica
