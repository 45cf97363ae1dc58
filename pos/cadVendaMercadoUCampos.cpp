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
#include "pos/cadBairroU.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoU.h"
#include "pos/cadVendasTelefoneU.h"

#include <QScopeGuard>
#include <QThread>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace DT = cadVendaMercadoDadosTela;
namespace H = cadVendaMercadoCabecalho;
namespace P = cadVendaMercadoPlanos;

namespace {

constexpr TColor kChangeDisabled = 16751415;
constexpr TColor kSellerText = 13986304;

TQuery* MakeFieldQuery(TDatabase* db, const char* name)
{
    auto* q = new TQuery(db);
    q->Name = QString::fromLatin1(name);
    return q;
}

using F = TcadVendaMercadoF;
// The members bound to the controls of cadVendaMercadoUCampos.dfm.
const vcl::TFieldEntry<F> kFieldComponents[] = {
    VCL_FIELD(F, Shape27),      VCL_FIELD(F, suiDBGrid1),      VCL_FIELD(F, suiDBEdit8),  VCL_FIELD(F, suiDBEdit6),
    VCL_FIELD(F, FlatButton22), VCL_FIELD(F, FlatButton26),    VCL_FIELD(F, suiDBEdit4),  VCL_FIELD(F, editBairro),
    VCL_FIELD(F, FlatButton2),  VCL_FIELD(F, suiDBComboBox10), VCL_FIELD(F, suiDBEdit10), VCL_FIELD(F, suiDBEdit5),
    VCL_FIELD(F, suiDBEdit7),   VCL_FIELD(F, gridPesq),        VCL_FIELD(F, Label19),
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
    qryVendedores = D::NewSellersQuery(db);
    dsVendedores = new TDataSource(qryVendedores);
    qryPesq = MakeFieldQuery(db, "qryPesq");
    dsPesq = new TDataSource(qryPesq);
    vcl::NameComponent(this, QStringLiteral("dsVendedores"), dsVendedores);
    vcl::NameComponent(this, QStringLiteral("dsPesq"), dsPesq);
    // The seller's frame and list, the delivery panel's fields and the customer's limit.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/pos/cadVendaMercadoUCampos.dfm"));
    vcl::BindFields(*this, kFieldComponents);
    // The seller's frame lies under the fields it frames.
    Shape27->lower();
    // Label17 lists the last sales to the phone, under the delivery fields.
    Label17->setParent(Panel27);
    Label17->SetBounds(8, 180, 610, 18);
    // The play-area branch waits for the timer's screen.
    if (Empresa(QStringLiteral("EMPRESA_KIDS")) == QLatin1String("S"))
        FlatButton2Digital->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadTemporizadorF")));
    UnifyPause = [] { QThread::msleep(500); };
}

void TcadVendaMercadoF::DestroyFieldComponents()
{
    delete dsVendedores;
    delete dsPesq;
    for (TDataSet* d : std::initializer_list<TDataSet*>{qryVendedores, qryPesq}) delete d;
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
    suiEdit2->OnEnter = [this](TObject* s) { suiEdit2Enter(s); };
    suiEdit2->OnChange = [this](TObject* s) { suiEdit2Change(s); };
    suiEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit2KeyDown(s, k, sh); };
    suiEdit2->OnKeyPress = [this](TObject* s, QChar& k) { suiEdit2KeyPress(s, k); };
    suiEdit2->OnExit = [this](TObject* s) { suiEdit2Exit(s); };
    suiEdit2->OnClick = [this](TObject* s) { suiEdit2Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnDblClick = [this](TObject* s) { suiDBGrid1DblClick(s); };
    suiDBEdit3->OnEnter = [this](TObject* s) { suiDBEdit3Enter(s); };
    suiDBEdit3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit3KeyDown(s, k, sh); };
    suiDBEdit3->OnExit = [this](TObject* s) { suiDBEdit3Exit(s); };
    suiDBEdit4->OnExit = [this](TObject* s) { suiDBEdit4Exit(s); };
    suiDBEdit5->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit5KeyDown(s, k, sh); };
    suiDBEdit6->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit6KeyDown(s, k, sh); };
    suiDBEdit6->OnKeyPress = [this](TObject* s, QChar& k) { suiDBEdit2KeyPress(s, k); };
    suiDBEdit6->OnExit = [this](TObject* s) { suiDBEdit6Exit(s); };
    suiDBEdit7->OnEnter = [this](TObject* s) { suiDBEdit7Enter(s); };
    suiDBEdit7->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit7KeyDown(s, k, sh); };
    FlatButton22->OnClick = [this](TObject* s) { FlatButton22Click(s); };
    suiCheckBox2->OnClick = [this](TObject* s) { suiCheckBox2Click(s); };
    suiCheckBox4->OnClick = [this](TObject* s) { suiCheckBox4Click(s); };
    suiCheckBox5->OnClick = [this](TObject* s) { suiCheckBox4Click(s); };
    FlatEdit1->OnEnter = [this](TObject* s) { FlatEdit1Enter(s); };
    FlatEdit1->OnChange = [this](TObject* s) { FlatEdit1Change(s); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    gridPesq->OnDblClick = [this](TObject* s) { gridPesqDblClick(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton26->OnClick = [this](TObject* s) { FlatButton26Click(s); };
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

void TcadVendaMercadoF::suiEdit2Enter(TObject*)
{
    KeepEnterKey(true);
    vcl::SetColors(suiEdit2, clYellow, clBlack);
    suiEdit1->SetColor(clWhite);
    Shape27->SetBrushColor(clYellow);
    Label42->Font().SetColor(clBlack);
    DT::Reopen(*qryVendedores);
}

void TcadVendaMercadoF::suiEdit2Change(TObject*)
{
    const QString code = suiEdit2->Text().trimmed();
    const bool has = !code.isEmpty();
    vcl::SetVisible(has, Label42, Shape27);
    suiCheckBox5->SetVisible(has || suiCheckBox5->Checked());
    Label42->SetCaption(P::SellerCaption(*BancoDefault, code));
}

void TcadVendaMercadoF::suiEdit2KeyPress(TObject*, QChar& Key)
{
    if (!SellerKeyPasses(Key, suiEdit1->Text())) Key = QChar(0);
}

void TcadVendaMercadoF::suiEdit2KeyDown(TObject*, Word& Key, TShiftState) { HeaderKey(H::THeaderField::Seller, Key); }

void TcadVendaMercadoF::suiEdit2Exit(TObject*)
{
    KeepEnterKey(false);
    vcl::SetColors(suiEdit2, clWhite, kSellerText);
    Shape27->SetBrushColor(clWhite);
    Label42->Font().SetColor(kSellerText);
    if (!suiDBGrid1->hasFocus()) {
        suiDBGrid1->SetVisible(false);
        qryVendedores->Close();
    }
}

void TcadVendaMercadoF::suiEdit2Click(TObject*)
{
    if (KeypadInto(suiEdit2)) ReturnFocus();
}

void TcadVendaMercadoF::suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    suiDBGrid1DblClick(Sender);
}

void TcadVendaMercadoF::suiDBGrid1DblClick(TObject*)
{
    const std::optional<QString> code = cadVendaMercadoEntrada::TakeSeller(*qryVendedores);
    if (!code) return;
    suiDBGrid1->SetVisible(false);
    suiEdit2->SetText(*code);
    suiDBEdit2->SetFocus();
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

void TcadVendaMercadoF::suiDBEdit4Exit(TObject*) { KeepEnterKey(false); }

void TcadVendaMercadoF::suiDBEdit3KeyDown(TObject*, Word& Key, TShiftState)
{
    vcl::FocusByKey(Key, Panel27->Visible() ? static_cast<TControl*>(suiDBEdit6) : suiEdit1, suiEdit1);
}

void TcadVendaMercadoF::suiDBEdit5KeyDown(TObject*, Word& Key, TShiftState)
{
    vcl::FocusByKey(Key, suiDBEdit7, suiDBEdit10->isEnabled() ? static_cast<TControl*>(suiDBEdit10) : suiDBComboBox10);
}

void TcadVendaMercadoF::suiDBEdit6KeyDown(TObject*, Word& Key, TShiftState)
{
    vcl::FocusByKey(Key, suiDBEdit4, suiDBEdit8);
}

void TcadVendaMercadoF::suiDBEdit7Enter(TObject*) { KeepEnterKey(true); }

void TcadVendaMercadoF::suiDBEdit7KeyDown(TObject*, Word& Key, TShiftState)
{
    if (vcl::FocusByKey(Key, suiEdit1, suiDBEdit5) == VK_RETURN) suiEdit1->SetColor(clYellow);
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

void TcadVendaMercadoF::FlatButton22Click(TObject*)
{
    const int code = SearchCustomer().first;
    if (code < 1) {
        Panel27->SetVisible(false);
    } else if (tbVendaMercado->Active() && !tbVendaMercado->IsEmpty()) {
        // The customer's row as the register keeps it (the lookup hands over its code).
        const std::optional<D::TDeliveryCustomer> c = D::DeliveryCustomer(*BancoDefault, code);
        NextCustomer = code;
        SetSaleColumns(P::DeliveryCustomerColumns(code, c));
        if (c) {
            suiDBEdit6->SetText(c->Phone);
            Label7->SetCaption(c->Name);
        }
        tbVendaMercado->Post();
        Panel27->SetVisible(true);
    }
    tbVendaMercadoAfterScroll(tbVendaMercado);
    KeepEnterKey(true);
    ReturnFocus();
}

std::pair<int, QString> TcadVendaMercadoF::SearchCustomer()
{
    KeepEnterKey(false);
    TDialogMark mark(*this);
    TcadBuscaClienteF search(this, BancoDefault);
    search.ShowModal();
    return {search.CustomerCode, search.CustomerName};
}

// ---- Phone lookup -------------------------------------------------------------------------------

void TcadVendaMercadoF::SetChangeFieldState()
{
    const bool cash = DeliveryInCash(suiDBComboBox10->Text(),
                                     tbVendaMercado->FieldByName(QStringLiteral("NOTA_FORMAPGTO_ENTREGA"))->AsString());
    suiDBEdit10->SetEnabled(cash);
    suiDBEdit10->SetColor(cash ? clWhite : kChangeDisabled);
}

void TcadVendaMercadoF::ApplyNeighbourhoodFromSale()
{
    const int bairro = tbVendaMercado->FieldByName(QStringLiteral("BAIRRO_CODIGO"))->AsInteger();
    if (bairro <= 0) return;
    SelectNeighbourhood(QString::number(bairro));
    if (!qryPesq->IsEmpty()) gridPesqDblClick(gridPesq);
}

void TcadVendaMercadoF::suiDBEdit6Exit(TObject*)
{
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    KeepEnterKey(false);
    FlatButton26->SetVisible(false);
    const QString phone = suiDBEdit6->Text();
    SetSaleColumns({{QStringLiteral("VENDA_ENTREGAR_TELEFONE"), phone}});
    const bool identified = !tbVendaMercado->FieldByName(QStringLiteral("NOTA_IDENTIFICACAO"))->AsString().isEmpty();
    const P::TPhoneFill fill = P::PhoneFill(*BancoDefault, PhoneForms(phone), CurrentSale(), identified);
    const bool yes = !fill.Question.isEmpty() &&
                     ShowDialog(fill.Question, mtInformation, {mbYes, mbNo}, QStringLiteral("Informação")) == mrYes;
    if (yes) {
        SetSaleColumns(fill.Columns);
        if (fill.Neighbourhood > 0) ShowNeighbourhoodText(fill.NeighbourhoodName);
        SetChangeFieldState();
        ApplyNeighbourhoodFromSale();
        suiEdit1->SetFocus();
    } else if (fill.FromDelivery) {
        (identified ? suiDBEdit4 : suiDBEdit3)->SetFocus();
    }
    if (tbVendaMercado->State() != dsBrowse) tbVendaMercado->Post();
    Label17->SetCaption(LastSalesText(fill.LastSales));
    FlatButton26->SetVisible(!fill.LastSales.isEmpty());
}

void TcadVendaMercadoF::ShowNeighbourhoodText(const QString& name) { vcl::SetTextSilently(editBairro, name); }

// ---- Neighbourhoods -----------------------------------------------------------------------------

void TcadVendaMercadoF::SelectNeighbourhood(const QString& search)
{
    H::OpenNeighbourhoods(*qryPesq, search, Empresa(QStringLiteral("EMPRESA_CONT_COD_IBGE")).trimmed());
}

void TcadVendaMercadoF::gridPesqDblClick(TObject*)
{
    const std::optional<H::TNeighbourhood> chosen = H::ChosenNeighbourhood(*qryPesq);
    if (!chosen) return;
    if (!tbVendaMercado->Active() || tbVendaMercado->IsEmpty()) return;
    gridPesq->SetVisible(false);
    if (!tbItens->Active()) tbItens->Open();
    ChosenBairro = chosen->Code;
    SetSaleColumns({{QStringLiteral("BAIRRO_CODIGO"), chosen->Code}, {QStringLiteral("BAIRRO_NOME"), chosen->Name}});
    tbVendaMercado->Post();
    ShowNeighbourhoodText(chosen->Name);
    const bool addFee =
        ShowDialog(QStringLiteral("Deseja lançar a taxa de entrega?"), mtConfirmation, {mbYes, mbNo}) == mrYes;
    const std::optional<P::TFeeLine> feeLine =
        addFee ? P::DeliveryFeeLine(*BancoDefault, Empresa(QStringLiteral("COD_PRODUTO_TAXA")), chosen->Fee)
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
        suiDBComboBox10->SetFocus();
    else suiDBEdit4->SetFocus();
}

void TcadVendaMercadoF::FlatButton2Click(TObject*)
{
    // The register opens on the company's municipality.
    TDialogMark mark(*this);
    TcadBairroF neighbourhoods(this, BancoDefault);
    neighbourhoods.CityIbgeCode = Empresa(QStringLiteral("EMPRESA_CONT_COD_IBGE")).trimmed().toInt();
    neighbourhoods.ShowModal();
}

void TcadVendaMercadoF::FlatButton26Click(TObject*)
{
    TDialogMark mark(*this);
    TcadVendasTelefoneF history(this, BancoDefault);
    history.PhoneText = suiDBEdit6->Text();
    history.ShowModal();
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
