/*
 * Edits the BANCOS table through one table object that the text box, the grid and the form's
 * closing share. A new row gets its code from the generator before it is posted, and a change
 * typed in the grid goes through the same BeforePost step as an added name. Because the edit state
 * is shared, adding a bank and closing the form post a pending grid edit, while deleting a bank
 * and destroying the form drop it. A bank is deleted only after a lookup in the tables that store
 * its code finds nothing.
 */
#include "finance/cadBancoU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

int NextBankCode(TDatabase& db)
{
    // Each draw is the station's own. The seeded numbers may lie above the generator (a database
    // created and seeded without an update since): the next draw then jumps past them.
    const qint64 code = db.QueryValue(QStringLiteral("SELECT GEN_ID(GEN_BANCOS_ID, 1) FROM RDB$DATABASE")).toLongLong();
    // COALESCE gives 0 for an empty table, so any positive draw is accepted at once.
    const qint64 largest = db.QueryValue(QStringLiteral("SELECT COALESCE(MAX(COD_BANCO), 0) FROM BANCOS")).toLongLong();
    if (code > largest) return int(code);
    // The step is the distance to the first free code. With a draw of 6 and a largest code of 40
    // it is 35, which moves the generator from 6 to 41. If another station drew in between, the
    // result is higher still and remains above 40.
    return db
        .QueryValue(QStringLiteral("SELECT GEN_ID(GEN_BANCOS_ID, CAST(? AS BIGINT)) FROM RDB$DATABASE"),
                    {largest - code + 1})
        .toInt();
}

TcadBancoF::TcadBancoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBancoF"));
    SetCaption(QStringLiteral("Cadastro de Bancos"));
    SetClientSize(460, 420);
    SetPosition(poScreenCenter);

    tbBancos = new TTable(db_);
    tbBancos->TableName = QStringLiteral("BANCOS");
    tbBancos->IndexFieldNames = QStringLiteral("BANCO");
    dsBancos = new TDataSource(tbBancos);
    // Names are kept in upper case, however they were typed.
    tbBancos->BeforePost = [](TDataSet* ds) {
        TField* f = ds->FieldByName(QStringLiteral("BANCO"));
        f->SetAsString(f->AsString().toUpper());
    };

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Banco:"));
    l1->SetBounds(10, 10, 200, 18);
    suiEdit1 = new TEdit(this);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetMaxLength(60);
    suiEdit1->SetBounds(10, 28, 330, 24);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&Incluir"));
    suiButton1->SetBounds(348, 26, 102, 28);

    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Bancos*"));
    l2->SetBounds(10, 60, 200, 18);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 78, 440, 290);
    suiDBGrid1->SetDataSource(dsBancos);
    // The code is read-only because other tables store it and no constraint would carry a change
    // over to them.
    suiDBGrid1->AddColumn(QStringLiteral("COD_BANCO"), QStringLiteral("Código"), 70)->SetReadOnly(true);
    suiDBGrid1->AddColumn(QStringLiteral("BANCO"), QStringLiteral("Banco"), 330);

    suiButton2 = new TButton(this);
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(QStringLiteral("&Fechar"));
    suiButton2->SetBounds(348, 378, 102, 30);

    OnShow = [this](TObject*) {
        if (!tbBancos->Active()) tbBancos->Open();
        suiEdit1->SetFocus();
    };
    OnClose = [this](TObject*, TCloseAction&) {
        // A name still being edited in the grid is saved on closing, even if the user never left
        // its row.
        if (tbBancos->Active() && tbBancos->State() != dsBrowse) tbBancos->Post();
    };
    suiButton1->OnClick = [this](TObject*) { Incluir(); };
    suiButton2->OnClick = [this](TObject*) { Close(); };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_DELETE) return;
        // Zeroing the key marks it as handled, so the grid does not act on Delete as well.
        key = 0;
        Excluir();
    };
    DoCreate();
}

TcadBancoF::~TcadBancoF()
{
    // Reached with an edit still open only when the closing step did not post it; the edit is then
    // discarded. The data source goes before the table it points to.
    if (tbBancos->Active() && tbBancos->State() != dsBrowse) tbBancos->Cancel();
    delete dsBancos;
    delete tbBancos;
}

void TcadBancoF::Incluir()
{
    const QString name = suiEdit1->Text().trimmed();
    if (name.isEmpty()) return;
    if (!tbBancos->Active()) tbBancos->Open();
    if (tbBancos->State() != dsBrowse) tbBancos->Post();
    tbBancos->Append();
    // The generator does not roll back, so a post that fails after this leaves a gap in the codes
    // and never a repeated one.
    tbBancos->FieldByName(QStringLiteral("COD_BANCO"))->SetAsInteger(NextBankCode(*db_));
    tbBancos->FieldByName(QStringLiteral("BANCO"))->SetAsString(name);
    tbBancos->Post();
    // Cleared only once the post has succeeded; after an exception the typed name is still there
    // to try again.
    suiEdit1->SetText(QString());
}

void TcadBancoF::Excluir()
{
    if (!tbBancos->Active() || tbBancos->IsEmpty()) return;
    // Cancelled before the code is read, so that the lookups and the deletion concern the same
    // stored row.
    if (tbBancos->State() != dsBrowse) tbBancos->Cancel();
    const int code = tbBancos->FieldByName(QStringLiteral("COD_BANCO"))->AsInteger();
    // Nothing in the database ties these columns to the bank: the references are looked up here.
    const char* const refs[] = {
        "select first 1 1 from contas_empresas where cod_banco=?", "select first 1 1 from cheques where cod_banco=?",
        "select first 1 1 from cheques where cod_banco_deposito=?",
        "select first 1 1 from parcelas_pagar where cod_banco=?", "select first 1 1 from receber where cod_banco=?"};
    // The first reference found ends the search. A query without a matching row gives an invalid
    // value, which counts as no reference.
    for (const char* sql : refs)
        if (db_->QueryValue(QLatin1String(sql), {code}).isValid()) {
            MessageDlg(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"), mtInformation,
                       {mbOK});
            return;
        }
    tbBancos->Delete();
}

namespace cadBancoU {

void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadBancoF"), [](TprincipalF&) {
        TcadBancoF form(nullptr);
        form.tbBancos->Open();
        form.ShowModal();
    });
}

} // namespace cadBancoU
