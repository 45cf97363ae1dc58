/*
 * Keeps the customer groups and, for the group under the cursor, the payment plans linked to it in
 * CAD_FORMAPGTOCLI. The simple-register base edits the group row itself, and this class adds the
 * monthly value and a second, read-only grid for the links. When the current row changes,
 * CurrentRowChanged reruns the plan query with the code from CurrentGroup and then refreshes the
 * buttons. Adding and removing go straight to the link table through GrupoCliPlans and end in the
 * same refresh, so the grid shows what the database holds.
 */
#include "people/cadGrupoCliU.h"

#include "people/PeopleScreens.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"

namespace GrupoCliPlans {

bool Add(TDatabase& db, int group, int plan)
{
    // The selected 1 is a mere marker: a valid variant means the pair is stored, an invalid one
    // that no row came back.
    const bool has =
        db.QueryValue(
              QStringLiteral("SELECT 1 FROM CAD_FORMAPGTOCLI WHERE GRUPOCLI_CODIGO = ? AND FORMAPGTO_CODIGO = ?"),
              {group, plan})
            .isValid();
    if (has) return false;
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_FORMAPGTOCLI (GRUPOCLI_CODIGO, FORMAPGTO_CODIGO) VALUES (?, ?)"),
               {group, plan});
    return true;
}

// A pair that is not linked matches no row, so removing it changes nothing and raises nothing.
void Remove(TDatabase& db, int group, int plan)
{
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_FORMAPGTOCLI WHERE GRUPOCLI_CODIGO = ? AND FORMAPGTO_CODIGO = ?"),
               {group, plan});
}

} // namespace GrupoCliPlans

// The base receives the table, its key column, the generator for new codes and the description
// column, in that order.
TcadGrupoCliF::TcadGrupoCliF(QWidget* owner, TDatabase* db)
    : TSimpleRegisterF(owner, db,
                       {QStringLiteral("CAD_GRUPOCLI"), QStringLiteral("GRUPOCLI_CODIGO"),
                        QStringLiteral("GEN_GRUPOCLI_ID"), QStringLiteral("GRUPOCLI_DESCRICAO")})
{
    setObjectName(QStringLiteral("cadGrupoCliF"));
    SetCaption(QStringLiteral("Grupo de Clientes"));

    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Valor Mensal"));
    label->SetBounds(380, 10, 130, 18);
    suiDBEdit2 = new TDBEdit(this);
    suiDBEdit2->SetName(QStringLiteral("suiDBEdit2"));
    suiDBEdit2->SetDataSource(dsCadastro);
    suiDBEdit2->SetDataField(QStringLiteral("GRUPOCLI_VALOR"));
    suiDBEdit2->SetBounds(380, 28, 130, 24);
    editFields_.push_back(suiDBEdit2);
    tbCadastro->AddField(QStringLiteral("GRUPOCLI_CODIGO"), ftInteger);
    tbCadastro->AddField(QStringLiteral("GRUPOCLI_DESCRICAO"), ftString, 100);
    // The display format groups thousands and the edit format does not, so nobody has to type
    // separators; both keep two decimals, and 0 shows with its two zeros.
    TField* value = tbCadastro->AddField(QStringLiteral("GRUPOCLI_VALOR"), ftFloat);
    value->DisplayFormat = QStringLiteral("###,###,##0.00");
    value->EditFormat = QStringLiteral("########0.00");
    suiDBGrid1->AddColumn(QStringLiteral("GRUPOCLI_DESCRICAO"), QStringLiteral("Descrição"), 360);
    suiDBGrid1->AddColumn(QStringLiteral("GRUPOCLI_VALOR"), QStringLiteral("Valor"), 110);

    auto* plans = new TLabel(this);
    plans->SetCaption(QStringLiteral("Formas de pagamento permitidas"));
    // top_ is the running height at which the next block starts. The plans block takes 20 for the
    // label and 140 for the grid, and the 170 added below leaves a gap of 10.
    plans->SetBounds(10, top_, 300, 18);
    qryFormaPgto = new TQuery(db_);
    // The link table holds bare code pairs, so the texts and terms come from CAD_FORMAPGTO. The
    // inner join leaves out a link whose plan no longer exists there.
    qryFormaPgto->SQL.Add(
        QStringLiteral("SELECT F.FORMAPGTO_CODIGO, F.FORMAPGTO_DESCRICAO, F.FORMAPGTO_JUROS, F.FORMAPGTO_PARCELAS,"));
    qryFormaPgto->SQL.Add(QStringLiteral("  F.FORMAPGTO_ADICIONAL, F.FORMAPGTO_ENTRADA"));
    qryFormaPgto->SQL.Add(
        QStringLiteral("FROM CAD_FORMAPGTOCLI G JOIN CAD_FORMAPGTO F ON F.FORMAPGTO_CODIGO = G.FORMAPGTO_CODIGO"));
    qryFormaPgto->SQL.Add(QStringLiteral("WHERE G.GRUPOCLI_CODIGO = :pGrupo ORDER BY F.FORMAPGTO_DESCRICAO"));
    dsFormaPgto = new TDataSource(qryFormaPgto);
    suiDBGrid2 = new TDBGrid(this);
    suiDBGrid2->SetName(QStringLiteral("suiDBGrid2"));
    suiDBGrid2->SetBounds(10, top_ + 20, 400, 140);
    suiDBGrid2->SetDataSource(dsFormaPgto);
    suiDBGrid2->SetReadOnly(true);
    // The grid selects whole rows and never opens a cell editor, because the rows change through
    // the two buttons alone.
    suiDBGrid2->SetOptions((suiDBGrid2->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid2->AddColumn(QStringLiteral("FORMAPGTO_DESCRICAO"), QStringLiteral(" Forma de Pgto"), 150);
    suiDBGrid2->AddColumn(QStringLiteral("FORMAPGTO_JUROS"), QStringLiteral("Juros"), 55);
    suiDBGrid2->AddColumn(QStringLiteral("FORMAPGTO_PARCELAS"), QStringLiteral("Parc."), 45);
    suiDBGrid2->AddColumn(QStringLiteral("FORMAPGTO_ADICIONAL"), QStringLiteral("Adicional"), 65);
    suiDBGrid2->AddColumn(QStringLiteral("FORMAPGTO_ENTRADA"), QStringLiteral("Entrada"), 60);
    suiButton4 = new TButton(this);
    suiButton4->SetName(QStringLiteral("suiButton4"));
    suiButton4->SetCaption(QStringLiteral("Adicionar"));
    suiButton4->SetBounds(420, top_ + 20, 90, 30);
    suiButton5 = new TButton(this);
    suiButton5->SetName(QStringLiteral("suiButton5"));
    suiButton5->SetCaption(QStringLiteral("Remover"));
    suiButton5->SetBounds(420, top_ + 56, 90, 30);
    top_ += 170;

    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton5->OnClick = [this](TObject* s) { suiButton5Click(s); };
    suiDBGrid2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid2KeyDown(s, k, sh); };
    // Stays last: the overrides of CurrentRowChanged and UpdateStates use the query and the
    // buttons created above.
    FinishCreate();
}

TcadGrupoCliF::~TcadGrupoCliF()
{
    // The source goes before the query it was built on.
    delete dsFormaPgto;
    delete qryFormaPgto;
}

void TcadGrupoCliF::NewRowDefaults() { tbCadastro->FieldByName(QStringLiteral("GRUPOCLI_VALOR"))->SetAsFloat(0); }

// Returns -1 when the table is closed or empty, and also while a row is being typed: a new group
// is not stored yet, so no plan can be linked to it.
int TcadGrupoCliF::CurrentGroup() const
{
    if (!tbCadastro->Active() || tbCadastro->IsEmpty() || Editing()) return -1;
    return tbCadastro->FieldByName(QStringLiteral("GRUPOCLI_CODIGO"))->AsInteger();
}

void TcadGrupoCliF::CurrentRowChanged()
{
    // The query is closed so that it runs again with the new parameter. UpdateStates follows the
    // Open because the remove button depends on whether rows came back.
    qryFormaPgto->Close();
    qryFormaPgto->ParamByName(QStringLiteral("pGrupo")).SetAsInteger(CurrentGroup());
    qryFormaPgto->Open();
    UpdateStates();
}

void TcadGrupoCliF::UpdateStates()
{
    TSimpleRegisterF::UpdateStates();
    const bool group = CurrentGroup() > 0;
    // PlanLookup hands out a callable that may be unset. A group without plans, with the lookup
    // set, gets Adicionar enabled and Remover disabled.
    const bool lookup = bool(PeopleScreens::PlanLookup());
    suiButton4->SetEnabled(group && lookup);
    suiButton4->SetHint(lookup ? QString()
                               : QStringLiteral("A busca de formas de pagamento ainda não está disponível."));
    suiButton4->SetShowHint(!lookup);
    suiButton5->SetEnabled(group && qryFormaPgto->Active() && !qryFormaPgto->IsEmpty());
}

void TcadGrupoCliF::suiButton4Click(TObject*)
{
    const int group = CurrentGroup();
    if (group <= 0 || !PeopleScreens::PlanLookup()) return;
    // The first call fetches the lookup and the second runs it; -1 means that no plan was chosen.
    const int plan = PeopleScreens::PlanLookup()();
    // The result is not needed: a plan the group already has leaves the list as it was.
    if (plan != -1) GrupoCliPlans::Add(*db_, group, plan);
    CurrentRowChanged();
}

void TcadGrupoCliF::suiButton5Click(TObject*)
{
    const int group = CurrentGroup();
    if (group <= 0 || !qryFormaPgto->Active() || qryFormaPgto->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // The plan comes from the row under the grid's cursor, which is why an empty query was turned
    // away first.
    GrupoCliPlans::Remove(*db_, group, qryFormaPgto->FieldByName(QStringLiteral("FORMAPGTO_CODIGO"))->AsInteger());
    CurrentRowChanged();
}

void TcadGrupoCliF::suiDBGrid2KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_DELETE) return;
    // Delete is swallowed even with the button disabled, so the grid never acts on it.
    Key = 0;
    if (suiButton5->Enabled()) suiButton5Click(nullptr);
}
