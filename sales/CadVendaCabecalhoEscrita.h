#pragma once
// The one writer of the document screen's header. Every write of the header goes through here, a
// typed change or columns by name (a null clears): while the header is in edit its dataset takes
// them, and the document hears of them at the header's post; otherwise the document's draft of the
// header holds them and the dataset only shows them (it stays in browse, with no cached change),
// its data sources told as a typed change tells them. A header with no document bound to it (a
// bare dataset) is written through the dataset, as before. Giving the header up ends the draft and
// shows the header as read again, cached or not, so that nothing the draft held reaches the next
// document's save.

#include "sales/CadVendaCampos.h"
#include "sales/CadVendaVinculo.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SaleDocumentHeader.h"

#include <QString>

#include <functional>
#include <memory>

class TDataSet;
class TDataSource;

namespace CadVendaCabecalhoEscrita {

// The document bound to a header dataset for the life of this object: the screen holds one. It is
// also the header's writer for its controls (TDataSet::SetViewWriter), which hand their edits over
// once the header is marked a view. `source` is the screen's source of the header: an edit the
// dataset itself begins or ends (its own Edit, Append, Post or Cancel) begins or ends the
// document's, before the source's own handlers hear of it; an edit the document begins or ends
// with no state change of the dataset's tells the source's OnStateChange.
class TDocumentoDoCabecalho {
public:
    using TVinculo = CadVendaVinculo::TVinculo<SaleDocument::THeaderDraft>;
    TDocumentoDoCabecalho(TDataSet& header, SaleDocument::THeaderDraft& draft, TDataSource& source);
    ~TDocumentoDoCabecalho();
    // The screen's reactions to a stored document's edit begun (by Comeca, or by a plain Edit of
    // the dataset): they run once, after the screen has heard of the state.
    void AoAlterar(std::function<void()> reacoes);
    TDocumentoDoCabecalho(const TDocumentoDoCabecalho&) = delete;
    TDocumentoDoCabecalho& operator=(const TDocumentoDoCabecalho&) = delete;

    // What the header's screen is told, found through the header as its draft is.
    struct TTela;

private:
    class TEspelho;
    TDataSet& header_;
    TVinculo vinculo_;
    std::unique_ptr<TEspelho> espelho_;
    std::unique_ptr<TTela> tela_;
    CadVendaVinculo::TVinculo<TTela> telaVinculo_;
};

// The document's edit of the header begun: a stored document altered (Comeca, with the
// alteration's reactions), a new document (ComecaNovo), or the edit taken up again by the save
// with no reaction (Retoma: the save's own step, a failed save back in edit). Each does nothing to
// an edit already begun. Termina ends it once the save has stored the header; Desiste (below)
// gives it up. On a bound header marked a view the dataset stays in browse: what is written while
// the edit is begun goes to the document's draft. Any other header is put in edit by its dataset,
// whose own edit begins the document's.
void Comeca(TDataSet& header);
void ComecaNovo(TDataSet& header);
void Retoma(TDataSet& header);
void Termina(TDataSet& header);

// The columns written in their order; a column the header does not have is left out. A header
// showing its document tells the controls of the written fields alone, as a write in an edit
// did: a control on another field keeps what it holds typed, and no other control's change fires.
void Grava(TDataSet& header, const TCampos& columns);
void Grava(TDataSet& header, const SaleDocumentHeader::THeaderChange& change);
// One column by the name a control is bound to.
void GravaColuna(TDataSet& header, const QString& column, const QVariant& value);
// A control's text for one column (converted as the field converts it), written only when it
// differs from what the header shows.
void GravaTexto(TDataSet& header, const QString& column, const QString& text);
// The header marked edited with no value changed (a new line opened on it, a new document shown):
// in edit its row counts as modified; the document needs no mark, a draft already holds it.
void Toca(TDataSet& header);
// The header given up: its edit cancelled, its cached changes and the document's draft of it ended
// (the draft hears of it through the header's cache watcher), the header as read again.
void Desiste(TDataSet& header);
// Whether the document's draft holds columns the header only shows.
bool Mostrando(const TDataSet& header);
// The header being edited: a new document (Novo) or a stored one altered. Every check of the
// screen asks here: the document's edit when the header is bound to one, else the dataset's state.
bool Editando(const TDataSet& header);
bool Novo(const TDataSet& header);
bool Alterando(const TDataSet& header);

} // namespace CadVendaCabecalhoEscrita
