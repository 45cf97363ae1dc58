#pragma once
// "Lista de Peças": the garments that came in with one laundry line, a quantity and a description
// per kind, kept in the document screen's tbPecas until the document is saved.

#include "platform/vcl/Forms.h"
#include "sales/SaleScreen.h"

#include <memory>

class TcadVendaF;

class TcadListaPecasF : public TForm {
public:
    // sale: the document screen whose current line gets the garments.
    explicit TcadListaPecasF(QWidget* owner = nullptr, TcadVendaF* sale = nullptr);
    ~TcadListaPecasF() override;

    TDBGrid* suiDBGrid1; // "Lista Peças"
    TLabel* Label1;      // "Quantidade*"
    TEdit* edtQuantidade;
    TLabel* Label2; // "Descrição*"
    TEdit* edtDescricao;
    TLabel* lblTotal;     // "Total Peças: " and the total
    TButton* btnNovo;     // "F2 - Novo"
    TButton* btnAlterar;  // "F3 - Alterar" (always disabled)
    TButton* btnSalvar;   // "F4 - Salvar"
    TButton* btnCancelar; // "F5 - Cancelar"
    TButton* btnExcluir;  // "F6 - Excluir"

    // The pieces of the line, summed again and shown.
    int TotalPecas();

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);

private:
    void CancelaPendente();
    std::unique_ptr<ISaleScreen> sale_;
};

extern TcadListaPecasF* cadListaPecasF;
