#pragma once
// "Selecione a comissão": which of an employee's percentages applies to the cheque being typed.
// Its only result is ChosenPct, set by "&CONFIRMAR"; closed otherwise it stays 0, so that the
// employee's cheque percentage applies.

#include "finance/cash/cadLancaChequesRules.h"
#include "platform/vcl/Forms.h"

class TcadComissaoChequeF : public TForm {
public:
    TcadComissaoChequeF(QWidget* owner, TDatabase* db, int codFuncionario);
    ~TcadComissaoChequeF() override;

    TStringGrid* suiDBGrid1; // "Lista de Comissão": "Tipo", "Comissão"
    TEdit* FlatEdit1;        // "Comissão:"
    TButton* suiButton44;    // "&CONFIRMAR"

    void suiButton44Click(TObject* Sender);
    void qryComissaoAfterScroll(int row);
    const QList<cadLancaChequesRules::TKind>& Kinds() const { return kinds_; }
    rtl::Currency ChosenPct; // out

private:
    QList<cadLancaChequesRules::TKind> kinds_;
};
