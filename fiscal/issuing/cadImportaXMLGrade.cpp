// The pre-entry grid's change rules and their writes to the product, mapping and expiry registers.

#include "fiscal/issuing/cadImportaXMLGrade.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/issuing/cadImportaXMLRules.h"
#include "platform/data/DBTables.h"

#include <QDateTime>

#include <cmath>
#include <exception>

namespace ImportaXMLGrade {

using rtl::Currency;

namespace {

// The comparison is exact and case-sensitive. Rows bought in these units get no set cost, and a
// price they already have is replaced only when the margin changes.
bool IsLiquid(const QString& u) { return u == QLatin1String("L") || u == QLatin1String("LT"); }

// One run of the rules; a value they set runs them again for its field. The depth bound only
// guards against two rules answering each other forever through rounding.
struct TRun {
    // The references point at the arguments of Muda, so a run must not outlive that call.
    TLinha& l;
    TFlags& flags;
    const QString& column;
    const TEfeitos& e;
    int depth = 0;
    // The sale quantity the factor rule sets does not turn the factor back (a factor of 0 keeps 0).
    bool fromFactor = false;

    void Set(TCampo f, const std::function<void()>& assign)
    {
        // The value is assigned even at the depth bound; only the rules that would follow from it
        // are left out.
        assign();
        if (depth < 12) Change(f);
    }
    void SetFromFactor(const std::function<void()>& assign)
    {
        // The old value is put back rather than false, because these calls can nest and an outer
        // one may still need the flag.
        const bool was = fromFactor;
        fromFactor = true;
        Set(TCampo::QtdeVenda, assign);
        fromFactor = was;
    }
    // Applies the rules for a field whose new value is already in the row, then writes that field
    // back to the product. Values derived on the way go through Set, which comes back here one
    // level deeper, so their own rules and write-backs finish before the outer call goes on.
    void Change(TCampo f);
};

void TRun::Change(TCampo f)
{
    ++depth;
    // The destructor lowers the depth on each way out, including the early returns and an
    // exception from a callback.
    struct TBack {
        int& d;
        ~TBack() { --d; }
    } back{depth};
    // Taken once per call; the rules below change quantities, prices and the CFOP, but not the
    // product reference.
    const bool produto = l.Produto.has_value();
    // A product referenced: the product lists are read again.
    if (f == TCampo::Produto && produto && e.ReabreProdutos) e.ReabreProdutos();
    // A product taken off or being referenced: the row's rules do not run.
    if (flags.SuppressRecalc) return;
    // The same unit for buying and selling: the quantity sold is the one bought.
    if (f == TCampo::UnidadeVenda && l.UnidadeCompra == l.UnidadeVenda && l.QtdeVenda == 0)
        Set(TCampo::QtdeVenda, [&] { l.QtdeVenda = l.QtdeCompra; });
    // A quantity sold typed: the conversion factor follows.
    if (f == TCampo::QtdeVenda && !fromFactor && l.QtdeCompra > 0 && l.Fator != l.QtdeVenda / l.QtdeCompra)
        Set(TCampo::Fator, [&] { l.Fator = l.QtdeVenda / l.QtdeCompra; });
    // A factor: the quantity sold, the unit cost and the set's cost follow.
    if (f == TCampo::Fator) {
        // With a total of 120.00, 10 bought and a factor of 12, the quantity sold becomes 120, the
        // unit cost 1.0000 and the set's cost 12.00. The quantity has to be set first because the
        // unit cost is divided by it.
        const double total = l.Total.ToDouble();
        if (l.Fator > 0) {
            if (rtl::RoundDecimals(l.QtdeVenda, 2) != rtl::RoundDecimals(l.Fator * l.QtdeCompra, 2))
                SetFromFactor([&] { l.QtdeVenda = l.Fator * l.QtdeCompra; });
            // Four decimals are kept because a box's cost split into units can be a fraction of a
            // cent.
            if (l.QtdeVenda > 0) l.Unitario = rtl::RoundDecimals(total / l.QtdeVenda, 4);
            l.CustoConjunto = l.Fator > 1 && !IsLiquid(l.UnidadeCompra) && l.QtdeCompra > 0
                                  ? Currency(rtl::RoundDecimals(total / l.QtdeCompra, 2))
                                  : Currency();
        } else {
            // A negative factor becomes 0 and runs the rules for 0; this outer call then carries
            // on with 0 as well.
            if (l.Fator < 0) Set(TCampo::Fator, [&] { l.Fator = 0; });
            // Without a factor the item is sold as bought: 10 bought gives 10 sold. SetFromFactor
            // keeps the factor at 0 here, where a plain Set would turn it into 10 / 10 = 1.
            if (rtl::RoundDecimals(l.QtdeVenda, 2) != rtl::RoundDecimals(l.QtdeCompra, 2))
                SetFromFactor([&] { l.QtdeVenda = rtl::RoundDecimals(l.QtdeCompra, 2); });
            if (l.QtdeVenda > 0 && rtl::RoundDecimals(l.Unitario, 2) != rtl::RoundDecimals(total / l.QtdeVenda, 2))
                l.Unitario = rtl::RoundDecimals(total / l.QtdeVenda, 4);
            l.CustoConjunto = Currency();
            // Going through Set matters: for a referenced product the write-back of a zero set
            // price also clears its wholesale price, quantity and box barcode, unless write-backs
            // are suppressed.
            Set(TCampo::VendaConjunto, [&] { l.VendaConjunto = Currency(); });
        }
        // The supplier's mapping stores the factor, so it is saved again on each factor change.
        // This comes before the SuppressWriteBack check and is not held back by it.
        if (l.Fornecedor > 0 && !l.Identificacao.isEmpty() && e.Mapeamento) e.Mapeamento(l);
    }
    // A price or a factor: the margin follows, or the suggested price where none was given.
    if ((f == TCampo::Venda || f == TCampo::Fator) && l.Unitario > 0) {
        // A cost of 4.00 and a price of 5.00 mean a margin of 5 * 100 / 4 - 100 = 25. When the row
        // already shows that and it is not negative, the block is skipped, which also stops price
        // and margin from setting each other again.
        if (rtl::RoundDecimals(l.Margem, 2) == rtl::RoundDecimals(l.Venda.ToDouble() * 100 / l.Unitario - 100, 2) &&
            l.Margem >= 0) {
            // Consistent already: on to the price rule.
        } else {
            if (f == TCampo::Fator && l.Sugerido.isEmpty()) {
                Set(TCampo::Margem, [&] { l.Margem = 100; });
                // SuggestedPrice works on a copy, so that each value it changes can be put into
                // the row through Set and trigger its own rules.
                ImportaXMLRules::TPreco p{l.Margem, l.Venda, l.Sugerido};
                ImportaXMLRules::SuggestedPrice(l.Unitario, l.UnidadeCompra, p);
                if (p.Venda != l.Venda) Set(TCampo::Venda, [&] { l.Venda = p.Venda; });
                if (p.Margem != l.Margem) Set(TCampo::Margem, [&] { l.Margem = p.Margem; });
                // The nested price and margin changes may have marked the row "N"; the mark is
                // taken off again here.
                l.Sugerido.clear();
            }
            if (produto) {
                // Announces that the next margin change comes from the price. Without it the
                // margin rule below would treat that margin as typed and calculate the price back
                // from it.
                flags.MarginFromPrice = true;
                if (e.CfopsGrupo) {
                    // The first digit of the row's CFOP picks which of the group's three codes
                    // replaces it; an empty group code leaves the row's own in place.
                    const TCfopsGrupo g = e.CfopsGrupo(*l.Produto);
                    if (l.Cfop.startsWith(QLatin1Char('1')) && !g.Dentro.isEmpty()) l.Cfop = g.Dentro.left(5);
                    if (l.Cfop.startsWith(QLatin1Char('2')) && !g.Fora.isEmpty()) l.Cfop = g.Fora.left(5);
                    if (l.Cfop.startsWith(QLatin1Char('7')) && !g.Pais.isEmpty()) l.Cfop = g.Pais.left(5);
                }
            }
            // A price of 0 leaves the margin alone, as it would otherwise become -100.
            if (l.Venda > Currency() && l.Unitario > 0)
                Set(TCampo::Margem,
                    [&] { l.Margem = rtl::RoundDecimals(l.Venda.ToDouble() * 100 / l.Unitario - 100, 2); });
            if (f == TCampo::Venda && produto) l.Sugerido = QStringLiteral("N");
        }
    }
    // A margin typed (or a new item's quantities): the price follows from the cost.
    const bool typedColumn = column == QLatin1String("PRECOMPRA_VALORVENDA") ||
                             column == QLatin1String("PRECOMPRA_FATORCONVERSAO") ||
                             column == QLatin1String("PRECOMPRA_QTDEVENDA");
    // While the user is in the price, factor or quantity column, the price is not recalculated
    // from the margin, so a typed value is not overwritten.
    const bool margemLivre = f == TCampo::Margem && !flags.MarginFromPrice;
    // Two cases get through: a margin that did not come from the price, or a new factor or
    // quantity on a row without a product. A referenced product's price therefore does not move
    // just because its quantities do.
    if (!typedColumn && (margemLivre || ((f == TCampo::Fator || f == TCampo::QtdeVenda) && !produto)) &&
        !flags.ReferencingPrice && (!produto || margemLivre)) {
        // A margin of 0 is taken as not given and becomes 100, so the price starts at twice the
        // cost.
        if (l.Margem == 0) Set(TCampo::Margem, [&] { l.Margem = 100; });
        // A unit cost of 4.00 with a margin of 25 gives 5.00. The price is set only when it
        // differs in cents, which keeps price and margin from answering each other.
        const Currency p = rtl::RoundDecimals(l.Unitario + l.Unitario * l.Margem / 100, 2);
        if (rtl::RoundCents(l.Venda) != p &&
            !(IsLiquid(l.UnidadeCompra) && l.Venda != Currency() && f != TCampo::Margem))
            Set(TCampo::Venda, [&] { l.Venda = p; });
        if (f == TCampo::Fator) Set(TCampo::VendaConjunto, [&] { l.VendaConjunto = Currency(); });
        if ((f == TCampo::Venda || f == TCampo::Margem) && produto) l.Sugerido = QStringLiteral("N");
    } else if (f == TCampo::Venda || f == TCampo::Margem) {
        // The mark from the price rule is used up by the first price or margin change that arrives
        // here; later ones count as the user's own and mark the row "N".
        if (flags.MarginFromPrice) flags.MarginFromPrice = false;
        else if (produto) l.Sugerido = QStringLiteral("N");
    }
    // Values copied from the product being referenced are not written back to it.
    if (flags.SuppressWriteBack) return;
    // What each field writes back to the product.
    switch (f) {
    case TCampo::Validade:
        if (!produto) {
            if (l.Validade) {
                if (e.Aviso) e.Aviso(QStringLiteral("Favor referenciar o produto primeiro"));
                // Clearing the date comes back to this case with no date, which returns without a
                // second warning.
                Set(TCampo::Validade, [&] { l.Validade.reset(); });
            }
            return;
        }
        // Nine characters from offset 25 of the NF-e access key are the invoice number:
        // "000001234" is passed on as "1234".
        if (e.Validade) e.Validade(l, FuncoesU::StripLeadingZeros(l.Chave.mid(25, 9)));
        break;
    case TCampo::Fator:
        // The wholesale quantity is the factor, so it follows only while the row has a set price.
        if (produto && l.VendaConjunto > Currency() && e.QtAtacado) e.QtAtacado(*l.Produto, Arredonda(l.Fator));
        break;
    case TCampo::UnidadeVenda:
        if (produto && e.Unidade) e.Unidade(*l.Produto, l.UnidadeVenda);
        break;
    case TCampo::Venda:
        if (produto && e.VlVenda) e.VlVenda(*l.Produto, l.Venda);
        break;
    case TCampo::VendaConjunto:
        if (produto && e.Atacado) e.Atacado(l, Arredonda(l.Fator));
        break;
    default: break;
    }
}

} // namespace

// The supplier's item code followed by the barcode without leading zeros: "A12" and "0789" give
// "A12789". Saving and removing a mapping both depend on this key, so changing its form would
// leave stored mappings unmatched.
QString ChaveItem(const TLinha& l) { return l.Identificacao + FuncoesU::StripLeadingZeros(l.Barras); }

// In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
int Arredonda(double fator) { return int(std::nearbyint(fator)); }

// The caller puts the new value into the row first and then names the field here. Row and flags
// are changed in place, so a flag left set carries over to the next call.
void Muda(TLinha& l, TCampo f, TFlags& flags, const QString& selectedColumn, const TEfeitos& e)
{
    TRun run{l, flags, selectedColumn, e};
    run.Change(f);
}

// ---- The registers -------------------------------------------------------------------------

TEfeitos EfeitosBanco(TDatabase& db, const std::function<void(const QString&)>& aviso,
                      const std::function<void(int)>& replica)
{
    // The callbacks keep a reference to db, which must outlive the returned object; aviso and
    // replica are copied. ReabreProdutos is not filled in here.
    TEfeitos e;
    e.Aviso = aviso;
    // A write-back that fails says so, naming the product; the row keeps its values.
    auto tenta = [aviso](const QString& what, int produto, const std::function<void()>& write) {
        try {
            write();
        } catch (const std::exception& ex) {
            if (aviso)
                aviso(QStringLiteral("Não foi possível gravar %1 do produto %2: %3")
                          .arg(what)
                          .arg(produto)
                          .arg(QString::fromUtf8(ex.what())));
        }
    };
    // Runs inside the guarded write, so an exception from replica is reported through the same
    // warning.
    auto produtoAlterado = [replica](int produto) {
        if (replica) replica(produto);
    };
    // Has its own handler because a row may have no product yet; the warning names the item's key
    // instead.
    e.Mapeamento = [&db, aviso](const TLinha& l) {
        try {
            GravaMapeamento(db, l);
        } catch (const std::exception& ex) {
            if (aviso)
                aviso(QStringLiteral("Não foi possível gravar a referência do item %1: %2")
                          .arg(ChaveItem(l), QString::fromUtf8(ex.what())));
        }
    };
    e.CfopsGrupo = [&db](int produto) {
        TQuery q(&db);
        q.SQL.SetText(QStringLiteral(
            "SELECT IMPOSTOS.CFOP_ENTRADA_DENTRO, IMPOSTOS.CFOP_ENTRADA_FORA, IMPOSTOS.CFOP_ENTRADA_PAIS FROM PRODUTOS "
            "JOIN GRUPO ON (GRUPO.CODIGO_GRUPO = PRODUTOS.CODIGO_GRUPO) "
            "JOIN IMPOSTOS ON (IMPOSTOS.COD_IMPOSTOS = GRUPO.COD_IMPOSTOS) WHERE PRODUTOS.COD_PRODUTO = :pProduto"));
        q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(produto);
        q.Open();
        // The inner joins give no row when the product lacks a group or the group lacks a tax
        // record; the empty codes then leave the row's CFOP unchanged.
        if (q.Eof()) return TCfopsGrupo{};
        return TCfopsGrupo{q.FieldByName(QStringLiteral("CFOP_ENTRADA_DENTRO"))->AsString().left(5),
                           q.FieldByName(QStringLiteral("CFOP_ENTRADA_FORA"))->AsString().left(5),
                           q.FieldByName(QStringLiteral("CFOP_ENTRADA_PAIS"))->AsString().left(5)};
    };
    e.Validade = [&db, tenta](const TLinha& l, const QString& numero) {
        // The product is dereferenced unchecked: Change calls this only for a row that has one.
        tenta(QStringLiteral("a validade"), *l.Produto, [&] {
            // The invoice number is stored as a number, and as NULL when the key was too short to
            // hold one.
            const QVariant compra = numero.isEmpty() ? QVariant() : QVariant(numero.toLongLong());
            db.ExecSQL(
                QStringLiteral(
                    "DELETE FROM CAD_VALIDADE WHERE COD_CLIENTE = ? AND COD_PRODUTO = ? AND VALIDADE_COMPRA = ?"),
                {l.Fornecedor, *l.Produto, compra});
            // A cleared date is stored as a record with a NULL date, not as a missing record.
            db.ExecSQL(QStringLiteral("INSERT INTO CAD_VALIDADE (COD_CLIENTE, COD_PRODUTO, VALIDADE_COMPRA, "
                                      "VALIDADE_DATA) VALUES (?, ?, ?, ?)"),
                       {l.Fornecedor, *l.Produto, compra,
                        l.Validade ? QVariant(rtl::DateTimeToQDateTime(*l.Validade)) : QVariant()});
        });
    };
    e.QtAtacado = [&db, tenta, produtoAlterado](int produto, int quantidade) {
        tenta(QStringLiteral("a quantidade de atacado"), produto, [&] {
            db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PROD_QT_ATACADO = ? WHERE COD_PRODUTO = ?"),
                       {quantidade, produto});
            produtoAlterado(produto);
        });
    };
    e.Unidade = [&db, tenta, produtoAlterado](int produto, const QString& unidade) {
        tenta(QStringLiteral("a unidade"), produto, [&] {
            db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET UNIDADE = ? WHERE COD_PRODUTO = ?"), {unidade, produto});
            produtoAlterado(produto);
        });
    };
    e.VlVenda = [&db, tenta, produtoAlterado](int produto, Currency venda) {
        tenta(QStringLiteral("o preço de venda"), produto, [&] {
            // The change date is today at midnight, without the time. Of the product updates here,
            // this is the one that sets it.
            db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET VL_VENDA = ?, DT_ALTERACAO = ? WHERE COD_PRODUTO = ?"),
                       {venda.ToDouble(), QDateTime(QDate::currentDate(), QTime(0, 0)), produto});
            produtoAlterado(produto);
        });
    };
    e.Atacado = [&db, tenta, produtoAlterado](const TLinha& l, int quantidade) {
        const int produto = *l.Produto;
        tenta(QStringLiteral("o preço de atacado"), produto, [&] {
            // A set price of 0 ends wholesale for the product, so its box barcode goes along with
            // price and quantity.
            if (l.VendaConjunto == Currency()) {
                db.ExecSQL(
                    QStringLiteral(
                        "UPDATE PRODUTOS SET PROD_VLVENDA_ATACADO = 0, PROD_QT_ATACADO = 0, COD_BARRAS_CAIXA = NULL "
                        "WHERE COD_PRODUTO = ?"),
                    {produto});
            } else {
                db.ExecSQL(
                    QStringLiteral(
                        "UPDATE PRODUTOS SET PROD_VLVENDA_ATACADO = ?, PROD_QT_ATACADO = ? WHERE COD_PRODUTO = ?"),
                    {l.VendaConjunto.ToDouble(), quantidade, produto});
                if (!l.Barras.isEmpty()) {
                    // A box barcode already registered is kept; the row's is used only where there
                    // is none.
                    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET COD_BARRAS_CAIXA = ? WHERE COD_PRODUTO = ? AND "
                                              "(COD_BARRAS_CAIXA IS NULL OR COD_BARRAS_CAIXA = '')"),
                               {l.Barras, produto});
                    // Has to follow the update above, as it compares with the box barcode just
                    // stored. If the product had 789 as its unit barcode and the row brings 789
                    // for the box, the code moves to the box and the unit's is emptied.
                    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET COD_BARRAS = NULL WHERE COD_PRODUTO = ? AND "
                                              "COD_BARRAS = COD_BARRAS_CAIXA"),
                               {produto});
                }
            }
            produtoAlterado(produto);
        });
    };
    return e;
}

std::optional<TCor> CorCelula(const QString& coluna, const TCelula& c)
{
    // Colour values hold red in the lowest byte, hence 0x000000FF for red and 0x00FF0000 for blue.
    constexpr unsigned kAmarelo = 0x0000FFFF, kVermelho = 0x000000FF, kAzul = 0x00FF0000, kPisCofins = 16749092,
                       kCustoMantido = 11075496, kCustoSubiu = 9211135;
    auto is = [&coluna](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (coluna == QLatin1String(n)) return true;
        return false;
    };
    // Later rules win over earlier ones for the same cell.
    std::optional<TCor> cor;
    // The order of these tests is the priority. A quantity cell first turns yellow and then red
    // when the quantity is 0; a column no test names gets no colour.
    if (is({"TANQUES_CODIGO"}) && c.GeraLmc && !c.TemTanque) cor = TCor{kVermelho, false};
    if (is({"PRECOMPRA_FATORCONVERSAO", "PRECOMPRA_VALORVENDA", "PRECOMPRA_CFOP", "PRECOMPRA_CST",
            "PRECOMPRA_QTDEVENDA", "PRECOMPRA_VALORVENDACONJUNTO"}))
        cor = TCor{kAmarelo, false};
    if (is({"PRODUTO_SISTEMA", "PRECOMPRA_UNIDADE_VENDA"}) && c.Produto) cor = TCor{kAmarelo, false};
    if (is({"PRECOMPRA_CSTPIS", "PRECOMPRA_ALIQUOTAPIS", "PRECOMPRA_CSTCOFINS", "PRECOMPRA_ALIQUOTACOFINS"}))
        cor = TCor{kPisCofins, false};
    if (is({"PRODUTO_SISTEMA"}) && !c.Produto) cor = TCor{kVermelho, true};
    if (is({"PRECOMPRA_QTDEVENDA"}) && c.Qtde == 0) cor = TCor{kVermelho, true};
    // A price of 0 is accepted for the two own-use CFOPs, the ones CfopConsumo answers.
    if (is({"PRECOMPRA_VALORVENDA"}) && c.Venda == 0 && c.Cfop != QLatin1String("1.556") &&
        c.Cfop != QLatin1String("2.556"))
        cor = TCor{kVermelho, true};
    if (is({"PRECOMPRA_FATORCONVERSAO"}) && c.Fator == 0) cor = TCor{kVermelho, true};
    // Written as a negation so that a margin that is not a number is marked as well.
    if (is({"PRECOMPRA_MARGEMLUCRO"}) && !(c.Margem > 0)) cor = TCor{kVermelho, true};
    // Needs an earlier cost to compare with: 4.00 before and 4.50 now gives the "subiu" colour, an
    // equal or lower cost now gives the other.
    if (is({"PRECOMPRA_UNITARIOCOMPRA"}) && c.Fator != 0 && c.UltimoCusto > 0)
        cor = TCor{c.UltimoCusto >= c.Unitario ? kCustoMantido : kCustoSubiu, false};
    if (is({"PRECOMPRA_VALORVENDACONJUNTO"}) && c.VendaConjunto == 0 && c.Fator > 1) cor = TCor{kAzul, true};
    return cor;
}

std::optional<TProdutoEscolhido> ProdutoEscolhido(TDatabase& db, int produto)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT UNIDADE, PROD_TIPOITEM, GERA_LMC, VALOR_FIXO, VL_VENDA, CUSTO, PC_LUCRO, PROD_VLVENDA_ATACADO, "
        "PROD_QT_ATACADO FROM PRODUTOS WHERE COD_PRODUTO = :pProduto"));
    q.ParamByName(QStringLiteral("pProduto")).SetAsInteger(produto);
    q.Open();
    // An unknown product code is answered with no value, which callers must check before use.
    if (q.Eof()) return std::nullopt;
    auto f = [&q](const char* c) { return q.FieldByName(QLatin1String(c)); };
    TProdutoEscolhido p;
    p.Unidade = f("UNIDADE")->AsString();
    p.TipoItem = f("PROD_TIPOITEM")->AsString();
    p.GeraLmc = f("GERA_LMC")->AsString() == QLatin1String("S");
    const double custo = f("CUSTO")->AsFloat();
    // A fixed price is taken as stored; otherwise it comes from cost and margin, so 8.00 with 25
    // gives 10.00. The result is not rounded here.
    p.Preco = f("VALOR_FIXO")->AsString() == QLatin1String("S") ? f("VL_VENDA")->AsFloat()
                                                                : custo + custo * f("PC_LUCRO")->AsFloat() / 100;
    p.Atacado = f("PROD_VLVENDA_ATACADO")->AsFloat();
    p.QtAtacado = f("PROD_QT_ATACADO")->AsInteger();
    return p;
}

// "0101.21.00" gives "01012100", and an empty code gives eight zeros. Codes longer than eight
// digits are not cut.
QString NcmDaLinha(const QString& ncm) { return FuncoesU::OnlyDigits(ncm).rightJustified(8, QLatin1Char('0')); }

bool VerificaNCM(TDatabase& db, const QString& ncm)
{
    // Only existence matters, so the query selects a constant and stops at the first match.
    return db.QueryValue(QStringLiteral("SELECT FIRST 1 1 FROM CAD_NCM WHERE NCM_CODIGO = ?"), {ncm}).isValid();
}

bool GravaNcm(TDatabase& db, int produto, const QString& ncm)
{
    // An unknown code leaves the product untouched; a known one also clears its invalid mark.
    if (!VerificaNCM(db, ncm)) return false;
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET NCM = ?, NCMINVALIDO = NULL WHERE COD_PRODUTO = ?"), {ncm, produto});
    return true;
}

void GravaMapeamento(TDatabase& db, const TLinha& l)
{
    if (l.Identificacao.isEmpty()) return;
    const QString key = ChaveItem(l);
    // Deleting first replaces an earlier mapping for the same supplier and key. For a row without
    // a product the deletion is all that happens.
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = ? AND COD_CLIENTE = ?"),
               {key, l.Fornecedor});
    if (!l.Produto) return;
    db.ExecSQL(QStringLiteral(
                   "INSERT INTO CAD_PRODFOR (PRODFOR_IDENTIFICACAO, COD_CLIENTE, COD_PRODUTO, PRODFOR_FATORCONVERSAO) "
                   "VALUES (?, ?, ?, ?)"),
               {key, l.Fornecedor, *l.Produto, l.Fator});
}

void RemoveReferencia(TDatabase& db, const TLinha& l)
{
    if (l.Identificacao.isEmpty()) return;
    // The key is built from the row as it is now, so the item code and barcode must still be those
    // the mapping was saved with.
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_PRODFOR WHERE PRODFOR_IDENTIFICACAO = ? AND COD_CLIENTE = ?"),
               {ChaveItem(l), l.Fornecedor});
}

void ApagaProduto(TDatabase& db, const TLinha& l, bool marcaMercadorias, const std::function<void(int)>& replica)
{
    if (!l.Produto) return;
    // The product is not deleted but set inactive. Removing the mapping, the status and the
    // optional mark in MERCADORIAS are committed together.
    TTransactionGuard guard(&db, QStringLiteral("apaga_produto"));
    RemoveReferencia(db, l);
    db.ExecSQL(QStringLiteral("UPDATE PRODUTOS SET STATUS = 'INATIVO' WHERE COD_PRODUTO = ?"), {*l.Produto});
    if (marcaMercadorias)
        db.ExecSQL(QStringLiteral("UPDATE MERCADORIAS SET MIGROU = 'E' WHERE CODINTERNO = ?"), {*l.Produto});
    guard.Commit();
    // Comes after the commit, so replication is told only of a change that is already stored.
    if (replica) replica(*l.Produto);
}

TSoma Soma(TDatabase& db, const QString& chave)
{
    TQuery q(&db);
    // A sum without grouping returns one row even when the key has no items, so there is no
    // end-of-data check. The sale side multiplies price, factor and quantity bought: 5.00 * 12 *
    // 10 = 600.00.
    q.SQL.SetText(QStringLiteral(
        "SELECT SUM(PRECOMPRA_TOTALCOMPRA) AS CUSTO, SUM(PRECOMPRA_VALORVENDA * PRECOMPRA_FATORCONVERSAO * "
        "PRECOMPRA_QTDECOMPRADA) AS VENDA FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = :pChave"));
    q.ParamByName(QStringLiteral("pChave")).SetAsString(chave);
    q.Open();
    TSoma s;
    s.Custo = rtl::RoundDecimals(q.FieldByName(QStringLiteral("CUSTO"))->AsFloat(), 2);
    s.Venda = rtl::RoundDecimals(q.FieldByName(QStringLiteral("VENDA"))->AsFloat(), 2);
    return s;
}

void AplicaImposto(TSoma& s, double pcImposto)
{
    // Expects the sums from Soma, and the steps build on each other: sales of 600.00 at 10 percent
    // give 60.00 tax, with a cost of 400.00 that leaves 140.00 profit, and 140 * 100 / 400 = 35
    // percent. A cost of 0 gives 0 percent instead of a division by zero.
    s.Imposto = rtl::RoundDecimals(pcImposto / 100 * s.Venda, 2);
    s.Lucro = rtl::RoundDecimals(s.Venda - s.Imposto - s.Custo, 2);
    s.PcLucro = s.Custo != 0 ? rtl::RoundDecimals(s.Lucro * 100 / s.Custo, 2) : 0;
}

} // namespace ImportaXMLGrade
