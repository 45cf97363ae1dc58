/*
 * Edits one existing order on a tabbed screen: its row, its items, the discount and the warranty
 * terms. FormShow loads everything and puts the order row in edit state, and adding, deleting,
 * saving and closing test that state to know whether there is an order to work on. Item changes
 * stay in the cached tbItens, while the boxes and lists of the tabs reach tbOS only in WriteOrder,
 * which Save calls inside its transaction. After a change to the items the totals are summed again
 * from the item rows, and leaving a changed discount box spreads the discount over those rows.
 * Closing without saving asks first and then drops both sets of changes.
 */
#include "services/orders/CadServicoOSU.h"

#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "people/CadClientesU.h"
#include "people/PeopleCommon.h"
#include "platform/data/ControlsStill.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "services/orders/CadAbrirOSRules.h"
#include "services/orders/CadItensOSU.h"
#include "services/orders/CadServicoOSRules.h"
#include "services/orders/OSControls.h"
#include "services/orders/OSRules.h"

namespace S = CadServicoOSRules;
using rtl::Currency;

namespace {
const QString kEditDate = QStringLiteral("dd/mm/yyyy");


// Dots are dropped as thousands marks before the text is parsed, so 1.000 reads as 1000. Text that
// does not parse gives 0.
double ReadPercent(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    return rtl::StrToCurrDef(t, Currency()).ToDouble();
}

// An empty box becomes a typed null, so the column is stored as NULL and not as an empty string.
QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }
} // namespace

// Builds the datasets, the widgets and their handlers but opens no query; FormShow does that, once
// OrderNumber is known. Without the main data module the price permission, the discount limit, the
// settings and the line of business keep their initial values.
TCadServicoOSF::TCadServicoOSF(QWidget* owner, TDatabase* db) : TForm(owner), db_(PeopleCommon::DatabaseOr(db))
{
    setObjectName(QStringLiteral("CadServicoOSF"));
    SetCaption(QStringLiteral("Alterar O.S."));
    SetKeyPreview(true);
    if (dadosF) {
        MaxDiscount = dadosF->MaxDiscount;
        Settings = dadosF->tbconfiguracoes;
        // Only an explicit N takes away the right to change prices; an empty or different value
        // leaves it granted. The row is read only when the user query is open and has one.
        if (dadosF->qryUsuarios && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty())
            MayChangePrice = dadosF->qryUsuarios->FieldByName(QStringLiteral("ALTERAR_VL_PRODUTO"))->AsString() !=
                             QLatin1String("N");
        if (dadosF->qryEmpresa && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
            LineOfBusiness = dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString();
    }
    tbOS = new TQuery(db_);
    tbOS->SQL.SetText(QStringLiteral("select * from os where nr_os=:pOS"));
    tbOS->RequestLive = true;
    tbItens = new TQuery(db_);
    tbItens->SQL.SetText(QStringLiteral("select * from ositem where nr_os=:pOS order by nr_os, nr_ositem"));
    tbItens->RequestLive = true;
    // Inserts, edits and deletes of items stay in memory until Save applies them. tbOS has no such
    // cache, so its Post writes to the database directly and belongs inside the transaction of
    // Save.
    tbItens->SetCachedUpdates(true);
    dsItens = new TDataSource(tbItens);

    using OSControls::Edit, OSControls::Label, OSControls::List;
    // Places the memo 18 pixels below the y it is given, so a label made with the same coordinates
    // sits above it.
    auto memo = [](QWidget* parent, const char* name, int x, int y, int w, int h) {
        return OSControls::Memo(parent, name, x, y + 18, w, h);
    };

    PageControl1 = new TPageControl(this);
    PageControl1->SetBounds(8, 8, 784, 400);
    tsServicos = OSControls::Page(PageControl1, QStringLiteral("Serviços"));
    tsDados = OSControls::Page(PageControl1, QStringLiteral("Dados Iniciais"));
    tsDefeito = OSControls::Page(PageControl1, QStringLiteral("Defeito Informado"));
    tsGarantia = OSControls::Page(PageControl1, QStringLiteral("Garantia"));
    tsObservacoes = OSControls::Page(PageControl1, QStringLiteral("Observações"));

    grdItens = OSControls::Grid(tsServicos, "grdItens", dsItens, 6, 6, 764, 330);
    const struct {
        const char *field, *title;
        int width;
    } columns[] = {{"NR_OSITEM", "Item", 40},  {"TIPO_SERVICO", "Tipo", 100}, {"DESCRICAO", "Descrição", 250},
                   {"QUANTIDADE", "Qtde", 60}, {"VL_UNIT", "Vlr. Unit", 80},  {"DESCONTO", "Desconto", 70},
                   {"VALOR", "Valor", 90}};
    for (const auto& c : columns) grdItens->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
    PopupMenu1 = new TPopupMenu(grdItens);
    miIncluir = PopupMenu1->Add(QStringLiteral("&Incluir Item (F2)"));
    miAlterar = PopupMenu1->Add(QStringLiteral("&Alterar Item"));
    miExcluir = PopupMenu1->Add(QStringLiteral("&Excluir Item (Delete)"));
    grdItens->SetPopupMenu(PopupMenu1);
    lblContador = Label(tsServicos, QString(), 6, 342, 200);

    Label(tsDados, QStringLiteral("Nº O.S."), 6, 6, 80);
    edtNrOS = Edit(tsDados, "edtNrOS", 6, 6, 80);
    edtNrOS->SetMaxLength(9);
    Label(tsDados, QStringLiteral("Dt. Pronto"), 96, 6, 110);
    edtDtPronto = Edit(tsDados, "edtDtPronto", 96, 6, 110);
    Label(tsDados, QStringLiteral("Cliente*"), 216, 6, 300);
    cbCliente = List(tsDados, "cbCliente", 216, 6, 250);
    btnNovoCliente = OSControls::Button(tsDados, "btnNovoCliente", QStringLiteral("No&vo"), 470, 23, 60);
    Label(tsDados, QStringLiteral("Departamento*"), 540, 6, 160);
    cbDepartamento = List(tsDados, "cbDepartamento", 540, 6, 160);
    btnNovoDepartamento = OSControls::Button(tsDados, "btnNovoDepartamento", QStringLiteral("N&ovo"), 704, 23, 60);
    lblFrota = Label(tsDados, QStringLiteral("Frota do Cliente"), 6, 54, 300);
    cbFrota = List(tsDados, "cbFrota", 6, 54, 560);
    btnNovoFrota = OSControls::Button(tsDados, "btnNovoFrota", QStringLiteral("&Novo"), 570, 71, 60);
    lblAparelho = Label(tsDados, QString(), 6, 102, 250);
    edtAparelho = Edit(tsDados, "edtAparelho", 6, 102, 250);
    lblMarca = Label(tsDados, QString(), 266, 102, 180);
    edtMarca = Edit(tsDados, "edtMarca", 266, 102, 180);
    lblModelo = Label(tsDados, QString(), 456, 102, 150);
    edtModelo = Edit(tsDados, "edtModelo", 456, 102, 150);
    lblAnoChassis = Label(tsDados, QString(), 616, 102, 150);
    edtAnoChassis = Edit(tsDados, "edtAnoChassis", 616, 102, 150);
    lblNrSerie = Label(tsDados, QString(), 6, 150, 250);
    edtNrSerie = Edit(tsDados, "edtNrSerie", 6, 150, 250);
    lblPatrimonio = Label(tsDados, QString(), 266, 150, 180);
    edtPatrimonio = Edit(tsDados, "edtPatrimonio", 266, 150, 180);
    lblAcessorios = Label(tsDados, QString(), 6, 198, 500);
    mmAcessorios = memo(tsDados, "mmAcessorios", 6, 198, 760, 120);
    Label(tsDefeito, QStringLiteral("Defeito Informado"), 6, 6, 300);
    mmDefeito = memo(tsDefeito, "mmDefeito", 6, 6, 760, 320);
    Label(tsGarantia, QStringLiteral("Tempo"), 6, 6, 80);
    edtGarantia = Edit(tsGarantia, "edtGarantia", 6, 6, 80);
    Label(tsGarantia, QStringLiteral("Unidade"), 96, 6, 150);
    cbUnidadeGarantia = List(tsGarantia, "cbUnidadeGarantia", 96, 6, 150);
    cbUnidadeGarantia->Items().AddStrings(S::WarrantyUnits());
    Label(tsGarantia, QStringLiteral("Observações da garantia"), 6, 54, 300);
    mmObsGarantia = memo(tsGarantia, "mmObsGarantia", 6, 54, 760, 220);
    btnGarantiaPadrao = OSControls::Button(tsGarantia, "btnGarantiaPadrao",
                                           QStringLiteral("Gravar como padrão p/ todas O.S."), 6, 304, 300);
    btnGarantiaPadrao->SetEnabled(false);
    Label(tsObservacoes, QStringLiteral("Observações"), 6, 6, 300);
    mmObservacoes = memo(tsObservacoes, "mmObservacoes", 6, 6, 760, 150);
    Label(tsObservacoes, QStringLiteral("Laudo Final"), 6, 180, 300);
    mmLaudo = memo(tsObservacoes, "mmLaudo", 6, 180, 760, 150);

    Label(this, QStringLiteral("Total Bruto:"), 8, 416, 110);
    edtTotalBruto = Edit(this, "edtTotalBruto", 8, 416, 110);
    Label(this, QStringLiteral("Desconto da Geral  Em %:"), 128, 416, 150);
    edtPcDesconto = Edit(this, "edtPcDesconto", 128, 416, 80);
    Label(this, QStringLiteral("Em R$:"), 288, 416, 100);
    edtVlDesconto = Edit(this, "edtVlDesconto", 288, 416, 100);
    Label(this, QStringLiteral("Desconto:"), 398, 416, 110);
    edtTotalDesconto = Edit(this, "edtTotalDesconto", 398, 416, 110);
    Label(this, QStringLiteral("Total Líq.:"), 518, 416, 120);
    edtTotal = Edit(this, "edtTotal", 518, 416, 120);
    for (TEdit* e : {edtTotalBruto, edtTotalDesconto, edtTotal}) e->SetReadOnly(true);
    btnSalvar = OSControls::Button(this, "btnSalvar", QStringLiteral("F4 - Salvar"), 470, 470, 150);
    btnSair = OSControls::Button(this, "btnSair", QStringLiteral("F3 - Sair / Cancelar"), 630, 470, 160);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnCloseQuery = [this](TObject*, bool& can) { can = CanClose(); };
    miIncluir->OnClick = [this](TObject*) { IncluirItem(); };
    miAlterar->OnClick = [this](TObject*) { AlterarItem(); };
    miExcluir->OnClick = [this](TObject*) { ExcluirItem(); };
    grdItens->OnDblClick = [this](TObject*) {
        if (tbItens->IsEmpty()) IncluirItem();
        else AlterarItem();
    };
    grdItens->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            // Zeroing the key marks it as handled, so the grid does not act on the same Delete as
            // well.
            k = 0;
            ExcluirItem();
        }
    };
    // The text at entry is kept so that leaving a box runs DescontoExit only after a real edit.
    // Without the comparison, just tabbing through a discount box would spread the order discount
    // again and overwrite the discounts given to single items.
    edtPcDesconto->OnEnter = [this](TObject*) { pcAtEntry_ = edtPcDesconto->Text(); };
    edtVlDesconto->OnEnter = [this](TObject*) { vlAtEntry_ = edtVlDesconto->Text(); };
    edtPcDesconto->OnExit = [this](TObject*) {
        if (edtPcDesconto->Text() != pcAtEntry_) DescontoExit(false);
    };
    edtVlDesconto->OnExit = [this](TObject*) {
        if (edtVlDesconto->Text() != vlAtEntry_) DescontoExit(true);
    };
    edtDtPronto->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Delete empties the whole date at once, while Backspace edits normally until the box is
        // blank. A blank date is allowed and is saved as NULL.
        if (k == VK_DELETE || (k == VK_BACK && edtDtPronto->Text().trimmed().isEmpty())) {
            edtDtPronto->Clear();
            k = 0;
        }
    };
    edtDtPronto->OnClick = [this](TObject*) { edtDtPronto->SelectAll(); };
    for (TMemo* m : {mmAcessorios, mmDefeito, mmObsGarantia, mmObservacoes, mmLaudo})
        m->OnKeyPress = [](TObject*, QChar& k) { k = CadAbrirOSRules::Capital(k); };
    // Any edit of the three warranty boxes offers the button that stores them as the default.
    // Before the order is open there is nothing to offer, hence the test on tbOS.
    auto warrantyEdited = [this](TObject*) {
        if (tbOS->Active()) btnGarantiaPadrao->SetEnabled(true);
    };
    edtGarantia->OnChange = warrantyEdited;
    cbUnidadeGarantia->OnChange = warrantyEdited;
    mmObsGarantia->OnChange = warrantyEdited;
    cbFrota->OnChange = [this](TObject*) { FleetChanged(); };
    cbFrota->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_DELETE) return;
        // The index is set by code here, so FleetChanged is called directly to unlock the
        // equipment boxes.
        cbFrota->SetItemIndex(-1);
        FleetChanged();
    };
    btnGarantiaPadrao->OnClick = [this](TObject*) { btnGarantiaPadraoClick(); };
    btnNovoCliente->OnClick = [this](TObject*) { btnNovoClienteClick(); };
    btnNovoDepartamento->OnClick = [this](TObject*) { btnNovoDepartamentoClick(); };
    btnNovoFrota->OnClick = [this](TObject*) { btnNovoFrotaClick(); };
    btnSalvar->OnClick = [this](TObject*) { btnSalvarClick(); };
    btnSair->OnClick = [this](TObject*) { btnSairClick(); };
    SetClientSize(800, 510);
    DoCreate();
}

TCadServicoOSF::~TCadServicoOSF()
{
    // The data source goes before the dataset it points at.
    delete dsItens;
    delete tbItens;
    delete tbOS;
}

// Fills the list and customers_ side by side, so a position in the list is also the position of
// its code; both must be changed together. The earlier choice is found again by code, since
// positions shift when names are added. Only active customers are listed: an order of an inactive
// one shows no selection, and WriteOrder then leaves the stored COD_CLIENTE alone.
void TCadServicoOSF::LoadCustomers()
{
    const int chosen = cbCliente->ItemIndex() >= 0 ? customers_.value(cbCliente->ItemIndex()) : 0;
    cbCliente->Items().Clear();
    customers_.clear();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("select cod_cliente, nome_razao from clientes where clientes.cli_status='ATIVO'"));
    q.SQL.Add(QStringLiteral("order by clientes.nome_razao"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        customers_ << q.Fields(0)->AsInteger();
        cbCliente->Items().Add(q.Fields(1)->AsString());
    }
    cbCliente->SetItemIndex(int(customers_.indexOf(chosen)));
}

void TCadServicoOSF::LoadDepartments()
{
    // No choice is marked by -1, which keeps a department with code 0 from being selected when
    // nothing was chosen before.
    const int chosen = cbDepartamento->ItemIndex() >= 0 ? departments_.value(cbDepartamento->ItemIndex()) : -1;
    cbDepartamento->Items().Clear();
    departments_.clear();
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral("select cod_departamento, departamento from departamentos order by departamento"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        departments_ << q.Fields(0)->AsInteger();
        cbDepartamento->Items().Add(q.Fields(1)->AsString());
    }
    cbDepartamento->SetItemIndex(int(departments_.indexOf(chosen)));
}

void TCadServicoOSF::LoadFleet(int customer)
{
    // The chosen code has to be read before fleet_ is replaced. If the new list lacks that
    // vehicle, indexOf gives -1, the selection is cleared and FleetChanged unlocks the equipment
    // boxes.
    const int chosen = cbFrota->ItemIndex() >= 0 ? fleet_.value(cbFrota->ItemIndex()) : 0;
    const OSRules::TFleet fleet = OSRules::LoadFleet(*db_, customer);
    cbFrota->Items().Clear();
    cbFrota->Items().AddStrings(fleet.Entries);
    fleet_ = fleet.Codes;
    cbFrota->SetItemIndex(int(fleet_.indexOf(chosen)));
    FleetChanged();
}

// A fleet vehicle chosen, however the choice was made, locks the order's own equipment fields;
// none unlocks them.
void TCadServicoOSF::FleetChanged()
{
    const bool chosen = cbFrota->ItemIndex() >= 0;
    for (TEdit* e : {edtAparelho, edtMarca, edtModelo, edtAnoChassis, edtNrSerie}) {
        // Clearing the boxes also means that WriteOrder stores NULL in these columns, so an order
        // linked to a fleet vehicle keeps no equipment data of its own. edtPatrimonio is left out
        // because it holds the kilometres on a vehicle order, and those belong to the order.
        if (chosen) e->Clear();
        e->SetEnabled(!chosen);
    }
}

void TCadServicoOSF::btnNovoClienteClick()
{
    if (dadosF) dadosF->SavedCustomerCode = -1;
    int saved = -1;
    {
        TCadClientesF form(nullptr, db_);
        form.ReturnMode = true;
        // The code starts at -1 so that leaving the customer screen without saving can be told
        // from a save. In that case the reload below keeps the customer chosen before; otherwise
        // the new one is selected, provided it is in the active list.
        form.SavedCustomerCode = -1;
        form.ShowModal();
        saved = form.SavedCustomerCode;
    }
    LoadCustomers();
    if (saved > 0) cbCliente->SetItemIndex(int(customers_.indexOf(saved)));
}

void TCadServicoOSF::btnNovoDepartamentoClick()
{
    {
        TcadDepartamentosF form(nullptr, db_);
        form.ShowModal();
    }
    LoadDepartments();
}

void TCadServicoOSF::btnNovoFrotaClick()
{
    {
        TCadClientesF form(nullptr, db_);
        form.ShowModal();
    }
    // The list is loaded again for the customer selected on this screen, whichever customer was
    // edited in the other one. With none selected the code passed is 0.
    const int c = cbCliente->ItemIndex();
    LoadFleet(c >= 0 ? customers_.value(c) : 0);
}

// Sets the captions from the line of business and shows the fleet controls only for vehicles.
// FormShow and WriteOrder derive the kind from LineOfBusiness in the same way, and all three have
// to agree, because edtPatrimonio stands for KILOMETRAGEM on vehicle orders and for NR_PATRIMONIO
// on the others.
void TCadServicoOSF::ApplyLineOfBusiness()
{
    const OSRules::TKind kind = OSRules::KindOf(LineOfBusiness);
    const OSRules::TCaptions c = OSRules::Captions(kind, OSRules::TScreen::Edit);
    lblAparelho->SetCaption(c.Aparelho);
    lblMarca->SetCaption(c.Marca);
    lblModelo->SetCaption(c.Modelo);
    lblAnoChassis->SetCaption(c.AnoChassis);
    lblNrSerie->SetCaption(c.NrSerie);
    lblPatrimonio->SetCaption(c.Asset);
    lblAcessorios->SetCaption(c.Acessorios);
    const bool vehicle = kind == OSRules::TKind::Vehicle;
    lblFrota->SetVisible(vehicle);
    cbFrota->SetVisible(vehicle);
    btnNovoFrota->SetVisible(vehicle);
}

// Opens the order and fills the screen. The customer and department lists are loaded before the
// order's codes are looked up in them, and the warranty defaults go into the row before the boxes
// are read from it.
void TCadServicoOSF::FormShow(TObject*)
{
    tbOS->ParamByName(QStringLiteral("pOS")).SetAsInteger(OrderNumber);
    tbOS->Open();
    tbItens->ParamByName(QStringLiteral("pOS")).SetAsInteger(OrderNumber);
    tbItens->Open();
    for (const char* money : {"VL_UNIT", "DESCONTO", "VALOR"})
        tbItens->FieldByName(QLatin1String(money))->DisplayFormat = QStringLiteral("###,###,##0.00");
    LoadCustomers();
    LoadDepartments();
    ApplyLineOfBusiness();
    // With no such order the row stays out of edit state, so adding and deleting items do nothing
    // and the screen closes without a question.
    if (tbOS->IsEmpty()) {
        btnSalvar->SetEnabled(false);
        return;
    }
    tbOS->Edit();
    auto f = [this](const char* n) { return tbOS->FieldByName(QLatin1String(n)); };
    const S::TWarranty w = S::LoadWarranty(*db_);
    // Each default fills only its own missing value: an order with a warranty note but no time
    // keeps the note and takes just the time. The defaults go into the row being edited, so they
    // are stored only if the order is saved.
    if (w.Found) {
        if (f("OBS_GARANTIA")->AsString().isEmpty()) f("OBS_GARANTIA")->SetAsString(w.Obs);
        if (f("GARANTIA")->IsNull()) f("GARANTIA")->SetAsInteger(w.Tempo);
        if (f("UNIDADE_GARANTIA")->AsString().isEmpty()) f("UNIDADE_GARANTIA")->SetAsString(w.Unidade);
    }
    edtNrOS->SetText(QString::number(OrderNumber));
    // The box starts at today's date and not at the stored DT_PRONTO, so saving without touching
    // it writes today.
    edtDtPronto->SetText(rtl::FormatDateTime(kEditDate, rtl::Date()));
    cbCliente->SetItemIndex(int(customers_.indexOf(f("COD_CLIENTE")->AsInteger())));
    cbDepartamento->SetItemIndex(int(departments_.indexOf(f("COD_DEPARTAMENTO")->AsInteger())));
    const bool vehicle = OSRules::KindOf(LineOfBusiness) == OSRules::TKind::Vehicle;
    edtAparelho->SetText(f("APARELHO")->AsString());
    edtMarca->SetText(f("MARCA")->AsString());
    edtModelo->SetText(f("MODELO")->AsString());
    edtAnoChassis->SetText(f("OS_ANO_CHASSIS")->AsString());
    edtNrSerie->SetText(f("NR_SERIE")->AsString());
    edtPatrimonio->SetText(vehicle ? f("KILOMETRAGEM")->AsString() : f("NR_PATRIMONIO")->AsString());
    mmAcessorios->SetText(f("ACESSORIOS")->AsString());
    mmDefeito->SetText(f("DEFEITO_INFORMADO")->AsString());
    edtGarantia->SetText(f("GARANTIA")->IsNull() ? QString() : f("GARANTIA")->AsString());
    cbUnidadeGarantia->SetItemIndex(int(S::WarrantyUnits().indexOf(f("UNIDADE_GARANTIA")->AsString())));
    mmObsGarantia->SetText(f("OBS_GARANTIA")->AsString());
    mmObservacoes->SetText(f("OBSERVACOES")->AsString());
    mmLaudo->SetText(f("LAUDO_FINAL")->AsString());
    if (vehicle) {
        // LoadFleet has to run first, because the vehicle's position is looked up in fleet_. The
        // second FleetChanged comes after the equipment boxes were filled, and for an order with a
        // listed vehicle it empties and locks them.
        LoadFleet(f("COD_CLIENTE")->AsInteger());
        cbFrota->SetItemIndex(int(fleet_.indexOf(f("FROTA_CODIGO")->AsInteger())));
        FleetChanged();
    }
    edtPcDesconto->SetText(rtl::FormatFloat(QStringLiteral("0.00"), f("PC_DESCONTO")->AsFloat()));
    edtVlDesconto->SetText(OSRules::MoneyText(Currency(f("VL_DESCONTO")->AsFloat())));
    // Filling the warranty boxes above can fire their change handler while tbOS is already open,
    // so the button is disabled again once loading is done.
    btnGarantiaPadrao->SetEnabled(false);
    // One counter serves both IncluirItem and the items screen, so new item numbers come from a
    // single sequence.
    counter_ = CadItensOSRules::TItemCounter::ForOrder(*db_, OrderNumber);
    ItemsChanged();
    Totais();
    PageControl1->SetActivePage(tsServicos);
    edtDtPronto->SetFocus();
}

void TCadServicoOSF::ItemsChanged()
{
    // The order number can be changed only while there are no items, because every item row
    // carries its own NR_OS, which would no longer match.
    edtNrOS->SetEnabled(tbItens->IsEmpty());
    lblContador->SetCaption(QStringLiteral("Itens: ") + QString::number(tbItens->RecordCount()));
}

// Sums the item rows and puts the result in both the order row and the read-only boxes. The fields
// can be set only while tbOS is in edit state, which FormShow sets up. It walks tbItens, so no
// item may be half edited when it is called.
void TCadServicoOSF::Totais()
{
    Currency bruto, desconto, total;
    if (tbItens->Active()) {
        // The current row is remembered and restored, so the user's place in the grid survives the
        // walk. An empty set has no row to return to.
        const int at = tbItens->RecNo();
        const TControlsStill still(*tbItens);
        for (tbItens->First(); !tbItens->Eof(); tbItens->Next()) {
            total += Currency(tbItens->FieldByName(QStringLiteral("VALOR"))->AsFloat());
            bruto += Currency(tbItens->FieldByName(QStringLiteral("VL_BRUTO"))->AsFloat());
            desconto += Currency(tbItens->FieldByName(QStringLiteral("DESCONTO"))->AsFloat());
        }
        if (at > 0) tbItens->SetRecNo(at);
    }
    if (tbOS->Active() && !tbOS->IsEmpty()) {
        tbOS->FieldByName(QStringLiteral("TOTAL"))->SetAsFloat(total.ToDouble());
        tbOS->FieldByName(QStringLiteral("TOTAL_BRUTO"))->SetAsFloat(bruto.ToDouble());
        tbOS->FieldByName(QStringLiteral("TOTAL_DESCONTO"))->SetAsFloat(desconto.ToDouble());
    }
    edtTotalBruto->SetText(OSRules::MoneyText(bruto));
    edtTotalDesconto->SetText(OSRules::MoneyText(desconto));
    edtTotal->SetText(OSRules::MoneyText(total));
}

// Expects tbItens to be in insert or edit state already, as IncluirItem and AlterarItem leave it.
// The screen works on that same dataset through dsItens and can save several new items in one
// visit, so the totals are computed once, after it closes.
void TCadServicoOSF::OpenItemsScreen(bool newItem)
{
    TCadItensOSF f(this, dsItens, db_);
    f.OrderNumber = edtNrOS->Text().toInt();
    f.Counter = &counter_;
    f.OrderEmployee = tbOS->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
    f.NewItem = newItem;
    f.MayChangePrice = MayChangePrice;
    f.MaxDiscount = MaxDiscount;
    if (Settings) f.Settings = Settings;
    f.ShowModal();
    // Moving off a row that is being edited would post it, so one left over from the screen is
    // cancelled before Totais walks the set.
    if (tbItens->State() != dsBrowse) tbItens->Cancel();
    ItemsChanged();
    Totais();
    grdItens->SetFocus();
}

void TCadServicoOSF::IncluirItem()
{
    if (!tbOS->Active() || tbOS->State() == dsBrowse) return;
    const CadItensOSRules::TItem it =
        CadItensOSRules::NewItem(tbOS->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger());
    tbItens->Append();
    // The number comes from the box and not from OrderNumber, so a changed order number reaches
    // its items. If order 120 is renumbered to 150 and an item is added, the item gets 150, the
    // box locks, and Save checks and stores that same 150.
    tbItens->FieldByName(QStringLiteral("NR_OS"))->SetAsInteger(edtNrOS->Text().toInt());
    // The number is used up even if the user cancels the item; nothing here gives it back, so gaps
    // can occur.
    tbItens->FieldByName(QStringLiteral("NR_OSITEM"))->SetAsInteger(counter_.Next());
    tbItens->FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(it.Quantidade);
    tbItens->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(0);
    tbItens->FieldByName(QStringLiteral("TIPO_COBRANCA"))->SetAsString(CadItensOSRules::kPorServico);
    // Without an employee the column stays NULL, so no item refers to code 0.
    if (it.CodFuncionario > 0) tbItens->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->SetAsInteger(it.CodFuncionario);
    OpenItemsScreen(true);
}

void TCadServicoOSF::AlterarItem()
{
    if (tbItens->IsEmpty()) return;
    tbItens->Edit();
    OpenItemsScreen(false);
}

void TCadServicoOSF::ExcluirItem()
{
    if (!tbOS->Active() || tbOS->State() == dsBrowse || tbItens->IsEmpty()) return;
    if (MessageDlg(S::DeleteItemQuestion(), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // The row leaves only the cached set here; the database keeps it until the order is saved, and
    // leaving without saving brings it back.
    tbItens->Delete();
    ItemsChanged();
    Totais();
    // The order discount keeps its money amount and is spread again over the remaining items. With
    // 30.00 off 300.00, deleting an item of 100.00 raises the percentage from 10 to 15, which can
    // pass MaxDiscount and ask for the supervisor.
    if (Currency(tbOS->FieldByName(QStringLiteral("VL_DESCONTO"))->AsFloat()) > Currency()) {
        moneyMode_ = true;
        DescontoExit(true);
    }
}

// Applies the order discount from the boxes; money tells which box leads. The sequence is fresh
// totals, the other box derived, the limit checked, the items rewritten, then the order fields and
// totals. VL_DESCONTO and PC_DESCONTO are written near the end, so until then they still hold the
// last accepted discount, and a refusal can show it again.
void TCadServicoOSF::DescontoExit(bool money)
{
    moneyMode_ = money;
    // Brings TOTAL_BRUTO up to date before the percentage is derived from it.
    Totais();
    const Currency bruto = Currency(tbOS->FieldByName(QStringLiteral("TOTAL_BRUTO"))->AsFloat());
    S::TOrderDiscount d{OSRules::ReadMoney(edtVlDesconto->Text()), ReadPercent(edtPcDesconto->Text())};
    d = S::FromBox(d, moneyMode_, bruto);
    auto show = [this](const S::TOrderDiscount& x) {
        edtPcDesconto->SetText(rtl::FormatFloat(QStringLiteral("0.00"), x.Percent));
        edtVlDesconto->SetText(OSRules::MoneyText(x.Valor));
        // The entry texts follow what is written here by code, so a value merely reformatted is
        // not later taken for an edit by the user.
        pcAtEntry_ = edtPcDesconto->Text();
        vlAtEntry_ = edtVlDesconto->Text();
    };
    // The password is asked for only above the limit, and a true result means it was refused. With
    // a limit of 10, a discount of 30.00 on 200.00 is 15 percent and asks, while 20.00 is exactly
    // 10 and passes.
    if (Currency(d.Percent) > MaxDiscount &&
        ExecutaSenhaTeclado(QStringLiteral("SUPERVISOR"), QStringLiteral("DESCONTO EXCEDIDO"), Currency(d.Percent))) {
        // Refused: items and totals stay as they were.
        show({Currency(tbOS->FieldByName(QStringLiteral("VL_DESCONTO"))->AsFloat()),
              tbOS->FieldByName(QStringLiteral("PC_DESCONTO"))->AsFloat()});
        if (d.Valor > Currency()) edtVlDesconto->SetFocus();
        else edtPcDesconto->SetFocus();
        return;
    }
    {
        // Spread needs all items at once, so they are copied out in row order, changed in memory
        // and written back by position. The order of the rows must not change between the two
        // passes, or a discount would land on the wrong item.
        std::vector<S::TItemValues> items;
        const int at = tbItens->RecNo();
        const TControlsStill still(*tbItens);
        for (tbItens->First(); !tbItens->Eof(); tbItens->Next()) {
            S::TItemValues v;
            v.VlUnit = Currency(tbItens->FieldByName(QStringLiteral("VL_UNIT"))->AsFloat());
            v.Quantidade = tbItens->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
            v.VlBruto = Currency(tbItens->FieldByName(QStringLiteral("VL_BRUTO"))->AsFloat());
            v.Desconto = Currency(tbItens->FieldByName(QStringLiteral("DESCONTO"))->AsFloat());
            v.Valor = v.VlVendido = Currency(tbItens->FieldByName(QStringLiteral("VALOR"))->AsFloat());
            v.Minimo =
                CadItensOSRules::MinimumPriceOf(*db_, tbItens->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger());
            items.push_back(v);
        }
        if (bruto > Currency()) {
            // Spread lowers d by what the minimum prices refuse, so the fields and boxes below get
            // the discount actually given. Take 30.00 off two items of 100.00, one with a minimum
            // of 90.00: that one takes 10.00, the other 15.00, and the order ends with 25.00 and
            // 12.50 percent.
            S::Spread(d, items, bruto);
            size_t i = 0;
            for (tbItens->First(); !tbItens->Eof(); tbItens->Next(), ++i) {
                tbItens->Edit();
                tbItens->FieldByName(QStringLiteral("DESCONTO"))->SetAsFloat(items[i].Desconto.ToDouble());
                tbItens->FieldByName(QStringLiteral("VL_VENDIDO"))->SetAsFloat(items[i].VlVendido.ToDouble());
                tbItens->FieldByName(QStringLiteral("VALOR"))->SetAsFloat(items[i].Valor.ToDouble());
                tbItens->Post();
            }
        }
        if (at > 0) tbItens->SetRecNo(at);
    }
    tbOS->FieldByName(QStringLiteral("VL_DESCONTO"))->SetAsFloat(d.Valor.ToDouble());
    tbOS->FieldByName(QStringLiteral("PC_DESCONTO"))->SetAsFloat(d.Percent);
    show(d);
    // Summed again because the item discounts have just changed; the first call saw the old ones.
    Totais();
}

void TCadServicoOSF::btnGarantiaPadraoClick()
{
    const QString tempo = edtGarantia->Text().trimmed();
    // This is written at once in its own transaction, so leaving the order without saving does not
    // undo it. An empty time is passed as an invalid variant and ends up as NULL.
    S::StoreWarranty(*db_, mmObsGarantia->Text(), tempo.isEmpty() ? QVariant() : QVariant(tempo.toInt()),
                     cbUnidadeGarantia->Text());
    btnGarantiaPadrao->SetEnabled(false);
}

// Copies the boxes into the order row and posts it. Save calls it after the number check and
// before the items are applied, all in one transaction. It reports no bad input itself, so
// btnSalvarClick has to check the date and the kilometres first.
void TCadServicoOSF::WriteOrder()
{
    auto f = [this](const char* n) { return tbOS->FieldByName(QLatin1String(n)); };
    const int number = edtNrOS->Text().toInt();
    if (number != OrderNumber) f("NR_OS")->SetAsInteger(number);
    rtl::TDateTime pronto = 0;
    // btnSalvarClick refused a text that does not read; an empty box clears the date.
    if (rtl::TryStrToDate(edtDtPronto->Text().trimmed(), pronto)) f("DT_PRONTO")->SetAsDateTime(pronto);
    else f("DT_PRONTO")->Clear();
    const int c = cbCliente->ItemIndex();
    // Without a selection the stored code stays, which protects the customer of an order whose
    // customer is not in the active list. The department below works the same way.
    if (c >= 0) f("COD_CLIENTE")->SetAsInteger(customers_[c]);
    const int d = cbDepartamento->ItemIndex();
    if (d >= 0) f("COD_DEPARTAMENTO")->SetAsInteger(departments_[d]);
    const bool vehicle = OSRules::KindOf(LineOfBusiness) == OSRules::TKind::Vehicle;
    const int fr = cbFrota->ItemIndex();
    // Unlike the customer, a missing choice is written as NULL here, because having no fleet
    // vehicle is a valid state.
    if (vehicle && fr >= 0) f("FROTA_CODIGO")->SetAsInteger(fleet_[fr]);
    else f("FROTA_CODIGO")->Clear();
    f("APARELHO")->SetValue(TextOrNull(edtAparelho->Text()));
    f("MARCA")->SetValue(TextOrNull(edtMarca->Text()));
    f("MODELO")->SetValue(TextOrNull(edtModelo->Text()));
    f("OS_ANO_CHASSIS")->SetValue(TextOrNull(edtAnoChassis->Text()));
    f("NR_SERIE")->SetValue(TextOrNull(edtNrSerie->Text()));
    if (vehicle) {
        // btnSalvarClick refused a text that does not read.
        f("KILOMETRAGEM")->SetValue(OSRules::TypedKilometres(edtPatrimonio->Text()).value_or(QVariant()));
    } else {
        f("NR_PATRIMONIO")->SetValue(TextOrNull(edtPatrimonio->Text()));
    }
    f("ACESSORIOS")->SetAsString(mmAcessorios->Text());
    f("DEFEITO_INFORMADO")->SetAsString(mmDefeito->Text());
    const QString tempo = edtGarantia->Text().trimmed();
    if (tempo.isEmpty()) f("GARANTIA")->Clear();
    else f("GARANTIA")->SetAsInteger(tempo.toInt());
    f("UNIDADE_GARANTIA")->SetValue(TextOrNull(cbUnidadeGarantia->Text()));
    f("OBS_GARANTIA")->SetAsString(mmObsGarantia->Text());
    f("OBSERVACOES")->SetAsString(mmObservacoes->Text());
    f("LAUDO_FINAL")->SetAsString(mmLaudo->Text());
    tbOS->Post();
}

// Checks the input, saves and closes. Both checks come before Save so that the user is taken to
// the faulty box while nothing has been written and the row is still in edit state.
void TCadServicoOSF::btnSalvarClick()
{
    if (!tbOS->Active() || tbOS->State() == dsBrowse) return;
    if (OSRules::KindOf(LineOfBusiness) == OSRules::TKind::Vehicle &&
        !OSRules::TypedKilometres(edtPatrimonio->Text())) {
        MessageDlg(OSRules::kInvalidKilometres, mtInformation, {mbOK});
        PageControl1->SetActivePage(tsDados);
        edtPatrimonio->SetFocus();
        return;
    }
    rtl::TDateTime pronto = 0;
    if (!edtDtPronto->Text().trimmed().isEmpty() && !rtl::TryStrToDate(edtDtPronto->Text().trimmed(), pronto)) {
        MessageDlg(OSRules::kInvalidReadyDate, mtInformation, {mbOK});
        PageControl1->SetActivePage(tsDados);
        edtDtPronto->SetFocus();
        return;
    }
    // Text that is not a number reads as 0, which NumberRefusal turns down unless the order
    // already has that number.
    const int number = edtNrOS->Text().toInt();
    Totais();
    try {
        S::Save(
            *db_, OrderNumber, number, [this] { WriteOrder(); }, tbItens);
    } catch (const rtl::Exception& e) {
        // If the fault came after WriteOrder had posted, the row is back in browse state, which
        // the rest of the screen takes to mean that there is nothing to edit. Edit reopens it so
        // that the user can correct the problem and save again.
        if (tbOS->State() == dsBrowse) tbOS->Edit();
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    } catch (const std::exception& e) {
        if (tbOS->State() == dsBrowse) tbOS->Edit();
        MessageDlg(QStringLiteral("Não foi possível salvar a O.S.: ") + QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    Saved = true;
    SavedNumber = number;
    MessageDlg(S::SavedMessage(), mtInformation, {mbOK});
    btnSalvar->SetEnabled(false);
    btnSair->SetEnabled(false);
    // Lets CanClose pass without its question. The buttons are disabled first, so F3 and F4, which
    // test them, cannot start another save or close.
    saving_ = true;
    Close();
}

// Decides whether the form may close. FormShow puts the row in edit state, so the question comes
// even if nothing was changed. On yes, the order row and the cached item changes are both dropped;
// on no, everything stays as it was.
bool TCadServicoOSF::CanClose()
{
    if (saving_ || !tbOS->Active() || tbOS->State() == dsBrowse) return true;
    if (MessageDlg(S::LeaveQuestion(), mtConfirmation, {mbYes, mbNo}) != mrYes) return false;
    tbOS->Cancel();
    tbItens->CancelUpdates();
    return true;
}

void TCadServicoOSF::btnSairClick() { Close(); }

void TCadServicoOSF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_TAB && Shift.Contains(ssCtrl)) {
        Key = 0;
        const int n = PageControl1->PageCount();
        // Going back is done by adding one less than the page count, which keeps the index from
        // turning negative: with five pages, page 0 gives (0 + 4) % 5 = 4, the last one.
        const int step = Shift.Contains(ssShift) ? n - 1 : 1;
        PageControl1->SetActivePageIndex((PageControl1->ActivePageIndex() + step) % n);
        return;
    }
    switch (Key) {
    case VK_F2:
        Key = 0;
        IncluirItem();
        break;
    case VK_F4:
        // Alt+F4 is left alone, so it still closes the window and goes through CanClose.
        if (!Shift.Contains(ssAlt)) {
            Key = 0;
            // A shortcut does not pass through the button, so its enabled state is tested here;
            // otherwise F4 could save when no order was found.
            if (btnSalvar->Enabled()) btnSalvarClick();
        }
        break;
    case VK_F3:
        Key = 0;
        if (btnSair->Enabled()) btnSairClick();
        break;
    default: break;
    }
}
