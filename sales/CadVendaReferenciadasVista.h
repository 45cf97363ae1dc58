#pragma once
// The tab "Documentos Referenciados": the access keys of the documents the sale refers to, rows of
// CAD_NFREF added from the key typed and removed from the grid's menu.

#include "platform/data/DBTables.h"

#include <QObject>
#include <QVariant>

#include <functional>

class TButton;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPopupMenu;
namespace CadVendaColeta {
struct TRascunhos;
}

// The tab's controls the screen's form file makes.
struct TCadVendaReferenciadasUi {
    TEdit* edtChaveReferenciada; // referenced access key
    TButton* btnAdicionarChave;  // "Adicionar Chave"
    TDBGrid* gridReferenciados;  // the referenced keys, column "Chave"
    TPopupMenu* pmReferenciados;
    TMenuItem* mnuExcluirChave; // "Excluir"
};

class TCadVendaReferenciadasVista : public QObject, public TCadVendaReferenciadasUi {
public:
    // keys: the sale's CAD_NFREF rows, written through the document's drafts; editing: the sale is
    // being typed; sale: its NOTA_FISCAL.
    TCadVendaReferenciadasVista(QObject* owner, const TCadVendaReferenciadasUi& ui, TDBDataSet& keys,
                                CadVendaColeta::TRascunhos& drafts, std::function<bool()> editing,
                                std::function<QVariant()> sale);

    // The typed key as a new row; a key that is no valid access key is told and keeps the focus.
    void Acrescenta();
    // The current row removed, once confirmed.
    void Exclui();

private:
    TDBDataSet& keys_;
    CadVendaColeta::TRascunhos& drafts_;
    std::function<bool()> editing_;
    std::function<QVariant()> sale_;
};
