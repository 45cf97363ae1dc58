#pragma once
// "Incluir Contrato": one contract of the console's holder and the instalments that charge it.
// The plan proposes the expiry and the guest limit, the counted people and the price table give
// the value and its split, "GERAR PARCELAS" prepares the instalments and "SALVAR" writes the
// contract and its instalments in one transaction; closing without it writes nothing.

#include "leisure/club/cadCadastraContratoRules.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <array>
#include <functional>
#include <vector>

class TFlatEdit;
class TStringGrid;
class TPopupMenu;

class TcadCadastraContratoF : public TForm {
public:
    explicit TcadCadastraContratoF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Inputs of the console ---------------------------------------------------------------
    int CurrentHolder = 0;
    int ContractKey = 0; // a contract loaded for change (0: a new one)
    bool ProfileB = false;
    // The birth dates of the people the console counts now (its selection, else its current
    // member); none for a person without one.
    std::function<std::vector<std::optional<rtl::TDateTime>>()> CountedBirths;
    // The console's prices of a plan's tab for 1 to 5 people.
    std::function<std::array<rtl::Currency, 5>(const QString& tab)> Prices;
    std::function<rtl::TDateTime()> Clock;
    bool Saved = false;

    // ---- Fields --------------------------------------------------------------------------------
    TFlatEdit* FlatEdit7;      // "Data Contrato:"
    TFlatEdit* FlatEdit8;      // "Nº Contrato:"
    TComboBox* suiComboBox4;   // "Plano*:"
    TFlatEdit* FlatEdit3;      // "Qtde Pessoas*:"
    TLabel* Label13;           // "+ d dias"
    TFlatEdit* FlatEdit6;      // "Max.Convidados:"
    TLabel* lblValor;          // "Valor Contrato:" / "Valor Jóia:"
    TFlatEdit* FlatEdit9;      // value
    TFlatEdit* FlatEdit10;     // "Venc. Contrato:"
    TMemo* Memo1;              // "Nomes:"
    TGroupBox* gbParcelamento; // "Parcelamento" / " Parcelamento Jóia "
    TFlatEdit* FlatEdit1;      // "Valor Entrada:"
    TFlatEdit* FlatEdit2;      // "Data Entrada:"
    TFlatEdit* FlatEdit4;      // "Total de Parcelas:"
    TFlatEdit* FlatEdit5;      // "Venc. 1ª Parcela:"
    TButton* FlatButton1;      // "GERAR PARCELAS"
    TLabel* lblMensalidade;
    TFlatEdit* FlatEdit11;     // "Vlr. Mensalidade:"
    TGroupBox* gbMensalidades; // "Mensalidades"
    TFlatEdit* FlatEdit15;     // its "Total de Parcelas:"
    TFlatEdit* FlatEdit16;     // its "Venc. 1ª Parcela:"
    TStringGrid* suiDBGrid4;   // the instalments
    TPopupMenu* pmParcelas;    // "Tipo de Cobrança"
    TLabel* lblTotalParcelas;
    TFlatEdit* FlatEdit13; // "Total Parcelas:"
    TButton* FlatButton2;  // "SALVAR"
    TLabel *lblPlano, *lblPessoas, *lblConvidados, *lblNomes;

    // The instalments as the grid shows them (the cache of this screen).
    std::vector<cadCadastraContratoRules::TInstalment> Instalments;
    bool Generated = false; // "GERAR PARCELAS" replaced the stored instalments

    // ---- Handlers ------------------------------------------------------------------------------
    void FormShow(TObject* Sender);
    void suiComboBox4Change(TObject* Sender);
    void CalculaValor();
    void FlatButton1Click(TObject* Sender);
    // The grid's typing over an instalment's value: the last one takes the difference.
    void InstalmentEdited(int row, const QString& text);
    void ipodeCobrana1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    // The rows selected in the grid (the current one when none).
    QList<int> SelectedRows() const;

private:
    void LoadContract();
    void ApplyLayout();
    void ShowInstalments();
    rtl::TDateTime Today() const;
    cadCadastraContratoRules::TForm FormFields() const;
    TDatabase* db_;
    bool filling_ = false;
    int nf_ = 0;
};

namespace cadCadastraContratoScreens {
// Registers the contract, screening, card and paid-access screens with the main window's registry.
void RegisterScreens();
} // namespace cadCadastraContratoScreens
