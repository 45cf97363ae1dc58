/*
 * Maintains the neighbourhoods and copies them to a web database. One table feeds both the entries
 * and the grid, and dsBairroStateChange sets the buttons and entries according to whether a row is
 * being edited. While a name is typed, a second query suggests existing names, and choosing one
 * edits that row instead of adding another. The save and delete buttons change duty during an
 * edit, to storing and cancelling. FormShow opens the tables, so the row actions rely on it having
 * run.
 */
#include "pos/cadBairroU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/SimpleRegister.h"
#include "platform/data/DBTables.h"
#include "platform/data/MySql.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadBairroWebU.h"
#include "pos/cadDepositoU.h"

#include <memory>

TcadBairroF* cadBairroF = nullptr;

namespace cadBairroRules {

// Reads the local rows through db and writes them through connection, which the caller must have
// configured. Returns the number of rows sent. With three rows, progress receives 1, 2 and 3, each
// after its insert.
int ExportNeighbourhoods(TDatabase& db, TZConnection& connection, const std::function<void(int)>& progress)
{
    TQuery local(&db);
    local.SQL.Add(QStringLiteral("SELECT BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_VLTAXA FROM CAD_BAIRRO WHERE BAIRRO_CODIGO "
                                 "> 0 ORDER BY BAIRRO_NOME"));
    local.Open();
    // Declared outside the try, so the session object still exists when the handler sends
    // ROLLBACK.
    TZSession session(connection);
    auto exec = [&connection](const QString& sql) {
        TZQuery q(&connection);
        q.SQL << sql;
        q.ExecSQL();
    };
    // The web list is replaced whole or not at all: a failure leaves the previous rows.
    exec(QStringLiteral("START TRANSACTION"));
    int done = 0;
    try {
        // DELETE can be rolled back on a transactional table, while TRUNCATE in MySQL commits
        // implicitly and would lose the old rows on a later failure.
        exec(QStringLiteral("delete from cad_bairro"));
        // One statement serves all rows; only its parameters change, so each pass must set all
        // three.
        TZQuery insert(&connection);
        insert.SQL << QStringLiteral(
            "insert into cad_bairro (bairro_id, bairro_nome, bairro_taxa) values (:pId, :pNome, :pTaxa)");
        for (local.First(); !local.Eof(); local.Next()) {
            insert.ParamByName(QStringLiteral("pId"))
                .SetAsInteger(local.FieldByName(QStringLiteral("BAIRRO_CODIGO"))->AsInteger());
            insert.ParamByName(QStringLiteral("pNome"))
                .SetAsString(local.FieldByName(QStringLiteral("BAIRRO_NOME"))->AsString());
            insert.ParamByName(QStringLiteral("pTaxa"))
                .SetAsFloat(local.FieldByName(QStringLiteral("BAIRRO_VLTAXA"))->AsFloat());
            insert.ExecSQL();
            ++done;
            // Runs inside the try, so an exception from the callback also undoes the export.
            if (progress) progress(done);
        }
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The connection is gone: the server drops the open transaction with it.
        }
        // The inner handler has finished by now, so this passes on the failure that stopped the
        // export, not one from ROLLBACK.
        throw;
    }
    return done;
}

} // namespace cadBairroRules

namespace BR = cadBairroRules;

namespace {

// Compared exactly with the company's line of business; a match makes FormShow display the depot
// controls.
const QString kCacambas = QStringLiteral("CAÇAMBAS");

// Gives an empty string when there is no data module, no open company row or no such column, so
// callers can compare the result without checking first.
QString CompanyValue(const char* column)
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString() : QString();
}

} // namespace

// With a null db the main data module must already exist, because its database is taken without a
// test.
TcadBairroF::TcadBairroF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBairroF"));
    SetCaption(QStringLiteral("Bairros"));
    SetClientSize(760, 540);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    tbDeposito = new TTable(db_);
    tbDeposito->TableName = QStringLiteral("CAD_DEPOSITO");
    tbDeposito->IndexFieldNames = QStringLiteral("DEPOSITO_NOME;DEPOSITO_CODIGO");
    dsDeposito = new TDataSource(tbDeposito);
    tbBairro = new TTable(db_);
    tbBairro->TableName = QStringLiteral("CAD_BAIRRO");
    tbBairro->IndexFieldNames = QStringLiteral("BAIRRO_NOME;BAIRRO_CODIGO");
    // The same condition is used by the export and by the count behind the progress bar, so the
    // three cover the same rows; change them together.
    tbBairro->SetFilter(QStringLiteral("BAIRRO_CODIGO > 0"));
    tbBairro->SetFiltered(true);
    // Resolves the row's depot code to the depot name shown in the grid, which is why FormShow
    // opens tbDeposito first.
    tbBairro->AddLookupField(QStringLiteral("DEPOSITO"), tbDeposito, QStringLiteral("DEPOSITO_CODIGO"),
                             QStringLiteral("DEPOSITO_CODIGO"), QStringLiteral("DEPOSITO_NOME"), ftString, 100);
    dsBairro = new TDataSource(tbBairro);
    qryUpdate = new TQuery(db_);
    dsPesq = new TDataSource(qryUpdate);
    ZConnection1 = new TZConnection();

    const vcl::TLabels label(this, 18);
    auto dbEdit = [this](const char* name, const char* field, int left, int top, int width) {
        auto* e = new TDBEdit(this);
        e->SetName(QLatin1String(name));
        e->SetDataSource(dsBairro);
        e->SetDataField(QLatin1String(field));
        e->SetBounds(left, top, width, 24);
        return e;
    };
    label(QStringLiteral("Bairro"), 10, 8, 200);
    suiDBEdit3 = dbEdit("suiDBEdit3", "BAIRRO_NOME", 10, 26, 330);
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetMaxLength(100);
    label(QStringLiteral("Vlr.Taxa Entrega"), 350, 8, 120);
    suiDBEdit1 = dbEdit("suiDBEdit1", "BAIRRO_VLTAXA", 350, 26, 110);
    label(QStringLiteral("Status"), 470, 8, 100);
    suiDBComboBox10 = new TDBComboBox(this);
    suiDBComboBox10->SetName(QStringLiteral("suiDBComboBox10"));
    suiDBComboBox10->SetDataSource(dsBairro);
    suiDBComboBox10->SetDataField(QStringLiteral("BAIRRO_STATUS"));
    suiDBComboBox10->Items().Add(QStringLiteral("ATIVO"));
    suiDBComboBox10->Items().Add(QStringLiteral("INATIVO"));
    suiDBComboBox10->SetStyle(csDropDownList);
    suiDBComboBox10->SetBounds(470, 26, 110, 24);
    Label5 = label(QStringLiteral("Depósito mais próximo"), 10, 56, 200);
    suiDBLookupComboBox2 = new TDBLookupComboBox(this);
    suiDBLookupComboBox2->SetName(QStringLiteral("suiDBLookupComboBox2"));
    suiDBLookupComboBox2->SetDataSource(dsBairro);
    suiDBLookupComboBox2->SetDataField(QStringLiteral("DEPOSITO_CODIGO"));
    suiDBLookupComboBox2->SetListSource(dsDeposito);
    suiDBLookupComboBox2->SetKeyField(QStringLiteral("DEPOSITO_CODIGO"));
    suiDBLookupComboBox2->SetListField(QStringLiteral("DEPOSITO_NOME"));
    suiDBLookupComboBox2->SetBounds(10, 74, 330, 24);
    FlatButton2 = new TSpeedButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("NOVO"));
    FlatButton2->SetBounds(346, 74, 60, 24);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 108, 740, 340);
    suiDBGrid1->SetDataSource(dsBairro);
    suiDBGrid1->AddColumn(QStringLiteral("BAIRRO_CODIGO"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("BAIRRO_NOME"), QStringLiteral("Bairro"), 370);
    suiDBGrid1->AddColumn(QStringLiteral("DEPOSITO"), QStringLiteral("Depósito"), 176);
    suiDBGrid1->AddColumn(QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("Taxa"), 100);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    // Gets no position here: suiDBEdit3Enter places it under the name entry each time that entry
    // is entered.
    gridPesq = new TDBGrid(this);
    gridPesq->SetName(QStringLiteral("gridPesq"));
    gridPesq->SetDataSource(dsPesq);
    gridPesq->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Bairro"), 240);
    gridPesq->AddColumn(QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("Taxa"), 80);
    gridPesq->SetReadOnly(true);
    gridPesq->SetOptions((gridPesq->Options() | dgRowSelect) & ~dgEditing);
    gridPesq->SetVisible(false);

    auto legend = [this](const char* name, const QString& caption, TColor color, int left) {
        auto* p = new TPanel(this);
        p->SetName(QLatin1String(name));
        p->SetCaption(caption);
        p->SetColor(color);
        p->SetBounds(left, 454, 80, 22);
        return p;
    };
    Panel1 = legend("Panel1", QStringLiteral("Ativo"), clWindow, 10);
    // The legend uses the same constant as the row painting below, so the two colours cannot drift
    // apart.
    Panel2 = legend("Panel2", QStringLiteral("Inativo"), TColor(BR::kInactiveColor), 96);

    auto button = [this](const char* name, const QString& caption, int left, int width) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 488, width, 38});
    };
    suiButton3 = button("suiButton3", QStringLiteral("F2 - Cadastrar"), 10, 140);
    suiButton2 = button("suiButton2", QStringLiteral("F4 - Alterar"), 156, 140);
    suiButton4 = button("suiButton4", QStringLiteral("F5 - Excluir"), 302, 140);
    FlatButton1 = button("FlatButton1", QStringLiteral("Exportar"), 560, 140);
    // Stays off until VerificaConfiguracao finds complete web settings.
    FlatButton1->SetEnabled(false);
    FlatButton3 = new TSpeedButton(this);
    FlatButton3->SetName(QStringLiteral("FlatButton3"));
    FlatButton3->SetCaption(QStringLiteral("..."));
    FlatButton3->SetHint(QStringLiteral("Bairros WEB"));
    FlatButton3->SetBounds(706, 488, 44, 38);
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetBounds(460, 454, 290, 22);
    ProgressBar1->SetVisible(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    dsBairro->OnStateChange = [this](TDataSource*) { dsBairroStateChange(); };
    // Rows can appear or vanish without a change of state, so data changes refresh the buttons
    // too.
    dsBairro->OnDataChange = [this](TDataSource*, TField*) { dsBairroStateChange(); };
    // Stamps the city's code on each row posted through this table, new or edited. When
    // CityIbgeCode is zero or less, the stored value is left alone.
    tbBairro->BeforePost = [this](TDataSet* d) {
        if (CityIbgeCode > 0) d->FieldByName(QStringLiteral("COD_IBGE"))->SetAsString(QString::number(CityIbgeCode));
    };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    suiDBEdit3->OnEnter = [this](TObject* s) { suiDBEdit3Enter(s); };
    suiDBEdit3->OnChange = [this](TObject* s) { suiDBEdit3Change(s); };
    suiDBEdit3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit3KeyDown(s, k, sh); };
    suiDBEdit3->OnExit = [this](TObject* s) { suiDBEdit3Exit(s); };
    gridPesq->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { gridPesqKeyDown(s, k, sh); };
    gridPesq->OnDblClick = [this](TObject* s) { gridPesqDblClick(s); };
    gridPesq->OnExit = [this](TObject*) { gridPesq->SetVisible(false); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        // The brush has to be set before the default drawing, which fills the cell with it. Rows
        // that are not INATIVO keep the colour the grid chose.
        if (canvas && tbBairro->Active() &&
            tbBairro->FieldByName(QStringLiteral("BAIRRO_STATUS"))->AsString() == QLatin1String("INATIVO"))
            canvas->Brush().SetColor(TColor(BR::kInactiveColor));
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    // Escape goes back a control in the boxes whose own keys would keep it.
    for (TControl* c : std::initializer_list<TControl*>{suiDBComboBox10, suiDBLookupComboBox2}) {
        // The control is captured by value because the handler outlives the loop. Delete empties
        // the depot to null, and only during an edit, since clearing a field needs the table in an
        // editing state.
        c->OnKeyDown = [this, c](TObject*, Word& k, TShiftState) {
            if (k == VK_ESCAPE) {
                k = 0;
                SelectNext(c, false, true);
            } else if (k == VK_DELETE && c == suiDBLookupComboBox2 && Editing()) {
                k = 0;
                tbBairro->FieldByName(QStringLiteral("DEPOSITO_CODIGO"))->Clear();
            }
        };
    }
    cadBairroF = this;
    DoCreate();
    dsBairroStateChange();
}

// The controls belong to the form and are destroyed after this body, while the tables and data
// sources are deleted inside it. Handlers and bindings are therefore cut first, so no control
// reaches a deleted object or calls back into a half-destroyed form.
TcadBairroF::~TcadBairroF()
{
    // A newer form may have taken the global pointer, so it is cleared only when it still points
    // here.
    if (cadBairroF == this) cadBairroF = nullptr;
    // Typing that was never saved is dropped, not posted.
    if (tbBairro->Active() && Editing()) tbBairro->Cancel();
    tbBairro->BeforePost = nullptr;
    dsBairro->OnStateChange = nullptr;
    dsBairro->OnDataChange = nullptr;
    for (TDBEdit* e : {suiDBEdit3, suiDBEdit1}) {
        e->OnExit = nullptr;
        e->OnChange = nullptr;
        e->SetDataSource(nullptr);
    }
    suiDBComboBox10->SetDataSource(nullptr);
    suiDBLookupComboBox2->SetDataSource(nullptr);
    suiDBLookupComboBox2->SetListSource(nullptr);
    suiDBGrid1->SetDataSource(nullptr);
    gridPesq->OnExit = nullptr;
    gridPesq->SetDataSource(nullptr);
    // Each data source goes before its dataset, and tbBairro before tbDeposito, which its lookup
    // field reads.
    delete dsPesq;
    delete qryUpdate;
    delete dsBairro;
    delete tbBairro;
    delete dsDeposito;
    delete tbDeposito;
    delete ZConnection1;
}

bool TcadBairroF::Editing() const { return registro::Editing(*tbBairro); }

void TcadBairroF::FormShow(TObject*)
{
    tbDeposito->Open();
    tbBairro->Open();
    // The amount is shown with grouping but edited without it: 1234.5 displays with a thousands
    // separator and two decimals, and is typed as plain digits with two decimals.
    tbBairro->FieldByName(QStringLiteral("BAIRRO_VLTAXA"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    tbBairro->FieldByName(QStringLiteral("BAIRRO_VLTAXA"))->EditFormat = QStringLiteral("########0.00");
    suiDBEdit1->SetVisible(true);
    suiDBEdit1->SetEnabled(true);
    // Must be set before FormResize runs, since the width left for the name column depends on it.
    depotShown_ = CompanyValue("EMPRESA_RAMOATIVIDADE") == kCacambas;
    suiDBGrid1->Columns(2)->SetVisible(depotShown_);
    Label5->SetVisible(depotShown_);
    suiDBLookupComboBox2->SetVisible(depotShown_);
    FlatButton2->SetVisible(depotShown_);
    FormResize(this);
    // Appending needs the open table, so this comes after the opening and the layout.
    if (InsertOnShow) suiButton3Click(suiButton3);
    dsBairroStateChange();
    VerificaConfiguracao();
}

void TcadBairroF::FormResize(TObject*)
{
    // The name column takes what the other columns leave.
    const int width = Width() - (depotShown_ ? 376 : 194);
    if (width > 60) suiDBGrid1->Columns(1)->SetWidth(width);
}

// Reads the settings from the database at each call; it runs on show and again after the settings
// dialog, the two moments when the answer may differ.
void TcadBairroF::VerificaConfiguracao() { FlatButton1->SetEnabled(BR::LoadWebSettings(*db_).Complete()); }

// Besides the two data source events, the actions call it directly after cancelling, deleting or
// reopening, so the buttons do not depend on an event arriving.
void TcadBairroF::dsBairroStateChange()
{
    const bool editing = Editing();
    registro::FollowState(editing, registro::HasRows(*tbBairro), *suiButton3, *suiButton2, *suiButton4,
                          {suiDBEdit3, suiDBEdit1, suiDBComboBox10, suiDBLookupComboBox2}, *suiDBGrid1);
}

void TcadBairroF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton3}, {VK_F4, suiButton2}, {VK_F5, suiButton4}});
}

// Fills the defaults before moving the focus. Entering the name entry runs suiDBEdit3Enter, which
// finds the table in insert state and starts the suggestions.
void TcadBairroF::suiButton3Click(TObject*)
{
    tbBairro->Append();
    tbBairro->FieldByName(QStringLiteral("BAIRRO_VLTAXA"))->SetAsFloat(0);
    tbBairro->FieldByName(QStringLiteral("BAIRRO_STATUS"))->SetAsString(QStringLiteral("ATIVO"));
    suiDBEdit3->SetFocus();
}

// Outside an edit it opens the current row for editing; during one it stores the row. The first
// branch returns early, so a single press never does both.
void TcadBairroF::suiButton2Click(TObject*)
{
    if (!Editing()) {
        if (!tbBairro->Active() || tbBairro->IsEmpty()) return;
        tbBairro->Edit();
        suiDBEdit3->SetFocus();
        return;
    }
    // F4 can arrive while an entry still has the focus and has not yet passed its text to the
    // field, so both are written to the row before Post.
    for (TDBEdit* e : {suiDBEdit3, suiDBEdit1}) e->UpdateRecord();
    tbBairro->Post();
    // The key is read after Post, when the row is stored, and finds it again at the place its new
    // name gives it in the order.
    Reopen(tbBairro->FieldByName(QStringLiteral("BAIRRO_CODIGO"))->Value());
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    suiButton3->SetFocus();
}

// During an edit it cancels the typing and deletes nothing; otherwise it deletes the current row,
// with a message ready for a row that is still referred to elsewhere.
void TcadBairroF::suiButton4Click(TObject*)
{
    if (Editing()) {
        HideSuggestions();
        registro::CancelTyping(*this, *tbBairro);
        dsBairroStateChange();
        return;
    }
    // Customers or sales may still name it.
    registro::DeleteCurrent(*tbBairro, QStringLiteral("BAIRRO_CODIGO"),
                            QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"),
                            registro::TAfterDelete::Reopen, [this] { dsBairroStateChange(); });
}

void TcadBairroF::Reopen(const QVariant& key)
{
    registro::ReopenAt(*tbBairro, QStringLiteral("BAIRRO_CODIGO"), key);
    dsBairroStateChange();
}

void TcadBairroF::FlatButton1Click(TObject*)
{
    // The export reads stored rows with its own query, so an unfinished edit would not be part of
    // it and is given up first.
    if (Editing()) {
        HideSuggestions();
        registro::CancelTyping(*this, *tbBairro);
    }
    const int listed =
        db_->QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAD_BAIRRO WHERE BAIRRO_CODIGO > 0")).toInt();
    ProgressBar1->SetPosition(0);
    ProgressBar1->SetMax(listed);
    ProgressBar1->SetVisible(true);
    // Hides the bar on every way out, including an exception from the configuration or the export.
    struct THide {
        TProgressBar* bar;
        ~THide() { bar->SetVisible(false); }
    } hide{ProgressBar1};
    BR::Configure(*ZConnection1, BR::LoadWebSettings(*db_));
    const int done = BR::ExportNeighbourhoods(*db_, *ZConnection1, [this](int n) { ProgressBar1->SetPosition(n); });
    // The guard acts only when the method ends, which is after the message is closed, so the bar
    // is hidden here as well.
    ProgressBar1->SetVisible(false);
    MessageDlg(QString::number(done) + QStringLiteral(" bairros exportados com sucesso!"), mtInformation, {mbOK});
}

// The inner block destroys the dialog before the list is refreshed. The row's depot is remembered
// first, because Refresh may move the list, and is then located again; a row without a depot skips
// that step.
void TcadBairroF::FlatButton2Click(TObject*)
{
    {
        TcadDepositoF depots(nullptr, db_);
        depots.ShowModal();
    }
    const QVariant chosen =
        tbBairro->Active() ? tbBairro->FieldByName(QStringLiteral("DEPOSITO_CODIGO"))->Value() : QVariant();
    tbDeposito->Refresh();
    if (chosen.isValid() && !chosen.isNull()) tbDeposito->Locate(QStringLiteral("DEPOSITO_CODIGO"), chosen);
}

void TcadBairroF::FlatButton3Click(TObject*)
{
    {
        TcadBairroWebF settings(nullptr, db_);
        // The dialog works with the form's own connection object, the one the export uses later,
        // and is destroyed before the settings are checked again.
        settings.Connection = ZConnection1;
        settings.ShowModal();
    }
    VerificaConfiguracao();
}

// ---- Name suggestions ------------------------------------------------------------------

void TcadBairroF::RunLookup()
{
    // Rebuilds the query from the text typed so far. The handlers below rely on its CODIGO and
    // DESCRICAO columns.
    FuncoesU::BuildLookupSelect(*qryUpdate, suiDBEdit3->Text(), QStringLiteral("CAD_BAIRRO"),
                                QStringLiteral("BAIRRO_CODIGO"), QStringLiteral("BAIRRO_NOME"),
                                QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("VALOR"),
                                QStringLiteral("BAIRRO_STATUS"), QString());
    // Set again after each rebuild, as the query's fields may be new ones.
    if (TField* f = qryUpdate->FindField(QStringLiteral("BAIRRO_VLTAXA")))
        f->DisplayFormat = QStringLiteral("###,###,##0.00");
}

// Closing the query as well makes a late Enter or double click harmless: the handlers that pick a
// row test Active first.
void TcadBairroF::HideSuggestions()
{
    gridPesq->SetVisible(false);
    qryUpdate->Close();
}

void TcadBairroF::suiDBEdit3Enter(TObject*)
{
    gridPesq->SetBounds(suiDBEdit3->Left(), suiDBEdit3->Top() + suiDBEdit3->Height(), 340, 160);
    gridPesq->BringToFront();
    // Kept so that suiDBEdit3KeyDown can tell a name left as it was from one typed now.
    enterText_ = suiDBEdit3->Text();
    if (Editing()) RunLookup();
    // Lets Enter reach this entry's own key handler; suiDBEdit3Exit switches the flag off again.
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TcadBairroF::suiDBEdit3Change(TObject*)
{
    // The text also changes when the table moves to another row; only typing in the focused entry
    // during an edit should start a lookup.
    if (!suiDBEdit3->Focused() || !Editing()) return;
    RunLookup();
    gridPesq->SetVisible(qryUpdate->Active() && !qryUpdate->IsEmpty());
}

// Enter on an empty name is left unhandled. With CENTRO unchanged since entering, Enter or Down
// goes straight to the fee even if suggestions are showing; after typing CEN with matches listed,
// it goes into the list.
void TcadBairroF::suiDBEdit3KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN && Key != VK_DOWN) return;
    const QString text = suiDBEdit3->Text();
    if (Key == VK_RETURN && text.isEmpty()) return;
    Key = 0;
    if (gridPesq->Visible() && !(text == enterText_ && !text.isEmpty())) {
        IntoSuggestions();
        return;
    }
    HideSuggestions();
    suiDBEdit1->SetFocus();
}

void TcadBairroF::IntoSuggestions()
{
    if (!qryUpdate->Active() || qryUpdate->IsEmpty()) {
        HideSuggestions();
        suiDBEdit1->SetFocus();
        return;
    }
    qryUpdate->First();
    // Only the first suggestion is compared, and only its stored name is trimmed. A full match
    // opens that row at once; a partial one moves the focus to the list for the user to choose.
    if (suiDBEdit3->Text() == qryUpdate->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed()) {
        OpenNeighbourhood(qryUpdate->FieldByName(QStringLiteral("CODIGO"))->AsInteger());
        return;
    }
    gridPesq->SetFocus();
}

// The code comes by value, so closing the suggestion query here does not affect it. If the row is
// not found, the table stays out of editing.
void TcadBairroF::OpenNeighbourhood(int code)
{
    // The name exists already: that row is edited instead of a second one being made.
    HideSuggestions();
    // Takes the focus off the name entry, so the text changes made by Cancel, Locate and Edit do
    // not start a lookup in suiDBEdit3Change.
    SetActiveControl(nullptr);
    // A new row that was being typed is abandoned here, which is what prevents the duplicate.
    if (Editing()) tbBairro->Cancel();
    if (tbBairro->Locate(QStringLiteral("BAIRRO_CODIGO"), code)) tbBairro->Edit();
    dsBairroStateChange();
    // The loaded name counts as unchanged, so the next Enter moves on to the fee.
    enterText_ = suiDBEdit3->Text();
    suiDBEdit3->SetFocus();
}

void TcadBairroF::suiDBEdit3Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // Moving into the suggestion grid is the one exit that must keep it open; anywhere else closes
    // it together with its query.
    if (ActiveControl() != gridPesq) HideSuggestions();
}

void TcadBairroF::gridPesqKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        gridPesqDblClick(gridPesq);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        // Returning to the name entry hides the grid through its OnExit and runs the lookup again
        // through suiDBEdit3Enter.
        suiDBEdit3->SetFocus();
    }
}

void TcadBairroF::gridPesqDblClick(TObject*)
{
    if (!qryUpdate->Active() || qryUpdate->IsEmpty()) return;
    OpenNeighbourhood(qryUpdate->FieldByName(QStringLiteral("CODIGO"))->AsInteger());
}

void TcadBairroF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    // Ignored during an edit, when suiButton4Click would cancel the typing instead of deleting.
    if (Key != VK_DELETE || Editing()) return;
    Key = 0;
    suiButton4Click(suiButton4);
}

void TcadBairroF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    registro::LocateByLetter(*tbBairro, QStringLiteral("BAIRRO_NOME"), Key);
}
