#pragma once
// "Orçamento": one quote's header, its lines offered to and received from the customer, the
// totals set off against each other, and the save of header and lines together.

#include "platform/vcl/Forms.h"

class TCadOrcamentoF : public TForm {
public:
    explicit TCadOrcamentoF(QWidget* owner, TDatabase* db = nullptr);
    ~TCadOrcamentoF() override;

    // Set by the console before the show: view or change mode of its chosen quote; neither is a
    // new quote.
    bool ViewMode = false;
    bool ChangeMode = false;
    int ChosenQuote = 0;
    QString ChosenCustomerName;
    // Highest line number of the quote, taken before the line form opens; the line form numbers
    // its lines from it.
    int LastItemNumber = 0;

    TQuery* tbClientes; // the ORCAMENTO row shown (changes held until the save)
    TDataSource* dsClientes;
    TQuery* tbOrcamentoItem; // its lines (changes held until the save)
    TDataSource* dsOrcamentoItem;

    TDBEdit* DBEdit1;            // "Nº Proposta"
    TComboBox* suiComboBox1;     // "Cliente*": names
    TComboBox* suiComboBox2;     // their codes (hidden)
    TButton* suiButton1;         // "Novo"
    TDBEdit* suiDBEdit11;        // "Data Proposta*"
    TDBEdit* suiDBEdit1;         // "Validade Proposta"
    TDBEdit* suiDBEdit15;        // "Aos cuidados de"
    TDBEdit* suiDBEdit16;        // "Atenciosamente"
    TDBComboBox* suiDBComboBox1; // "Status"
    TPageControl* PageControl1;
    TDBGrid* suiDBGrid4; // the lines
    TDBEdit* edtTotalBruto;
    TDBEdit* edtTotalDesconto;
    TDBEdit* edtTotalLiquido;
    TDBEdit* edtTotalOferecido;
    TPanel* pnlValorReceber; // "Valor a Receber" / "Valor a Pagar"
    TLabel* lblValorReceber;
    TDBEdit* edtValorReceber;
    TDBMemo* suiDBEdit7; // "Observações"
    TButton* suiButton3; // "F4 - Salvar"
    TButton* suiButton9; // "F5 - Sair / Cancelar"
    TPopupMenu* PopupMenu1;
    TMenuItem* CadastrarConta1; // "&Incluir Item (F2)"
    TMenuItem* ExcluirConta1;   // "&Excluir Item (Delete)"
    TPopupMenu* PopupMenu2;
    TMenuItem* AceitarProposta1; // "&Aceitar Proposta" / "&Recusar Proposta"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormCanResize(int width, int height);
    void tbClientesBeforePost(TDataSet* DataSet);
    void suiButton1Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void CadastrarConta1Click(TObject* Sender);
    void ExcluirItem();
    void suiDBGrid4CellClick();
    void AceitarProposta1Click(TObject* Sender);
    void Somatudo();
    void suiDBEdit7KeyPress(TObject* Sender, QChar& Key);
    void suiDBEdit7Exit(TObject* Sender);

    bool HeaderEditing() const;
    // Colour of line recIndex (0-based) in the grid (BGR).
    int LineColor(int recIndex) const;

    // Deletes a quote's lines and header, in one transaction.
    static void DeleteQuote(TDatabase& db, int quote);

private:
    void LoadCustomers();
    void HeaderStateChanged();
    void FollowTotal();
    int NextNumber() const;
    TDatabase* db_;
    bool saved_ = false;
};
