#pragma once
// "Adicionar Crédito": prepaid credit added to a customer. The money received becomes receivable
// rows (the paid part due today, an on-term part due next month), cash and bank movements that
// point to the paid row, and the customer's CLI_CREDITO, all in one transaction; a receipt
// "COMPROVANTE DE CRÉDITO" is printed twice on the station's receipt printer.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QString>
#include <QVariant>

class TFlatEdit;
namespace print {
class TReceipt;
}

namespace cadAdicionaCreditoRules {

// The six amounts typed on the form.
struct TCreditAmounts {
    rtl::Currency Dinheiro{};
    rtl::Currency Debito{};
    rtl::Currency Credito{};
    rtl::Currency Cheque{};
    rtl::Currency Aprazo{};
    rtl::Currency MultVale{};
    rtl::Currency Paid() const { return Dinheiro + Debito + Credito + Cheque + MultVale; }
    rtl::Currency Total() const { return Paid() + Aprazo; }
    bool Any() const;
    bool Card() const { return Debito > rtl::Currency() || Credito > rtl::Currency(); }
};

// Who and where: the customer, the current department, the station, the user and the bank
// account of a card amount (null when none is chosen).
struct TCreditContext {
    int Customer = -1;
    QVariant Department;
    QVariant Ecf;
    int User = 0;
    QVariant Account;
    rtl::TDateTime Now = 0;
};

// The refusal of a save before anything is written, empty when it may go on.
QString CheckCredit(const TCreditContext& context, const TCreditAmounts& amounts);

// What a save wrote: the paid and the on-term receivable (0 when not written) and the balance.
struct TCreditResult {
    int PaidReceivable = 0;
    int TermReceivable = 0;
    rtl::Currency Balance{};
};
// Writes the receivables, the cash and bank movements and the customer's credit in one
// transaction; a failure rolls everything back and raises.
TCreditResult SaveCredit(TDatabase& db, const TCreditContext& context, const TCreditAmounts& amounts);

struct TReceiptData {
    QString TradeName;
    QString Phone;
    QString PrintedName;
    QString ClubCard;
    rtl::Currency Credited{};
    rtl::Currency Balance{};
    QString UserLogin;
    QString WebAddress;
    rtl::TDateTime When = 0;
};
// Adds the receipt's text lines (after the logo the caller put first).
void AddReceiptLines(print::TReceipt& receipt, const TReceiptData& data);
// Text cut to 36 characters, trimmed and centred on 36 columns by leading blanks.
QString Centred36(const QString& text);
// The name on the receipt: the person's name for an 11-character CPF, else the trade name.
QString PrintedName(const QString& taxId, const QString& name, const QString& tradeName);
// The visible text of a bank account in the account list.
QString AccountText(const QString& bank, const QString& holder, const QString& agency, const QString& agencyDigit,
                    const QString& account, const QString& accountDigit);

} // namespace cadAdicionaCreditoRules

class TcadAdicionaCreditoF : public TForm {
public:
    // db: the database to write; the main data module's when null.
    explicit TcadAdicionaCreditoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadAdicionaCreditoF() override;

    TEdit* FlatEdit9; // "Clientes"
    TFlatEdit* editDinheiro;
    TFlatEdit* EditDebito;
    TFlatEdit* EditCredito;
    TFlatEdit* EditCheque;
    TFlatEdit* EditAprazo;
    TFlatEdit* EditMultVale;
    TComboBox* suiComboBox5;    // "Conta Bancária"
    TComboBox* suiComboBox6;    // hidden: COD_CONTAS_EMPRESA at the same index
    TSpeedButton* FlatButton10; // "F4 - SALVAR"
    TSpeedButton* FlatButton2;  // "NOVO"
    TQuery* qryContas;

    // Form state.
    int CustomerCode = -1;
    int ReceivableCode = 0;
    QString PrintedName;
    QString ClubCardText;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void qryContasAfterOpen();
    void FlatEdit9Change(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton10Click(TObject* Sender);
    // Prints the receipt once; raises on a print failure.
    void ImprimeComprovante();

    cadAdicionaCreditoRules::TCreditAmounts Amounts() const;
    rtl::Currency LastCredited() const { return credited_; }
    rtl::Currency LastBalance() const { return balance_; }

private:
    TDatabase* db_;
    bool settingName_ = false;
    rtl::Currency credited_{};
    rtl::Currency balance_{};
};

extern TcadAdicionaCreditoF* cadAdicionaCreditoF;
