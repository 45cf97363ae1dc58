#pragma once
// "Transferência entre Caixas": the entries of a transfer between users; the console reads them
// once Confirmed is set and writes the rows (CaixaAcoesRules).

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QString>

#include <optional>

class TcadTransfUsuarioF : public TForm {
public:
    explicit TcadTransfUsuarioF(QWidget* owner);

    TMaskEdit* edtData;     // "Data*" (DD/MM/YY HH:MM)
    TEdit* edtDescricao;    // "Descrição", disabled
    TComboBox* cbPara;      // "Transf. para*"
    TEdit* edtValor;        // "Valor*"
    TComboBox* cbMoeda;     // "Tipo Moeda"
    TButton* btnSalvar;     // "F4 - SALVAR"
    QList<int> ParaCodes;   // the codes behind "Transf. para*"
    bool Confirmed = false; // the entries were accepted

    // Fills the receiving users (logins with their codes); from the bank tab the forms become
    // "BANCO" and "CHEQUE".
    void Prepare(rtl::TDateTime when, const QString& givingLogin, const QStringList& logins, const QList<int>& codes,
                 bool bankTab);
    void btnSalvarClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    rtl::TDateTime Data() const;
    rtl::Currency Valor() const;
    std::optional<int> Para() const;

private:
    void Build();
};
