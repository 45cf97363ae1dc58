#pragma once
// "Baixar Parcela a Pagar": pays open payable instalments. The openers fill
// PayablesScreens::SettlementRequest() (or the sale screen its own request); the screen keeps the
// amounts through cadBaixaPagarRules and writes through cadBaixaPagarGrava.

#include "finance/cash/ChequesRules.h"
#include "finance/payables/cadBaixaPagarGrava.h"
#include "finance/payables/cadBaixaPagarRules.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <functional>

class TButton;
class TCheckBox;
class TComboBox;
class TDatabase;
class TEdit;
class TLabel;

class TcadBaixaPagarF : public TForm {
public:
    explicit TcadBaixaPagarF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBaixaPagarF() override;

    // The opener's flags and amounts.
    bool OpenedFromConsole = false, AutoConfirm = false, AlterationMode = false, OpenedFromEntryForm = false;
    rtl::Currency BaseAmount;
    QList<cadBaixaPagarGrava::TParcela> Instalments; // in selection order
    int PreviousPaymentCode = 0;
    rtl::TDateTime DtPagamento = 0;
    int DiasAtraso = 0;
    int Departamento = -1;

    cadBaixaPagarRules::TValores Valores;
    ChequesRules::TPendingCheques ChequesPagos, ChequesTroco;
    cadBaixaPagarRules::TCalculo Ultimo;
    bool Settled = false;

    // Answers of the questions (the tests script them); default: a modal dialog.
    std::function<bool(const QString&)> Ask;
    std::function<void(const QString&)> Tell;
    std::function<rtl::TDateTime()> Clock;

    void Calcula();
    void Confirm(); // "&BAIXAR"

    TEdit *edtVencimento, *edtDtPgto, *edtDias, *edtVlParcela, *edtJuros, *edtDesconto, *edtPagar;
    TComboBox *cbUsuario, *cbCaixa, *cbTipo, *cbConta;
    TCheckBox* chkCaixa;
    TLabel *lblDebito, *lblCredito, *lblTipo, *lblParcelas, *lblConta, *lblPago, *lblTroco, *lblRestante, *lblTotalTroco;
    TEdit *edtDinheiro, *edtBanco, *edtParcelas, *edtCredito, *edtTotalCheque;
    TEdit *edtTrocoDinheiro, *edtTrocoCredito, *edtTrocoCheque;
    TButton *btnBaixar, *btnCancelar;

private:
    void Build();
    void FormShow();
    void Load();
    void ReadBoxes();
    void WriteBoxes();
    void BankControls(const cadBaixaPagarRules::TBancoVisivel& b);
    void DebitLine();
    rtl::TDateTime Now() const;

    TDatabase* db_;
    QList<int> users_, registers_, accounts_;
    QString descricao_;
    int cliente_ = -1;
    rtl::TDateTime vencimento_ = 0;
    bool secaoTroco_ = false;
};

namespace cadBaixaPagarU {
void RegisterScreen();
}
