// The point-of-sale screen's tables and deliveries: parking a sale ("/"), the delivery numbers,
// the table buttons panel, the kind of sale, the delivery people, the delivery panel's phone,
// date, neighbourhood and change fields. The numbers and the discard are routines of
// cadVendaMercadoMesas; the handlers here only read the fields and show the result.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadTelaCheiaU.h"
#include "core/controls/ControlsLink.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/ControlLook.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesComposicao.h"
#include "pos/cadVendaMercadoRulesFoco.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/ControlKeys.h"

#include <QScopeGuard>

namespace TM = cadVendaMercadoMesas;
namespace TMD = cadVendaMercadoMesasDados;
namespace C = cadVendaMercadoConta;
namespace P = cadVendaMercadoPlanos;
using cadVendaMercadoRules::TFieldMove;

namespace {

constexpr TColor kTablesChangeOff = 16751415;

using F = TcadVendaMercadoF;
// The members bound to the controls of cadVendaMercadoUMesas.dfm.
const vcl::TFieldEntry<F> kTableComponents[] = {
    VCL_FIELD(F, Panel38),        VCL_FIELD(F, suiButton1),     VCL_FIELD(F, ScrollBox1),  VCL_FIELD(F, Image4),
    VCL_FIELD(F, DBCheckBox1),    VCL_FIELD(F, suiDBComboBox1), VCL_FIELD(F, suiDBEdit11), VCL_FIELD(F, suiDBComboBox2),
    VCL_FIELD(F, suiDBComboBox3), VCL_FIELD(F, FlatButton27),
};

QString TablesText(TDataSet* d, const char* column) { return d->FieldByName(QString::fromLatin1(column))->AsString(); }

} // namespace

// ---- Components ---------------------------------------------------------------------------------

void TcadVendaMercadoF::CreateTableComponents()
{
    // The tables panel, the drink notice under the product's price, the delivery panel's second form
    // of payment, its amount and the delivery person, and the touch stations' hidden button.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/pos/cadVendaMercadoUMesas.dfm"));
    vcl::BindFields(*this, kTableComponents);
}

void TcadVendaMercadoF::WireTables()
{
    CheckBoxConferirMesas->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int, int) {
        CheckBoxConferirMesasMouseUp(s);
    };
    suiButton1->OnClick = [this](TObject*) { CarregaMesas(); };
    Label1->OnDblClick = [this](TObject* s) { Label1DblClick(s); };
    DBCheckBox1->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { TablesFocusRule(); };
    DBRadioGroup1->OnChange = [this](TObject* s) { DBRadioGroup1Change(s); };
    DBRadioGroup1->OnEnter = [this](TObject* s) { DBRadioGroup1Enter(s); };
    tbVendaMercado->AfterEdit = [this](TDataSet* d) { tbVendaMercadoAfterEdit(d); };
    suiDBComboBox2->OnEnter = [this](TObject* s) { suiDBComboBox2Enter(s); };
    suiDBComboBox2->OnExit = [this](TObject* s) { suiDBComboBox2Exit(s); };
    // Esc back, Enter on; Delete empties the list of choices (not refilled while the screen lives).
    for (TComboBox* combo : std::initializer_list<TComboBox*>{suiDBComboBox1, suiDBComboBox2, suiDBComboBox10})
        combo->OnKeyDown = [this, combo](TObject*, Word& key, TShiftState) {
            switch (ControlKeys::ListKey(key, true)) {
            case ControlKeys::TListKey::Back: SelectNext(combo, false, true); break;
            case ControlKeys::TListKey::Next: SelectNext(combo, true, true); break;
            case ControlKeys::TListKey::Clear: combo->Items().Clear(); break;
            case ControlKeys::TListKey::None: break;
            }
        };
    // Esc to the field before, Enter to the one after; the item list gives the focus back to the code.
    const struct {
        TControl *Field, *Back, *On;
    } moves[] = {{suiDBEdit11, suiDBComboBox1, suiDBEdit5},
                 {suiDBEdit10, suiDBComboBox10, suiDBComboBox1},
                 {RichEdit1, suiEdit1, suiEdit1}};
    for (const auto& m : moves)
        m.Field->OnKeyDown = [this, back = m.Back, on = m.On](TObject*, Word& key, TShiftState) {
            vcl::FocusByKey(key, on, back);
        };
    suiDBEdit10->OnExit = [this](TObject*) { CalculaTrocoEntrega(false); };
    suiDBEdit11->OnExit = [this](TObject*) { CalculaTrocoEntrega(false); };
    suiDBComboBox10->OnChange = [this](TObject* s) { suiDBComboBox10Change(s); };
    suiDBEdit6->OnEnter = [this](TObject* s) { suiDBEdit6Enter(s); };
    suiDBEdit8->OnEnter = [this](TObject* s) { suiDBEdit8Enter(s); };
    suiDBEdit8->OnExit = [this](TObject* s) { suiDBEdit8Exit(s); };
    editBairro->OnEnter = [this](TObject* s) { editBairroEnter(s); };
    editBairro->OnChange = [this](TObject* s) { editBairroChange(s); };
    editBairro->OnExit = [this](TObject* s) { editBairroExit(s); };
    editBairro->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { editBairroKeyDown(s, k, sh); };
    gridPesq->OnEnter = [](TObject*) { KeepEnterKey(true); };
    gridPesq->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (ControlKeys::TakeKey(key, VK_RETURN)) gridPesqDblClick(gridPesq);
        else if (ControlKeys::TakeKey(key, VK_ESCAPE)) editBairro->SetFocus();
    };
    gridPesq->OnExit = [this](TObject*) {
        KeepEnterKey(false);
        gridPesq->SetVisible(false);
        if (ChosenBairro == -1) editBairro->Clear();
    };
    DBImage1->OnDblClick = [this](TObject* s) { DBImage1DblClick(s); };
    // The table buttons sit at the right edge of the screen, beside the item list.
    AppendHandler(OnResize, [this](TObject*) { PlaceTablesPanel(); });
    OnActivate = [this](TObject* s) { FormActivate(s); };
    FlatButton27->OnClick = [this](TObject*) { Bloqueado(); };
}

void TcadVendaMercadoF::PlaceTablesPanel()
{
    ApplyLook(P::TablesLayout(Width(), Height(), Panel38->Visible()));
    // The picture lies under the list (and the table buttons): over them it would hide their
    // clicks and keep the list from scrolling its pixels.
    Image4->stackUnder(RichEdit1);
}

void TcadVendaMercadoF::FocusTableField()
{
    suiDBEdit1->SetFocus();
    vcl::SetColor(clWhite, suiEdit1, suiDBEdit2);
}

void TcadVendaMercadoF::TablesFocusRule(bool toSeller)
{
    FocusAfterLoad(
        C::TablesFocus(Panel14->Visible(), Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S"),
                       suiDBEdit1->Visible() && suiDBEdit1->Text().isEmpty(),
                       toSeller && suiEdit2->Visible() && suiEdit2->isEnabled() && suiEdit2->Text().isEmpty()));
}

// ---- Parking ------------------------------------------------------------------------------------

void TcadVendaMercadoF::apertabarra()
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    if (VerificaSeFoiImpresso()) {
        suiEdit1->SetFocus();
        vcl::SetColor(clWhite, suiDBEdit1, suiDBEdit2);
        return;
    }
    P::TParkInput in = TMD::ParkRow(*tbVendaMercado);
    in.StockCount = StockCountMode;
    in.TableFieldVisible = TableFieldVisible();
    in.TableText = suiDBEdit1->Text().trimmed();
    in.ComandaCards = TableKind == QLatin1String("P");
    in.OnlyTables = Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S");
    in.Identification = suiDBEdit3->Text();
    in.PlateLookup = dadosF && dadosF->PlateLookup;
    in.NoTables = cadVendaMercadoRules::IsSnackBarBusiness(LineOfBusiness()) && dadosF && dadosF->NoTables;
    const P::TPark step = P::ParkStep(in);
    switch (step) {
    case P::TPark::FocusEntry: TablesFocusRule(); return;
    case P::TPark::Blocked: Bloqueado(); return;
    case P::TPark::Stay: return;
    case P::TPark::Refused: {
        TDialogMark mark(*this);
        ShowMessage(QStringLiteral("Acesso negado!"));
        return;
    }
    case P::TPark::Identify:
        ShowDialog(QStringLiteral("Favor identificar a venda!"), mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
        suiDBEdit3->SetFocus();
        return;
    default: break;
    }
    ParkedTableText = suiDBEdit1->Text();
    if (step == P::TPark::NextNumber) CancelPendingLine();
    TMD::StorePark(*BancoDefault, *tbVendaMercado, step, in, {dadosF ? dadosF->TablesPerRegister : 0});
    Parking = true;
    const auto off = qScopeGuard([this] { Parking = false; });
    barra();
    Parking = false;
    TablesFocusRule(true);
}

void TcadVendaMercadoF::peganumeroentrega()
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    const TM::TDeliveryNumber n = TMD::NumberDelivery(*BancoDefault, *tbVendaMercado, CurrentSale(), EmptyDelivery,
                                                      {dadosF ? dadosF->TablesPerRegister : 0});
    LookupTable = n.Number;
    EmptyDelivery = n.Provisional;
}

void TcadVendaMercadoF::AfterDeliveryLine()
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    if (EmptyDelivery) {
        peganumeroentrega();
        EmptyDelivery = false;
    }
    if (TM::IsDelivery(TablesText(tbVendaMercado, "VENDA_ENTREGAR"))) CalculaTrocoEntrega(true);
}

// ---- Table buttons ------------------------------------------------------------------------------

void TcadVendaMercadoF::CarregaMesas()
{
    // Every earlier button goes.
    for (TSpeedButton* b : findChildren<TSpeedButton*>())
        if (b->objectName().startsWith(QLatin1String("flatMesa"))) delete b;
    const QMap<int, int> occupied = TM::OccupiedTables(*BancoDefault, TableCount);
    const QList<TM::TTableButton> buttons = TM::TableButtons(TableCount, Panel38->Width(), occupied);
    for (const TM::TTableButton& t : buttons) {
        auto* b = dynamic_cast<TSpeedButton*>(
            vcl::LoadFormFile(this, ScrollBox1->Client(), QStringLiteral(":/forms/pos/cadVendaMercadoUMesasBotao.dfm"))
                .first());
        b->SetName(t.Name);
        vcl::ApplyLook(*b, P::TableButtonLook(t));
        b->SetTabOrder(t.Number - 1);
        b->SetHint(t.Sale > 0 ? QString::number(t.Sale) : QString());
        b->setStyleSheet(P::TableButtonStyle(t.Sale > 0));
        b->OnClick = [this, b](TObject*) {
            b->SetFocus();
            flatMesa0Click(b);
        };
        b->SetVisible(true);
    }
    ScrollBox1->SetClientSize(Panel38->Width() - 20, P::TableButtonsHeight(buttons));
}

void TcadVendaMercadoF::flatMesa0Click(TSpeedButton* button)
{
    if (!button->Hint().isEmpty()) {
        ReloadSale(FuncoesU::OnlyDigits(button->Hint()).toInt());
        return;
    }
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    suiDBEdit1Enter(suiDBEdit1);
    SetSaleColumns({{QStringLiteral("NOTA_MESA"), button->Caption().toInt()}});
    suiDBEdit1Exit(suiDBEdit1);
    suiEdit1->SetFocus();
}

void TcadVendaMercadoF::CheckBoxConferirMesasMouseUp(TObject*)
{
    std::optional<int> count;
    if (CheckBoxConferirMesas->Checked()) {
        QString typed = QStringLiteral("50");
        TDialogMark mark(*this);
        KeepEnterKey(true);
        if (InputQuery(QStringLiteral("Atenção"), QStringLiteral("Total de Mesas"), typed,
                       {{mbOK, QStringLiteral("C&onfirmar")}, {mbCancel, QStringLiteral("&Cancelar")}}))
            count = TM::TableCount(typed);
    }
    if (count) {
        TableCount = *count;
        CarregaMesas();
    }
    ApplyLook(P::TablesShownLook(Width(), Height(), count.has_value()));
    TablesFocusRule();
}

void TcadVendaMercadoF::Label1DblClick(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    const std::optional<int> lowest = TM::LowestOpenTable(*BancoDefault);
    if (!lowest) return;
    suiDBEdit1Enter(suiDBEdit1);
    SetSaleColumns({{QStringLiteral("NOTA_MESA"), *lowest}});
    suiDBEdit1Exit(suiDBEdit1);
}

// ---- Kind of sale -------------------------------------------------------------------------------

void TcadVendaMercadoF::DBRadioGroup1Enter(TObject*)
{
    suiDBEdit1->SetEnabled(false);
    // The service-number timer gives the table field back and moves the focus.
    Timer2->SetEnabled(true);
}

void TcadVendaMercadoF::DBRadioGroup1Change(TObject*)
{
    // Only the operator's choice counts: the group also changes when a sale is loaded.
    if (!FocusWithin(DBRadioGroup1)) return;
    suiDBEdit1->SetEnabled(true);
    if (Bloqueado()) return;
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    const int position = DBRadioGroup1->ItemIndex();
    QString failure;
    {
        const vcl::TMutedEvent detached(DBRadioGroup1->OnChange);
        failure = TMD::StoreRowChange(*tbVendaMercado, *tbItens, [&] {
            const TMD::TKindStep step = TMD::ChangeKind(
                *BancoDefault, *tbVendaMercado, *tbItens, CurrentSale(), position, StartingUp, rtl::Now(),
                TableFieldVisible() && ScreenSale().Shown.Table == 0 && suiDBEdit1->Text().trimmed().isEmpty());
            if (step.Discarded && step.Failure.isEmpty()) barra();
            else if (step.Discarded) ReloadSale();
            else if (step.Number) peganumeroentrega();
            return step.Failure;
        });
    }
    if (!failure.isEmpty()) ShowDialog(QStringLiteral("Não foi possível mudar o tipo da venda: ") + failure, mtError);
    Panel27->SetVisible(TM::DeliveryPanelFor(DBRadioGroup1->ItemIndex()));
}

void TcadVendaMercadoF::tbVendaMercadoAfterEdit(TDataSet* d)
{
    {
        const vcl::TMutedEvent detached(DBRadioGroup1->OnChange);
        TMD::KindOnEdit(*d);
    }
    TMD::DrinkOnEdit(*d);
}

// ---- Delivery people ----------------------------------------------------------------------------

void TcadVendaMercadoF::suiDBComboBox2Enter(TObject*)
{
    if (suiDBComboBox2->Hint() != QLatin1String("vazio")) return;
    const TM::TDeliveryLists people = TM::DeliveryLists(TM::DeliveryPeople(*BancoDefault));
    suiDBComboBox2->Items().Assign(people.Names);
    suiDBComboBox3->Items().Assign(people.Codes);
    suiDBComboBox2->SetHint(QString());
    // The sale's delivery person shows once the list is there.
    if (tbVendaMercado->Active() && !tbVendaMercado->IsEmpty())
        suiDBComboBox2->SetItemIndex(
            people.IndexOf(tbVendaMercado->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger()));
}

void TcadVendaMercadoF::suiDBComboBox2Exit(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    SetSaleColumns(
        {{QStringLiteral("COD_FUNCIONARIO"), TM::ChosenPersonCode(suiDBComboBox2->Text(), suiDBComboBox2->ItemIndex(),
                                                                  suiDBComboBox3->Items().ToStringList())}});
}

// ---- Delivery panel: phone, date, neighbourhood, change ----------------------------------------

void TcadVendaMercadoF::suiDBEdit6Enter(TObject*)
{
    KeepEnterKey(true);
    const auto phone = cadVendaMercadoRules::PhoneOnEnter(suiDBEdit6->Text(), Empresa(QStringLiteral("EMPRESA_DDD")));
    if (phone.Text != suiDBEdit6->Text()) suiDBEdit6->SetText(phone.Text);
    suiDBEdit6->setCursorPosition(phone.Cursor);
    suiDBEdit6->deselect();
}

void TcadVendaMercadoF::suiDBEdit8Enter(TObject*) { KeepEnterKey(true); }

void TcadVendaMercadoF::suiDBEdit8Exit(TObject*)
{
    KeepEnterKey(false);
    TMD::StoreOrderDate(*tbVendaMercado, suiDBEdit8->Text(), rtl::Now());
}

bool TcadVendaMercadoF::NeighbourhoodCityKnown()
{
    if (!Empresa(QStringLiteral("EMPRESA_CONT_COD_IBGE")).isEmpty()) return true;
    ShowDialog(QStringLiteral("Favor informar uma cidade!"), mtWarning);
    return false;
}

void TcadVendaMercadoF::editBairroEnter(TObject*)
{
    KeepEnterKey(true);
    if (!NeighbourhoodCityKnown()) return;
    PlaceBelow(gridPesq, editBairro, -181);
    SelectNeighbourhood(editBairro->Text());
    gridPesq->SetVisible(!qryPesq->IsEmpty());
    SearchEntryText = editBairro->Text();
}

void TcadVendaMercadoF::editBairroChange(TObject*)
{
    if (!NeighbourhoodCityKnown()) return;
    if (!editBairro->Focused()) return;
    ChosenBairro = -1;
    TMD::ForgetNeighbourhood(*tbVendaMercado);
    SelectNeighbourhood(editBairro->Text());
    gridPesq->SetVisible(!qryPesq->IsEmpty());
}

void TcadVendaMercadoF::editBairroKeyDown(TObject*, Word& Key, TShiftState)
{
    const TFieldMove move = cadVendaMercadoRules::NeighbourhoodKey(
        Key == VK_RETURN, Key == VK_DOWN, Key == VK_ESCAPE, editBairro->Text(), SearchEntryText, gridPesq->Visible());
    if (move == TFieldMove::Stay) return;
    if (move == TFieldMove::List) gridPesq->SetFocus();
    else SelectNext(editBairro, move == TFieldMove::Next, true);
    Key = 0;
}

void TcadVendaMercadoF::editBairroExit(TObject*)
{
    KeepEnterKey(false);
    if (FocusWithin(gridPesq)) return;
    gridPesq->SetVisible(false);
    if (ChosenBairro == -1) ShowNeighbourhoodText(QString());
}

void TcadVendaMercadoF::suiDBComboBox10Change(TObject*)
{
    const bool cash = suiDBComboBox10->Text() == QLatin1String("DINHEIRO");
    if (suiDBComboBox10->Focused() && tbVendaMercado->Active() && !tbVendaMercado->IsEmpty()) {
        if (tbVendaMercado->State() == dsBrowse) tbVendaMercado->Edit();
        suiDBComboBox10->UpdateRecord();
        if (!cash) tbVendaMercado->FieldByName(QStringLiteral("NOTA_TROCOPARA"))->Clear();
        suiDBEdit10->SetEnabled(cash);
        CalculaTrocoEntrega(false);
    }
    suiDBEdit10->SetColor(cash ? clWhite : kTablesChangeOff);
}

void TcadVendaMercadoF::CalculaTrocoEntrega(bool post)
{
    TMD::DeliveryChange(*tbVendaMercado, suiDBComboBox10->Text(), suiDBEdit10->Text(), post);
}

// ---- Small handlers -----------------------------------------------------------------------------

void TcadVendaMercadoF::DBImage1DblClick(TObject*)
{
    if (!DBImage1->Visible()) return;
    // The mark gives Enter back as it was once the viewer is closed.
    TDialogMark mark(*this);
    KeepEnterKey(true);
    TcadTelaCheiaF viewer(this);
    viewer.DBImage1->SetDataSource(dsConsultaProduto);
    viewer.DBImage1->SetDataField(QStringLiteral("FOTO"));
    viewer.ShowModal();
}

void TcadVendaMercadoF::FormActivate(TObject*) { suiEdit1->SetColor(suiEdit1->Focused() ? clYellow : clWhite); }
