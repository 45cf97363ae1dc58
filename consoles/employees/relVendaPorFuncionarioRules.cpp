/*
 * Turns an employee's sales, services, cheques, rentals, expenses and advances into a pay
 * statement. Monta writes one UNION ALL of 29 typed columns, Consulta runs it and reads the rows
 * by position, Prepara makes printed lines, groups and totals from them, and Resumo works out the
 * net pay from the totals. The first column, the line kind, steers the later steps: 1 items, 2
 * cheques, 4 expenses, 5 collections, 6 transport totals, 9 advances, 10 details, O quotes and X
 * excluded documents. LeEmpresa fills the company options and has to run before the statement is
 * built.
 */
#include "consoles/employees/relVendaPorFuncionarioRules.h"

#include "core/Funcoes/IniFiscal.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/win/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <map>

using rtl::Currency;

namespace relVendaPorFuncionarioRules {

namespace {

const QString kCacambas = QStringLiteral("CAÇAMBAS");

// The fixed types of the 29 columns, so every select of the union agrees with the first.
constexpr std::array<const char*, 29> kTipos = {
    "VARCHAR(2)",       "TIMESTAMP",        "VARCHAR(20)",      "VARCHAR(150)",     "VARCHAR(400)",
    "DOUBLE PRECISION", "DOUBLE PRECISION", "DOUBLE PRECISION", "VARCHAR(20)",      "DOUBLE PRECISION",
    "DOUBLE PRECISION", "VARCHAR(20)",      "VARCHAR(60)",      "TIMESTAMP",        "DOUBLE PRECISION",
    "DOUBLE PRECISION", "DOUBLE PRECISION", "VARCHAR(60)",      "VARCHAR(100)",     "VARCHAR(40)",
    "VARCHAR(20)",      "DOUBLE PRECISION", "VARCHAR(1)",       "DOUBLE PRECISION", "VARCHAR(20)",
    "VARCHAR(20)",      "VARCHAR(150)",     "INTEGER",          "INTEGER"};

QStringList Nomes(const TOpcoes& o)
{
    // Columns 6 and 8 trade names with this option, while their positions in the selects stay put.
    // With it on, position 6 is VL_VENDIDO and position 8 is VL_VENDIDO1; with it off, the
    // reverse. Consulta makes the same swap when it reads by position, so the two places have to
    // change together.
    const QString c6 = o.Coluna6Vendido() ? QStringLiteral("VL_VENDIDO") : QStringLiteral("VL_VENDIDO1");
    const QString c8 = o.Coluna6Vendido() ? QStringLiteral("VL_VENDIDO1") : QStringLiteral("VL_VENDIDO");
    return {QStringLiteral("COLUMN1"),
            QStringLiteral("DT_VENDA"),
            QStringLiteral("NF"),
            QStringLiteral("NOME_PRODUTO"),
            QStringLiteral("SERVICO"),
            c6,
            QStringLiteral("QTDE"),
            c8,
            QStringLiteral("BO_MAODEOBRA"),
            QStringLiteral("COMISSAO"),
            QStringLiteral("PC_COMISSAO"),
            QStringLiteral("BO_DESLOCAMENTO"),
            QStringLiteral("TIPOVENDAITEM"),
            QStringLiteral("DT_MOVIMENTO"),
            QStringLiteral("TAXATROCA"),
            QStringLiteral("JUROSTROCA"),
            QStringLiteral("NOVOVALOR"),
            QStringLiteral("NOME_RAZAO"),
            QStringLiteral("NM_FUNCIONARIO"),
            QStringLiteral("COMISSOES_TIPO"),
            QStringLiteral("COMISSOES_NF"),
            QStringLiteral("FICHAS"),
            QStringLiteral("FUNC_BONUS"),
            QStringLiteral("UNITARIO"),
            QStringLiteral("COMISSOES_HRFINAL"),
            QStringLiteral("COMISSOES_HRINICIAL"),
            QStringLiteral("VEICULO"),
            QStringLiteral("LOCACAO_CODIGO"),
            QStringLiteral("REC_CODIGO")};
}

// One select of the union: its 29 values and the rest of its text (FROM, WHERE, GROUP BY).
class TUniao {
public:
    explicit TUniao(const TOpcoes& o) : nomes_(Nomes(o)) {}
    // Whether the selects that follow are listed.
    void Lista(bool on) { lista_ = on; }
    // Appends one select to the statement, or nothing while the list switch is off. Callers can
    // therefore build each part without a condition of their own and leave the choice to the
    // switch.
    void Select(const QStringList& valores, const QStringList& resto)
    {
        if (!lista_) return;
        // The values, kTipos and nomes_ run in parallel, so a select with a column missing or
        // added would shift each later value under the wrong name and type.
        Q_ASSERT(valores.size() == 29);
        QStringList cols;
        // The first column comes out as CAST('1' AS VARCHAR(2)) AS COLUMN1. The three texts go in
        // through a single arg call, so a percent marker inside a value is not replaced by the
        // next argument.
        for (int i = 0; i < 29; ++i)
            cols << QStringLiteral("CAST(%1 AS %2) AS %3").arg(valores[i], QLatin1String(kTipos[size_t(i)]), nomes_[i]);
        // The separator goes in before a select and only when there is text already, so whichever
        // part is listed first starts the statement. ALL keeps equal rows: two identical items on
        // one sale both count.
        if (!linhas_.isEmpty()) linhas_ << QStringLiteral("UNION ALL");
        linhas_ << QStringLiteral("SELECT ") + cols.join(QStringLiteral(",\n  "));
        linhas_ << resto;
    }
    QStringList& Linhas() { return linhas_; }

private:
    QStringList nomes_;
    QStringList linhas_;
    bool lista_ = true;
};

// The parts of the union as the kinds of the user activity filter select them.
enum class TParte { ItensVenda, Fechamentos, Recebimentos, Descontos, Outras, Orcamentos, Exclusoes };

// Decides whether a part of the union is listed. Without a filter, or with nothing ticked in it,
// the ordinary parts are listed and the quotes and exclusions are not. Once something is ticked, a
// part needs its own tick, and the parts under Outras drop out. With just Vendas ticked, for
// example, the sale items and the closing commissions remain, while service orders, cheques,
// rentals and details are gone.
bool Lista(const TOpcoes& o, TParte p)
{
    const bool propria = p == TParte::Orcamentos || p == TParte::Exclusoes;
    if (!o.Atividades || o.Atividades->Nenhuma()) return !propria;
    const TAtividades& a = *o.Atividades;
    switch (p) {
    case TParte::ItensVenda: return a.Vendas || a.ProdutosServicos;
    case TParte::Fechamentos: return a.Vendas;
    case TParte::Recebimentos: return a.Recebimentos;
    case TParte::Descontos: return a.Descontos;
    case TParte::Orcamentos: return a.Orcamentos;
    case TParte::Exclusoes: return a.Exclusoes;
    case TParte::Outras: break;
    }
    return false;
}

// The line kinds of the quotes and the excluded documents: listed, added to no total.
const QString kOrcamento = QStringLiteral("O");
const QString kExclusao = QStringLiteral("X");

// A half-open range: the start counts, the end does not. Monta binds pData2 to midnight of the day
// after the last one, so a record stamped 23:59 on the last day is still inside. The outer
// parentheses let the text be combined with OR and AND.
QString Periodo(const QString& coluna) { return QStringLiteral("(%1 >= :pData1 AND %1 < :pData2)").arg(coluna); }

// Item value without interest, as the sale lines store it.
const QString kValorItem = QStringLiteral("(COALESCE(VI.VL_VENDIDO, 0) - COALESCE(VI.JUROS, 0))");
// An empty NOTA_MESA compares as unknown, not as true, so a null falls through to NF just as a
// zero does.
const QString kNfVenda = QStringLiteral("CASE WHEN V.NOTA_MESA > 0 THEN V.NOTA_MESA ELSE V.NF END");
// Order 123 with letter A gives 123A. Both halves are coalesced because joining a text with a null
// gives null in SQL, which would blank the number whenever the letter is missing.
const QString kOsLetra =
    QStringLiteral("COALESCE(CAST(VI.VENDAITEM_OS AS VARCHAR(12)), '') || COALESCE(VI.VENDAITEM_LETRA, '')");
// Needs the aliases VI and P in the select that uses it. Where PROD_APTO is above zero, the text
// is the word, the service and the size with blanks between, and a missing service or size becomes
// an empty text and does not wipe out the whole description. Other products, and rows without a
// product, show the service alone.
const QString kDescricaoCacamba = QStringLiteral(
    "CASE WHEN P.PROD_APTO > 0 THEN 'CAÇAMBA ' || COALESCE(VI.SERVICO, '') || ' ' || COALESCE(P.PROD_TAMANHO, '') "
    "ELSE VI.SERVICO END");

} // namespace

// A key missing from the settings file reads as an empty text, and an empty text switches its
// feature off: Monta then keeps the exchanged withdrawals, and Titulo uses the ordinary title.
TInstalacao LeInstalacao()
{
    const rtl::TIniFile ini(FuncoesU::InstallationSettingsFileName());
    TInstalacao i;
    i.RetiradasSemTroca = ini.ReadString(QStringLiteral("Comissao"), QStringLiteral("RetiradasSemTroca"), QString());
    i.TituloAtendimento = ini.ReadString(QStringLiteral("Comissao"), QStringLiteral("TituloAtendimento"), QString());
    return i;
}

// Writes the statement part by part and returns it with its parameters. The dates, the employee,
// the client and the vehicle travel as named parameters; the options merely choose between fixed
// pieces of SQL. The conditions come from the small helpers below, and some of them yield an empty
// text, which is removed at the end. Each select has to deliver its values in the order of Nomes.
TConsulta Monta(const TOpcoes& o)
{
    TUniao u(o);
    const bool func = o.TemFuncionario;
    // A complete condition, to be placed after WHERE or AND. When no employee is chosen it still
    // asks for a non-null column, so that records belonging to nobody stay out of the report for
    // all employees.
    auto doFunc = [&](const QString& coluna) {
        return func ? QStringLiteral("%1 = :pFuncionario").arg(coluna) : QStringLiteral("%1 IS NOT NULL").arg(coluna);
    };
    // Unlike doFunc, this one brings its own AND and vanishes when no employee is chosen. It can
    // therefore only follow another condition, never stand directly after WHERE.
    auto soFunc = [&](const QString& coluna) {
        return func ? QStringLiteral("AND %1 = :pFuncionario").arg(coluna) : QString();
    };
    auto doCliente = [&](const QString& coluna) {
        return o.TemCliente ? QStringLiteral("AND %1 = :pCliente").arg(coluna) : QString();
    };
    // Refers to the alias VE, so it belongs only in selects that join CAD_VEIC under that name:
    // the rentals and the detail lines.
    const QString veiculo = o.Veiculo > 0 ? QStringLiteral("AND VE.VEIC_CODIGO = :pVeiculo") : QString();
    // The rate of the item's own employee or the amount of the bonus employee is enough to keep
    // the item.
    const QString comissaoPositiva = QStringLiteral("AND (VI.PC_COMISSAO > 0 OR VI.VL_COMISSAO_BONUS > 0)");
    const QString vendaSaida = QStringLiteral("AND V.BO_ORCAMENTO = 'N' AND V.ENTRADA_SAIDA = 'SAÍDA'");
    // The withdrawals' condition, shared by their count and their detail lines.
    const bool semTroca =
        !o.Instalacao.RetiradasSemTroca.isEmpty() &&
        o.RazaoSocial.left(6).compare(o.Instalacao.RetiradasSemTroca.left(6), Qt::CaseInsensitive) == 0;
    // Uses P.PROD_APTO, so a select with this condition has to join PRODUTOS as P. The extra test
    // on VENDAITEM_TROCOU applies when the first six characters of the company name equal those of
    // the installation setting, ignoring case; an empty setting never matches. The test for
    // excluded documents is not part of it, and both users add their own.
    const QString condRetiradas =
        Periodo("VI.VENDAITEM_DT_RETIRADA") + QStringLiteral(" AND VI.COD_PRODUTO IS NOT NULL AND P.PROD_APTO > 0 ") +
        soFunc("VI.COD_FUNCIONARIO2") + (semTroca ? QStringLiteral(" AND VI.VENDAITEM_TROCOU IS NULL") : QString());

    // The same test as in Lista: a filter with nothing ticked counts as no filter.
    const bool filtrado = o.Atividades && !o.Atividades->Nenhuma();
    // "Produtos/Servios" without "Vendas": the items of those two kinds only.
    const QString soProdutosServicos = filtrado && !o.Atividades->Vendas
                                           ? QStringLiteral("AND VI.TIPOVENDAITEM IN ('PRODUTO', 'SERVIÇO')")
                                           : QString();

    // 1. Sale items.
    u.Lista(Lista(o, TParte::ItensVenda));
    // The employee is joined through either of two columns. An item with a different main and
    // bonus employee therefore gives two rows, one for each, unless a later condition picks one of
    // them.
    const QString juncaoItens = QStringLiteral("JOIN CLIENTES C ON C.COD_CLIENTE = V.COD_CLIENTE\n"
                                               "JOIN VENDAITEM VI ON VI.NOTA_FISCAL = V.NOTA_FISCAL\n"
                                               "JOIN FUNCIONARIO F ON (F.COD_FUNCIONARIO = VI.COD_FUNCIONARIO OR "
                                               "F.COD_FUNCIONARIO = VI.COD_FUNCIONARIO_BONUS)\n"
                                               "LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = VI.COD_PRODUTO");
    // With an employee chosen, the item has to be theirs, or theirs as bonus employee with a bonus
    // amount or tokens on an item that is not cancelled. The last condition pins F to the same
    // person; without it, the OR in the join would also return the row of the item's other
    // employee, and the item would be counted twice.
    const QString funcItens =
        func
            ? QStringLiteral("AND (VI.COD_FUNCIONARIO = :pFuncionario OR (VI.COD_FUNCIONARIO_BONUS = :pFuncionario AND "
                             "VI.QTDECANCELADA IS NULL AND (VI.VL_COMISSAO_BONUS > 0 OR VI.FICHAS > 0))) AND "
                             "F.COD_FUNCIONARIO = :pFuncionario")
            : QStringLiteral("AND VI.COD_FUNCIONARIO IS NOT NULL");
    // The amount and the percentage are chosen by the same test, here and in pcItem, so that they
    // belong together. An item with 12.00 of bonus at 3 % and 20.00 of its own at 5 % shows 12.00
    // and 3.
    const QString comissaoItem =
        QStringLiteral("CASE WHEN VI.VL_COMISSAO_BONUS > 0 THEN VI.VL_COMISSAO_BONUS ELSE VI.COMISSAO END");
    const QString pcItem =
        QStringLiteral("CASE WHEN VI.VL_COMISSAO_BONUS > 0 THEN VI.PC_COMISSAO_BONUS ELSE VI.PC_COMISSAO END");
    if (o.Agrupar) {
        // One row per date, document, client and employee, with the item values and commissions
        // added up. The percentage is worked back from the sums: 15.00 on 300.00 gives 5. NULLIF
        // turns a zero sum into null, so the division gives null and not an error. GROUP BY names
        // the columns by position and leaves out 6, 10 and 11, the sums, so moving a column means
        // renumbering it. For a container firm the extra test contradicts the one for outgoing
        // sales, and the select gives no rows.
        u.Select({"'1'",
                  "V.DT_VENDA",
                  "V.NF",
                  "''",
                  "''",
                  "SUM(VI.VL_VENDIDO)",
                  "0",
                  "0",
                  "''",
                  "SUM(VI.COMISSAO)",
                  "SUM(VI.COMISSAO) * 100 / NULLIF(SUM(VI.VL_VENDIDO), 0)",
                  "''",
                  "'PRODUTO'",
                  "NULL",
                  "0",
                  "0",
                  "0",
                  "C.NOME_RAZAO",
                  "F.NM_FUNCIONARIO",
                  "''",
                  "''",
                  "NULL",
                  "''",
                  "NULL",
                  "''",
                  "''",
                  "NULL",
                  "NULL",
                  "NULL"},
                 {QStringLiteral("FROM VENDA V"), juncaoItens,
                  QStringLiteral("WHERE V.EXCLUIDO IS NULL AND VI.QTDECANCELADA IS NULL AND ") + Periodo("V.DT_VENDA"),
                  vendaSaida, comissaoPositiva, soFunc("F.COD_FUNCIONARIO"), soProdutosServicos,
                  o.Cacambas() ? QStringLiteral("AND V.ENTRADA_SAIDA = 'IGNORAR'") : QString(),
                  QStringLiteral(
                      "GROUP BY 1, 2, 3, 4, 5, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, "
                      "27, 28, 29")});
    } else {
        const bool rec = o.PorRecebimento;
        // By receipt: the received amount without interest, and in place of the commission the
        // sale's value, over which the instalment is shared by item.
        const QString recebido = QStringLiteral(
            "((COALESCE(R.VL_REC_DINHEIRO, 0) + COALESCE(R.VL_REC_CHEQUE, 0) + COALESCE(R.VL_REC_BANCO, 0)) - "
            "(COALESCE(R.VL_TROCO_DINHEIRO, 0) + COALESCE(R.VL_TROCO_CHEQUE, 0) + COALESCE(R.VL_TROCO_BANCO, 0)) - "
            "COALESCE(R.VL_JUROS, 0))");
        // The value of the whole sale, without interest and cancelled items, looked up for each
        // row. The inner table has its own alias X so that the sum runs over all the items of the
        // sale and not just the item of the current row.
        const QString valorVenda = QStringLiteral(
            "(SELECT SUM(COALESCE(X.VL_VENDIDO, 0) - COALESCE(X.JUROS, 0)) FROM VENDAITEM X WHERE X.NOTA_FISCAL = "
            "V.NOTA_FISCAL AND X.QTDECANCELADA IS NULL)");
        // By receipt the rows start from RECEBER, and each instalment appears once for each item
        // of its sale, all with the same REC_CODIGO; Prepara folds them back into one line. The
        // period then applies to the payment date and not to the sale date. The joins after VENDA
        // are inner ones, so a receipt without a sale drops out here. MostrarZeradas lifts the
        // condition that the item must carry a commission.
        u.Select({"'1'",
                  "V.DT_VENDA",
                  kNfVenda,
                  "P.NOME_PRODUTO",
                  "VI.SERVICO",
                  kValorItem,
                  "VI.QTDE",
                  rec ? recebido : kValorItem,
                  "VI.BO_MAODEOBRA",
                  rec ? valorVenda : comissaoItem,
                  rec ? QStringLiteral("COALESCE(VI.PC_COMISSAO, 0)") : pcItem,
                  "VI.BO_DESLOCAMENTO",
                  "VI.TIPOVENDAITEM",
                  rec ? QStringLiteral("R.DT_PGTO") : QStringLiteral("V.DT_VENDA"),
                  "0",
                  "0",
                  "0",
                  "C.NOME_RAZAO",
                  "F.NM_FUNCIONARIO",
                  "''",
                  "''",
                  "VI.FICHAS",
                  "F.FUNC_BONUS",
                  "0",
                  "'00:00'",
                  "'00:00'",
                  "NULL",
                  rec ? QStringLiteral("R.LOCACAO_CODIGO") : QStringLiteral("NULL"),
                  rec ? QStringLiteral("R.REC_CODIGO") : QStringLiteral("NULL")},
                 {rec ? QStringLiteral("FROM RECEBER R\nLEFT JOIN VENDA V ON V.NOTA_FISCAL = R.NOTA_FISCAL")
                      : QStringLiteral("FROM VENDA V"),
                  juncaoItens, QStringLiteral("WHERE V.EXCLUIDO IS NULL AND VI.QTDECANCELADA IS NULL"), funcItens,
                  doCliente("V.COD_CLIENTE"),
                  QStringLiteral("AND ") + Periodo(rec ? QStringLiteral("R.DT_PGTO") : QStringLiteral("V.DT_VENDA")),
                  rec ? QStringLiteral("AND R.USUARIO_EXCLUIU IS NULL") : QString(), vendaSaida, soProdutosServicos,
                  o.MostrarZeradas ? QString() : comissaoPositiva});
    }

    // 2 and 3. Referral and closing commissions.
    u.Lista(Lista(o, TParte::Fechamentos));
    // Both commissions are stored on the sale in columns of the same layout, so one select serves
    // twice with other column names. The employee is joined by an inner join on the column in
    // question, which leaves out sales where it is empty, and the amount has to be above zero.
    for (const auto& [coluna, vl, pc, rotulo] :
         {std::tuple{"FUNC_COMISSAO_INDICACAO", "FUNC_VL_INDICACAO", "FUNC_PC_INDICACAO", "COMISSÃO INDICAÇÃO"},
          std::tuple{"FUNC_COMISSAO_VENDA", "FUNC_VL_VENDA", "FUNC_PC_VENDA", "COMISSÃO VENDA"}}) {
        // Quoted here as an SQL literal, as it fills both the product name and the service column.
        // The label is a narrow UTF-8 text with accents, hence the explicit conversion.
        const QString r = QStringLiteral("'%1'").arg(QString::fromUtf8(rotulo));
        u.Select({"'1'",
                  "V.DT_VENDA",
                  kNfVenda,
                  r,
                  r,
                  "V.TOTAL_LIQUIDO",
                  "1",
                  "V.TOTAL_LIQUIDO",
                  "''",
                  QStringLiteral("V.%1").arg(QLatin1String(vl)),
                  QStringLiteral("V.%1").arg(QLatin1String(pc)),
                  "''",
                  "'PRODUTO'",
                  "V.DT_VENDA",
                  "0",
                  "0",
                  "0",
                  "C.NOME_RAZAO",
                  "F.NM_FUNCIONARIO",
                  "''",
                  "''",
                  "0",
                  "'0'",
                  "0",
                  "'00:00'",
                  "'00:00'",
                  "NULL",
                  "NULL",
                  "NULL"},
                 {QStringLiteral("FROM VENDA V"), QStringLiteral("JOIN CLIENTES C ON C.COD_CLIENTE = V.COD_CLIENTE"),
                  QStringLiteral("JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = V.%1").arg(QLatin1String(coluna)),
                  QStringLiteral("WHERE V.EXCLUIDO IS NULL ") + soFunc(QStringLiteral("V.") + QLatin1String(coluna)),
                  QStringLiteral("AND ") + Periodo("V.DT_VENDA"), vendaSaida,
                  QStringLiteral("AND V.%1 > 0").arg(QLatin1String(vl))});
    }

    u.Lista(Lista(o, TParte::Outras));
    // 4. Service-order items. By receipt the commission is the item's own: the instalment number
    // is no amount.
    {
        const bool rec = o.PorRecebimento;
        // The labour and travel columns carry the document number here. It equals neither S nor N,
        // so Prepara classes these lines by TIPO_SERVICO alone. REC_CODIGO stays null even by
        // receipt, so the rows are not folded into instalments: each prints with its own
        // commission. The condition on R.DT_PGTO also removes the orders for which the left join
        // found no receipt.
        u.Select({"'1'",
                  "O.DT_SAIDA",
                  "O.NF",
                  "P.NOME_PRODUTO",
                  "OI.DESCRICAO",
                  "OI.VALOR",
                  "OI.QUANTIDADE",
                  "OI.VALOR",
                  "O.NF",
                  "OI.COMISSAO",
                  "OI.PC_COMISSAO",
                  "O.NF",
                  "OI.TIPO_SERVICO",
                  rec ? QStringLiteral("R.DT_PGTO") : QStringLiteral("O.DT_SAIDA"),
                  "0",
                  "0",
                  "0",
                  "C.NOME_RAZAO",
                  "F.NM_FUNCIONARIO",
                  "''",
                  "''",
                  "NULL",
                  "NULL",
                  "NULL",
                  "NULL",
                  "NULL",
                  "NULL",
                  rec ? QStringLiteral("R.LOCACAO_CODIGO") : QStringLiteral("NULL"),
                  "NULL"},
                 {QStringLiteral("FROM OS O"),
                  rec ? QStringLiteral("LEFT JOIN RECEBER R ON R.NR_OS = O.NR_OS") : QString(),
                  QStringLiteral("LEFT JOIN CLIENTES C ON C.COD_CLIENTE = O.COD_CLIENTE"),
                  QStringLiteral("LEFT JOIN OSITEM OI ON OI.NR_OS = O.NR_OS"),
                  QStringLiteral("LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = OI.COD_PRODUTO"),
                  QStringLiteral("LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = OI.COD_FUNCIONARIO"),
                  QStringLiteral("WHERE ") + doFunc("OI.COD_FUNCIONARIO"), doCliente("O.COD_CLIENTE"),
                  QStringLiteral("AND O.NF > 0"),
                  rec ? QStringLiteral("AND ") + Periodo("R.DT_PGTO") + QStringLiteral(" AND R.USUARIO_EXCLUIU IS NULL")
                      : QStringLiteral("AND ") + Periodo("O.DT_SAIDA")});
    }

    // 5. Collections: one line per received instalment.
    u.Lista(Lista(o, TParte::Recebimentos));
    // The amount is what came in by all means of payment less the change given: 100.00 in cash and
    // 50.00 by card with 10.00 of change make 140.00. Interest stays in, unlike in the received
    // amount of part 1. The date column holds the payment with its time, which Descricao prints.
    // The document is the rental's order, or else the smallest order text among the sale's items.
    // Receipts without a sale are kept, those of an excluded sale are not.
    u.Select({"'5'",
              "R.DT_PGTO",
              "CASE WHEN R.LOCACAO_CODIGO > 0 THEN L.LOCACAO_OS ELSE (SELECT MIN(COALESCE(CAST(X.VENDAITEM_OS AS "
              "VARCHAR(12)), '') "
              "|| COALESCE(X.VENDAITEM_LETRA, '')) FROM VENDAITEM X WHERE X.NOTA_FISCAL = R.NOTA_FISCAL) END",
              "R.DESCRICAO",
              "R.DESCRICAO",
              "COALESCE(R.VL_REC_DINHEIRO, 0) + COALESCE(R.VL_REC_CHEQUE, 0) + COALESCE(R.VL_REC_BANCO, 0) + "
              "COALESCE(R.VL_REC_DEPOSITO, 0) + COALESCE(R.VL_REC_BOLETO, 0) + COALESCE(R.VL_REC_CREDCLI, 0) + "
              "COALESCE(R.VL_CARTAO_CREDITO, 0) - COALESCE(R.VL_TROCO_DINHEIRO, 0) - COALESCE(R.VL_TROCO_CHEQUE, 0) - "
              "COALESCE(R.VL_TROCO_BANCO, 0) - COALESCE(R.VL_TROCO_CREDITO, 0)",
              "1",
              "0",
              "'N'",
              "R.VL_COMISSAO",
              "R.PC_COMISSAO",
              "'N'",
              "'RECEBIMENTO'",
              "R.DT_PGTO",
              "0",
              "0",
              "0",
              "C.NOME_RAZAO",
              "F.NM_FUNCIONARIO",
              "'COBRANÇAS'",
              "'S'",
              "(SELECT MIN(X.FICHAS) FROM VENDAITEM X WHERE X.NOTA_FISCAL = R.NOTA_FISCAL)",
              "F.FUNC_BONUS",
              "NULL",
              "NULL",
              "NULL",
              "NULL",
              "R.LOCACAO_CODIGO",
              "NULL"},
             {QStringLiteral("FROM RECEBER R"),
              QStringLiteral("LEFT JOIN CAD_LOCACAO L ON L.LOCACAO_CODIGO = R.LOCACAO_CODIGO"),
              QStringLiteral("LEFT JOIN VENDA V ON V.NOTA_FISCAL = R.NOTA_FISCAL"),
              QStringLiteral("LEFT JOIN CLIENTES C ON C.COD_CLIENTE = R.COD_CLIENTE"),
              QStringLiteral("LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = R.COD_COBRADOR"),
              QStringLiteral("WHERE ") + doFunc("R.COD_COBRADOR"), doCliente("R.COD_CLIENTE"),
              QStringLiteral("AND R.USUARIO_EXCLUIU IS NULL AND (V.EXCLUIDO IS NULL OR V.EXCLUIDO = '')"),
              QStringLiteral("AND ") + Periodo("R.DT_PGTO")});

    // 6. Transport totals of a container firm.
    u.Lista(Lista(o, TParte::Outras));
    if (o.Cacambas()) {
        // Gives a single row, because RDB$DATABASE is Firebird's system table with exactly one
        // record. Counts and rates are subselects inside that row, so a kind of transport with no
        // movement still prints, with a count of zero.
        auto total = [&](const QString& rotulo, const QString& taxa6, const QString& taxaComissao,
                         const QString& contagem) {
            u.Select({"'6'", "NULL", "NULL", rotulo, "''", taxa6, contagem, "0",  "'N'", taxaComissao,
                      "0",   "'N'",  rotulo, "NULL", "0",  "0",   "0",      "''", "''",  "''",
                      "''",  "0",    "''",   "0",    "''", "''",  "NULL",   "0",  "NULL"},
                     {QStringLiteral("FROM RDB$DATABASE")});
        };
        // MAX reduces the subselect to one value, as a column expression requires. With an
        // employee chosen it is that person's own rate; for all employees it is the highest rate
        // on file. A missing rate becomes 0.
        auto taxaDe = [&](const char* coluna) {
            return QStringLiteral("COALESCE((SELECT MAX(FX.%1) FROM FUNCIONARIO FX%2), 0)")
                .arg(QLatin1String(coluna),
                     func ? QStringLiteral(" WHERE FX.COD_FUNCIONARIO = :pFuncionario") : QString());
        };
        // Adds two counts, the delivered items and the partial deliveries. The conditions on the
        // items are those of the DETALHE ENTREGAS lines further down, apart from the vehicle, so a
        // change to one belongs in the other too. Items with a differentiated commission are left
        // out because they have a total of their own.
        total(
            QStringLiteral("'ENTREGAS'"), taxaDe("VL_ENTREGA"), taxaDe("VL_ENTREGA"),
            QStringLiteral("(SELECT COUNT(*) FROM VENDAITEM VI JOIN VENDA V ON V.NOTA_FISCAL = VI.NOTA_FISCAL WHERE ") +
                Periodo("VI.HORA_ENTREGOU") +
                QStringLiteral(
                    " AND VI.COD_PRODUTO IS NOT NULL AND VI.VENDAITEM_VAZIA IS NULL AND VI.VENDAITEM_REF_COMBINADA IS "
                    "NULL AND VI.TPCOMISSAO_CODIGO IS NULL AND V.EXCLUIDO IS NULL ") +
                soFunc("VI.COD_FUNCIONARIO") + QStringLiteral(") + (SELECT COUNT(*) FROM CAD_ENTREGAPARC E WHERE ") +
                Periodo("E.ENTREGAPARC_DTENTREGA") + QStringLiteral(" AND ") + doFunc("E.COD_FUNCIONARIO") +
                QStringLiteral(")"));
        total(QStringLiteral("'RETIRADAS'"), taxaDe("VL_RETIRADA"), taxaDe("VL_RETIRADA"),
              QStringLiteral("(SELECT COUNT(*) FROM VENDAITEM VI JOIN VENDA V ON V.NOTA_FISCAL = VI.NOTA_FISCAL LEFT "
                             "JOIN PRODUTOS P "
                             "ON P.COD_PRODUTO = VI.COD_PRODUTO WHERE ") +
                  condRetiradas + QStringLiteral(" AND V.EXCLUIDO IS NULL)"));
        // A filled VENDAITEM_REF_COMBINADA marks an exchange, and the deliveries ask for it to be
        // null, so one item is never counted in both totals.
        const QString condTrocas =
            Periodo("VI.INICIO") +
            QStringLiteral(" AND VI.COD_PRODUTO IS NOT NULL AND VI.VENDAITEM_REF_COMBINADA IS NOT NULL ") +
            soFunc("VI.COD_FUNCIONARIO");
        total(
            QStringLiteral("'TROCAS'"), taxaDe("VL_RETIRADA"), taxaDe("VL_TROCA"),
            QStringLiteral("(SELECT COUNT(*) FROM VENDAITEM VI JOIN VENDA V ON V.NOTA_FISCAL = VI.NOTA_FISCAL WHERE ") +
                condTrocas + QStringLiteral(" AND V.EXCLUIDO IS NULL)"));
        // One row for each description of a differentiated commission, with the number of items.
        // GROUP BY skips columns 6, 7 and 10; the rate is in two of them and so needs MAX,
        // although it comes from the type's own record.
        u.Select(
            {"'6'",
             "NULL",
             "NULL",
             "T.TPCOMISSAO_DESCRICAO",
             "''",
             "MAX(T.TPCOMISSAO_VL)",
             "COUNT(*)",
             "0",
             "'N'",
             "MAX(T.TPCOMISSAO_VL)",
             "0",
             "'N'",
             "T.TPCOMISSAO_DESCRICAO",
             "NULL",
             "0",
             "0",
             "0",
             "''",
             "''",
             "''",
             "''",
             "0",
             "''",
             "0",
             "''",
             "''",
             "NULL",
             "0",
             "NULL"},
            {QStringLiteral("FROM VENDAITEM VI JOIN VENDA V ON V.NOTA_FISCAL = VI.NOTA_FISCAL"),
             QStringLiteral("JOIN CAD_TPCOMISSAO T ON T.TPCOMISSAO_CODIGO = VI.TPCOMISSAO_CODIGO"),
             QStringLiteral("WHERE ") + Periodo("VI.INICIO"),
             QStringLiteral(
                 "AND VI.COD_PRODUTO IS NOT NULL AND VI.VENDAITEM_VAZIA IS NULL AND VI.VENDAITEM_REF_COMBINADA IS NULL "
                 "AND VI.TPCOMISSAO_CODIGO > 0 AND V.EXCLUIDO IS NULL"),
             soFunc("VI.COD_FUNCIONARIO"),
             QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, "
                            "21, 22, 23, 24, 25, 26, 27, 28, 29")});
    }

    // 7 and 8. Cheques of the first and of the second employee.
    {
        // The date that is shown and sorted by, chosen apart from the one that is filtered by: a
        // report can select by issue date and still be ordered by due date. The two cheque selects
        // are listed under the switch set before part 6.
        const QString data = o.OrdenarVencimento ? QStringLiteral("CH.DT_PREDATADO") : QStringLiteral("CH.DT_EMISSAO");
        // Without the due date option, a cheque comes in by its issue date or, if it was returned,
        // by the date of its movement. One issued last month and returned in this one therefore
        // shows up in this month's statement too. The outer parentheses keep the OR from undoing
        // the conditions on employee, client and exclusion before it.
        const QString filtro =
            o.FiltrarVencimento
                ? QStringLiteral("AND (") + Periodo("CH.DT_PREDATADO") + QStringLiteral(" OR ") +
                      Periodo("CH.DT_MOVIMENTO") + QStringLiteral(")")
                : QStringLiteral("AND (") + Periodo("CH.DT_EMISSAO") +
                      QStringLiteral(" OR (CH.STATUS IN ('VOLTOU 1(UMA) VEZ', 'VOLTOU 2(DUAS) VEZES') AND ") +
                      Periodo("CH.DT_MOVIMENTO") + QStringLiteral("))");
        // The second pass reads the columns with the suffix 2. A cheque shared by two employees
        // gives two rows, each with its own commission and percentage.
        for (int segundo = 0; segundo < 2; ++segundo) {
            const QString suf = segundo ? QStringLiteral("2") : QString();
            // The status goes into the product name, where Prepara and Descricao look for returned
            // cheques, and the client's name into the service column. In the first pass the client
            // column carries SN_COMPENSADO instead, and Prepara reads its S or N in receipt mode.
            // Moving either value breaks the red lines.
            u.Select({"'2'",
                      data,
                      "CH.NR_CHEQUE",
                      "CH.STATUS",
                      "C.NOME_RAZAO",
                      "CH.VL_CHEQUE",
                      "1",
                      "CH.VL_CHEQUE",
                      "''",
                      QStringLiteral("CH.VL_COMISSAO") + suf,
                      QStringLiteral("CH.PC_COMISSAO") + suf,
                      "''",
                      "'CHEQUE'",
                      "CH.DT_MOVIMENTO",
                      "CH.CHEQ_TX_JUROS_TROCA",
                      "CH.CHEQ_VL_JUROS",
                      "CH.CHEQ_VL_RECEBIDO",
                      segundo ? QStringLiteral("C.NOME_RAZAO") : QStringLiteral("CH.SN_COMPENSADO"),
                      "F.NM_FUNCIONARIO",
                      "''",
                      "''",
                      "NULL",
                      "NULL",
                      "NULL",
                      "NULL",
                      "NULL",
                      "NULL",
                      "0",
                      "NULL"},
                     {QStringLiteral("FROM CHEQUES CH"),
                      QStringLiteral("LEFT JOIN CLIENTES C ON C.COD_CLIENTE = CH.COD_CLIENTE"),
                      QStringLiteral("LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = CH.COD_FUNCIONARIO") + suf,
                      QStringLiteral("WHERE ") + doFunc(QStringLiteral("CH.COD_FUNCIONARIO") + suf),
                      doCliente("CH.COD_CLIENTE"), QStringLiteral("AND CH.USUARIO_EXCLUIU IS NULL"), filtro});
        }
    }

    // 9. Expenses and extra payments; the activity filter's "Descontos" lists those to deduct.
    u.Lista(Lista(o, TParte::Descontos));
    // The total is both value and commission. A paid record gets the type SIM in place of PAGAR or
    // DESCONTAR, and Prepara handles that type separately. The tokens column carries the record's
    // code, the key by which LeDespesa searches. The test for unpaid records names null
    // explicitly, since null <> 'SIM' is not true in SQL and would hide records never marked.
    // Times are cut to five characters, as in 08:30.
    u.Select(
        {"'4'",
         "K.COMISSOES_DT_COMISSAO",
         "'0'",
         "''",
         "K.COMISSOES_DESCRICAO",
         "K.COMISSOES_VL_TOTAL",
         "K.COMISSOES_QTDE",
         "K.COMISSOES_VL_TOTAL",
         "''",
         "K.COMISSOES_VL_TOTAL",
         "0",
         "''",
         "K.COMISSOES_TP_COMISSAO",
         "K.COMISSOES_DT_COMISSAO",
         "0",
         "0",
         "0",
         "''",
         "F.NM_FUNCIONARIO",
         "CASE WHEN K.COMISSOES_PAGO = 'SIM' THEN 'SIM' ELSE K.COMISSOES_TIPO END",
         "K.COMISSOES_NF",
         "K.COMISSOES_CODIGO",
         "F.FUNC_BONUS",
         "K.COMISSOES_VL_UNITARIO",
         "SUBSTRING(CAST(K.COMISSOES_HRFINAL AS VARCHAR(20)) FROM 1 FOR 5)",
         "SUBSTRING(CAST(K.COMISSOES_HRINICIAL AS VARCHAR(20)) FROM 1 FOR 5)",
         "NULL",
         "0",
         "NULL"},
        {QStringLiteral("FROM CAD_COMISSOES K"),
         QStringLiteral("LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = K.COMISSOES_COD_FUNCIONARIO"),
         QStringLiteral("WHERE ") + doFunc("K.COMISSOES_COD_FUNCIONARIO"),
         QStringLiteral("AND ") + Periodo("K.COMISSOES_DT_COMISSAO"),
         o.MostrarPagas ? QString() : QStringLiteral("AND (K.COMISSOES_PAGO IS NULL OR K.COMISSOES_PAGO <> 'SIM')"),
         filtrado ? QStringLiteral("AND (K.COMISSOES_TIPO = 'DESCONTAR' OR K.COMISSOES_PAGO = 'SIM')") : QString()});

    // 10 and 11. Rental items as operator and as seller.
    u.Lista(Lista(o, TParte::Outras));
    // The first pass lists the items for the operator, the second for the seller, with the
    // matching employee, commission and percentage columns. One rental item can appear in both,
    // once for each role.
    for (int vendedor = 0; vendedor < 2; ++vendedor) {
        const QString ultimo =
            vendedor ? QStringLiteral("LI.LOCACAOITEM_TOTALVALOR")
                     : QStringLiteral("CASE WHEN LI.LOCACAOITEM_TOTALVALOR > 0 THEN LI.LOCACAOITEM_TOTALVALOR "
                                      "ELSE COALESCE(LI.LOCACAOITEM_SAIDAVALOR, 0) - "
                                      "COALESCE(LI.LOCACAOITEM_ENTRADAVALOR, 0) END");
        // Text for one end of a rental, by its type: a date with day and month padded to two
        // digits for a daily rental, hours and minutes for an hourly one, and otherwise a meter
        // value with a decimal comma. An empty meter value gives 0,00, the text by which Descricao
        // knows that there is no end value.
        auto marca = [](const char* lado) {
            const QString d = QStringLiteral("LI.LOCACAOITEM_%1DATA").arg(QLatin1String(lado));
            return QStringLiteral(
                       "CASE LI.LOCACAOITEM_TIPO WHEN 'DIÁRIA' THEN LPAD(CAST(EXTRACT(DAY FROM %1) AS VARCHAR(2)), 2, "
                       "'0') "
                       "|| '/' || LPAD(CAST(EXTRACT(MONTH FROM %1) AS VARCHAR(2)), 2, '0') || '/' || "
                       "CAST(EXTRACT(YEAR FROM %1) AS VARCHAR(4)) WHEN 'HORA' THEN "
                       "SUBSTRING(CAST(LI.LOCACAOITEM_%2HORA "
                       "AS VARCHAR(20)) FROM 1 FOR 5) ELSE REPLACE(CAST(CAST(COALESCE(LI.LOCACAOITEM_%2VALOR, 0) AS "
                       "NUMERIC(18, 2)) AS VARCHAR(30)), '.', ',') END")
                .arg(d, QLatin1String(lado));
        };
        // The description is the first one found of product name, plate and model; NULLIF makes a
        // blank plate count as missing. The end text comes from ENTRADA and the start text from
        // SAIDA, since the item goes out first and comes back later. The seller's rows get the
        // type VENDEDOR, which puts them in a group of their own; as PalavraLocacao does not know
        // that word, their values are printed.
        u.Select(
            {"'1'",
             "LI.LOCACAOITEM_DATA",
             "L.LOCACAO_OS",
             "''",
             "COALESCE(P.NOME_PRODUTO, NULLIF(VE.VEIC_PLACA, ''), VE.VEIC_MODELO, '')",
             "LI.LOCACAOITEM_VLTOTAL",
             QStringLiteral("CASE LI.LOCACAOITEM_TIPO WHEN 'PRODUTO' THEN LI.LOCAOITEM_QTDECARGAS WHEN 'HORA' THEN "
                            "LI.LOCACAOITEM_TOTALHORADECIMAL WHEN 'DIÁRIA' THEN LI.LOCACAOITEM_TOTALDIARIA ELSE %1 END")
                 .arg(ultimo),
             "LI.LOCACAOITEM_VLTOTAL",
             "''",
             vendedor ? QStringLiteral("LI.LOCACAOITEM_VLCOMISSAOVENDEDOR")
                      : QStringLiteral("LI.LOCACAOITEM_VLCOMISSAO"),
             vendedor ? QStringLiteral("LI.LOCACAOITEM_PCCOMISSAOVENDEDOR")
                      : QStringLiteral("LI.LOCACAOITEM_PCCOMISSAO"),
             "''",
             "'SERVIÇO'",
             "L.LOCACAO_DATA",
             "0",
             "0",
             "0",
             "C.NOME_RAZAO",
             "F.NM_FUNCIONARIO",
             vendedor ? QStringLiteral("'VENDEDOR'") : QStringLiteral("LI.LOCACAOITEM_TIPO"),
             "L.LOCACAO_OS",
             "NULL",
             "NULL",
             "LI.LOCACAOITEM_VLUNITARIO",
             marca("ENTRADA"),
             marca("SAIDA"),
             "VE.VEIC_DESCRICAO",
             "L.LOCACAO_CODIGO",
             "NULL"},
            {QStringLiteral("FROM CAD_LOCACAOITEM LI"),
             QStringLiteral("LEFT JOIN CAD_LOCACAO L ON L.LOCACAO_CODIGO = LI.LOCACAO_CODIGO"),
             QStringLiteral("LEFT JOIN CLIENTES C ON C.COD_CLIENTE = L.COD_CLIENTE"),
             QStringLiteral("LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = LI.COD_PRODUTO"),
             QStringLiteral("LEFT JOIN CAD_VEIC VE ON VE.VEIC_CODIGO = LI.VEIC_CODIGO"),
             QStringLiteral("LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = LI.%1")
                 .arg(vendedor ? QStringLiteral("COD_VENDEDOR") : QStringLiteral("COD_FUNCIONARIO")),
             QStringLiteral("WHERE ") +
                 doFunc(vendedor ? QStringLiteral("LI.COD_VENDEDOR") : QStringLiteral("LI.COD_FUNCIONARIO")),
             QStringLiteral("AND ") + Periodo("LI.LOCACAOITEM_DATA"), veiculo});
    }

    // 12 and 13. Delivery details and differentiated commissions.
    auto detalhe = [&](const QString& data, const QString& nf, const QString& servico, const QString& taxa,
                       const QString& tipo, const QStringList& resto) {
        // Shared shape of the detail lines, which have kind 10. Column 6 is the rate paid for the
        // event, and Prepara takes that value as the line's commission; the quantity is a fixed 1.
        // The select relies on the aliases VI, V, C, F and VE. FUNC_BONUS decides whether the
        // bonus columns or the item's own are read.
        u.Select({"'10'",
                  data,
                  nf,
                  "NULL",
                  servico,
                  taxa,
                  "1",
                  kValorItem,
                  "VI.BO_MAODEOBRA",
                  "CASE WHEN F.FUNC_BONUS = 'S' THEN VI.VL_COMISSAO_BONUS ELSE VI.COMISSAO END",
                  "CASE WHEN F.FUNC_BONUS = 'S' THEN VI.PC_COMISSAO_BONUS ELSE VI.PC_COMISSAO END",
                  "VI.BO_DESLOCAMENTO",
                  "VI.TIPOVENDAITEM",
                  "V.DT_VENDA",
                  "0",
                  "0",
                  "0",
                  "C.NOME_RAZAO",
                  "F.NM_FUNCIONARIO",
                  tipo,
                  "''",
                  "VI.FICHAS",
                  "F.FUNC_BONUS",
                  "0",
                  "'00:00'",
                  "'00:00'",
                  "VE.VEIC_DESCRICAO",
                  "NULL",
                  "NULL"},
                 resto);
    };
    // Builds the joins for detalhe. The caller's first text has to bring in VI and V, and the rest
    // hangs on them. Left joins keep an event in the list when its client, product, employee or
    // vehicle is missing.
    auto fontes = [&](const QString& de, const QString& funcionario, const QString& veic) {
        return QStringList{de, QStringLiteral("LEFT JOIN CLIENTES C ON C.COD_CLIENTE = V.COD_CLIENTE"),
                           QStringLiteral("LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = VI.COD_PRODUTO"),
                           QStringLiteral("LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = ") + funcionario,
                           QStringLiteral("LEFT JOIN CAD_VEIC VE ON VE.VEIC_CODIGO = ") + veic};
    };
    const QString vendaItem = QStringLiteral("FROM VENDAITEM VI JOIN VENDA V ON V.NOTA_FISCAL = VI.NOTA_FISCAL");
    // The summarized report drops the four lists of single events; the differentiated commissions
    // after this block are listed either way.
    if (!o.Resumido) {
        detalhe(
            "VI.HORA_ENTREGOU", kOsLetra, kDescricaoCacamba, "F.VL_ENTREGA", "'DETALHE ENTREGAS'",
            fontes(vendaItem, "VI.COD_FUNCIONARIO", "VI.VEIC_CODIGO_ENTREGA") +
                QStringList{
                    QStringLiteral("WHERE ") + Periodo("VI.HORA_ENTREGOU"),
                    QStringLiteral(
                        "AND VI.COD_PRODUTO IS NOT NULL AND VI.VENDAITEM_VAZIA IS NULL AND "
                        "VI.VENDAITEM_REF_COMBINADA IS NULL AND VI.TPCOMISSAO_CODIGO IS NULL AND V.EXCLUIDO IS NULL"),
                    soFunc("VI.COD_FUNCIONARIO"), veiculo});
        // One line for each partial delivery. The item is found by document and item number
        // together, and the employee and vehicle are those of the delivery, not of the item.
        detalhe(
            "E.ENTREGAPARC_DTENTREGA", "COALESCE(CAST(E.OS AS VARCHAR(12)), '') || COALESCE(E.LETRA, '')",
            "'ENTREGA PARCIAL DE MATERIAL'", "F.VL_ENTREGA", "'DETALHE ENTREGAS PARCIAIS'",
            fontes(QStringLiteral("FROM CAD_ENTREGAPARC E JOIN VENDAITEM VI ON VI.NOTA_FISCAL = E.NOTA_FISCAL AND "
                                  "VI.COD_VENDAITEM = E.COD_VENDAITEM JOIN VENDA V ON V.NOTA_FISCAL = VI.NOTA_FISCAL"),
                   "E.COD_FUNCIONARIO", "E.VEIC_CODIGO") +
                QStringList{QStringLiteral("WHERE ") + Periodo("E.ENTREGAPARC_DTENTREGA"),
                            QStringLiteral("AND V.EXCLUIDO IS NULL"),
                            QStringLiteral("AND ") + doFunc("E.COD_FUNCIONARIO"), veiculo});
        // The withdrawal can have an order number of its own, which is shown when filled in;
        // otherwise the item's number is used. Employee and vehicle come from the withdrawal's
        // columns, since someone else may have made the delivery.
        detalhe("VI.VENDAITEM_DT_RETIRADA",
                "CASE WHEN VI.VENDAITEM_OSRETIRADA IS NOT NULL THEN CAST(VI.VENDAITEM_OSRETIRADA AS VARCHAR(12)) || "
                "COALESCE(VI.VENDAITEM_LETRARETIRADA, '') ELSE " +
                    kOsLetra + " END",
                kDescricaoCacamba, "F.VL_RETIRADA", "'DETALHE RETIRADAS'",
                fontes(vendaItem, "VI.COD_FUNCIONARIO2", "VI.VEIC_CODIGO_RETIRADA") +
                    QStringList{QStringLiteral("WHERE ") + condRetiradas, QStringLiteral("AND V.EXCLUIDO IS NULL"),
                                veiculo});
        detalhe("VI.INICIO", kOsLetra, kDescricaoCacamba, "F.VL_ENTREGA", "'DETALHE TROCAS'",
                fontes(vendaItem, "VI.COD_FUNCIONARIO", "VI.VEIC_CODIGO_ENTREGA") +
                    QStringList{
                        QStringLiteral("WHERE ") + Periodo("VI.INICIO"),
                        QStringLiteral("AND VI.COD_PRODUTO IS NOT NULL AND VI.VENDAITEM_REF_COMBINADA IS NOT NULL AND "
                                       "V.EXCLUIDO IS NULL"),
                        soFunc("VI.COD_FUNCIONARIO"), veiculo});
    }
    // The period is tested on VI.INICIO while the line shows the sale date, so a printed date can
    // lie outside the period. The type's description is put before the item's and the result cut
    // to 250 characters, which fits the 400 of the service column.
    detalhe(
        "V.DT_VENDA", kOsLetra,
        QStringLiteral("SUBSTRING(COALESCE(T.TPCOMISSAO_DESCRICAO, '') || ' ' || COALESCE(%1, '') FROM 1 FOR 250)")
            .arg(kDescricaoCacamba),
        "T.TPCOMISSAO_VL", "'DETALHE COMISSÕES DIFERENCIADAS'",
        fontes(vendaItem + QStringLiteral("\nJOIN CAD_TPCOMISSAO T ON T.TPCOMISSAO_CODIGO = VI.TPCOMISSAO_CODIGO"),
               "VI.COD_FUNCIONARIO", "VI.VEIC_CODIGO_ENTREGA") +
            QStringList{QStringLiteral("WHERE ") + Periodo("VI.INICIO"),
                        QStringLiteral(
                            "AND VI.COD_PRODUTO IS NOT NULL AND VI.VENDAITEM_VAZIA IS NULL AND "
                            "VI.VENDAITEM_REF_COMBINADA IS NULL AND V.EXCLUIDO IS NULL AND VI.TPCOMISSAO_CODIGO > 0"),
                        soFunc("VI.COD_FUNCIONARIO"), veiculo});

    // 14. Advances, with the employee's bonus flag so that their tokens count as advance tokens.
    u.Lista(Lista(o, TParte::Descontos));
    // The amount fills both column 6 and column 8, so the line's value is right whichever of them
    // bears the name VL_VENDIDO. The employee's name stays null. The kind 9 keeps these rows apart
    // from the earnings, and Prepara adds them to the advances.
    u.Select({"'9'",
              "VA.DT_VALE",
              "VA.SEQ_VALES",
              "VA.MOTIVO",
              "VA.MOTIVO",
              "VA.VALOR",
              "VA.VALOR",
              "VA.VALOR",
              "VA.VALOR",
              "VA.VALOR",
              "VA.VALOR",
              "VA.VALOR",
              "'VALE'",
              "VA.DT_VALE",
              "0",
              "0",
              "0",
              "''",
              "NULL",
              "''",
              "''",
              "VA.FICHAS",
              "F.FUNC_BONUS",
              "0",
              "NULL",
              "NULL",
              "NULL",
              "0",
              "NULL"},
             {QStringLiteral("FROM VALES VA"),
              QStringLiteral("LEFT JOIN FUNCIONARIO F ON F.COD_FUNCIONARIO = VA.COD_FUNCIONARIO"),
              QStringLiteral("WHERE ") + doFunc("VA.COD_FUNCIONARIO"), QStringLiteral("AND ") + Periodo("VA.DT_VALE")});

    // 15 and 16. The sale items of open quotes and of excluded documents, for the activity filter.
    for (const auto& [parte, tipo, condicao] :
         {std::tuple{
              TParte::Orcamentos, kOrcamento,
              QStringLiteral("WHERE V.EXCLUIDO IS NULL AND V.BO_ORCAMENTO = 'S' AND V.STATUS_NOTA = 'ORÇAMENTO'")},
          std::tuple{
              TParte::Exclusoes, kExclusao,
              QStringLiteral("WHERE V.EXCLUIDO IS NOT NULL AND V.EXCLUIDO <> '' AND V.ENTRADA_SAIDA = 'SAÍDA'")}}) {
        // The switch is set anew in each pass, because quotes and exclusions have separate ticks.
        // Both are off without a filter.
        u.Lista(Lista(o, parte));
        // Takes the joins, the employee condition and the commission choice from part 1, so a
        // change there also changes these lists. The period is on the sale date even in receipt
        // mode, as these documents are read from VENDA and not from receipts.
        u.Select({QStringLiteral("'%1'").arg(tipo),
                  "V.DT_VENDA",
                  kNfVenda,
                  "P.NOME_PRODUTO",
                  "VI.SERVICO",
                  kValorItem,
                  "VI.QTDE",
                  kValorItem,
                  "VI.BO_MAODEOBRA",
                  comissaoItem,
                  pcItem,
                  "VI.BO_DESLOCAMENTO",
                  "VI.TIPOVENDAITEM",
                  "V.DT_VENDA",
                  "0",
                  "0",
                  "0",
                  "C.NOME_RAZAO",
                  "F.NM_FUNCIONARIO",
                  "''",
                  "''",
                  "0",
                  "''",
                  "0",
                  "'00:00'",
                  "'00:00'",
                  "NULL",
                  "NULL",
                  "NULL"},
                 {QStringLiteral("FROM VENDA V"), juncaoItens, condicao, QStringLiteral("AND VI.QTDECANCELADA IS NULL"),
                  funcItens, doCliente("V.COD_CLIENTE"), QStringLiteral("AND ") + Periodo("V.DT_VENDA")});
    }

    TConsulta c;
    c.Linhas = u.Linhas();
    // Conditions that do not apply left empty texts in the list; they are taken out so that the
    // statement has no blank lines.
    c.Linhas.removeAll(QString());
    // A union is sorted by column position. Kind and commission type come first because Prepara
    // opens a new group whenever they change; with another order one group would be split into
    // several. The kind is text, so 10 sorts between 1 and 2. By receipt, the instalment number in
    // column 29 brings the rows of one instalment together within an item type and document.
    c.Linhas << (o.PorRecebimento ? QStringLiteral("ORDER BY 1, 20, 13, 3, 29, 4")
                                  : QStringLiteral("ORDER BY 1, 20, 2, 3, 4"));
    c.Parametros.emplace_back(QStringLiteral("pData1"), QDateTime(o.Data1, QTime(0, 0)));
    // For a period ending on the 31st this is 00:00 of the following 1st, the excluded end that
    // Periodo expects.
    c.Parametros.emplace_back(QStringLiteral("pData2"), QDateTime(o.Data2.addDays(1), QTime(0, 0)));
    if (func) c.Parametros.emplace_back(QStringLiteral("pFuncionario"), o.Funcionario);
    if (o.TemCliente) c.Parametros.emplace_back(QStringLiteral("pCliente"), o.Cliente);
    if (o.Veiculo > 0) c.Parametros.emplace_back(QStringLiteral("pVeiculo"), o.Veiculo);
    return c;
}

namespace {

// The support copy of the statement: only while the activity log is on, owner-only, no values.
void GravaBusca(bool logAtividades, const QString& sql)
{
    // Errors are swallowed here: a folder that cannot be created or a file that cannot be opened
    // means no copy, and the report goes on.
    if (!logAtividades) return;
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    // Set while the file is still empty, before the statement goes into it.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(sql.toUtf8());
}

// A null gives an invalid date, which the later steps test with isValid. A value that arrives
// neither as a date nor as a date and time is taken as the number that rtl uses for dates.
QDateTime Momento(TField* f)
{
    if (f->IsNull()) return {};
    const QVariant v = f->Value();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) return v.toDateTime();
    return rtl::DateTimeToQDateTime(f->AsFloat());
}

// Null reads as zero, here and in Numero, so the calculations need no test for missing columns.
// The price is that a stored zero and a missing value look the same afterwards.
Currency Dinheiro(TField* f) { return f->IsNull() ? Currency() : Currency(f->AsFloat()); }
double Numero(TField* f) { return f->IsNull() ? 0.0 : f->AsFloat(); }

// value x percent / 100, exact, rounded once to four decimals (halves away from zero).
Currency Percentual(Currency valor, double pc)
{
    // Currency holds four decimals as an integer, so the product of two carries eight and can
    // outgrow 64 bits. Dividing by 10000 x 100 removes the extra scale and the percent. Example:
    // 150.00 at 2.5 is 1500000 x 25000 = 37500000000, and divided by 1000000 that is 37500, or
    // 3.7500.
    const __int128 n = __int128(valor.Raw()) * Currency(pc).Raw();
    const __int128 d = __int128(10000) * 100;
    __int128 q = n / d, r = n % d;
    // The remainder has the sign of n, so its size is compared and the step follows the sign: a
    // quotient of -1.5 becomes -2 just as 1.5 becomes 2.
    if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
    return Currency::FromRaw(int64_t(q));
}

// Both end days count as inside. A missing date is never outside, so a cheque without a movement
// date is not turned red by this test.
bool ForaDoPeriodo(const TOpcoes& o, const QDateTime& d)
{
    return d.isValid() && (d.date() < o.Data1 || d.date() > o.Data2);
}

QString Fmt(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

} // namespace

// Tells the types whose lines print no unit value and no total: ValorTotal and ValorUnitario blank
// them. The match is exact except for the details, where the beginning of the word is enough.
bool PalavraLocacao(const QString& t)
{
    static const QStringList palavras = {QStringLiteral("DIÁRIA"),    QStringLiteral("HORA"),
                                         QStringLiteral("HORÍMETRO"), QStringLiteral("KM"),
                                         QStringLiteral("COBRANÇAS"), QStringLiteral("PRODUTO")};
    return palavras.contains(t) || t.startsWith(QStringLiteral("DETALHE"));
}

// Runs the statement and copies the rows in the order of the query, which Prepara relies on for
// its groups. A failing query is not caught here.
std::vector<TLinha> Consulta(TDatabase& db, const TOpcoes& o, bool logAtividades)
{
    const TConsulta c = Monta(o);
    GravaBusca(logAtividades, c.Sql());
    TQuery q(&db);
    // The parameters can be set only once the whole text is in, as they are found by their names
    // in it.
    for (const QString& l : c.Linhas) q.SQL.Add(l);
    for (const auto& [n, v] : c.Parametros) q.ParamByName(n).SetValue(v);
    q.Open();
    std::vector<TLinha> out;
    // Fields are read by position, counted from zero, so column 20 of the statement is f(19). The
    // indexes below repeat the order of Nomes and have to follow any change to it.
    auto f = [&q](int i) { return q.Fields(i); };
    const int v6 = 5, v8 = 7;
    // With the option on, the value comes from position 6 and the second value from position 8;
    // with it off, they are exchanged, as in Nomes.
    const int vendido = o.Coluna6Vendido() ? v6 : v8, vendido1 = o.Coluna6Vendido() ? v8 : v6;
    for (; !q.Eof(); q.Next()) {
        TLinha l;
        l.Tipo = f(0)->AsString();
        l.DtVenda = Momento(f(1));
        l.Nf = f(2)->AsString();
        l.NomeProduto = f(3)->AsString();
        l.Servico = f(4)->AsString();
        l.Valor = Dinheiro(f(vendido));
        l.Valor1 = Dinheiro(f(vendido1));
        l.Qtde = Numero(f(6));
        l.MaoDeObra = f(8)->AsString();
        l.Comissao = Dinheiro(f(9));
        l.PcComissao = Numero(f(10));
        l.Deslocamento = f(11)->AsString();
        l.TipoVendaItem = f(12)->AsString();
        l.DtMovimento = Momento(f(13));
        l.TaxaTroca = Numero(f(14));
        l.JurosTroca = Dinheiro(f(15));
        l.NovoValor = Dinheiro(f(16));
        l.NomeRazao = f(17)->AsString();
        l.NmFuncionario = f(18)->AsString();
        l.ComissoesTipo = f(19)->AsString();
        l.ComissoesNf = f(20)->AsString();
        l.Fichas = Numero(f(21));
        l.FuncBonus = f(22)->AsString();
        l.Unitario = Dinheiro(f(23));
        l.HrFinal = f(24)->AsString();
        l.HrInicial = f(25)->AsString();
        l.Veiculo = f(26)->AsString();
        l.LocacaoCodigo = f(27)->IsNull() ? 0 : f(27)->AsInteger();
        // Zero stands for no instalment; Prepara folds rows only when the code is above zero.
        l.RecCodigo = f(28)->IsNull() ? 0 : f(28)->AsInteger();
        out.push_back(std::move(l));
    }
    return out;
}

// Prefers a fresh calculation to the stored commission: 200.00 at 5 % gives 10.00, whatever the
// record says. The stored amount stands when there is no usable percentage or no value to apply it
// to, for a container firm, and where the referral commission option is on.
Currency ComissaoDaLinha(const TOpcoes& o, const TLinha& l)
{
    if (std::isinf(l.PcComissao) || std::isnan(l.PcComissao) || l.PcComissao == 0) return l.Comissao;
    if (o.Cacambas() || l.Valor == Currency() || o.ComissaoIndicacao) return l.Comissao;
    return Percentual(l.Valor, l.PcComissao);
}

// Commission on one received instalment, taken over the item rows of its sale. Each item gets a
// share of the received amount in proportion to its value, and its own percentage applies to that
// share. Example: the sale is 1000.00, the item 400.00 and the instalment 250.00; the share is 250
// x 400 / 1000 = 100.00, and at 5 % the item adds 5.00.
Currency ComissaoRecebida(const TOpcoes& o, const std::vector<TLinha>& itens)
{
    Currency total;
    for (const TLinha& l : itens) {
        // Physical column 6 holds the item's value, column 8 the received amount.
        const Currency item = o.Coluna6Vendido() ? l.Valor : l.Valor1;
        const Currency recebido = o.Coluna6Vendido() ? l.Valor1 : l.Valor;
        // In the receipt select the commission column carries the value of the sale, so this is a
        // divisor and not a commission.
        const Currency venda = l.Comissao;
        // A sale value of zero would divide by zero, and a percentage that is zero or not finite
        // has nothing to add, so such items are passed over.
        if (venda == Currency() || l.PcComissao == 0 || !std::isfinite(l.PcComissao)) continue;
        const __int128 parte = __int128(recebido.Raw()) * item.Raw();
        // The item's share of the received amount, to four decimals, halves away from zero.
        __int128 base = parte / venda.Raw();
        // The integer division cuts towards zero. When the remainder is at least half the divisor,
        // the share moves one step further from zero, and the signs of product and divisor tell
        // which way that is.
        const __int128 resto = parte % venda.Raw();
        if (2 * (resto < 0 ? -resto : resto) >= (venda.Raw() < 0 ? -venda.Raw() : venda.Raw()))
            base += (parte < 0) != (venda.Raw() < 0) ? -1 : 1;
        total += Percentual(Currency::FromRaw(int64_t(base)), l.PcComissao);
    }
    return total;
}

// The kind is tested before the type. A type text then names the group, so collections come under
// COMISSÃO - COBRANÇAS. Cheques have an empty type and fall into the products and services group.
QString TituloGrupo(const TLinha& l)
{
    if (l.Tipo == QStringLiteral("6")) return QStringLiteral("COMISSÃO - TRANSPORTE");
    if (l.Tipo == QStringLiteral("9")) return QStringLiteral("VALES");
    if (l.Tipo == kOrcamento) return QStringLiteral("ORÇAMENTOS");
    if (l.Tipo == kExclusao) return QStringLiteral("EXCLUSÕES");
    if (!l.ComissoesTipo.isEmpty()) return QStringLiteral("COMISSÃO - ") + l.ComissoesTipo;
    return QStringLiteral("PRODUTOS / SERVIÇOS");
}

QString Duracao(const QString& inicio, const QString& fim)
{
    const QTime a = QTime::fromString(inicio.left(5), QStringLiteral("HH:mm"));
    const QTime b = QTime::fromString(fim.left(5), QStringLiteral("HH:mm"));
    if (!a.isValid() || !b.isValid()) return QStringLiteral("00:00");
    // A negative difference means that the work ran past midnight, so a day is added: from 22:00
    // to 01:30 is -1230 minutes, plus 1440 makes 210, printed as 03:30. Equal times give 00:00,
    // not a full day.
    int m = a.secsTo(b) / 60;
    if (m < 0) m += 24 * 60;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// The order of the tests matters: an expense in hours prints its duration, while other expenses
// and the advances print nothing. A missing quantity shows as 1,00 on an item and as 0,00 on a
// transport total.
QString Quantidade(const TLinha& l)
{
    if (l.TipoVendaItem == QStringLiteral("HORAS")) return Duracao(l.HrInicial, l.HrFinal);
    if (l.Tipo == QStringLiteral("9") || l.Tipo == QStringLiteral("4")) return {};
    if (l.Qtde > 0) return Fmt(Currency(l.Qtde));
    if (l.Tipo == QStringLiteral("6")) return QStringLiteral("0,00");
    if (l.Tipo == QStringLiteral("1")) return QStringLiteral("1,00");
    return {};
}

// The first case that applies wins. Rental, collection and detail lines stay blank, a transport
// line multiplies count by rate, an advance in tokens prints their number, as in 05 - Ficha(s),
// and an exchanged cheque shows its new value.
QString ValorTotal(const TOpcoes& o, const TLinha& l)
{
    if (PalavraLocacao(l.ComissoesTipo)) return {};
    if (l.Tipo == QStringLiteral("6")) return Fmt(Currency(l.Qtde) * l.Valor);
    if (o.PorRecebimento && (l.Tipo == QStringLiteral("1") || l.Tipo == QStringLiteral("10"))) return Fmt(l.Valor);
    if (l.Tipo == QStringLiteral("9") && l.Fichas > 0)
        return QStringLiteral("%1 - Ficha(s)").arg(qint64(std::llround(l.Fichas)), 2, 10, QLatin1Char('0'));
    if (l.TaxaTroca > 0) return Fmt(l.NovoValor);
    // Works back to the amount on which the stored commission was paid. With a commission of
    // 10.00, a value of 300.00 and 5 %, the percentage of the value is 15.00, and 10 x 300 / 15
    // gives 200.00, the amount of which 10.00 is 5 %.
    if (o.ComissaoIndicacao && l.PcComissao != 0 && l.Valor != Currency() && std::isfinite(l.PcComissao))
        return Fmt(l.Comissao * l.Valor / Percentual(l.Valor, l.PcComissao));
    return Fmt(l.Valor);
}

// Reads the extra texts of one expense. Without such a record it returns false and leaves d as it
// was. The joins are left joins, so an expense with no client or machine still returns true, with
// those texts empty.
bool LeDespesa(TDatabase& db, int codigo, TDespesa& d)
{
    TQuery q(&db);
    q.SQL.Add(
        QStringLiteral("SELECT C.NOME_RAZAO, FR.FROTA_CHASSIS, P.NOME_PRODUTO, P.NOME_VULGAR, K.COMISSOES_KM_INICIAL, "
                       "K.COMISSOES_KM_FINAL, K.COMISSOES_HRINICIAL, K.COMISSOES_HRFINAL"));
    q.SQL.Add(QStringLiteral("FROM CAD_COMISSOES K LEFT JOIN CLIENTES C ON C.COD_CLIENTE = K.COD_CLIENTE"));
    q.SQL.Add(QStringLiteral("LEFT JOIN CAD_FROTA FR ON FR.FROTA_CODIGO = K.FROTA_CODIGO"));
    q.SQL.Add(QStringLiteral("LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = FR.FROTA_PRODUTOS_CODIGO"));
    q.SQL.Add(QStringLiteral("WHERE K.COMISSOES_CODIGO = :pComissao"));
    q.ParamByName(QStringLiteral("pComissao")).SetAsInteger(codigo);
    q.Open();
    if (q.Eof()) return false;
    auto s = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
    auto hora = [&q](const char* n) {
        TField* f = q.FieldByName(QLatin1String(n));
        return f->IsNull() ? QStringLiteral("00:00") : rtl::FormatDateTime(QStringLiteral("hh:nn"), f->AsDateTime());
    };
    d.Cliente = s("NOME_RAZAO");
    d.Chassis = s("FROTA_CHASSIS");
    d.Maquina = s("NOME_PRODUTO");
    d.Modelo = s("NOME_VULGAR");
    d.KmInicial = s("COMISSOES_KM_INICIAL");
    d.KmFinal = s("COMISSOES_KM_FINAL");
    d.HrInicial = hora("COMISSOES_HRINICIAL");
    d.HrFinal = hora("COMISSOES_HRFINAL");
    return true;
}

// Builds the text in steps, and a later step can replace or extend what an earlier one set, so
// their order is part of the rule. The expense record is optional: with a null pointer an expense
// shows its service text alone.
QString Descricao(const TOpcoes& o, const TLinha& l, const TDespesa* despesa)
{
    const QString& k = l.Tipo;
    // A grouped line stands for a whole sale, so it is described by its client and leaves before
    // the item steps.
    if (o.Agrupar && k == QStringLiteral("1"))
        return l.NomeRazao.isEmpty() ? QStringLiteral("*CONSUMIDOR") : l.NomeRazao;
    QString t;
    if (k == QStringLiteral("6")) t = l.NomeProduto;
    if (k == QStringLiteral("1") || k == QStringLiteral("10")) {
        t = l.Servico;
        static const QStringList comHoras = {QStringLiteral("DIÁRIA"), QStringLiteral("HORA"),
                                             QStringLiteral("HORÍMETRO"), QStringLiteral("KM"),
                                             QStringLiteral("PRODUTO")};
        // Rental items print their start and end in place of the service, for example HORA: 08:00
        // à 10:30 - followed by the service. Hours and kilometres keep the service behind the
        // range; the other types drop it. An end text of 0,00 means that no end value was
        // recorded, and then the service stands alone.
        if (l.HrFinal != QStringLiteral("0,00") && comHoras.contains(l.ComissoesTipo)) {
            t = l.ComissoesTipo + QStringLiteral(": ") + l.HrInicial + QStringLiteral(" à ") + l.HrFinal;
            if (l.ComissoesTipo == QStringLiteral("HORA") || l.ComissoesTipo == QStringLiteral("KM"))
                t += QStringLiteral(" - ") + l.Servico;
        }
    }
    if (k == QStringLiteral("10") || k == QStringLiteral("2") || k == QStringLiteral("4")) {
        t = l.Servico;
        if (k == QStringLiteral("4") && l.Fichas > 0 && despesa) {
            const TDespesa& d = *despesa;
            if (l.TipoVendaItem == QStringLiteral("HORAS"))
                t = l.Servico + QStringLiteral("- HR:") + d.HrInicial + QStringLiteral(" ÀS ") + d.HrFinal;
            if (l.TipoVendaItem == QStringLiteral("COMBUSTÍVEL POR KM") ||
                l.TipoVendaItem == QStringLiteral("COMBUSTÍVEL POR LT"))
                t = l.Servico + QStringLiteral("- KM INICIAL:") + d.KmInicial + QStringLiteral(" KM FINAL:") +
                    d.KmFinal;
            // Client, machine and the closing row of dashes are nested: no machine is shown
            // without a client, and it needs a chassis number to appear. Each goes on its own
            // line, so the text can take several.
            if (!d.Cliente.isEmpty()) {
                t += QStringLiteral("\n") + d.Cliente;
                if (!d.Chassis.isEmpty())
                    t += QStringLiteral("\nMAQ:") + d.Maquina + QStringLiteral(" - MOD:") + d.Modelo +
                         QStringLiteral("\nCHASSIS:") + d.Chassis;
                t += QStringLiteral("\n") + QStringList(29, QStringLiteral("-")).join(QLatin1Char(' '));
            }
        }
    }
    // For cheques the product name holds the status and the service holds the client, so this
    // prints VOLTOU- and the client's name.
    if (l.NomeProduto == QStringLiteral("VOLTOU 1(UMA) VEZ") || l.NomeProduto == QStringLiteral("VOLTOU 2(DUAS) VEZES"))
        t = QStringLiteral("VOLTOU-") + l.Servico;
    if (k == QStringLiteral("9")) t = l.Servico;
    if (l.TaxaTroca > 0)
        t += QStringLiteral("\nTROCADO A ") + Fmt(Currency(l.TaxaTroca)) + QStringLiteral(" % - VALOR DO CHEQUE: ") +
             Fmt(l.Valor);
    // The name is needed only when the lines of several employees are mixed; with one chosen, the
    // report is about that person.
    if ((k == QStringLiteral("1") || k == QStringLiteral("10") || k == QStringLiteral("2")) && !o.TemFuncionario)
        t += QStringLiteral(" - ") + l.NmFuncionario;
    // A collection replaces everything before it with the time of the payment.
    if (k == QStringLiteral("5")) t = l.DtVenda.time().toString(QStringLiteral("HH:mm:ss"));
    return t;
}

QString Titulo(const TOpcoes& o, const QString& data1, const QString& data2)
{
    // The empty test comes first because each text contains the empty one; without it, an
    // installation that has no setting would get the attendance title.
    const bool atendimento = !o.Instalacao.TituloAtendimento.isEmpty() &&
                             o.Fantasia.contains(o.Instalacao.TituloAtendimento, Qt::CaseInsensitive);
    return (atendimento ? QStringLiteral("RELATÓRIO DE ATENDIMENTO E COMISSÃO - PERÍODO ")
                        : QStringLiteral("RECIBO DE SALÁRIO - PERÍODO ")) +
           data1 + QStringLiteral(" À ") + data2;
}

// Makes a single run over the sorted rows, adding each to the totals, giving it its printed
// commission and assigning it to a group. The commission held in p changes on the way: the totals
// use it as first calculated, and the group sum and the printed line use it after the column rule
// near the end. Moving a step past that rule changes its result.
TModelo Prepara(const TOpcoes& o, const std::vector<TLinha>& linhas)
{
    TModelo m;
    TTotais fora; // what the quotes and the excluded documents would add: nothing is kept
    // A received instalment prints once, with its first item row in the order; its commission
    // covers all its items, also those that the order puts elsewhere (another line type).
    std::map<int, std::vector<TLinha>> parcelas;
    if (o.PorRecebimento)
        for (const TLinha& l : linhas)
            if (l.RecCodigo > 0) parcelas[l.RecCodigo].push_back(l);
    for (const TLinha& l : linhas) {
        // The group key joins kind and type, so hourly rentals have the key 1HORA and plain items
        // just 1.
        TLinhaImpressa p{l, {}, false, l.Tipo + l.ComissoesTipo};
        if (o.PorRecebimento && l.RecCodigo > 0) {
            const auto parcela = parcelas.find(l.RecCodigo);
            // The entry is erased once its first row has printed, so a missing entry means that
            // this row is already covered.
            if (parcela == parcelas.end()) continue; // printed already
            p.ComissaoLinha = ComissaoRecebida(o, parcela->second);
            parcelas.erase(parcela);
        } else {
            p.ComissaoLinha = RoundDecimals(ComissaoDaLinha(o, l), 4);
        }
        const QString& k = l.Tipo;
        // Quotes and exclusions run through the same steps as other lines but add to a local set
        // of totals that is dropped at the end, so the net pay never sees them.
        TTotais& t = k == kOrcamento || k == kExclusao ? fora : m.Totais;
        const QString& tipo = l.TipoVendaItem;
        const QString& ct = l.ComissoesTipo;
        // An expense is worth its full value; no percentage applies.
        if (k == QStringLiteral("4")) p.ComissaoLinha = l.Valor;

        // Red lines: returned cheques, and in receipt mode cheques not cleared in the period.
        const bool voltou1 = l.NomeProduto == QStringLiteral("VOLTOU 1(UMA) VEZ");
        const bool voltou2 = l.NomeProduto == QStringLiteral("VOLTOU 2(DUAS) VEZES");
        // A cheque returned once is always red, one returned twice only if its movement lies
        // outside the period. The commission goes to the sum that Resumo deducts.
        if (k == QStringLiteral("2") && (voltou1 || (voltou2 && ForaDoPeriodo(o, l.DtMovimento)))) {
            p.Vermelha = true;
            t.ChequeDevolvido += l.Comissao;
        } else if (o.PorRecebimento && k == QStringLiteral("2") &&
                   (l.NomeRazao == QStringLiteral("N") ||
                    (l.NomeRazao == QStringLiteral("S") && ForaDoPeriodo(o, l.DtMovimento)))) {
            p.Vermelha = true;
        }

        // Tokens.
        if (l.FuncBonus == QStringLiteral("S") && (k != QStringLiteral("9") || l.Fichas > 0))
            t.Fichas += Currency(l.Fichas);
        // Tokens of an advance have already gone into t.Fichas above and are counted here a second
        // time on their own, which lets Resumo separate them. With 30 from other lines and 5 from
        // advances, Fichas is 35 and FichasVales 5.
        if (k == QStringLiteral("9") && l.FuncBonus == QStringLiteral("S") && l.Fichas > 0)
            t.FichasVales += Currency(l.Fichas);

        if (k == QStringLiteral("2") || k == QStringLiteral("4")) {
            // SIM, the mark of a paid record, counts as payment and as deduction alike. A paid
            // meal of 40.00 adds 40.00 to the gross and takes 40.00 off again, so it is shown
            // without changing the net pay.
            const bool pagar = ct == QStringLiteral("PAGAR") || ct == QStringLiteral("SIM");
            if (ct == QStringLiteral("DESCONTAR") || ct == QStringLiteral("SIM")) t.Descontos += p.ComissaoLinha;
            if (pagar) {
                if (tipo == QStringLiteral("AVULSA")) t.Avulsas += p.ComissaoLinha;
                if (tipo == QStringLiteral("COMBUSTÍVEL POR KM") || tipo == QStringLiteral("COMBUSTÍVEL POR LT"))
                    t.Deslocamento += p.ComissaoLinha;
                if (tipo == QStringLiteral("HORAS")) t.Horas += l.Valor;
                if (tipo == QStringLiteral("DIÁRIAS")) t.Diarias += p.ComissaoLinha;
                if (tipo == QStringLiteral("ADIANTAMENTOS")) t.Adiantamentos += p.ComissaoLinha;
                if (tipo == QStringLiteral("REFEIÇÕES")) t.Refeicoes += p.ComissaoLinha;
            }
            // A red cheque earns nothing. For an exchanged one the commission is worked out on its
            // new value and rounded to cents; otherwise the line's commission is used.
            if (tipo == QStringLiteral("CHEQUE") && !p.Vermelha)
                t.ComissaoCheque +=
                    l.TaxaTroca > 0 ? RoundCents(Percentual(l.NovoValor, l.PcComissao)) : p.ComissaoLinha;
        }
        if (k == QStringLiteral("1") || k == QStringLiteral("10") || tipo == QStringLiteral("EXTRAÇÃO")) {
            const QString& mo = l.MaoDeObra;
            const QString& de = l.Deslocamento;
            // Sorts the commission into one class, and the first match wins. The product types
            // come before the flags, so a line typed PRODUTO stays a product even with the labour
            // flag set. A line that fits no class adds to none of these sums.
            if (tipo == QStringLiteral("EXTRAÇÃO") || tipo == QStringLiteral("PRODUTO SEM CADASTRO") ||
                tipo == QStringLiteral("PRODUTO"))
                t.Produto += p.ComissaoLinha;
            else if ((mo == QStringLiteral("N") && de == QStringLiteral("N")) || tipo == QStringLiteral("SERVIÇO"))
                t.Servico += p.ComissaoLinha;
            else if ((mo == QStringLiteral("S") && de == QStringLiteral("N")) || tipo == QStringLiteral("MÃO DE OBRA"))
                t.MaoDeObra += p.ComissaoLinha;
            else if ((!l.Servico.isEmpty() && mo == QStringLiteral("N") && de == QStringLiteral("S")) ||
                     tipo == QStringLiteral("DESLOCAMENTO"))
                t.Deslocamento += p.ComissaoLinha;
        }
        if (k == QStringLiteral("1") || k == QStringLiteral("10")) {
            // The sales figures are classed in another order than the commissions: the labour flag
            // is tested first, and whatever matches nothing counts as a product. Each line
            // therefore adds its value to exactly one total.
            if (l.MaoDeObra == QStringLiteral("S") || tipo == QStringLiteral("MÃO DE OBRA"))
                t.TotalMaoDeObra += l.Valor;
            else if (tipo == QStringLiteral("SERVIÇO")) t.TotalServicos += l.Valor;
            else if (tipo == QStringLiteral("PRODUTO SEM CADASTRO")) t.TotalProdutos += l.Valor;
            else if (l.Deslocamento == QStringLiteral("S") || tipo == QStringLiteral("DESLOCAMENTO"))
                t.TotalDeslocamento += l.Valor;
            else t.TotalProdutos += l.Valor;
        }
        if (k == QStringLiteral("2") && tipo == QStringLiteral("CHEQUE")) {
            // An exchanged cheque counts with its new value and its interest is summed apart, from
            // which Resumo rebuilds the gross amount. One such cheque is enough to switch on the
            // exchange figures.
            if (l.TaxaTroca > 0) {
                t.TotalCheques += l.NovoValor;
                t.JurosTroca += l.JurosTroca;
                t.ChequeTrocado = true;
            } else {
                t.TotalCheques += l.Valor;
            }
        }
        if (k == QStringLiteral("5")) t.Cobranca += l.Comissao;
        // Count times rate: 12 deliveries at 5.00 add 60.00.
        if (k == QStringLiteral("6")) t.Transporte += Currency(l.Qtde) * l.Valor;
        if (k == QStringLiteral("9")) t.Vales += l.Valor;

        // The commission column: kind "10" prints the value, which becomes the line commission.
        if (k == QStringLiteral("10")) p.ComissaoLinha = l.Valor;
        else if (k == QStringLiteral("5")) p.ComissaoLinha = l.Comissao;
        else if (l.TaxaTroca > 0) p.ComissaoLinha = Percentual(l.NovoValor, l.PcComissao);

        // Compares with the last group only. This works because the query sorts by kind and type;
        // unsorted rows would open the same group again.
        if (m.Grupos.empty() || m.Grupos.back().Chave != p.Grupo) {
            TGrupo g;
            g.Chave = p.Grupo;
            g.Titulo = TituloGrupo(l);
            g.Rodape = k != QStringLiteral("6") && k != QStringLiteral("4") && k != QStringLiteral("9") &&
                       k != kOrcamento && k != kExclusao;
            m.Grupos.push_back(g);
        }
        // Taken after the possible push_back, since a growing vector can move its elements and
        // leave an older reference dangling.
        TGrupo& g = m.Grupos.back();
        g.Comissao += p.ComissaoLinha;
        QString q = Quantidade(l);
        // Takes the quantity from its printed form, so the group adds what the reader sees. The
        // thousands points go and the comma becomes a point: 1.234,50 turns into 1234.50. An empty
        // text adds zero.
        q.remove(QRegularExpression(QStringLiteral("[^0-9,\\-]")));
        g.Quantidade += q.isEmpty() ? 0.0 : QString(q).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        // The line is moved away, so whatever reads p has to stand before this.
        m.Linhas.push_back(std::move(p));
    }
    return m;
}

QString Data(const TOpcoes& o, const TLinha& l)
{
    // A transport total covers the whole period and has no date of its own, so it shows the month
    // of the last day. In the other lines an invalid date prints as blank.
    if (l.Tipo == QStringLiteral("6")) return o.Data2.toString(QStringLiteral("MM/yyyy"));
    const QDateTime& d = o.PorRecebimento ? l.DtMovimento : l.DtVenda;
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString Cliente(const TLinha& l)
{
    if (l.Tipo == QStringLiteral("9")) return {};
    return l.NomeRazao.isEmpty() ? QStringLiteral("*CONSUMIDOR") : l.NomeRazao;
}

// A first chain chooses the amount, then the steps after it override or blank it for certain
// kinds. With a quantity of 4 and a value of 100.00 the unit is 25.00; without a quantity the
// value itself stands, which also avoids dividing by zero.
QString ValorUnitario(const TOpcoes& o, const TLinha& l)
{
    const QString& k = l.Tipo;
    const Currency porUnidade = l.Qtde > 0 ? l.Valor / Currency(l.Qtde) : l.Valor;
    QString t;
    if (l.TaxaTroca > 0) t = Fmt(l.NovoValor);
    else if (k == QStringLiteral("2")) t = Fmt(l.Valor);
    else if (k == QStringLiteral("9")) t = Fmt(porUnidade);
    else if (l.Qtde > 0) {
        const bool base =
            o.ComissaoIndicacao && l.PcComissao != 0 && std::isfinite(l.PcComissao) && l.Valor != Currency();
        // The referral case starts from the same worked-back amount as ValorTotal and then divides
        // it by the quantity: 200.00 over 4 units prints 50,00.
        t = Fmt(base ? l.Comissao * l.Valor / Percentual(l.Valor, l.PcComissao) / Currency(l.Qtde) : porUnidade);
    } else t = Fmt(l.Valor);
    if (k == QStringLiteral("9")) t.clear();
    else if (l.TipoVendaItem == QStringLiteral("HORAS")) t = Fmt(l.Unitario);
    else if (k == QStringLiteral("6")) t = Fmt(l.Valor);
    if (PalavraLocacao(l.ComissoesTipo)) t.clear();
    // Appended after the blanking above, so the minus mark of a deducted or paid expense is not
    // lost.
    if (l.ComissoesTipo == QStringLiteral("DESCONTAR") || l.ComissoesTipo == QStringLiteral("SIM"))
        t += QStringLiteral(" (-)");
    return t;
}

// What this column means depends on the line: a percentage as a rule, a rate in money for details,
// a number of tokens for employees with the bonus flag. The tests run from the special cases to
// the general one.
QString Taxa(const TOpcoes& o, const TLinha& l)
{
    const QString& k = l.Tipo;
    if (k == QStringLiteral("6") || k == QStringLiteral("4")) return {};
    if (k == QStringLiteral("10")) return Fmt(l.Valor);
    if (k != QStringLiteral("1") && k != QStringLiteral("2") && k != QStringLiteral("5")) return {};
    if (l.Fichas > 0 && l.FuncBonus == QStringLiteral("S")) {
        // Whole tokens print as three digits, 12 as 012; a fraction such as 2.5 keeps its
        // decimals.
        if (l.Fichas != std::floor(l.Fichas)) return Fmt(Currency(l.Fichas));
        return QStringLiteral("%1").arg(qint64(l.Fichas), 3, 10, QLatin1Char('0'));
    }
    // A percentage that is not finite cannot be printed as a number. If there is a commission but
    // no value, the commission itself is shown instead.
    if (!std::isfinite(l.PcComissao))
        return l.Valor == Currency() && l.Comissao > Currency() ? Fmt(l.Comissao) : QStringLiteral("0,00");
    // For a container firm's rentals the rate is money per unit: a commission of 30.00 on 3 units
    // shows 10,00. The test for a zero quantity protects the division.
    if (o.Cacambas() && k == QStringLiteral("1") && PalavraLocacao(l.ComissoesTipo) && l.Qtde != 0)
        return Fmt(l.Comissao / Currency(l.Qtde));
    return Fmt(Currency(l.PcComissao));
}

// On an expense line this column shows the document number in place of an amount. Advances and
// transport totals leave it blank.
QString ComissaoTexto(const TLinhaImpressa& p)
{
    if (p.L.Tipo == QStringLiteral("4")) return p.L.ComissoesNf;
    if (p.L.Tipo == QStringLiteral("9") || p.L.Tipo == QStringLiteral("6")) return {};
    return Fmt(p.ComissaoLinha);
}

QString LinhaFuncionario(bool escolhido, const QString& nome, const QString& cpf)
{
    if (!escolhido) return QStringLiteral("FUNCIONÁRIO: TODOS");
    QString t = QStringLiteral("FUNCIONÁRIO: ") + nome;
    if (!cpf.trimmed().isEmpty()) t += QStringLiteral(" - ") + cpf.trimmed();
    return t;
}

// Bank details take the place of the address when there are any. Otherwise the address parts are
// trimmed and blank ones skipped, so no separator is left hanging between them.
QString LinhaDetalhes(const QString& dadosBancario, const QStringList& endereco)
{
    if (!dadosBancario.trimmed().isEmpty()) return dadosBancario.trimmed();
    QStringList partes;
    for (const QString& p : endereco)
        if (!p.trimmed().isEmpty()) partes << p.trimmed();
    return partes.join(QStringLiteral(" - "));
}

// ---- Summary and net pay ---------------------------------------------------------------------

TTipoResumo TipoResumo(const TOpcoes& o)
{
    if (o.Atividades) return TTipoResumo::Padrao; // the user activity filter's statement
    // Tested before the grouping, so a container firm gets the transport summary even when the
    // report is grouped.
    if (o.Cacambas()) return TTipoResumo::Transporte;
    return o.Agrupar ? TTipoResumo::Agrupado : TTipoResumo::Padrao;
}

QString FichasTexto(Currency fichas)
{
    // The raw number has four decimals, so a remainder by 10000 means a fraction. 12 tokens are
    // 120000 and print as 012, while 12.5 prints as 12,50.
    if (fichas.Raw() % 10000 != 0) return Fmt(fichas);
    return QStringLiteral("%1").arg(fichas.Raw() / 10000, 3, 10, QLatin1Char('0'));
}

// Works out the gross and the net pay, then lists the captions and amounts. The threshold lines
// run first because they can set the commissions or the salary to zero, and the sums after them
// use what is left. The transport and grouped summaries return early with the right column alone;
// the sales figures on the left belong to the standard one.
TResumo Resumo(const TOpcoes& o, const TTotais& t, const TFuncionarioResumo& f)
{
    TResumo r;
    const TTipoResumo tipo = TipoResumo(o);
    const QString pontos = QStringLiteral("........................:");
    const Currency zero;
    const Currency apartir = f.Apartir;
    Currency produto = t.Produto, servico = t.Servico;
    // Tokens of advances are part of t.Fichas and come off here; each remaining token is worth 10.
    // With 35 and 5, 30 tokens make 300.00.
    const Currency fichas = (t.Fichas - t.FichasVales) * Currency(10);

    // The threshold lines, in printing order; each sees the commissions as the previous left them.
    Currency linhaServico, linhaProduto, linhaSalario;
    // Below the threshold the service commission still prints but is no longer paid. With a
    // threshold of 500.00, services of 200.00 and products of 100.00, the line shows 200.00 and
    // servico becomes zero. A threshold of zero switches the rule off, and in token mode the line
    // shows the token amount and skips the test.
    auto servicoLinha = [&] {
        if (o.EmpresaFicha) {
            linhaServico = fichas;
            return;
        }
        linhaServico = servico;
        if (apartir > zero && produto + servico < apartir) {
            if (servico > zero) r.ComissaoNaoPaga = true;
            servico = zero;
        }
    };
    // When the threshold is reached, this line shows both commissions together, say 300.00 +
    // 250.00 = 550.00 against 500.00. Below it, the product commission prints as it was and is
    // then set to zero for the sums.
    auto produtoLinha = [&] {
        if (apartir > zero && produto + servico >= apartir) {
            // In token mode the tokens are paid for the services: their line prints them.
            linhaProduto = o.EmpresaFicha ? produto : produto + servico;
        } else {
            linhaProduto = produto;
            if (apartir > zero) {
                if (produto > zero) r.ComissaoNaoPaga = true;
                produto = zero;
            }
        }
    };
    // Salary and commission exclude each other once a threshold is set: reaching it drops the
    // salary, staying below keeps it. In the grouped summary this runs first, as the salary is
    // decided there before the product line changes anything.
    auto salarioLinha = [&] {
        if (apartir > zero && produto + servico >= apartir) {
            linhaSalario = zero;
            r.SalarioDispensado = true;
        } else {
            linhaSalario = f.Salario;
        }
    };
    if (tipo == TTipoResumo::Padrao) servicoLinha();
    if (tipo == TTipoResumo::Agrupado) salarioLinha();
    produtoLinha();
    if (tipo != TTipoResumo::Agrupado) salarioLinha();

    // In token mode the token amount stands for the service commission, so the lines add up.
    const Currency servicoPago = o.EmpresaFicha ? fichas : servico;
    // Here produto and servicoPago have the values the threshold lines left, so an unpaid
    // commission adds nothing even though its line shows an amount.
    const Currency pagamentos = f.AjudaCusto + produto + servicoPago + t.MaoDeObra + t.Horas + t.Deslocamento +
                                t.Refeicoes + t.Avulsas + t.Diarias + t.Cobranca + t.Transporte + t.Adiantamentos +
                                t.ComissaoCheque;
    const Currency salario = r.SalarioDispensado ? zero : f.Salario;
    r.Bruto = salario + pagamentos;
    const Currency base = t.Deslocamento + t.Horas;
    // The percentage applies to travel and hours only: 10 % on 80.00 + 120.00 takes off 20.00. A
    // zero or negative percentage means no deduction.
    const Currency desconto = o.Desconto > zero ? RoundDecimals(o.Desconto * base / Currency(100), 4) : zero;
    r.Receber = r.Bruto - (t.Vales + t.ChequeDevolvido + t.Descontos) - desconto;

    auto linha = [&r](const QString& legenda, Currency v) { r.Direita.push_back({legenda, Fmt(v)}); };
    // A zero amount keeps its line and gets dots for a caption, so the lines after it stay in the
    // same place on each statement.
    auto ouPontos = [&](const QString& legenda, Currency v) { linha(v == zero ? pontos : legenda, v); };
    // Has to be set after the threshold lines, which raise the flag and may set produto to zero.
    // The unpaid caption comes first, since in that case produto is zero as well and the dots
    // would hide the reason.
    const QString legendaProduto = r.ComissaoNaoPaga ? QStringLiteral("Comissão Produto ñ paga.:")
                                   : produto == zero ? pontos
                                                     : QStringLiteral("Comissão Produto.....(+):");
    if (tipo == TTipoResumo::Transporte) {
        linha(QStringLiteral("Salário Fixo.........(+):"), linhaSalario);
        linha(QStringLiteral("Comissão Prod./Serv..(+):"), linhaProduto);
        linha(QStringLiteral("Comissão Cobranças...(+):"), t.Cobranca);
        linha(QStringLiteral("Entregas/Retiradas/T.(+):"), t.Transporte);
        ouPontos(QStringLiteral("Adtos/Bonificações...(+):"), t.Adiantamentos);
        linha(QStringLiteral("Total Bruto..........(=):"), r.Bruto);
        linha(QStringLiteral("Vales................(-):"), t.Vales);
        linha(QStringLiteral("Despesas a Descontar.(-):"), t.Descontos);
        linha(QStringLiteral("Valor a Receber......(=):"), r.Receber);
        return r;
    }
    if (tipo == TTipoResumo::Agrupado) {
        linha(QStringLiteral("Salário Fixo.........(+):"), linhaSalario);
        linha(legendaProduto, linhaProduto);
        linha(QStringLiteral("Total Bruto..........(=):"), r.Bruto);
        linha(QStringLiteral("Vales................(-):"), t.Vales);
        linha(QStringLiteral("Valor a Receber......(=):"), r.Receber);
        return r;
    }

    linha(QStringLiteral("Salário Fixo.........(+):"), linhaSalario);
    ouPontos(QStringLiteral("Ajuda de Custo.......(+):"), f.AjudaCusto);
    linha(legendaProduto, linhaProduto);
    // The caption follows the amount left after the threshold, while the line prints linhaServico,
    // the amount from before it.
    const Currency servicoApos = o.EmpresaFicha ? fichas : servico;
    linha(r.ComissaoNaoPaga     ? QStringLiteral("Comissão Serviço ñ paga.:")
          : servicoApos == zero ? pontos
          : o.EmpresaFicha      ? QStringLiteral("Comissao Fichas......(+):")
                                : QStringLiteral("Comissão Serviço.....(+):"),
          linhaServico);
    ouPontos(QStringLiteral("Comissão Mão de Obra.(+):"), t.MaoDeObra);
    ouPontos(QStringLiteral("Pgto. Deslocamento...(+):"), t.Deslocamento);
    ouPontos(QStringLiteral("Pgto Horas...........(+):"), t.Horas);
    ouPontos(QStringLiteral("Comissão Cheques.....(+):"), t.ComissaoCheque);
    ouPontos(QStringLiteral("Adiantamentos........(+):"), t.Adiantamentos);
    ouPontos(QStringLiteral("Diárias / Viagem.....(+):"), t.Diarias);
    ouPontos(QStringLiteral("Refeições............(+):"), t.Refeicoes);
    ouPontos(QStringLiteral("Outras Despesas......(+):"), t.Avulsas);
    linha(QStringLiteral("Total Bruto..........(=):"), r.Bruto);
    ouPontos(QStringLiteral("Vales................(-):"), t.Vales);
    linha(t.FichasVales == zero && t.ChequeDevolvido == zero ? pontos
          : o.EmpresaFicha                                   ? QStringLiteral("Fichas Trocadas.........:")
                                                             : QStringLiteral("Cheques Devolvidos...(-):"),
          o.EmpresaFicha ? t.FichasVales * Currency(10) : t.ChequeDevolvido);
    ouPontos(QStringLiteral("Despesas a Descontar.(-):"), t.Descontos);
    linha(base == zero ? pontos
                       : rtl::FormatCurr(QStringLiteral("0.00"), o.Desconto) + QStringLiteral("% A descontar...(-):"),
          desconto);
    linha(QStringLiteral("Valor a Receber......(=):"), r.Receber);

    // The sales figures.
    const bool vendas = !o.ComissaoIndicacao;
    auto figura = [&r](bool mostra, const QString& legenda, const QString& valor) {
        // A figure that is not shown still adds an empty entry. The left column therefore has nine
        // entries whatever the options, and each figure keeps its row.
        r.Esquerda.push_back(mostra ? TLinhaResumo{legenda, valor} : TLinhaResumo{});
    };
    const bool porTotal = vendas && o.MostrarTotalVenda;
    figura(porTotal && t.TotalProdutos != zero,
           o.PorRecebimento ? QStringLiteral("Total Pago de Produtos..:") : QStringLiteral("Total de Produtos.......:"),
           Fmt(t.TotalProdutos));
    figura(porTotal && t.TotalServicos != zero,
           o.PorRecebimento ? QStringLiteral("Total Pago de Serviços..:") : QStringLiteral("Total de Serviços.......:"),
           Fmt(t.TotalServicos));
    figura(vendas && t.TotalDeslocamento != zero, QStringLiteral("Total de Deslocamento...:"),
           Fmt(t.TotalDeslocamento));
    figura(vendas && t.TotalCheques != zero, QStringLiteral("Total de Cheques........:"), Fmt(t.TotalCheques));
    figura(porTotal && t.TotalMaoDeObra != zero, QStringLiteral("Total de Mão de Obra....:"), Fmt(t.TotalMaoDeObra));
    // Travel is not part of this sum; it has a figure of its own above, which does not depend on
    // MostrarTotalVenda.
    const Currency geral = t.TotalProdutos + t.TotalServicos + t.TotalMaoDeObra + t.TotalCheques;
    figura(porTotal && geral != zero, QStringLiteral("Total Geral.............:"), Fmt(geral));
    const bool troca = t.ChequeTrocado;
    if (o.EmpresaFicha) {
        figura(troca, QStringLiteral("Total de Fichas.........:"), FichasTexto(t.Fichas - t.FichasVales));
        figura(troca, QStringLiteral("Fichas Trocadas.........:"), FichasTexto(t.FichasVales));
        // The first subtraction removes the advance tokens that are included in t.Fichas, the
        // second takes off the ones exchanged: 35 - 5 - 5 leaves 25.
        figura(troca, QStringLiteral("Saldo de Fichas.........:"),
               FichasTexto(t.Fichas - t.FichasVales - t.FichasVales));
    } else {
        // Exchanged cheques were added with their new value, so the interest goes back on for the
        // gross: 950.00 + 50.00 = 1000.00.
        figura(troca, QStringLiteral("Total Cheques Bruto.....:"), Fmt(t.TotalCheques + t.JurosTroca));
        figura(troca, QStringLiteral("Total Cheques c/ Desc...:"), Fmt(t.TotalCheques));
        figura(troca, QStringLiteral("Total Descontado........:"), Fmt(t.JurosTroca));
    }
    return r;
}

// Uses the company with the lowest code if there are several. Without a company record the fields
// of o keep what they had, but the installation settings are read in either case.
void LeEmpresa(TDatabase& db, TOpcoes& o)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral(
        "SELECT EMPRESA_RAMOATIVIDADE, RAZAO_SOCIAL, FANTASIA, COMISSAO_INDICACAO, EMPRESA_FICHA FROM EMPRESA "
        "ORDER BY COD_EMPRESA"));
    q.Open();
    if (!q.Eof()) {
        auto s = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
        o.Ramo = s("EMPRESA_RAMOATIVIDADE").trimmed().toUpper();
        o.RazaoSocial = s("RAZAO_SOCIAL");
        o.Fantasia = s("FANTASIA");
        o.ComissaoIndicacao = s("COMISSAO_INDICACAO") == QLatin1String("S");
        o.EmpresaFicha = s("EMPRESA_FICHA") == QLatin1String("S");
    }
    o.Instalacao = LeInstalacao();
}

} // namespace relVendaPorFuncionarioRules
