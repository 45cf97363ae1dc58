#pragma once
// Product groups: name, commission, the three order-ticket printers (per cash-register station
// when the company asks for it), the delivery mark and the default group of new products.

#include "platform/vcl/Forms.h"

class TCadGrupospF : public TForm {
public:
    // db: the database to edit and station: this station's ECF_CODIGO; the main data module's when
    // null / negative.
    explicit TCadGrupospF(QWidget* owner, TDatabase* db = nullptr, int station = -1);
    ~TCadGrupospF() override;

    bool InsertOnShow = false;
    bool StayOpenAfterSave = false;
    int SavedGroupCode = 0;

    TTable* tbGrupos;
    TDataSource* dsGrupos;
    TTable* tbImpostos;
    TDataSource* dsImpostos;
    TDBEdit* suiDBEdit3;       // "Nome do Grupo"
    TDBEdit* suiDBEdit1;       // "% Comissão"
    TComboBox* suiDBComboBox3; // "Impressora 1"
    TComboBox* suiDBComboBox1; // "Impressora 2"
    TComboBox* suiDBComboBox2; // "Impressora 3"
    TCheckBox* DBCheckBox1;    // "Destacar que tem produto na impressão da entrega"
    TDBGrid* suiDBGrid1;       // "Lista"
    TButton* suiButton3;       // "F2 - Cadastrar"
    TButton* suiButton2;       // "F4 - Salvar" / "F3 - Alterar"
    TButton* suiButton4;       // "F5 - Excluir" / "F5 - Cancelar"
    TPopupMenu* suiPopupMenu1;
    TMenuItem* Definircomopadro1;
    TImageList* ImageList1;                  // the default group's mark in "Pd."
    TLabel* lbTabelaImposto;                 // "Tabela de Imposto", hidden
    TDBLookupComboBox* suiDBLookupComboBox1; // COD_IMPOSTOS, hidden

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton3Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void Definircomopadro1Click(TObject* Sender);
    void suiPopupMenu1Popup(TObject* Sender);
    void suiDBGrid1DrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, int State);

private:
    void dsGruposDataChange();
    void tbGruposAfterScroll();
    void tbGruposAfterOpen();
    void FillPrinterLists();
    void StorePrinters(int group);
    bool PerStation() const;
    TDatabase* db_;
    int station_;
};
