#pragma once
// "FATURA DE LOCAÇÃO": the invoice of a rental of movable goods in place of a service invoice,
// with the acknowledgement stub on every page, the company and the customer, the lines, the
// total, the receivables and the legal note; the sale's remarks below when it has any.

#include "services/stays/relFaturaLocacaoRules.h"

#include <memory>

class TDatabase;
class TQRBand;
class TQRImage;
class TQRLabel;
class TQRMemo;
class TQRMemoryRows;
class TQuickRep;

class TrelFaturaLocacaoF {
public:
    explicit TrelFaturaLocacaoF(TDatabase* db = nullptr);
    ~TrelFaturaLocacaoF();
    TrelFaturaLocacaoF(const TrelFaturaLocacaoF&) = delete;
    TrelFaturaLocacaoF& operator=(const TrelFaturaLocacaoF&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1;    // the company's logo
    TQRBand* SummaryBand1; // 222 high, 266 with the sale's remarks
    TQRMemo* memFaturas;   // "Faturas:"
    TQRMemo* memObsExtra;  // "Observações Extra:"

    // False when the sale is gone. The company is the data module's when empty.
    bool Load(int sale, const QVariantMap& company = {}, const QDate& today = QDate());
    const relFaturaLocacaoRules::TFatura& Fatura() const { return f_; }

private:
    TDatabase* db_;
    relFaturaLocacaoRules::TFatura f_;
    std::unique_ptr<TQRMemoryRows> rows_;
    TQRLabel* lblObsExtra_ = nullptr;
};
