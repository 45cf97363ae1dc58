/*
 * Walks the instalment and payment datasets for the screen and hands their values to the rules of
 * CadVendaParcelasPlano and its neighbours, writing back what those decide. The functions keep no
 * state of their own, but most of them move the cursor of the dataset they read, which callers
 * must allow for. When a receivable changes, Valores gathers the amounts and BalanceiaUltima uses
 * them to correct the last row and to return to the posted one.
 */
#include "sales/CadVendaParcelasDados.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/CadVendaPgtoNfeRules.h"
#include "sales/CadVendaRules.h"

namespace CadVendaParcelasDados {

// The rows must be open. The cursor is left past the last row, so a caller that needs its position
// has to restore it.
std::vector<rtl::Currency> Valores(TDataSet& rows, const char* column)
{
    std::vector<rtl::Currency> values;
    for (rows.First(); !rows.Eof(); rows.Next()) values.push_back(CampoMoeda(&rows, column));
    return values;
}

rtl::Currency Soma(TDataSet& rows, const char* column)
{
    rtl::Currency sum;
    if (rows.Active())
        for (rtl::Currency v : Valores(rows, column)) sum += v;
    return sum;
}

// `values` must come from these same rows in their order, since its last element is compared as
// the last row's value. For three rows of 33.33 and a net of 100.00 the last becomes 33.34.
void BalanceiaUltima(TDataSet& rows, const std::vector<rtl::Currency>& values, const QString& netShown, int posted)
{
    if (const auto last = CadVendaParcelasPlano::UltimaBalanceada(values, FuncoesU::NumericChars(netShown))) {
        rows.Last();
        CadVendaDinheiroEscrita::Altera(rows, [&](TDataSet& row) { CampoGravaMoeda(&row, "VL_PARCELA", *last); });
    }
    // Done even when nothing was corrected, because collecting the values has already moved the
    // cursor.
    if (rows.Active() && !rows.IsEmpty()) rows.Locate(QStringLiteral("PARCELA"), posted, {});
}

rtl::Currency TotalPagamentos(TDataSet& payments)
{
    rtl::Currency total;
    if (!payments.Active()) payments.Open();
    // Reading backwards ends on the first row, so no extra move is needed to show the grid from
    // its top.
    for (payments.Last(); !payments.Bof(); payments.Prior()) total += CampoMoeda(&payments, "FORMAPGTONFE_VALOR");
    return total;
}

// The row's edit is cancelled before the cached changes are dropped. Without `cached`, rows
// already posted keep their changes.
void DesfazAlteracao(TDataSet& rows, bool cached)
{
    if (!rows.Active()) return;
    if (rows.State() != dsBrowse) rows.Cancel();
    if (cached) rows.CancelUpdates();
}

// For a card's row the lines are not touched and FirstService stays empty; otherwise their cursor
// moves to the first line.
CadVendaParcelasPlano::TReceberAoGravar AoGravar(const TDataSet& header, const TDataSet& row, TDataSet& lines)
{
    auto in = CadVendaParcelasPlano::TReceberAoGravar::FromRow(&header);
    if (CampoNumero(&row, "NR_CARTAO") <= 0 && lines.Active() && !lines.IsEmpty()) {
        lines.First();
        in.FirstService = CampoTexto(&lines, "SERVICO");
    }
    return in;
}

// The gross and the instalment count are read from the header, so both must be up to date there
// before the call.
void GravaDespesaDoPlano(TDataSet& header, const CadVendaLeituras::TPlano& plan)
{
    CadVendaCabecalhoEscrita::Grava(header, CadVendaParcelasPlano::DespesaNoCabecalho(
                                                CampoNumero(&header, "TOTAL_BRUTO"),
                                                CampoNumero(&header, "NR_PARCELAS"), plan.Juros, plan.Adicional));
}

// `plain` is handed to RowColour as the colour for a row that needs no highlight, which lets a
// grid pass its own text colour.
std::optional<int> CorDaLinha(const TDataSet& rows, const QDate& today, int plain)
{
    if (!rows.Active() || rows.IsEmpty()) return std::nullopt;
    return CadVendaParcelasRules::RowColour(CampoTexto(&rows, "BO_RECEBIDA") == QLatin1String("S"),
                                            CampoData(&rows, "DT_VENCIMENTO"), today, plain);
}

void TextosDosPagamentos(TDataSet& payments, TDatabase& db)
{
    // The handler keeps the address of `db`, so the database must outlive the fields. When the
    // text is asked for editing, not display, the stored code is returned unchanged.
    for (const char* column : {"FORMAPGTONFE_FORMA", "FORMAPGTONFE_CNPJCARTAO", "FORMAPGTONFE_BANDEIRA"})
        if (TField* f = payments.FindField(QLatin1String(column)))
            f->OnGetText = [db = &db, name = QString::fromLatin1(column)](TField* field, QString& text, bool display) {
                text = field->AsString();
                if (display) text = CadVendaPgtoNfeRules::Celula(*db, name, text);
            };
    if (TField* f = payments.FindField(QStringLiteral("FORMAPGTONFE_VALOR")))
        f->DisplayFormat = QStringLiteral("###,###,#0.00");
}

// A BO_ORCAMENTO other than "N", an empty one included, counts as a quote and opens no settlement.
QString TelaDaBaixa(const TDataSet& header, bool userMay)
{
    return CadVendaParcelasPlano::TelaBaixa(CampoTexto(&header, "BO_ORCAMENTO") != QLatin1String("N"), userMay,
                                            CampoTexto(&header, "ENTRADA_SAIDA") == CadVendaRules::Valor::Saida,
                                            CampoTexto(&header, "FORMA_PAGAMENTO"));
}

// The key must be that of a saved document, and the same `sale` flag goes to both the read and the
// request so that they speak of the same side, receivable or payable.
std::optional<SalesScreens::TSettlementRequest> PedidoDeBaixa(TDatabase& db, const TDataSet& header, const QDate& today)
{
    const bool sale = CampoTexto(&header, "ENTRADA_SAIDA") == CadVendaRules::Valor::Saida;
    const QVariant key = header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    return CadVendaParcelasPlano::BaixaImediata(CadVendaLeituras::PrimeiraParcela(db, key, sale), key.toInt(), sale,
                                                today);
}

} // namespace CadVendaParcelasDados
