#pragma once
// "Gerenciador de Catraca": the restaurant's turnstile. A diner's tab card is let through by its
// type (free, courtesy, agreement, pre-paid, or a meal bought beforehand) and the turn writes the
// passage and the meal. The screen also keeps the courtesy and free cards and the two meal
// products. Created once by the main window and kept while the program runs.

#include "leisure/access/cadCatracaRestauranteRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TComboBox;
class TDataSource;
class TDBGrid;
class TEdit;
class TMemo;
class TQuery;
namespace devices::kernel7x {
class TKernel;
}

class TcadCatracaRestauranteF : public TForm {
public:
    explicit TcadCatracaRestauranteF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadCatracaRestauranteF() override;

    std::function<rtl::TDateTime()> Clock; // the system's when empty

    enum class TMode { Browse, Insert, Edit };
    TMode Mode = TMode::Browse;
    bool Connected = false;
    int DeviceNumber = 0;
    cadCatracaRestauranteRules::TCardRead LastCard;

    TEdit* suiDBEdit3;       // "Número da Comanda"
    TComboBox* suiComboBox3; // "Tipo": "CORTESIA", "LIVRE"
    TDBGrid* suiDBGrid1;     // "Lista"
    TButton* suiButton3;     // "F2 - Cadastrar"
    TButton* suiButton4;     // "F3 - Excluir" / "F3 - Cancelar"
    TButton* suiButton2;     // "F4 - Salvar" / "F4 - Alterar"
    TComboBox* ComboBox1;    // "Lado Catraca"
    TComboBox* ComboBox2;    // "Catraca"
    TButton* FlatButton1;    // "Ativar Catraca"
    TMemo* Memo1;            // "Log da Catraca"
    TEdit* suiDBEdit1;       // "Código produto cortesia:"
    TEdit* suiDBEdit2;       // "Código produto convênio:"
    TButton* FlatButton2;    // "Salvar"
    TQuery* tbCadastro;
    TDataSource* dsCadastro;
    devices::kernel7x::TKernel* Kernel1;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton3Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void dsCadastroDataChange();
    void FlatButton2Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void proAdicionaRelogioTcp();
    void Kernel1Registro(TObject* Sender, int threadIndex);

private:
    rtl::TDateTime Now() const;
    void OpenCards(int key = 0);
    int CurrentKey() const;
    void ShowMode();
    cadCatracaRestauranteRules::TContext Context() const;
    TDatabase* db_;
    int editing_ = 0;
};

extern TcadCatracaRestauranteF* cadCatracaRestauranteF;

namespace cadCatracaRestauranteScreens {
// "TcadCatracaRestauranteF" (created once, shown without waiting) and its ".Close".
void RegisterScreens();
} // namespace cadCatracaRestauranteScreens
