#pragma once
// The sale on the pre-printed paper invoice (model 1), 160 x 220 mm: the form's own boxes are on
// the paper, the layout places only the values, each at its position and cut to its box. The page
// header repeats on every page; the summary stands at the foot of the last one.

#include "fiscal/issuing/relNFAvulsaRules.h"
#include "platform/report/QuickRpt.h"

#include <memory>

class TrelNFAvulsaF {
public:
    // numero and emissao: the issue dialog's number and date-time.
    TrelNFAvulsaF(NFAvulsa::TDados dados, int numero, const QDateTime& emissao);
    ~TrelNFAvulsaF();
    TrelNFAvulsaF(const TrelNFAvulsaF&) = delete;
    TrelNFAvulsaF& operator=(const TrelNFAvulsaF&) = delete;

    TQuickRep QuickRep1;

    // In the program's preview, maximised and fitted to the page; false with ErrorText().
    bool Preview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const { return QuickRep1.ErrorText(); }

private:
    void Build();
    NFAvulsa::TDados dados_;
    int numero_;
    QDateTime emissao_;
    std::unique_ptr<TQRMemoryRows> itens_;
};
