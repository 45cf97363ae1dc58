/*
 * Shows the alternative prices of one product in a modal grid and turns the chosen row or rows
 * into result fields that stay readable after the dialog closes. Callers fill in the inputs before
 * ShowModal, because the show handler clears old results and runs the query from them. Every way
 * of choosing ends in Escolhe, which either copies the current row or has the pricing rules work
 * out a sale line. The registry entry at the end serves two callers, and a pending product code in
 * the kiosk hand-over decides which one gets the answer.
 */
#include "pos/cadSelecionaTabelaPrecoU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PointOfSaleOpen.h"
#include "pos/cadBuscaPrecoU.h"
#include "sales/SaleItemPriceTable.h"

#include <memory>

namespace PVR = cadPrecoVendaRules;

TcadSelecionaTabelaPrecoF::TcadSelecionaTabelaPrecoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadSelecionaTabelaPrecoF"));
    SetCaption(QStringLiteral("Tabela de Preço"));
    SetClientSize(520, 340);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    qryPreco = new TQuery(db_);
    dsPreco = new TDataSource(qryPreco);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 504, 270);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    DBGrid1->SetDefaultRowHeight(26);
    DBGrid1->AddColumn(QStringLiteral("PRECO_DESCRICAO"), QStringLiteral("Descrição"), 360);
    DBGrid1->AddColumn(QStringLiteral("PRECO_VALOR"), QStringLiteral("Valor"), 110);
    DBGrid1->SetDataSource(dsPreco);
    btnSelecionar = new TButton(this);
    btnSelecionar->SetName(QStringLiteral("btnSelecionar"));
    btnSelecionar->SetCaption(QStringLiteral("&Selecionar"));
    btnSelecionar->SetBounds(392, 290, 120, 40);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    btnSelecionar->OnClick = [this](TObject*) { Escolhe(); };
    DBGrid1->OnDblClick = [this](TObject*) { Escolhe(); };
    DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    // A single click chooses only on a touch station; elsewhere it just moves the selection, and a
    // double click, Enter or the button chooses.
    DBGrid1->OnCellClick = [this](TColumn*) {
        if (TouchStation()) Escolhe();
    };
    OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        if (Key == VK_ESCAPE) {
            Key = 0;
            Close();
        }
    };
}

TcadSelecionaTabelaPrecoF::~TcadSelecionaTabelaPrecoF()
{
    // The grid belongs to the form and outlives this body, so it is detached before its data
    // source and query are deleted.
    DBGrid1->SetDataSource(nullptr);
    delete dsPreco;
    delete qryPreco;
}

// Answers an empty string when the company query is closed or lacks the column, so a comparison
// such as the one in Laundry simply fails.
QString TcadSelecionaTabelaPrecoF::Company(const char* column) const
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

bool TcadSelecionaTabelaPrecoF::TouchStation() const
{
    if (!dadosF || !dadosF->qryECF || !dadosF->qryECF->Active()) return false;
    TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_TOUCH"));
    return f && f->AsString() == QLatin1String("S");
}

bool TcadSelecionaTabelaPrecoF::Laundry() const
{
    return Company("EMPRESA_RAMOATIVIDADE") == QLatin1String("LAVANDERIA");
}

// Without a positive ProductCode the query stays closed, Escolhe then returns early, and the
// dialog can only be closed without a choice.
void TcadSelecionaTabelaPrecoF::FormShow(TObject*)
{
    Confirmed = false;
    ChosenCode = -1;
    ItemChoice.reset();
    if (dadosF) {
        // The previous setting is shared by the application, so it is kept here for FormClose to
        // put back.
        keepEnterKey_ = dadosF->KeepEnterKey;
        dadosF->KeepEnterKey = true; // Enter chooses
    }
    // A laundry marks the rows it adds up.
    if (!PickMode && Laundry()) DBGrid1->SetOptions(DBGrid1->Options() | dgMultiSelect);
    if (!ProductName.isEmpty()) DBGrid1->Columns(0)->SetTitleCaption(ProductName);
    qryPreco->Close();
    qryPreco->SQL.Clear();
    if (ProductCode > 0) {
        for (const QString& line : PVR::ChooserSql(Statement)) qryPreco->SQL.Add(line);
        qryPreco->ParamByName(QStringLiteral("pProduto")).SetAsInteger(ProductCode);
        // pBarras is bound only for the statement variants that use a barcode.
        if (PVR::UsesBarcode(Statement)) qryPreco->ParamByName(QStringLiteral("pBarras")).SetAsString(Barcode);
        qryPreco->Open();
        qryPreco->FieldByName(QStringLiteral("PRECO_VALOR"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    }
    DBGrid1->SetFocus();
}

void TcadSelecionaTabelaPrecoF::FormClose(TObject*, TCloseAction&)
{
    if (dadosF) dadosF->KeepEnterKey = keepEnterKey_;
}

void TcadSelecionaTabelaPrecoF::DBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        Escolhe();
    }
}

// Takes a zero-based index while RecNo counts from 1, so index 0 is record 1. It moves the query's
// cursor and leaves it on that row.
PVR::TPriceRow TcadSelecionaTabelaPrecoF::RowAt(int index)
{
    if (index + 1 != qryPreco->RecNo()) qryPreco->SetRecNo(index + 1);
    PVR::TPriceRow r;
    r.Codigo = qryPreco->FieldByName(QStringLiteral("PRECO_CODIGO"))->AsInteger();
    r.Descricao = qryPreco->FieldByName(QStringLiteral("PRECO_DESCRICAO"))->AsString();
    r.Valor = qryPreco->FieldByName(QStringLiteral("PRECO_VALOR"))->AsFloat();
    r.Barras = qryPreco->FieldByName(QStringLiteral("PRECO_BARRAS"))->AsString();
    return r;
}

void TcadSelecionaTabelaPrecoF::Escolhe()
{
    // With nothing to choose, no modal result is set and the dialog stays open.
    if (!qryPreco->Active() || qryPreco->IsEmpty()) return;
    if (PickMode) {
        const PVR::TPriceRow row = RowAt(qryPreco->RecNo() - 1);
        Confirmed = true;
        ChosenDescription = row.Descricao;
        ChosenPrice = rtl::Currency(row.Valor);
        ChosenCode = row.Codigo;
        SetModalResult(mrOk);
        return;
    }
    ItemMode();
    SetModalResult(mrOk);
}

void TcadSelecionaTabelaPrecoF::ItemMode()
{
    // Read before the loop, since RowAt moves the cursor. Reading the current row last also brings
    // the cursor back: with current 2 and rows 0 and 4 taken, RecNo goes 1, 5, then 3.
    const int current = qryPreco->RecNo() - 1;
    const std::vector<int> taken = PVR::RowsTaken(Laundry(), DBGrid1->SelectedRows(), current, qryPreco->RecordCount());
    std::vector<PVR::TPriceRow> rows;
    for (int i : taken) rows.push_back(RowAt(i));
    const PVR::TPriceRow here = RowAt(current);
    ItemChoice = PVR::ItemPrice(ProductName, rows, here, Company("EMPRESA_RAMOATIVIDADE"));
}

namespace cadSelecionaTabelaPreco {

TPick Run(const TPickRequest& request)
{
    // Held until Run returns; being declared before the form, it is released after the form is
    // destroyed.
    const std::shared_ptr<void> mark = PointOfSaleOpen::MarkDialog();
    TcadSelecionaTabelaPrecoF form(nullptr);
    form.PickMode = true;
    form.ProductCode = request.ProductCode;
    form.Statement = request.Statement;
    form.Barcode = request.Barcode;
    form.ProductName = request.ProductName;
    form.ShowModal();
    return {form.Confirmed, form.ChosenDescription, form.ChosenPrice, form.ChosenCode};
}

// Returns a reference to one shared function, so assigning to it changes what later callers run.
TPicker& Picker()
{
    static TPicker picker = Run;
    return picker;
}

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadSelecionaTabelaPrecoF"), [](TprincipalF&) {
        cadBuscaPrecoHooks::THandOver& h = cadBuscaPrecoHooks::HandOver();
        if (h.ProductCode > 0) {
            // The kiosk's hand-over: read once.
            TPickRequest request;
            request.ProductCode = h.ProductCode;
            request.Statement = h.Statement;
            request.Barcode = h.Barcode;
            // Cleared once the request is copied; otherwise the next opening from the sale item
            // form would be taken for the kiosk's.
            h.ProductCode = 0;
            const TPick pick = Picker() ? Picker()(request) : TPick{};
            // -1 is what tells the kiosk that nothing was chosen, as the price and description
            // below are written in either case.
            h.ChosenTable = pick.Confirmed ? pick.Code : -1;
            h.TablePrice = pick.Price.ToDouble();
            h.TableDescription = pick.Description;
            return;
        }
        // The sale item form's "F5 - Tabela Preço".
        const SaleItemPriceTable::TRequest& r = SaleItemPriceTable::Pending();
        std::optional<SaleItemPriceTable::TChoice>& choice = SaleItemPriceTable::Answer();
        // Emptied first so that closing without a choice cannot leave an earlier answer behind.
        choice.reset();
        if (const std::optional<PVR::TItemPrice> price = ChooseForItem(r.Owner, r.Product, r.ProductName)) {
            choice = SaleItemPriceTable::TChoice{price->Servico, price->VlUnit, std::nullopt, price->Sum};
            // Codigo stays unset unless the pricing rules say the choice sets it.
            if (price->SetsCodigo) choice->Codigo = price->Codigo;
        }
    });
}

std::optional<PVR::TItemPrice> ChooseForItem(QWidget* owner, int product, const QString& productName)
{
    TcadSelecionaTabelaPrecoF form(owner);
    form.ProductCode = product;
    // Without a product the name is dropped, so the first column keeps its title "Descrição".
    form.ProductName = product > 0 ? productName : QString();
    form.ShowModal();
    return form.ItemChoice;
}

} // namespace cadSelecionaTabelaPreco
