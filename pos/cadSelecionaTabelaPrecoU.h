#pragma once
// "Tabela de Preço": the product's alternative prices. In pick mode it hands the chosen price back
// to its caller; otherwise it writes it into the sale item form's line, a laundry adding up the
// prices of the rows it marked.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "pos/cadPrecoVendaRules.h"

#include <functional>

class TCadVendaItemF;

class TcadSelecionaTabelaPrecoF : public TForm {
public:
    explicit TcadSelecionaTabelaPrecoF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadSelecionaTabelaPrecoF() override;

    // ---- Inputs ---------------------------------------------------------------------------------
    bool PickMode = false;
    int ProductCode = 0;
    // The statement's variant the caller names, with its barcode.
    cadPrecoVendaRules::TPriceStatement Statement = cadPrecoVendaRules::TPriceStatement::ByProduct;
    QString Barcode;
    QString ProductName;                // the first column's title when set
    TCadVendaItemF* ItemForm = nullptr; // item mode: the sale item form (the open one when null)
    // ---- Results of pick mode -------------------------------------------------------------------
    bool Confirmed = false;
    QString ChosenDescription;
    rtl::Currency ChosenPrice;
    int ChosenCode = -1; // PRECO_CODIGO

    TQuery* qryPreco;
    TDataSource* dsPreco;
    TDBGrid* DBGrid1;
    TButton* btnSelecionar; // "&Selecionar"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Escolhe();
    void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    QString Company(const char* column) const;
    bool TouchStation() const;
    bool Laundry() const;
    cadPrecoVendaRules::TPriceRow RowAt(int index);
    void ItemMode();
    TDatabase* db_;
    bool keepEnterKey_ = false;
};

namespace cadSelecionaTabelaPreco {
// Pick mode as a caller uses it: the product, the statement's variant and its barcode.
struct TPickRequest {
    int ProductCode = 0;
    cadPrecoVendaRules::TPriceStatement Statement = cadPrecoVendaRules::TPriceStatement::ByProduct;
    QString Barcode;
    QString ProductName;
};
struct TPick {
    bool Confirmed = false;
    QString Description;
    rtl::Currency Price;
    int Code = -1;
};
// The chooser as the point of sale's line posting calls it; a test puts a double in its place.
using TPicker = std::function<TPick(const TPickRequest&)>;
TPicker& Picker();
TPick Run(const TPickRequest& request);
// "TcadSelecionaTabelaPrecoF" in the main window's registry: pick mode for the price-check
// kiosk's hand-over when it names a product, else item mode on the open sale item form.
void RegisterScreens();
} // namespace cadSelecionaTabelaPreco
