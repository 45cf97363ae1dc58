#pragma once
// Nutrition facts: the table of one set of facts shared by products, with the daily values
// computed as the labelling rules display them, and the picker of an existing table.

#include "catalog/cadNutricionalRules.h"
#include "platform/vcl/Forms.h"

class TFlatEdit;

class TpesqNutricionalF : public TForm {
public:
    explicit TpesqNutricionalF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqNutricionalF() override;

    TQuery* qryNutricional;
    TDataSource* dsNutricional;
    TDBGrid* DBGrid1;
    TButton* btnSelecionar; // "Selecionar"

    // The chosen table's code; 0 when nothing was chosen.
    int Codigo = 0;

    void FormShow(TObject* Sender);
    void btnSelecionarClick(TObject* Sender);
};

class TcadNutricionalF : public TForm {
public:
    explicit TcadNutricionalF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadNutricionalF() override;

    // The registration screen's product row; while it is being inserted or edited it gets the
    // code of the table just saved.
    TDataSet* ProductRow = nullptr;

    TFlatEdit* edtCodigo;    // "Código:"
    TFlatEdit* edtDescricao; // "Descrição:"
    TFlatEdit* edtPorcao;    // "Porção de:"
    TComboBox* cbPorcaoUn;
    TFlatEdit* edtParte; // "Equivalente a:"
    TComboBox* cbParteDecimal;
    TComboBox* cbMedidaCaseira;
    TFlatEdit* edtKcal; // "Valor Energético (kcal=kj):"
    TFlatEdit* edtKJ;
    TFlatEdit* edtVDKcal;
    TFlatEdit* edtQtde[nutricional::NutrientCount]; // the amounts, in screen order
    TFlatEdit* edtVD[nutricional::NutrientCount];   // their daily-value percentages
    TButton* btnBusca;
    TButton* btnSalvar;
    TButton* btnNovo;
    TButton* btnRemover;

    int CodigoAtual = -1; // the row being edited
    bool Editando = false;

    void FormShow(TObject* Sender);
    void btnBuscaClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnNovoClick(TObject* Sender);
    void btnRemoverClick(TObject* Sender);
    void edtCodigoEnter(TObject* Sender);
    void edtCodigoExit(TObject* Sender);
    void Calcula();
    void Carrega(int codigo);

private:
    void ProximoCodigo();
    void Limpa();
    TDatabase* db_;
    QString codeOnEnter_;
};
