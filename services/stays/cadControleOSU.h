#pragma once
// "Controle de OS": the blocks of paper forms handed to the drivers. The entry fields register a
// block (its numbers filled in on saving), the search lists blocks, the number grid shows the
// numbers of the block selected with their customer and takes the justifications of numbers that
// will not be used. As a picker it returns the number and letter chosen. The writes are
// ControleOSRules' and cadControleOSRules'; the justification is posted by the number grid's row.

#include "platform/vcl/Forms.h"
#include "services/stays/relEntregaOSU.h"

#include <QDate>
#include <QString>

#include <functional>

class TQRCompositeReport;

class TcadControleOSF : public TForm {
public:
    explicit TcadControleOSF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadControleOSF() override;

    bool PickerMode = false;
    QString PickedNumber, PickedLetter;
    int Driver = -1;   // the selected driver, -1 when none
    int BlockKey = -1; // the block in the entry fields, -1 for a new one
    // The driver lookup: the typed text, the chosen name back; the code, -1 when none was chosen.
    // TcadBuscaMotoristaF unless a test replaces it.
    std::function<int(const QString& typed, QString& name)> DriverLookup;
    // The company's trade name and the day of the term (the data module's and today when empty),
    // and the preview of the term (the report preview unless a test replaces it).
    QString TradeName;
    QDate Today;
    std::function<void(TQRCompositeReport& term)> Preview;

    // ---- Entry ---------------------------------------------------------------------------------
    TEdit* edtMotorista;
    TMaskEdit *edtDtIni, *edtDtFim;
    TEdit *edtOsIni, *edtOsFim, *edtLetra, *edtCompleto;
    TButton *btnSalvar, *btnExcluir, *btnNovo, *btnDivergencias;
    // ---- Search --------------------------------------------------------------------------------
    TEdit *edtBuscaMotorista, *edtBuscaOS, *edtBuscaIni, *edtBuscaFim, *edtBuscaLetra;
    TMaskEdit *edtBuscaDtIni, *edtBuscaDtFim;
    TButton* btnBuscar;
    TDBGrid* grdBlocos;
    TButton* btnSelecionar;
    // ---- Numbers -------------------------------------------------------------------------------
    TDBGrid* grdNumeros;
    TCheckBox *cbJustificada, *cbUtilizada, *cbDisponivel;
    TLabel* lblRegistros;
    TButton* btnImprimir;

    TQuery* qryBlocos;
    TDataSource* dsBlocos;
    TQuery* qryNumeros; // live over CAD_CONTROLEOSITEM
    TDataSource* dsNumeros;
    TQuery* qryClientes; // code to name

    void FormShow(TObject* Sender);
    void ConsultaPai();
    void Novo();
    void Selecionar();
    void Salvar();
    void VerificarDivergencias();
    void Excluir();
    void OpenNumbers();
    void TakeNumber();
    // "Imprimir": the delivery term of the block list's current row, both layouts.
    relEntregaOS::TTerm Term() const;
    void Imprimir();

private:
    void DriverChanged();
    TDatabase* db_;
    bool numbersLoaded_ = false; // Enter in the block grid selects after a first selection
    bool settingDriver_ = false;
};
