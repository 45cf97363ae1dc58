#pragma once
// "Visualizando O.S.": one order shown without letting it change: its items with the technician,
// the equipment (or the fleet vehicle), the final report, the warranty, the defect, the payment
// terms and the instalments coloured by their state. Opened on an order number or on the sale
// number (NOTA_FISCAL) of a cash movement or an instalment.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <QList>

namespace cadVerOSRules {
// Each later rule wins: entered "O.S. ABERTA", ready "O.S. NÃO ENCERRADA", delivered "O.S. ENCERRADA".
QString StateText(bool entrada, bool pronto, bool saida);
// Received blue #0080FF, due by today red, else black (TColor).
int InstalmentColor(rtl::TDateTime vencimento, bool recebida, rtl::TDateTime today);
} // namespace cadVerOSRules

class TcadVerOSF : public TForm {
public:
    explicit TcadVerOSF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadVerOSF() override;

    enum class TKey { NrOs, NotaFiscal };
    // The order by its number or by its sale number; false when none is found.
    bool OpenOrder(TKey key, int value);
    QString LineOfBusiness;
    rtl::TDateTime Today = 0; // 0: today

    TQuery *qryOS, *qryItens, *qryReceber;
    TDataSource* dsItens;
    TEdit *edtNrOS, *edtDtEntrada, *edtDtSaida, *edtCliente, *edtNF;
    TPageControl* PageControl1;
    TTabSheet *tsServicos, *tsDados, *tsLaudo, *tsGarantia, *tsDefeito;
    TDBGrid* grdItens;
    TLabel *lblTotal, *lblStatus;
    TLabel *lblAparelho, *lblMarca, *lblModelo, *lblAnoChassis, *lblNrSerie, *lblPatrimonio, *lblAcessorios, *lblFrota;
    TEdit *edtAparelho, *edtMarca, *edtModelo, *edtAnoChassis, *edtNrSerie, *edtPatrimonio, *edtDepartamento;
    TMemo *mmAcessorios, *mmLaudo, *mmObsGarantia, *mmDefeito;
    TComboBox *cbFrota, *cbUnidadeGarantia, *cbForma;
    TEdit *edtGarantia, *edtNrParcelas, *edt1Vencimento, *edtEntrada, *edtValorOS;
    TStringGrid* grdParcelas;
    QList<int> ParcelaColors; // TColor of each instalment row

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    TDatabase* db_;
};

namespace cadVerOSU {
// "TcadVerOSF": the console's "F4 - Ver OS" on its current order.
void RegisterScreens();
} // namespace cadVerOSU
