/*
 * Builds ordered column and value lists from a pre-entry row and answers the small questions
 * around them, without touching the database or a form itself. NovoProduto and AtualizaProduto
 * share Conjunto for the box columns but treat cost, NCM and barcodes differently, so a change to
 * one does not reach the other. A list may name a column twice, and the later pair has to win when
 * the list is applied. CadastraTodos leaves the real work to its callback and turns the first
 * exception into text.
 */
#include "fiscal/issuing/cadImportaXMLCadastro.h"

#include "fiscal/issuing/cadImportaXMLGrade.h"

#include <exception>

namespace ImportaXMLCadastro {

namespace {

bool Liquido(const QString& unidade) { return unidade == QLatin1String("L") || unidade == QLatin1String("LT"); }

QString SemZerosAEsquerda(const QString& s)
{
    // A barcode of zeros only comes out empty; "0789" becomes "789".
    int i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char('0')) ++i;
    return s.mid(i);
}

// The box: a factor other than 1 on a row not bought by the litre.
void Conjunto(TCampos& c, const TLinhaProduto& l)
{
    // The factor goes in even without a set price; the box's barcode, quantity and price need a
    // price above 0.
    c.emplace_back(QStringLiteral("FATOR_CONVERSAO"), l.Fator);
    if (l.VendaConjunto > rtl::Currency()) {
        c.emplace_back(QStringLiteral("COD_BARRAS_CAIXA"), l.Barras);
        c.emplace_back(QStringLiteral("PROD_QT_ATACADO"), ImportaXMLGrade::Arredonda(l.Fator));
        c.emplace_back(QStringLiteral("PROD_VLVENDA_ATACADO"), l.VendaConjunto.ToDouble());
    }
}

} // namespace

bool PodeCadastrar(double fator) { return fator > 0; }

TCampos NovoProduto(const TLinhaProduto& l, const std::function<bool(const QString&)>& ncmConhecido)
{
    TCampos c;
    // The margin is worked out on this rounded cost: 8.00 with a price of 10.00 gives (10 - 8) *
    // 100 / 8 = 25.
    const double custo = rtl::RoundDecimals(l.Unitario, 2);
    const double venda = l.Venda.ToDouble();
    c.emplace_back(QStringLiteral("NOME_PRODUTO"), l.Descricao.toUpper());
    c.emplace_back(QStringLiteral("CUSTO"), custo);
    c.emplace_back(QStringLiteral("VL_VENDA"), venda);
    // The form gives 0 for a cost not above 0 when the cost field is left; so does this.
    c.emplace_back(QStringLiteral("PC_LUCRO"), custo > 0 ? (venda - custo) * 100 / custo : 0.0);
    const QString ncm = ImportaXMLGrade::NcmDaLinha(l.Ncm);
    // Without a callback the code counts as unknown too.
    c.emplace_back(QStringLiteral("NCM"), ncmConhecido && ncmConhecido(ncm) ? ncm : QStringLiteral("00000000"));
    c.emplace_back(QStringLiteral("NCMINVALIDO"), QVariant());
    c.emplace_back(QStringLiteral("IMEI"), l.Identificacao);
    c.emplace_back(QStringLiteral("EX_TIPI"), l.ExTipi);
    c.emplace_back(QStringLiteral("UNIDADE"), l.UnidadeVenda);
    c.emplace_back(QStringLiteral("UNIDADE_COMPRA"), l.UnidadeCompra);
    // For a box row with a set price Conjunto adds this column again, with the row's own barcode.
    c.emplace_back(QStringLiteral("COD_BARRAS_CAIXA"), l.BarrasCaixa);
    if (l.Fator != 1 && l.VendaConjunto != rtl::Currency() && !Liquido(l.UnidadeCompra)) {
        // The row's barcode is the box's: the unit barcode stays empty.
        Conjunto(c, l);
    } else {
        c.emplace_back(QStringLiteral("COD_BARRAS"), SemZerosAEsquerda(l.Barras));
    }
    return c;
}

TCampos AtualizaProduto(const TLinhaProduto& l)
{
    TCampos c;
    c.emplace_back(QStringLiteral("NOME_PRODUTO"), l.Descricao.toUpper());
    // Unlike for a new product, the cost keeps its decimals and neither margin nor unit barcode is
    // sent.
    c.emplace_back(QStringLiteral("CUSTO"), l.Unitario);
    c.emplace_back(QStringLiteral("VL_VENDA"), l.Venda.ToDouble());
    c.emplace_back(QStringLiteral("NCM"), l.Ncm);
    c.emplace_back(QStringLiteral("IMEI"), l.Identificacao);
    c.emplace_back(QStringLiteral("EX_TIPI"), l.ExTipi);
    c.emplace_back(QStringLiteral("UNIDADE"), l.UnidadeVenda);
    c.emplace_back(QStringLiteral("UNIDADE_COMPRA"), l.UnidadeCompra);
    if (l.Fator != 1 && !Liquido(l.UnidadeCompra)) Conjunto(c, l);
    return c;
}

QString UnidadeDevolvida(const QString& unidade, double qtUnd)
{
    if (qtUnd <= 0) return unidade;
    return unidade == QLatin1String("KG") ? unidade : QStringLiteral("UN");
}

QString CfopConsumo(const QString& cfop)
{
    // Every code not starting with 1 takes the second answer, an empty one included.
    return cfop.startsWith(QLatin1Char('1')) ? QStringLiteral("1.556") : QStringLiteral("2.556");
}

bool FatorVazio(const QString& fator)
{
    const QString t = fator.trimmed();
    // This compares text, not a number: " 0 " counts as empty, "0,00" does not.
    return t.isEmpty() || t == QLatin1String("0");
}

QString CadastraTodos(int linhas, const std::function<void(int)>& linha)
{
    for (int i = 0; i < linhas; ++i) {
        try {
            linha(i);
        } catch (const std::exception& e) {
            const QString t = QString::fromUtf8(e.what());
            return t.isEmpty() ? QStringLiteral("Erro ao cadastrar o produto da linha %1.").arg(i + 1) : t;
        }
    }
    return QString();
}

} // namespace ImportaXMLCadastro
