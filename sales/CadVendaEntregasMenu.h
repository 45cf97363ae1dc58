#pragma once
// The partial deliveries of the sale's lines behind the line menu's "&Controle Entrega": record a
// delivery of the chosen lines, undo it, list a line's deliveries and print the receipts. A
// delivery, an undo and the list's deletions write at once, each in one transaction (their delivery
// rows, the stock of finished products and the delivered total of the lines they touch); the
// lines' view is refilled with the delivered totals.

#include "platform/data/DBTables.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;
class TDBGrid;
class TMenuItem;

namespace SaleDocument {
class TLinesDraft;
}

// The menu the screen's form file makes.
struct TCadVendaEntregasUi {
    TMenuItem* mnuControleEntrega; // "&Controle Entrega"
    // "Entregar Selecionados", "Desfazer Entrega", "Visualizar Entregas", "Imprimir Entregas do
    // Item", "Imprimir Entregas da Venda", "Imprimir última entrega dos itens".
    TMenuItem* mnuEntregas[6];
};

class TCadVendaEntregasMenu : public QObject, public TCadVendaEntregasUi {
public:
    // lines: the sale's lines as the grid shows them, draft the document's draft of them; sale: the
    // shown sale's key, none while no sale is shown. The dialogs open over `parent`.
    TCadVendaEntregasMenu(QWidget* parent, TDatabase& db, const TCadVendaEntregasUi& ui, TDataSet& lines,
                          SaleDocument::TLinesDraft* draft, const TDBGrid& grid,
                          std::function<std::optional<QVariant>()> sale);

    // The menu by the lines page being shown, the sale open for typing with lines, and lines shown.
    void AtualizaMenu(bool itemsPage, bool deliver, bool lines);
    void Entrega();
    void Desfaz();
    void Visualiza();
    enum class TRecibo { Item, Venda, Ultima };
    void Imprime(TRecibo kind);
    // The keys of the selected lines (two or more selected), else of the current line.
    QList<QVariant> Escolhidas() const;

private:
    QWidget* parent_;
    TDatabase& db_;
    TDataSet& lines_;
    SaleDocument::TLinesDraft* draft_;
    const TDBGrid& grid_;
    std::function<std::optional<QVariant>()> sale_;
};
