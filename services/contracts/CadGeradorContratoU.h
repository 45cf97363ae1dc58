#pragma once
// "Gerador de Contrato": the contract templates (a word-processor document and up to 15
// placeholders of its own), their search, and the way to the contracts produced from one.

#include "platform/vcl/Forms.h"
#include "services/contracts/ContratoRules.h"

#include <array>
#include <functional>

class TButton;
class TDataSource;
class TDBGrid;
class TFlatEdit;
class TLabel;
class TQuery;

class TCadGeradorContratoF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TCadGeradorContratoF(QWidget* owner, TDatabase* db = nullptr);
    ~TCadGeradorContratoF() override;

    TFlatEdit* FlatEdit1;                                   // "Nome do Contrato*:"
    TFlatEdit* FlatEdit2;                                   // "Caminho arquivo*:"
    TButton* FlatButton7;                                   // "..."
    TLabel* Label8;                                         // "Arquivo válido" / "Arquivo não encontrado"
    std::array<TFlatEdit*, ContratoRules::kSlots> Campos{}; // FlatEdit4 ... FlatEdit26
    TFlatEdit* FlatEdit3;                                   // "Busca:"
    TQuery* qryContrato;
    TDataSource* dsContrato;
    TDBGrid* DBGrid1;
    TButton* FlatButton6; // "F2 - Incluir"
    TButton* FlatButton9; // "F3 - Cancelar"
    TButton* FlatButton2; // "F4 - Salvar"
    TButton* FlatButton8; // "F5 - Excluir"
    TButton* FlatButton3; // "F6 - Preencher Contrato"

    int Operacao = 3; // 3 new, 2 editing
    int ContratoAtual = -1;

    // The current template of the grid, as the list and the filling screen read it.
    int TemplateId() const;
    QString TemplateFile() const;
    ContratoRules::TSlots TemplateFields() const;

    void FormShow();
    void FlatButton6Click(TObject* Sender); // F2
    void FlatButton9Click(TObject* Sender); // F3
    void FlatButton2Click(TObject* Sender); // F4
    void FlatButton8Click(TObject* Sender); // F5
    void FlatButton3Click(TObject* Sender); // F6
    void FlatButton7Click(TObject* Sender); // "..."
    void FlatEdit3Change(TObject* Sender);
    void VerificaArquivo();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void EscolheModelo();
    void Estado(bool f2, bool f3, bool f4, bool f5, bool f6);
    void Informa(const QString& text);
    void AbreModelos(bool escolhe);
    TDatabase* db_;
    bool carregando_ = false;
    bool escolhendo_ = false;
};

// The template screen while it is shown.
extern TCadGeradorContratoF* CadGeradorContratoF;

namespace CadGeradorContratoU {
void RegisterScreens();
} // namespace CadGeradorContratoU
