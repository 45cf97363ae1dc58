// The point-of-sale screen's header and delivery fields: the table, comanda and seller fields,
// keeping the seller, the return mark, the identification and delivery focus order, the sale
// date, the delivery customer search, the phone lookup and the neighbourhood choice.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/ControlsLink.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/PosSellerList.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoU.h"

#include <QScopeGuard>
#include <QThread>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace DT = cadVendaMercadoDadosTela;
namespace H = cadVendaMercadoCabecalho;
namespace P = cadVendaMercadoPlanos;

namespace {

using F = TcadVendaMercadoF;
// The members bound to the controls of cadVendaMercadoUCampos.dfm.
const vcl::TFieldEntry<F> kFieldComponents[] = {
    VCL_FIELD(F, Label19),
};

// The keypad's number for a column of the sale row; a text that is no whole number clears it.
SaleLines::TColumns KeypadNumber(const char* column, const QString& typed)
{
    const std::optional<qint64> n = ComandaCardNumber(typed);
    return {{QString::fromLatin1(column), n ? QVariant(int(*n)) : QVariant()}};
}

} // namespace

// ---- Components ---------------------------------------------------------------------------------

void TcadVendaMercadoF::CreateFieldComponents()
{
    TDatabase* db = BancoDefault;
    // The seller's frame and list, the delivery panel's fields and the customer's limit.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/pos/cadVendaMercadoUCampos.dfm"));
    vcl::BindFields(*this, kFieldComponents);
    Sellers =
        std::make_unique<TPosSellerList>(*this, db,
                                         TPosSellerList::TCalls{.CodeText = [this] { return suiEdit1->Text(); },
                                                                .Entered = [this] { suiEdit1->SetColor(clWhite); },
                                                                .Chosen = [this] { suiDBEdit2->SetFocus(); }});
    Neighbourhoods = std::make_unique<TPosNeighbourhoodField>(
        *this, db,
        TPosNeighbourhoodField::TCalls{
            .City = [this] { return Empresa(QStringLiteral("EMPRESA_CONT_COD_IBGE")); },
            .Warn = [this](const QString& text) { ShowDialog(text, mtWarning); },
            .Dialog = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); },
            .Undone = [this] { cadVendaMercadoMesasDados::ForgetNeighbourhood(*tbVendaMercado); },
            .Chosen = [this](const H::TNeighbourhood& chosen) { NeighbourhoodChosen(chosen); }});
    // Label17 lists the last sales to the phone, under the delivery fields.
    TLabel* lastSales = findChild<TLabel*>(QStringLiteral("Label17"));
    lastSales->setParent(Panel27);
    lastSales->SetBounds(8, 180, 610, 18);
    // The play-area branch waits for the timer's screen.
    if (Empresa(QStringLiteral("EMPRESA_KIDS")) == QLatin1String("S"))
        FlatButton2Digital->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadTemporizadorF")));
    UnifyPause = [] { QThread::msleep(500); };
}

void TcadVendaMercadoF::WireFields()
{
    suiDBEdit1->OnEnter = [this](TObject* s) { suiDBEdit1Enter(s); };
    suiDBEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit1KeyDown(s, k, sh); };
    suiDBEdit1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit1KeyPress(s, k); };
    suiDBEdit1->OnExit = [this](TObject* s) { suiDBEdit1Exit(s); };
    suiDBEdit1->OnClick = [this](TObject* s) { suiDBEdit1Click(s); };
    suiDBEdit9->OnEnter = [this](TObject* s) { suiDBEdit9Enter(s); };
    suiDBEdit9->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit9KeyDown(s, k, sh); };
    suiDBEdit9->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit9KeyPress(s, k); };
    suiDBEdit9->OnExit = [this](TObject* s) { suiDBEdit9Exit(s); };
    suiDBEdit9->OnClick = [this](TObject* s) { suiDBEdit9Click(s); };
    suiEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit2KeyDown(s, k, sh); };
    suiEdit2->OnClick = [this](TObject* s) { suiEdit2Click(s); };
    suiDBEdit3->OnEnter = [this](TObject* s) { suiDBEdit3Enter(s); };
    suiDBEdit3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit3KeyDown(s, k, sh); };
    suiDBEdit3->OnExit = [this](TObject* s) { suiDBEdit3Exit(s); };
    suiCheckBox2->OnClick = [this](TObject* s) { suiCheckBox2Click(s); };
    suiCheckBox4->OnClick = [this](TObject* s) { suiCheckBox4Click(s); };
    suiCheckBox5->OnClick = [this](TObject* s) { suiCheckBox4Click(s); };
    FlatEdit1->OnEnter = [this](TObject* s) { FlatEdit1Enter(s); };
    FlatEdit1->OnChange = [this](TObject* s) { FlatEdit1Change(s); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton2Digital->OnClick = [this](TObject* s) { FlatButton2DigitalClick(s); };
}

// ---- Table field --------------------------------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit1Enter(TObject*)
{
    KeepEnterKey(true);
    cadVendaMercadoEntrada::TableFieldEntered(*this, FlatEdit1->Text(), ScreenSale().Shown.Table);
    suiDBEdit1->SetColor(clYellow);
}

void TcadVendaMercadoF::suiDBEdit1KeyPress(TObject*, QChar& Key)
{
    if (!TableKeyPasses(Key, suiEdit1->Text())) Key = QChar(0);
}

void TcadVendaMercadoF::suiDBEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    KeepEnterKey(true);
    if ((Key == VK_ESCAPE || Key == VK_RETURN) && TableTextIsBarcode(suiDBEdit1->Text())) {
        const QString code = suiDBEdit1->Text().trimmed();
        // The number never becomes a table: the sale row forgets it before the next sale.
        if (tbVendaMercado->State() == dsEdit) tbVendaMercado->Cancel();
        barra();
        suiEdit1->SetText(code);
        suiDBEdit2->SetText(QStringLiteral("1"));
        MarkPrinted = false;
        AdicionaProduto();
        Key = 0;
        return;
    }
    HeaderKey(H::THeaderField::Table, Key);
}

void TcadVendaMercadoF::suiDBEdit1Click(TObject*)
{
    if (KeypadIntoColumn("NOTA_MESA")) suiDBEdit1Exit(suiDBEdit1);
}

bool TcadVendaMercadoF::KeypadIntoColumn(const char* column)
{
    const std::optional<QString> typed = TouchKeypad();
    if (typed) SetSaleColumns(KeypadNumber(column, *typed));
    return typed.has_value();
}

void TcadVendaMercadoF::suiDBEdit1Exit(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    TField* mesa = tbVendaMercado->FieldByName(QStringLiteral("NOTA_MESA"));
    try {
        // Unprinted lines keep the operator on the sale.
        if (mesa->AsInteger() != LastTable && VerificaSeFoiImpresso()) {
            SetSaleColumns(P::TableColumns(LastTable, false, 0));
            FocusTableField();
            return;
        }
        // The comanda limit of the station, and a registered comanda card is no table.
        const QString text = suiDBEdit1->Text().trimmed();
        const P::TTableRefusal refusal = P::TableRefusal(*BancoDefault, MaxComanda, DBRadioGroup1->ItemIndex() == 3,
                                                         TableKind == QLatin1String("P"), text, Numbered());
        if (refusal.Kind == P::TTableRefusal::Limit) {
            ShowDialog(refusal.Text, mtError);
            SetSaleColumns(P::TableColumns(0, false, 0));
            FocusTableField();
            return;
        }
        if (refusal.Cut) SetSaleColumns({{QStringLiteral("NOTA_MESA"), *refusal.Cut}});
        LookupTable = refusal.Lookup;
        if (refusal.Kind == P::TTableRefusal::Registered) {
            FocusTableField();
            ShowDialog(refusal.Text, mtWarning);
            SetSaleColumns(P::TableColumns(0, false, 0));
            return;
        }
        // Numbered bills: an empty field reloads the station's own open sale.
        suiDBEdit1->SetColor(clWhite);
        if (cadVendaMercadoEntrada::AskTableReload(*this, Numbered(), text)) {
            CarregaItens();
            return;
        }
        LookupTable = cadVendaMercadoEntrada::TypedTable(*tbVendaMercado, *tbItens, Numbered());
        const bool changed = LookupTable != LastTable;
        // A numbered sale closed meanwhile.
        if (Numbered() && changed &&
            D::NumberedSaleClosed(*BancoDefault, tbVendaMercado->FieldByName(QStringLiteral("NF"))->AsInteger())) {
            ShowDialog(QStringLiteral("Venda já encerrada!"), mtWarning);
            LookupTable = 0;
            if (tbVendaMercado->State() == dsEdit) tbVendaMercado->Cancel();
            ReloadSale();
            return;
        }
        // The typed table's open sale.
        if (changed) {
            const bool noLines = tbItens->IsEmpty();
            CancelPendingLine();
            if (noLines && tbVendaMercado->State() == dsEdit) tbVendaMercado->Cancel();
            try {
                ReloadSale();
                if (tbVendaMercado->State() == dsEdit) tbVendaMercado->Post();
                // The focus moves once the loaded sale has settled.
                Timer2->SetEnabled(true);
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception&) {
                if (noLines) throw;
                barra();
            }
            if (noLines) return;
        }
        // The line's seller follows the bill.
        if (Empresa(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S") &&
            tbVendaMercado->State() != dsBrowse)
            SetSaleColumns(H::LineSellerColumns(*tbItens));
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        suiDBEdit2->SetText(QStringLiteral("1"));
        if (tbVendaMercado->State() != dsBrowse) tbVendaMercado->Cancel();
        ReloadSale();
    }
    // A sale date typed for this sale stays when the table's sale is loaded.
    if (const auto date = cadVendaMercadoEntrada::TakeSavedSaleDate(
            *this, rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date())))
        FlatEdit1->SetText(*date);
}

// ---- Comanda field ------------------------------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit9Enter(TObject*)
{
    KeepEnterKey(true);
    suiDBEdit9->SetColor(clYellow);
}

void TcadVendaMercadoF::suiDBEdit9Exit(TObject*)
{
    KeepEnterKey(false);
    suiDBEdit9->SetColor(clWhite);
}

void TcadVendaMercadoF::suiDBEdit9KeyPress(TObject*, QChar& Key)
{
    if (!ComandaKeyPasses(Key)) Key = QChar(0);
}

void TcadVendaMercadoF::suiDBEdit9KeyDown(TObject*, Word& Key, TShiftState)
{
    HeaderKey(H::THeaderField::Comanda, Key);
}

// A key that moves the focus is spent, so the field does not type it as well.
void TcadVendaMercadoF::HeaderKey(cadVendaMercadoCabecalho::THeaderField field, Word& Key)
{
    const H::THeaderStep step = H::HeaderKeyStep(field, Key,
                                                 {EntryFields(), suiDBEdit9->Text().isEmpty(), suiEdit2->isEnabled(),
                                                  suiCheckBox5->Checked(), !suiEdit1->Text().trimmed().isEmpty()});
    if (step.Focus == TLoadFocus::None) return;
    Key = 0;
    if (step.AddLine) {
        MarkPrinted = false;
        AdicionaProduto();
    }
    FocusAfterLoad(step.Focus);
}

void TcadVendaMercadoF::suiDBEdit9Click(TObject*)
{
    if (KeypadIntoColumn("NOTA_MESACOMANDA")) suiDBEdit9Exit(suiDBEdit9);
}

// ---- Seller field -------------------------------------------------------------------------------

void TcadVendaMercadoF::suiEdit2KeyDown(TObject*, Word& Key, TShiftState) { HeaderKey(H::THeaderField::Seller, Key); }

void TcadVendaMercadoF::suiEdit2Click(TObject*)
{
    if (KeypadInto(suiEdit2)) ReturnFocus();
}

// ---- Keeping the seller and the return mark -------------------------------------------------------

void TcadVendaMercadoF::suiCheckBox4Click(TObject*)
{
    const bool keep = suiCheckBox5->Checked();
    D::KeepSeller(dadosF ? dadosF->WorkingFolder() : QString(), keep, suiEdit2->Text(), Label42->Caption());
    suiEdit2->SetEnabled(!keep);
    ReturnFocus();
}

void TcadVendaMercadoF::suiCheckBox2Click(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    SetSaleColumns(P::ReturnColumns(suiCheckBox2->Checked(), Empresa(QStringLiteral("COD_CFOP_DEV_VENDA_DENTRO")),
                                    Empresa(QStringLiteral("COD_CFOP"))));
    tbVendaMercado->Post();
    ReturnFocus();
}

// ---- Identification and delivery focus ----------------------------------------------------------

void TcadVendaMercadoF::suiDBEdit3Enter(TObject*) { KeepEnterKey(true); }

void TcadVendaMercadoF::suiDBEdit3Exit(TObject*) { KeepEnterKey(false); }

void TcadVendaMercadoF::suiDBEdit3KeyDown(TObject*, Word& Key, TShiftState)
{
    vcl::FocusByKey(Key, Panel27->Visible() ? static_cast<TControl*>(Delivery->suiDBEdit6) : suiEdit1, suiEdit1);
}

// ---- Sale date ----------------------------------------------------------------------------------

void TcadVendaMercadoF::FlatEdit1Enter(TObject*) { KeepEnterKey(false); }

void TcadVendaMercadoF::FlatEdit1Change(TObject*) { suiCheckBox1->SetChecked(false); }

void TcadVendaMercadoF::FlatEdit1Exit(TObject*)
{
    suiCheckBox1->SetChecked(true);
    ReturnFocus();
}

// ---- Delivery customer search -------------------------------------------------------------------

std::pair<int, QString> TcadVendaMercadoF::SearchCustomer()
{
    KeepEnterKey(false);
    TDialogMark mark(*this);
    TcadBuscaClienteF search(this, BancoDefault);
    search.ShowModal();
    return {search.CustomerCode, search.CustomerName};
}

// ---- Neighbourhoods -----------------------------------------------------------------------------

void TcadVendaMercadoF::NeighbourhoodChosen(const H::TNeighbourhood& chosen)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    Neighbourhoods->Take(chosen.Code);
    if (!tbItens->Active()) tbItens->Open();
    SetSaleColumns({{QStringLiteral("BAIRRO_CODIGO"), chosen.Code}, {QStringLiteral("BAIRRO_NOME"), chosen.Name}});
    tbVendaMercado->Post();
    Neighbourhoods->Show(chosen.Name);
    const bool addFee =
        ShowDialog(QStringLiteral("Deseja lançar a taxa de entrega?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
    const std::optional<P::TFeeLine> feeLine =
        addFee ? P::DeliveryFeeLine(*BancoDefault, Empresa(QStringLiteral("COD_PRODUTO_TAXA")), chosen.Fee)
               : std::nullopt;
    if (feeLine) {
        const QString keepCode = suiEdit1->Text(), keepQty = suiDBEdit2->Text();
        suiEdit1->SetText(feeLine->Code);
        suiDBEdit2->SetText(QStringLiteral("1"));
        cadVendaMercadoEntrada::PresetLinePrice(*this, feeLine->Price);
        const auto reset = qScopeGuard([this] { UsePresetPrice = false; });
        MarkPrinted = false;
        AdicionaProduto();
        suiEdit1->SetText(keepCode);
        suiDBEdit2->SetText(keepQty.isEmpty() ? QStringLiteral("1") : keepQty);
    }
    if (!tbVendaMercado->FieldByName(QStringLiteral("VENDA_ENTREGAR_LOCAL"))->AsString().trimmed().isEmpty())
        Delivery->suiDBComboBox10->SetFocus();
    else Delivery->suiDBEdit4->SetFocus();
}

// ---- Unprinted lines ----------------------------------------------------------------------------

bool TcadVendaMercadoF::VerificaSeFoiImpresso()
{
    const P::TScreenSale sale = ScreenSale();
    if (!sale.Row || !cadVendaMercadoMesas::LeavingAsks(*BancoDefault, LineOfBusiness(),
                                                        Station(QStringLiteral("ECF_IMPRESSORA_NFCE")),
                                                        sale.Shown.Delivery, CurrentSale()))
        return false;
    return ShowDialog(QStringLiteral("NÃO IMPRESSO! Deseja sair sem imprimir?"), mtConfirmation, {mbYes, mbNo}) !=
           mrYes;
}
