/*
 * Recomputes the daily charges of browser rows, each in its own transaction. SomaVenda walks the
 * rows from last to first and hands each to Processa, which branches on p.Ramo: parking rows get a
 * quantity and a value and end there, while hotel and container rows go on through the day count,
 * typed dates, quantity, receivables and totals. Each row's result is merged into the pass's only
 * after its commit, so a failed row leaves no counts or warnings behind.
 */
#include "consoles/browser/PesqVendaDiariasPasso.h"

#include "consoles/browser/PesqVendaDiariasGrava.h"
#include "consoles/browser/PesqVendaLigacoes.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/SaleDocumentParking.h"
#include "services/stays/SaleDocumentStayCharges.h"

namespace PesqVendaRules {

namespace {

const QString kHotel = QStringLiteral("HOTEL");
const QString kCacambas = QStringLiteral("CAÇAMBAS");
const QString kEstacionamento = QStringLiteral("ESTACIONAMENTO");

// NULL becomes zero, which also covers a SUM over no rows.
rtl::Currency DinheiroPasso(const QVariant& v) { return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()); }

QString MensagemDe(const std::exception& e)
{
    if (auto r = dynamic_cast<const rtl::Exception*>(&e)) return r->Message();
    return QString::fromUtf8(e.what());
}

// Step 6: the parking line and its sale's totals as the sum of the lines sold.
void GravaEstacionamento(TDatabase& db, const TLinhaPasso& l, const TEstacionamento& q)
{
    SaleDocumentSave::WriteParkingCharge(db, l.Rec.Referencia, l.Rec.Item, q.Qtde, q.VlBruto);
}

// Step 9: the moments typed on "Data da Entrada", for the row and its combined lines.
void GravaTrocaEntrada(TDatabase& db, const TLinhaPasso& l, const TTrocaEntrada& t)
{
    const bool combinada = l.Combinada == QLatin1String("COMB") && l.CodCombinada != 0;
    SaleDocumentSave::ChangeStayDates(db, l.Rec.Referencia, l.Rec.Item, t.Chegada, t.Saida,
                                      combinada ? l.CodCombinada : 0);
}

// Step 15: the container line's extra days, and its receivables when they no longer match.
void Anota(TResultadoPasso& res, const PesqVendaReceber::TResultado& r)
{
    if (!r.Aviso.isEmpty() && !res.Avisos.contains(r.Aviso)) res.Avisos << r.Aviso;
}

void CobraDiasExtras(TDatabase& db, const TLinhaPasso& l, const TPassoDiarias& p, TResultadoPasso& res)
{
    // The line is read back instead of taken from l.Dia, because Processa has just stored a new
    // QTDE and the extra days are counted from it.
    const QList<QVariantList> r =
        data::CachedRows(db,
                         QStringLiteral("SELECT QTDE, DIARIASCOBRADAS, VL_UNIT, DESCONTO, QTDECANCELADA FROM VENDAITEM "
                                        "WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                         {l.Rec.Referencia, l.Rec.Item});
    if (r.isEmpty()) return;
    const QVariantList& v = r.first();
    const std::optional<int> cobradas = v.value(1).isNull() ? std::nullopt : std::optional<int>(v.value(1).toInt());
    // With QTDE 10 and a 7-day term y is 3; a unit price of 200.00 and an extra day of 15.00 then
    // give a gross of 245.00. DIARIASCOBRADAS above zero replaces the 3.
    const int y = DiasExtras(v.value(0).toDouble(), l.DiasLocacao, l.CliCobrarDiaria == QLatin1String("S"), cobradas);
    rtl::Currency bruto = DinheiroPasso(v.value(2));
    // A cancelled line is not rewritten, and its unit price alone is what the receivables are
    // compared with.
    if (v.value(4).isNull()) {
        bruto = VlBrutoCacamba(DinheiroPasso(v.value(2)), p.DiariaExtra, y);
        SaleDocumentSave::TStayLineAmounts a;
        a.VlBruto = bruto;
        SaleDocumentSave::StoreStayLine(db, l.Rec.Referencia, l.Rec.Item, a);
    }
    const rtl::Currency devido = rtl::RoundCents(bruto - DinheiroPasso(v.value(3)));
    // Excluded receivables stay out of the sum. A gross of 245.00 less a discount of 5.00 makes
    // 240.00 due; receivables adding up to 200.00 differ, so Receber is called.
    const rtl::Currency lancado =
        DinheiroPasso(data::CachedValue(db,
                                        QStringLiteral("SELECT SUM(VL_PARCELA) FROM RECEBER WHERE NOTA_FISCAL = ? AND "
                                                       "COD_VENDAITEM = ? AND USUARIO_EXCLUIU IS NULL"),
                                        {l.Rec.Referencia, l.Rec.Item}));
    if (lancado != devido) Anota(res, PesqVendaReceber::Receber(db, l.Rec, p.Receber));
}

// One row, steps 1 to 18; true when it was rewritten.
bool Processa(TDatabase& db, const TLinhaPasso& l, const TPassoDiarias& p, TResultadoPasso& res)
{
    const TLinhaDiaria& d = l.Dia;
    if (d.BoOrcamento == QLatin1String("N")) return false;
    // Past this check BO_ORCAMENTO may be other than 'S' only when dates were typed or for
    // containers.
    if (!(d.BoOrcamento == QLatin1String("S") || p.Troca || p.Ramo == kCacambas)) return false;
    const int venda = l.Rec.Referencia;
    const int item = l.Rec.Item;

    if (p.Ramo == kEstacionamento) {
        if (d.BoOrcamento != QLatin1String("S")) return false;
        const std::optional<TEstacionamento> q = QtdeEstacionamento(d.Entrada, p.Agora, l.VlCombinada);
        if (!q) return false;
        GravaEstacionamento(db, l, *q);
        return true;
    }

    if (p.Ramo != kHotel && p.Ramo != kCacambas) return false;
    const TDias dias =
        p.Ramo == kHotel ? DiasHotel(d, p.Agora, p.Vencimento, p.Limite) : DiasCacamba(d, p.Agora.date());

    bool ligacoes = false;
    if (p.Ramo == kHotel) {
        // Calls are posted before the day count is compared, because added call lines must force
        // the rewrite below even when the days are unchanged.
        const TPostagemLigacoes lig = PostaLigacoes(db, {venda, item, d.BoOrcamento, d.Entrada}, p.CaminhoCentral);
        ligacoes = lig.Lancadas;
        res.Ignoradas += lig.Ignoradas;
    }
    // SomaVenda commits even when a later check returns false, so the calls and the typed dates
    // stay stored although the row is not counted in Gravadas.
    if (p.Troca) {
        GravaTrocaEntrada(db, l, *p.Troca);
        res.TrocaFeita = true;
    }

    // Raw carries four decimals: 3.0000 is 30000 and gives 3. A row already at 3 is left alone
    // unless calls were added or Forcar is set.
    const qint64 inteiro = rtl::RoundDecimals(dias, 0).Raw() / 10000;
    if (inteiro == qRound64(d.Qtde) && !ligacoes && !p.Forcar) return false;
    const bool semUnidade = !l.ProdApto;
    if (semUnidade && p.Ramo != kCacambas) return false;

    // A container row with a service and no unit keeps its quantity; only its receivables are
    // handled here.
    if (p.Ramo == kCacambas && semUnidade && !l.Servico.isEmpty()) {
        // The row's own receivables (and the combined rental's second line).
        Anota(res, PesqVendaReceber::Receber(db, l.Rec, p.Receber));
        if (l.Combinada == QLatin1String("COMB")) {
            // A copy, because p serves the other rows of the pass too and the flag must not carry
            // over to them.
            PesqVendaReceber::TContexto segunda = p.Receber;
            segunda.SegundaLinha = true;
            Anota(res, PesqVendaReceber::Receber(db, l.Rec, segunda));
        }
    } else {
        SaleDocumentSave::TStayLineAmounts a;
        a.Qtde = QtdeDiarias(dias);
        SaleDocumentSave::StoreStayLine(db, venda, item, a);
        if (p.Ramo == kCacambas) CobraDiasExtras(db, l, p, res);
    }

    // Steps 16 and 17: a hotel line's gross from its unit price and days (at least one) with the
    // row's discount, then the net of the line and the sale's totals and bill breakdown.
    SaleDocumentSave::TStayLineAmounts a;
    a.NetFromGross = true;
    a.SkipCancelled = true;
    if (p.Ramo == kHotel) {
        // QTDE is read again because it was stored above. A cancelled line returns no row, so
        // quantity, gross and discount stay unset in a.
        const QList<QVariantList> v =
            data::CachedRows(db,
                             QStringLiteral("SELECT VL_UNIT, QTDE FROM VENDAITEM WHERE NOTA_FISCAL = ? AND "
                                            "COD_VENDAITEM = ? AND QTDECANCELADA IS NULL"),
                             {venda, item});
        if (!v.isEmpty()) {
            const rtl::Currency qtde = DinheiroPasso(v.first().value(1));
            // A zero or missing quantity is billed as one day: at 150.00 a day it gives 150.00,
            // and QTDE 3 gives 450.00.
            const rtl::Currency diarias = qtde == rtl::Currency() ? rtl::Currency(1) : qtde;
            a.Qtde = diarias.ToDouble();
            a.Desconto = l.Desconto;
            a.VlBruto = rtl::RoundCents(DinheiroPasso(v.first().value(0)) * diarias);
        }
    }
    SaleDocumentSave::StoreStayLine(db, venda, item, a);
    SaleDocumentSave::StoreStayTotals(db, venda, true);
    return true;
}

} // namespace

QString TResultadoPasso::Mensagem() const
{
    // The error comes first, then the warnings, then the ignored lines; a pass with none of these
    // gives an empty text.
    QStringList partes;
    if (!Erro.isEmpty()) partes << Erro;
    partes << Avisos;
    if (Ignoradas > 0) partes << MsgLinhasIgnoradas(Ignoradas);
    return partes.join(u'\n');
}

TResultadoPasso SomaVenda(TDatabase& db, const std::vector<TLinhaPasso>& linhas, const TPassoDiarias& p)
{
    TResultadoPasso res;
    for (auto it = linhas.rbegin(); it != linhas.rend(); ++it) {
        const TLinhaPasso& l = *it;
        if (p.SomenteUm && (l.Rec.Referencia != p.SomenteUm->first || l.Rec.Item != p.SomenteUm->second)) continue;
        try {
            TTransactionGuard guard(&db,
                                    QStringLiteral("diárias da linha %1/%2").arg(l.Rec.Referencia).arg(l.Rec.Item));
            TResultadoPasso daLinha;
            const bool gravou = Processa(db, l, p, daLinha);
            guard.Commit();
            res.Gravadas += gravou ? 1 : 0;
            res.Ignoradas += daLinha.Ignoradas;
            res.TrocaFeita |= daLinha.TrocaFeita;
            for (const QString& a : daLinha.Avisos)
                if (!res.Avisos.contains(a)) res.Avisos << a;
        } catch (const std::exception& e) {
            res.Erro = QStringLiteral("Diárias da venda %1: ").arg(l.Rec.Referencia) + MensagemDe(e);
            break;
        }
        // The pass ends after the chosen row even when nothing was rewritten.
        if (p.SomenteUm) break;
    }
    return res;
}

} // namespace PesqVendaRules
