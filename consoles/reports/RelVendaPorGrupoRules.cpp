/*
 * Turns the sale lines of a query into a printable model: groups, item rows, captions and totals,
 * all as finished texts. LeLinhas reads the dataset into TLinha rows, and Prepara walks them once,
 * opening a group whenever the key from ChaveGrupo changes and adding each row to both the group's
 * and the overall totals. The wording and the amounts come from small rules that depend on the
 * options and one row. Rows must arrive sorted by the group key, because a key is compared only
 * with the group before it. ConsultaPagamentos builds the separate statement for the payments of
 * one note, day or month.
 */
#include "consoles/reports/RelVendaPorGrupoRules.h"

#include "platform/data/DB.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace RelVendaPorGrupo {

using namespace VendaGrupoRules;
using rtl::Currency;

namespace {

bool Compra(const TOpcoes& o) { return o.Movimento == TMovimento::Compra; }
// The entry date counts only for purchases. With any other movement the option is ignored.
bool Entrada(const TOpcoes& o) { return Compra(o) && o.BaseData == TBaseData::Entrada; }
bool Orcamento(const TOpcoes& o) { return o.Movimento == TMovimento::Orcamento; }
// The fiscal option has no effect on purchases.
bool Fiscal(const TOpcoes& o) { return o.ApenasFiscal && !Compra(o); }
// The business line is compared as exact text, accents included.
bool Lab(const TOpcoes& o) { return o.Ramo == QStringLiteral("LABORATÓRIO"); }
bool Cacambas(const TOpcoes& o) { return o.Ramo == QStringLiteral("CAÇAMBAS"); }
bool Sindicato(const TOpcoes& o) { return o.Ramo == QStringLiteral("SINDICATO"); }
bool Por(const TOpcoes& o, TAgrupamento a) { return o.Agrupamento == a; }
bool PorTipo(const TOpcoes& o) { return o.TipoItem != TTipoItem::Nenhum; }
bool PorLugar(const TOpcoes& o) { return Por(o, TAgrupamento::PorCidade) || Por(o, TAgrupamento::PorBairro); }
// Places layout: city or district groups with the products grouped. It blanks quantities and
// several captions, and totals VlVendido alone.
bool LayoutLugares(const TOpcoes& o) { return PorLugar(o) && o.AgruparProdutos; }

QString Num(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }
QString Dia(const QDateTime& d) { return d.isNull() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy")); }
// dois sets the two-space gap between date and time that TituloCusto uses for entry dates.
QString DiaHora(const QDateTime& d, bool dois)
{
    return d.isNull() ? QString()
                      : d.toString(dois ? QStringLiteral("dd/MM/yy  hh:mm") : QStringLiteral("dd/MM/yy hh:mm"));
}
// Month 3 of 2024 gives "MÊS/ANO: 03/2024".
QString MesAno(int mes, int ano)
{
    return QStringLiteral("MÊS/ANO: ") + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0')) + QLatin1Char('/') +
           QString::number(ano);
}
// A row without a group is shown as a service.
QString GrupoTexto(const TLinha& l)
{
    return l.Grupo.isEmpty() ? QStringLiteral("GRUPO: SERVIÇOS") : QStringLiteral("GRUPO: ") + l.Grupo;
}
QString Bairro(const TLinha& l) { return l.BairroNome.isEmpty() ? l.BairroResidencial : l.BairroNome; }
// Cuts or pads to exactly n characters, so that columns inside one text line up.
QString Ajusta(const QString& s, int n) { return s.left(n).leftJustified(n, QLatin1Char(' ')); }

// The note's number as the movement names it, with its caption.
QString NumeroNota(const TOpcoes& o, const TLinha& l)
{
    // The first match wins. The laboratory wording comes before the movement, and a quote is
    // tested before the fiscal number, so a quote shows its own number even with the fiscal option
    // on.
    if (Lab(o)) return QStringLiteral("SAÍDA Nº: ") + Num(l.Nf);
    if (Compra(o)) return QStringLiteral("COMPRA Nº: ") + Num(l.Nf);
    if (Orcamento(o)) return QStringLiteral("OSº: ") + Num(l.NrOrcamento);
    if (Fiscal(o)) return QStringLiteral("NF-E Nº: ") + Num(l.NfEmissor);
    if (Cacambas(o)) return QStringLiteral("OS Nº: ") + Num(l.Nf);
    return QStringLiteral("VENDA Nº: ") + Num(l.Nf);
}

// The day caption of the totals-only and cost lines ("DT.VENDA: " ...) and its date.
std::pair<QString, QDateTime> DiaNota(const TOpcoes& o, const TLinha& l)
{
    if (Lab(o)) return {QStringLiteral("DT.SAÍDA: "), l.DtVenda};
    if (Entrada(o)) return {QStringLiteral("DT.ENTRADA: "), l.NotaDtEntrada};
    if (Compra(o)) return {QStringLiteral("DT.COMPRA: "), l.DtVenda};
    return {QStringLiteral("DT.VENDA: "), l.DtVenda};
}

} // namespace

// ---- Formats ----

QString Dinheiro(Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }
// A missing amount prints as zero, not as blank.
QString Dinheiro(const std::optional<Currency>& v) { return Dinheiro(v.value_or(Currency())); }

// Counts the decimals in use by writing ten of them and dropping the trailing zeros: 2.5 becomes
// "2.5000000000", then "2.5", and gives 1. For 100 the stripping stops at the point, leaving
// "100." and 0. Ten places also hide binary noise, so 0.1 + 0.2 counts as one decimal.
int Decimais(double v)
{
    // Infinity and NaN have no decimals to count.
    if (!std::isfinite(v)) return 0;
    QString s = QString::number(std::fabs(v), 'f', 10);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    const int ponto = int(s.indexOf(QLatin1Char('.')));
    return ponto < 0 ? 0 : int(s.size()) - ponto - 1;
}

// Shows as many decimals as the value needs, with steps: 3 has none, 1.5 gets two, 1.234 three.
// Beyond four decimals it is rounded to four.
QString Quantidade(double v)
{
    const int d = Decimais(v);
    if (d >= 4) return rtl::FormatFloat(QStringLiteral("###,###,####0.0000"), v);
    if (d == 3) return rtl::FormatFloat(QStringLiteral("###,###,###0.000"), v);
    if (d >= 1) return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v);
    return rtl::FormatFloat(QStringLiteral("0"), v);
}
QString Quantidade(const std::optional<double>& v) { return v ? Quantidade(*v) : QStringLiteral("0"); }

// Rounds before counting the decimals, otherwise 33.3333 would count four. It prints with two,
// 12.5 with one, and 12.999 becomes 13 with none.
QString Percentual(double v)
{
    const double r = rtl::RoundDecimals(v, 2);
    const int d = Decimais(r);
    const QString mask = d >= 2   ? QStringLiteral("###,###,##0.00")
                         : d == 1 ? QStringLiteral("###,###,##0.0")
                                  : QStringLiteral("0");
    return rtl::FormatFloat(mask, r) + QLatin1Char('%');
}

// Pads with zeros to at least three digits: 7 gives "007".
QString Tres(double v) { return rtl::FormatFloat(QStringLiteral("000"), v); }

// ---- Page header ----

QString Titulo(const TOpcoes& o, const TTextos& t)
{
    const QString padrao = QStringLiteral("RELATÓRIO DE VENDAS");
    // An empty date or a mask with nothing typed means no period, so the plain title is used.
    if (t.Data1.trimmed().isEmpty() || t.Data1 == QStringLiteral("  /  /  ")) return padrao;
    QString por;
    if (PorTipo(o)) por = QStringLiteral("TIPO DE SERVIÇO");
    // Runs after the item type test, so a grouping overrides "TIPO DE SERVIÇO". For a laboratory
    // the product, city, district and department cases leave the earlier value alone.
    switch (o.Agrupamento) {
    case TAgrupamento::PorGrupo: por = QStringLiteral("GRUPO"); break;
    case TAgrupamento::PorDia: por = QStringLiteral("DIA"); break;
    case TAgrupamento::PorMes: por = QStringLiteral("MÊS"); break;
    case TAgrupamento::PorPedido: por = QStringLiteral("NOTA"); break;
    case TAgrupamento::PorProduto:
        if (!Lab(o)) por = QStringLiteral("PRODUTO");
        break;
    case TAgrupamento::PorCidade:
        if (!Lab(o)) por = QStringLiteral("CIDADE");
        break;
    case TAgrupamento::PorBairro:
        if (!Lab(o)) por = QStringLiteral("BAIRRO");
        break;
    case TAgrupamento::PorDepartamento:
        if (!Lab(o)) por = QStringLiteral("DEPARTAMENTO");
        break;
    case TAgrupamento::Nenhum: break;
    }
    const bool compra = Compra(o) && !Lab(o);
    const QString sufixo = !compra      ? QString()
                           : Entrada(o) ? QStringLiteral(" - POR DATA DE ENTRADA")
                                        : QStringLiteral(" - POR DATA DE COMPRA");
    // Without a grouping the title carries no period, only the suffix of a purchase.
    if (por.isEmpty()) return padrao + sufixo;
    const QString de = Lab(o)   ? QStringLiteral("SAÍDAS")
                       : compra ? QStringLiteral("COMPRAS")
                                : QStringLiteral("VENDAS");
    return QStringLiteral("RELATÓRIO DE %1 POR %2 - PERÍODO: ").arg(de, por) + t.Data1 + QStringLiteral(" a ") +
           t.Data2 + sufixo;
}

QString LinhaFiltro(const TOpcoes& o, const TTextos& t)
{
    QString s;
    if (!t.Cliente.isEmpty()) s += QStringLiteral("CLIENTE: ") + t.Cliente;
    if (!t.Funcionario.isEmpty()) s += QStringLiteral("FUNCIONÁRIO: ") + t.Funcionario;
    for (const QString& c : t.Cfops) s += QStringLiteral("CFOP(S):") + c + QStringLiteral(" /");
    if (!o.Grupos.isEmpty()) {
        s += QStringLiteral("GRUPO(S):");
        for (const QString& g : o.Grupos) s += g + QStringLiteral(" /");
    }
    // Each list entry ends in " /", so the last two characters are a leftover separator. The test
    // mirrors the two lists above, as chopping without them would eat into a name.
    if (!t.Cfops.isEmpty() || !o.Grupos.isEmpty()) s.chop(2);
    // Longer text is cut to 173 characters plus the three dots, 176 in total.
    if (s.size() > 176) s = s.left(173) + QStringLiteral("...");
    return s;
}

// ---- Rows ----

QString EnderecoCliente(const TCliente& c, const QString& bairroNome)
{
    // "Rua A" without a number gives "Rua A, S/N".
    QString s = c.Endereco.trimmed() +
                (c.Numero.trimmed().isEmpty() ? QStringLiteral(", S/N") : QStringLiteral(", ") + c.Numero);
    if (!c.Referencia.trimmed().isEmpty()) s += QStringLiteral(" - ") + c.Referencia.trimmed();
    // The district name passed in wins over the one in the client's own record, and only one is
    // printed.
    if (!bairroNome.trimmed().isEmpty()) s += QStringLiteral(" - ") + bairroNome.trimmed();
    else if (!c.Bairro.trimmed().isEmpty()) s += QStringLiteral(" - ") + c.Bairro.trimmed();
    return s;
}

// Reads from the dataset's current position to its end, without going back to the first row.
// Fields are looked up once, before the loop, and a column the statement doesn't have gives an
// empty or zero value, so differing statements can share this reader.
std::vector<TLinha> LeLinhas(TDataSet& q, const QHash<int, TCliente>& clientes)
{
    auto f = [&q](const char* n) { return q.FindField(QLatin1String(n)); };
    TField *dt = f("DT_VENDA"), *dtEnt = f("NOTA_DT_ENTRADA"), *nf = f("NF"), *nfe = f("NF_EMISSOR"),
           *orc = f("NR_ORCAMENTO"), *nota = f("NOTA_FISCAL"), *cli = f("COD_CLIENTE"), *ano = f("ANO"),
           *mes = f("MES"), *dia = f("DIA"), *anoE = f("ANO_ENTRADA"), *mesE = f("MES_ENTRADA"), *grupo = f("GRUPO"),
           *servico = f("SERVICO"), *codigo = f("CODIGO"), *produto = f("NOME_PRODUTO"), *tipo = f("TIPOVENDAITEM"),
           *tipoItem = f("PROD_TIPOITEM"), *unidade = f("UNIDADE"), *nome = f("NOME_RAZAO"),
           *transp = f("TRANSPORTADORA"), *func = f("NM_FUNCIONARIO"), *obs = f("OBSERVACAO"),
           *forma = f("NOTA_FORMAPGTO"), *mun = f("NOME_MUNICIPIO"), *bairro = f("BAIRRO_NOME"),
           *bairroRes = f("BAIRRO_RESIDENCIAL"), *depto = f("DEPARTAMENTO"), *qtde = f("QTDE"),
           *vendido = f("VL_VENDIDO"), *st = f("VL_ICMS_SUBST"), *ipi = f("VL_IPI"), *frete = f("VL_FRETE"),
           *seguro = f("VL_SEGURO"), *outras = f("VL_OUTRAS_DESP"), *juros = f("JUROS"), *custo = f("VL_CUSTO");
    auto texto = [](TField* c) { return c ? c->AsString() : QString(); };
    // Keeps null apart from 0, so that a missing number prints as blank through Num.
    auto inteiro = [](TField* c) -> std::optional<int> {
        if (!c || c->IsNull()) return std::nullopt;
        return c->AsInteger();
    };
    auto quando = [](TField* c) { return c && !c->IsNull() ? rtl::DateTimeToQDateTime(c->AsDateTime()) : QDateTime(); };
    auto dinheiro = [](TField* c) { return c && !c->IsNull() ? c->AsCurrency() : Currency(); };
    std::vector<TLinha> out;
    for (; !q.Eof(); q.Next()) {
        TLinha l;
        l.DtVenda = quando(dt);
        l.NotaDtEntrada = quando(dtEnt);
        l.Nf = inteiro(nf);
        l.NfEmissor = inteiro(nfe);
        l.NrOrcamento = inteiro(orc);
        l.NotaFiscal = inteiro(nota);
        l.CodCliente = inteiro(cli);
        l.Ano = inteiro(ano).value_or(0);
        l.Mes = inteiro(mes).value_or(0);
        l.Dia = inteiro(dia).value_or(0);
        l.AnoEntrada = inteiro(anoE).value_or(0);
        l.MesEntrada = inteiro(mesE).value_or(0);
        l.Grupo = texto(grupo);
        l.Servico = texto(servico);
        l.Codigo = texto(codigo);
        l.NomeProduto = texto(produto);
        l.TipoVendaItem = texto(tipo);
        l.ProdTipoItem = texto(tipoItem);
        l.Unidade = texto(unidade);
        l.NomeRazao = texto(nome);
        l.Transportadora = texto(transp);
        l.NmFuncionario = texto(func);
        l.Observacao = texto(obs);
        l.NotaFormaPgto = texto(forma);
        l.NomeMunicipio = texto(mun);
        l.BairroNome = texto(bairro);
        l.BairroResidencial = texto(bairroRes);
        l.Departamento = texto(depto);
        // Stays without a value when null. The sums then count it as 0.
        if (qtde && !qtde->IsNull()) l.Qtde = qtde->AsFloat();
        l.VlVendido = dinheiro(vendido);
        l.VlIcmsSubst = dinheiro(st);
        l.VlIpi = dinheiro(ipi);
        l.VlFrete = dinheiro(frete);
        l.VlSeguro = dinheiro(seguro);
        l.VlOutrasDesp = dinheiro(outras);
        l.Juros = dinheiro(juros);
        l.VlCusto = dinheiro(custo);
        // A code that isn't in the table gives a default TCliente, and the address rules then find
        // its texts empty.
        if (l.CodCliente) l.Cliente = clientes.value(*l.CodCliente);
        out.push_back(std::move(l));
    }
    return out;
}

// ---- Layout and headings ----

TLayout Layout(const TOpcoes& o)
{
    TLayout y;
    y.Custo = o.VerCusto;
    y.Lugares = LayoutLugares(o);
    // Excludes the places layout: with the products grouped, exactly one of the two is on.
    y.SomenteTotal = o.AgruparProdutos && !PorLugar(o);
    y.PorDia = Por(o, TAgrupamento::PorDia);
    y.PorPedido = Por(o, TAgrupamento::PorPedido);
    y.Departamento = Por(o, TAgrupamento::PorDepartamento);
    // The cost view drops the payments, and with this flag off Prepara doesn't ask for them.
    y.Pagamentos = TemPagamentos(o) && !o.VerCusto;
    y.Laboratorio = Lab(o);
    y.Cacambas = Cacambas(o);
    y.Endereco = o.MostrarEndereco && y.PorPedido;
    y.LinhaGrupo = y.SomenteTotal || o.MostrarObservacao;
    // Skips keep their item rows even when the products are grouped.
    y.Itens = !o.AgruparProdutos || y.Cacambas;
    y.ItemCresce = (o.MostrarEndereco || o.MostrarFuncionario) && PorLugar(o);
    // The last match below wins: a laboratory report by note is first 450 and ends at 549.
    y.LarguraItem = y.Departamento ? 390 : 269;
    if (y.PorPedido) y.LarguraItem = 450;
    if (PorLugar(o)) y.LarguraItem = 377;
    if (y.Laboratorio) y.LarguraItem = 549;
    return y;
}

// Starts from the captions declared in TCabecalhos and overwrites them in sequence, so later
// blocks take priority and their order matters.
TCabecalhos Cabecalhos(const TOpcoes& o)
{
    TCabecalhos c;
    if (Compra(o)) c.Data = Entrada(o) ? QStringLiteral("Dt.Entrada") : QStringLiteral("Dt.Compra");
    if (Lab(o)) c.Data = QStringLiteral("Nr.Saída");
    // Grouped by day, the date stands in the group header and the first column carries the note's
    // number instead. This replaces the laboratory caption too.
    if (Por(o, TAgrupamento::PorDia))
        c.Data = Compra(o)     ? QStringLiteral("Compra nº")
                 : Fiscal(o)   ? QStringLiteral("NF-e nº")
                 : Cacambas(o) ? QStringLiteral("OS nº")
                               : QStringLiteral("Venda nº");
    // Itemised, the three value columns become cost, sale and profit, matching what Prepara writes
    // into them. Grouped, only the second caption changes.
    if (o.VerCusto) {
        c.Valor2 = QStringLiteral("Vlr.Custo");
        if (!o.AgruparProdutos) {
            c.Valor1 = QStringLiteral("Tot.Custo");
            c.Valor2 = QStringLiteral("Tot.Venda");
            c.Total = QStringLiteral("Tot.Lucro");
        }
    }
    if (Por(o, TAgrupamento::PorDepartamento)) c.Item += QStringLiteral("           Cliente");
    if (Cacambas(o)) c.QtdeRodape = QStringLiteral("Dias:");
    // Must come after the blocks above, which may have set these captions again.
    if (LayoutLugares(o)) c.Item = c.Valor1 = c.Valor2 = c.Qtde = c.QtdeRodape = QString();
    if (Compra(o)) {
        c.DtGrupo = Entrada(o) ? QStringLiteral("DT.ENTRADA:") : QStringLiteral("DT.COMPRA:");
        c.ClienteGrupo = QStringLiteral("FORNECEDOR:");
    }
    // Placed after the purchase block, so it replaces "FORNECEDOR:" as well.
    if (Sindicato(o)) c.ClienteGrupo = QStringLiteral("ASSOCI.:");
    if (o.AgruparProdutos && !PorLugar(o) && Cacambas(o)) c.QtdeResumo = QStringLiteral("Diárias:");
    if (Lab(o)) c.TotalRodape = QStringLiteral("Total de Saídas:");
    return c;
}

// ---- Rules on one row ----

QString ChaveGrupo(const TOpcoes& o, const TLinha& l)
{
    // The tests run in sequence and the last match wins. The product group is the key when none
    // applies.
    QString k = l.Grupo;
    // Not padded, so 5 March 2024 gives "2024-3-5". That is enough because keys are only tested
    // for equality, not sorted.
    auto data = [](int a, int m, int d) { return QStringLiteral("%1-%2-%3").arg(a).arg(m).arg(d); };
    if (Por(o, TAgrupamento::PorDia))
        k = Entrada(o) ? l.NotaDtEntrada.date().toString(Qt::ISODate) : data(l.Ano, l.Mes, l.Dia);
    // Uses the number of the kind of note shown, so the key changes with the number in the group's
    // title. Ordinary sales use NOTA_FISCAL, which also identifies the note in ConsultaPagamentos.
    if (Por(o, TAgrupamento::PorPedido))
        k = Fiscal(o) && o.Movimento == TMovimento::Venda ? Num(l.NfEmissor)
            : Orcamento(o)                                ? Num(l.NrOrcamento)
                                                          : Num(l.NotaFiscal);
    // Day 0 stands for the whole month.
    if (Por(o, TAgrupamento::PorMes)) k = Entrada(o) ? data(l.AnoEntrada, l.MesEntrada, 0) : data(l.Ano, l.Mes, 0);
    // SomenteFalta overrides a day, note or month key, but the place and department tests below
    // still override it.
    if (o.SomenteFalta || Por(o, TAgrupamento::PorProduto)) k = l.NomeProduto;
    if (Por(o, TAgrupamento::PorCidade)) k = l.NomeMunicipio;
    if (Por(o, TAgrupamento::PorBairro)) k = l.BairroNome;
    if (Por(o, TAgrupamento::PorDepartamento)) k = l.Departamento;
    if (PorTipo(o) && Por(o, TAgrupamento::Nenhum)) k = l.TipoVendaItem;
    return k;
}

QString TituloGrupo(const TOpcoes& o, const TLinha& l)
{
    // Remains for a grouping without a title of its own, such as by day, whose date Prepara puts
    // in DtGrupo.
    QString s = QStringLiteral("Grupo:");
    if (Por(o, TAgrupamento::PorGrupo)) s = GrupoTexto(l);
    if (PorTipo(o) && Por(o, TAgrupamento::Nenhum))
        s = l.TipoVendaItem.isEmpty() ? QStringLiteral("TIPO: SERVIÇOS SEM CADASTRO")
                                      : QStringLiteral("TIPO: ") + l.TipoVendaItem;
    if (Por(o, TAgrupamento::PorPedido)) {
        // Works on a copy with the laboratory line cleared, so NumeroNota skips its "SAÍDA Nº"
        // wording and picks the caption by movement.
        TOpcoes semLab = o;
        semLab.Ramo = Lab(o) ? QString() : o.Ramo;
        s = NumeroNota(semLab, l);
    }
    if (Por(o, TAgrupamento::PorMes)) s = MesAno(l.Mes, l.Ano);
    if (Por(o, TAgrupamento::PorProduto))
        s = QStringLiteral("PRODUTO: ") + l.Codigo + QStringLiteral(" - ") + l.Servico;
    if (Por(o, TAgrupamento::PorCidade)) s = QStringLiteral("CIDADE: ") + l.NomeMunicipio;
    if (Por(o, TAgrupamento::PorBairro)) s = QStringLiteral("BAIRRO: ") + Bairro(l);
    if (Por(o, TAgrupamento::PorDepartamento)) s = QStringLiteral("DEPARTAMENTO: ") + l.Departamento;
    return s;
}

QString ClienteGrupo(const TLinha& l)
{
    return l.Transportadora.isEmpty() ? l.NomeRazao : l.Transportadora + QStringLiteral(" - ") + l.NomeRazao;
}

// Without a street the address is shown as "...", whatever other parts the client has. The phones
// are still added.
QString EnderecoNota(const TLinha& l)
{
    QString s =
        QStringLiteral("ENDEREÇO: ") +
        (l.Cliente.Endereco.trimmed().isEmpty() ? QStringLiteral("...") : EnderecoCliente(l.Cliente, l.BairroNome));
    if (!l.Cliente.Telefone.trimmed().isEmpty()) s += QStringLiteral(" - ") + l.Cliente.Telefone.trimmed();
    if (!l.Cliente.Celular.trimmed().isEmpty()) s += QStringLiteral(" - ") + l.Cliente.Celular.trimmed();
    return s;
}

QString TextoItem(const TOpcoes& o, const TLinha& l)
{
    QString s = l.Codigo + QStringLiteral(" - ") + l.Servico;
    if (l.ProdTipoItem == QStringLiteral("APARTAMENTO"))
        s = (Cacambas(o) ? QStringLiteral("CAÇAMBA Nº ") : QStringLiteral("APARTAMENTO Nº ")) + s;
    // City and district groups have no client in their header, so each item brings its own, on
    // extra lines of the same text.
    if (PorLugar(o)) {
        s += QStringLiteral("\nCLIENTE: ") + l.NomeRazao;
        if (o.MostrarEndereco) {
            if (!l.Cliente.Endereco.trimmed().isEmpty())
                s += QStringLiteral("\nENDEREÇO: ") + EnderecoCliente(l.Cliente, l.BairroNome);
            const QString fone = l.Cliente.Telefone.trimmed(), cel = l.Cliente.Celular.trimmed();
            // The dash is written only between two numbers, not beside a single one.
            if (!fone.isEmpty() || !cel.isEmpty())
                s += QStringLiteral("\nTELEFONE: ") + fone +
                     (!fone.isEmpty() && !cel.isEmpty() ? QStringLiteral(" - ") : QString()) + cel;
        } else if (o.MostrarFuncionario) {
            s += QStringLiteral(" - ") + l.NmFuncionario;
        }
        // Left out when the report is already limited to one employee.
        if (o.MostrarFuncionario && !o.Funcionario) s += QStringLiteral("\nFUNCIONÁRIO: ") + l.NmFuncionario;
    } else if (o.MostrarFuncionario) {
        s += QStringLiteral(" - ") + l.NmFuncionario;
    }
    // Fixed columns: 25 characters of item, 3 of separator, and 32 left for the client out of 60.
    // Anything appended to the item above is cut at 25.
    if (Por(o, TAgrupamento::PorDepartamento)) s = Ajusta(Ajusta(s, 25) + QStringLiteral(" | ") + l.NomeRazao, 60);
    return s;
}

// For skips a quantity of 3 gives "3/DIAS" on a rental, otherwise "3/" and the unit.
QString QtdeLinha(const TOpcoes& o, const TLinha& l)
{
    if (LayoutLugares(o)) return QString();
    QString s = Quantidade(l.Qtde);
    if (Cacambas(o))
        s += l.ProdTipoItem == QStringLiteral("LOCAÇÃO") ? QStringLiteral("/DIAS") : QStringLiteral("/") + l.Unidade;
    return s;
}

QString LinhaNota(const TOpcoes& o, const TLinha& l)
{
    const QString numero = NumeroNota(o, l);
    QString data;
    // The date follows the base chosen in the options, as its caption below does.
    QString dataTexto = Dia(Entrada(o) ? l.NotaDtEntrada : l.DtVenda);
    if (Lab(o)) data = QStringLiteral(" DT.SAÍDA: ");
    else if (Compra(o)) data = Entrada(o) ? QStringLiteral(" DT.ENTRADA: ") : QStringLiteral(" DT.COMPRA: ");
    else if (Cacambas(o) && !Orcamento(o) && !Fiscal(o)) data = QStringLiteral(" DT.OS: ");
    else data = QStringLiteral(" DT.VENDA: ");
    // This line of business keeps the whole note on one line. The others put the client on a
    // second one.
    if (Sindicato(o))
        return numero + data + dataTexto +
               (Compra(o) ? QStringLiteral(" FORNECEDOR: ") : QStringLiteral(" ASSOCI.: ")) +
               (l.Transportadora.isEmpty() ? QString() : l.Transportadora + QStringLiteral(" - ")) + l.NomeRazao;
    const QString quem = Compra(o) && !Lab(o)      ? QStringLiteral("FORNECEDOR: ")
                         : Orcamento(o) && !Lab(o) ? QStringLiteral(" CLIENTE: ")
                                                   : QStringLiteral("CLIENTE: ");
    return numero + data + dataTexto + QLatin1Char('\n') + quem + l.NomeRazao;
}

// Text of the group's total line, taken from its last row. An observation, when asked for,
// replaces everything else.
QString LinhaTotal(const TOpcoes& o, const TLinha& l)
{
    if (o.MostrarObservacao) return l.Observacao;
    QString s;
    const bool mes = Por(o, TAgrupamento::PorMes);
    if (mes) s = MesAno(l.Mes, l.Ano);
    // The month has already set its text, so it is kept out of the grouped cases.
    if (!mes && o.AgruparProdutos) {
        const QString produto = QStringLiteral("PRODUTO: ") + l.Codigo + QStringLiteral(" - ") + l.Servico;
        if (Por(o, TAgrupamento::PorGrupo)) s = o.SomenteFalta ? produto : GrupoTexto(l);
        if (PorTipo(o) && Por(o, TAgrupamento::Nenhum))
            s = o.SomenteFalta              ? produto
                : l.TipoVendaItem.isEmpty() ? QStringLiteral("TIPO: SERVIÇOS")
                                            : QStringLiteral("TIPO: ") + l.TipoVendaItem;
        if (Por(o, TAgrupamento::PorPedido)) s = LinhaNota(o, l);
        if (Por(o, TAgrupamento::PorDia)) {
            const auto [rotulo, data] = DiaNota(o, l);
            s = rotulo + Dia(data);
        }
    }
    if (Por(o, TAgrupamento::PorProduto))
        s = QStringLiteral("PRODUTO: ") + l.Codigo + QStringLiteral(" | ") + l.Servico;
    // Prefixes what has been built so far. The department text below replaces it all, prefix
    // included.
    if (o.ApenasBaixadas) s = l.NotaFormaPgto + QStringLiteral(" - ") + s;
    if (Por(o, TAgrupamento::PorDepartamento)) s = QStringLiteral("DEPARTAMENTO: ") + l.Departamento;
    return s;
}

// Outside the group case, a specific text needs both grouped products and the cost view. Otherwise
// the generic caption stays, apart from the month below.
QString TituloCusto(const TOpcoes& o, const TLinha& l)
{
    QString s = QStringLiteral("Total Grupo");
    if (Por(o, TAgrupamento::PorGrupo)) s = GrupoTexto(l);
    else if (o.AgruparProdutos && o.VerCusto) {
        if (Por(o, TAgrupamento::PorPedido))
            s = NumeroNota(o, l) +
                (Lab(o) ? QString()
                        : QStringLiteral(" DATA: ") + DiaHora(Entrada(o) ? l.NotaDtEntrada : l.DtVenda, Entrada(o)));
        else if (Por(o, TAgrupamento::PorProduto)) s = l.Codigo + QStringLiteral(" - ") + l.NomeProduto;
        else {
            const auto [rotulo, data] = DiaNota(o, l);
            s = rotulo + DiaHora(data, false);
        }
    }
    // Overwrites the day text that the branch above gave a month group.
    if (Por(o, TAgrupamento::PorMes) && o.AgruparProdutos) s = MesAno(l.Mes, l.Ano);
    return s;
}

// Markup over cost, in percent: cost 80 and sale 100 give 25. A loss is shown as 0, not as
// negative. The cost is tested first, so a row with neither cost nor sale gives 100.
double Lucro(Currency custo, Currency venda)
{
    if (custo <= Currency()) return 100;
    if (venda <= Currency()) return 0;
    const double markup = venda.ToDouble() * 100 / custo.ToDouble() - 100;
    return markup < 0 ? 0 : markup;
}

// The sold amount with taxes, freight, insurance and other expenses added. Juros isn't part of the
// sum, and ValorLinha takes it off where needed.
Currency ValorVenda(const TLinha& l)
{
    return l.VlVendido + l.VlIcmsSubst + l.VlIpi + l.VlFrete + l.VlSeguro + l.VlOutrasDesp;
}

// Sold 100, IPI 5 and Juros 3 give 102, or 105 when the fee is kept or costs are shown.
Currency ValorLinha(const TOpcoes& o, const TLinha& l)
{
    return o.VerCusto || o.ComTaxa ? ValorVenda(l) : ValorVenda(l) - l.Juros;
}

// VlCusto is per unit. Without a quantity the cost is 0.
Currency CustoLinha(const TLinha& l) { return l.VlCusto * Currency(l.Qtde.value_or(0)); }

// ---- Payment breakdown ----

const char* const kPagamentoRotulo[kPagamentos] = {
    "À receber: ", "Dinheiro: ", "Débito: ", "Crédito: ", "Cheque: ", "Depósito: ", "Desconto: "};

// Payments exist only for groups that a note number or a date can identify.
bool TemPagamentos(const TOpcoes& o)
{
    return o.MostrarPgto &&
           (Por(o, TAgrupamento::PorPedido) || Por(o, TAgrupamento::PorDia) || Por(o, TAgrupamento::PorMes));
}

// What is due is the sum of the instalments less everything received, with discounts counted as
// received: instalments of 300, cash 100 with 20 of change and a discount of 50 leave 170.
TConsulta ConsultaPagamentos(const TOpcoes& o, const TLinha& l)
{
    TConsulta c;
    // Called for both R2 and RECEBER, so that the instalments and the receipts cover the same note
    // or period. Both copies share the same parameter names.
    auto condicao = [&o](const QString& r) {
        if (Por(o, TAgrupamento::PorPedido)) return QStringLiteral("%1.NOTA_FISCAL=:pNotaFiscal").arg(r);
        QString s =
            QStringLiteral("extract(year from %1.DT_VENDA)=:pAno and extract(month from %1.DT_VENDA)=:pMes").arg(r);
        if (Por(o, TAgrupamento::PorDia)) s += QStringLiteral(" and extract(day from %1.DT_VENDA)=:pDia").arg(r);
        return s;
    };
    // A null amount counts as 0: a cash row without change still takes its cash off what is due.
    const QString recebido = QStringLiteral(
        "coalesce(RECEBER.VL_REC_DINHEIRO,0)-coalesce(RECEBER.VL_TROCO_DINHEIRO,0)+coalesce(RECEBER.VL_REC_CHEQUE,0)"
        "+coalesce(RECEBER.VL_REC_DEPOSITO,0)+coalesce(RECEBER.VL_REC_BOLETO,0)+coalesce(RECEBER.VL_REC_BANCO,0)"
        "+coalesce(RECEBER.VL_CARTAO_CREDITO,0)+coalesce(RECEBER.VL_DESCONTO,0)");
    // The instalments come from a subquery of their own because they leave out rows with
    // RECEBER_RESTANTE set, while the receipts include them.
    c.Linhas << QStringLiteral("select")
             << QStringLiteral("(select coalesce(sum(R2.VL_PARCELA),0) from RECEBER R2 left join VENDA V2 on "
                               "R2.NOTA_FISCAL=V2.NOTA_FISCAL where R2.RECEBER_RESTANTE is null and R2.STATUS is null "
                               "and V2.EXCLUIDO is null and V2.NOTA_FISCAL>0 and %1)-sum(%2) as APRAZO,")
                    .arg(condicao(QStringLiteral("R2")), recebido)
             << QStringLiteral("coalesce(sum(coalesce(RECEBER.VL_REC_DINHEIRO,0)-coalesce(RECEBER.VL_TROCO_DINHEIRO,0))"
                               ",0) as DINHEIRO,")
             << QStringLiteral("coalesce(sum(RECEBER.VL_REC_BANCO),0) as DEBITO,")
             << QStringLiteral("coalesce(sum(RECEBER.VL_CARTAO_CREDITO),0) as CREDITO,")
             << QStringLiteral("coalesce(sum(RECEBER.VL_REC_CHEQUE),0) as CHEQUE,")
             << QStringLiteral("coalesce(sum(RECEBER.VL_REC_DEPOSITO),0) as DEPOSITO,")
             << QStringLiteral("coalesce(sum(RECEBER.VL_DESCONTO),0) as DESCONTO,")
             << QStringLiteral("coalesce(sum(RECEBER.VL_REC_BOLETO),0) as BOLETO")
             << QStringLiteral("from RECEBER left join VENDA on RECEBER.NOTA_FISCAL=VENDA.NOTA_FISCAL")
             << QStringLiteral("where RECEBER.STATUS is null and VENDA.EXCLUIDO is null and ") +
                    condicao(QStringLiteral("RECEBER"));
    if (Por(o, TAgrupamento::PorPedido)) {
        c.Parametros.emplace_back(QStringLiteral("pNotaFiscal"), l.NotaFiscal.value_or(0));
    } else {
        c.Parametros.emplace_back(QStringLiteral("pAno"), l.Ano);
        c.Parametros.emplace_back(QStringLiteral("pMes"), l.Mes);
        // Bound only when condicao has written :pDia into the text. The two tests must stay alike.
        if (Por(o, TAgrupamento::PorDia)) c.Parametros.emplace_back(QStringLiteral("pDia"), l.Dia);
    }
    return c;
}

// ---- Preparation ----

namespace {

// Called twice per row, for its group and for the whole report, so both are built by the same
// rule.
void Soma(const TOpcoes& o, const TLinha& l, TTotais& t)
{
    ++t.Itens;
    t.Qtde += l.Qtde.value_or(0);
    // The places layout prints VlVendido in its rows, so its total adds the same amount.
    t.Total += LayoutLugares(o) ? l.VlVendido : ValorLinha(o, l);
    t.Custo += CustoLinha(l);
    t.Venda += ValorVenda(l);
    // Any other type, an empty one included, counts as a service.
    const bool produto =
        l.TipoVendaItem == QStringLiteral("PRODUTO") || l.TipoVendaItem == QStringLiteral("PRODUTO SEM CADASTRO");
    (produto ? t.Produtos : t.Servicos) += l.VlVendido;
}

// Turns the sums into texts, so it must run after the last Soma. TPerc is the cost's share of the
// sale: cost 80 of 100 gives 80%. With no sale it is 0, which avoids a division by zero.
void Formata(const TOpcoes& o, TTotais& t)
{
    const bool lab = Lab(o), lugares = LayoutLugares(o);
    t.TItens = Quantidade(double(t.Itens));
    t.TQtde = lugares ? QString() : lab ? Tres(t.Qtde) : Quantidade(t.Qtde);
    // A laboratory counts outputs, so its total is the quantity and not money.
    t.TTotal = lab ? Tres(t.Qtde) : Dinheiro(t.Total);
    t.TCusto = Dinheiro(t.Custo);
    t.TVenda = Dinheiro(t.Venda);
    t.TLucro = Dinheiro(t.Venda - t.Custo);
    // The cost as a share of the sale.
    t.TPerc = Percentual(t.Venda == Currency() ? 0 : t.Custo.ToDouble() * 100 / t.Venda.ToDouble());
    t.TProdutos = Dinheiro(t.Produtos);
    t.TServicos = Dinheiro(t.Servicos);
}

} // namespace

TModelo Prepara(const TOpcoes& o, const TTextos& t, const std::vector<TLinha>& linhas,
                const TBuscaPagamentos& pagamentos)
{
    TModelo m;
    m.Layout = Layout(o);
    m.Cabecalhos = Cabecalhos(o);
    m.Titulo = Titulo(o, t);
    m.Filtro = LinhaFiltro(o, t);
    const bool lugares = m.Layout.Lugares, agregado = ModoAgregado(o);
    m.Linhas.reserve(linhas.size());
    // Points into the caller's vector, which must not change during the loop.
    const TLinha* ultima = nullptr;
    // Completes the open group with texts from its last row. It does nothing before the first row,
    // so an empty input ends with no groups and zero totals.
    auto fecha = [&] {
        if (!ultima || m.Grupos.empty()) return;
        TGrupo& g = m.Grupos.back();
        g.LinhaTotal = LinhaTotal(o, *ultima);
        g.TituloCusto = TituloCusto(o, *ultima);
        Formata(o, g.Totais);
    };
    for (const TLinha& l : linhas) {
        const QString chave = ChaveGrupo(o, l);
        if (m.Grupos.empty() || chave != m.Grupos.back().Chave) {
            // Must run before the new group is added, while the back of the list and ultima still
            // belong to the old one.
            fecha();
            TGrupo g;
            g.Chave = chave;
            g.Titulo = TituloGrupo(o, l);
            g.DtGrupo = m.Layout.PorDia ? Dia(l.DtVenda) : l.DtVenda.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
            g.ClienteGrupo = ClienteGrupo(l);
            if (m.Layout.Endereco) g.Endereco = EnderecoNota(l);
            // The callback may be empty. It runs once per group, with the group's first row, and
            // the results also add up to the report's own breakdown.
            if (m.Layout.Pagamentos && pagamentos) {
                g.Pagamentos = pagamentos(l);
                for (int i = 0; i < kPagamentos; ++i) m.Pagamentos[size_t(i)] += g.Pagamentos[size_t(i)];
            }
            m.Grupos.push_back(std::move(g));
        }
        Soma(o, l, m.Grupos.back().Totais);
        Soma(o, l, m.Geral);
        // Set after the key test, so that fecha still sees the previous row when a group ends.
        ultima = &l;

        TLinhaImpressa p;
        // Index of the group just filled. An index stays right while the vector of groups grows.
        p.Grupo = int(m.Grupos.size()) - 1;
        p.Data = m.Layout.PorDia ? Num(l.Nf) : m.Layout.Laboratorio ? Num(l.Nf) : Dia(l.DtVenda);
        p.Item = TextoItem(o, l);
        p.Qtde = QtdeLinha(o, l);
        if (!lugares) {
            const Currency venda = ValorLinha(o, l), custo = CustoLinha(l);
            const double q = l.Qtde.value_or(0);
            // A unit price when the row is a single item: 30 for 4 units gives 7.50. Aggregated
            // rows, and those without a positive quantity, show the full amount.
            p.Valor = Dinheiro(!agregado && q > 0 ? venda / Currency(q) : venda);
            p.Custo = Dinheiro(custo);
            // In the cost view this column is the profit: sale 100 less cost 80 gives 20.
            p.Total = Dinheiro(o.VerCusto ? ValorVenda(l) - custo : venda);
            p.Lucro = Percentual(Lucro(custo, venda));
        } else {
            p.Total = Dinheiro(l.VlVendido);
        }
        m.Linhas.push_back(std::move(p));
    }
    // No key change follows the last row, so its group is closed here.
    fecha();
    Formata(o, m.Geral);
    return m;
}

} // namespace RelVendaPorGrupo
