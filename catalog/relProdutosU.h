#pragma once
// The stock report (also the shopping list, the purchases summary and, for laboratories, the
// minimum-stock list) and the price list, printed from the product report filter.

#include "catalog/relProdutosRules.h"

#include <QString>

#include <memory>
#include <vector>

class TDatabase;
class TQRBand;
class TQRGroup;
class TQRImage;
class TQRLabel;
class TQRMemo;
class TQuery;
class TQuickRep;

class TrelProdutosF {
public:
    explicit TrelProdutosF(TDatabase* db = nullptr);
    ~TrelProdutosF();
    TrelProdutosF(const TrelProdutosF&) = delete;
    TrelProdutosF& operator=(const TrelProdutosF&) = delete;

    // The filter's options, read while the report prints; the login's user name; the moment printed.
    relProdutosRules::TFilterOptions Options;
    QString UserName;
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQuery* qryProdutos;
    TQuery* qryGrupoCusto;
    TQuery* qryMovimento;
    TQuery* qryIdentificacao;
    TQRImage* QRImage1;
    TQRGroup* QRGroup1;
    TQRLabel* lblGrupo; // "Grupo:" caption
    TQRBand* DetailBand1;
    TQRBand* bandIdentificacao;

    // Laboratories: minimum stock in the unit-value column, no values, quantity moved right.
    void SetupLaboratory();
    void LoadLogo(const QString& fileName);
    // Writes the query from Options and opens it with the auxiliary data sets.
    void OpenRows();
    bool Prepare();
    bool ShowPreview();
    QString ErrorText() const;

private:
    struct TState;
    std::unique_ptr<TState> s_;
    void BuildLayout();
};

class TrelListaPrecoF {
public:
    explicit TrelListaPrecoF(TDatabase* db = nullptr);
    ~TrelListaPrecoF();
    TrelListaPrecoF(const TrelListaPrecoF&) = delete;
    TrelListaPrecoF& operator=(const TrelListaPrecoF&) = delete;

    relProdutosRules::TFilterOptions Options;
    QString UserName;
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQuery* qryLista;
    TQRImage* QRImage1;

    void LoadLogo(const QString& fileName);
    void OpenRows();
    bool Prepare();
    bool ShowPreview();
    QString ErrorText() const;

private:
    int groupCount_ = 0;
};
