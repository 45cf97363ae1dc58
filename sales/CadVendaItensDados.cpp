/*
 * Carries out changes to a sale's lines and header for the sale screen: cancelling, moving,
 * spreading discounts and expenses, commissions, totals and imported notes. Most functions read
 * rows into plain values, let the rules modules compute, and write back through the line and
 * header writers. Some, such as Comissoes and Rateios, only return the changes for another
 * function here to write. No state is kept here: datasets, drafts and busy flags come from the
 * caller. Order matters throughout, because posting a line or moving the cursor can change what a
 * later read would find.
 */
#include "sales/CadVendaItensDados.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaImportaRules.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLinesExchange.h"

#include <cmath>

namespace CadVendaItensDados {

namespace ER = CadVendaEntregasRules;
namespace M = CadVendaMoneyRules;
namespace R = CadVendaRules;

namespace {

const QString kKey = QStringLiteral("COD_VENDAITEM");

// Copies the row's values so they outlive its removal. A column the dataset lacks is left out, and
// a later lookup of it gives a null value.
ER::TCondicional CondSnapshot(const TDataSet& s)
{
    ER::TCondicional v;
    for (const char* c : ER::CondicionalColunas())
        if (TField* f = s.FindField(QLatin1String(c))) v.insert(QLatin1String(c), f->Value());
    return v;
}

} // namespace

TColunasLinha Colunas(const ER::TCondLinha& line)
{
    TColunasLinha columns = ColunasDe(line.Columns);
    for (const auto& [column, value] : line.Money) columns.append({QLatin1String(column), value.ToDouble()});
    return columns;
}

// Works in two passes: it first reads the line behind each key, then computes the cancellations
// together and writes them one by one. Keys that are not found are skipped in both passes.
void CancelaLinhas(TDataSet& lines, SaleDocument::TLinesDraft* draft, TDataSet& header, TDataSet* odonto,
                   CadVendaColeta::TRascunhos* drafts, const QList<QVariant>& keys, bool& busy)
{
    CadVendaCabecalhoEscrita::Comeca(header);
    // An unfinished insert or edit is discarded here, since the Locate calls below would otherwise
    // post it.
    if (lines.State() != dsBrowse) lines.Cancel();
    std::vector<SaleLines::TCancelLine> taken;
    for (const QVariant& key : keys) {
        if (!lines.Locate(kKey, key)) continue;
        // A null cancelled quantity is handed on as no value, which stays distinct from 0.
        const TField* cancelled = lines.FieldByName(QStringLiteral("QTDECANCELADA"));
        taken.push_back({lines.FieldByName(kKey)->Value(), CampoTexto(&lines, "TIPOVENDAITEM"),
                         lines.FieldByName(QStringLiteral("QTDE"))->Value(),
                         cancelled->IsNull() ? std::nullopt : std::optional<double>(cancelled->AsFloat()),
                         CadVendaMoneyRows::LineValues(lines)});
    }
    for (const SaleLines::TLineCancelled& c : SaleLines::CancelLines(CadVendaMoneyRows::HeaderTotals(header), taken)) {
        if (!lines.Locate(kKey, c.Key)) continue;
        if (odonto && odonto->Active())
            while (odonto->Locate(kKey, c.Key)) {
                if (drafts) CadVendaDetalhes::Remove(*drafts, *odonto);
                else odonto->Delete();
            }
        // Each line with its own post, so that the next one moves the totals this one left.
        LinhasAltera(lines, draft, {Cancelada(c)}, false);
        TcadVendaBusy writing(busy);
        CadVendaMoneyRows::ShowTotals(header, c.Totals);
    }
    // Switching the filter off and on makes it run again over the changed rows. It ends switched
    // on, whatever it was before.
    lines.SetFiltered(false);
    lines.SetFiltered(true);
}

// Takes a removed line's amounts off the header totals. The amounts come in as before because the
// line itself may be gone by now; the header is read, reduced and written back whole.
void RetiraDoCabecalho(TDataSet& header, const R::TLineValues& before, bool service, bool& busy)
{
    R::THeaderTotals t = CadVendaMoneyRows::HeaderTotals(header);
    R::LineRemoved(t, before, service);
    TcadVendaBusy writing(busy);
    CadVendaMoneyRows::ShowTotals(header, t);
}

// Moves a quantity between the live lines and the removed ones, in the direction given by
// removing. The source row is not reduced: it is deleted and replaced by a row for the moved part
// and, if something is left, one for the rest.
void MoveCondicional(TDatabase& db, TDataSet& from, SaleDocument::TLinesDraft* fromDraft, TDataSet& removed,
                     SaleDocument::TLinesDraft* removedDraft, bool removing, rtl::Currency moving, const QVariant& now,
                     QStringList& pendentes, const std::function<void(const ER::TCondLinha&)>& addLine)
{
    // Everything needed from the source row is read now, since it is deleted before the rest is
    // added.
    const QVariant fromKey = from.FieldByName(kKey)->Value();
    const double qtde = CampoNumero(&from, "QTDE");
    const ER::TCondicional row = CondSnapshot(from);
    const QString product = CampoTexto(&from, "COD_PRODUTO");
    // A removal is stamped with the time passed in, while a line coming back keeps its own start.
    const QVariant inicio = removing ? now : row.value(QStringLiteral("INICIO"));
    // A removed row's key is drawn as the row is made, in the order of the rows: a live line
    // draws its own on insert from the same generator.
    auto add = [&](const TCondParte& p) {
        if (p.Lado == TCondParte::Removidas) {
            const qint64 key = db.GenId(QStringLiteral("GEN_VENDAITEM_ID"));
            LinhasInclui(removed, removedDraft,
                         {Colunas(ER::CondicionalRemovida(key, row, p.Qtde, qtde, p.Parte, inicio))});
        } else {
            addLine(ER::CondicionalLinha(row, p.Qtde, qtde, p.Parte));
        }
    };
    const TCondMovimento plan = MovimentoCondicional(removing, qtde, moving);
    add(plan.Movida);
    // Notes the row's whole quantity, negated, and not just the part moved, because the whole
    // source row goes. Removing 2 of 5 units of product 15 notes "15=-5".
    if (removing) pendentes << product + QLatin1Char('=') + rtl::FloatToStr(-qtde);
    // Comes after the moved part is added, so an exception while adding it leaves the source row
    // in place.
    LinhasRemove(from, fromDraft, {fromKey});
    if (plan.Resto) add(*plan.Resto);
}

// Splits the quantity without touching any dataset. Removing 2 of 5 gives a moved part of 2 for
// the removed rows and a rest of 3 for the live ones; bringing back 2 of 5 swaps the sides. Moving
// 5 of 5, or more, gives no rest.
TCondMovimento MovimentoCondicional(bool removing, double qtde, rtl::Currency moving)
{
    using P = TCondParte;
    TCondMovimento m{{removing ? P::Removidas : P::Vivas, moving.ToDouble(), true}, std::nullopt};
    // Subtracted as Currency, a fixed-point type, so equal quantities leave exactly 0 and no tiny
    // rest row from binary rounding.
    const rtl::Currency rest = rtl::Currency(qtde) - moving;
    if (rest > 0) m.Resto = P{removing ? P::Vivas : P::Removidas, rest.ToDouble(), false};
    return m;
}

// Only the cancelled quantity changes; the line keeps its sold quantity and amounts.
TLinhaAlterada Cancelada(const SaleLines::TLineCancelled& c)
{
    return {c.Key, {{QStringLiteral("QTDECANCELADA"), c.QtdeCancelada}}};
}

// Works out new commissions and writes nothing. Values and Keys are paired by position. A line
// with a percentage of zero or less yields no change, so its stored commission stays and is not
// zeroed.
std::vector<TLinhaAlterada> Comissoes(const TLinhasLidas<TComissaoLida>& read, double pcVenda, double pcIndicacao)
{
    std::vector<TLinhaAlterada> changes;
    for (size_t i = 0; i < read.Values.size() && i < read.Keys.size(); ++i) {
        const TComissaoLida& l = read.Values[i];
        if (l.Pc <= 0) continue;
        changes.push_back(
            {read.Keys[i],
             {{QStringLiteral("COMISSAO"), M::LineCommission(l.VlVendido, l.Pc, pcVenda, pcIndicacao).ToDouble()}}});
    }
    return changes;
}

// Reads all lines first and writes afterwards, so that the writes cannot disturb the walk through
// the dataset. The cursor ends on the last line.
void GravaComissoes(TDataSet& lines, SaleDocument::TLinesDraft* draft, const TDataSet& header)
{
    // A pending line is posted only when it holds a change, as a move to the first line does.
    TLinhasLidas<TComissaoLida> read;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        read.Values.push_back({CampoNumero(&lines, "PC_COMISSAO"), CampoMoeda(&lines, "VL_VENDIDO")});
        read.Keys.push_back(lines.FieldByName(kKey)->Value());
    }
    LinhasAltera(lines, draft,
                 Comissoes(read, CampoNumero(&header, "FUNC_PC_VENDA"), CampoNumero(&header, "FUNC_PC_INDICACAO")),
                 true);
    lines.Last();
}

// Apportion works on a copy, so old and new values can be compared and only the lines that differ
// are returned. When it reports nothing to spread, the result is empty and no line is written.
std::vector<TLinhaAlterada> Rateios(const rtl::Currency (&amounts)[M::RateioPairs], rtl::Currency totalBruto,
                                    const TLinhasLidas<M::TRateioLine>& read)
{
    std::vector<M::TRateioLine> now = read.Values;
    if (!M::Apportion(amounts, totalBruto, now)) return {};
    return LinhasAlteradas(read, now, M::RateioChanged, CadVendaMoneyRows::RateioColumns);
}

void Rateia(const TDataSet& header, TDataSet& lines, SaleDocument::TLinesDraft* draft)
{
    rtl::Currency amounts[M::RateioPairs];
    CadVendaMoneyRows::RateioAmounts(&header, amounts);
    const TLinhasLidas<M::TRateioLine> read = LinhasLe<M::TRateioLine>(&lines, CadVendaMoneyRows::RateioLine);
    // The header's expenses spread: the columns only, the lines' own post rules kept off.
    LinhasAltera(lines, draft, Rateios(amounts, CampoMoeda(&header, "TOTAL_BRUTO"), read), true);
    lines.First();
}

// Spreads the header's discount over the lines, then writes the resulting totals and percentages
// to the header.
void EspalhaDesconto(TDataSet& header, TDataSet& lines, SaleDocument::TLinesDraft* draft,
                     const M::TDiscountFlags& flags, TDataSet& closed)
{
    // Asked before Comeca below, which may change the header's state and with it the answer.
    const bool editable = CadVendaCabecalhoEscrita::Editando(header);
    // The header's figures as they stand before a pending line is posted.
    const M::TDiscountHeader figures = CadVendaMoneyRows::DiscountHeader(&header);
    const TLinhasLidas<M::TDiscountLine> read = LinhasLe<M::TDiscountLine>(&lines, CadVendaMoneyRows::DiscountLine);
    const SaleLines::TDiscountSpread spread = SaleLines::SpreadDiscount(figures, read.Values, flags, editable);
    // Keeps the closed list shut while lines and header are written. Its destructor opens it again
    // at the end of the function, on an exception too, but only if it was open on entry.
    const TListaFechada list(closed, false);
    // Each changed line is posted with its own rules, which take its commission from its new value.
    LinhasGrava(lines, draft, read, spread.Lines, M::DiscountChanged, CadVendaMoneyRows::DiscountLineColumns, false);
    CadVendaCabecalhoEscrita::Comeca(header);
    const M::TDiscountHeader& h = spread.Header;
    // Written after the lines, because their post rules can move the header's totals; the figures
    // of the spread must be the last ones set.
    CadVendaCabecalhoEscrita::Grava(header, SaleDocumentHeader::DiscountsSpread(
                                                {h.TotalDesconto, h.DescontoServico, h.DescontoProdutos, h.TotalLiquido,
                                                 h.NotaTotRestante, h.PcDesconto, h.PcDescontoServico}));
    lines.First();
}

// Works from the header's figures alone and does not read the lines; Resoma is the one that adds
// them up again.
void Totaliza(TDataSet& header)
{
    // The header shows the net and the remainder as the header's figures give them; the save
    // takes them as typed totals of the document.
    const M::TDiscountHeader figures = CadVendaMoneyRows::DiscountHeader(&header);
    CadVendaCabecalhoEscrita::Grava(header,
                                    SaleDocumentHeader::NetShown(M::NetTotal(figures), figures.NotaTotRecParcial));
}

// Rebuilds the header's totals from the lines. The amount already received cannot be derived from
// them, so it is taken from the header. The cursor ends on the first line.
void Resoma(TDataSet& header, TDataSet& lines)
{
    const M::TResumTotals t = M::Resum(LinhasLe<M::TResumLine>(&lines, CadVendaMoneyRows::ResumLine).Values,
                                       CampoMoeda(&header, "NOTA_TOT_REC_PARCIAL"));
    CadVendaCabecalhoEscrita::Grava(header, SaleDocumentHeader::Resummed(t));
    lines.First();
}

// Gathers what the line's post rules need and writes nothing; GravaLinha writes the outcome. Call
// it before the post, while the state still tells an insert from an edit.
SaleLines::TLinePost LinhaAGravar(const TDataSet& line, const R::TLineValues& before,
                                  std::pair<double, double> commissionBefore, const TDataSet& header, bool followed)
{
    SaleLines::TLinePost in;
    in.Inserted = line.State() == dsInsert;
    in.Tipo = CampoTexto(&line, "TIPOVENDAITEM");
    in.Produto = CampoTexto(&line, "COD_PRODUTO");
    in.Qtde = CampoNumero(&line, "QTDE");
    in.QtdeCancelada = CampoNumero(&line, "QTDECANCELADA");
    in.Before = before;
    in.Now = CadVendaMoneyRows::LineValues(line);
    // When the line is not followed, Header stays unset and the rules get no totals to move.
    if (followed) in.Header = CadVendaMoneyRows::HeaderTotals(header);
    const TField* pc = line.FindField(QStringLiteral("PC_COMISSAO"));
    const TField* value = line.FindField(QStringLiteral("COMISSAO"));
    // Both columns must exist; a dataset with only one of them counts as having no commission.
    in.HasCommission = pc && value;
    if (in.HasCommission) {
        in.PcComissao = pc->Value();
        in.Comissao = value->AsFloat();
    }
    in.CommissionBefore = commissionBefore;
    in.VlVendido = CampoMoeda(&line, "VL_VENDIDO");
    in.Cfop = CampoTexto(&line, "COD_CFOP");
    // The header's CFOP is passed only for a line that has none of its own.
    if (in.Cfop.isEmpty()) in.HeaderCfop = header.FieldByName(QStringLiteral("COD_CFOP"))->Value();
    in.Purchase = CampoTexto(&header, "ENTRADA_SAIDA") == R::Valor::Entrada;
    in.UnidadeCompra = CampoTexto(&line, "UNIDADE_COMPRA");
    if (const TField* bought = line.FindField(QStringLiteral("QTDE_COMPRA"))) in.QtdeCompra = bought->Value();
    return in;
}

// Writes the outcome of the line's post rules. An unset value means leave the column alone, so a
// column is written only where the rules gave a result. The line must still be open for editing.
void GravaLinha(TDataSet& header, TDataSet& line, const SaleLines::TLinePosted& post, QStringList& pendentes,
                bool& busy)
{
    if (post.Totals) {
        pendentes << post.Pending;
        // Covers the header writes only; the guard ends with this block, before the line's own
        // columns are written.
        TcadVendaBusy writing(busy);
        CadVendaMoneyRows::ShowTotals(header, *post.Totals);
        SaleDocumentHeader::THeaderChange pc;
        // A null percentage is left out of the change, so the header keeps the one it shows.
        if (!post.Pc.isNull()) pc.PcDesconto = post.Pc.toDouble();
        if (!post.PcServico.isNull()) pc.PcDescontoServico = post.PcServico.toDouble();
        CadVendaCabecalhoEscrita::Grava(header, pc);
    }
    if (post.PcComissao) CampoGrava(&line, "PC_COMISSAO", *post.PcComissao);
    if (post.Comissao) CampoGrava(&line, "COMISSAO", post.Comissao->ToDouble());
    if (post.Cfop) CampoGrava(&line, "COD_CFOP", *post.Cfop);
    // Unit and quantity change together, since a figure in litres under the old unit would mean
    // another quantity.
    if (post.Litres) {
        CampoGrava(&line, "UNIDADE", QStringLiteral("L"));
        CampoGrava(&line, "QTDE", *post.Litres);
    }
}

// Opens what is closed, fetches every row so that Last reaches the real end, and leaves the cursor
// there. Returns whether the sale had no lines yet.
bool PreparaNovaLinha(TDataSet& lines, TDataSet& complements)
{
    if (!lines.Active()) lines.Open();
    if (!complements.Active()) complements.Open();
    lines.FetchAll();
    const bool empty = lines.IsEmpty();
    lines.Last();
    return empty;
}

void LinhaDigitada(TDataSet& lines, SaleDocument::TLinesDraft& draft, const TField& field, const QString& text)
{
    const bool texto = field.DataType() == ftString || field.DataType() == ftMemo;
    // Clearing a number or a date stores null, as an empty string is no value for it. Text and
    // memo fields keep the empty string.
    const QVariant value = text.isEmpty() && !texto ? QVariant() : QVariant(text);
    LinhasAltera(lines, &draft, {{lines.FieldByName(kKey)->Value(), {{field.FieldName(), value}}}}, false);
}

void CabecalhoAlterado(TDataSet& header)
{
    // Comeca goes first, so that the header is open for editing when Toca marks it.
    CadVendaCabecalhoEscrita::Comeca(header);
    CadVendaCabecalhoEscrita::Toca(header);
}

void FechaLinha(TDataSet& header) { CadVendaCabecalhoEscrita::Comeca(header); }

// Lets the header follow the line's CFOP while the sale has exactly one item. With two or more, or
// a CFOP without digits, the header keeps its own.
void CfopDaUnicaLinha(TDataSet& header, const TDataSet& line, bool& busy)
{
    if (CampoTexto(&header, "TOT_ITENS") != QLatin1String("1") || !R::CfopHasDigits(CampoTexto(&line, "COD_CFOP")))
        return;
    TcadVendaBusy writing(busy);
    CadVendaCabecalhoEscrita::Grava(header,
                                    SaleDocumentHeader::Cfop(line.FieldByName(QStringLiteral("COD_CFOP"))->AsString()));
}

// Sets calculated fields only. Names that are missing or belong to stored columns are passed over,
// so a caller can hand in a full set without changing stored data.
void GravaCalculados(TDataSet& row, const TCampos& values)
{
    for (const auto& [name, value] : values)
        if (TField* f = row.FindField(QLatin1String(name)); f && f->Calculated()) f->SetValue(value);
}

void GravaSeDifere(TDataSet& row, const QString& column, const QString& text)
{
    CadVendaCabecalhoEscrita::GravaTexto(row, column, text);
}

// Returns true only when the number was written: the header must be under change and the box
// ticked.
bool NumeroDaLocacao(TDataSet& header, bool ticked, const QString& numberOnEdit)
{
    if (!CadVendaCabecalhoEscrita::Alterando(header) || !ticked) return false;
    CadVendaCabecalhoEscrita::Grava(header, SaleDocumentHeader::SaleNumber(numberOnEdit));
    return true;
}

// Floor cuts off the time of day, so 45000.75 becomes 45000. A missing, null or unreadable date
// gives today, returned just as passed in.
double DiaDoCalendario(const TField* date, double today)
{
    const bool dated = date && !date->IsNull() && FuncoesU::IsDateTimeText(date->AsString());
    return dated ? std::floor(date->AsDateTime()) : today;
}

void IcmsAoMudar(TDatabase& db, TDataSet& line, const TDataSet* header, const TDataSet* customer,
                 const CadVendaItemDados::TProduto* product, bool semIcmsSt, double mva, bool recompute)
{
    // Cleared first in either case, so that without recompute no amounts from the earlier values
    // stay on the line.
    CampoGrava(&line, "BC_ICMS_ST", 0);
    CampoGrava(&line, "VL_ICMS_SUBST", 0);
    if (!recompute) return;
    CampoGravaTodos(&line, CadVendaItemDados::Icms(
                               db, CadVendaLinhasRules::IcmsEntrada(&line, header, customer, product, semIcmsSt, mva)));
}

// Without an open station row the line keeps the deposit it has.
void DepositoDaEstacao(TDatabase& db, TDataSet& line, const TDataSet* station)
{
    if (!station || !station->Active() || station->IsEmpty()) return;
    CampoGravaTodos(&line, CadVendaLinhasRules::Deposito(
                               db, &line, station->FieldByName(QStringLiteral("DEPESTOQUE_CODIGO"))->Value()));
}

// Numbers below 1 stand for no number and are stored as null: 0 empties the column, 7 is written
// as 7.
void RestauraNumero(TDataSet& header, const QString& column, int number)
{
    CadVendaCabecalhoEscrita::GravaColuna(header, header.FieldByName(column)->FieldName(),
                                          number < 1 ? QVariant() : QVariant(number));
}

void Atualiza(TDataSet& list)
{
    try {
        if (list.Active()) list.Refresh();
    } catch (const std::exception&) {
        // The list keeps the rows it had.
    }
}

// Each call draws a new key from the generator, so call it once per line. NOTA_FISCAL is added
// only when the header has a row to take it from.
TCampos ChavesNovaLinha(TDatabase& db, const TDataSet& header)
{
    TCampos c{{"COD_VENDAITEM", QVariant::fromValue(db.GenId(QStringLiteral("GEN_VENDAITEM_ID")))}};
    if (header.Active() && !header.IsEmpty())
        c.emplace_back("NOTA_FISCAL", header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
    return c;
}

// Exchanges the current line with the one step rows away and returns that neighbour's key, or
// nothing when there is no such row.
std::optional<QVariant> TrocaLinha(TDatabase& db, TDataSet& lines, const TDataSet& header, int step)
{
    if (!lines.Active() || lines.IsEmpty()) return std::nullopt;
    // RecNo counts from 1 and RecordValue from 0. On record 3 of 3, step -1 gives row 1, the
    // second record, while step 1 gives row 3, which is past the end and refused.
    const int row = lines.RecNo() - 1 + step;
    if (row < 0 || row >= lines.RecordCount()) return std::nullopt;
    TField* code = lines.FieldByName(kKey);
    const QVariant a = code->Value();
    const QVariant b = lines.RecordValue(row, code);
    SaleLines::ExchangeLines(db, header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), a, b);
    return b;
}

bool MoveLinha(TDatabase& db, TDataSet& lines, TDataSet& complements, const TDataSet& header, int step)
{
    const std::optional<QVariant> other = TrocaLinha(db, lines, header, step);
    if (!other) return false;
    // The exchange went to the database by key, so the open datasets must be read again. Locating
    // the neighbour's key then makes the cursor follow the step.
    lines.Refresh();
    if (complements.Active()) complements.Refresh();
    lines.Locate(kKey, *other);
    return true;
}

// Turns the staged lines of an imported note into sale lines. Errors do not reach the caller as
// exceptions: they come back as a refusal text in the result.
TCarga CarregaImportados(TDatabase& db, TDataSet& header, TDataSet& lines, SaleDocument::TLinesDraft* draft,
                         const QString& chave, bool& busy, const std::function<void(bool, int, int)>& progress)
{
    TCarga load;
    try {
        const CadVendaImporta::TStaged staged = CadVendaImporta::StagedLines(db, FuncoesU::OnlyDigits(chave));
        load.Count = staged.Count;
        {
            // The inner block ends the busy state before the lines are added, so it covers the
            // header write alone.
            TcadVendaBusy writing(busy);
            CadVendaCabecalhoEscrita::Grava(header, SaleDocumentHeader::NoteTaken());
        }
        // Step 1 is reported before the first line and one more after each, so three lines report
        // steps 1 to 4.
        progress(true, load.Count, 1);
        int step = 1;
        for (const TCampos& line : staged.Lines) {
            LinhasInclui(lines, draft, {ColunasDe(line)});
            progress(true, load.Count, ++step);
        }
        load.Refusal = staged.Refusal;
        load.HideProgress = staged.HideProgress;
    } catch (const std::exception&) {
        // Drops the line that was being entered when the error came. Lines added before it stay,
        // and Count keeps the number already read.
        if (lines.State() != dsBrowse) lines.Cancel();
        load.Refusal = QStringLiteral("Favor fracionar todos os produtos!");
        load.HideProgress = false;
    }
    return load;
}

void AcrescentaPagar(TDataSet& payables, const TDataSet& header, const ImportaItens::TNFe& nfe, const QVariant& user)
{
    // The header's values are read once, before the loop, and shared by all the payables of the
    // note.
    const auto values = CadVendaImporta::TPayableHeader::FromRow(header, user);
    for (const CadVendaImporta::TPayable& payable : CadVendaImporta::Payables(nfe, values))
        CadVendaDinheiroEscrita::Acrescenta(payables, [&](TDataSet& row) { CampoGravaTodos(&row, payable.Columns()); });
}

// Tries the password in upper case first and then as typed. Code keeps its default when nothing
// matches.
TSupervisor Supervisor(TdadosF& dados, const QString& typed)
{
    TSupervisor s;
    s.Found = dados.LocateSupervisorPassword(typed.toUpper()) || dados.LocateSupervisorPassword(typed);
    if (s.Found)
        if (TField* code = dados.qrySenhaMaster->FindField(QStringLiteral("CODIGO"))) s.Code = code->AsInteger();
    // Closed on both outcomes, and only after the code is read, since closing loses the found row.
    dados.qrySenhaMaster->Close();
    return s;
}

void AbreVeiculos(TQuery& vehicles, const QVariant& customer, const QString& typed)
{
    vehicles.Close();
    vehicles.ParamByName(QStringLiteral("pCliente")).SetValue(customer);
    // The typed text is matched anywhere in the value: "GOL" becomes "%GOL%", and an empty box
    // gives "%%".
    vehicles.ParamByName(QStringLiteral("pVeiculo")).SetAsString(QLatin1Char('%') + typed + QLatin1Char('%'));
    vehicles.Open();
}

// A null column stays unset in the change, while an empty string is passed on as text.
SaleDocumentHeader::THeaderChange Veiculo(const TDataSet& vehicles)
{
    const auto text = [&vehicles](const char* column) {
        const TField* f = vehicles.FieldByName(QLatin1String(column));
        return f->IsNull() ? std::optional<QString>() : std::optional<QString>(f->AsString());
    };
    SaleDocumentHeader::THeaderChange c;
    c.Veiculo = text("VEICULO");
    c.Placa = text("PLACA");
    c.Ano = text("ANO");
    c.Cor = text("COR");
    return c;
}

// Whether to reopen is settled in the initializer, before the body closes the list; asked later,
// Active would be false. With always set, the list is opened at the end even if it was closed on
// entry.
TListaFechada::TListaFechada(TDataSet& list, bool always) : list_(list), reopen_(always || list.Active())
{
    list_.Close();
}

TListaFechada::~TListaFechada()
{
    // Nothing to do if the list has been opened again in the meantime.
    if (!reopen_ || list_.Active()) return;
    try {
        list_.Open();
    } catch (const std::exception&) {
        // A destructor must not throw; the list opens with the next screen.
    }
}

} // namespace CadVendaItensDados
