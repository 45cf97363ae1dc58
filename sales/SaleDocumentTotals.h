#pragma once
// The sale's totals: the one rule that makes a sale's net total of its parts, and the one write of
// the header's total columns (VENDA.TOTAL_LIQUIDO and the totals beside it). Every unit that
// changes what a sale amounts to says what changes here, so that no two of them store a total
// their own way.

#include "platform/rtl/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class TDatabase;

namespace SaleDocument {

// What a sale's net total is made of: the lines' gross, less the products' discount, plus the
// substituted ICMS and the IPI charged on top, the freight, the insurance and the other expenses.
struct TNetParts {
    rtl::Currency Bruto{}, DescontoProdutos{}, IcmsSubst{}, Ipi{}, Frete{}, Seguro{}, OutrasDesp{};
};
rtl::Currency Net(const TNetParts& p);

// The total columns of VENDA.
enum class TTotal {
    TotalBruto,
    TotItens,
    DescontoProdutos,
    TotalDesconto,
    TotalJuros,
    TotalServico,
    TotalLiquido,
    NotaTotRestante,
    NotaTotRecParcial,
    NotaTotalcancelado,
};

// What one save of the totals changes: columns set to a value or moved by an amount (an empty
// column moves from 0), other columns of the header written in the same statement, and whether
// the remainder then follows the net total (NOTA_TOT_RESTANTE = TOTAL_LIQUIDO less what was
// received in part).
class TTotalsWrite {
public:
    TTotalsWrite& Set(TTotal column, rtl::Currency value);
    TTotalsWrite& Add(TTotal column, rtl::Currency amount);
    TTotalsWrite& SetItems(double items);
    // A total column named as a view of the sale holds it, set to the view's value (empty
    // included); false, and nothing added, when the column is no total.
    bool SetNamed(const QString& column, const QVariant& value);
    // The net moved by the interest stored on the sale.
    TTotalsWrite& AddInterestToNet();
    TTotalsWrite& SetColumn(const QString& column, const QVariant& value);
    TTotalsWrite& RemainderFollowsNet();

    enum class TKind { Set, Add, PlusInterest };
    struct TChange {
        TTotal Column;
        TKind Kind = TKind::Set;
        QVariant Value;
    };
    QList<TChange> Changes;
    QList<std::pair<QString, QVariant>> Others;
    bool RemainderFollows = false;
};

// The columns a write of set values stores, with their values, in its order: what a view of the
// sale shows after it. Moves and the remainder that follows are left out (they depend on what is
// stored).
QList<std::pair<QString, QVariant>> StoredColumns(const TTotalsWrite& w);
// Writes the change to the sale `sale`; false when there is no such sale.
bool StoreTotals(TDatabase& db, int sale, const TTotalsWrite& w);
// The net total made again of the stored header (its gross, discount, taxes on top, freight,
// insurance and other expenses) and stored, with the gross first taken from the lines when
// `grossFromLines` (every line, as the rentals keep it). Returns the new net.
rtl::Currency StoreNetOfHeader(TDatabase& db, int sale, bool grossFromLines);

// ---- The header totals a sale's line edits keep in step, line by line ----------------------------
// Money and quantities as four-decimal fixed point, so that differences cancel exactly.

// The twelve values of a line that take part in the header totals.
struct TLineValues {
    rtl::Currency VlBruto, Desconto, VlCusto, Qtde, BcIcms, VlIcms, BcIcmsSt, VlIcmsSubst, VlIpi, VlOutrasDesp,
        VlSeguro, VlFrete;
};
// The values of any line that names them as the columns do (a loaded line, a line re-summed).
template <class TAnyLine> TLineValues LineValuesOf(const TAnyLine& l)
{
    TLineValues v;
    v.VlBruto = l.VlBruto;
    v.Desconto = l.Desconto;
    v.VlCusto = rtl::Currency(l.VlCusto);
    v.Qtde = rtl::Currency(l.Qtde);
    v.BcIcms = l.BcIcms;
    v.VlIcms = l.VlIcms;
    v.BcIcmsSt = l.BcIcmsSt;
    v.VlIcmsSubst = l.VlIcmsSubst;
    v.VlIpi = l.VlIpi;
    v.VlOutrasDesp = l.VlOutrasDesp;
    v.VlSeguro = l.VlSeguro;
    v.VlFrete = l.VlFrete;
    return v;
}

// The header's totals the line edits maintain. TotalCancelado is the cancelled lines' sold value,
// negated (NOTA_TOTALCANCELADO), kept by the rule below and not among the columns a view shows.
struct THeaderTotals {
    rtl::Currency TotItens, TotalCusto, DescontoProdutos, TotalDesconto, TotalServico, DescontoServico, TotalBruto,
        BcIcms, VlIcms, BcIcmsSubst, VlIcmsSubst, VlIpi, VlOutrasDesp, VlFrete, VlSeguro, TotalLiquido, TotRestante,
        RecParcial, TotalCancelado;
};
// The header column of each of them, in the order a view shows them.
struct THeaderTotalsColumn {
    const char* Name;
    rtl::Currency THeaderTotals::*Member;
};
extern const THeaderTotalsColumn kHeaderTotalsColumns[18];

// A goods line ("PRODUTO", "PRODUTO SEM CADASTRO", "KIT"); any other kind is a service line.
bool IsGoodsLine(const QString& lineKind);

// ---- The one rule of a sale's header totals -------------------------------------------------------
// The figures of the header that its lines make: the document's totals of a loaded sale, the
// totals made again of a screen's lines, and the running totals each line edit moves, which move
// by exactly a line's share, so that the header after any edits is the rule over the lines then.
// What the header holds beyond its lines is an explicit input, never a second arithmetic.

// A line as the header counts it.
struct TRuleLine {
    TLineValues Values;
    rtl::Currency VlVendido{};
    bool Service = false;   // not a goods line: its gross is in TOTAL_SERVICO too
    bool Cancelled = false; // counts only in the cancelled total
};

// The note's charges on top of the goods: substituted ICMS, IPI, freight, insurance and other
// expenses.
struct TCharges {
    rtl::Currency IcmsSubst{}, Ipi{}, Frete{}, Seguro{}, OutrasDesp{};
};

// What a header holds that its lines do not make.
struct THeaderOnly {
    // What was received in part before the rest (NOTA_TOT_REC_PARCIAL): the remainder is the net less it.
    rtl::Currency RecParcial{};
    // A discount given on the whole document at its close and kept on the header alone (the point
    // of sale's checkout): it is in the products' discount and off the net, not on any line.
    rtl::Currency DocumentDiscount{};
    // The charges as the header holds them instead of the lines' sums: typed on the sale or read
    // from an imported note's totals. Empty: the lines' own.
    std::optional<TCharges> Charges;
    // The products' discount as the header holds it instead of the lines' sums: typed on a
    // rental's header. Empty: the lines' own (and DocumentDiscount).
    std::optional<rtl::Currency> Discount;
    // A count of its own in TOT_ITENS instead of the quantities sold: a stay's and a rental's
    // header count their rooms and containers. Empty: the lines' quantities.
    std::optional<double> Items;
};

// A line's share of the header: a live line its quantity, cost, gross, discount, taxes and
// expenses (a service line's gross in TOTAL_SERVICO as well); a cancelled line its sold value,
// negated, in the cancelled total. Values count as the line holds them (four decimals), as the
// running totals always stored them.
THeaderTotals Share(const TRuleLine& line);
// The header's totals of `lines` with the header's own figures: every share added up, then the
// net (Net) and the remainder.
THeaderTotals Rule(const std::vector<TRuleLine>& lines, const THeaderOnly& header = {});
// The running form of the rule: the totals moved by what one line's share moved from `before`
// (none: a new line) to `after` (none: a line removed), then the net and remainder again. The
// document's and the services' discount figures (TOTAL_DESCONTO, DESCONTO_SERVICO), which the
// discount view sets, and what was received stay as they are.
void Move(THeaderTotals& t, const TRuleLine* before, const TRuleLine* after);
// A stored sale's lines as the rule counts them, in key order, read in one select.
std::vector<TRuleLine> StoredLines(TDatabase& db, int sale);
// A document written whole from its lines (the merge of documents into one): every total the rule
// gives, in the columns a view shows them, with the discount percents a line's post leaves (0
// where there is no base), as a write.
TTotalsWrite HeaderTotalsWrite(const THeaderTotals& t);
// A bill's totals made again of its stored lines once lines moved in or out (handed to another
// table, an order's lines added): the rule over them, with what was received in part as the header
// holds it, written as the point of sale's line edits keep them (gross, items, products' discount,
// net, remainder, cancelled total) and with the document's discount as all its lines' discount.
// `others`: further header columns written in the same statement. Returns the rule's totals.
THeaderTotals StoreBillTotals(TDatabase& db, int sale, const TTotalsWrite& others = {});

// The back office's line edits: the rule's running form, with the discount view's figures.
// A new line posted (its discount joins the document's or the services' discount too).
void LineInserted(THeaderTotals& t, const TLineValues& line, bool service);
// A line changed: every column moves by the difference; the document and service discounts stay.
void LineChanged(THeaderTotals& t, const TLineValues& before, const TLineValues& after, bool service);
// A line removed (a service line's gross leaves TOTAL_SERVICO too); the document discount follows
// the product discounts and a negative substitution total is held at 0.
void LineRemoved(THeaderTotals& t, const TLineValues& before, bool service);
// A line cancelled by the line command: its quantity, cost, gross, taxes, expenses and discount
// leave the header (the discount whenever the line has one).
void LineCancelled(THeaderTotals& t, const TLineValues& before, bool service);
// Net total and remainder after any of the above.
void RecomputeNet(THeaderTotals& t);
// PC_DESCONTO and PCDESCONTO_SERVICO of the header (null when their base is not above 0).
QVariant DiscountPercent(const THeaderTotals& t);
QVariant ServiceDiscountPercent(const THeaderTotals& t);

// ---- The header totals made again of the lines (the rule over them) -------------------------------
struct TResumLine {
    QString Tipo; // TIPOVENDAITEM
    double Qtde = 0;
    rtl::Currency VlCusto, VlBruto, VlVendido, Desconto, BcIcms, VlIcms, BcIcmsSt, VlIcmsSubst, VlIpi, VlFrete,
        VlSeguro, VlOutrasDesp, Comissao;
};
struct TResumTotals {
    double TotItens = 0; // a sum of quantities
    rtl::Currency TotalCusto, TotalBruto, TotalServico, TotComissao, DescontoProdutos, NotaBcIcms, NotaVlIcms,
        NotaBcIcmsSubst, NotaVlIcmsSubst, NotaVlIpi, NotaVlFrete, NotaVlSeguro, NotaVlOutrasDesp, TotalLiquido,
        NotaTotRestante;
};
// The totals of the active lines (a service line's value sold in TOTAL_SERVICO), the net by Net and
// the remainder less what was received in part.
TResumTotals Resum(const std::vector<TResumLine>& activeLines, rtl::Currency notaTotRecParcial);

} // namespace SaleDocument
