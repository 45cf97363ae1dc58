#pragma once
// The DANFSE layouts: the base form (the report, its PDF output and the one data record of its
// NFS-e) and the A4 portrait layout, the only one. The class operations print a chain of forms,
// one per NFS-e with page numbers restarting for each, or write one form to PDF.

#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/prints/DFeReportFortes.h"
#include "platform/report/QuickRpt.h"

#include <map>
#include <memory>
#include <vector>

namespace dfe {

class TRvdNFSeDANFSeRL;

class TfrlDANFSeRL {
public:
    TfrlDANFSeRL();
    virtual ~TfrlDANFSeRL();
    TfrlDANFSeRL(const TfrlDANFSeRL&) = delete;
    TfrlDANFSeRL& operator=(const TfrlDANFSeRL&) = delete;

    TQuickRep RLNFSe;
    TDFePdfFilter RLPDFFilter1;
    TDFeReportSettings Settings;
    bool RestartPageNumbers = false;

    nfse::TNFSe* NFSe() const { return FNFSe; }
    TRvdNFSeDANFSeRL* DANFSe() const { return FDANFSe; }
    // Binds the NFS-e and the component, then the layout builds its bands.
    void Receber(nfse::TNFSe* nfse, TRvdNFSeDANFSeRL* danfse);

    // Forms alive: the class operations leave none behind.
    static int Instances();

    TQRPrintable* Element(const QString& name) const;
    TQRLabel* Label(const QString& name) const;
    TQRMemo* MemoOf(const QString& name) const;
    TQRBand* Band(const QString& name) const { return RLNFSe.FindBand(name); }

protected:
    virtual void Preparar() {}
    // Armed on creation: the report's single data record.
    bool FOneShot = true;
    std::map<QString, TQRPrintable*> byName_;

private:
    nfse::TNFSe* FNFSe = nullptr;
    TRvdNFSeDANFSeRL* FDANFSe = nullptr;
};

class TfrlDANFSeRLRetrato : public TfrlDANFSeRL {
public:
    TfrlDANFSeRLRetrato();
    ~TfrlDANFSeRLRetrato() override;

    // The line-break marker shared by every instance; each component operation sets it first.
    static void SetLineBreakMarker(const QString& marker);
    static QString LineBreakMarker();

    // Nothing for an empty list; else one chained job of one form per NFS-e, previewed or printed;
    // the forms are freed also on failure.
    static void PrintDocuments(TRvdNFSeDANFSeRL& danfse, const std::vector<nfse::TNFSe*>& lista);
    // One NFS-e into the file, with its document information; the form is freed in every case.
    static void SavePdf(TRvdNFSeDANFSeRL& danfse, nfse::TNFSe& nfse, const QString& arquivo);

    // The index of the service item being printed (0-based).
    int ItemIndex() const { return item_; }

protected:
    void Preparar() override;

private:
    void BeforeReport();
    void BuildHeader();
    void BuildParties();
    void BuildServices();
    void BuildIssqn();
    void BuildOther();
    TQRBand* AddBand(TQRBandType type, const QString& name, double height);
    TQRLabel* Lbl(TQRBand* b, const QString& name, const QString& caption, double l, double t, double w, double h,
                  double size = 7, bool bold = false, TQRAlignment align = taLeftJustify);
    TQRMemo* Memo(TQRBand* b, const QString& name, double l, double t, double w, double h, double size = 7);
    void Set(const QString& name, const QString& text);

    int item_ = -1;
    TQRSubDetail* subItens_ = nullptr;
};

} // namespace dfe
