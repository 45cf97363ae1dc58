/*
 * Lists the subgroups of the group in GroupCode and returns the chosen one in ChosenSubgroupCode.
 * The caller sets the group before showing the form, since the query runs in FormShow. Enter and a
 * click on a row both end in suiButton3Click, the one place that accepts a choice.
 */
#include "catalog/cadSelecionaSubGrupoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TcadSelecionaSubGrupoF::TcadSelecionaSubGrupoF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    setObjectName(QStringLiteral("cadSelecionaSubGrupoF"));
    SetCaption(QStringLiteral("Selecione um SubGrupo"));
    SetClientSize(360, 320);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qrySubGrupos = new TQuery(db ? db : dadosF->Dados);
    // EXISTS rather than a join keeps one line per subgroup: one with 5 active products still
    // appears once.
    qrySubGrupos->SQL.SetText(QStringLiteral(
        "SELECT s.SUBGRUPO_CODIGO, s.SUBGRUPO_DESCRICAO FROM CAD_SUBGRUPO s WHERE s.CODIGO_GRUPO = :pGrupo "
        "AND EXISTS (SELECT 1 FROM PRODUTOS p WHERE p.SUBGRUPO_CODIGO = s.SUBGRUPO_CODIGO AND p.STATUS = 'ATIVO') "
        "ORDER BY s.SUBGRUPO_DESCRICAO"));
    dsSubGrupos = new TDataSource(qrySubGrupos);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 8, 344, 304);
    suiDBGrid1->SetDataSource(dsSubGrupos);
    suiDBGrid1->AddColumn(QStringLiteral("SUBGRUPO_DESCRICAO"), QStringLiteral("Descrição"), 310);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    suiButton3 = new TButton(this);
    suiButton3->SetName(QStringLiteral("suiButton3"));
    suiButton3->SetCaption(QStringLiteral("&Selecionar"));
    // Never seen, but its click handler is the common path for the grid's key and mouse events.
    suiButton3->SetVisible(false);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnCellClick = [this](TColumn*) { suiDBGrid1CellClick(suiDBGrid1); };
    DoCreate();
}

TcadSelecionaSubGrupoF::~TcadSelecionaSubGrupoF()
{
    delete dsSubGrupos;
    delete qrySubGrupos;
}

void TcadSelecionaSubGrupoF::FormShow(TObject*)
{
    // Cleared at each showing, so a form used again cannot return the earlier choice.
    ChosenSubgroupCode = -1;
    // The query is closed before its parameter changes, so Open reads the list for the present
    // GroupCode.
    qrySubGrupos->Close();
    qrySubGrupos->ParamByName(QStringLiteral("pGrupo")).SetValue(GroupCode);
    qrySubGrupos->Open();
    suiDBGrid1->SetFocus();
}

void TcadSelecionaSubGrupoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        // Zero marks the key as handled.
        Key = 0;
        ChosenSubgroupCode = -1;
        SetModalResult(mrCancel);
        Close();
    }
}

void TcadSelecionaSubGrupoF::suiButton3Click(TObject*)
{
    // With no rows, Enter or a click does nothing and the picker stays open.
    if (!qrySubGrupos->Active() || qrySubGrupos->IsEmpty()) return;
    ChosenSubgroupCode = qrySubGrupos->FieldByName(QStringLiteral("SUBGRUPO_CODIGO"))->AsInteger();
    SetModalResult(mrOk);
    Close();
}

void TcadSelecionaSubGrupoF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        suiButton3Click(suiButton3);
    }
}

void TcadSelecionaSubGrupoF::suiDBGrid1CellClick(TObject*) { suiButton3Click(suiButton3); }
