/*
 * Reads the figures that a sale's lines need and hands them back as structs, maps or column/value
 * lists; nothing here writes to the database. Rows are unpacked by column position, so a select
 * and the code that reads it must change together. Only TProdutosLinhas keeps state: Carrega fills
 * its map for a whole sale and Produto adds single products on demand. Icms and ComissaoLinha
 * choose the inputs and leave the substitution and commission arithmetic to CadVendaRules.
 */
#include "sales/CadVendaItemDados.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/CadVendaRules.h"

namespace CadVendaItemDados {

namespace R = CadVendaRules;

namespace {

// FromRow counts on this column order. The text ends in a space because both users append their
// own FROM.
const QString kColumns = QStringLiteral(
    "SELECT PRODUTOS.COD_PRODUTO,PRODUTOS.QT_ESTOQUE_FISCAL,PRODUTOS.QT_ESTOQUE,PRODUTOS.COD_BARRAS,PRODUTOS.NCM,"
    "PRODUTOS.PROD_TIPOITEM,PRODUTOS.NCMINVALIDO,PRODUTOS.GERA_LMC,PRODUTOS.CODIGO,PRODUTOS.VL_VENDA_MINIMO,"
    "PRODUTOS.COD_IMPOSTOS,PRODUTOS.PROD_APTO ");

// Column 0 is skipped because it is the map's key. A null number becomes 0 and a null text becomes
// empty.
TProduto FromRow(const QVariantList& r)
{
    TProduto p;
    p.QtEstoqueFiscal = r.value(1).toDouble();
    p.QtEstoque = r.value(2).toDouble();
    p.CodBarras = r.value(3).toString();
    p.Ncm = r.value(4).toString();
    p.ProdTipoItem = r.value(5).toString();
    p.NcmInvalido = r.value(6).toString();
    p.GeraLmc = r.value(7).toString();
    p.Codigo = r.value(8).toString();
    p.VlVendaMinimo = r.value(9).toDouble();
    // A null has to be caught before toInt, which would give 0, and Icms looks up any number from
    // 0 up as a tax row.
    p.CodImposto = r.value(10).isNull() ? -1 : r.value(10).toInt();
    p.ProdApto = r.value(11);
    return p;
}

} // namespace

const TProduto* TProdutosLinhas::Produto(TDatabase& db, const QVariant& code)
{
    if (code.isNull() || code.toString().trimmed().isEmpty()) return nullptr;
    const int key = code.toInt();
    auto it = produtos_.find(key);
    if (it == produtos_.end()) {
        const QList<QVariantList> rows =
            data::CachedRows(db, kColumns + QStringLiteral("FROM PRODUTOS WHERE PRODUTOS.COD_PRODUTO=?"), {key});
        // An unknown code is not remembered, so the next call for it asks the database again.
        if (rows.isEmpty()) return nullptr;
        it = produtos_.emplace(key, FromRow(rows.front())).first;
    }
    // The pointer aims into the map: later insertions leave it valid, but Carrega and Limpa
    // destroy what it points to.
    return &it->second;
}

void TProdutosLinhas::Carrega(TDatabase& db, const QVariant& sale)
{
    produtos_.clear();
    try {
        // Read again at every save and scroll: kept prepared, and from the document's lines (a
        // product of several lines comes once per line, with the same values).
        for (const QVariantList& r :
             data::CachedRows(db,
                              kColumns + QStringLiteral("FROM VENDAITEM JOIN PRODUTOS ON PRODUTOS.COD_PRODUTO = "
                                                        "VENDAITEM.COD_PRODUTO WHERE VENDAITEM.NOTA_FISCAL=?"),
                              {sale}))
            produtos_[r.value(0).toInt()] = FromRow(r);
    } catch (const std::exception&) {
        // A failure midway could leave only some of the products. Emptying the map sends each line
        // to the single read in Produto.
        produtos_.clear();
    }
}

TCampos Icms(TDatabase& db, const TIcmsEntrada& in)
{
    double inside = 0, outside = 0;
    QString taxCst;
    if (in.CodImposto >= 0) {
        const QList<QVariantList> rows = data::CachedRows(
            db, QStringLiteral("select aliq_dentro, aliq_fora, cst from impostos where cod_impostos=?"),
            {in.CodImposto});
        if (!rows.isEmpty()) {
            inside = rows.front().value(0).toDouble();
            outside = rows.front().value(1).toDouble();
            taxCst = rows.front().value(2).toString();
        }
    }
    const double rate = in.Cfop.startsWith(QLatin1Char('5')) ? inside : outside;
    // An outgoing 000 or 010 line is taxed: 200.00 at 18% gives VL_ICMS 36.00. Any other CST gets
    // zeros. An incoming 000 or 010 line gets no ICMS columns at all, which is not the same as
    // zeros.
    TCampos out;
    const bool own = in.Cst == QLatin1String("000") || in.Cst == QLatin1String("010");
    if (own && in.Saida)
        out = {{"PC_ICMS", rate}, {"BC_ICMS", in.Vendido}, {"VL_ICMS", rtl::RoundCents(in.Vendido * rate / 100.0)}};
    else if (!own) out = {{"PC_ICMS", 0}, {"BC_ICMS", 0}, {"VL_ICMS", 0}};
    // The tax row's CST is tested beside the line's own. On this return the substitution columns
    // are absent, not zero.
    if (!R::StApplies(taxCst, in.SemIcmsSt, in.Substituto, in.Cst, in.ProdTipoItem)) return out;
    R::TStInput st{in.VlVendido, in.VlFrete, in.VlSeguro, in.VlOutrasDesp, rate, in.Mva};
    // The CNAE row is read only when the company's MVA is 0 or less and the customer has an
    // activity.
    if (st.Mva <= 0 && !in.Cnae.isNull()) {
        const QList<QVariantList> rows = data::CachedRows(
            db, QStringLiteral("SELECT CNAE.ANEXO_XI,CNAE.ANEXO_XIII,ART50_ANEXO_VIII FROM CNAE WHERE CNAE.COD_CNAE=?"),
            {in.Cnae});
        if (!rows.isEmpty()) {
            st.HasCnae = true;
            st.AnexoXI = rows.front().value(0).toDouble();
            st.AnexoXIII = rows.front().value(1).toDouble();
            st.Art50AnexoVIII = rows.front().value(2).toDouble();
        }
    }
    const R::TStResult r = R::IcmsSt(st);
    out.emplace_back("BC_ICMS_ST", r.BcIcmsSt.ToDouble());
    out.emplace_back("VL_ICMS_SUBST", r.VlIcmsSubst.ToDouble());
    return out;
}

bool DepositoTemProduto(TDatabase& db, const QVariant& product, const QVariant& deposit)
{
    // A matching row is enough: its quantity is not looked at.
    return !db.QueryValue(QStringLiteral("select 1 as produto from cad_depestoqueprod where "
                                         "cad_depestoqueprod.cod_produto=? and cad_depestoqueprod.depestoque_codigo=?"),
                          {product, deposit})
                .isNull();
}

TListaAdministradoras ListaAdministradoras(const QList<TAdministradora>& list, const QString& lembrada)
{
    TListaAdministradoras l;
    for (const TAdministradora& a : list) {
        // The size before the append is the index this name is about to get. An empty remembered
        // name matches nothing, not even a blank trade name.
        if (!lembrada.isEmpty() && a.Fantasia == lembrada) l.Posicao = int(l.Nomes.size());
        l.Nomes << a.Fantasia;
        l.Cnpjs << a.CpfCnpj;
    }
    return l;
}

QString FantasiaDoCnpj(TDatabase& db, const QString& cpfCnpj, const QString& digits)
{
    return db
        .QueryValue(QStringLiteral("select first 1 clientes.fantasia from clientes where clientes.cpf_cnpj=? or "
                                   "replace(replace(replace(clientes.cpf_cnpj,'.',''),'/',''),'-','')=?"),
                    {cpfCnpj, digits})
        .toString();
}

QList<int> VendasComKit(TDatabase& db)
{
    TQuery q(&db);
    // One row comes per kit line, so a document with two active kit lines appears twice in the
    // list.
    q.SQL.SetText(QStringLiteral("select venda.nota_fiscal from vendaitem "
                                 "left join venda on (venda.nota_fiscal=vendaitem.nota_fiscal) "
                                 "left join produtos on (vendaitem.cod_produto=produtos.cod_produto) "
                                 "where venda.excluido is null and venda.entrada_saida='SAÍDA' "
                                 "and vendaitem.qtdecancelada is null and produtos.prod_tipoitem='KIT' "
                                 "order by venda.nota_fiscal"));
    q.Open();
    QList<int> keys;
    for (q.First(); !q.Eof(); q.Next()) keys << q.Fields(0)->AsInteger();
    return keys;
}

QVariantMap PercentuaisComissao(TDatabase& db, const QVariant& employee)
{
    const QList<QVariantList> rows =
        data::CachedRows(db,
                         QStringLiteral("SELECT PC_PRODUTO, PC_SERVICO, PC_MAODEOBRA, PC_DESLOCAMENTO FROM FUNCIONARIO "
                                        "WHERE COD_FUNCIONARIO = ?"),
                         {employee});
    QVariantMap out;
    int i = 0;
    // These names must stay in the order of the select, since i walks its columns. Without a row
    // the keys are still inserted, with null values.
    for (const char* c : {"PC_PRODUTO", "PC_SERVICO", "PC_MAODEOBRA", "PC_DESLOCAMENTO"})
        out.insert(QLatin1String(c), rows.isEmpty() ? QVariant() : rows.front().value(i++));
    return out;
}

std::optional<TComissaoLinha> ComissaoLinha(const QVariantMap& percentuais, const QString& tipo, rtl::Currency vendido)
{
    const QString column = CadVendaRules::CommissionPercentColumn(tipo);
    if (column.isEmpty()) return std::nullopt;
    // A missing or null percentage counts as 0 and still yields a result, with a value of 0; only
    // a kind without a column yields none.
    const double percent = percentuais.value(column).toDouble();
    return TComissaoLinha{percent, CadVendaRules::LineCommission(vendido, percent)};
}

QList<TAdministradora> Administradoras(TDatabase& db)
{
    QList<TAdministradora> out;
    // The negated comparison also drops customers whose CPF/CNPJ is null, as comparing null is
    // neither true nor false.
    for (const QVariantList& r :
         data::CachedRows(db, QStringLiteral("select clientes.fantasia,clientes.cpf_cnpj from clientes where "
                                             "clientes.cli_status='ATIVO' and clientes.cli_admcartao='S' and not "
                                             "clientes.cpf_cnpj='' order by 1")))
        out.push_back({r.value(0).toString(), r.value(1).toString()});
    return out;
}

TCampos SubstituicaoLocacao(bool openForm, double vendido)
{
    // A sold value of 200.00 gives a substitution of 20.30.
    if (openForm)
        return {{"CST", QStringLiteral("201")},
                {"BC_ICMS_ST", vendido},
                {"VL_ICMS_SUBST", rtl::RoundCents(vendido * 0.1015)}};
    return {{"BC_ICMS_ST", 0}, {"VL_ICMS_SUBST", 0}, {"CST", QStringLiteral("102")}};
}

} // namespace CadVendaItemDados
