/*
 * Reads the numbering state of the sale table and its generator and decides which number a
 * document gets or may keep. Sequencia drives the proposal while a sale is edited, taking a
 * TProposta built from the header and company rows and calling the number readers as needed. Those
 * readers leave the generator where it stands, whereas DrawSaleNumber advances it, so a proposal
 * is a preview and the draw is what makes a number unique. The typed-number functions go together:
 * TypedNumberKind picks the kind, TypedNumberTaken searches by it and TypedNumberTakenText words
 * the refusal.
 */
#include "sales/CadVendaNumbers.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"

#include <vector>

namespace CadVendaNumbers {

// With the lower bound "500" and no upper one the result is 500 to 500, so the query always has
// two usable bounds; an empty lower bound gives the inactive range whatever the upper one holds.
TBlockedRange BlockedRange(const QString& lower, const QString& upper)
{
    if (lower.isEmpty()) return {};
    return {lower.toLongLong(), upper.isEmpty() ? QVariant(lower.toLongLong()) : QVariant(upper.toLongLong())};
}

// Digitado, AoEntrar and Proximo describe the edit on the screen and are not in either row: the
// caller sets them before Sequencia.
TProposta TProposta::FromRows(const TDataSet* header, const TDataSet* empresa)
{
    TProposta p;
    p.Orcamento = CampoTexto(header, "BO_ORCAMENTO");
    p.EntradaSaida = CampoTexto(header, "ENTRADA_SAIDA");
    p.Devolucao = CampoTexto(header, "DEVOLUCAO");
    p.Locacao = CampoTexto(header, "BO_LOCACAO");
    p.Nf = CampoTexto(header, "NF");
    p.Bloqueio = BlockedRange(CampoTexto(empresa, "EMPRESA_BLOQNF1"), CampoTexto(empresa, "EMPRESA_BLOQNF2"));
    return p;
}

// A typed number keeps its Proximo and never gets an Nf from here. With 1520 as the highest number
// in use and nothing typed, Proximo becomes "1521", while Nf comes from a separate source, the
// rental sequence or the generator, and may differ from it.
TSequencia Sequencia(TDatabase& db, const TProposta& p)
{
    TSequencia s;
    // A typed number equal to the one present when the edit was entered means nothing was really
    // changed, so Segue stays false.
    if (p.Orcamento != QLatin1String("N") || (p.Digitado && p.AoEntrar == p.Proximo)) return s;
    s.Segue = true;
    s.Proximo = p.Digitado ? p.Proximo : QString::number(HighestSaleNumber(db, p.Bloqueio) + 1);
    const bool exitOrReturn = p.EntradaSaida == CadVendaRules::Valor::Saida || p.Devolucao == QLatin1String("S");
    if (!exitOrReturn || p.Digitado) return s;
    // A rental is given its next number even when NF is already filled; the other documents keep
    // an NF they have.
    if (p.Locacao == QLatin1String("S")) s.Nf = NextRentalNumber(db);
    else if (p.Nf.isEmpty()) s.Nf = ProposedSaleNumber(db);
    return s;
}

// The range is bound twice because the statement with a blocked range has four parameters, a lower
// and upper pair repeated. Without a range it has none, so the list of bounds must be empty too.
qint64 HighestSaleNumber(TDatabase& db, const TBlockedRange& range)
{
    // Asked at every save: kept prepared.
    const QVariantList bounds =
        range.Active() ? QVariantList{range.Lower, range.Upper, range.Lower, range.Upper} : QVariantList{};
    // The statement may return several rows, each with a candidate in its first column; the
    // largest one is the answer.
    std::vector<QVariant> values;
    for (const QVariantList& row : data::CachedRows(db, CadVendaRules::HighestSaleSql(range.Active()), bounds))
        values.push_back(row.value(0));
    return CadVendaRules::LargerOf(values);
}

// A null result converts to 0, so the proposal then starts at 1. The next two functions start the
// same way.
qint64 ProposedSaleNumber(TDatabase& db)
{
    return db.QueryValue(CadVendaRules::GeneratorProposalSql()).toLongLong() + 1;
}

qint64 NextRentalNumber(TDatabase& db) { return db.QueryValue(CadVendaRules::HighestRentalSql()).toLongLong() + 1; }

qint64 ProposedQuoteNumber(TDatabase& db) { return db.QueryValue(CadVendaRules::HighestQuoteSql()).toLongLong() + 1; }

// Narrows the query of ProposedQuoteNumber with LiveDocuments, so the two can differ when the
// highest quote number belongs to an excluded document. The appended " and " relies on that query
// already ending inside a where clause.
qint64 DefinitiveQuoteNumber(TDatabase& db)
{
    return db.QueryValue(CadVendaRules::HighestQuoteSql() + QStringLiteral(" and ") + CadVendaRules::LiveDocuments)
               .toLongLong() +
           1;
}

// `sale` is the document's own key, left out so that it does not collide with itself. It must be
// filled: in SQL a `<>` against null matches no row, and the number would then come back as free.
bool QuoteNumberTaken(TDatabase& db, const QVariant& quote, const QVariant& customer, const QVariant& sale)
{
    if (quote.isNull()) return false;
    if (!customer.isNull())
        return !db.QueryValue(QStringLiteral("select first 1 1 from venda where nr_orcamento=? and cod_cliente=? and "
                                             "nota_fiscal<>?"),
                              {quote, customer, sale})
                    .isNull();
    return !db.QueryValue(QStringLiteral("select first 1 1 from venda where venda.NR_ORCAMENTO=? and nota_fiscal<>?"),
                          {quote, sale})
                .isNull();
}

// The direction is tested first, so an incoming document counts as a purchase even when it is an
// open form.
TTypedNumber TypedNumberKind(bool outgoing, bool openForm)
{
    if (!outgoing) return TTypedNumber::Purchase;
    return openForm ? TTypedNumber::OpenForm : TTypedNumber::Sale;
}

TTypedNumber TypedNumberKind(const TDataSet& header)
{
    return TypedNumberKind(CampoTexto(&header, "ENTRADA_SAIDA") == CadVendaRules::Valor::Saida,
                           CampoTexto(&header, "BO_ORCAMENTO") == QLatin1String("S"));
}

// The order matters: an open form's number wins over NF or NF_ENTRADA when both are filled. Text
// that is not a number gives 0, not an empty result.
std::optional<int> HeldNumber(const TDataSet& header)
{
    if (const QString quote = CampoTexto(&header, "NR_ORCAMENTO"); !quote.isEmpty()) return quote.toInt();
    const QString own =
        CampoTexto(&header, CampoTexto(&header, "ENTRADA_SAIDA") == CadVendaRules::Valor::Saida ? "NF" : "NF_ENTRADA");
    if (!own.isEmpty()) return own.toInt();
    return std::nullopt;
}

// Sale and purchase have fixed texts; an open form is named by the line of business, where taking
// stock is tested before a stay and a plain quote is what remains.
QString TypedNumberTakenText(TTypedNumber kind, const QString& business)
{
    switch (kind) {
    case TTypedNumber::Sale: return QStringLiteral("NF já cadastrada!");
    case TTypedNumber::Purchase: return QStringLiteral("NF já cadastrada para este fornecedor!");
    case TTypedNumber::OpenForm: break;
    }
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(business);
    if (fatos.OpenTakesStock) return QStringLiteral("Condicional já cadastrado!");
    if (fatos.Stay) return QStringLiteral("Check-In já cadastrado!");
    return QStringLiteral("Orçamento já cadastrado!");
}

// Only the OpenForm branch leaves out `sale`; the other two count any match, so they suit a number
// typed into a document that is not stored yet.
bool TypedNumberTaken(TDatabase& db, TTypedNumber kind, const QString& typed, const QVariant& sale,
                      const QString& supplier)
{
    // An empty table cannot hold a duplicate, so the search by kind is skipped.
    if (db.QueryValue(QStringLiteral("select first 1 1 from venda")).isNull()) return false;
    QVariant found;
    switch (kind) {
    case TTypedNumber::Sale:
        found = db.QueryValue(QStringLiteral("select 1 from venda where venda.bo_orcamento='N' and venda.nf=? "
                                             "and venda.ENTRADA_SAIDA='SAÍDA'"),
                              {typed});
        break;
    case TTypedNumber::OpenForm:
        found = db.QueryValue(QStringLiteral("select 1 from venda where venda.bo_orcamento='S' and "
                                             "venda.nr_orcamento=? and venda.ENTRADA_SAIDA='SAÍDA' and "
                                             "venda.excluido is null and venda.nota_fiscal<>?"),
                              {typed, sale});
        break;
    case TTypedNumber::Purchase:
        if (supplier.isEmpty()) return false; // no purchase is looked up without its supplier
        found = db.QueryValue(QStringLiteral("select 1 from venda,clientes where "
                                             "venda.cod_cliente=clientes.cod_cliente and venda.nf_entrada=? and "
                                             "venda.cod_cliente=?"),
                              {typed, supplier.toInt()});
        break;
    }
    return !found.isNull();
}

// A Firebird generator advances outside the transaction: a sale rolled back after the draw leaves
// a gap, and its number is not handed out again.
qint64 DrawSaleNumber(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("select gen_id(GEN_NF_ID, 1) from RDB$DATABASE")).toLongLong();
}

int PendingStayDocument(TDatabase& db, const QString& userCode)
{
    return userCode.isEmpty() ? -1 : PendingStayDocument(db, userCode.toInt());
}

// The first row returned decides, so the order set by the statement matters. A null, zero or
// negative key is answered with -1, the same as no row.
int PendingStayDocument(TDatabase& db, int userCode)
{
    TQuery q(&db);
    q.SQL.SetText(CadVendaRules::PendingStaySql());
    q.ParamByName("pUsuario").SetValue(userCode);
    q.Open();
    int key = -1;
    if (!q.Eof()) {
        const int first = q.Fields(0)->AsInteger();
        if (first > 0) key = first;
    }
    q.Close();
    return key;
}

} // namespace CadVendaNumbers
