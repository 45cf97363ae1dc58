#pragma once
// The closing form "Caixa" of a register shift: the counted amounts, the machine counters and
// the shift's moments, and "FECHAR CAIXA". The cash register screen hands it the shift and its
// system totals (cadCaixaNovoU::ClosingForm()); the checks, the postings and the write are
// cadFechamentoRules.

#include "finance/cadFechamentoRules.h"
#include "platform/vcl/Forms.h"

#include <memory>

class TSplashF;

class TcadFechamentoF : public TForm {
public:
    explicit TcadFechamentoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadFechamentoF() override;

    bool ClosedOk = false;
    std::function<rtl::TDateTime()> Clock; // tests set it

    TEdit *suiDBEdit1, *suiDBEdit2, *suiDBEdit3, *suiDBEdit4, *suiDBEdit5, *suiDBEdit6, *suiDBEdit7, *suiDBEdit8;
    TEdit* suiDBEdit9;                // "Troco no caixa:"
    TEdit* suiDBEdit10;               // "Troco dia anterior:"
    TEdit *suiDBEdit11, *suiDBEdit12; // the machine counters, initial and final
    TLabel *Label11, *Label12;        // their captions; Label11 changes the initial one
    TMaskEdit *suiMaskEdit1, *suiMaskEdit2, *suiMaskEdit3, *suiMaskEdit4; // "Início:" and "Fim:", date and time
    TSpeedButton* FlatButton6;                                            // "FECHAR CAIXA"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBEdit12Exit(TObject* Sender);
    void Label11Click(TObject* Sender);
    void FlatButton6Click(TObject* Sender);

private:
    void Build();
    TEdit* AddField(const QString& name, const QString& caption, int top, TLabel** label = nullptr);
    void Load();
    cadCaixaNovoRules::TDeclarado Counted() const;
    cadFechamentoRules::TContadores Counters() const;
    void Stop(TEdit* focus, const QString& message);
    void HandOver(const cadFechamentoRules::TFechamento& f);
    rtl::TDateTime Now() const;

    TDatabase* db_;
    std::unique_ptr<TSplashF> splash_;
    bool counters_ = false;
    rtl::Currency moeda_;
    int usuario_ = 0;
    rtl::TDateTime fechamento_ = 0; // the preset FECHAMENTO_DATA
    // An open shift: "Fim:" left as shown takes the time of the confirmation, not of the opening.
    bool fimAgora_ = false;
    QString fimMostrado_;
    std::optional<qint64> warned_; // the final counter already warned about
};

namespace cadFechamentoU {
// Registers "TcadFechamentoF" with the main window.
void RegisterScreen();
} // namespace cadFechamentoU
