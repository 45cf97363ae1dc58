#pragma once
// "Retirar": the pickup of one or both containers of a combined pair. With "2" both end; with "1"
// the collected one leaves the pair at its single price and the other runs on alone at its own.
// A value lowered below its reference needs a supervisor or a master password. The opener sets
// the item and the pickup moment proposed, shows it modally and reads back Saved. The proposal
// is cadAdiarEntregaRules', the confirm cadQtdeTrocadaRules'.

#include "platform/vcl/Forms.h"
#include "services/stays/cadAdiarEntregaRules.h"

#include <QDateTime>

#include <optional>

class TcadQtdeTrocadaF : public TForm {
public:
    explicit TcadQtdeTrocadaF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Set by the opener before the show ----
    int Sale = 0, Item = 0;
    QDateTime Fim; // the pickup moment proposed
    bool Supervisor = false;

    // ---- Read back ----
    bool Saved = false;

    TLabel* lblPergunta; // "Quantidade retirada de caçambas?"
    TComboBox* suiComboBox1;
    TLabel* lblFim; // "Data Retirada"
    TMaskEdit* edtFim;
    TGroupBox* gbCacambas;
    TLabel *lblOutraNumero, *lblOutraValor, *lblEstaNumero, *lblEstaValor;
    TEdit *edtOutraValor, *edtEstaValor;
    TLabel *lblAviso1, *lblAviso2;
    TButton* btnConfirmar; // "&Confirmar"

    void FormShow();
    void SelectorChange();
    void ValueExit(TEdit* edit);
    void btnConfirmarClick();

private:
    TDatabase* db_;
    std::optional<cadAdiarEntregaRules::TRow> row_;
    std::optional<cadAdiarEntregaRules::TOther> other_;
    rtl::Currency otherReference_, thisReference_;
    bool asking_ = false;
};
