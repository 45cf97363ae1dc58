#pragma once
// "RELATÓRIO DE VALES": the listed advances of one employee (date and time, value, description),
// the period of the last filter, the count and the total. In its one-entry form, the sheet for
// signature of an expense entry: no detail rows, the entry in the page header and the summary with
// the count "01", the total and the employee's name.

#include "consoles/employees/ValesRules.h"

#include <QString>

#include <memory>
#include <optional>

class TDatabase;
class TQRBand;
class TQRLabel;
class TQRMemoryRows;
class TQRImage;
class TQuery;
class TQuickRep;

class TrelValesF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelValesF(TDatabase* db = nullptr);
    ~TrelValesF();
    TrelValesF(const TrelValesF&) = delete;
    TrelValesF& operator=(const TrelValesF&) = delete;

    // Inputs.
    QString Funcionario; // the employee's name
    QString Periodo;     // "PERÍODO: ..." of the last filter
    QString UserName;    // the footer's user
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQuery* qryVales;
    TQRImage* QRImage1;

    void LoadLogo(const QString& fileName);
    // The advances of the filter (SEQ_VALES, DT_VALE, VALOR, MOTIVO).
    void OpenRows(const ValesRules::TFilter& filter);
    bool Prepare();
    bool ShowPreview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

    // One entry to sign: the employee, the entry's date, total, description and "Tipo".
    void SetSingleEntry(const QString& employee, rtl::TDateTime when, rtl::Currency total, const QString& description,
                        const QString& tipo);

private:
    TDatabase* db_;
    int count_ = 0;
    rtl::Currency total_;
    TQRBand* header_ = nullptr;
    TQRBand* detail_ = nullptr;
    TQRLabel* title_ = nullptr;
    std::optional<rtl::Currency> single_; // the one entry's total, in the one-entry form
    std::unique_ptr<TQRMemoryRows> noRows_;
};

namespace relValesU {
// A caption or a printed value of the advances' layouts.
TQRLabel* Label(TQRBand* band, const QString& caption, double left, double top, double width, bool bold = false,
                double size = 9);
// The top of a page: the logo (returned, empty until loaded), "Sistema Mirav", the print's date
// and time and the page number.
TQRImage* PageTop(TQuickRep* report, TQRBand* header, const rtl::TDateTime* printedAt);
// The company's logo file (EMPRESA.IMAGEM) mapped to this machine; empty when it does not exist.
QString LogoFile(TDatabase& db);
} // namespace relValesU
