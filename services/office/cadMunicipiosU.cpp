/*
 * Shows MUNICIPIOS one row at a time in edit controls and all together in a grid. Both hang on the
 * same data source, so the row picked in the grid is the one the edits change. The table's state
 * is the form's only mode: each change of it reaches Estados, which sets the button captions, and
 * two of the click handlers read those captions back to choose between their two actions. The
 * datasets are opened when the form is shown, and deletion goes through cadMunicipiosRules instead
 * of the table.
 */
#include "services/office/cadMunicipiosU.h"

#include "core/DadosU.h"
#include "core/SimpleRegister.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/office/cadMunicipiosRules.h"

// db_ takes the given database, else the one of dadosF, and stays null when dadosF is null too.
// Datasets and data sources are created here without a parent widget, so the destructor deletes
// them by hand.
TcadMunicipiosF::TcadMunicipiosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadMunicipiosF"));
    SetCaption(QStringLiteral("Cadastro de Municípios"));
    SetClientSize(409, 390);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryEstados = new TQuery(db_);
    qryEstados->SQL.Add(QStringLiteral("SELECT COD_ESTADO, NOME_ESTADO, UF, COD_PAIS FROM ESTADOS ORDER BY COD_PAIS, "
                                       "NOME_ESTADO"));
    dsEstados = new TDataSource(qryEstados);
    tbMunicipios = new TTable(db_);
    tbMunicipios->TableName = QStringLiteral("MUNICIPIOS");
    tbMunicipios->IndexFieldNames = QStringLiteral("NOME_MUNICIPIO");
    // ESTADO is not a stored column: it is looked up in qryEstados by the row's COD_ESTADO, which
    // is why that query is created before the table. The grid shows this name while the combo box
    // edits the code.
    tbMunicipios->AddLookupField(QStringLiteral("ESTADO"), qryEstados, QStringLiteral("COD_ESTADO"),
                                 QStringLiteral("COD_ESTADO"), QStringLiteral("NOME_ESTADO"), ftString, 150);
    dsMunicipios = new TDataSource(tbMunicipios);

    vcl::MakeLabel(this, QStringLiteral("Nome do Município*"), {8, 8, 240, 18});
    suiDBEdit1 = vcl::Make<TDBEdit>(this, QStringLiteral("suiDBEdit1"), {8, 26, 393, 24});
    suiDBEdit1->SetCharCase(ecUpperCase);
    suiDBEdit1->SetDataSource(dsMunicipios);
    suiDBEdit1->SetDataField(QStringLiteral("NOME_MUNICIPIO"));
    vcl::MakeLabel(this, QStringLiteral("Estado*"), {8, 56, 200, 18});
    DBLookupComboBox1 = vcl::Make<TDBLookupComboBox>(this, QStringLiteral("DBLookupComboBox1"), {8, 74, 250, 24});
    DBLookupComboBox1->SetDataSource(dsMunicipios);
    DBLookupComboBox1->SetDataField(QStringLiteral("COD_ESTADO"));
    DBLookupComboBox1->SetListSource(dsEstados);
    DBLookupComboBox1->SetKeyField(QStringLiteral("COD_ESTADO"));
    DBLookupComboBox1->SetListField(QStringLiteral("NOME_ESTADO"));
    vcl::MakeLabel(this, QStringLiteral("Código IBGE*"), {266, 56, 135, 18});
    suiDBEdit2 = vcl::Make<TDBEdit>(this, QStringLiteral("suiDBEdit2"), {266, 74, 135, 24});
    suiDBEdit2->SetCharCase(ecUpperCase);
    suiDBEdit2->SetDataSource(dsMunicipios);
    suiDBEdit2->SetDataField(QStringLiteral("COD_IBGE"));

    vcl::MakeLabel(this, QStringLiteral("Lista"), {8, 104, 100, 18});
    suiDBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid1"), {8, 122, 393, 222});
    suiDBGrid1->SetDataSource(dsMunicipios);
    suiDBGrid1->AddColumn(QStringLiteral("NOME_MUNICIPIO"), QStringLiteral("Município"), 220);
    suiDBGrid1->AddColumn(QStringLiteral("ESTADO"), QStringLiteral("Estado"), 140);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    auto botao = [this](const char* name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 352, 127, 30});
    };
    suiButton1 = botao("suiButton1", QStringLiteral("F2 - Cadastrar"), 8);
    suiButton2 = botao("suiButton2", QStringLiteral("F3 - Alterar"), 141);
    suiButton3 = botao("suiButton3", QStringLiteral("F4 - Excluir"), 274);

    Timer1 = new TTimer(this);
    Timer1->SetInterval(500);
    Timer1->SetEnabled(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    // Both events are needed: a move to another row or to an empty table is a data change, while
    // entering or leaving editing is a state change.
    dsMunicipios->OnDataChange = [this](TDataSource*, TField*) { Estados(); };
    dsMunicipios->OnStateChange = [this](TDataSource*) { Estados(); };
    DoCreate();
}

TcadMunicipiosF::~TcadMunicipiosF()
{
    // A row still being added or edited is given up when the form goes. Each source is then
    // deleted before its dataset, and the table before the query its lookup field reads.
    if (tbMunicipios->Active() && tbMunicipios->State() != dsBrowse) tbMunicipios->Cancel();
    delete dsMunicipios;
    delete tbMunicipios;
    delete dsEstados;
    delete qryEstados;
}

void TcadMunicipiosF::FormShow(TObject*)
{
    // The states are opened first so that the lookup field finds its rows when the table loads.
    qryEstados->Open();
    tbMunicipios->Open();
    Estados();
}

// The buttons and the fields follow the table's state.
void TcadMunicipiosF::Estados()
{
    // Runs on each row move and state change, so it only reads the table and sets controls; moving
    // or editing the table here would call it again.
    const bool editing = registro::Editing(*tbMunicipios);
    registro::FollowState(editing, registro::HasRows(*tbMunicipios), *suiButton1, *suiButton2, *suiButton3,
                          {suiDBEdit1, DBLookupComboBox1, suiDBEdit2}, *suiDBGrid1);
    suiButton2->SetCaption(editing ? QStringLiteral("F3 - Salvar") : QStringLiteral("F3 - Alterar"));
    suiButton3->SetCaption(editing ? QStringLiteral("F4 - Cancelar") : QStringLiteral("F4 - Excluir"));
}

void TcadMunicipiosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton1}, {VK_F3, suiButton2}, {VK_F4, suiButton3}});
}

void TcadMunicipiosF::suiButton1Click(TObject*)
{
    // Moving the focus away ends the typing in the current control before the table changes state.
    SetActiveControl(nullptr);
    tbMunicipios->Append();
    // No control here shows COD_PAIS, so a new row receives it at this point; an edited row keeps
    // its own.
    tbMunicipios->FieldByName(QStringLiteral("COD_PAIS"))->SetAsInteger(1058);
    suiDBEdit1->SetFocus();
}

void TcadMunicipiosF::suiButton2Click(TObject*)
{
    SetActiveControl(nullptr);
    // The caption is the mode flag, so this text must stay identical to the one Estados sets. If
    // only one of them is changed, the button no longer enters editing.
    if (suiButton2->Caption() == QLatin1String("F3 - Alterar")) {
        tbMunicipios->Edit();
        suiDBEdit1->SetFocus();
        return;
    }
    // The name, the state and the IBGE code are required: the row stays in editing until they are there.
    for (const char* field : {"NOME_MUNICIPIO", "COD_ESTADO", "COD_IBGE"}) {
        // Trimming makes a field of blanks count as missing. The first missing field ends the
        // check, and the focus goes to the name whichever field it was.
        if (tbMunicipios->FieldByName(QLatin1String(field))->AsString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Favor Preencher os Campos Obrigatórios!"), mtWarning, {mbOK});
            suiDBEdit1->SetFocus();
            return;
        }
    }
    // Posting returns the table to browsing, and the state change restores the captions through
    // Estados.
    tbMunicipios->Post();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    suiDBGrid1->SetFocus();
}

void TcadMunicipiosF::suiButton3Click(TObject*)
{
    SetActiveControl(nullptr);
    if (suiButton3->Caption() == QLatin1String("F4 - Cancelar")) {
        tbMunicipios->Cancel();
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    // The code is read before the delete, because afterwards the row may be gone and the code is
    // still needed to reopen the table.
    const QString code = tbMunicipios->FieldByName(QStringLiteral("COD_IBGE"))->AsString();
    const bool deleted = cadMunicipiosRules::Delete(*db_, code) == cadMunicipiosRules::TDeleteResult::Deleted;
    // The delete went through db_ and not through this table, so the table is reopened in both
    // outcomes before the message appears.
    registro::ReopenAt(*tbMunicipios, QStringLiteral("COD_IBGE"), code);
    if (!deleted) {
        MessageDlg(QStringLiteral("Impossível excluir. Cadastro relacionado em outras telas!"), mtWarning, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
}

void TcadMunicipiosF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    // Enter, Backspace and other non-printing keys do not change the search text, and nothing is
    // searched while a row is being edited.
    if (!Key.isPrint() || !tbMunicipios->Active() || registro::Editing(*tbMunicipios)) return;
    Busca += Key;
    // The search text is emptied half a second after the last key.
    Timer1->SetEnabled(false);
    // Switching off and on restarts the interval. S followed quickly by A searches for "SA"; after
    // a pause of more than 500 ms the A starts a new search.
    Timer1->SetEnabled(true);
    // The partial key matches the beginning of the name, so "sa" finds "SANTOS". A key that finds
    // nothing stays in Busca until the timer empties it.
    tbMunicipios->Locate(QStringLiteral("NOME_MUNICIPIO"), Busca, {loCaseInsensitive, loPartialKey});
}

void TcadMunicipiosF::Timer1Timer(TObject*)
{
    // Switched off so that it fires once per pause, not every half second.
    Timer1->SetEnabled(false);
    Busca.clear();
}
