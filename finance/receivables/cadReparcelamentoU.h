#pragma once
// "Reparcelamento": a new plan for the selected open instalments (or payables), built in the
// dialog and written on "&Confirmar" by ReparcelamentoRules.

#include "finance/receivables/ReparcelamentoRules.h"
#include "platform/vcl/Forms.h"

class TcadReparcelamentoF : public TForm {
public:
    // antigas: the selected rows; referencias: their NF in selection order; bruto: the selection's
    // gross total ("Bruto:"), liquido its net total ("Líqui:").
    TcadReparcelamentoF(QWidget* owner, TDatabase* db, const ReparcelamentoRules::TContexto& contexto,
                        const QList<ReceberDesfazerRules::TLinhaVista>& antigas, const QStringList& referencias,
                        rtl::Currency bruto, rtl::Currency liquido);

    TEdit* edtTotal;          // "Total da dívida"
    TEdit* edtJuros;          // "Juros"
    TEdit* edtParcelas;       // "Nº de Parcelas:"
    TEdit* edtEntrada;        // "Valor Entrada:"
    TEdit* edtDias;           // "Dias p/ Vencim.:"
    TMaskEdit* edtVencimento; // "1º Vencimento:"
    TCheckBox* cbAVista;      // "1ª à vista"
    TStringGrid* grdParcelas;
    TEdit* edtSoma;        // "Soma das Parcelas"
    TEdit* edtTotalDivida; // "Total Dívida"
    TButton *btnGerar, *btnAlterar, *btnSalvar, *btnCancelar, *btnConfirmar;
    bool Confirmado = false;
    int Numero = 0; // the renegotiation written

    QList<ReparcelamentoRules::TParcelaPlano> Plano;
    void JurosExit();
    void DiasExit();
    void GerarParcelas();
    void AlterarVencValores();
    void SalvarAlteracoes();
    void CancelarAlteracoes();
    void Confirmar();

private:
    TDatabase* db_;
    ReparcelamentoRules::TContexto contexto_;
    QList<ReceberDesfazerRules::TLinhaVista> antigas_;
    QStringList referencias_;
    rtl::Currency bruto_;
    void Mostra();
    void Editando(bool on);
};
