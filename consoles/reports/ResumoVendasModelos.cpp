/*
 * Turns the rows of the sales summary's statements into a tree of ticked nodes or the bars of a
 * chart, and applies current costs to the lines that have none. The trees need rows sorted by
 * register or state, because a change of key is what opens or looks up a root. Their ticks go back
 * out as a flat list, from which ResumoVendasSql builds its conditions. MontaGrafico must get the
 * options its statement was built with, since the grouping decides which columns it reads.
 * AplicaCusto reads the keys, has the costs written and logs the run in one transaction.
 */
#include "consoles/reports/ResumoVendasModelos.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DB.h"
#include "platform/data/DBTables.h"
#include "sales/SaleLinesCost.h"

#include <QDateTime>

namespace ResumoVendasModelos {

using ResumoVendasSql::TNoFiltro;

QString Dinheiro(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }

int TArvore::Cidades() const
{
    int n = 0;
    for (const auto& r : Raizes) n += int(r->Filhos.size());
    return n;
}

// Each root goes out just before its own children, because the filter builder ties a level-1 entry
// to the level-0 entry last seen. Register 3 with users 7 and 9 gives (0, 3), (1, 3, 7), (1, 3,
// 9).
std::vector<TNoFiltro> TArvore::Filtro() const
{
    std::vector<TNoFiltro> out;
    for (const auto& r : Raizes) {
        out.push_back({0, r->Dados.Codigo1, r->Dados.Codigo2, r->Marcado});
        for (const auto& f : r->Filhos) out.push_back({1, f->Dados.Codigo1, f->Dados.Codigo2, f->Marcado});
    }
    return out;
}

// Passing a child changes that child alone: the parent's tick is not worked out again. The filters
// allow for this, as they read a root's tick only to learn whether the whole tree is ticked.
void TArvore::Marca(TNo& no, bool marcado)
{
    no.Marcado = marcado;
    for (auto& f : no.Filhos) f->Marcado = marcado;
}

namespace {

// "3" becomes "CAIXA 03" and "123" stays "CAIXA 123", as 2 is a minimum width. A number that is
// not an integer is shown trimmed, as it came.
QString RotuloCaixa(const QString& numero)
{
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    return QStringLiteral("CAIXA ") + (ok ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : numero.trimmed());
}

// Texto holds the total as text, so this has to run again after every change of Dados.Total.
void Rotula(TNo& no) { no.Texto = no.Dados.Rotulo + QStringLiteral(" - R$ ") + Dinheiro(no.Dados.Total); }

} // namespace

// Roots are found again by ECF_CODIGO and users by their code, so a second call on the same tree
// sums into it: 100 from the first pass and 40 from the second leave one node of 140.
void AdicionaCaixas(TArvore& arvore, TDataSet& rows)
{
    TNo* caixa = nullptr;
    QString anterior;
    bool primeira = true;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TField* numero = rows.FieldByName(QStringLiteral("ECF_NRCAIXA"));
        TField* usuario = rows.FieldByName(QStringLiteral("CODIGOUSUARIO"));
        // A row without a register number or a user has no place in the tree, and is left out
        // before it can change the current register.
        if (numero->IsNull() || usuario->IsNull()) continue;
        const int ecf = rows.FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
        // TOTALCAIXA repeats on every user row of the register, so it is taken only where the
        // number changes; taken per row, a register with two users would count twice. The primeira
        // flag covers a first number that is empty, which would equal the initial anterior and
        // leave caixa null.
        if (primeira || numero->AsString() != anterior) {
            primeira = false;
            anterior = numero->AsString();
            const rtl::Currency total = rows.FieldByName(QStringLiteral("TOTALCAIXA"))->AsCurrency();
            caixa = nullptr;
            for (auto& r : arvore.Raizes)
                if (r->Dados.Codigo1.toInt() == ecf) caixa = r.get();
            if (caixa) {
                caixa->Dados.Total += total;
            } else {
                auto no = std::make_unique<TNo>();
                no->Dados = {0, RotuloCaixa(numero->AsString()), ecf, QVariant(), total};
                // The pointer outlives the move below and any later growth of Raizes: the vector
                // moves the unique_ptr, not the node it owns.
                caixa = no.get();
                arvore.Raizes.push_back(std::move(no));
            }
            Rotula(*caixa);
        }
        const int codigo = usuario->AsInteger();
        const rtl::Currency total = rows.FieldByName(QStringLiteral("TOTALUSUARIO"))->AsCurrency();
        TNo* no = nullptr;
        // The search stays inside the current register, so a user who worked at two registers has
        // a node under each.
        for (auto& f : caixa->Filhos)
            if (f->Dados.Codigo2.toInt() == codigo) no = f.get();
        if (no) {
            no->Dados.Total += total;
        } else {
            auto novo = std::make_unique<TNo>();
            novo->Nivel = 1;
            novo->Dados = {1, rows.FieldByName(QStringLiteral("LOGIN"))->AsString(), ecf, codigo, total};
            no = novo.get();
            caixa->Filhos.push_back(std::move(novo));
        }
        Rotula(*no);
    }
}

// No existing node is looked up here, unlike in AdicionaCaixas: the tree must be empty at the
// start, and each row becomes one city. TOTALESTADO is read only on the row that opens the state.
void MontaCidades(TArvore& arvore, TDataSet& rows)
{
    TNo* estado = nullptr;
    QString anterior;
    bool primeira = true;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TField* uf = rows.FieldByName(QStringLiteral("COD_ESTADO"));
        const bool semCidade = rows.FieldByName(QStringLiteral("COD_IBGE"))->IsNull();
        // Rows without a city share the code "-1" and the root "EX"; FiltroCidades later turns a
        // code of 0 or less into an "is null" test.
        const QString codigo = semCidade ? QStringLiteral("-1") : uf->AsString();
        if (primeira || codigo != anterior) {
            primeira = false;
            anterior = codigo;
            auto no = std::make_unique<TNo>();
            const rtl::Currency total = rows.FieldByName(QStringLiteral("TOTALESTADO"))->AsCurrency();
            no->Dados = {0, semCidade ? QStringLiteral("EX") : rows.FieldByName(QStringLiteral("UF"))->AsString(),
                         codigo, QVariant(), total};
            Rotula(*no);
            estado = no.get();
            arvore.Raizes.push_back(std::move(no));
        }
        auto no = std::make_unique<TNo>();
        no->Nivel = 1;
        no->Dados = {
            0, semCidade ? QStringLiteral("Exterior") : rows.FieldByName(QStringLiteral("NOME_MUNICIPIO"))->AsString(),
            codigo, semCidade ? QStringLiteral("-1") : rows.FieldByName(QStringLiteral("COD_IBGE"))->AsString(),
            rows.FieldByName(QStringLiteral("TOTALCIDADE"))->AsCurrency()};
        Rotula(*no);
        estado->Filhos.push_back(std::move(no));
    }
}

namespace {

QString RotuloGrupo(int ag, TField* f)
{
    // Tested before the cases, so that a null sale type reads "Indefinido" and does not fall
    // through to "Balcão".
    if (f->IsNull()) return QStringLiteral("Indefinido");
    const QString v = f->AsString();
    switch (ag) {
    case ResumoVendasSql::agCaixa: return QStringLiteral("Caixa ") + v;
    // The statement's weekday counts from 0 for Sunday, and the name is asked for one higher: 0
    // goes in as 1.
    case ResumoVendasSql::agSemana: return FuncoesU::WeekdayNameByNumber(f->AsInteger() + 1);
    case ResumoVendasSql::agDia: return QStringLiteral("Dia ") + v;
    case ResumoVendasSql::agMes: return FuncoesU::MonthName(f->AsInteger());
    case ResumoVendasSql::agTipoVenda:
        if (v == QLatin1String("S")) return QStringLiteral("Entrega");
        if (v == QLatin1String("I")) return QStringLiteral("iFood");
        if (v == QLatin1String("N")) return QStringLiteral("Mesa");
        return QStringLiteral("Balcão");
    case ResumoVendasSql::agGrupo:
    case ResumoVendasSql::agProduto: return v.left(30);
    default: return v;
    }
}

} // namespace

TGrafico MontaGrafico(const ResumoVendasSql::TOpcoes& o, TDataSet& rows)
{
    using namespace ResumoVendasSql;
    TGrafico g;
    // The same mapping as in Graficos. Receipts asked for by product arrive grouped by register,
    // and are labelled as registers here.
    const int ag = AgrupamentoEfetivo(o.Base, o.Agrupar);
    const bool pagamento = PorPagamento(ag);
    rows.First();
    if (rows.Eof()) return g;
    g.Vazio = false;
    for (; !rows.Eof(); rows.Next()) {
        const rtl::Currency total = rows.FieldByName(QStringLiteral("TOTAL"))->AsCurrency();
        g.Total += total;
        g.Lucro += rows.FieldByName(QStringLiteral("LUCRO"))->AsCurrency();
        // Assigned, not summed: the two amounts come from a one-row table joined to every group,
        // so each row repeats the same figure. Sales charts not split by payment lack both
        // columns, hence FindField.
        if (TField* j = rows.FindField(QStringLiteral("JUROS"))) g.Juros = j->AsCurrency();
        if (TField* d = rows.FindField(QStringLiteral("DESCONTO"))) g.Desconto = d->AsCurrency();
        if (pagamento) {
            static const std::pair<const char*, const char*> columns[] = {{"DINHEIRO", "Dinheiro"},
                                                                          {"CARTAODEBITO", "Débito"},
                                                                          {"CARTAOCREDITO", "Crédito"},
                                                                          {"CHEQUE", "Cheque"},
                                                                          {"CONTRAVALE", "Contra Vale"},
                                                                          {"ONLINE", "Online"},
                                                                          {"DEPOSITO", "Deposito"},
                                                                          {"CREDITOCLIENTE", "Crédito Cliente"},
                                                                          {"BOLETO", "Boleto"},
                                                                          {"PERMUTA", "Permuta"},
                                                                          {"BENS", "Bens"}};
            rtl::Currency pagos;
            for (const auto& [field, label] : columns) {
                const rtl::Currency v = rows.FieldByName(QLatin1String(field))->AsCurrency();
                // Every column counts towards pagos, even one of zero or less that gets no bar.
                pagos += v;
                if (v > rtl::Currency()) g.Barras.push_back({QString::fromUtf8(label), v});
            }
            const rtl::Currency parcelas = rows.FieldByName(QStringLiteral("VALORPARCELA"))->AsCurrency();
            // With a total of 1000, instalments of 900 and 700 paid, "Prazo" gets 200 and "Sem
            // Cobrança" 100. A difference of zero or less adds no bar.
            if (parcelas - pagos > rtl::Currency()) g.Barras.push_back({QStringLiteral("Prazo"), parcelas - pagos});
            if (total - parcelas > rtl::Currency())
                g.Barras.push_back({QStringLiteral("Sem Cobrança"), total - parcelas});
        } else {
            g.Barras.push_back({RotuloGrupo(ag, rows.FieldByName(QStringLiteral("AGRUPAMENTO"))), total});
        }
    }
    if (o.Base == TBase::Venda) {
        // With a total of 0 the share reads 0,00%.
        const rtl::Currency pct = g.Total == rtl::Currency() ? rtl::Currency() : g.Lucro * 100 / g.Total;
        g.Informacao = QStringLiteral("  Lucro R$ ") + Dinheiro(g.Lucro) + QStringLiteral(" (") +
                       rtl::FormatCurr(QStringLiteral("###,##0.00"), pct) + QStringLiteral("%)");
    }
    if (o.Base == TBase::Recebimento || pagamento)
        g.Informacao +=
            QStringLiteral("  Juros R$ ") + Dinheiro(g.Juros) + QStringLiteral("  Desc. R$ ") + Dinheiro(g.Desconto);
    g.EditTotal = QStringLiteral("R$ ") + Dinheiro(g.Total);
    return g;
}

void Prepara(TQuery& q, const ResumoVendasSql::TComando& c)
{
    q.Close();
    q.SQL.Clear();
    for (const QString& line : c.Linhas) q.SQL.Add(line);
    // Values come last, since the parameters are looked up by name in the text just loaded.
    for (const auto& [name, value] : c.Parametros) q.ParamByName(name).SetValue(value);
}

int ContaCorrecaoCusto(TDatabase& db, const ResumoVendasSql::TOpcoes& o)
{
    TQuery q(&db);
    Prepara(q, ResumoVendasSql::CorrecaoCustoContagem(o));
    q.Open();
    // A count without grouping returns one row even when nothing matches, so no Eof test is
    // needed.
    return q.FieldByName(QStringLiteral("LINHAS"))->AsInteger();
}

int AplicaCusto(TDatabase& db, const ResumoVendasSql::TOpcoes& o, int usuario)
{
    TTransactionGuard guard(&db, QStringLiteral("AplicaCusto"));
    // The lines are read here with the report's own filter; the sale lines' routine writes them.
    std::vector<SaleLines::TLineKey> keys;
    {
        TQuery q(&db);
        Prepara(q, ResumoVendasSql::CorrecaoCusto(o));
        q.Open();
        // Read by position: nota_fiscal, then cod_vendaitem, in the order CorrecaoCusto selects
        // them.
        for (; !q.Eof(); q.Next()) keys.push_back({q.Fields(0)->AsInteger(), q.Fields(1)->AsInteger()});
    }
    const int linhas = int(keys.size());
    SaleLines::FillMissingCosts(db, keys);
    const QString periodo = o.Inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                            o.Fim.toString(QStringLiteral("dd/MM/yyyy"));
    // The row is written even when no line was found, with 0 as its last value. It precedes the
    // Commit, so it shares the transaction of the costs it describes.
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_ANTERIOR, "
                              "LOG_ATUAL) VALUES (?, 'APLICAR CUSTO', ?, ?, ?, ?)"),
               {usuario, QDateTime::currentDateTime(), (QStringLiteral("Custo atual aplicado: ") + periodo).left(150),
                periodo.left(100), QString::number(linhas)});
    guard.Commit();
    return linhas;
}

} // namespace ResumoVendasModelos
