#pragma once
// "Bairros": the neighbourhoods (CAD_BAIRRO) with their delivery fee, status, city code and
// nearest depot, name suggestions that open an existing neighbourhood instead of creating it
// twice, and the export of the list to the web-ordering MariaDB database.

#include "platform/vcl/Forms.h"
#include "pos/cadBairroWebU.h"

#include <QString>

#include <functional>

class TZConnection;

namespace cadBairroRules {

// "Inativo" of the legend: RGB 255, 83, 83.
inline constexpr int kInactiveColor = 5460991;

// Replaces the remote cad_bairro with the listed neighbourhoods (BAIRRO_CODIGO > 0, by name,
// whatever their status) in one remote transaction; progress is called after each row. A failure
// rolls the remote table back to its previous rows and raises. Returns the number exported.
int ExportNeighbourhoods(TDatabase& db, TZConnection& connection, const std::function<void(int done)>& progress = {});

} // namespace cadBairroRules

class TcadBairroF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadBairroF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBairroF() override;

    // Set by the opener before the show.
    int CityIbgeCode = 0;
    bool InsertOnShow = false;

    TTable* tbBairro; // CAD_BAIRRO, BAIRRO_CODIGO > 0, by name
    TDataSource* dsBairro;
    TTable* tbDeposito; // CAD_DEPOSITO, by name
    TDataSource* dsDeposito;
    TQuery* qryUpdate; // the name suggestions
    TDataSource* dsPesq;
    TZConnection* ZConnection1; // the web-ordering database

    TDBGrid* suiDBGrid1;          // "Código", "Bairro", "Depósito", "Taxa"
    TDBEdit* suiDBEdit3;          // "Bairro"
    TDBEdit* suiDBEdit1;          // "Vlr.Taxa Entrega"
    TDBComboBox* suiDBComboBox10; // "Status"
    TLabel* Label5;               // "Depósito mais próximo"
    TDBLookupComboBox* suiDBLookupComboBox2;
    TSpeedButton* FlatButton2; // "NOVO" beside the depot
    TPanel* Panel1;            // legend "Ativo"
    TPanel* Panel2;            // legend "Inativo"
    TButton* suiButton3;       // "F2 - Cadastrar"
    TButton* suiButton2;       // "F4 - Alterar" / "F4 - Salvar"
    TButton* suiButton4;       // "F5 - Excluir" / "F5 - Cancelar"
    TButton* FlatButton1;      // "Exportar"
    TSpeedButton* FlatButton3; // web settings
    TProgressBar* ProgressBar1;
    TDBGrid* gridPesq; // "Bairro", "Taxa"

    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void dsBairroStateChange();
    void suiButton3Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void suiDBEdit3Enter(TObject* Sender);
    void suiDBEdit3Change(TObject* Sender);
    void suiDBEdit3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBEdit3Exit(TObject* Sender);
    void gridPesqKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void gridPesqDblClick(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);
    void VerificaConfiguracao();

    bool Editing() const;
    bool DepotShown() const { return depotShown_; } // "CAÇAMBAS"

private:
    void RunLookup();
    void HideSuggestions();
    void IntoSuggestions();
    void OpenNeighbourhood(int code);
    void Reopen(const QVariant& key);
    TDatabase* db_;
    QString enterText_;
    bool depotShown_ = false;
};

extern TcadBairroF* cadBairroF;
