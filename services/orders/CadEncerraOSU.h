#pragma once
// "Encerrar O.S.": closes the console's current order: delivery and payment, the instalments,
// the stock check with the supervisor's grant, the no-charge reason; the save takes the parts out
// of stock, numbers and closes the order and writes its instalments in one transaction
// (CadEncerraOSRules::Close), then hands an instalment due now to the settlement dialog.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"
#include "services/orders/CadEncerraOSRules.h"

#include <QList>

#include <functional>
#include <vector>

class TCadEncerraOSF : public TForm {
public:
    explicit TCadEncerraOSF(QWidget* owner, TDatabase* db = nullptr);
    ~TCadEncerraOSF() override;

    int OrderNumber = 0;
    bool CancelMode = false; // the console's "F7 - Cancelar"
    // The logged user (the main data module's when there is one).
    int UserCode = 0;
    bool UserIsSupervisor = false;
    bool MaySellWithout = true;            // VENDA_VENDERSEMPRODUTO other than 'N'
    bool AutoPrintClosing = false;         // OS_AUTOIMP_ENCERRAMENTO 'S'
    QString LineOfBusiness;                // EMPRESA_RAMOATIVIDADE
    std::function<rtl::TDateTime()> Clock; // tests set it
    // The supervisor's grant for a shortage (cadRestritoU::Authorise unless a test replaces it).
    std::function<bool()> Authorise;

    // State.
    std::vector<CadEncerraOSRules::TInstalment> Parcelas;
    int NotaFiscal = 0; // drawn when shown
    int ProvisionalNf = 0;
    rtl::TDateTime Saida = 0;
    bool Saved = false;
    CadEncerraOSRules::TClosed Result;

    TQuery* qryOS;
    TQuery* qryItens;
    TDataSource* dsItens;
    TPageControl* PageControl1;
    TTabSheet *tsItens, *tsDados, *tsDefeito, *tsGarantia, *tsLaudo;
    TDBGrid* grdItens;
    TLabel *lblCliente, *lblNf;
    // "Dados Iniciais": the equipment, or the customer's fleet vehicle for the vehicle lines.
    TLabel *lblAparelho, *lblMarca, *lblModelo, *lblAnoChassis, *lblNrSerie, *lblPatrimonio, *lblAcessorios, *lblFrota;
    TEdit *edtAparelho, *edtMarca, *edtModelo, *edtAnoChassis, *edtNrSerie, *edtPatrimonio;
    TMemo* mmAcessorios;
    TComboBox* cbFrota; // "Frota do Cliente"
    // "Garantia".
    TEdit* edtGarantia;
    TComboBox* cbUnidadeGarantia;
    TMemo *mmDefeito, *mmGarantia, *mmLaudo;
    TComboBox* cbForma; // "Forma de Pagamento*"
    TEdit *edtNrParcelas, *edtPrimeiroVenc, *edtEntrada, *edtDtSaida;
    TButton *btnGerar, *btnAlterarVenc, *btnSalvarAlt, *btnCancelarAlt;
    TLabel *lblTotReceber, *lblSomaParc;
    TCheckBox* chkBaixarDinheiro;
    TCheckBox *chkBoleto, *chkBoletoEntrada;
    TStringGrid* grdParcelas;
    TGroupBox* gbSemCobranca;
    TComboBox* cbMotivo; // "Motivo da não cobrança*"
    TLabel* lblMotivoDesc;
    TEdit* edtMotivoDesc;     // "Motivo discriminado"
    TRadioGroup* rgSetarComo; // " Setar Como "
    TButton* btnSalvar;       // "F3 - Salvar"
    TButton* btnSair;         // "F4 - Sair / Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void cbFormaClick();
    void cbMotivoChange();
    void btnGerarClick();
    void btnAlterarVencClick();
    void btnSalvarAltClick();
    void btnCancelarAltClick();
    void btnSalvarClick();
    bool CanClose(); // "F4 - Sair / Cancelar" asks first; the close box leaves the order as it was

    rtl::Currency Total() const;

private:
    rtl::TDateTime NowTime() const;
    void ShowParcelas();
    void ApplyLineOfBusiness();
    void FleetChanged();
    CadEncerraOSRules::TDetails Details() const;
    TDatabase* db_;
    rtl::Currency total_;
    int customer_ = 0, department_ = 0;
    QList<int> fleet_; // FROTA_CODIGO of each entry of cbFrota
    bool editingDates_ = false;
    bool done_ = false;
};
