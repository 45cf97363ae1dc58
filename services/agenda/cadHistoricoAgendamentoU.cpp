/*
 * Lists one customer's appointments in a read-only grid and closes on Esc or Enter. The
 * constructor prepares the query and the grid, Abre runs the query for a customer, and Mostra does
 * both and shows the form modally. While the grid draws, its cell handler asks CorDaLinha for the
 * colour of the query's current record.
 */
#include "services/agenda/cadHistoricoAgendamentoU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QHeaderView>

TcadHistoricoAgendamentoF::TcadHistoricoAgendamentoF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    TDatabase* base = db ? db : (dadosF ? dadosF->Dados : nullptr);
    setObjectName(QStringLiteral("cadHistoricoAgendamentoF"));
    SetCaption(QStringLiteral("Histórico de Agendamento"));
    SetClientSize(840, 460);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    pnlLegenda = vcl::Make<TPanel>(this, QStringLiteral("pnlLegenda"), {0, 0, 840, 36});
    pnlLegenda->SetCaption(QString());
    pnlLegenda->SetAlign(alTop);
    shpConfirmado = vcl::Make<TShape>(pnlLegenda, QStringLiteral("shpConfirmado"), {10, 8, 24, 20});
    shpConfirmado->SetBrushColor(kConfirmado);
    vcl::MakeLabel(pnlLegenda, QStringLiteral("Horário Confirmado"), {40, 10, 200, 18});

    qryAgenda = new TQuery(base);
    // The left joins keep an appointment whose professional or user is not found, with that name
    // null; usuarios is joined twice, for who registered and who altered it. "order by 1" means
    // horario_inicio, so that column has to stay first. horario_confirmou has no grid column but
    // is read by CorDaLinha.
    qryAgenda->SQL.SetText(QStringLiteral(
        "select cad_horario.horario_inicio, cad_horario.horario_fim, cad_horario.cod_cliente, "
        "cad_horario.horario_nome, cast(cad_horario.horario_descricao as varchar(250)) as horario_descricao, "
        "funcionario.nm_funcionario as profissional, usuarios.login as usuario_registrou, "
        "usuarios2.login as usuario_alterou, cad_horario.horario_confirmou, cad_horario.horario_cancelou "
        "from cad_horario "
        "left join funcionario on (cad_horario.cod_funcionario=funcionario.cod_funcionario) "
        "left join usuarios on (usuarios.codigo=cad_horario.usuario_codigo) "
        "left join usuarios usuarios2 on (usuarios2.codigo=cad_horario.usuario_codigo2) "
        "where cad_horario.cod_cliente=:pCodigo order by 1 desc"));
    dsAgenda = new TDataSource(qryAgenda);
    suiDBGrid1 = vcl::Make<TDBGrid>(this, QStringLiteral("suiDBGrid1"), {0, 36, 840, 424});
    suiDBGrid1->SetAlign(alClient);
    suiDBGrid1->SetDataSource(dsAgenda);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    const struct {
        const char* Field;
        const char* Title;
        int Width;
    } colunas[] = {{"HORARIO_INICIO", "Início", 140},     {"HORARIO_FIM", "Fim", 140},
                   {"HORARIO_DESCRICAO", "Serviço", 200}, {"PROFISSIONAL", "Profissional", 145},
                   {"USUARIO_REGISTROU", "Agendou", 80},  {"USUARIO_ALTEROU", "Alterou", 80}};
    for (const auto& c : colunas) {
        TColumn* col = suiDBGrid1->AddColumn(QLatin1String(c.Field), QString::fromUtf8(c.Title), c.Width);
        col->SetTitleColor(clBlue);
    }
    suiDBGrid1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: white; }"));
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int col, TColumn* column, TGridDrawState st) {
        // Only the confirmed rows change colour; the others keep the grid's own.
        const TColor cor = CorDaLinha(st & gdSelected);
        // The brush is changed before the default drawing, which fills the cell with it; for
        // clNone it is left alone.
        if (cor == kConfirmado)
            if (TCanvas* canvas = suiDBGrid1->Canvas()) canvas->Brush().SetColor(cor);
        suiDBGrid1->DefaultDrawColumnCell(rect, col, column, st);
    };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TcadHistoricoAgendamentoF::~TcadHistoricoAgendamentoF()
{
    qryAgenda->Close();
    // The data source refers to the query, so it is deleted first.
    delete dsAgenda;
    delete qryAgenda;
}

void TcadHistoricoAgendamentoF::Abre(int customer)
{
    // Closing first lets the same form be opened again for another customer, with the new
    // parameter taking effect at Open.
    qryAgenda->Close();
    qryAgenda->ParamByName(QStringLiteral("pCodigo")).SetAsInteger(customer);
    qryAgenda->Open();
}

TColor TcadHistoricoAgendamentoF::CorDaLinha(bool selected) const
{
    // The field is read only from an open, non-empty query. A selected row gives clNone even when
    // confirmed, so the grid's own highlight stays visible; a value other than "S", such as "N",
    // counts as not confirmed.
    if (!selected && qryAgenda->Active() && !qryAgenda->IsEmpty() &&
        qryAgenda->FieldByName(QStringLiteral("HORARIO_CONFIRMOU"))->AsString() == QLatin1String("S"))
        return kConfirmado;
    return clNone;
}

void TcadHistoricoAgendamentoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE || Key == VK_RETURN) {
        Key = 0;
        Close();
    }
}

void TcadHistoricoAgendamentoF::Mostra(int customer, TDatabase* db)
{
    // The form lives on the stack: ShowModal returns once it is closed, and the destructor then
    // frees the query.
    TcadHistoricoAgendamentoF form(nullptr, db);
    form.Abre(customer);
    form.ShowModal();
}
