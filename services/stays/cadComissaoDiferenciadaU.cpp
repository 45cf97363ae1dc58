/*
 * Maintains the CAD_TPCOMISSAO table through one TTable and one data source that the grid and both
 * edit boxes share. The table's state drives the screen: each state or data change runs
 * dsComissaoStateChange, which retitles and enables the controls. The second and third buttons
 * therefore have two meanings, and their click handlers test Editing() to choose between them.
 * Values typed in the boxes reach the database when suiButton2Click posts the row, while closing
 * or destroying the form discards a row still being edited.
 */
#include "services/stays/cadComissaoDiferenciadaU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadComissaoDiferenciadaF* cadComissaoDiferenciadaF = nullptr;

// Without a db argument the form works on dadosF->Dados, so dadosF must already exist in that
// case.
TcadComissaoDiferenciadaF::TcadComissaoDiferenciadaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadComissaoDiferenciadaF"));
    SetCaption(QStringLiteral("Comissão"));
    SetClientSize(520, 400);
    SetPosition(poScreenCenter);
    // The global follows the newest instance; the destructor clears it only if it still points at
    // the form being destroyed.
    cadComissaoDiferenciadaF = this;

    tbComissao = new TTable(db_);
    tbComissao->TableName = QStringLiteral("CAD_TPCOMISSAO");
    tbComissao->IndexFieldNames = QStringLiteral("TPCOMISSAO_DESCRICAO");
    dsComissao = new TDataSource(tbComissao);

    auto label = [this](const QString& caption, int left) { vcl::MakeLabel(this, caption, {left, 10, 200, 18}); };
    label(QStringLiteral("Descrição"), 10);
    DBEdit1 = new TDBEdit(this);
    DBEdit1->SetName(QStringLiteral("DBEdit1"));
    DBEdit1->SetCharCase(ecUpperCase);
    DBEdit1->SetMaxLength(60);
    DBEdit1->SetDataSource(dsComissao);
    DBEdit1->SetDataField(QStringLiteral("TPCOMISSAO_DESCRICAO"));
    DBEdit1->SetBounds(10, 28, 360, 24);
    label(QStringLiteral("Valor"), 380);
    DBEdit2 = new TDBEdit(this);
    DBEdit2->SetName(QStringLiteral("DBEdit2"));
    DBEdit2->SetDataSource(dsComissao);
    DBEdit2->SetDataField(QStringLiteral("TPCOMISSAO_VL"));
    DBEdit2->SetBounds(380, 28, 130, 24);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(10, 62, 500, 282);
    DBGrid1->SetDataSource(dsComissao);
    DBGrid1->AddColumn(QStringLiteral("TPCOMISSAO_DESCRICAO"), QStringLiteral("Descrição"), 360);
    DBGrid1->AddColumn(QStringLiteral("TPCOMISSAO_VL"), QStringLiteral("Valor"), 110);
    DBGrid1->SetReadOnly(true);
    // The grid only selects whole rows. Changes go through the two edit boxes, so the Salvar and
    // Cancelar buttons cover every edit.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    auto button = [this](const char* name, const QString& caption, int left) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(left, 354, 160, 36);
        return b;
    };
    suiButton1 = button("suiButton1", QStringLiteral("&Cadastrar"), 10);
    suiButton2 = button("suiButton2", QStringLiteral("&Alterar"), 180);
    suiButton3 = button("suiButton3", QStringLiteral("&Excluir"), 350);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    // Both events are needed: the state event reports the start and end of an edit, the data event
    // reports that the rows changed, which can turn an empty table into a filled one or the
    // reverse.
    dsComissao->OnStateChange = [this](TDataSource*) { dsComissaoStateChange(); };
    dsComissao->OnDataChange = [this](TDataSource*, TField*) { dsComissaoStateChange(); };
    // The formats are set on each opening, when the fields can be looked up. A value of 1234.5
    // shows with a thousands separator and two decimals, but is edited without the separator.
    tbComissao->AfterOpen = [](TDataSet* d) {
        TField* value = d->FieldByName(QStringLiteral("TPCOMISSAO_VL"));
        value->DisplayFormat = QStringLiteral("###,###,##0.00");
        value->EditFormat = QStringLiteral("########0.00");
    };
    // The key is the generator's, taken when the new row is stored.
    tbComissao->BeforePost = [this](TDataSet* d) {
        // An edited row keeps its key, and a key already present on a new row is not replaced. A
        // new row that is cancelled before Post never draws a number from the generator.
        TField* key = d->FieldByName(QStringLiteral("TPCOMISSAO_CODIGO"));
        if (d->State() == dsInsert && key->IsNull())
            key->SetAsInteger(int(db_->GenId(QStringLiteral("GEN_TPCOMISSAO_ID"))));
    };
    DoCreate();
}

TcadComissaoDiferenciadaF::~TcadComissaoDiferenciadaF()
{
    // Cancel can still fire dsComissaoStateChange, so it has to run while the data source, its
    // handlers and the controls exist. The controls are then detached before the source goes, and
    // the source before the table it reads.
    if (tbComissao->Active() && Editing()) tbComissao->Cancel();
    DBGrid1->SetDataSource(nullptr);
    DBEdit1->SetDataSource(nullptr);
    DBEdit2->SetDataSource(nullptr);
    delete dsComissao;
    delete tbComissao;
    if (cadComissaoDiferenciadaF == this) cadComissaoDiferenciadaF = nullptr;
}

bool TcadComissaoDiferenciadaF::Editing() const
{
    return tbComissao->State() == dsInsert || tbComissao->State() == dsEdit;
}

void TcadComissaoDiferenciadaF::FormShow(TObject*)
{
    // The explicit call after Open sets captions and enabled states for the first display,
    // whatever events the opening itself raised.
    tbComissao->Open();
    dsComissaoStateChange();
}

void TcadComissaoDiferenciadaF::FormClose(TObject*, TCloseAction&)
{
    if (tbComissao->Active() && Editing()) tbComissao->Cancel();
}

void TcadComissaoDiferenciadaF::dsComissaoStateChange()
{
    const bool editing = tbComissao->Active() && Editing();
    suiButton2->SetCaption(editing ? QStringLiteral("&Salvar") : QStringLiteral("&Alterar"));
    suiButton3->SetCaption(editing ? QStringLiteral("&Cancelar") : QStringLiteral("&Excluir"));
    DBEdit1->SetEnabled(editing);
    DBEdit2->SetEnabled(editing);
    DBGrid1->SetEnabled(!editing);
    suiButton1->SetEnabled(!editing);
    // An insert into an empty table must still allow saving and cancelling, hence the editing
    // test. With no rows only suiButton1 is enabled; after its click, editing is true and it swaps
    // places with the other two.
    const bool rows = editing || (tbComissao->Active() && !tbComissao->IsEmpty());
    suiButton2->SetEnabled(rows);
    suiButton3->SetEnabled(rows);
}

void TcadComissaoDiferenciadaF::suiButton1Click(TObject*)
{
    // Append comes first because it puts the table in insert state, which enables DBEdit1 through
    // dsComissaoStateChange; a disabled box could not take the focus.
    tbComissao->Append();
    tbComissao->FieldByName(QStringLiteral("TPCOMISSAO_VL"))->SetAsFloat(0);
    DBEdit1->SetFocus();
}

void TcadComissaoDiferenciadaF::suiButton2Click(TObject*)
{
    if (!Editing()) {
        tbComissao->Edit();
        DBEdit1->SetFocus();
        return;
    }
    // The box that still has the focus may hold text not yet written to its field, so both are
    // flushed before Post. The grid can take the focus only afterwards, since it is disabled
    // during an edit.
    DBEdit1->UpdateRecord();
    DBEdit2->UpdateRecord();
    tbComissao->Post();
    DBGrid1->SetFocus();
}

void TcadComissaoDiferenciadaF::suiButton3Click(TObject*)
{
    if (Editing()) {
        tbComissao->Cancel();
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    try {
        // Removes the row under the grid's cursor. The success message stands after the try block,
        // so it is reached only when Delete raised nothing.
        tbComissao->Delete();
    } catch (const EDatabaseError&) {
        // Rental lines still carry it: the database keeps the row.
        tbComissao->Refresh();
        MessageDlg(QStringLiteral("Não foi possível excluir. Edite-a!"), mtWarning, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Grupo excluído com sucesso!"), mtInformation, {mbOK});
}
