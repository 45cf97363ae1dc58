#pragma once
// Goods on approval: quantities move between the live lines of a conditional document and its
// removed lines (tab "Itens Removidos"), always as new rows, through the ordinary line posting so
// that the header totals and the journal of pending quantities follow. A partial move divides the
// line's tax and expense columns in proportion to the quantities, to the cent.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;
class TDBGrid;
class TDataSet;
class TDatabase;
class TLabel;
class TTable;

namespace SaleDocument {
class TLinesDraft;
}

namespace CadVendaCondicional {

// The widgets the view works: the lines' grid (its selection is what "Remover" takes) and the
// removed lines' tab.
struct TUi {
    TDBGrid* gridItens = nullptr;
    TDBGrid* gridRemovidos = nullptr;
    TLabel* lblTotalItensRemovidos = nullptr; // "Total Itens:" figure
    TLabel* lblValorTotalRemovidos = nullptr; // "Valor Total:" figure

    // Finds them among the screen's widgets by name.
    void Setup(const QObject& owner);
};

// What the view asks of the screen around it.
struct THost {
    std::function<bool()> LojaDeRoupa;       // the company's line of business keeps removed lines
    std::function<void()> RecalculaDesconto; // the header's discount against the user's limit
    std::function<bool&()> ItemEmEdicao;     // raised while a line is appended: lines come from commands
    std::function<QWidget*()> Janela;        // the screen, over which the dialogs open
    // The document's drafts of the lines and of the removed lines.
    SaleDocument::TLinesDraft* Linhas = nullptr;
    SaleDocument::TLinesDraft* Removidas = nullptr;
};

class TView {
public:
    // `header` is the document's header, `lines` its lines, `removed` its removed lines (both views
    // of the document's drafts, never left in edit); `pendentes` the journal of pending quantities
    // the save writes.
    TView(const QObject& owner, TDatabase& db, TDataSet* header, TTable* lines, TTable* removed, QStringList& pendentes,
          THost host);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // The removed lines' count and value.
    void Soma();
    // The selected lines (the current one with them) removed, each by the quantity asked.
    void RemoveSelecionados();
    // A code read through the dialog, the line of that product removed.
    void RemovePorCodigo();
    // The line of the product with that barcode or code removed; false when no line has it.
    bool RemoveCodigo(const QString& code);
    // The current removed line's quantity asked, back to the live lines.
    void Retorna();
    // The selected removed lines deleted.
    void ExcluiRemovidos();

    TUi Ui;

private:
    // The quantity the user moves of a line on approval (0 or less: none).
    rtl::Currency Quantidade(const TDataSet* row);
    // `moving` of the current row of `from` (the live lines or the removed ones) to the other side.
    void Move(TDataSet* from, rtl::Currency moving);

    TDatabase& db_;
    TDataSet* header_;
    TTable* lines_;
    TTable* removed_;
    QStringList& pendentes_;
    THost host_;
};

} // namespace CadVendaCondicional
