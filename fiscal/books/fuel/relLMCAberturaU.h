#pragma once
// The terms of the printed fuel book: the opening term before the daily pages and the closing term
// after them share one layout (sheet, title, order number, heading, the paragraph with the sheet
// count, the company, place and date, the representative's signature) and differ in the heading,
// the verb of the paragraph and the sheet number.

#include <QString>

#include <memory>

struct TLMCBookPrint;
class TQRLabel;
class TQRMemo;
class TQuickRep;

class TrelLMCTermoF {
public:
    TrelLMCTermoF(TLMCBookPrint& book, bool closing);
    virtual ~TrelLMCTermoF();
    TrelLMCTermoF(const TrelLMCTermoF&) = delete;
    TrelLMCTermoF& operator=(const TrelLMCTermoF&) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    TQRLabel* QRLabel2; // "Folha: " and the sheet
    TQRLabel* QRLabel3; // "No. de Ordem: "
    TQRMemo* QRMemo1;   // the paragraph

private:
    void BandBeforePrint();
    TLMCBookPrint& book_;
    bool closing_;
};

class TrelLMCAberturaF : public TrelLMCTermoF {
public:
    explicit TrelLMCAberturaF(TLMCBookPrint& book) : TrelLMCTermoF(book, false) {}
};
