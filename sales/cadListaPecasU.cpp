/*
 * Enters the pieces of one sale line in a quick loop. The form holds no data of its own: reads and
 * writes go through sale_, which may be null and is tested before use. btnNovoClick starts an
 * entry; btnSalvarClick checks and stores it and goes straight back to btnNovoClick. A pending
 * entry is dropped through CancelaPendente when, for instance, the grid is entered, a new entry
 * begins or the form closes. In the other direction the screen fills the two edits through the
 * callback given to WatchPieces.
 */
#include "sales/cadListaPecasU.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SaleScreen.h"

TcadListaPecasF* cadListaPecasF = nullptr;

namespace {

// Five buttons 110 wide at steps of 116 leave gaps of 6; the last starts at 476 and ends at 586,
// inside the client width of 600.
TButton* PecButton(TForm* form, const char* name, const QString& caption, int x)
{
    auto* b = new TButton(form);
    b->SetName(QLatin1String(name));
    b->SetCaption(caption);
    b->SetBounds(x, 420, 110, 40);
    return b;
}

} // namespace

TcadListaPecasF::TcadListaPecasF(QWidget* owner, TcadVendaF* sale) : TForm(owner), sale_(SaleScreen::Of(sale))
{
    setObjectName(QStringLiteral("cadListaPecasF"));
    SetCaption(QStringLiteral("Lista de Peças"));
    SetClientSize(600, 472);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Quantidade*"));
    Label1->SetBounds(12, 8, 100, 18);
    edtQuantidade = new TEdit(this);
    edtQuantidade->SetName(QStringLiteral("edtQuantidade"));
    edtQuantidade->SetAlignment(taRightJustify);
    edtQuantidade->SetBounds(12, 28, 100, 26);
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Descrição*"));
    Label2->SetBounds(124, 8, 300, 18);
    edtDescricao = new TEdit(this);
    edtDescricao->SetName(QStringLiteral("edtDescricao"));
    edtDescricao->SetCharCase(ecUpperCase);
    edtDescricao->SetMaxLength(60);
    edtDescricao->SetBounds(124, 28, 464, 26);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(12, 64, 576, 310);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions(suiDBGrid1->Options() | dgRowSelect);
    if (sale_) suiDBGrid1->SetDataSource(sale_->PiecesSource());
    suiDBGrid1->AddColumn(QStringLiteral("ROUPAS_QTDE"), QStringLiteral("Quantidade"), 100);
    suiDBGrid1->AddColumn(QStringLiteral("ROUPAS_DESCRICAO"), QStringLiteral("Descrição"), 440);
    lblTotal = new TLabel(this);
    lblTotal->SetName(QStringLiteral("lblTotal"));
    lblTotal->SetCaption(QStringLiteral("Total Peças: 00"));
    lblTotal->SetBounds(12, 384, 300, 22);
    btnNovo = PecButton(this, "btnNovo", QStringLiteral("F2 - Novo"), 12);
    btnAlterar = PecButton(this, "btnAlterar", QStringLiteral("F3 - Alterar"), 128);
    btnAlterar->SetEnabled(false);
    btnSalvar = PecButton(this, "btnSalvar", QStringLiteral("F4 - Salvar"), 244);
    btnCancelar = PecButton(this, "btnCancelar", QStringLiteral("F5 - Cancelar"), 360);
    btnExcluir = PecButton(this, "btnExcluir", QStringLiteral("F6 - Excluir"), 476);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    // Enter in the description stores the piece, and since a save begins the next entry, a whole
    // list can be typed without the mouse.
    edtDescricao->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        btnSalvarClick(nullptr);
    };
    suiDBGrid1->OnEnter = [this](TObject*) { CancelaPendente(); };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
    };
    // The callback holds this form's address, so the destructor has to take it back.
    if (sale_)
        sale_->WatchPieces([this](const QString& description, const QString& quantity) {
            edtDescricao->SetText(description);
            edtQuantidade->SetText(quantity);
        });
    DoCreate();
}

// Grid and callback are released while sale_ and the controls still exist. A callback left behind
// in a screen that outlives this form would write into deleted edits.
TcadListaPecasF::~TcadListaPecasF()
{
    suiDBGrid1->SetDataSource(nullptr);
    if (sale_) sale_->WatchPieces(nullptr);
}

void TcadListaPecasF::CancelaPendente()
{
    if (sale_) sale_->DropPieceEdit();
}

int TcadListaPecasF::TotalPecas()
{
    const int total = sale_ ? sale_->PiecesTotal() : 0;
    // The format pads to two digits: 0 shows as 00, 7 as 07, and 125 stays 125.
    lblTotal->SetCaption(QStringLiteral("Total Peças: ") + rtl::FormatFloat(QStringLiteral("00"), total));
    return total;
}

void TcadListaPecasF::FormShow(TObject*)
{
    // The pieces must be open before btnNovoClick, which sums them and adds an entry.
    if (sale_) sale_->OpenPieces();
    btnNovoClick(nullptr);
}

void TcadListaPecasF::FormClose(TObject*, TCloseAction&) { CancelaPendente(); }

// Alt+F4 returns before the key is cleared, so the window still receives it. The other keys
// handled here are consumed.
void TcadListaPecasF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_F2: btnNovoClick(nullptr); break;
    case VK_F4:
        if (Shift.Contains(ssAlt)) return;
        btnSalvarClick(nullptr);
        break;
    case VK_F5: btnCancelarClick(nullptr); break;
    case VK_F6: btnExcluirClick(nullptr); break;
    default: return;
    }
    Key = 0;
}

void TcadListaPecasF::btnNovoClick(TObject*)
{
    if (!sale_) return;
    // The order matters: the old entry is dropped before the sum is taken, and the edits are set
    // after NewPiece so that their starting values win over anything the callback may have
    // written.
    CancelaPendente();
    TotalPecas();
    sale_->NewPiece();
    edtDescricao->Clear();
    edtQuantidade->SetText(QStringLiteral("1"));
    if (edtQuantidade->CanFocus()) edtQuantidade->SetFocus();
}

void TcadListaPecasF::btnSalvarClick(TObject*)
{
    if (!sale_) return;
    // Outer blanks are cut and the text is put in capitals, so " camisa " is stored as CAMISA;
    // blanks alone count as empty.
    const QString description = edtDescricao->Text().trimmed().toUpper();
    if (description.isEmpty()) {
        if (edtDescricao->CanFocus()) edtDescricao->SetFocus();
        return;
    }
    bool whole = false;
    // toInt rejects an empty text, 2,5 and numbers beyond the int range; the focus then returns to
    // the quantity and nothing is stored.
    const int quantity = edtQuantidade->Text().trimmed().toInt(&whole);
    if (!whole) {
        if (edtQuantidade->CanFocus()) edtQuantidade->SetFocus();
        return;
    }
    sale_->StorePiece(description, quantity);
    btnNovoClick(nullptr);
}

void TcadListaPecasF::btnCancelarClick(TObject*)
{
    CancelaPendente();
    if (sale_) sale_->ShowPieceAgain();
}

void TcadListaPecasF::btnExcluirClick(TObject*)
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Informação"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    // The unfinished entry goes first, so that it is not what DeletePiece meets; btnNovoClick
    // below then shows the new total.
    CancelaPendente();
    if (sale_) sale_->DeletePiece();
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK}, QStringLiteral("Informação"));
    btnNovoClick(nullptr);
}
