#pragma once
// The sale screen as the units around it reach it: the key of the sale it shows, typed values of
// what it holds unsaved, and the commands they ask of it, each written by the screen on its own
// rows. What they read of a saved sale they load through SaleDocument by that key; none of them
// sees the screen's datasets or controls, but for the read-only source the garment list's grid
// shows.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TDataSource;
class TcadVendaF;
struct TVendaTela;
namespace ImportaItens {
struct TNFe;
}
namespace SaleDocument {
struct TSaleDocument;
}
namespace SaleDocumentHeader {
struct THeaderChange;
}

class ISaleScreen {
public:
    virtual ~ISaleScreen() = default;

    // The screen shows a sale (a new one included).
    virtual bool ShowsSale() const = 0;
    // The key (NOTA_FISCAL) of the sale shown; 0 when the screen shows none.
    virtual int SaleKey() const = 0;
    // The sale shown is a new one, not saved yet.
    virtual bool Inserting() const = 0;
    // The stored sale shown, as the screen loaded it through SaleDocument (read again after each
    // save); none for a new sale or when none is shown. What is still unsaved is not in it.
    virtual const SaleDocument::TSaleDocument* Document() const = 0;

    // Shows the saved sale `sale`, an edit under way dropped.
    virtual void ShowSale(int sale) = 0;
    // Reads the shown sale again into the screen's panels.
    virtual void Reread() = 0;
    // The screen on the desktop, if it is not yet.
    virtual void Present() = 0;
    // "F5 - Cancelar" off: the sale came from the browser and goes back to it.
    virtual void DisableCancel() = 0;
    // "F2 - Novo" and "F3  -  Alterar", as if clicked.
    virtual void New() = 0;
    virtual void Alter() = 0;
    // The shown sale altered on its instalments only: every other part of the screen locked.
    virtual void AlterInstalments() = 0;
    // The next document is entered as a new one, not as the change of a closed one.
    virtual void EditNextAsNew() = 0;
    // Opened next as a sale, neither searching on show nor going back to the browser on close.
    virtual void OpenAsSale() = 0;
    // The shown sale's lines read again after another unit wrote them.
    virtual void RereadLines() = 0;
    // The sale a merge of notes made, shown.
    virtual void ShowMerged(int sale) = 0;
    // A purchase takes the access key picked for it, then imports it ("Importar &Chave").
    virtual void SetAccessKey(const QString& key) = 0;
    virtual void ImportAccessKey() = 0;
    // "Imprimir Nota Fiscal A1": the number proposed for the next paper invoice, the entry date
    // the shown sale holds (invalid when none), and the shown sale taking the invoice written.
    virtual int NextPaperInvoiceNumber() = 0;
    virtual QDateTime PaperInvoiceDate() const = 0;
    virtual void PaperInvoiceIssued(const QDateTime& issued, int number) = 0;
    // The shown sale as the compact and stay prints of "F8 - Imp.Venda" lay it out, unsaved
    // changes included.
    virtual TVendaTela PrintView() const = 0;
    // The company's line of business as the screen runs it (EMPRESA_RAMOATIVIDADE).
    virtual QString Business() const = 0;
    // The product (COD_PRODUTO) of the line the screen stands on; 0 when none.
    virtual int CurrentLineProduct() const = 0;
    // "Altera Quantidade" on the line the screen stands on: the line takes `quantity` (it had
    // `before`), its amounts and the salesperson's labour share following. A refusal's message
    // when the stock does not hold the change; the line then keeps its quantity.
    virtual std::optional<QString> ChangeLineQuantity(double quantity, double before) = 0;
    // The lines' weighing corrected in the database: the screen reads the sale again, alters it
    // and sums it again ("Ressomar").
    virtual void WeighingCorrected() = 0;
    // The dental chart of the shown sale: each tooth already charted with the service of its
    // line (empty when the line is not found; the lines are left on the last one found).
    virtual std::vector<std::pair<int, QString>> ChartedTeeth() = 0;
    // "F4 -Continuar": the line entry opened for the chosen teeth; the keys of the lines there were
    // before it (none while the lines are being edited).
    virtual std::vector<QVariant> EnterChartLine() = 0;
    // The chart closed: when the entry it opened saved a new line (its key not among `before`),
    // that line takes the chosen teeth.
    virtual void FinishChart(const std::vector<QVariant>& before, const std::vector<int>& chosen) = 0;
    // "Incluir Colunas" and "Alterar Colunas": the column row the screen put into alteration (none
    // for a new one), by column name; the row taking the calculator's values, in their order, for
    // the shown sale; the row's edit dropped.
    virtual std::optional<QVariantMap> ColumnInAlteration() const = 0;
    virtual void StoreColumn(const std::vector<std::pair<QString, QVariant>>& values) = 0;
    virtual void DropColumnEdit() = 0;
    // "Importar &XML": the shown header's column as its field shows it; a typed change of the
    // header (the header put into alteration first); the import's items entered as lines.
    virtual QString HeaderText(const QString& column) const = 0;
    virtual void SetHeader(const SaleDocumentHeader::THeaderChange& change) = 0;
    virtual void ImportItems(ImportaItens::TNFe& nfe) = 0;
    // "Lista Peças": the garments of the line the screen stands on, kept in the screen's piece
    // rows until the sale is saved. The source a read-only grid shows them from; the garment the
    // rows move to, its description and quantity handed to `shown` and the garment put into
    // alteration (none: no longer watched); the opened list following the line.
    virtual TDataSource* PiecesSource() = 0;
    virtual void WatchPieces(std::function<void(const QString& description, const QString& quantity)> shown) = 0;
    virtual void OpenPieces() = 0;
    // The garment in entry or alteration given up; the total of the line's garments; a new
    // garment numbered after the line's largest; the garment in entry or alteration taking the
    // texts (false when there is none to take them); the current garment shown again; deleted.
    virtual void DropPieceEdit() = 0;
    virtual int PiecesTotal() = 0;
    virtual void NewPiece() = 0;
    virtual bool StorePiece(const QString& description, int quantity) = 0;
    virtual void ShowPieceAgain() = 0;
    virtual void DeletePiece() = 0;
    // The A4 print of the shown sale ("F8 - Imp.Venda" and its two-copy variant).
    virtual void PrintA4(bool twoCopies, bool secondWithoutValues, bool asF8, bool fromBrowser) = 0;
};

// The screen open now, if any; opaque here: it is reached through SaleScreen::Of.
extern TcadVendaF* cadVendaF;

namespace SaleScreen {

// The sale screen open now; none when the screen is not created.
std::unique_ptr<ISaleScreen> Open();
// The given screen, none for none.
std::unique_ptr<ISaleScreen> Of(TcadVendaF* screen);

} // namespace SaleScreen
