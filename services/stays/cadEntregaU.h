#pragma once
// "Entrega": the confirmation that a driver delivered a container, a combined pair or goods sold
// by quantity, for one rental item. The opener sets the item, the title and the fields carried
// from the previous row, shows the dialog and reads back what was typed and the flags. The
// lookups, the checks and the writes are cadEntregaRules'.

#include "platform/vcl/Forms.h"
#include "services/stays/cadEntregaRules.h"

#include <QDateTime>

#include <functional>

class TcadEntregaF : public TForm {
public:
    explicit TcadEntregaF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Set by the opener before the show ----
    int Sale = 0, Item = 0;
    QString Titulo;
    QString Os, Letra, Os2, Letra2, EntreguePara; // carried from the previous row; read back
    bool ControlInForce = false;                  // form-number blocks exist
    int UserCode = 0;
    std::function<QDateTime()> Clock; // the moment the save compares with; empty: now

    // ---- Read back ----
    bool Saved = false;
    bool ProductDelivered = false, ZeroTotalDelivered = false;

    TLabel* lblInfo;
    TEdit *edtOS, *edtLetra, *edtCacamba, *edtTamanho;
    TEdit* edtQuantidade;
    TLabel *lblNumero, *lblUnidade, *lblRestante;
    TLabel *lblSegunda, *lblOS2, *lblLetra2, *lblCacamba2;
    TEdit *edtOS2, *edtLetra2, *edtCacamba2, *edtTamanho2;
    TMaskEdit* edtInicio;
    TEdit* edtEntreguePara;
    TComboBox *cbDeposito, *cbComissao;
    TLabel* lblComissaoValor;
    TLabel *lblControle, *lblPainel1, *lblPainel2;
    TLabel *lblControle2, *lblPainel21, *lblPainel22;
    TButton *btnControleOS, *CAP;

    void FormShow();
    void Tamanho(bool first);
    void ControleOS();
    void CAPClick();

private:
    TDatabase* db_;
    cadEntregaRules::TOpening o_;
    bool panel1NotRegistered_ = false, panel2NotRegistered_ = false;
    QString lastOs_, lastLetra_, lastOs2_, lastLetra2_;
    QList<int> depots_, types_;
    bool preparing_ = false;

    QDateTime Now() const;
    QDateTime TypedStart() const;
    bool Ask(const QString& question);
    void Inform(const QString& message);
    void FocusOn(cadEntregaRules::TFocus f);
    void CacambaExit(bool first);
    void OsExit();
    void Os2Exit();
    void ShowPanel(TLabel* l1, TLabel* l2, const cadEntregaRules::TPanel& p);
    cadEntregaRules::TEntry Entry() const;
};
