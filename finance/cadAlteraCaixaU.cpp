/*
 * Lists the movements of one shift and lets the operator exclude or change the current one. The
 * caller sets ShiftOpening and ShiftUser before the show; they enter the query at each open, so
 * Reopen is enough to refresh the list. Both buttons first pass through Authorise, which leaves
 * the consenting user's code in the shared data module, and read the list again after their work.
 */
#include "finance/cadAlteraCaixaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/cadCaixaNovoRules.h"
#include "finance/cadMovCaixaU.h"
#include "finance/cash/MovCaixaRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadAlteraCaixaF::TcadAlteraCaixaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadAlteraCaixaF"));
    SetCaption(QStringLiteral("Alterar / Excluir Entradas ou Retiradas"));
    SetClientSize(640, 400);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    Query1 = new TQuery(db_);
    Query1->SQL.Add(MovCaixaRules::ShiftMovementsSql());
    DataSource1 = new TDataSource(Query1);
    // Bound at each open and not once here, because the caller fills in the shift only after
    // construction.
    Query1->BeforeOpen = [this](TDataSet*) {
        Query1->ParamByName(QStringLiteral("pData1")).SetAsDateTime(ShiftOpening);
        Query1->ParamByName(QStringLiteral("pUsuario")).SetAsInteger(ShiftUser);
    };
    // The formats are set again after each open; a column missing from the result is skipped.
    Query1->AfterOpen = [this](TDataSet*) {
        if (TField* f = Query1->FindField(QStringLiteral("DT_CAIXA")))
            f->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn:ss");
        if (TField* f = Query1->FindField(QStringLiteral("VALOR"))) f->DisplayFormat = QStringLiteral("###,###,##0.00");
    };

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 10, 620, 330);
    suiDBGrid1->SetDataSource(DataSource1);
    suiDBGrid1->AddColumn(QStringLiteral("DT_CAIXA"), QStringLiteral("Data/Hora"), 140);
    suiDBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220);
    suiDBGrid1->AddColumn(QStringLiteral("FORMA"), QStringLiteral("Forma"), 90);
    suiDBGrid1->AddColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 80);
    suiDBGrid1->SetReadOnly(true);
    // The whole row is selected, and without dgEditing no cell editor takes the keys.
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    // Entries in blue, exits in red; a selected row in white on its colour.
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        if (TCanvas* canvas = suiDBGrid1->Canvas()) {
            // The colour comes from the query's current record, so this relies on the grid placing
            // the query on the row it is drawing. It must be set before the default drawing, which
            // uses the canvas.
            const TColor colour = CurrentIsExit() ? clRed : clBlue;
            if (state & gdSelected) {
                canvas->Brush().SetColor(colour);
                canvas->Font().SetColor(clWhite);
            } else {
                canvas->Font().SetColor(colour);
            }
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    // Delete takes the same path as the "Excluir" button, with its consent and its question.
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            FlatButton1Click(s);
        }
    };

    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TSpeedButton>(this, name, caption, {left, 350, 150, 36});
    };
    FlatButton1 = button(QStringLiteral("FlatButton1"), QStringLiteral("Excluir"), 10);
    FlatButton2 = button(QStringLiteral("FlatButton2"), QStringLiteral("Alterar"), 170);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    DoCreate();
}

TcadAlteraCaixaF::~TcadAlteraCaixaF()
{
    // The form is not given as owner of either object, so both are freed here, the data source
    // before the query it was built on.
    delete DataSource1;
    delete Query1;
}

void TcadAlteraCaixaF::FormShow(TObject*)
{
    // Read again at each show. Only an exact "S" grants the right; a closed or empty user query or
    // a missing field denies it.
    allowed_ = false;
    if (dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty())
        if (TField* f = dadosF->qryUsuarios->FindField(QStringLiteral("MOV_CAIXA")))
            allowed_ = f->AsString() == QLatin1String("S");
    // The colour only shows the right. The buttons stay usable without it, since Authorise can
    // still obtain a consent.
    for (TSpeedButton* b : {FlatButton1, FlatButton2}) {
        const FuncoesU::TFlatButtonColors c = FuncoesU::FlatButtonStateColors(false, allowed_);
        b->SetColor(c.Color);
    }
    Reopen();
    suiDBGrid1->SetFocus();
}

void TcadAlteraCaixaF::Reopen()
{
    Query1->Close();
    Query1->Open();
}

bool TcadAlteraCaixaF::CurrentIsExit() const
{
    // A closed or empty list counts as an entry. Otherwise whatever is not "ENTRADA" is an exit, a
    // blank TIPO included.
    if (!Query1->Active() || Query1->IsEmpty()) return false;
    return Query1->FieldByName(QStringLiteral("TIPO"))->AsString().trimmed() != QLatin1String("ENTRADA");
}

bool TcadAlteraCaixaF::Authorise()
{
    if (!dadosF) return allowed_;
    // Cleared first, so that a code left by an earlier consent is not taken for this one.
    dadosF->AuthorisingUserCode = 0;
    if (!allowed_) {
        const QString reason =
            CurrentIsExit() ? QStringLiteral("EXCLUIR RETIRADA CAIXA") : QStringLiteral("EXCLUIR ENTRADA CAIXA");
        // The keypad hook returns true when consent was refused.
        if (PrincipalHooks::Keypad()(QStringLiteral("MOV_CAIXA"), reason)) {
            dadosF->AuthorisingUserCode = 0;
            return false;
        }
    }
    // Still 0 means that nobody else consented, so the user answers for it: user 7 with the right
    // is recorded as 7, while a code set during the keypad stays.
    if (dadosF->AuthorisingUserCode == 0) dadosF->AuthorisingUserCode = dadosF->UserCode;
    return true;
}

void TcadAlteraCaixaF::FlatButton1Click(TObject*)
{
    if (!Authorise()) return;
    // Any answer but Yes leaves the movement as it is.
    if (MessageDlg(QStringLiteral("Tem certeza que deseja cancelar esta excluir?"), mtInformation, {mbYes, mbNo},
                   QStringLiteral("Informação")) != mrYes)
        return;
    // An empty list has no COD_CAIXA to read. The rule receives both the acting user and the
    // authorising one, which may differ.
    if (!Query1->IsEmpty())
        cadCaixaNovoRules::ExcludeMovement(*db_, Query1->FieldByName(QStringLiteral("COD_CAIXA"))->AsInteger(),
                                           dadosF ? dadosF->UserCode : 0, dadosF ? dadosF->AuthorisingUserCode : 0,
                                           Clock ? Clock() : rtl::Now());
    Reopen();
}

void TcadAlteraCaixaF::FlatButton2Click(TObject*)
{
    // Consent is asked before the list is checked, so an empty list ends here only after
    // Authorise.
    if (!Authorise() || Query1->IsEmpty()) return;
    TcadMovCaixaF form(this, db_);
    form.Kind = QStringLiteral("ALTERA");
    form.AfterKeypad = true;
    form.FromChangeDialog = true;
    form.CodCaixa = Query1->FieldByName(QStringLiteral("COD_CAIXA"))->AsInteger();
    // Passed on only when set; otherwise the movement form keeps its own.
    if (Clock) form.Clock = Clock;
    form.ShowModal();
    Reopen();
}

void TcadAlteraCaixaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TcadAlteraCaixaF::FormClose(TObject*, TCloseAction&)
{
    // The flag is shared through the data module, so it is put back for the screens that remain.
    if (dadosF) dadosF->KeepEnterKey = false;
}
