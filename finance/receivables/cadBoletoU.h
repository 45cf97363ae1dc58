#pragma once
// The receivables console's boleto screens: the generation dialog "Boleto", the account chooser
// "Selecione o banco" and the hand-typed number "Informe o número do boleto", and the console's
// "Boleto" submenu actions that run them over the selected rows.

#include "finance/receivables/BoletoGrava.h"
#include "finance/receivables/ConsolePartes.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QString>

class TcadConsultaReceberF;

// "Boleto": the options of one generation.
class TcadBoletoF : public TForm {
public:
    explicit TcadBoletoF(QWidget* owner);

    TCheckBox *cbUmPorArquivo, *cbCobrarJuros, *cbJuntar, *cbVencParcela, *cbImprimir, *cbDesconto;
    TLabel *lblVencimento, *lblValor, *lblNr, *lblTipo, *lblObs;
    TMaskEdit* edtVencimento; // "Venc. Boleto:", 99/99/99
    TEdit *edtValor, *edtNr, *edtObs;
    TComboBox* cbxTipo;
    TButton* btnGerar;

    // The selection's "Líqui:" and "Juros:" totals, for "&Cobrar Juros".
    rtl::Currency Liqui, Juros;
    bool Confirmado = false;

    // A boleto of fixed date and value: both shown read-only with blue captions.
    void FixarVencimentoValor(rtl::TDateTime vencimento, rtl::Currency valor);
    void SetTipo(BoletoGrava::TTipo tipo); // also sets "&1 boleto por arquivo"
    BoletoGrava::TTipo Tipo() const;
    rtl::Currency Valor() const; // digits, ',' and '-' of the box
    BoletoGrava::TOpcoes Opcoes() const;
    bool ImprimirPdf() const;

private:
    void CobrarJurosClick();
    void JuntarClick();
};

// "Selecione o banco": the accounts that issue boletos.
class TcadBancoBoletoF : public TForm {
public:
    TcadBancoBoletoF(QWidget* owner, TDatabase* db);
    TListBox* lstContas; // "Conta Bancária"
    QList<int> Codigos;  // parallel to the list
    TButton* btnOK;
    int Escolhida = 0;
    // bank name " - AGÊNCIA:" agency " DÍGITO:" digit " CONTA:" account " DÍGITO:" digit
    static QString AccountText(const QString& banco, const QString& agencia, const QString& digito,
                               const QString& conta, const QString& digito2);
};

// "Informe o número do boleto": a boleto issued outside the system.
class TcadNrBoletoManualF : public TForm {
public:
    TcadNrBoletoManualF(QWidget* owner, TDatabase* db);
    TComboBox* cbxConta; // "Conta Bancária"
    QList<int> Codigos;
    TEdit *edtNossoNumero, *edtCaminho;
    TButton *btnProcurar, *btnOK;
    TLabel* lblStatus;
    bool Confirmado = false;
    int Conta() const;
    void OK(); // refuses a missing number or account with its message and stays open
private:
    void CaminhoChange();
};

namespace cadBoletoU {
// Registers the boleto screens, which enables the console's "Boleto" entries.
void RegisterScreen();
void Gerar(TcadConsultaReceberF& console);
void Desfazer(TcadConsultaReceberF& console);
void InformarManual(TcadConsultaReceberF& console);
void Reimprimir(TcadConsultaReceberF& console);
void NaoGerarRemessa(TcadConsultaReceberF& console);
} // namespace cadBoletoU
