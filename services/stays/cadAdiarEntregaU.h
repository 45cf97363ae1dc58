#pragma once
// "Alterar data": one dialog for a container-rental item in five modes, the text the opener writes
// into Mode: "ADIAR" (the delivery and pickup dates; reduced for the monthly plan), "TROCAR" (the
// swap, handed to the check-in screen in swap mode), "RETIRAR" (the rental ended, with its extra
// days), "CONFIRMAR RETIRADA" and "CONFIRMAR TROCA" (the pickup or the swap confirmed after the
// driver's round). The opener sets the item and its inputs, shows it modally and reads back the
// flags and the pickup form typed. The rules and the writes are cadAdiarEntregaRules'.

#include "platform/vcl/Forms.h"
#include "services/stays/cadAdiarEntregaRules.h"

#include <QDateTime>
#include <QList>

#include <functional>

// The rows of the single prices of a split pair, shared with "Retirar": shown with a proposal,
// greyed back ("000", no values, not editable, no warning) without one.
struct TSinglePriceRows {
    TLabel *OtherNumber, *ThisNumber;
    TEdit *OtherValue, *ThisValue;
    TLabel *Warning1, *Warning2;
};
void ShowSinglePrices(const TSinglePriceRows& rows, const cadAdiarEntregaRules::TSinglePrices* prices);
// One of those rows in `box` at `y`: "Caçamba nº:", the unit's number, "Valor na troca: " `valueWidth`
// wide and the value typed at `editLeft`, named `name`.
void MakeSinglePriceRow(QWidget* box, int y, int valueWidth, int editLeft, TLabel*& number, TLabel*& value,
                        TEdit*& typed, const char* name);
// The pair's selector ("1": one container, "2": both, chosen) at (left, top); and its keys, once the
// controls exist: Enter to this container's value when it may be typed, else to `save`; Escape
// back to `back`.
TComboBox* MakePairSelector(QWidget* parent, const char* name, int left, int top);
void PairSelectorKeys(TComboBox* selector, TEdit* thisValue, TControl* save, TControl* back);
// A save of the rental dialogs run: when it throws, nothing was written, the cause is shown and
// false comes back, the dialog staying open.
bool SaveOrShowWhy(const std::function<void()>& save);
// Their warning, "Caçamba entregue diferente" over "do tamanho solicitada" in red, from (x, y).
void MakeSizeWarning(QWidget* parent, int x, int y, TLabel*& first, TLabel*& second);

class TcadAdiarEntregaF : public TForm {
public:
    explicit TcadAdiarEntregaF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Set by the opener before the show ----
    int Sale = 0, Item = 0;
    QString Mode = cadAdiarEntregaRules::kAdiar;
    bool MonthlyMode = false;
    int NewCombinationCode = 0; // the code "Fazer Troca" gave an item without one (0: none given)
    QString Titulo;
    QDateTime FirstDate;       // the moment proposed in the date field (FIM, or the confirmed pickup)
    QString OsRetirada, Letra; // the pickup form carried from the previous row; read back
    bool ControlInForce = false;
    QString LegalName; // EMPRESA.RAZAO_SOCIAL
    int UserCode = 0;
    std::function<QDateTime()> Clock; // empty: now
    // The browser's part: its receivables of the row brought up to date after "RETIRAR"; its list
    // pointed at a sale and put back around a swap's writes; the new sales of a swap's check-in.
    std::function<void()> Receber;
    std::function<void(int sale)> ListSale;
    std::function<void()> RestoreList;
    std::function<void(const QList<int>& sales)> CheckinAfterSave;

    // ---- Read back ----
    bool Saved = false;        // the save passed its checks and wrote
    bool CheckinSaved = false; // the swap's check-in saved the new container

    TLabel* lblInfo;
    TLabel* lblData; // "Data Entrega" / "Data Troca" / "Data Retirada"
    TMaskEdit* edtData;
    TLabel* lblDataRetirada; // "Data Retirada"
    TMaskEdit* edtDataRetirada;
    TLabel* lblExtra; // "Diárias Extra"
    TEdit* edtExtra;
    TCheckBox* cbVazia; // "Retirou Vazia"
    TLabel* lblValorCombinado;
    TEdit* edtValorCombinado;
    TLabel* lblComissao; // "Comissão diferenciada"
    TComboBox* cbComissao;
    TLabel* lblComissaoValor;
    TLabel *lblOsRet, *lblLetra; // "OS Ret.", "Letra"
    TEdit *edtOsRet, *edtLetra;
    TButton* suiButton2;  // "&Salvar"
    TLabel* lblQtTrocada; // "Qt.Trocada"
    TComboBox* suiComboBox3;
    TGroupBox* gbTroca;
    TLabel *lblOutraNumero, *lblOutraValor, *lblEstaNumero, *lblEstaValor;
    TEdit *edtOutraValor, *edtEstaValor;
    TLabel *lblAviso1, *lblAviso2; // "Caçamba entregue diferente" / "do tamanho solicitada"
    TPageControl* pcControle;
    TTabSheet* tsControle; // "Controle de OS"
    TLabel *lblPainel1, *lblPainel2;

    void FormShow();
    void ControleOS();
    void suiComboBox3Change();
    void suiButton2Click();

private:
    TDatabase* db_;
    std::optional<cadAdiarEntregaRules::TRow> row_;
    std::optional<cadAdiarEntregaRules::TOther> other_;
    cadAdiarEntregaRules::TLayout layout_;
    QDate enteredDay_;
    int block_ = -1;
    bool notRegistered_ = false;
    bool swapDone_ = false;
    QList<int> types_;

    QDateTime Now() const;
    QDateTime Typed(const TMaskEdit* e) const;
    void SetTyped(TMaskEdit* e, const QDateTime& d);
    void Inform(const QString& message);
    void DataExit();
    void VaziaClick();
    void FocusOn(cadAdiarEntregaRules::TFocus f);
    cadAdiarEntregaRules::TEntry Entry() const;
    void Swap(const cadAdiarEntregaRules::TEntry& e);
    void FormClose();
};
