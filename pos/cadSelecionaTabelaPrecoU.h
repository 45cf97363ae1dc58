#pragma once
// "Tabela de Preço": the product's alternative prices. In pick mode it hands the chosen price back
// to its caller; otherwise (item mode) it answers what the chosen rows make of the sale item
// form's line, a laundry adding up the prices of the rows it marked.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "pos/cadPrecoVendaRules.h"

#include <functional>
#include <optional>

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
    QString ProductName; // the first column's title when set; in item mode, the line's name
    // ---- Results of pick mode -------------------------------------------------------------------
    bool Confirmed = false;
    QString ChosenDescription;
    rtl::Currency ChosenPrice;
    int ChosenCode = -1; // PRECO_CODIGO
    // ---- Result of item mode ----------------------------------------------------------------------
    std::optional<cadPrecoVendaRules::TItemPrice> ItemChoice;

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
// The item mode as the sale item form asks it: the chooser shown over the product, and what the
// chosen rows make of the line (none: closed without a choice).
std::optional<cadPrecoVendaRules::TItemPrice> ChooseForItem(QWidget* owner, int product, const QString& productName);
// "TcadSelecionaTabelaPrecoF" in the main window's registry, pick mode for the price-check kiosk's
// hand-over, and the sale item form's chooser (item mode).
void RegisterScreens();
} // namespace cadSelecionaTabelaPreco
