/*
 * Moves the sale screen's datasets through the life of a document: showing it, gathering it for
 * the save and letting go of it afterwards. The Segue functions for the document and its lines
 * attach watchers that copy cached changes into drafts, so they have to run before the edits they
 * should catch. For a save, Documento, Cabecalho, Dinheiro and Detalhes each fill their share of
 * one SaleDocumentSave::TDocument, reading the drafts rather than the datasets' caches. Detalhes
 * also returns the datasets it took rows from, and Confirma ends their caches once those rows are
 * stored. Much of the rest opens, filters or drops datasets, and several of those helpers swallow
 * the exception so that one failing dataset does not stop the screen.
 */
#include "sales/CadVendaColeta.h"

#include "core/DadosEstoque.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/ControlsStill.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaColunasRules.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaSalvarRules.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentParts.h"

#include <QDateTime>

#include <algorithm>

namespace CadVendaColeta {

namespace CR = ColunasRules;
namespace R = CadVendaRules;

// Each event is a pointer to a handler member; its handler is kept aside and emptied until the
// guard ends. Name an event once per guard: a second entry would save the emptied handler, and the
// destructor, going in the same order, would leave the event empty.
TSemEventos::TSemEventos(TDataSet& dataSet, std::initializer_list<TEvento> events) : dataSet_(dataSet)
{
    for (TEvento e : events) {
        saved_.emplace_back(e, dataSet.*e);
        dataSet.*e = nullptr;
    }
}

// Runs on an exception too, so the handlers come back even when the guarded call fails. The
// dataset must outlive the guard, and a handler assigned meanwhile to one of these events is
// overwritten here.
TSemEventos::~TSemEventos()
{
    for (auto& [e, handler] : saved_) dataSet_.*e = handler;
}

void EditaSemEventos(TDataSet& header) { CadVendaCabecalhoEscrita::Retoma(header); }

// The quiet form of DescartaCabecalho: the screen's scroll and cancel handlers do not run for it.
// Call the other one when they should.
void CancelaCabecalho(TDataSet& header)
{
    const TSemEventos quiet(header, {&TDataSet::AfterScroll, &TDataSet::AfterCancel});
    DescartaCabecalho(header);
}

void DescartaCabecalho(TDataSet& header) { CadVendaCabecalhoEscrita::Desiste(header); }

// Detaches the details from their master while the object lives, so that moving the header does
// not drag them along. Each table's own source is remembered, so tables with different masters may
// be given together.
TDesligados::TDesligados(std::initializer_list<TTable*> details)
{
    for (TTable* t : details) {
        links_.emplace_back(t, t->MasterSource());
        t->SetMasterSource(nullptr);
    }
}

TDesligados::~TDesligados() { Religa(); }

// Emptying the list makes a second call harmless: a caller may reconnect early, and the destructor
// then does nothing, even to a master source set in between.
void TDesligados::Religa()
{
    for (auto& [t, source] : links_) t->SetMasterSource(source);
    links_.clear();
}

// Takes the facts that come from header flags and from the screen. The header's values, the money
// and the detail rows are not filled here; Cabecalho, Dinheiro and Detalhes add them to the same
// object.
SaleDocumentSave::TDocument Documento(const TDataSet& header, const TDocumentoTela& t)
{
    const TDataSet* h = &header;
    const bool exit = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    SaleDocumentSave::TDocument in;
    in.Document = header.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    in.NumberSource = R::DefinitiveNumberSource(R::TDocumentState::FromRow(header),
                                                CadVendaCabecalhoEscrita::Novo(header) || t.Inserindo,
                                                CampoTexto(h, "BO_LOCACAO") == QLatin1String("S"), t.Digitado);
    in.NumberColumn = t.CampoNumero.isEmpty() ? QStringLiteral("NF") : t.CampoNumero;
    in.NumberTyped = t.Digitado;
    // A drawn number is good only for the document it was drawn for. Drawn as 5001 for document
    // 120, it is passed on when 120 is saved, while document 121 gets 0.
    in.DrawnNumber = t.Sorteado.De == in.Document ? t.Sorteado.Numero : 0;
    in.Exit = exit;
    in.Altered = t.Alterando;
    in.FiscalQuantities = !exit && CampoTexto(h, "NOTA_GERAR_SPED") == QLatin1String("S");
    in.StockControlled = t.EstoqueControlado;
    in.Stock = CadVendaExclusaoRules::SaveStock(h, t.Empresa, t.Usuario);
    in.UserCode = t.Usuario;
    in.Kinds = SaleDocumentParts::Collect(
        {t.Ramo, CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S"), t.Alterando, t.Reserva});
    return in;
}

// Works out the status from the row and writes it in one change. Anything but a point-of-sale or
// issued status first becomes a sale, and the quote test may then replace that.
void StatusAoGravar(TDataSet& header)
{
    TDataSet* h = &header;
    const bool exit = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    const QString status = CampoTexto(h, "STATUS_NOTA");
    SaleDocumentHeader::THeaderChange c;
    // An issued note's status stays; an open document is a quote, any other a sale (the point of
    // sale's keeps its own).
    if (status != R::Valor::Pdv && status != R::Valor::Emitida) c.StatusNota = R::Valor::Venda;
    // Must come after the sale test, because it overrides it: status empty with BO_ORCAMENTO "S"
    // is set to Venda above and ends as Orcamento. This test spares issued notes alone, so an open
    // point-of-sale document becomes a quote too.
    if (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S") && status != R::Valor::Emitida)
        c.StatusNota = R::Valor::Orcamento;
    // On an exit, a filled NF_ENTRADA becomes the document's NF; when it is empty, NF is left out
    // of the change.
    if (!CampoTexto(h, "NF_ENTRADA").isEmpty() && exit)
        c.Nf = h->FieldByName(QStringLiteral("NF_ENTRADA"))->AsInteger();
    CadVendaCabecalhoEscrita::Grava(*h, c);
}

// Only the calendar day is compared: a DT_VENDA of today at 00:00 saved at 15:40 becomes today
// 15:40, while an earlier day, a later day or an empty date stays as typed.
void EntradaAoGravar(TDataSet& header, bool fiscalCompra)
{
    TDataSet* h = &header;
    SaleDocumentHeader::THeaderChange c;
    // emplace() gives the optional a default-made value, so the column takes part in the change;
    // for a fiscal purchase the optional stays empty and the column is not named at all.
    if (!fiscalCompra) c.NfEntrada.emplace();
    // A document of today is dated at the moment it is saved.
    if (TField* date = h->FindField(QStringLiteral("DT_VENDA"));
        date && !date->IsNull() && rtl::DateTimeToQDateTime(date->AsDateTime()).date() == QDate::currentDate())
        c.DtVenda = QDateTime::currentDateTime();
    CadVendaCabecalhoEscrita::Grava(*h, c);
}

namespace {

// SegueDocumento uses this to keep long columns in a list apart from the plain values of the row
// as read.
bool Blob(const TField* f) { return f->DataType() == ftBlob || f->DataType() == ftMemo || f->DataType() == ftGraphic; }

// The rows a dataset shows follow its posts, deletions and stored values into the document's draft.
void SegueLinhasDe(TDataSet& rows, SaleDocument::TRowsDraft& draft)
{
    TDataSet::TCacheWatcher w;
    // An insert has no earlier row, so only its values go on; a change needs the row as read, the
    // new values and the old ones; a removal needs just the row as read. The watcher holds the
    // draft by reference, so the draft must outlive it.
    w.Changed = [&draft](const TDataSet::TCachedChange& c) {
        if (c.Kind == usInserted) draft.Add(c.Values);
        else if (c.Kind == usModified) draft.Change(c.Read, c.Values, c.Was);
        else if (c.Kind == usDeleted) draft.Remove(c.Read);
    };
    w.Stored = [&draft](const QList<QPair<QString, QVariant>>& row, const QString& column, const QVariant& value) {
        draft.Stored(row, column, value);
    };
    // When the cache ends, its changes are settled or dropped; a draft kept beyond that would
    // bring them into the next save again.
    w.Ended = [&draft] { draft.Clear(); };
    rows.SetCacheWatcher(std::move(w));
}

} // namespace

// Connects the header and each row dataset to its draft. The callbacks keep references to the
// header and the drafts, so both must stay alive and in place while the datasets are in use. A
// dataset left out of `rows` gets no draft here, and Dinheiro refuses an active dataset without
// one.
void SegueDocumento(TDataSet& header, std::initializer_list<TDataSet*> rows, TRascunhos& drafts)
{
    SaleDocument::THeaderDraft& h = drafts.Cabecalho;
    TDataSet::TCacheWatcher w;
    w.Changed = [&h](const TDataSet::TCachedChange& c) {
        if (c.Kind == usInserted) h.Add(c.Values);
        else if (c.Kind == usModified) h.Change(c.Read, c.Values, c.Was);
        else if (c.Kind == usDeleted) h.Remove(c.Read);
    };
    w.Stored = [&h](const QList<QPair<QString, QVariant>>&, const QString& column, const QVariant& value) {
        h.Stored(column, value);
    };
    w.Ended = [&h] { h.Clear(); };
    header.SetCacheWatcher(std::move(w));
    // Asked when no post told the header as read: a header posted without a change of its own
    // stands as it was read.
    h.ReadsFrom([&header]() -> std::optional<SaleDocument::THeaderDraft::TAsRead> {
        // A new, closed or empty header has no stored row behind it, so there is nothing to give
        // as read.
        if (!header.Active() || CadVendaCabecalhoEscrita::Novo(header) || header.IsEmpty()) return std::nullopt;
        SaleDocument::THeaderDraft::TAsRead read;
        // Goes by the column's origin, not the field's name, and passes over calculated and lookup
        // fields as well as data fields without an origin.
        for (int i = 0; i < header.FieldCount(); ++i)
            if (const TField* f = header.Fields(i); f->FieldKind() == fkData && !f->origin.isEmpty())
                (Blob(f) ? read.Blobs : read.Read).append({f->origin, f->Value()});
        return read;
    });
    for (TDataSet* s : rows) SegueLinhasDe(*s, drafts.Linhas[s]);
}

void Dinheiro(TDataSet* parcelas, TDataSet* pagar, const TDataSet& header, const TRascunhos& drafts,
              SaleDocumentSave::TDocument& in)
{
    // A closed dataset counts as no changes. An open one without a draft throws, which stops the
    // save instead of letting it go through without the parcels.
    const auto held = [&drafts](TDataSet* s) {
        if (!s->Active()) return std::vector<TPendingChange>();
        const SaleDocument::TRowsDraft* rows = drafts.De(s);
        if (!rows) throw EDatabaseError(s->Name + QStringLiteral(": a gravação sem as linhas do documento"));
        return rows->Changes();
    };
    in.Money.Receivables = SaleDocumentMoney::Receivables(held(parcelas));
    in.Money.Payables = SaleDocumentMoney::Payables(held(pagar));
    // Tells whether payables exist at all, not whether they changed: two untouched payables give
    // an empty change list and still true here.
    in.Money.PayablesHeld = pagar->Active() && !pagar->IsEmpty();
    in.Money.EntryNumber = header.FieldByName(QStringLiteral("NF_ENTRADA"))->Value();
}

// Fills two different things: HeaderRow, the whole row as it now stands, and Header, the edit to
// be written. Without an edit in the draft, Header is left as it was.
void Cabecalho(const TDataSet& header, const SaleDocument::THeaderDraft& draft, SaleDocumentSave::TDocument& in)
{
    for (int i = 0; i < header.FieldCount(); ++i)
        if (TField* f = header.Fields(i); f->FieldKind() == fkData) in.HeaderRow.append({f->FieldName(), f->Value()});
    // The row as it stands with what the document alone holds of it.
    for (const auto& [column, value] : draft.Written()) {
        // Names are compared without regard to case, so a draft value for "nf" replaces the field
        // "NF" instead of adding the column a second time.
        const auto same = [&](const QPair<QString, QVariant>& p) {
            return p.first.compare(column, Qt::CaseInsensitive) == 0;
        };
        if (const auto it = std::find_if(in.HeaderRow.begin(), in.HeaderRow.end(), same); it != in.HeaderRow.end())
            it->second = value;
        else in.HeaderRow.append({column, value});
    }
    // The predicate does two jobs: SetNamed stores the value in in.Totals when it knows the
    // column, and its true answer takes that column out of the edit. Totals therefore have to be
    // moved before HeaderEditFrom builds the edit; they stay in HeaderRow.
    if (std::optional<SaleDocument::THeaderDraft::TEdit> c = draft.Edit()) {
        // The totals leave the header's change as typed totals of the document.
        c->Values.removeIf([&](const QPair<QString, QVariant>& p) { return in.Totals.SetNamed(p.first, p.second); });
        in.Header = SaleDocumentSave::HeaderEditFrom(c->New, c->Read, c->Values);
    }
}

void SegueLinhas(TDataSet& lines, SaleDocument::TLinesDraft& draft)
{
    // A view of the draft makes no cached change of its own: the watcher hears of values stored
    // by a routine's own statement and of the cache's end only.
    TDataSet::TCacheWatcher w;
    w.Stored = [&draft](const QList<QPair<QString, QVariant>>& record, const QString& column, const QVariant& value) {
        draft.Stored(SaleDocument::LineKey(record), column, value);
    };
    w.Ended = [&draft] { draft.Clear(); };
    lines.SetCacheWatcher(std::move(w));
    // A line changed by its key before the draft met it stands in the dataset as it was read.
    draft.ReadsFrom([&lines](int key) -> std::optional<SaleLines::TColumns> {
        // The search reads records by index instead of moving through the dataset with First and
        // Next. A closed dataset, or one without the key column, answers that nothing was read.
        const TField* k = lines.Active() ? lines.FindField(QStringLiteral("COD_VENDAITEM")) : nullptr;
        if (!k) return std::nullopt;
        for (int i = 0; i < lines.RecordCount(); ++i) {
            // The null test matters because a null key converts to 0 and would otherwise match a
            // search for key 0.
            if (const QVariant v = lines.RecordValue(i, k); v.isNull() || v.toInt() != key) continue;
            // Every column the conflict check compares, as a cached post tells them.
            SaleLines::TColumns line;
            for (int f = 0; f < lines.FieldCount(); ++f)
                if (const TField* c = lines.Fields(f); c->FieldKind() == fkData && !c->origin.isEmpty() &&
                                                       c->DataType() != ftBlob && c->DataType() != ftMemo &&
                                                       c->DataType() != ftGraphic)
                    line.push_back({c->origin, lines.RecordValue(i, c)});
            return line;
        }
        return std::nullopt;
    });
}

// Lists the datasets that belong to this document, posts what is still being edited, then moves
// their changes into `in`: lines into LineEdits and Lines, other rows into Details under their
// table. The result is what Confirma needs as `written`; datasets with nothing to save are not in
// it.
std::vector<TDataSet*> Detalhes(const TDetalhes& d, SaleDocumentSave::TDocument& in)
{
    std::vector<std::pair<TDataSet*, QString>> details{{d.Itens, QStringLiteral("VENDAITEM")}};
    // The complements of every line, whichever line they show.
    if (d.ItensCompl->Active()) details.emplace_back(d.ItensCompl, QStringLiteral("CAD_VENDAITEMCOMPL"));
    details.emplace_back(d.Frete, QStringLiteral("CAD_FRETE"));
    if (d.Odonto->Active()) details.emplace_back(d.Odonto, QStringLiteral("CAD_ODONTOGRAMA"));
    // The removed lines come from a second dataset on the same table, so further down the table
    // name picks the branch for lines and the dataset itself picks the draft.
    if (SaleBusiness::FatosDoRamo(d.Ramo).OpenTakesStock && d.Saida)
        details.emplace_back(d.Removidos, QStringLiteral("VENDAITEM"));
    if (d.AbaPagamento) details.emplace_back(d.PgtoNfe, QStringLiteral("CAD_FORMAPGTONFE"));
    // Garments may wait in the dataset's cache or in the draft alone, so either one brings them
    // into the save.
    const SaleDocument::TRowsDraft* garments = d.Rascunhos ? d.Rascunhos->De(d.Pecas) : nullptr;
    if (SaleBusiness::FatosDoRamo(d.Ramo).KeepsGarments && d.Pecas->Active() &&
        (d.Pecas->UpdatesPending() || (garments && garments->Pending())))
        details.emplace_back(d.Pecas, QStringLiteral("CAD_ROUPAS"));
    details.emplace_back(d.Devolucao, QStringLiteral("CAD_NFREF"));
    details.emplace_back(d.Transporte, QStringLiteral("CAD_CTE"));
    details.emplace_back(d.Mdfe, QStringLiteral("CAD_MDFE"));
    if (d.Colunas->Active()) details.emplace_back(d.Colunas, QStringLiteral("CAD_COLUNAS"));
    std::vector<TDataSet*> written;
    for (auto& [s, table] : details) {
        if (!s->Active()) continue;
        // An edit still open is in neither the cache nor the draft. Posting it first lets the
        // watcher pass it on before the draft is read; if the post fails, the exception ends the
        // collection.
        if (s->State() != dsBrowse) s->Post();
        const bool lines = table == QLatin1String("VENDAITEM");
        const SaleDocument::TLinesDraft* draft = !lines ? nullptr : s == d.Itens ? d.Linhas : d.LinhasRemovidas;
        // Without cached updates the post above has already written the row, so nothing is left to
        // collect.
        if (!s->CachedUpdates()) continue;
        // The document's lines hold edits the dataset only shows, in no cached change.
        if (lines) {
            // Either side is enough: the draft can hold edits while the dataset reports no pending
            // update. Lines pending without a draft throw, as their content could not be told.
            if (!s->UpdatesPending() && !(draft && draft->Pending())) continue;
            if (!draft) throw EDatabaseError(QStringLiteral("VENDAITEM: a gravação sem as linhas do documento"));
            written.push_back(s);
            // The document's lines go as the document holds them: the new ones, the stored ones
            // changed or removed over the lines as they were read.
            in.LineEdits << draft->Edits();
            in.Lines << draft->NewLines();
            continue;
        }
        // The other details as the document holds them: the rows removed, changed or added over
        // the rows as they were read.
        const SaleDocument::TRowsDraft* rows = d.Rascunhos ? d.Rascunhos->De(s) : nullptr;
        // No draft and no pending update means nothing to save. Pending updates without a draft
        // stop the save, so that they are not lost unnoticed.
        if (!rows) {
            if (!s->UpdatesPending()) continue;
            throw EDatabaseError(table + QStringLiteral(": a gravação sem as linhas do documento"));
        }
        // A dataset whose cache still marks rows it changed back is forgotten with the others.
        if (!s->UpdatesPending() && !rows->Pending()) continue;
        written.push_back(s);
        in.Details.push_back({table, rows->Changes()});
    }
    return written;
}

// Call it only after the document is stored: it marks the cached changes as done, and they can no
// longer be cancelled or sent again.
void Confirma(TDataSet& header, const std::vector<TDataSet*>& written, std::initializer_list<TDataSet*> money,
              const QList<QPair<QString, QVariant>>& stored, bool saida, std::initializer_list<TQuery*> refresh)
{
    for (TDataSet* s : written) s->CommitUpdates();
    for (TDataSet* s : money)
        if (s->Active()) s->CommitUpdates();
    header.CommitUpdates();
    // Puts the values given in `stored` into the shown header once its cache is settled. Columns
    // the header does not have are passed over.
    for (const auto& [column, value] : stored)
        if (TField* f = header.FindField(column)) header.SetStoredValue(f, value);
    // An exit's rows are read again with the header by the screen; an entry's queries are refreshed here.
    if (saida) return;
    // Only queries that are open and took part in the save are read again; the others did not
    // change.
    for (TQuery* q : refresh)
        if (q->Active() && std::find(written.begin(), written.end(), q) != written.end()) q->Refresh();
}

// Gives every money row the document's customer and leaves the dataset past its last row. Rows
// that already carry it are not edited, so they do not become pending changes.
void ClienteNasLinhas(TDataSet* money, const QVariant& customer)
{
    if (!money->Active()) return;
    for (money->First(); !money->Eof(); money->Next()) {
        TField* c = money->FieldByName(QStringLiteral("COD_CLIENTE"));
        // The null test is separate because an empty value and a zero can compare equal as
        // variants.
        if (c->Value() == customer && c->IsNull() == customer.isNull()) continue;
        CadVendaDinheiroEscrita::Altera(*money, [&](TDataSet& row) { CampoGrava(&row, "COD_CLIENTE", customer); });
    }
}

// Compares the document with the state kept in totalBase and recebidaBase; the received flag is
// read from the first parcel, hence the move to it. True means just the BaixasPendentes outcome.
// RepostaParcelas is dealt with here and answers false.
bool Alterada(TDataSet* parcelas, TDataSet* itens, const TDataSet& header, rtl::Currency totalBase,
              const QString& recebidaBase)
{
    parcelas->First();
    const int lines = itens->Active() ? itens->RecordCount() : 0;
    const CadVendaSalvar::TAlterada a =
        CadVendaSalvar::Alterada(totalBase, CampoNumero(&header, "TOTAL_LIQUIDO"), CampoNumero(&header, "VL_DEVOLVIDO"),
                                 CampoTexto(parcelas, "BO_RECEBIDA") == recebidaBase, lines, !parcelas->IsEmpty());
    // Walks backwards and tests the position after the work, so the first parcel is included: with
    // three parcels it visits 3, 2 and 1. Those without a description go through an edit that
    // assigns nothing itself.
    if (a == CadVendaSalvar::TAlterada::RepostaParcelas)
        for (parcelas->Last();; parcelas->Prior()) {
            if (CampoTexto(parcelas, "DESCRICAO").isEmpty()) CadVendaDinheiroEscrita::Altera(*parcelas, {});
            if (parcelas->RecNo() <= 1) break;
        }
    return a == CadVendaSalvar::TAlterada::BaixasPendentes;
}

// A sale is checked against the highest number outside the blocked range: with 1500 as the
// highest, NF 1500 is taken. An empty NF reads as 0, and the test for a highest above 0 keeps that
// from matching when there are no sales yet.
bool NumeroTomado(TDatabase& db, const TDataSet& header, bool venda, const TDataSet* empresa)
{
    const TDataSet* h = &header;
    if (venda) {
        const qint64 highest = CadVendaNumbers::HighestSaleNumber(
            db, CadVendaNumbers::BlockedRange(CampoTexto(empresa, "EMPRESA_BLOQNF1"),
                                              CampoTexto(empresa, "EMPRESA_BLOQNF2")));
        return highest > 0 && highest == CampoTexto(h, "NF").toLongLong();
    }
    // A purchase's quote number is the supplier's own.
    const bool exit = CadVendaFiscal::CfopDeSaida(CampoTexto(h, "COD_CFOP"));
    // The customer narrows the check only for an entry that has one; otherwise a null goes in its
    // place. The direction comes from the CFOP here, not from ENTRADA_SAIDA.
    const QVariant customer = !exit && !CampoTexto(h, "COD_CLIENTE").isEmpty()
                                  ? header.FieldByName(QStringLiteral("COD_CLIENTE"))->Value()
                                  : QVariant();
    return CadVendaNumbers::QuoteNumberTaken(db, header.FieldByName(QStringLiteral("NR_ORCAMENTO"))->Value(), customer,
                                             header.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
}

// Counts all the parcels but takes the due date from the first row in the dataset's order. A
// closed dataset gives a count of 0, and a first parcel without a date gives an invalid QDate. The
// dataset is left at its end.
QString Aprovacao(TDataSet* parcelas, const QDate& today)
{
    int count = 0;
    QDate due;
    if (parcelas->Active()) {
        for (parcelas->First(); !parcelas->Eof(); parcelas->Next()) {
            if (count == 0) {
                TField* f = parcelas->FieldByName(QStringLiteral("DT_VENCIMENTO"));
                if (!f->IsNull()) due = rtl::DateTimeToQDateTime(f->AsDateTime()).date();
            }
            ++count;
        }
    }
    return R::CreditApproval(count, due, today);
}

// Fills at most one column: Nf for a generator or rental number, NrOrcamento for a quote. With
// None the change comes back empty.
SaleDocumentHeader::THeaderChange NumeroDefinitivo(TDatabase& db, CadVendaRules::TNumberSource source)
{
    SaleDocumentHeader::THeaderChange c;
    switch (source) {
    case R::TNumberSource::Generator: c.Nf = int(CadVendaNumbers::DrawSaleNumber(db)); break;
    case R::TNumberSource::Rental: c.Nf = int(CadVendaNumbers::NextRentalNumber(db)); break;
    case R::TNumberSource::Quote: c.NrOrcamento = CadVendaNumbers::DefinitiveQuoteNumber(db); break;
    case R::TNumberSource::None: break;
    }
    return c;
}

// Asks whether at least one receipt exists, hence "first 1". The moment itself counts, and
// receipts without a payment date do not match the comparison. The values must stay in the order
// of the question marks.
bool RecebidoAte(TDatabase& db, const QVariant& nota, const QDateTime& moment)
{
    const QVariant paid = db.QueryValue(
        QStringLiteral(
            "select first 1 receber.dt_pgto from receber where (receber.dt_pgto<=? and receber.nota_fiscal=?)"),
        {moment, nota});
    return paid.isValid() && !paid.isNull();
}

namespace {
void DescartaUm(TDataSet& s)
{
    // The open edit goes first, since it is not yet part of the cache that CancelUpdates empties.
    if (s.State() != dsBrowse) s.Cancel();
    if (s.CachedUpdates()) s.CancelUpdates();
}
} // namespace

// The try stands inside the loop, so a dataset that fails does not keep the following ones from
// being discarded.
void Descarta(std::initializer_list<TDataSet*> sets)
{
    for (TDataSet* s : sets) {
        try {
            if (s->Active()) DescartaUm(*s);
        } catch (const std::exception&) {
            // The dataset is closed or reopened after this; nothing of it is kept.
        }
    }
}

void Fecha(const std::vector<TDataSet*>& sets)
{
    for (TDataSet* s : sets) {
        try {
            if (s->Active()) DescartaUm(*s);
            s->Close();
        } catch (const std::exception&) {
            // The screen closes anyway.
        }
    }
}

// Leaves the header open on a filter that no document's key should meet. Nothing happens while the
// header is being edited or an open detail still holds changes or shown values, as they would lose
// their document. FiltraDocumento puts a real key back.
void SaiDoMostrado(TTable* header, std::initializer_list<TDataSet*> details)
{
    if (!header->Active() || header->IsEmpty() || header->State() != dsBrowse) return;
    for (TDataSet* s : details)
        if (s->Active() && (s->UpdatesPending() || s->HoldsShown())) return;
    const TSemEventos quiet(*header, {&TDataSet::AfterScroll});
    header->SetFilter(QStringLiteral("NOTA_FISCAL=-1"));
    header->SetFiltered(true);
}

// Only the digits of the date and time are kept, because slashes and colons cannot stand in a
// Windows file name: 14:05:09 becomes 140509. Two errors within one second get the same name.
void ArquivoErro(const QString& text)
{
    try {
        const QDateTime now = QDateTime::currentDateTime();
        const QString name = QStringLiteral("c:\\rivurudi\\erros\\") +
                             FuncoesU::OnlyDigits(now.toString(QStringLiteral("dd/MM/yyyy"))) + QLatin1Char('-') +
                             FuncoesU::OnlyDigits(now.toString(QStringLiteral("hh:mm:ss"))) + QStringLiteral(".txt");
        rtl::SaveToFile(QStringList{text}, win::MapFileForWriting(name));
    } catch (...) {
        // The error file itself cannot be written: nowhere is left to tell.
    }
}

// Partial parcels are left out in both cases. An open quote also shows the parcels marked OCULTA,
// which a closed document hides.
void FiltroParcelas(TDataSet* parcelas, const TDataSet& header)
{
    const bool open = CampoTexto(&header, "BO_ORCAMENTO") == QLatin1String("S");
    parcelas->SetFilter(
        open ? QStringLiteral("(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='') OR (STATUS='OCULTA')")
             : QStringLiteral("(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='') and (STATUS<>'OCULTA')"));
    parcelas->SetFiltered(true);
}

void RepeteEstoque(TDatabase& db)
{
    try {
        DadosEstoque::Replay(db);
    } catch (const std::exception&) {
        // The pending rows stay for the next replay.
    }
}

// A failure is not reported, so code that needs the data must test Active() afterwards.
void Abre(std::initializer_list<TDataSet*> sets)
{
    for (TDataSet* s : sets) {
        try {
            if (!s->Active()) s->Open();
        } catch (const std::exception&) {
            // Stays closed; the others go on.
        }
    }
}

void SegueAba(TDataSet* set, bool shown)
{
    if (shown) {
        Abre({set});
        return;
    }
    try {
        set->Close();
    } catch (const std::exception&) {
        // Stays open; the tab is hidden all the same.
    }
}

// Works on open datasets only, so call it after they are opened. An empty format keeps the one the
// field has, and a column missing from the dataset is skipped.
void Formatos(const CadVendaRules::TShowLayout& layout, TDataSet* header, TDataSet* lines)
{
    auto format = [](TDataSet* set, const QString& column, const QString& display) {
        if (display.isEmpty() || !set->Active()) return;
        if (TField* f = set->FindField(column)) f->DisplayFormat = display;
    };
    for (const CadVendaRules::TLineColumn& c : layout.Columns) format(lines, c.Field, c.DisplayFormat);
    format(header, QStringLiteral("VALIDADE_ORC"), layout.ValidityFormat);
    for (const char* name : {"DT_VENDA", "NOTA_DT_ENTRADA"}) format(header, QLatin1String(name), layout.SaleDateFormat);
}

void PecasDaLinha(TDataSet* pieces, const TDataSet* lines)
{
    QVariant key;
    if (lines->Active() && (lines->State() == dsInsert || !lines->IsEmpty()))
        key = lines->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value();
    const QString filter =
        QStringLiteral("COD_VENDAITEM=") + (key.isNull() ? QStringLiteral("-1") : QString::number(key.toInt()));
    // Setting the same filter again would only re-read the rows, and changing it during an edit
    // would disturb the piece being typed.
    if (pieces->Filter() == filter && pieces->Filtered()) return;
    if (pieces->Active() && pieces->State() != dsBrowse) return;
    pieces->SetFilter(filter);
    pieces->SetFiltered(true);
}

// The dataset is reopened with caching off, which leaves the old cache behind, and caching is
// switched on last. That step is outside the try, so later edits are cached even if the opening
// failed.
void ReabreVazio(TDataSet* cache)
{
    try {
        cache->Close();
        cache->SetCachedUpdates(false);
        cache->Open();
    } catch (const std::exception&) {
        // Stays closed; it is cached all the same.
    }
    cache->SetCachedUpdates(true);
}

void AbreCabecalho(TTable& header)
{
    if (header.Active()) return;
    const TSemEventos quiet(header, {&TDataSet::AfterScroll});
    Abre({&header});
}

bool Editando(const TDataSet& s) { return s.State() == dsEdit || s.State() == dsInsert; }

// The filter is set before the opening, so a closed header opens straight on this document. Unlike
// AbreCabecalho, a failure reaches the caller, with the scroll handler already restored.
void FiltraDocumento(TTable& header, int key)
{
    const TSemEventos quiet(header, {&TDataSet::AfterScroll});
    header.SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(key));
    header.SetFiltered(true);
    if (!header.Active()) header.Open();
}

// An open line dataset is only refreshed, and linesCompl is then not touched. The refresh is
// outside the try, so its failure reaches the caller, while a failed opening is swallowed by Abre.
void MostraDocumentoComLinhas(TTable& header, TDataSet* lines, TDataSet* linesCompl, int key)
{
    try {
        FiltraDocumento(header, key);
    } catch (const std::exception&) {
        // Stays closed; the lines are shown all the same.
    }
    if (lines->Active()) lines->Refresh();
    else Abre({lines, linesCompl});
}

// The order is needed: the query is closed before its SQL changes, and pCliente exists only once
// the new text is set.
void AbreListaCliente(TQuery& list, int code)
{
    if (list.Active()) list.Close();
    list.SQL.SetText(R::CustomerListSql(R::TCustomerListMode::ByCode, false));
    list.ParamByName(QStringLiteral("pCliente")).SetAsInteger(code);
    Abre({&list});
}

// A read that fails looks like no plan to the caller, not like an error.
std::optional<CadVendaLeituras::TPlano> PlanoLido(TDatabase& db, int code)
{
    try {
        return CadVendaLeituras::Plano(db, code);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A generator's value is not given back by a rollback, so an abandoned document leaves a gap in
// the keys.
int NovaChave(TDatabase& db) { return R::KeyFromDrawn(db.GenId(QStringLiteral("GEN_VENDA_ID"))); }

// The current credit is read from the database here, so the new credit must be stored before the
// call to be part of it. A customer that is not found shows 0.00.
QString TextoCredito(TDatabase& db, int cliente, double credito)
{
    const double now =
        db.QueryValue(QStringLiteral("select clientes.cli_credito from clientes where clientes.cod_cliente=?"),
                      {cliente})
            .toDouble();
    return QStringLiteral("Foi adicionado ") + rtl::FormatFloat(QStringLiteral("######0.00"), credito) +
           QStringLiteral(" ao crédito do cliente!\rCrédito atual: ") +
           rtl::FormatFloat(QStringLiteral("######0.00"), now);
}

// Builds document lines from the columns, rods first and stirrups after, each grouped on its own.
std::vector<TCampos> LinhasDasColunas(TDatabase& db, const SaleDocument::TRowsDraft* colunas, const QVariant& sale,
                                      const QVariant& cfop)
{
    std::vector<CR::TSlot> rods, stirrups;
    {
        // The pending rows are written inside this block so that both queries count them, and the
        // block calls no commit of its own. The draft keeps its changes for the real save.
        TTransactionGuard look(&db, QStringLiteral("pesar colunas"));
        if (colunas && colunas->Pending())
            SaleDocumentSave::WriteRows(db, {QStringLiteral("CAD_COLUNAS"), colunas->Changes()});
        rods = CR::Slots(db, CR::SqlVergalhoes(), sale);
        stirrups = CR::Slots(db, CR::SqlEstribos(), sale);
    }
    std::vector<TCampos> lines;
    for (const CR::TLinha& l : CR::Agrupa(rods, false)) lines.push_back(CR::LinhaDoDocumento(l, sale, cfop));
    for (const CR::TLinha& l : CR::Agrupa(stirrups, true)) lines.push_back(CR::LinhaDoDocumento(l, sale, cfop));
    return lines;
}

// Answers 0 while a column is being edited or inserted, because walking the rows would post that
// edit.
double TotalDasColunas(TDataSet* colunas)
{
    double total = 0;
    if (!colunas || !colunas->Active() || colunas->IsEmpty() || colunas->State() != dsBrowse) return total;
    const TBookmark mark = colunas->GetBookmark();
    // Declared after the bookmark and released after the return to it, so the screen's controls do
    // not follow the walk and wake up on the row the user was on.
    const TControlsStill still(*colunas);
    for (colunas->First(); !colunas->Eof(); colunas->Next()) total += CampoNumero(colunas, "COLUNAS_VALOR");
    colunas->GotoBookmark(mark);
    return total;
}

} // namespace CadVendaColeta
