#pragma once
// "Cheques de Terceiro": the customers' cheques still in hand, searched by number or issuer, one
// of them handed on to the opener's cached cheque list (the receivables settlement's change, the
// payables settlement's payment, an employee advance). The picker writes nothing: the opener
// saves the chosen cheque with its document, or drops it with it.

#include "finance/cash/ChequesRules.h"
#include "platform/vcl/Forms.h"

#include <functional>

namespace cadChequeTerceiroU {
// The list statement: customers' cheques in hand with a known issuer; the typed number as a
// STARTING WITH parameter (:pNumero) and the issuer's name as a LIKE parameter (:pEmitente).
QString ListStatement(bool numero, bool emitente);
// The opener's document the chosen cheque is tied to.
struct TDocument {
    std::optional<int> RecCodigo;                 // receivables: the settled instalment
    std::optional<int> NotaFiscal, Parcela;       // receivables: the sale and instalment
    std::optional<int> CdContasPagar, PgtoCodigo; // payables: the settled instalment
    std::optional<int> Funcionario, SeqVales;     // payables (the instalment's), advance
};
} // namespace cadChequeTerceiroU

class TcadChequeTerceiroF : public TForm {
public:
    explicit TcadChequeTerceiroF(QWidget* owner, TDatabase* db = nullptr);

    // ---- Set by the opener -------------------------------------------------------------------
    QString RecipientName;      // DS_REPASSADO
    int RecipientCustomer = -1; // COD_CLIENTE_REPASSADO; -1: none
    bool ForPayablePayment = false;
    bool ForAdvance = false;
    ChequesRules::TPendingCheques* Pending = nullptr; // the opener's cached cheques
    cadChequeTerceiroU::TDocument Document;
    std::function<rtl::TDateTime()> Clock;
    std::function<void()> RegisterReceived; // "&Lançar Chq.Terceiro"
    // ---- Result ------------------------------------------------------------------------------
    bool Chosen = false;

    TLabel* lblSelecione;
    TButton* suiButton1;      // "&Lançar Chq.Terceiro"
    TMaskEdit* suiMaskEdit10; // "Localizar cheque pelo nº"
    TMaskEdit* suiMaskEdit1;  // "Emitente:"
    TDBGrid* suiDBGrid1;
    TButton* suiButton3; // "&OK"
    TQuery* qryChequesTerceiros;
    TDataSource* dsCheques;

    void Reopen();
    void suiButton3Click();

private:
    TDatabase* db_;
};
