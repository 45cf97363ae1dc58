#pragma once
// The daily page of the printed fuel book: one page per day and fuel of the LMC screen's lines,
// with the tank stocks, the day's receipts, the nozzle rows and the sales values (items 1 to 13).

#include "fiscal/books/fuel/cadLMCRules.h"

#include <QMap>
#include <QString>

#include <memory>
#include <vector>

struct TLMCBookPrint;
class TQRLabel;
class TQuickRep;
class TQRBand;

class TrelLMCDetalheF {
public:
    explicit TrelLMCDetalheF(TLMCBookPrint& book);
    ~TrelLMCDetalheF();
    TrelLMCDetalheF(const TrelLMCDetalheF&) = delete;
    TrelLMCDetalheF& operator=(const TrelLMCDetalheF&) = delete;

    std::unique_ptr<TQuickRep> QuickRep1;
    // The value labels by their names on the form ("QRLabel100" ...).
    QMap<QString, TQRLabel*> Labels;
    // The page being printed.
    const cadLMCRules::TPage& Page() const { return page_; }

private:
    void QuickRepBeforePrint();
    void QRBand1BeforePrint();
    TQRLabel* Value(TQRBand* band, const QString& name, double left, double top, double width, bool right = true);
    TLMCBookPrint& book_;
    std::vector<cadLMCRules::TPageKey> keys_;
    size_t next_ = 0;
    cadLMCRules::TPageKey current_;
    cadLMCRules::TPage page_;
};
