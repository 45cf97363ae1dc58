#pragma once
// The proposal letter of a quote: the company's letterhead, the customer and contact, the
// validity, one row per line that was not refused (with the product's first photo), the totals,
// the remarks, the signer and the place and date in words.

#include <QString>
#include <QVariantMap>

#include <memory>

class TDataSet;
class TDatabase;
class TQRBand;
class TQRImage;
class TQuery;
class TQuickRep;

class TrelOrcamentoF {
public:
    explicit TrelOrcamentoF(TDatabase* db = nullptr);
    ~TrelOrcamentoF();
    TrelOrcamentoF(const TrelOrcamentoF&) = delete;
    TrelOrcamentoF& operator=(const TrelOrcamentoF&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1; // letterhead
    TQRBand* DetailBand1;
    TQuery* qryRelatorio; // the lines (:pOrcamento)

    // The console's current row, as last saved, and the company row of the data module; loads the
    // letterhead picture when its file exists and opens the lines.
    void LoadFrom(TDataSet& quote);
    // The same from plain values (column name -> value), for the company and the quote.
    void Load(const QVariantMap& quote, const QVariantMap& company);

    bool Preview();
    bool ExportToPDF(const QString& path);
    QString ErrorText() const;

private:
    struct TRows;
    std::unique_ptr<TRows> rows_;
    QVariantMap quote_, company_;
    TDatabase* db_;
};
