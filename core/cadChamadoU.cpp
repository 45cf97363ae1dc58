/*
 * Lets an installation follow the support queue and open, change, answer or delete its own tickets
 * in a remote MySQL database. Work goes through one shared connection on dadosF, which
 * ConnectRemote reopens for a task and which also refreshes the installation number used to
 * recognise own rows. Carrega fills the grid; a click on an own row starts a short timer that
 * reads the full ticket into the fields. CurrentTicket decides what saving does: empty inserts,
 * otherwise that ticket is updated. Novo returns the form to the empty state, and a false result
 * from Carrega means the window is closing, so callers stop there.
 */
#include "core/cadChamadoU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/MySql.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>
#include <QThread>

using namespace cadChamadoU;

namespace {

const QString kFalhaConexao = QStringLiteral("Falha de conexão. Tente novamente!");
// Compared with the stored status and also written for new tickets, so it must match the database
// text exactly, digit included.
const QString kAguardando = QStringLiteral("2-AGUARDANDO");
// Display text only: it fills the reply memo while that is locked, and btnSalvarClick keeps it out
// of the database.
const QString kBloqueado = QStringLiteral("BLOQUEADO PARA RESPOSTA ATÉ QUE O ATENDENTE DE A RESPOSTA DELE.");

// The empty first entry counts as no subject and is refused on saving. "OUTRO" is compared by text
// in FlatComboBox2Change, so the two must change together.
QStringList TicketSubjects()
{
    return {QString(),
            QStringLiteral("BACKUP"),
            QStringLiteral("BALANÇA"),
            QStringLiteral("BOLETO"),
            QStringLiteral("CATRACA"),
            QStringLiteral("CELULAR/TABLET"),
            QStringLiteral("CERTIFICADO DIGITAL"),
            QStringLiteral("CUPOM FISCAL"),
            QStringLiteral("DÚVIDA"),
            QStringLiteral("E-MAIL"),
            QStringLiteral("ETIQUETA"),
            QStringLiteral("FALHA NO SISTEMA"),
            QStringLiteral("FICHA"),
            QStringLiteral("FINANCEIRO"),
            QStringLiteral("FORMATAÇÃO / MANUTANÇÃO"),
            QStringLiteral("GAVETA NÃO ABRE"),
            QStringLiteral("LEITOR"),
            QStringLiteral("IMPRESSORA"),
            QStringLiteral("INTERNET"),
            QStringLiteral("LENTIDÃO"),
            QStringLiteral("MELHORIA/CORREÇÃO"),
            QStringLiteral("NOTA FISCAL ELETRÔNICA"),
            QStringLiteral("NOTA FISCAL SERVIÇO"),
            QStringLiteral("REDE"),
            QStringLiteral("REINSTALAÇÃO SISTEMA"),
            QStringLiteral("SISTEMA NÃO ABRE"),
            QStringLiteral("SITE"),
            QStringLiteral("SPED / XML"),
            QStringLiteral("TREINAMENTO"),
            QStringLiteral("OUTRO")};
}

// A null or unreadable date gives an empty cell. 5 March 2024 at 14:07 gives "05/03/24 14:07".
QString TicketDate(const QVariant& v)
{
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy HH:mm")) : QString();
}

void TicketSplashOff()
{
    if (principalF) principalF->HideSplash();
}

// Upper case as typed.
void TicketUpperCase(TMemo* memo)
{
    memo->OnKeyPress = [](TObject*, QChar& key) { key = key.toUpper(); };
}

} // namespace

namespace cadChamadoU {

// True means the connection is open, even when the installation number could not be read. In that
// case, or when the query has no row, the number becomes 0. Callers therefore read InstallationId
// only after this call.
bool ConnectRemote(TZConnection& connection)
{
    // The connection is shared, so a session left open by earlier work is dropped and a new one
    // made with the current settings.
    connection.Disconnect();
    try {
        connection.Connect();
    } catch (const std::exception&) {
        return false;
    }
    // The installation's number is the server's, for the account this installation connects with.
    TZQuery q(&connection);
    q.SQL << QStringLiteral("select clientes_id from instalacao");
    try {
        q.Open();
        if (dadosF) dadosF->InstallationId = q.IsEmpty() ? 0 : q.AsInteger(QStringLiteral("clientes_id"));
    } catch (const std::exception&) {
        if (dadosF) dadosF->InstallationId = 0;
    }
    return true;
}

QString CountText(int total, const QString& suffix)
{
    // At least two digits: 3 gives "03", 12 gives "12", and zero or a negative total gives "00".
    return rtl::FormatFloat(QStringLiteral("00"), total < 1 ? 0 : total) + suffix;
}

void RefreshMainWindowCount(TprincipalF& main)
{
    main.Label19->SetCaption(QStringLiteral("Atualzando..."));
    main.Label19->SetEnabled(false);
    // Its destructor restores the label on every way out: success, failed connection or an
    // exception. Without it, an early exit would leave the label disabled with its busy caption.
    struct TBack {
        TprincipalF& m;
        ~TBack()
        {
            m.Label19->SetCaption(QStringLiteral("Atualizar"));
            m.Label19->SetEnabled(true);
        }
    } back{main};
    // The remote settings must be in place before ConnectRemote uses them.
    dadosF->ConfigureRemote(QString::fromLatin1(RemoteSection));
    TZConnection& c = *dadosF->ZConnection1;
    main.ShowSplash(QStringLiteral("VERIFICANDO CHAMADOS..."));
    if (!ConnectRemote(c)) {
        main.HideSplash();
        ShowMessage(kFalhaConexao);
        return;
    }
    TZQuery q(&c);
    q.SQL << QStringLiteral("select count(1) as total from cad_chamados")
          << QStringLiteral("where cad_chamados.clientes_id=:pID")
          << QStringLiteral("and cad_chamados.chamados_alertar = 1");
    q.ParamByName(QStringLiteral("pID")).SetAsInteger(dadosF->InstallationId);
    try {
        q.Open();
    } catch (...) {
        c.Disconnect();
        main.HideSplash();
        throw;
    }
    main.Label18->SetCaption(CountText(q.AsInteger(QStringLiteral("total"))));
    c.Disconnect();
    main.HideSplash();
}

void RegisterScreen()
{
    // The inner block destroys the form before the count starts. Its destructor disconnects the
    // shared connection, which would otherwise happen only after the count had finished with it.
    PrincipalScreens::Register(QStringLiteral("TcadChamadoF"), [](TprincipalF& main) {
        {
            TcadChamadoF form(nullptr);
            form.ShowModal();
        }
        RefreshMainWindowCount(main);
    });
    // A second entry that refreshes the count without opening the window.
    PrincipalScreens::Register(QStringLiteral("TcadChamadoF.Count"),
                               [](TprincipalF& main) { RefreshMainWindowCount(main); });
}

} // namespace cadChamadoU

// Returns a reference to one static value, so a caller can change the pause for every instance. At
// 20 ms per row, a list of 100 rows spends about 2 seconds pausing.
int& TcadChamadoF::RowPauseMs()
{
    static int pause = 20;
    return pause;
}

TcadChamadoF::TcadChamadoF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadChamadoF"));
    SetCaption(QStringLiteral("Chamados"));
    SetClientSize(1100, 640);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    auto label = [this](QWidget* parent, const QString& caption, int left, int top) {
        auto* l = new TLabel(parent);
        l->SetCaption(caption);
        l->SetLeft(left);
        l->SetTop(top);
        return l;
    };
    label(this,
          QStringLiteral("F5 - Atualizar Registros  (Prezado Cliente acompanhe na lista abaixo a fila de atendimento)"),
          10, 8);
    StringGrid1 = new TStringGrid(this);
    StringGrid1->SetName(QStringLiteral("StringGrid1"));
    StringGrid1->SetBounds(10, 28, 1080, 300);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetColCount(colCount);
    StringGrid1->SetRowCount(1);
    StringGrid1->SetOptions(StringGrid1->Options() | goRowSelect);
    // Default drawing is off, so StringGrid1DrawCell has to paint the background and text of each
    // cell.
    StringGrid1->SetDefaultDrawing(false);

    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetCaption(QStringLiteral(" Tipo do Chamado"));
    RadioGroup1->Items().Add(QStringLiteral("SUPORTE"));
    RadioGroup1->Items().Add(QStringLiteral("SUGESTÃO"));
    RadioGroup1->SetBounds(10, 336, 200, 70);
    RadioGroup1->SetItemIndex(0);
    lblAssunto = label(this, QStringLiteral("Assunto:"), 220, 338);
    FlatComboBox2 = new TComboBox(this);
    FlatComboBox2->SetName(QStringLiteral("FlatComboBox2"));
    FlatComboBox2->SetStyle(csDropDownList);
    for (const QString& s : TicketSubjects()) FlatComboBox2->Items().Add(s);
    FlatComboBox2->SetBounds(220, 356, 260, 24);
    FlatEdit1 = new TEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetCharCase(ecUpperCase);
    // Same bounds as FlatComboBox2: one is shown for suggestions and the other for support, so
    // their visibility must always be switched together.
    FlatEdit1->SetBounds(220, 356, 260, 24);
    FlatEdit1->SetVisible(false);
    label(this, QStringLiteral("Outro:"), 490, 338);
    edtOutro = new TEdit(this);
    edtOutro->SetName(QStringLiteral("edtOutro"));
    edtOutro->SetCharCase(ecUpperCase);
    edtOutro->SetBounds(490, 356, 240, 24);
    label(this, QStringLiteral("Descrição"), 10, 412);
    mmDescricao = new TMemo(this);
    mmDescricao->SetName(QStringLiteral("mmDescricao"));
    mmDescricao->SetBounds(10, 430, 360, 150);
    label(this, QStringLiteral("Resposta"), 380, 412);
    label(this, QStringLiteral("(do responsável pelo atendimento)"), 450, 412);
    mmResposta = new TMemo(this);
    mmResposta->SetName(QStringLiteral("mmResposta"));
    mmResposta->SetBounds(380, 430, 350, 150);
    label(this, QStringLiteral("Resposta"), 740, 412);
    label(this, QStringLiteral("(sua resposta pelo atendimento)"), 810, 412);
    mmRespostaCli = new TMemo(this);
    mmRespostaCli->SetName(QStringLiteral("mmRespostaCli"));
    mmRespostaCli->SetBounds(740, 430, 350, 150);
    for (TMemo* m : {mmDescricao, mmResposta, mmRespostaCli}) TicketUpperCase(m);

    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 592, 100, 34});
    };
    btnNovo = button(QStringLiteral("btnNovo"), QStringLiteral("Novo"), 10);
    btnSalvar = button(QStringLiteral("btnSalvar"), QStringLiteral("Salvar"), 116);
    btnCancelar = button(QStringLiteral("btnCancelar"), QStringLiteral("Cancelar"), 222);
    btnExcluir = button(QStringLiteral("btnExcluir"), QStringLiteral("Excluir"), 328);
    chkOcultar = new TCheckBox(this);
    chkOcultar->SetName(QStringLiteral("chkOcultar"));
    chkOcultar->SetCaption(QStringLiteral("&Ocultar Resolvidos"));
    chkOcultar->SetBounds(740, 340, 170, 22);
    chkMeus = new TCheckBox(this);
    chkMeus->SetName(QStringLiteral("chkMeus"));
    chkMeus->SetCaption(QStringLiteral("&Apenas meus cham."));
    chkMeus->SetBounds(740, 366, 170, 22);
    lblObs =
        label(this, QStringLiteral("Obs: Só é possível alterar um chamado caso ele estiver no estado de aguardando."),
              440, 600);
    lblObs->SetVisible(false);
    label(this, QStringLiteral("Atenção:"), 920, 336);
    label(this, QStringLiteral("Será atendido por ordem de solcitação,"), 920, 352);
    label(this, QStringLiteral("podendo ser alterado em caso de urgência."), 920, 368);
    label(this, QStringLiteral("A equipe Mirav agradece."), 920, 384);
    label(this, QStringLiteral("(Deixe seu número de telefone p/ contato)"), 10, 582);

    Panel6 = new TPanel(this);
    Panel6->SetName(QStringLiteral("Panel6"));
    Panel6->SetBounds(440, 592, 200, 34);
    Panel7 = new TPanel(this);
    // Panel7 and Panel8 occupy the same spot, as do Panel6 and ProgressBar1. That is why the one
    // being shown is also brought to the front in several places.
    Panel7->SetName(QStringLiteral("Panel7"));
    Panel7->SetBounds(650, 592, 300, 40);
    label(Panel7, QStringLiteral("Você possui"), 6, 4);
    lblContagem = label(Panel7, QString(), 90, 4);
    lblLer = label(Panel7, QStringLiteral("Clique aqui para ler"), 6, 20);
    lblLer->SetCursor(crHandPoint);
    imgAlerta = new TPanel(Panel7);
    imgAlerta->SetName(QStringLiteral("imgAlerta"));
    imgAlerta->SetBounds(260, 6, 28, 28);
    imgAlerta->SetColor(clRed);
    Panel7->SetVisible(false);
    Panel8 = new TPanel(this);
    Panel8->SetName(QStringLiteral("Panel8"));
    Panel8->SetBounds(650, 592, 300, 34);
    lblVoltar = label(Panel8, QStringLiteral("Clique aqui para ver todas msg."), 6, 8);
    lblVoltar->SetCursor(crHandPoint);
    Panel8->SetVisible(false);
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetBounds(440, 592, 200, 34);
    ProgressBar1->SetVisible(false);

    tmrLer = new TTimer(this);
    tmrLer->SetInterval(600);
    tmrLer->SetEnabled(false);
    tmrFiltro = new TTimer(this);
    tmrFiltro->SetInterval(300);
    tmrFiltro->SetEnabled(false);
    tmrPisca = new TTimer(this);
    tmrPisca->SetInterval(400);
    tmrPisca->SetEnabled(false);

    // Handlers are attached only after the controls have their starting values, so setting the
    // radio group's first item above cannot trigger a load.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    RadioGroup1->OnClick = [this](TObject* s) { RadioGroup1Click(s); };
    FlatComboBox2->OnChange = [this](TObject* s) { FlatComboBox2Change(s); };
    StringGrid1->OnClick = [this](TObject*) { StringGrid1Click(StringGrid1->Row()); };
    StringGrid1->OnDrawCell = [this](TObject* s, int c, int r, const TRect& rect, TGridDrawState st) {
        StringGrid1DrawCell(s, c, r, rect, st);
    };
    tmrLer->OnTimer = [this](TObject* s) { tmrLerTimer(s); };
    tmrFiltro->OnTimer = [this](TObject* s) { tmrFiltroTimer(s); };
    // isVisibleTo asks whether the marker is shown relative to Panel7, whatever the state of the
    // window around it, so each tick flips the marker's own visibility.
    tmrPisca->OnTimer = [this](TObject*) { imgAlerta->SetVisible(!imgAlerta->isVisibleTo(Panel7)); };
    btnNovo->OnClick = [this](TObject*) { Novo(); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    lblLer->OnClick = [this](TObject* s) { lblLerClick(s); };
    lblVoltar->OnClick = [this](TObject* s) { lblVoltarClick(s); };
    chkOcultar->OnClick = [this](TObject*) { FiltroClick(chkOcultar); };
    chkMeus->OnClick = [this](TObject*) { FiltroClick(chkMeus); };
    DoCreate();
}

TcadChamadoF::~TcadChamadoF()
{
    // The connection belongs to dadosF and outlives this window, so it is closed here, not
    // destroyed. dadosF itself may already be gone.
    if (dadosF) dadosF->ZConnection1->Disconnect();
}

void TcadChamadoF::FormShow(TObject*)
{
    dadosF->ConfigureRemote(QString::fromLatin1(RemoteSection));
    // When loading fails the window has already been told to close, so the fields and focus are
    // left alone.
    if (!Carrega()) return;
    TicketSplashOff();
    Novo();
}

void TcadChamadoF::FormResize(TObject*)
{
    // The answer column takes the width the others leave: a window 1100 wide gives it 260, and
    // below 840 it is held at 0.
    if (StringGrid1->ColCount() > colResposta) StringGrid1->SetColWidths(colResposta, std::max(0, Width() - 840));
}

void TcadChamadoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F5) return;
    Key = 0;
    ShowState(QStringLiteral("Atualizando"), ProcessingColor);
    if (!Carrega()) return;
    // Clears the busy notice; Novo then shows the same panel again with the ready text.
    Panel6->SetVisible(false);
    Novo();
}

void TcadChamadoF::ShowState(const QString& text, TColor color)
{
    Panel6->SetCaption(text);
    Panel6->SetColor(color);
    Panel6->SetVisible(true);
    // The caller usually goes on to blocking database work, so the panel has to be painted now.
    Application->ProcessMessages();
}

// Reloads the whole grid using the ticket type, both checkboxes and AlertOnly. A connection that
// fails twice closes the window and returns false. A query that fails to open throws instead,
// after the connection is closed and the progress bar hidden.
bool TcadChamadoF::Carrega()
{
    TZConnection& c = *dadosF->ZConnection1;
    // The second call is one retry, made only when the first fails.
    if (!ConnectRemote(c) && !ConnectRemote(c)) {
        TicketSplashOff();
        ShowMessage(kFalhaConexao);
        closing_ = true;
        Close();
        return false;
    }
    const bool suggestions = RadioGroup1->ItemIndex() == 1;
    // ORDER BY below uses column positions, so this list's order matters: 4 is the date, 9 the
    // queue order and 10 the status. A ticket with no queue order counts as 999 and so sorts after
    // lower numbers. %1 is the answer column and %2 the source table, which lets both halves of
    // the union share the same columns.
    const QString select = QStringLiteral(
        "select chamados_id,clientes_id,clientes_fantasia,chamados_data,chamados_tipo,"
        "chamados_assunto,chamados_outro,chamados_descricao,coalesce(chamados_ordem,999) as "
        "chamados_ordem,chamados_status,"
        "cad_funcionarios.funcionarios_id,cad_funcionarios.funcionarios_nome,chamados_data_status,%1,chamados_solucao,"
        "chamados_alertar from %2 ");
    TZQuery q(&c);
    // The queue of every installation, read through the view that leaves out the others' texts.
    q.SQL << QStringLiteral("(") +
                 select.arg(QStringLiteral("chamados_resposta"), QStringLiteral("cad_chamados_fila cad_chamados"));
    q.SQL << QStringLiteral(
        "left join cad_funcionarios on (cad_chamados.funcionarios_id=cad_funcionarios.funcionarios_id)");
    q.SQL << QStringLiteral(
        "where ((cad_chamados.chamados_status='1-EM ATENDIMENTO') or (cad_chamados.chamados_status='2-AGUARDANDO'))");
    // In this mode both halves are limited to this installation's tickets with an alert, and no
    // type filter is added, so support tickets and suggestions appear together.
    if (AlertOnly) q.SQL << QStringLiteral("and clientes_id=:pID ") << QStringLiteral("and chamados_alertar=1 ");
    // No ticket is expected under -1, which empties this half while keeping the union's shape. The
    // other half then drops its status filter and supplies the installation's own open tickets.
    if (chkMeus->Checked()) q.SQL << QStringLiteral("and clientes_id=-1 ");
    if (AlertOnly) q.SQL << QStringLiteral(")");
    else if (suggestions) q.SQL << QStringLiteral("and cad_chamados.chamados_tipo='...')");
    else q.SQL << QStringLiteral("and cad_chamados.chamados_tipo='SUPORTE')");
    q.SQL << QStringLiteral("union all");
    q.SQL << QStringLiteral("(") + select.arg(QStringLiteral("chamados_resposta"), QStringLiteral("cad_chamados"));
    q.SQL << QStringLiteral(
        "left join cad_funcionarios on (cad_chamados.funcionarios_id=cad_funcionarios.funcionarios_id)");
    q.SQL << QStringLiteral("where clientes_id=:pID ");
    if (AlertOnly) q.SQL << QStringLiteral("and chamados_alertar=1 ");
    // In the support list the first half already brings the open tickets of every installation,
    // own ones included. Leaving them out here keeps UNION ALL from listing them twice.
    if (!chkMeus->Checked())
        q.SQL << QStringLiteral("and not ((cad_chamados.chamados_status='1-EM ATENDIMENTO') or "
                                "(cad_chamados.chamados_status='2-AGUARDANDO'))");
    // Applies to this half only; the first half asks for just the two open statuses, so it has no
    // resolved tickets to hide.
    if (chkOcultar->Checked()) q.SQL << QStringLiteral("and not (cad_chamados.chamados_status='4-RESOLVIDO')");
    if (AlertOnly) q.SQL << QStringLiteral(")") << QStringLiteral("order by 10,9,4 desc");
    else if (suggestions)
        q.SQL << QStringLiteral("and cad_chamados.chamados_tipo='SUGESTÃO')") << QStringLiteral("order by 10,9,4 desc");
    else q.SQL << QStringLiteral("and cad_chamados.chamados_tipo='SUPORTE')") << QStringLiteral("order by 10,9,4 asc");
    // One value serves each :pID in the text. It has to be read after ConnectRemote, which
    // refreshes it.
    q.ParamByName(QStringLiteral("pID")).SetAsInteger(dadosF->InstallationId);

    ProgressBar1->SetPosition(0);
    ProgressBar1->SetVisible(true);
    ProgressBar1->BringToFront();
    try {
        q.Open();
    } catch (...) {
        c.Disconnect();
        ProgressBar1->SetVisible(false);
        throw;
    }
    ProgressBar1->SetMax(q.RecordCount() + 1);
    // One row more than the records, for the titles in row 0; a result without records leaves the
    // titles alone.
    StringGrid1->SetRowCount(q.RecordCount() + 1);
    StringGrid1->SetColCount(colCount);
    // Entries are matched to the grid by position, so their order must agree with the column
    // constants used to fill the rows. The last three hold no text for the user: clicks and
    // drawing read the ticket's owner, number and alert flag back from them.
    const struct {
        const char* title;
        int width;
    } columns[colCount] = {{"Solicitante", 172},
                           {"Dt/Hr Solicitação", 102},
                           {suggestions ? "Título" : "Assunto", 171},
                           {"Status", 125},
                           {"Dt/Hr Status", 103},
                           {"Resposta", std::max(0, Width() - 840)},
                           {"Atendente", 100},
                           {"", 15},
                           {"clientes_id", 1},
                           {"chamados_id", 0},
                           {"chamados_alertar", 0}};
    for (int i = 0; i < colCount; ++i) {
        StringGrid1->SetCells(i, 0, QString::fromUtf8(columns[i].title));
        StringGrid1->SetColWidths(i, columns[i].width);
        // The grid keeps a minimum width: the hidden columns are hidden outright.
        StringGrid1->setColumnHidden(i, columns[i].width <= 1);
    }
    // Starts below the title row.
    int row = 1;
    for (q.First(); !q.Eof(); q.Next(), ++row) {
        StringGrid1->SetCells(colSolicitante, row, q.AsString(QStringLiteral("clientes_fantasia")));
        StringGrid1->SetCells(colData, row, TicketDate(q.FieldValue(QStringLiteral("chamados_data"))));
        StringGrid1->SetCells(colAssunto, row, q.AsString(QStringLiteral("chamados_assunto")));
        StringGrid1->SetCells(colStatus, row, q.AsString(QStringLiteral("chamados_status")));
        StringGrid1->SetCells(colDataStatus, row, TicketDate(q.FieldValue(QStringLiteral("chamados_data_status"))));
        StringGrid1->SetCells(colResposta, row, q.AsString(QStringLiteral("chamados_resposta")));
        StringGrid1->SetCells(colAtendente, row, q.AsString(QStringLiteral("funcionarios_nome")));
        StringGrid1->SetCells(colClienteId, row, q.AsString(QStringLiteral("clientes_id")));
        StringGrid1->SetCells(colChamadoId, row, q.AsString(QStringLiteral("chamados_id")));
        StringGrid1->SetCells(colAlertar, row, q.AsString(QStringLiteral("chamados_alertar")));
        ProgressBar1->SetPosition(ProgressBar1->Position() + 1);
        // Lets the bar and grid repaint between rows.
        Application->ProcessMessages();
        QThread::msleep(RowPauseMs());
    }
    ProgressBar1->SetVisible(false);
    // Must run before the disconnect, because Contagem uses the connection it is given. In alert
    // mode it is skipped, so the notice hidden by lblLerClick does not return over Panel8.
    if (!AlertOnly) Contagem(c);
    c.Disconnect();
    StringGrid1->viewport()->update();
    return true;
}

// Needs an open connection and leaves it open for the caller. A zero count hides the notice and
// stops the blinking; otherwise the number is shown and the blinking starts.
void TcadChamadoF::Contagem(TZConnection& connection)
{
    TZQuery q(&connection);
    q.SQL << QStringLiteral("select count(1) as total from cad_chamados")
          << QStringLiteral("where cad_chamados.clientes_id =:pID")
          << QStringLiteral("and cad_chamados.chamados_alertar = 1");
    q.ParamByName(QStringLiteral("pID")).SetAsInteger(dadosF->InstallationId);
    q.Open();
    const int total = q.AsInteger(QStringLiteral("total"));
    if (total < 1) {
        Panel7->SetVisible(false);
        tmrPisca->SetEnabled(false);
        return;
    }
    lblContagem->SetCaption(CountText(total));
    Panel7->SetVisible(true);
    Panel7->BringToFront();
    tmrPisca->SetEnabled(true);
}

// Empties the form for a new ticket of the type chosen in RadioGroup1. Nothing is written to the
// database until Salvar is pressed.
void TcadChamadoF::Novo()
{
    StringGrid1->clearSelection();
    btnNovo->SetEnabled(false);
    btnExcluir->SetEnabled(false);
    FlatComboBox2->SetItemIndex(-1);
    // A new ticket has no answer yet, so neither the staff's answer nor the customer's reply can
    // be typed.
    for (TMemo* m : {mmResposta, mmRespostaCli}) {
        m->SetReadOnly(true);
        m->SetColor(MemoColor);
    }
    FlatEdit1->SetText(QString());
    edtOutro->SetText(QString());
    for (TMemo* m : {mmDescricao, mmResposta, mmRespostaCli}) m->Clear();
    // Unlocking enables all three subject fields, so it must come before the lines that switch off
    // those the chosen type does not use.
    Lock(false);
    const bool suggestion = RadioGroup1->ItemIndex() == 1;
    FlatComboBox2->SetEnabled(!suggestion);
    FlatEdit1->SetEnabled(suggestion);
    // Focus goes to the field just enabled for this type.
    if (suggestion) FlatEdit1->SetFocus();
    else FlatComboBox2->SetFocus();
    edtOutro->SetEnabled(false);
    // From here btnSalvarClick inserts instead of updating, and btnExcluirClick does nothing.
    CurrentTicket.clear();
    ShowState(QStringLiteral("Pronto (Incluindo)"), clMoneyGreen);
    btnNovo->SetEnabled(true);
    btnCancelar->SetEnabled(true);
    btnSalvar->SetEnabled(true);
}

void TcadChamadoF::Lock(bool locked)
{
    // Disabled fields still hold their text, so a locked ticket can be read, and its values are
    // sent back unchanged when only the reply is saved.
    for (TControl* c : std::initializer_list<TControl*>{FlatComboBox2, FlatEdit1, edtOutro}) c->SetEnabled(!locked);
    mmDescricao->SetReadOnly(locked);
    mmDescricao->SetColor(locked ? clSilver : clWindow);
}

// Switches the subject field between list and free text, then reloads the list for the new type.
// tmrLerTimer detaches this handler when it changes the choice itself.
void TcadChamadoF::RadioGroup1Click(TObject*)
{
    ShowState(QStringLiteral("Processando"), ProcessingColor);
    const bool suggestion = RadioGroup1->ItemIndex() == 1;
    FlatEdit1->SetVisible(suggestion);
    FlatComboBox2->SetVisible(!suggestion);
    lblAssunto->SetCaption(suggestion ? QStringLiteral("Título:") : QStringLiteral("Assunto:"));
    if (suggestion) {
        FlatComboBox2->SetItemIndex(-1);
        FlatComboBox2->SetEnabled(false);
        edtOutro->SetText(QString());
        edtOutro->SetEnabled(false);
    } else {
        FlatComboBox2->SetEnabled(true);
        // Called directly so the extra field follows the subject now selected.
        FlatComboBox2Change(FlatComboBox2);
    }
    if (!Carrega()) return;
    Panel6->SetVisible(false);
    Novo();
}

void TcadChamadoF::FlatComboBox2Change(TObject*)
{
    // Free text goes with "OUTRO" only; another choice clears what was typed, so it is not saved
    // with an unrelated subject.
    const bool other = FlatComboBox2->Text() == QLatin1String("OUTRO");
    if (!other) edtOutro->SetText(QString());
    edtOutro->SetEnabled(other);
}

void TcadChamadoF::StringGrid1Click(int row)
{
    // Row 0 holds the titles.
    if (row < 1 || row >= StringGrid1->RowCount()) return;
    ClickedTicket = StringGrid1->Cells(colChamadoId, row);
    lblObs->SetVisible(false);
    const bool own = StringGrid1->Cells(colClienteId, row) == QString::number(dadosF->InstallationId);
    if (!own) {
        // Nothing of another installation's ticket can be changed: back to a new one.
        Novo();
        return;
    }
    // A second click on the ticket already open skips the reload and keeps what has been typed.
    if (ClickedTicket != CurrentTicket) {
        // CurrentTicket changes at once but the fields are filled later by tmrLer. With the
        // buttons off, Salvar cannot write the previous ticket's text into the new one meanwhile.
        for (TButton* b : {btnNovo, btnCancelar, btnExcluir, btnSalvar}) b->SetEnabled(false);
        ShowState(QStringLiteral("Processando"), ProcessingColor);
        // Switching off and on restarts the 600 ms wait. Clicks at 0 and 400 ms lead to a single
        // read at about 1000 ms, for the last ticket clicked.
        tmrLer->SetEnabled(false);
        tmrLer->SetEnabled(true);
    }
    CurrentTicket = ClickedTicket;
    // From here on, only a ticket with an unread alert continues; the read started above does not
    // depend on the answer.
    if (StringGrid1->Cells(colAlertar, row) != QLatin1String("1")) return;
    if (MessageDlg(QStringLiteral("Deseja marcar como lido?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    TZConnection& c = *dadosF->ZConnection1;
    if (!ConnectRemote(c)) {
        ShowMessage(kFalhaConexao);
        return;
    }
    TZQuery q(&c);
    q.SQL << QStringLiteral("update cad_chamados set chamados_alertar=0 where chamados_id=:p1");
    q.ParamByName(QStringLiteral("p1")).SetAsInteger(CurrentTicket.toInt());
    q.ExecSQL();
    // Updating the cell removes the red mark and stops the next click from asking again, without
    // reloading the list.
    StringGrid1->SetCells(colAlertar, row, QStringLiteral("0"));
    TZQuery n(&c);
    n.SQL << QStringLiteral("select count(1) as total from cad_chamados")
          << QStringLiteral("where cad_chamados.clientes_id =:pID")
          << QStringLiteral("and cad_chamados.chamados_alertar = 1");
    n.ParamByName(QStringLiteral("pID")).SetAsInteger(dadosF->InstallationId);
    n.Open();
    const int total = n.AsInteger(QStringLiteral("total"));
    // The remaining alerts are counted again on the same connection, so the notice goes away once
    // the last one is read.
    if (total < 1) {
        Panel7->SetVisible(false);
        tmrPisca->SetEnabled(false);
    } else {
        lblContagem->SetCaption(CountText(total, QStringLiteral(" novas msg")));
        Panel7->SetVisible(true);
        tmrPisca->SetEnabled(true);
    }
    c.Disconnect();
    StringGrid1->viewport()->update();
}

// Reads the ticket last clicked and opens just the fields its status and answer allow. Buttons
// switched off by the click come back here.
void TcadChamadoF::tmrLerTimer(TObject*)
{
    // The timer would otherwise repeat; each click needs one read.
    tmrLer->SetEnabled(false);
    TZConnection& c = *dadosF->ZConnection1;
    if (!ConnectRemote(c)) {
        ShowMessage(kFalhaConexao);
        return;
    }
    TZQuery q(&c);
    q.SQL << QStringLiteral("select * from cad_chamados") << QStringLiteral("where cad_chamados.chamados_id=:pID");
    q.ParamByName(QStringLiteral("pID")).SetAsInteger(ClickedTicket.toInt());
    q.Open();
    Panel6->SetVisible(false);
    // The ticket may have been deleted since the list was loaded.
    if (q.IsEmpty()) return;
    btnExcluir->SetEnabled(true);
    btnNovo->SetEnabled(true);
    const bool support = q.AsString(QStringLiteral("chamados_tipo")) == QLatin1String("SUPORTE");
    if ((RadioGroup1->ItemIndex() == 0) != support) {
        // The choice follows the ticket without reloading the list.
        auto handler = RadioGroup1->OnClick;
        RadioGroup1->OnClick = nullptr;
        RadioGroup1->SetItemIndex(support ? 0 : 1);
        RadioGroup1->OnClick = handler;
        FlatEdit1->SetVisible(!support);
        FlatComboBox2->SetVisible(support);
        lblAssunto->SetCaption(support ? QStringLiteral("Assunto:") : QStringLiteral("Título:"));
    }
    if (support)
        FlatComboBox2->SetItemIndex(FlatComboBox2->Items().IndexOf(q.AsString(QStringLiteral("chamados_assunto"))));
    else FlatEdit1->SetText(q.AsString(QStringLiteral("chamados_assunto")));
    edtOutro->SetText(q.AsString(QStringLiteral("chamados_outro")));
    mmDescricao->SetText(q.AsString(QStringLiteral("chamados_descricao")));
    mmResposta->SetText(q.AsString(QStringLiteral("chamados_resposta")));
    mmRespostaCli->SetText(q.AsString(QStringLiteral("chamados_respostacli")));
    const bool waiting = q.AsString(QStringLiteral("chamados_status")) == kAguardando;
    // Has to precede the lines below: for a waiting ticket it enables all three subject fields,
    // and they then narrow that down by type.
    Lock(!waiting);
    if (waiting) {
        FlatComboBox2->SetEnabled(support);
        FlatEdit1->SetEnabled(!support);
        // The extra field opens only when the ticket already has text in it.
        edtOutro->SetEnabled(!edtOutro->Text().trimmed().isEmpty());
        btnCancelar->SetEnabled(true);
        btnSalvar->SetEnabled(true);
    } else {
        // Takes back the delete button enabled above: a ticket past the waiting state can no
        // longer be deleted.
        for (TButton* b : {btnCancelar, btnExcluir, btnSalvar}) b->SetEnabled(false);
        lblObs->SetVisible(true);
    }
    // Comes after the status test on purpose. An answered ticket that is already locked gets
    // Salvar and Cancelar back, so the customer can still reply while subject and description stay
    // closed.
    if (!mmResposta->Text().trimmed().isEmpty()) {
        mmRespostaCli->SetReadOnly(false);
        mmRespostaCli->SetColor(clWhite);
        btnSalvar->SetEnabled(true);
        btnCancelar->SetEnabled(true);
    } else {
        mmRespostaCli->SetText(kBloqueado);
        // Read-only does double duty: it blocks typing and tells btnSalvarClick that the memo
        // holds the notice, not a reply.
        mmRespostaCli->SetReadOnly(true);
        mmRespostaCli->SetColor(clSilver);
    }
}

// Checks the subject or title, then inserts or updates depending on CurrentTicket. Both checks
// come before connecting, so a missing value costs no remote call.
void TcadChamadoF::btnSalvarClick(TObject*)
{
    const bool suggestion = RadioGroup1->ItemIndex() == 1;
    if (!suggestion && FlatComboBox2->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor informar um assunto!"), mtWarning, {mbOK});
        FlatComboBox2->SetFocus();
        return;
    }
    if (suggestion && FlatEdit1->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor informar um título!"), mtWarning, {mbOK});
        FlatEdit1->SetFocus();
        return;
    }
    // Prevents a second press from storing the ticket twice; each failure path below switches it
    // on again.
    btnSalvar->SetEnabled(false);
    TZConnection& c = *dadosF->ZConnection1;
    if (!ConnectRemote(c)) {
        btnSalvar->SetEnabled(true);
        ShowMessage(kFalhaConexao);
        return;
    }
    const QString subject = suggestion ? FlatEdit1->Text() : FlatComboBox2->Text();
    // The reply of a ticket the staff have not answered is empty, not the lock notice.
    const QString reply = mmRespostaCli->ReadOnly() ? QString() : mmRespostaCli->Text().toUpper();
    TZQuery q(&c);
    const bool change = !CurrentTicket.isEmpty();
    if (change) {
        q.SQL << QStringLiteral("update cad_chamados set chamados_assunto=:p1,chamados_outro=:p2,")
              << QStringLiteral(
                     "chamados_descricao=:p3,chamados_respostacli=:p4,chamados_alertar2=1 where chamados_id=:p5");
        q.ParamByName(QStringLiteral("p1")).SetAsString(subject);
        q.ParamByName(QStringLiteral("p2")).SetAsString(edtOutro->Text());
        // The key handler only raises characters as they are typed, so the whole text is raised
        // again here for content that arrived another way, such as pasted text.
        q.ParamByName(QStringLiteral("p3")).SetAsString(mmDescricao->Text().toUpper());
        q.ParamByName(QStringLiteral("p4")).SetAsString(reply);
        q.ParamByName(QStringLiteral("p5")).SetAsInteger(CurrentTicket.toInt());
    } else {
        // The company row must be current before its FANTASIA is read below as the customer name.
        dadosF->PositionEmpresa();
        q.SQL << QStringLiteral("insert into cad_chamados(clientes_id,clientes_fantasia,chamados_data,")
              << QStringLiteral("chamados_tipo,chamados_assunto,chamados_outro,chamados_descricao,")
              << QStringLiteral("chamados_status,chamados_respostacli,chamados_alertar2) VALUES ")
              << QStringLiteral("(:p1,:p2,:p3,:p4,:p5,:p6,:p7,:p8,:p9,:p10)");
        q.ParamByName(QStringLiteral("p1")).SetAsInteger(dadosF->InstallationId);
        q.ParamByName(QStringLiteral("p2"))
            .SetAsString(dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString());
        q.ParamByName(QStringLiteral("p3")).SetValue(QDateTime::currentDateTime());
        q.ParamByName(QStringLiteral("p4"))
            .SetAsString(suggestion ? QStringLiteral("SUGESTÃO") : QStringLiteral("SUPORTE"));
        q.ParamByName(QStringLiteral("p5")).SetAsString(subject);
        q.ParamByName(QStringLiteral("p6")).SetAsString(edtOutro->Text());
        q.ParamByName(QStringLiteral("p7")).SetAsString(mmDescricao->Text().toUpper());
        q.ParamByName(QStringLiteral("p8")).SetAsString(kAguardando);
        q.ParamByName(QStringLiteral("p9")).SetAsString(reply);
        q.ParamByName(QStringLiteral("p10")).SetAsInteger(1);
    }
    try {
        q.ExecSQL();
    } catch (...) {
        c.Disconnect();
        btnSalvar->SetEnabled(true);
        throw;
    }
    c.Disconnect();
    btnSalvar->SetEnabled(true);
    if (change) {
        for (TButton* b : {btnCancelar, btnNovo, btnSalvar}) b->SetEnabled(true);
        MessageDlg(QStringLiteral("Chamado alterado com sucesso!"), mtInformation, {mbOK});
    } else {
        // A new ticket needs a fresh list to appear in.
        if (!Carrega()) return;
        MessageDlg(QStringLiteral("Chamado aberto com sucesso!"), mtInformation, {mbOK});
    }
    StringGrid1->clearSelection();
    Novo();
}

void TcadChamadoF::btnCancelarClick(TObject*)
{
    if (CurrentTicket.isEmpty()) {
        Novo();
        return;
    }
    // Cleared so that the click below sees a different ticket and reads the stored values again,
    // replacing what was typed. Were it kept, StringGrid1Click would treat the row as already open
    // and reload nothing.
    CurrentTicket.clear();
    StringGrid1Click(StringGrid1->Row());
    MessageDlg(QStringLiteral("Cancelado com sucesso!"), mtInformation, {mbOK});
}

void TcadChamadoF::btnExcluirClick(TObject*)
{
    if (CurrentTicket.isEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    TZConnection& c = *dadosF->ZConnection1;
    if (!ConnectRemote(c)) {
        ShowMessage(kFalhaConexao);
        return;
    }
    TZQuery q(&c);
    q.SQL << QStringLiteral("delete from cad_chamados where cad_chamados.chamados_id=:p1");
    q.ParamByName(QStringLiteral("p1")).SetAsInteger(CurrentTicket.toInt());
    q.ExecSQL();
    c.Disconnect();
    // The number no longer exists, so it is dropped before the reload; a later save must not try
    // to update it.
    CurrentTicket.clear();
    if (!Carrega()) return;
    Novo();
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
}

void TcadChamadoF::lblLerClick(TObject*)
{
    // The handler is taken off while the box is cleared, since it would start a filter reload of
    // its own. The box is cleared because a resolved ticket can also carry an unread alert and
    // would otherwise be hidden.
    auto handler = chkOcultar->OnClick;
    chkOcultar->OnClick = nullptr;
    chkOcultar->SetChecked(false);
    chkOcultar->OnClick = handler;
    tmrPisca->SetEnabled(false);
    Panel7->SetVisible(false);
    // Stays on through later reloads, F5 and filters included, until lblVoltarClick turns it off.
    AlertOnly = true;
    if (!Carrega()) return;
    Panel8->SetVisible(true);
    Panel8->BringToFront();
}

void TcadChamadoF::lblVoltarClick(TObject*)
{
    Panel8->SetVisible(false);
    AlertOnly = false;
    Carrega();
}

// Both checkboxes share this handler. They stay disabled until the reload is done, and the 300 ms
// wait gives the window time to show the change before the blocking load.
void TcadChamadoF::FiltroClick(TCheckBox*)
{
    chkOcultar->SetEnabled(false);
    chkMeus->SetEnabled(false);
    ShowState(QStringLiteral("Processando..."), ProcessingColor);
    tmrFiltro->SetEnabled(false);
    tmrFiltro->SetEnabled(true);
}

void TcadChamadoF::tmrFiltroTimer(TObject*)
{
    tmrFiltro->SetEnabled(false);
    const bool loaded = Carrega();
    // Enabled again whichever result Carrega returns, and before the early exit.
    chkOcultar->SetEnabled(true);
    chkMeus->SetEnabled(true);
    if (!loaded) return;
    Panel6->SetVisible(false);
    Novo();
}

// True for an own ticket with an unread alert. Its flag is read from the hidden column, so setting
// that cell to "0" is enough to remove the mark at the next repaint.
bool TcadChamadoF::IconShown(int row) const
{
    return row > 0 && dadosF && StringGrid1->Cells(colClienteId, row) == QString::number(dadosF->InstallationId) &&
           StringGrid1->Cells(colAlertar, row) == QLatin1String("1");
}

void TcadChamadoF::StringGrid1DrawCell(TObject*, int ACol, int ARow, const TRect& Rect, int State)
{
    TCanvas* canvas = StringGrid1->Canvas();
    if (!canvas) return;
    const bool own =
        ARow > 0 && dadosF && StringGrid1->Cells(colClienteId, ARow) == QString::number(dadosF->InstallationId);
    // Selection wins over ownership, so a selected own row is black with white text. Next come own
    // rows in OwnRowColor, then titles in button grey, and the rest in white.
    if (State & gdSelected) {
        canvas->Brush().SetColor(clBlack);
        canvas->Font().SetColor(clWhite);
    } else if (own) {
        canvas->Brush().SetColor(OwnRowColor);
        canvas->Font().SetColor(clBlack);
    } else {
        canvas->Brush().SetColor(ARow == 0 ? clBtnFace : clWhite);
        canvas->Font().SetColor(clBlack);
    }
    canvas->FillRect(Rect);
    if (ACol == colIcone && IconShown(ARow)) {
        canvas->Brush().SetColor(clRed);
        canvas->FillRect(TRect(Rect.left() + 3, Rect.top() + 5, 9, 9));
        // The icon cell shows only the mark, so no text is drawn over it.
        return;
    }
    canvas->TextOut(Rect.left() + 2, Rect.top() + 2, StringGrid1->Cells(ACol, ARow));
}
