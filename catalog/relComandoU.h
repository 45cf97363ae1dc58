#pragma once
// Exit-command sheets: per product a heading and boxes for the date, signature and quantity of
// each withdrawal. The multi-product sheet lists the marked products of the chosen groups with
// two rows of boxes each; the single-product sheet fills the page with seven rows.

#include "catalog/relProdutosRules.h"

#include <QString>

#include <vector>

class TDatabase;
class TQRImage;
class TQRLabel;
class TQuery;
class TQuickRep;

class TrelComandoSheet {
public:
    TrelComandoSheet(TDatabase* db, int boxRows, bool withGroups);
    virtual ~TrelComandoSheet();
    TrelComandoSheet(const TrelComandoSheet&) = delete;
    TrelComandoSheet& operator=(const TrelComandoSheet&) = delete;

    TQuickRep* QuickRep1;
    TQuery* qryProdutos;
    TQRImage* QRImage1;  // title picture, 275 x 122
    TQRLabel* lblGrupos; // "NOME DO GRUPO" at design time (multi-product sheet only)

    // The title picture, as the picture loader reads it: raises rtl::Exception when the file is
    // missing or unreadable.
    void LoadTitlePicture(const QString& fileName);
    // The multi-product sheet's "GRUPO(S):" caption.
    void SetGroupCaption(const QString& caption);
    void Open(const relProdutosRules::TQueryText& query);
    bool Prepare();
    bool ShowPreview();
    QString ErrorText() const;
};

class TrelComandoHorizontalF : public TrelComandoSheet {
public:
    explicit TrelComandoHorizontalF(TDatabase* db = nullptr) : TrelComandoSheet(db, 2, true) {}
};

class TrelComandoAvulsoF : public TrelComandoSheet {
public:
    explicit TrelComandoAvulsoF(TDatabase* db = nullptr) : TrelComandoSheet(db, 7, false) {}
};

namespace relComando {
// The single-product sheet of one product, previewed: what "Único Produto" prints.
void PrintSingle(TDatabase* db, int product, const QString& titlePicture);
}
