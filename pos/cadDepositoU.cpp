/*
 * Lets the operator browse, add, change and delete depots in one window, with a single table
 * behind both the name edit and the grid. The table's state drives the screen: its data source
 * reports state and data changes to dsDepositoStateChange, which decides what is enabled and what
 * the F5 button means. The function keys are tied to the same four buttons as the mouse, so both
 * ways end in the same click handlers. Posting, cancelling, deleting and searching by letter are
 * left to the shared registro helpers.
 */
#include "pos/cadDepositoU.h"

#include "core/DadosU.h"
#include "core/SimpleRegister.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

// With a null db the main data module supplies the database, so dadosF must exist by then; a
// caller that passes its own db does not need it here.
TcadDepositoF::TcadDepositoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadDepositoF"));
    SetCaption(QStringLiteral("Depósito de Materiais"));
    SetClientSize(600, 470);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbDeposito = new TTable(db_);
    tbDeposito->TableName = QStringLiteral("CAD_DEPOSITO");
    // The code settles the order among depots that share a name.
    tbDeposito->IndexFieldNames = QStringLiteral("DEPOSITO_NOME;DEPOSITO_CODIGO");
    dsDeposito = new TDataSource(tbDeposito);

    auto* l = new TLabel(this);
    l->SetCaption(QStringLiteral("Nome do Depósito"));
    l->SetBounds(10, 8, 300, 18);
    suiDBEdit3 = new TDBEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetDataSource(dsDeposito);
    suiDBEdit3->SetDataField(QStringLiteral("DEPOSITO_NOME"));
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetMaxLength(100);
    suiDBEdit3->SetBounds(10, 26, 580, 24);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 60, 580, 340);
    suiDBGrid1->SetDataSource(dsDeposito);
    suiDBGrid1->AddColumn(QStringLiteral("DEPOSITO_CODIGO"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("DEPOSITO_NOME"), QStringLiteral("Depósito"), 480);
    suiDBGrid1->SetReadOnly(true);
    // Whole rows are selected and cell editing is off: changes go through the name edit, which is
    // enabled only while the table is in an editing state.
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    auto button = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 414, 140, 40});
    };
    suiButton3 = button("suiButton3", QStringLiteral("F2 - Novo"), 10);
    suiButton1 = button("suiButton1", QStringLiteral("F3 - Alterar"), 156);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Salvar"), 302);
    suiButton4 = button("suiButton4", QStringLiteral("F5 - Excluir"), 448);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    dsDeposito->OnStateChange = [this](TDataSource*) { dsDepositoStateChange(); };
    // Rows can come and go without a change of state, and the F3 and F5 buttons depend on there
    // being a row, so data changes refresh the buttons too.
    dsDeposito->OnDataChange = [this](TDataSource*, TField*) { dsDepositoStateChange(); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    DoCreate();
    // Puts the buttons in a proper state before FormShow opens the table.
    dsDepositoStateChange();
}

TcadDepositoF::~TcadDepositoF()
{
    // A half-typed depot is dropped, not posted, when the window is destroyed.
    if (tbDeposito->Active() && Editing()) tbDeposito->Cancel();
    // The handlers capture this and touch the buttons, so they are unhooked before the teardown
    // below can fire them.
    dsDeposito->OnStateChange = nullptr;
    dsDeposito->OnDataChange = nullptr;
    // The edit and the grid are destroyed after this body, with the form, so they must let go of
    // the data source before it is deleted.
    suiDBEdit3->SetDataSource(nullptr);
    suiDBGrid1->SetDataSource(nullptr);
    delete dsDeposito;
    delete tbDeposito;
}

bool TcadDepositoF::Editing() const { return registro::Editing(*tbDeposito); }

void TcadDepositoF::FormShow(TObject*)
{
    tbDeposito->Open();
    dsDepositoStateChange();
}

void TcadDepositoF::dsDepositoStateChange()
{
    const bool editing = Editing();
    const bool rows = registro::HasRows(*tbDeposito);
    // With no rows and nothing being typed, only F2 is enabled; with rows, F2, F3 and F5 are.
    // While editing, F4 and F5 are, and the grid is locked so that the cursor cannot leave the
    // row.
    suiButton4->SetCaption(editing ? QStringLiteral("F5 - Cancelar") : QStringLiteral("F5 - Excluir"));
    suiDBEdit3->SetEnabled(editing);
    suiDBGrid1->SetEnabled(!editing);
    suiButton3->SetEnabled(!editing);
    suiButton1->SetEnabled(!editing && rows);
    suiButton2->SetEnabled(editing);
    suiButton4->SetEnabled(editing || rows);
}

void TcadDepositoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift,
                          {{VK_F2, suiButton3}, {VK_F3, suiButton1}, {VK_F4, suiButton2}, {VK_F5, suiButton4}});
}

void TcadDepositoF::suiButton3Click(TObject*)
{
    tbDeposito->Append();
    // The status has no control on this screen, so a new depot gets it here. No code is set
    // either, since the key comes from the database.
    tbDeposito->FieldByName(QStringLiteral("DEPOSITO_STATUS"))->SetAsString(QStringLiteral("ATIVO"));
    suiDBEdit3->SetFocus();
}

void TcadDepositoF::suiButton1Click(TObject*)
{
    if (!tbDeposito->Active() || tbDeposito->IsEmpty()) return;
    tbDeposito->Edit();
    suiDBEdit3->SetFocus();
}

void TcadDepositoF::suiButton2Click(TObject*)
{
    // Outside an editing state there is nothing to post, and the success message must not appear.
    if (!Editing()) return;
    registro::PostAndReopen(*tbDeposito, QStringLiteral("DEPOSITO_CODIGO"), {suiDBEdit3});
    dsDepositoStateChange();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    suiDBGrid1->SetFocus();
}

void TcadDepositoF::suiButton4Click(TObject*)
{
    // The same button has two roles, told apart by the table's state and not by its caption: it
    // cancels while editing and deletes otherwise.
    if (Editing()) {
        registro::CancelTyping(*this, *tbDeposito);
        dsDepositoStateChange();
        return;
    }
    // Neighbourhoods may still name it.
    registro::DeleteCurrent(*tbDeposito, QStringLiteral("DEPOSITO_CODIGO"),
                            QStringLiteral("Impossível excluir. Registro relacionado em outras telas!"),
                            registro::TAfterDelete::Reopen, [this] { dsDepositoStateChange(); });
}

void TcadDepositoF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    // While editing, suiButton4Click would cancel the typing instead of deleting, so Delete is
    // left alone then. Otherwise the key is consumed and takes the same path as F5.
    if (Key != VK_DELETE || Editing()) return;
    Key = 0;
    suiButton4Click(suiButton4);
}

void TcadDepositoF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    registro::LocateByLetter(*tbDeposito, QStringLiteral("DEPOSITO_NOME"), Key);
}
