/*
 * Checks a manual cash movement and stores it with all that hangs on it: a log line, a payable, an
 * employee advance, the counter row of a change entry and a purchase document. Save drives this:
 * it refuses first, then opens one transaction on which the file-local writers rely, with a cash
 * key drawn early so that the payable can point at a row not yet written. TPurchase collects the
 * bought products beforehand, and WritePurchase turns them into a sale document of the entry kind.
 * The remaining functions describe the kinds of movement, lay out the receipt as text lines and
 * list a shift's manual movements.
 */
#include "finance/cash/MovCaixaRules.h"

#include "core/DadosEstoque.h"
#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <cmath>

namespace MovCaixaRules {

using rtl::Currency;

using CaixaRules::Money;
using CaixaRules::NextKey;
using CaixaRules::Optional;
using CaixaRules::TextOrNull;
using CaixaRules::When;

namespace {


// Reports only the first gap, by its column name: with description and form both missing, the text
// names DESCRICAO. Spaces alone count as empty, while a group code of 0 counts as filled. An empty
// result means that nothing is missing.
QString RequiredMissing(const TMovement& m)
{
    const char* missing = nullptr;
    if (m.Data == 0) missing = "DT_CAIXA";
    else if (m.Descricao.trimmed().isEmpty()) missing = "DESCRICAO";
    else if (m.Forma.trimmed().isEmpty()) missing = "FORMAPGTO";
    else if (!m.Setor) missing = "COD_SETOR";
    return missing ? QStringLiteral("O campo '%1' deve ter um valor").arg(QLatin1String(missing)) : QString();
}

// Writes the payable as already settled: a single instalment, marked received and paid at the
// movement's own date for the full debit. On a change, the payable linked to the cash row is
// updated, and a new one is added only when there is none.
void WritePayable(TDatabase& db, const TMovement& m, int codCaixa)
{
    MoneyRows::TPayable p;
    p.Parcela = 1;
    p.Recebida = QStringLiteral("S");
    p.Setor = m.Setor;
    // The due date is the day (the column keeps a time since it became a timestamp).
    p.Vencimento = rtl::DateOf(m.Data);
    p.Pagamento = m.Data;
    p.Cliente = m.Cliente;
    p.Descricao = m.Descricao;
    p.Valor = m.Valor.Debito;
    // These columns are kept in More so that the insert and the update below share them.
    p.More.Set("VLR_JUROS", 0).Set("VLR_DESCONTO", 0).Set("VL_RECEBER", Money(m.Valor.Debito));
    p.More.Set("VL_REC_DINHEIRO", Money(m.Valor.Debito)).Set("DT_CONTAPAGAR", When(m.Data));
    if (m.Kind == TKind::Altera) {
        // The update needs its own column list, which mirrors the fields filled in above. A field
        // added to the payable must be added here too, or a change would leave it at its old
        // value.
        MoneyRows::TColumns set;
        set.Set("NR_PARCELA", 1).Set("BO_RECEBIDA", QStringLiteral("S")).Set("COD_SETOR", Optional(m.Setor));
        set.Set("DT_VENCIMENTO", When(rtl::DateOf(m.Data)))
            .Set("DT_PAGAMENTO", When(m.Data))
            .Set("COD_CLIENTE", Optional(m.Cliente));
        set.Set("DESCRICAO", m.Descricao).Set("VLR_PARCELA", Money(m.Valor.Debito));
        for (const auto& [name, value] : p.More.Items()) set.Set(name.toLatin1().constData(), value);
        // No row changed means that this movement had no payable yet, for example when the
        // supplier part was off at its first save. Control then falls through to the insert.
        if (MoneyRows::Change(db, {MoneyRows::TTable::ParcelasPagar, MoneyRows::TLink::CashRow, codCaixa}, set) > 0)
            return;
    }
    // This link is what a later change uses to find the payable again.
    p.CodCaixa = codCaixa;
    MoneyRows::AddPayable(db, p);
}

// Expects m.Funcionario to hold a value, which Save tests before the call. The key is generated
// inside the INSERT because no other row here stores it.
void WriteAdvance(TDatabase& db, const TMovement& m)
{
    const bool exit = m.Valor.Debito > Currency(0);
    // The sign follows the direction: a debit of 100 gives an advance of 100, a credit of 40 gives
    // -40.
    const Currency valor = exit ? m.Valor.Debito : Currency(0) - m.Valor.Credito;
    const bool cheque = m.Forma == QLatin1String("CHEQUE");
    // The whole amount goes to the cheque or to the cash column, by an exact match on "CHEQUE",
    // and the other column gets 0 rather than null.
    db.ExecSQL(QStringLiteral("INSERT INTO VALES (SEQ_VALES, DT_VALE, COD_FUNCIONARIO, MOTIVO, VALOR, "
                              "VL_DINHEIRO, VL_CHEQUE) VALUES (GEN_ID(GEN_VALES_ID, 1), ?, ?, ?, ?, ?, ?)"),
               {When(m.Data), *m.Funcionario, m.Descricao, Money(valor), cheque ? QVariant(0.0) : Money(valor),
                cheque ? Money(valor) : QVariant(0.0)});
}

// Runs inside Save's transaction and returns the number of the new document. The document is
// stored before the stock is touched, because the stock request refers to it only by that number.
int WritePurchase(TDatabase& db, const TMovement& m, const TPurchase& p, const TSaveContext& c,
                  const QString& usuarioEncerrou)
{
    const int nota = NextKey(db, "GEN_VENDA_ID");
    // The purchase is a sale of the entry kind, without charge, one line a product.
    SaleDocumentSave::TKindSale sale;
    // Appends without looking for an earlier entry, so each column must be set just once.
    auto set = [&sale](const char* column, const QVariant& v) { sale.Header.append({QLatin1String(column), v}); };
    set("NOTA_FISCAL", nota);
    set("COD_CLIENTE", Optional(m.Cliente));
    // All four dates take the movement's date, so the purchase falls due on the day it enters.
    for (const char* date : {"DT_VENDA", "DT_1VENCIMENTO", "NOTA_DT_ENTRADA", "DT_LCTO"}) set(date, When(m.Data));
    set("BO_ORCAMENTO", QStringLiteral("N"));
    set("NF_ENTRADA", TextOrNull(m.Nf));
    set("FORMA_PAGAMENTO", QStringLiteral("NÃO GERAR COBRANÇA"));
    set("NR_PARCELAS", 1);
    set("VENDEDOR", m.UsuarioLogin);
    set("COD_DEPARTAMENTO", m.Departamento);
    set("FRETE", QStringLiteral("9 - SEM FRETE"));
    set("COD_CFOP", TextOrNull(c.CfopCompra));
    set("STATUS_NOTA", QStringLiteral("VENDA"));
    set("ENTRADA_SAIDA", QStringLiteral("ENTRADA"));
    set("STATUS", QStringLiteral("NORMAL"));
    set("NOTA_MODELO", QStringLiteral("1B NOTA FISCAL AVULSA"));
    set("NOTA_GERAR_SPED", QStringLiteral("N"));
    set("NOTA_SIT_DOCUMENTO", QStringLiteral("00 DOCUMENTO REGULAR"));
    for (const char* no : {"VENDA_ENTRADA_AVISTA", "VENDA_ESTORNO", "BO_LOCACAO"}) set(no, QStringLiteral("N"));
    set("ECF_CODIGO", Optional(m.Ecf));
    set("USUARIO_CODIGO", Optional(m.Usuario));
    set("USUARIO_ENCERROU", TextOrNull(usuarioEncerrou));
    // Written as explicit zeros: in SQL, one null operand would make a whole sum of these columns
    // null.
    for (const char* zero :
         {"DIAS_VENCIMENTO",    "NOTA_DIAS_ENTRADA",    "TOTAL_DESCONTO",     "TOTAL_JUROS",    "PC_DESCONTO",
          "VL_ENTRADA",         "DESCONTO_PRODUTOS",    "TOT_COMISSAO",       "NOTA_BC_ICMS",   "NOTA_VL_ICMS",
          "NOTA_BC_ICMS_SUBST", "NOTA_VL_ICMS_SUBST",   "NOTA_VL_FRETE",      "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP",
          "NOTA_VL_IPI",        "NOTA_TOT_REC_PARCIAL", "NOTA_QT_HOSP",       "NOTA_TOT_HOSP",  "VOLUME_PESOLIQUIDO",
          "VOLUME_PESOBRUTO",   "DESCONTO_SERVICO",     "PCDESCONTO_SERVICO", "TOTAL_SERVICO"})
        set(zero, 0);
    // The header is the totals' rule over the lines written below; its item count is the number
    // of lines, as the cash screen counts them, not their quantities.
    std::vector<SaleDocument::TRuleLine> ruled;
    // Gross and sold value are both the line total, so the rule sees no discount on a line.
    for (const TPurchaseLine& l : p.Lines) {
        SaleDocument::TRuleLine r;
        r.Values.VlBruto = l.Total;
        r.Values.Qtde = rtl::Currency(l.Quantidade);
        r.Values.VlCusto = l.Custo;
        r.VlVendido = l.Total;
        ruled.push_back(r);
    }
    SaleDocument::THeaderOnly counted;
    // Two lines with quantities 5 and 3 count as 2 items.
    counted.Items = p.Lines.size();
    const SaleDocument::THeaderTotals t = SaleDocument::Rule(ruled, counted);
    // The header totals come from the rule over the lines, not from the running totals that
    // TPurchase keeps for the list.
    sale.Totals.SetItems(t.TotItens.ToDouble())
        .Set(SaleDocument::TTotal::TotalBruto, t.TotalBruto)
        .Set(SaleDocument::TTotal::NotaTotRestante, t.TotRestante)
        .Set(SaleDocument::TTotal::TotalLiquido, t.TotalLiquido);
    for (const TPurchaseLine& l : p.Lines) {
        // The line total is stored as given and the unit price is derived from it, so rounding the
        // unit price does not alter the total. Stock and purchase columns receive the same unit
        // and quantity, as no conversion takes place. INICIO holds the movement's date,
        // VENDAITEM_DT_LCTO the moment of saving.
        SaleLines::TColumns row{{QStringLiteral("NOTA_FISCAL"), nota},
                                {QStringLiteral("COD_VENDAITEM"), int(db.GenId(QStringLiteral("GEN_VENDAITEM_ID")))},
                                {QStringLiteral("COD_PRODUTO"), l.Produto},
                                {QStringLiteral("CODIGO"), TextOrNull(l.Codigo)},
                                {QStringLiteral("COD_BARRAS"), TextOrNull(l.CodBarras)},
                                {QStringLiteral("SERVICO"), l.Nome},
                                {QStringLiteral("UNIDADE"), TextOrNull(l.Unidade)},
                                {QStringLiteral("UNIDADE_COMPRA"), TextOrNull(l.Unidade)},
                                {QStringLiteral("QTDE"), l.Quantidade},
                                {QStringLiteral("QTDE_COMPRA"), l.Quantidade},
                                {QStringLiteral("VL_VENDIDO"), Money(l.Total)},
                                {QStringLiteral("VL_BRUTO"), Money(l.Total)},
                                {QStringLiteral("VL_UNIT"), Money(UnitPrice(l))},
                                {QStringLiteral("VL_CUSTO"), Money(l.Custo)},
                                {QStringLiteral("COD_CFOP"), TextOrNull(c.CfopCompra)},
                                {QStringLiteral("CST"), TextOrNull(c.CstCompra)},
                                {QStringLiteral("TIPOVENDAITEM"), QStringLiteral("PRODUTO")},
                                {QStringLiteral("INICIO"), When(m.Data)},
                                {QStringLiteral("VENDAITEM_DT_LCTO"), When(c.Now)}};
        for (const char* zero : {"DESCONTO", "JUROS", "COMISSAO", "PC_COMISSAO", "VL_ICMS_SUBST", "VL_IPI", "VL_FRETE",
                                 "VL_SEGURO", "VL_OUTRAS_DESP", "VL_ICMS", "BC_ICMS", "PC_ICMS", "PC_IPI"})
            row.push_back({QLatin1String(zero), 0});
        sale.Lines.append(SaleLines::NewLineFrom(row));
    }
    SaleDocumentSave::StoreKindSale(db, sale);
    // Stock moves in two steps, with the result of Record handed to Apply. An installation that
    // does not control stock still gets the document.
    if (c.ControlsStock) {
        DadosEstoque::TStockRequest request;
        request.Document = nota;
        request.Direction = QStringLiteral("ENTRADA");
        // A document number of 123 logs "CAIXA DOC 123"; without one the text is just "CAIXA".
        request.LogText = m.Nf.isEmpty() ? QStringLiteral("CAIXA") : QStringLiteral("CAIXA DOC ") + m.Nf;
        request.UserCode = c.LoggedUser;
        request.LastCost = c.LastCost;
        request.QuotesMoveExits = c.QuotesMoveExits;
        DadosEstoque::Apply(db, DadosEstoque::Record(db, request));
    }
    return nota;
}

} // namespace

// ---- Kinds ---------------------------------------------------------------------------------

std::optional<TKind> ParseKind(const QString& word)
{
    // Compares against KindWord so that the words are spelled in one place. A new kind must also
    // join this list, or its word would read as unknown. The match is exact, including upper case.
    for (TKind k : {TKind::Fundos, TKind::Sangria, TKind::Entrada, TKind::Saida, TKind::Altera})
        if (KindWord(k) == word) return k;
    return std::nullopt;
}

QString KindWord(TKind k)
{
    switch (k) {
    case TKind::Fundos: return QStringLiteral("FUNDOS");
    case TKind::Sangria: return QStringLiteral("SANGRIA");
    case TKind::Entrada: return QStringLiteral("ENTRADA");
    case TKind::Saida: return QStringLiteral("SAIDA");
    case TKind::Altera: return QStringLiteral("ALTERA");
    }
    // Reached only by a value outside the enumerators.
    return QString();
}

// The results are filled by position, so a reordering of TKindInfo's fields must be followed in
// each row here. `alteraDebit` matters only for Altera, whose side cannot be told from the kind.
TKindInfo KindInfo(TKind k, bool alteraDebit)
{
    const QStringList exitForms{QStringLiteral("CHEQUE"), QStringLiteral("DINHEIRO"), QStringLiteral("DEPÓSITO"),
                                QStringLiteral("CONTÁBIL"), QStringLiteral("CRÉDITO")};
    const QStringList entryForms{QStringLiteral("CHEQUE"), QStringLiteral("DINHEIRO")};
    const QString entryCaption = QStringLiteral("Movimentação de Caixa - ENTRADA (SUPRIMENTO)");
    const QString exitCaption = QStringLiteral("Movimentação de Caixa - SAÍDA (SANGRIA)");
    switch (k) {
    case TKind::Fundos: return {entryCaption, false, entryForms, true, false};
    case TKind::Sangria: return {exitCaption, true, exitForms, false, false};
    case TKind::Entrada: return {entryCaption, false, entryForms, true, true};
    case TKind::Saida: return {exitCaption, true, exitForms, true, true};
    // A change may concern an entry or an exit, so it is offered the longer list of forms.
    case TKind::Altera: return {QStringLiteral("Movimentação de Caixa"), alteraDebit, exitForms, true, false};
    }
    return {};
}

// ---- Amount side ---------------------------------------------------------------------------

TAmounts MoveAmount(const QString& entradaSaida, TAmounts current)
{
    // Adding both sides keeps the amount whichever side held it: credit 0 and debit 80 stay so on
    // "S" and become 80 and 0 on any other text.
    const Currency v = current.Credito + current.Debito;
    if (entradaSaida == QLatin1String("S")) return {Currency(0), v};
    return {v, Currency(0)};
}

// ---- Change entry --------------------------------------------------------------------------

bool IsChangeEntry(TKind k, Currency credito, const QString& descricao)
{
    // The word is found anywhere in the text but only in capitals: "FUNDO DE TROCO" counts,
    // "troco" does not. A Fundos movement without a credit is no change entry either.
    return k == TKind::Fundos && credito > Currency(0) &&
           (QLatin1Char(' ') + descricao).contains(QLatin1String("TROCO"), Qt::CaseSensitive);
}

QString CounterRowDescription(const QString& login) { return QStringLiteral("TROCO REPASSADO PARA ") + login; }

// ---- The purchase --------------------------------------------------------------------------

Currency UnitPrice(const TPurchaseLine& l)
{
    // A zero quantity has no unit price; returning 0 avoids the division.
    if (l.Quantidade == 0) return Currency(0);
    // A total of 10.00 for 3 units gives 3.3333.
    return Currency(l.Total.ToDouble() / l.Quantidade); // four decimals, halves away from zero
}

// Keeps the running totals in step with the list. Lines appended directly to Lines would leave
// them behind.
void TPurchase::Add(const TPurchaseLine& l)
{
    Lines << l;
    // Counts lines, not quantities, as the document's header does.
    ++TotItens;
    TotalBruto += l.Total;
    TotalLiquido += l.Total;
}

void TPurchase::Remove(int index)
{
    // An index outside the list, such as -1 for no selection, changes nothing.
    if (index < 0 || index >= Lines.size()) return;
    // The line is taken out as a copy, since its total is still needed for the subtractions.
    const TPurchaseLine l = Lines.takeAt(index);
    --TotItens;
    TotalBruto -= l.Total;
    TotalLiquido -= l.Total;
}

// ---- Saving --------------------------------------------------------------------------------

TSaveResult Save(TDatabase& db, TMovement m, const TSaveOptions& o, const TPurchase& purchase, const TSaveContext& c)
{
    TSaveResult r;
    // The lock comes before the other tests, so a movement on a locked day is refused for that
    // reason even when fields are missing too. Only the first refusal is reported.
    r.Refusal = BloqueioRules::Refusal(db, BloqueioRules::TOperacao::MovimentoCaixa, m.Data);
    if (!r.Ok()) return r;
    // The rows below dereference m.Usuario and depend on this test.
    if (!m.Usuario) {
        r.Refusal = kNoUser;
        return r;
    }
    // Letters or nothing in the amount read as 0,00: no movement of nothing is written.
    if (m.Valor.Credito + m.Valor.Debito <= Currency(0)) {
        r.Refusal = kNoAmount;
        return r;
    }
    // Checked before anything is written: a refused movement leaves no log, payable or advance.
    if (!o.NoCashRow) {
        // The named fields belong to the cash row, so a save without one is not held to them. This
        // test also guarantees the group that is dereferenced when the cash row is filled.
        r.Refusal = RequiredMissing(m);
        if (!r.Ok()) return r;
    }
    // A new movement dated exactly midnight of today takes the current time.
    if (m.Kind != TKind::Altera && m.Data == std::floor(c.Now)) m.Data = c.Now;
    // With registers kept by department, departments 0 and 1 override the register passed in; any
    // other department keeps it.
    if (c.CaixaDepartamento && m.Departamento == 0) m.Ecf = 1;
    else if (c.CaixaDepartamento && m.Departamento == 1) m.Ecf = 2;

    // The log line is written inside the transaction as well, so a later failure leaves no trace
    // of a movement that was not stored.
    TTransactionGuard guard(&db, QStringLiteral("MovimentoCaixa"));
    const bool exit = m.Valor.Debito > Currency(0);
    const Currency amount = m.Valor.Credito + m.Valor.Debito;
    // The log shows the direction twice, in the prefix and in the sign: an exit of 50 is logged as
    // "RETIRADA - " with -50, an entry of 50 as "ENTRADA - " with 50. LOG_MOEDA receives the
    // payment form.
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_MOEDA, LOG_DATA, LOG_DESCRICAO, "
                              "LOG_VALOR) VALUES (?, 'CAIXA', ?, ?, ?, ?)"),
               {c.LoggedUser, m.Forma, When(c.Now),
                (exit ? QStringLiteral("RETIRADA - ") : QStringLiteral("ENTRADA - ")) + m.Descricao,
                Money(exit ? Currency(0) - amount : amount)});

    // A change keeps its own key. A new movement draws one now because the payable, written before
    // the cash row, already stores it.
    const int codCaixa = m.CodCaixa ? *m.CodCaixa : NextKey(db, "GEN_CAIXA_ID");
    if (!o.NoPayable && o.SupplierEnabled) WritePayable(db, m, codCaixa);
    if (m.Funcionario) WriteAdvance(db, m);

    // Stays empty for a new movement; only a change fills it, for the purchase header.
    QString usuarioEncerrou;
    if (!o.NoCashRow) {
        // Left empty, it tells RecordRegisterMovement that there is no counter row to write.
        std::optional<MoneyRows::TCounterRow> counter;
        if (IsChangeEntry(m.Kind, m.Valor.Credito, m.Descricao)) {
            // A change entry goes to the change-fund group whatever group was chosen on the form.
            m.Setor = CaixaRules::Grupo::FundoTroco;
            const QVariant station = db.QueryValue(QStringLiteral("SELECT CAD_ECF.ECF_CODIGO_FECHAMENTO FROM CAD_ECF "
                                                                  "WHERE CAD_ECF.ECF_CODIGO_FECHAMENTO>0 GROUP BY 1"));
            // No matching register converts to 0: the entry then keeps its date and gets no
            // counter row.
            if (station.toInt() > 0) {
                // The counter row takes the current time and the entry itself a time
                // kChangeEntryDelay away, so the two do not share the same moment.
                counter = MoneyRows::TCounterRow{station.toInt(), c.Now, CounterRowDescription(m.UsuarioLogin)};
                m.Data = c.Now + kChangeEntryDelay;
            }
        }
        if (m.Kind == TKind::Altera) {
            // A change carries no counter row, because IsChangeEntry holds only for Fundos.
            MoneyRows::TCashMovement row;
            row.Data = m.Data;
            row.Nf = MoneyRows::Text(m.Nf);
            row.Descricao = m.Descricao;
            row.Credito = m.Valor.Credito;
            row.Debito = m.Valor.Debito;
            row.Forma = m.Forma;
            row.Setor = *m.Setor;
            row.Departamento = m.Departamento;
            row.Usuario = *m.Usuario;
            row.Ecf = m.Ecf;
            row.Cliente = m.Cliente;
            row.Funcionario = m.Funcionario;
            // A change clears what the form left empty.
            if (!row.Nf) row.More.Set("NF", QVariant());
            // An explicit null is needed, since an unset field alone would not tell the update to
            // empty its column.
            if (!row.Ecf) row.More.Set("ECF_CODIGO", QVariant());
            if (!row.Cliente) row.More.Set("COD_CLIENTE", QVariant());
            if (!row.Funcionario) row.More.Set("COD_FUNCIONARIO", QVariant());
            // Must be read before ChangeCash, which writes the new user into the same column; read
            // afterwards, the query would no longer give the previous one.
            usuarioEncerrou =
                db.QueryValue(QStringLiteral("SELECT USUARIO_CODIGO FROM CAIXA WHERE COD_CAIXA = ?"), {codCaixa})
                    .toString();
            MoneyRows::ChangeCash(db, codCaixa, row);
        } else {
            MoneyRows::TRegisterMovement row;
            // The key is handed over rather than generated, so that the row matches the payable
            // written above.
            row.Key = codCaixa;
            row.Data = m.Data;
            row.Nf = MoneyRows::Text(m.Nf);
            row.Descricao = m.Descricao;
            row.Credito = m.Valor.Credito;
            row.Debito = m.Valor.Debito;
            row.Forma = m.Forma;
            row.Setor = *m.Setor;
            row.Departamento = m.Departamento;
            row.Usuario = *m.Usuario;
            row.Ecf = m.Ecf;
            row.Cliente = m.Cliente;
            row.Funcionario = m.Funcionario;
            r.CounterRow = MoneyRows::RecordRegisterMovement(db, row, counter).CounterRow;
        }
        // Set only when a cash row was written, although a key may have been drawn for the payable
        // alone.
        r.CodCaixa = codCaixa;
    }
    // Comes after the cash branch, which supplies the previous user for the header. An empty
    // product list writes no document, even when the purchase option is on.
    if (o.Purchase && !purchase.Lines.isEmpty()) r.Purchase = WritePurchase(db, m, purchase, c, usuarioEncerrou);
    guard.Commit();
    return r;
}

// ---- The receipt ---------------------------------------------------------------------------

QStringList ReceiptLines(const TReceipt& r)
{
    // A negative setting gives no margin; otherwise there is one space more than the setting, so 0
    // gives one and 2 gives three.
    const QString margin(r.MargemEsq < 0 ? 0 : r.MargemEsq + 1, QLatin1Char(' '));
    const QString rule(30, QLatin1Char('-'));
    QStringList body;
    body << rule;
    if (r.Kind == TKind::Sangria) body << QStringLiteral("---------- SANGRIA -----------");
    else if (r.Kind == TKind::Fundos) body << QStringLiteral("----------- FUNDOS -----------");
    body << rule;
    // The name is cut to the 30 columns of the rule before trimming, so the free width computed
    // next starts from the cut name.
    const QString name = FuncoesU::StripAccents(r.Fantasia.left(30)).trimmed();
    // Half the free width, halves to even.
    const int pad = int(std::nearbyint((30 - name.size()) / 2.0));
    // A 25-character name leaves 5 columns free, and half of that, 2.5, gives 2 spaces; a
    // 23-character name leaves 7, and 3.5 gives 4.
    body << QString(pad, QLatin1Char(' ')) + name;
    body << rule;
    const QString descricao = FuncoesU::StripAccents(r.Descricao);
    // The description takes at most two lines of 40 characters; text beyond the 80th is dropped,
    // and a blank second line is left out.
    body << descricao.mid(0, 40);
    if (!descricao.mid(40, 40).trimmed().isEmpty()) body << descricao.mid(40, 40);
    body << rule;
    body << QStringLiteral("DATA    : ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), r.Data);
    body << QStringLiteral("HORA    : ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), r.Data);
    body << QStringLiteral("VALOR   : ") + r.Valor;
    body << QStringLiteral("OPERADOR: ") + r.Operador;
    body << QStringLiteral("CAIXA   : ") + r.Caixa;
    // Blank room for the signature above its line.
    for (int i = 0; i < 4; ++i) body << QStringLiteral(" ");
    body << QStringLiteral("        ____________________  ");
    body << QStringLiteral("             ASSINATURA       ");
    body << QString();
    body << r.WebAddress;
    body << rule;
    // A setting of 0 feeds one blank line and 3 feeds four; a negative one feeds none.
    for (int i = 0; i < r.LinhasSaltar + 1 && r.LinhasSaltar >= 0; ++i) body << QStringLiteral(" ");
    // Ends the feed with a printed character, so the receipt's text does not finish in blank
    // lines.
    body << QStringLiteral(".");
    QStringList out;
    // The margin is added once at the end, so the widths used above are counted without it.
    for (const QString& line : body) out << margin + line;
    return out;
}

// ---- The shift's manual movements ----------------------------------------------------------

bool TListed::Exit() const { return Tipo != QLatin1String("ENTRADA"); }

// Manual rows are those tied to neither a sale nor a payment, and rows marked as deleted by a user
// are left out. A null DEBITO fails the comparison and so reads as an entry. The period has a
// start but no end.
QString ShiftMovementsSql()
{
    return QStringLiteral(
        "SELECT CAIXA.COD_CAIXA, CAIXA.DT_CAIXA, CAIXA.DESCRICAO, CAIXA.FORMAPGTO AS FORMA, "
        "CASE WHEN CAIXA.DEBITO > 0 THEN 'SAÍDA' ELSE 'ENTRADA' END AS TIPO, "
        "CASE WHEN CAIXA.DEBITO > 0 THEN CAIXA.DEBITO ELSE CAIXA.CREDITO END AS VALOR "
        "FROM CAIXA WHERE CAIXA.NOTA_FISCAL IS NULL AND CAIXA.PGTO_CODIGO IS NULL "
        "AND CAIXA.DT_CAIXA >= :pData1 AND CAIXA.USUARIO_CODIGO = :pUsuario AND CAIXA.USUARIO_EXCLUIU IS NULL "
        "ORDER BY CAIXA.DT_CAIXA");
}

// Lists the user's rows from the opening moment onwards, that moment included, oldest first.
QList<TListed> ShiftMovements(TDatabase& db, rtl::TDateTime abertura, int usuario)
{
    TQuery q(&db);
    q.SQL.Add(ShiftMovementsSql());
    q.ParamByName(QStringLiteral("pData1")).SetAsDateTime(abertura);
    q.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(usuario);
    q.Open();
    QList<TListed> out;
    for (; !q.Eof(); q.Next()) {
        TListed l;
        l.CodCaixa = q.FieldByName(QStringLiteral("COD_CAIXA"))->AsInteger();
        l.Data = q.FieldByName(QStringLiteral("DT_CAIXA"))->AsDateTime();
        l.Descricao = q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        l.Forma = q.FieldByName(QStringLiteral("FORMA"))->AsString();
        // The two words of the CASE differ in length, and a fixed-width result pads the shorter
        // one with blanks. Exit compares the whole text, so the padding has to go.
        l.Tipo = q.FieldByName(QStringLiteral("TIPO"))->AsString().trimmed();
        // Passing through Currency brings the floating-point value back to four decimals.
        l.Valor = Currency(q.FieldByName(QStringLiteral("VALOR"))->AsFloat());
        out << l;
    }
    return out;
}

} // namespace MovCaixaRules
