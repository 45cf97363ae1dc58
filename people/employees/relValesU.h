#pragma once
// The advances' list layout "RELATÓRIO DE VALES". Built so far in its one-entry form, the sheet
// for signature of an expense entry: no detail rows, the entry in the page header and the
// summary with the count "01", the total and the employee's name.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

class TQRBand;
class TQRImage;
class TQRLabel;
class TQRShape;
class TQuickRep;

class TrelValesF {
public:
    TrelValesF();
    ~TrelValesF();
    TrelValesF(const TrelValesF&) = delete;
    TrelValesF& operator=(const TrelValesF&) = delete;

    rtl::TDateTime PrintedAt;
    TQuickRep* QuickRep1;
    TQRBand* PageHeaderBand1;
    TQRBand* DetailBand1;
    TQRLabel* QRLabelTitulo;      // "RELATÓRIO DE VALES"
    TQRLabel* QRLabelPeriodo;     // the period line
    TQRLabel* QRLabelFuncionario; // "Funcionário:" and the name beside it
    TQRLabel* QRLabelNome;
    TQRImage* QRImage1; // the company's logo

    // One entry to sign: the employee, the entry's date, total, description and "Tipo".
    void SetSingleEntry(const QString& employee, rtl::TDateTime when, rtl::Currency total, const QString& description,
                        const QString& tipo);
    void LoadLogo(const QString& fileName);
    bool ShowPreview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

private:
    TQRLabel* entryWhen_ = nullptr;
    TQRLabel* entryValue_ = nullptr;
    TQRLabel* entryText_ = nullptr;
    TQRLabel* count_ = nullptr;
    TQRLabel* total_ = nullptr;
    TQRLabel* summaryName_ = nullptr;
};
