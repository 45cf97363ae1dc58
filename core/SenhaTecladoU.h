#pragma once
// The supervisor keypad "Senha": another user who holds the right (or a supervisor) types a
// password on five keys of two digits each, dealt anew every time, or the user sends a remote
// request that is answered from another station through CAD_AUTORIZACAO.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QString>
#include <QStringList>

class TDatabaseEvents;
class TFlatEdit;

class TSenhaTecladoF : public TForm {
public:
    explicit TSenhaTecladoF(QWidget* owner = nullptr);
    ~TSenhaTecladoF() override;

    // Inputs and result.
    QString Permission;
    rtl::Currency DiscountPercent;
    QString RequestText;
    bool Refused = true;

    TButton* suiButton1;
    TButton* suiButton2;
    TButton* suiButton3;
    TButton* suiButton4;
    TButton* suiButton5;
    TButton* suiButton6; // "Limpar"
    TFlatEdit* FlatEdit1;
    TButton* suiButton7; // "OK"
    TButton* suiButton8; // "&Solicitar Cancelamento Remoto"
    TMemo* Memo1;
    TTimer* Timer2;
    TDatabaseEvents* IBEventAlerter1;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DigitClick(int key);
    void suiButton6Click(TObject* Sender);
    void suiButton7Click(TObject* Sender);
    void suiButton8Click(TObject* Sender);
    void FlatEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatEdit1Enter(TObject* Sender);
    void FlatEdit1Exit(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void IBEventAlerter1EventAlert(const QString& eventName, int count);

    void trocasenha();
    bool VerificaSenha(const QString& permission, const QString& typed);
    void apaga();

    int RequestId() const { return requestId_; }
    int Countdown() const { return countdown_; }
    // The SQL statements run for the permission checks since the form was created.
    int PermissionQueries() const { return permissionQueries_; }

private:
    void Wire();
    TButton* Key(int key) const;
    QStringList Captions() const;
    // The authoriser qualifies as the keypad rule says: active, with the right or supervisor
    // (for "PC_DESCONTO" a limit of at least DiscountPercent).
    bool Qualifies(int userCode, QString& login);
    void Grant(int userCode, const QString& login);
    void RemoteRefused();

    int requestId_ = 0;
    int countdown_ = 0;
    bool waiting_ = false; // a remote request of this keypad is pending
    int permissionQueries_ = 0;
};

extern TSenhaTecladoF* SenhaTecladoF;

// Creates the keypad, sets its inputs, shows it modally and frees it; true when refused.
bool ExecutaSenhaTeclado(const QString& permission, const QString& requestText, rtl::Currency discountPercent = 0.0);
