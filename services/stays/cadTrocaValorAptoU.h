#pragma once
// "Padrão": a guest arriving or leaving (a new charge in the same room), a new charge in another
// room, or the current charge corrected. The browser hands over the stay (StaysScreens::StayChange);
// the change, its log rows and the recomputation are cadTrocaValorAptoRules'.

#include "platform/vcl/Forms.h"
#include "services/stays/cadTrocaValorAptoRules.h"

#include <QDateTime>

#include <functional>
#include <optional>

class TcadTrocaValorAptoF : public TForm {
public:
    explicit TcadTrocaValorAptoF(QWidget* owner, TDatabase* db = nullptr);

    TMaskEdit* edtDataHora; // "Data/Hora Transação:"
    TLabel* lblValorAtual;  // "Valores Atuais"
    TLabel* lblAptoAtual;
    TLabel* lblPessoasAtual;
    TEdit* edtQtdeDiarias; // "Qtde diárias"
    TEdit* edtNovoValor;   // "Novos Valores"
    TEdit* edtNovoApto;
    TEdit* edtNovasPessoas;
    TRadioGroup* rgTipo;  // "Tipo Movimento"
    TLabel* lblTipo;      // the caption beside the choice
    TButton* btnRealizar; // "&Realizar alterações"
    bool Changed = false;
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
    cadTrocaValorAptoRules::TRecompute Recompute; // filled on show from the company and the hand-over

    void rgTipoClick(TObject* Sender);
    void btnRealizarClick(TObject* Sender);

private:
    void FormShow(TObject* Sender);
    void Editavel(TEdit* e, bool on);
    TDatabase* db_;
    std::optional<cadTrocaValorAptoRules::TCurrentLine> atual_;
    int qtdeLembrada_ = 0;
};
