#pragma once
// "Entregas Parciais": the deliveries of one line, with their date, service order and deletion.
// Opened by the document screen (the "OS" and "Entregue para" columns hidden) and by the sales
// browser (every column shown); a deletion gives a finished product its stock back only on the
// document screen.

#include "platform/vcl/Forms.h"

class TcadEntregasParciaisF : public TForm {
public:
    explicit TcadEntregasParciaisF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadEntregasParciaisF() override;

    int NotaFiscal = -1;   // the sale
    int CodVendaItem = -1; // the line

    TQuery* qryEntregas;
    TDataSource* dsEntregas;
    TDBGrid* suiDBGrid1;
    TColumn* colOS;           // "OS"
    TColumn* colEntreguePara; // "Entregue para"
    TLabel* lblObs;
    TPopupMenu* PopupMenu1;
    TMenuItem* AlterarData1; // "Alterar Data"
    TMenuItem* AlterarOS1;   // "Alterar OS"
    TMenuItem* Excluir1;     // "Excluir"

    void FormShow(TObject* Sender);
    void PopupMenu1Popup(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Excluir1Click(TObject* Sender);
    void AlterarData1Click(TObject* Sender);
    void AlterarOS1Click(TObject* Sender);
    void AbreEntregas();

private:
    TDatabase* db_;
};
