#pragma once
// "Personalização de Açaí": composes one "AÇAÍ PERSONALIZADO" line of the point of sale: a cup
// type, a size, the ingredients of fourteen categories on their tabs, the quantity and an
// observation, priced from the one CAD_VLACAI row. A stored cup (CodigoAcai, CodigoItem) opens
// with its record applied; its line is reached through TAcaiItems. "OK" stores the cup
// (cadAcaiRecord::Save) and gives the line its quantity and prices. Every button keeps its
// selection as a flag (Selection) and is painted from it.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "pos/cadAcaiRecord.h"
#include "pos/cadAcaiRules.h"
#include "sales/SaleLines.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class TFlatEdit;

class TcadAcaiF : public TForm {
public:
    explicit TcadAcaiF(QWidget* owner = nullptr, TDatabase* db = nullptr, TAcaiItems* items = nullptr);
    ~TcadAcaiF() override;

    // ---- Shared with the callers ----
    int CodigoAcai = 0; // the stored cup to reopen; 0 for a new one
    int CodigoItem = 0; // the COD_VENDAITEM of its line
    bool Confirmado = false;
    rtl::Currency ValorTotal;

    // ---- State ----
    cadAcaiRules::TSelection Selection;
    cadAcaiRules::TPriceState Prices;
    cadAcaiRules::TSlotLayout Slots; // as shown now
    bool BoatLayout = false;         // the boat's single ADIC tab is shown

    // ---- Components ----
    TQuery* qryVlAcai;
    TLabel* Label1; // "Personalização de Açaí"
    TButton *tp1, *tp2, *tp3, *tp4;
    TLabel* Label19; // the boat's price
    std::array<TButton*, cadAcaiRules::kTypes> TypeButtons;
    std::array<TButton*, cadAcaiRules::kSizes> SizeButtons; // tc200 .. pt1, in the order of the size table
    std::array<TLabel*, cadAcaiRules::kSizes> SizeLabels;
    TPageControl* suiPageControl1;
    std::array<TTabSheet*, cadAcaiRules::kCategories> Tabs; // by category
    TTabSheet* TabObs;
    std::array<std::array<TButton*, cadAcaiRules::kSlots>, cadAcaiRules::kCategories> SlotButtons;
    TMemo* FlatMemo1;
    TFlatEdit* FlatSpinEditInteger1;
    TButton* FlatButton1; // "+"
    TButton* FlatButton2; // "-"
    TLabel *Label7, *Label8, *Label18;
    TButton* btnOK;

    // A button by its component name (tp1, tc700, livre3, extra3_24 ...); null when none.
    TButton* Button(const QString& name) const;

    // ---- Handlers ----
    void FormCreate();
    void FormShow(TObject* Sender);
    void tp1Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatSpinEditInteger1Exit(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void ConfiguraValores();
    void Soma();

private:
    void Tipo(int type);
    void Tamanho(int size);
    void DesmarcaItens(int type);
    void Preset(int type, int category);
    void ShowSlots();
    void ShowTabs(int type);
    void PaintButtons();
    void OpenStored();
    void FillSlots();
    cadAcaiRules::TSlotLayout base_; // as filled from the ingredients
    QHash<const TObject*, int> typeOf_, sizeOf_, slotOf_;
    TDatabase* db_;
    TAcaiItems* items_;
    bool editing_ = false;
};

namespace cadAcai {
// "TcadAcaiF" in the main window's registry: the line the item screen asks to reopen.
void RegisterScreens();
} // namespace cadAcai

extern TcadAcaiF* cadAcaiF;
