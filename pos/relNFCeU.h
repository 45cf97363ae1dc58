#pragma once
// The A4 receipt of an authorised NFC-e ("DANFE NFC-e"): its lines, totals, payments and fiscal
// data (number, series, emission, key, QR code, protocol and authorisation time, environment) from
// the document's XML file found through its CAD_NFE row; the consumer, the tax number and the
// remark from the sale. Callers prepare it for one sale, then preview or export it; without the
// document's XML or its QR text there is no receipt and Prepara says why.

#include "pos/relNFCeRules.h"

#include <QString>

#include <memory>
#include <vector>

class TDatabase;
class TQRBand;
class TQRDBText;
class TQRImage;
class TQRLabel;
class TQRRowSource;
class TQuery;
class TQuickRep;
class TprincipalF;

namespace dfe {
class TRvdNFe;
}

class TrelNFCeF {
public:
    explicit TrelNFCeF(TDatabase* db = nullptr);
    ~TrelNFCeF();
    TrelNFCeF(const TrelNFCeF&) = delete;
    TrelNFCeF& operator=(const TrelNFCeF&) = delete;

    TQuickRep* QuickRep1;
    TQRBand* PageHeaderBand1;
    TQRBand* TitleBand1;  // the column heads
    TQRBand* DetailBand1; // one line per sold product
    TQRBand* SummaryBand1;
    TQRImage* QRImage1;           // the QR code
    TQRImage* QRImage2;           // the header picture
    TQRLabel* QRLabelHomologacao; // the homologation notice, under the title
    TQuery* qryClientes;
    TQuery* qryNFCE;
    // The document list the XML is loaded into.
    std::unique_ptr<dfe::TRvdNFe> RvdNFe1;

    // The receipt without product lines: the title and detail bands are left out.
    void SemProdutos();
    // Opens the datasets for the sale and its customer, loads the document's XML and renders
    // its QR code. False with the reason in error when the XML or its QR text is missing.
    bool Prepara(int sale, int customer, QString& error);

    bool ShowPreview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

    // Texts filled by Prepara.
    QString NumberText, ConsultText, KeyText, ConsumerText, TaxNumberText, TaxText, RemarkText, ProtocolText;

private:
    TDatabase* db_;
    std::unique_ptr<TQRRowSource> rows_; // the document's items
    std::vector<TQRDBText*> cells_;
    // The document's totals and payments, read by Prepara.
    int items_ = 0;
    rtl::Currency discount_, total_;
    relNFCeRules::TDocumentPayment payment_;
};

namespace relNFCe {
// The sale the main window's NFC-e timer prints (the newest of the queue program's pending
// reports of this register), else the newest NFC-e; 0 when there is none.
int SaleToPrint(TprincipalF& main, int& customer);
// Registers "TrelNFCeF" with the main window.
void RegisterScreens();
} // namespace relNFCe
