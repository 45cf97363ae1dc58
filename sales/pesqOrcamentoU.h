#pragma once
// "PESQUISA DE PROPOSTAS": the quotes with their customer, filtered by number, name, state and
// validity; changes a quote's state, deletes, opens a quote to view or change it, prints it.

#include "platform/vcl/Forms.h"

class TpesqOrcamentoF : public TForm {
public:
    explicit TpesqOrcamentoF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqOrcamentoF() override;

    bool ViewMode = false;   // while "F4 - Visualizar" shows the quote screen
    bool ChangeMode = false; // while "F5 - Alterar" shows it
    QString SortField = QStringLiteral("COD_ORCAMENTO");

    TQuery* qryOS;
    TDataSource* dsOS;
    TEdit* suiNumberEdit1; // "F5 - Filtrar OS Nº:"
    TEdit* suiEdit1;       // "Cliente:"
    TButton* suiButton4;   // "&Filtrar"
    TCheckBox* chkAguardando;
    TCheckBox* chkVencidos;
    TCheckBox* chkAceito;
    TCheckBox* chkNaoAceito;
    TDBGrid* suiDBGrid1;
    TButton* suiButton1; // "F3 - Novo"
    TButton* suiButton2; // "F4 - Visualizar"
    TButton* suiButton3; // "F5 - Alterar"
    TButton* suiButton5; // "F6 - Excluir"
    TButton* suiButton6; // "F7 - Visualizar Impressão"
    TPopupMenu* PopupMenu1;
    TMenuItem* Status1; // AGUARDANDO ACEITAÇÃO
    TMenuItem* Status2; // ORÇAMENTO ACEITO
    TMenuItem* Status3; // ORÇAMENTO NÃO ACEITO

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void qryOSBeforeOpen(TDataSet* DataSet);
    void Pesquisa();
    void PopupMenu1Popup(TObject* Sender);
    void MudaStatus(const QString& status);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton5Click(TObject* Sender);
    void suiButton6Click(TObject* Sender);
    // The chosen quote's number (0 when the list is empty).
    int ChosenQuote() const;

    // Row colours of the list (BGR), for its drawing and for a look at it.
    int RowColor(int recIndex) const;

private:
    void UpdateButtons();
    TDatabase* db_;
};
