/*
 * Shows the appointment agenda: a month calendar, the professional chooser, a grid of 96
 * quarter-hour slots and the panel that edits one booking. The constructor builds the controls and
 * wires their events; AgendaRules does the querying, painting rules, saving and deleting, while
 * the form moves values between those results and the controls. Picking a day goes through
 * b42Click and SelecionaData to ColorirHorario, and clicking a slot goes through h1Click, which
 * loads or starts a booking. DataSelecionada, CodigoHorario, CodigoCliente, CodigoParceiro,
 * pintura_ and HorariosOcupados carry the state between these steps, with -1 standing for no
 * booking or no customer. The flags navegando_ and programando_ tell the program's own writes to
 * the controls from the user's.
 */
#include "services/agenda/AgendaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "people/CadClientesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Spin.h"
#include "platform/vcl/StdCtrls.h"
#include "services/agenda/AgendaPrintsRules.h"
#include "services/agenda/cadAgendaGrandeU.h"
#include "services/agenda/cadHistoricoAgendamentoU.h"
#include "services/agenda/filAgendaU.h"
#include "services/agenda/relReservaQuiosqueU.h"
#include "services/agenda/relReservaSalaoU.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

// Points at the open agenda while RegisterScreens runs it modally. The destructor sets it back to
// null, so users have to test it first.
TAgendaF* AgendaF = nullptr;

namespace {

namespace R = AgendaRules;

// Height of one grid row. Row i starts at i * 17, so slot 37 (i = 36) sits at 612 in the scrolled
// area.
constexpr int kRowStep = 17;
constexpr int kGridLeft = 440;
constexpr int kGridTop = 8;

// The arrow of the cover panel, pointing down at the chooser.
QImage SetaParaBaixo()
{
    // QImage starts with undefined pixels, so the transparent fill has to come before any drawing.
    QImage img(48, 64, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    p.drawRect(QRectF(16, 0, 16, 36));
    // The head starts at 34 while the shaft ends at 36; the 2 pixels of overlap keep a gap from
    // showing between them.
    p.drawPolygon(QPolygonF({QPointF(2, 34), QPointF(46, 34), QPointF(24, 62)}));
    return img;
}

// The red frame around the selected day: a 2-pixel outline, under the day buttons.
class TMoldura : public QWidget {
public:
    // The frame reaches 3 pixels beyond its day button on each side, so it lets mouse events
    // through to what lies behind it.
    explicit TMoldura(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(Qt::red);
        pen.setWidth(2);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // A 2-pixel pen is centred on its line and paints 1 pixel to each side. Moving the
        // rectangle in by 1 keeps the whole stroke inside the widget; without it the outer half
        // would be clipped.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// The moon's white disc with its dark grey outline of 2 pixels.
class TDisco : public TShape {
public:
    using TShape::TShape;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(QColor(69, 69, 69));
        pen.setWidth(2);
        p.setPen(pen);
        p.setBrush(Qt::white);
        // Moved in by 1 for the same reason as the frame: half of the 2-pixel outline lies outside
        // the ellipse's path.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// Day cells are 54 by 47 on a pitch of 58 by 48, below the weekday names. Index 17 is column 3,
// row 2, so it lands at x = 8 + 3 * 58 = 182 and y = 56 + 2 * 48 = 152. The buttons, totals and
// moon panels are placed from the same x and y.
constexpr int kDiaLargura = 54;
constexpr int kDiaAltura = 47;
constexpr int kDiaPassoX = 58;
constexpr int kDiaPassoY = 48;
constexpr int kDiaTopo = 56;

} // namespace

// Uses the database it is given, else the one of dadosF when that exists, else null. The queries
// dereference db_ without a test, so a form that is going to be shown needs one of the two.
TAgendaF::TAgendaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("AgendaF"));
    SetCaption(QStringLiteral("Agenda de Compromissos"));
    SetClientSize(1008, 585);
    // Fixed at that size, with minimise and close.
    SetBorderStyle(bsSingle);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    SetColor(R::kScreen);
    // Without dadosF the user code, login, log setting and RECEBER right keep their member
    // defaults. The right is granted only by an "S" read while qryUsuarios is open.
    if (dadosF) {
        UserCode = dadosF->UserCode;
        UserLogin = dadosF->UserLogin;
        ActivityLogOn = dadosF->ActivityLogOn;
        if (dadosF->qryUsuarios && dadosF->qryUsuarios->Active())
            ReceberRight =
                dadosF->qryUsuarios->FieldByName(QStringLiteral("RECEBER"))->AsString() == QLatin1String("S");
    }

    // ---- Left ------------------------------------------------------------------------------
    // The month calendar.
    pnlCalendario = vcl::Make<TPanel>(this, QStringLiteral("pnlCalendario"), {8, 8, 420, 346});
    // The caption is emptied because the panel only serves as a container here, as with the other
    // panels below.
    pnlCalendario->SetCaption(QString());
    pnlCalendario->SetColor(R::kScreen);
    btnAnterior = vcl::Make<TButton>(pnlCalendario, QStringLiteral("btnAnterior"), QStringLiteral("<"), {8, 6, 32, 26});
    cbMes = vcl::Make<TComboBox>(pnlCalendario, QStringLiteral("cbMes"), {46, 6, 160, 26});
    cbMes->SetStyle(csDropDownList);
    // The item index is the month minus 1; montadias, hoje and Incluir convert in both directions
    // on that basis.
    for (const QString& m : R::MonthNames()) cbMes->Items().Add(m);
    btnProximo = vcl::Make<TButton>(pnlCalendario, QStringLiteral("btnProximo"), QStringLiteral(">"), {212, 6, 32, 26});
    edtAno = vcl::Make<TSpinEdit>(pnlCalendario, QStringLiteral("edtAno"), {250, 6, 90, 26});
    edtAno->SetMinValue(0);
    edtAno->SetMaxValue(99999);
    edtAno->SetIncrement(1);
    static const char* const kSemana[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    for (int i = 0; i < 7; ++i) {
        semana[i] = vcl::MakeLabel(pnlCalendario, QLatin1String(kSemana[i]), {8 + i * kDiaPassoX, 36, kDiaLargura, 16});
        semana[i]->SetAlignment(taCenter);
        semana[i]->Font().SetStyle(fsBold);
    }
    Moldura = new TMoldura(pnlCalendario);
    Moldura->setObjectName(QStringLiteral("Moldura"));
    // 6 pixels larger than a day button in both directions, which matches the offset of -3 that
    // MarcaDia uses to centre it.
    Moldura->resize(kDiaLargura + 6, kDiaAltura + 6);
    Moldura->hide();
    for (int i = 0; i < R::kDays; ++i) {
        const QString num = QString::number(i + 1);
        const int x = 8 + (i % 7) * kDiaPassoX;
        const int y = kDiaTopo + (i / 7) * kDiaPassoY;
        btnDia[i] =
            vcl::Make<TButton>(pnlCalendario, QStringLiteral("b") + num, QString(), {x, y, kDiaLargura, kDiaAltura});
        btnDia[i]->Font().SetSize(12);
        btnDia[i]->Font().SetStyle(fsBold);
        btnDia[i]->SetShowHint(true);
        btnDia[i]->SetTabStop(false);
        // The 42 buttons share one handler, which finds the day by looking the sender up in
        // btnDia.
        btnDia[i]->OnClick = [this](TObject* s) { b42Click(s); };
        tot[i] = vcl::Make<TPanel>(pnlCalendario, QStringLiteral("tot") + num, {x + 1, y + 1, 16, 12});
        tot[i]->SetCaption(QString());
        tot[i]->SetBevelOuter(bvNone);
        lbTot[i] = vcl::MakeLabel(tot[i], QString(), {1, 0, 15, 12});
        lbTot[i]->SetName(QStringLiteral("lb") + num);
        lbTot[i]->Font().SetSize(7);
        lbTot[i]->Font().SetStyle(fsBold);
        // Hidden until PintaDia has a total above zero for the day.
        tot[i]->SetVisible(false);

        // Covers the day button exactly while the moons are shown. A left click on the disc
        // therefore selects no day, and a right click on it goes to today.
        pnlLua[i] = vcl::Make<TPanel>(pnlCalendario, QStringLiteral("p") + num, {x, y, kDiaLargura, kDiaAltura});
        pnlLua[i]->SetCaption(QString());
        pnlLua[i]->SetBevelOuter(bvNone);
        shpLua[i] = new TDisco(pnlLua[i]);
        shpLua[i]->SetName(QStringLiteral("t") + num);
        shpLua[i]->SetBounds(3, 3, 29, 28);
        shpLua[i]->OnMouseDown = [this](TObject*, TMouseButton button, TShiftState, int, int) {
            if (button == mbRight) hoje();
        };
        // The shadow is a circle in the day's own background colour laid over the white disc. At
        // left 5 it spans 5 to 31, inside the disc's 3 to 32, leaving little more than the rim;
        // moved sideways it uncovers part of the disc and vanishes against the panel where it
        // passes the edge.
        shpSombra[i] = vcl::Make<TShape>(pnlLua[i], QStringLiteral("f") + num, {5, 5, 26, 26});
        shpSombra[i]->SetShape(stCircle);
        // The shadow hides the disc, not the clicks on it.
        shpSombra[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        lblLuaDia[i] = vcl::MakeLabel(pnlLua[i], QString(), {32, 1, 20, 16});
        lblLuaDia[i]->SetName(QStringLiteral("d") + num);
        lblLuaDia[i]->SetAlignment(taRightJustify);
        lblLuaDia[i]->Font().SetStyle(fsBold);
        lblLua[i] = vcl::MakeLabel(pnlLua[i], QString(), {1, 33, 52, 13});
        lblLua[i]->SetName(QStringLiteral("l") + num);
        lblLua[i]->SetAlignment(taCenter);
        lblLua[i]->Font().SetSize(6);
        pnlLua[i]->SetVisible(false);
    }
    // Sends the frame behind its siblings, so that only the part sticking out around the selected
    // button can be seen.
    Moldura->lower();
    pnlCalendario->SetEnabled(true);

    // Has the same bounds as pnlCalendario and is created after it, so it covers the calendar
    // until a professional is chosen. FlatComboBox2Change and btnAgendaCompletaClick take it away,
    // and the latter also reads its visibility as "nothing chosen yet".
    pnlSelecione = vcl::Make<TPanel>(this, QStringLiteral("pnlSelecione"), {8, 8, 420, 346});
    pnlSelecione->SetCaption(QString());
    pnlSelecione->SetColor(R::kScreen);
    lblSelecione =
        vcl::MakeLabel(pnlSelecione, QStringLiteral("Favor selecionar um Profissional!"), {20, 130, 380, 28});
    lblSelecione->SetName(QStringLiteral("lblSelecione"));
    lblSelecione->Font().SetSize(13);
    lblSelecione->Font().SetStyle(fsBold);
    lblSelecione->Font().SetColor(clRed);
    imgSeta = vcl::Make<TImage>(pnlSelecione, QStringLiteral("imgSeta"), {186, 200, 48, 64});
    imgSeta->Picture().Assign(SetaParaBaixo());

    lblProfissional = vcl::MakeLabel(this, QStringLiteral("Profissional / Funcionário"), {8, 358, 260, 18});
    FlatComboBox2 = vcl::Make<TComboBox>(this, QStringLiteral("FlatComboBox2"), {8, 376, 420, 24});
    FlatComboBox2->SetStyle(csDropDownList);
    lblJuntoCom = vcl::MakeLabel(this, QString(), {8, 402, 420, 18});
    lblJuntoCom->SetName(QStringLiteral("lblJuntoCom"));
    lblJuntoCom->Font().SetStyle(fsBold);
    lblIrHoje = vcl::MakeLabel(this, QStringLiteral("Ir p/ Hoje"), {8, 424, 120, 18});
    lblIrHoje->SetName(QStringLiteral("lblIrHoje"));
    lblIrHoje->Font().SetStyle(fsUnderline);
    lblIrHoje->Font().SetColor(clBlue);
    lblIrHoje->SetCursor(crHandPoint);
    lblFaseLua = vcl::MakeLabel(this, QStringLiteral("F3 - VER FASE DA LUA"), {200, 424, 200, 18});
    lblFaseLua->SetName(QStringLiteral("lblFaseLua"));
    auto botao = [this](const char* name, const QString& caption, int x, int y, bool ready) {
        auto* btn = vcl::Make<TButton>(this, QLatin1String(name), caption, {x, y, 136, 30});
        btn->SetEnabled(ready);
        return btn;
    };
    btnImprimirAgenda = botao("btnImprimirAgenda", QStringLiteral("Imprimir Agenda"), 8, 448, true);
    btnAgendaCompleta = botao("btnAgendaCompleta", QStringLiteral("Agenda Completa"), 150, 448, true);
    btnHistAgendamento = botao("btnHistAgendamento", QStringLiteral("Hist. Agendamento"), 292, 448, true);
    btnConsultarDebito = botao("btnConsultarDebito", QStringLiteral("Consultar Débito"), 8, 484, true);
    btnTermoSalao = botao("btnTermoSalao", QStringLiteral("Termo Salão"), 150, 484, true);
    btnTermoQuiosque = botao("btnTermoQuiosque", QStringLiteral("Termo Quiosque"), 292, 484, true);

    // ---- The editing panel, under the grid at its full size ---------------------------------
    pnlEdicao = vcl::Make<TPanel>(this, QStringLiteral("pnlEdicao"), {506, 8, 494, 544});
    pnlEdicao->SetCaption(QString());
    auto rotulo = [this](const char* name, const QString& caption, int x, int y, int w) {
        TLabel* rot = vcl::MakeLabel(pnlEdicao, caption, {x, y, w, 18});
        rot->SetName(QLatin1String(name));
        return rot;
    };
    auto edita = [this](const char* name, int x, int y, int w) {
        return vcl::Make<TFlatEdit>(pnlEdicao, QLatin1String(name), {x, y, w, 24});
    };
    auto marca = [this](const char* name, const QString& caption, int x, int y, int w) {
        return vcl::Make<TCheckBox>(pnlEdicao, QLatin1String(name), caption, {x, y, w, 22});
    };
    auto lista = [this](const char* name, int x, int y, int w) {
        auto* c = vcl::Make<TComboBox>(pnlEdicao, QLatin1String(name), {x, y, w, 24});
        c->SetStyle(csDropDownList);
        return c;
    };
    auto leitura = [this](const char* name, int x, int y, int w) {
        auto* e = vcl::Make<TEdit>(pnlEdicao, QLatin1String(name), {x, y, w, 24});
        e->SetReadOnly(true);
        e->SetTabStop(false);
        return e;
    };
    lblCodigo = rotulo("lblCodigo", QStringLiteral("Código"), 8, 8, 100);
    FlatEdit1 = edita("FlatEdit1", 8, 26, 100);
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit1->SetMirav_Casasdecimais(0);
    btnF2 = vcl::Make<TButton>(pnlEdicao, QStringLiteral("btnF2"), QStringLiteral("F2"), {114, 24, 44, 28});
    btnNovo = vcl::Make<TButton>(pnlEdicao, QStringLiteral("btnNovo"), QStringLiteral("Novo"), {164, 24, 70, 28});
    btnVerCadastro = vcl::Make<TButton>(pnlEdicao, QStringLiteral("btnVerCadastro"), QStringLiteral("Ver Cadastro"),
                                        {240, 24, 120, 28});
    lblNome = rotulo("lblNome", QStringLiteral("Nome"), 8, 56, 100);
    FlatEdit2 = edita("FlatEdit2", 8, 74, 478);
    FlatEdit2->SetCharCase(ecUpperCase);
    FlatEdit2->SetMaxLength(150);
    lblTelefone = rotulo("lblTelefone", QStringLiteral("Telefone"), 8, 104, 100);
    FlatEdit3 = edita("FlatEdit3", 8, 122, 150);
    FlatEdit3->SetMirav_Tipo(Tmiravtipo::Telefone);
    FlatEdit3->SetMaxLength(14);
    suiCheckBox2 = marca("suiCheckBox2", QStringLiteral("Desmarcou"), 170, 123, 110);
    FlatComboBox3 = lista("FlatComboBox3", 286, 122, 130);
    // Index 0 has to stay the empty reason: the code that clears the reason selects index 0, and a
    // loaded reason that is not in the list falls back to it.
    for (const char* r : {"", "CLÍNICA", "PACIENTE", "FALTOU"}) FlatComboBox3->Items().Add(QString::fromUtf8(r));
    suiCheckBox1 = marca("suiCheckBox1", QStringLiteral("Confirmou horário"), 8, 152, 160);
    suiCheckBox3 = marca("suiCheckBox3", QStringLiteral("Horário Indisponível"), 176, 152, 180);
    suiCheckBox4 = marca("suiCheckBox4", QStringLiteral("Já tem Raio - X"), 362, 152, 126);
    // Hidden, yet still in use: CarregaAgendamento ticks it from the row and FlatButton41Click
    // reads it back, so saving a loaded booking keeps its X-ray mark.
    suiCheckBox4->SetVisible(false);
    lblData = rotulo("lblData", QStringLiteral("Data"), 8, 180, 100);
    FlatEdit4 = edita("FlatEdit4", 8, 198, 110);
    FlatEdit4->SetMirav_Tipo(Tmiravtipo::Data);
    FlatEdit4->SetMirav_Casasdecimais(4); // "DD/MM/YYYY", as the date is loaded and compared
    FlatEdit4->SetMaxLength(10);
    lblInicio = rotulo("lblInicio", QStringLiteral("Início"), 126, 180, 90);
    FlatComboBox4 = lista("FlatComboBox4", 126, 198, 90);
    // Filled once, in slot order, so the item index is the slot number minus 1. NovoAgendamento
    // relies on that to preselect the start.
    for (const QString& hora : R::SlotTimes()) FlatComboBox4->Items().Add(hora);
    lblFim = rotulo("lblFim", QStringLiteral("Fim"), 224, 180, 90);
    // Left empty here because its times depend on the case: NovoAgendamento offers the ends that
    // fit the slot, CarregaAgendamento the full list.
    FlatComboBox5 = lista("FlatComboBox5", 224, 198, 90);
    lblValor = rotulo("lblValor", QStringLiteral("Valor"), 322, 180, 110);
    FlatEdit5 = edita("FlatEdit5", 322, 198, 110);
    FlatEdit5->SetMirav_Tipo(Tmiravtipo::Moeda);
    FlatEdit5->SetMirav_Value(0);
    lblDescricao = rotulo("lblDescricao", QStringLiteral("Descrição*"), 8, 228, 120);
    FlatMemo1 = vcl::Make<TMemo>(pnlEdicao, QStringLiteral("FlatMemo1"), {8, 246, 478, 106});
    lblProfissionalSlot = rotulo("lblProfissionalSlot", QStringLiteral("Profissional"), 8, 362, 160);
    edtProfissional = leitura("edtProfissional", 170, 360, 316);
    lblAgendadoPor = rotulo("lblAgendadoPor", QStringLiteral("Agendado por"), 8, 390, 160);
    edtAgendadoPor = leitura("edtAgendadoPor", 170, 388, 316);
    lblAlteradoPor = rotulo("lblAlteradoPor", QStringLiteral("Descrição alterada por"), 8, 418, 160);
    edtAlteradoPor = leitura("edtAlteradoPor", 170, 416, 316);
    lblReagendadoPor = rotulo("lblReagendadoPor", QStringLiteral("Reagendado por"), 8, 446, 160);
    edtReagendadoPor = leitura("edtReagendadoPor", 170, 444, 316);
    // Enabled while a customer is linked, once the history screen is registered.
    btnHistorico = vcl::Make<TButton>(pnlEdicao, QStringLiteral("btnHistorico"),
                                      QStringLiteral("Histórico de agendamento"), {8, 474, 220, 28});
    btnHistorico->SetEnabled(false);
    FlatButton41 =
        vcl::Make<TButton>(pnlEdicao, QStringLiteral("FlatButton41"), QStringLiteral("F4 - SALVAR"), {8, 508, 150, 30});
    FlatButton42 = vcl::Make<TButton>(pnlEdicao, QStringLiteral("FlatButton42"), QStringLiteral("F5 - EXCLUIR"),
                                      {166, 508, 150, 30});
    FlatButton6 =
        vcl::Make<TButton>(pnlEdicao, QStringLiteral("FlatButton6"), QStringLiteral("CANCELAR"), {324, 508, 150, 30});

    // ---- The day grid -------------------------------------------------------------------------
    ScrollBox1 = vcl::Make<TScrollBox>(this, QStringLiteral("ScrollBox1"), {kGridLeft, kGridTop, 561, 544});
    ScrollBox1->SetColor(R::kScreen);
    QWidget* grade = ScrollBox1->Client();
    // 96 rows of 17 pixels plus 2 give a scrolled height of 1634, of which the box shows 544 at a
    // time.
    ScrollBox1->SetClientSize(545, R::kSlots * kRowStep + 2);
    for (int i = 0; i < R::kSlots; ++i) {
        const int y = i * kRowStep;
        const QString num = QString::number(i + 1);
        fundo[i] = vcl::Make<TShape>(grade, QStringLiteral("fundo") + num, {0, y, 545, 16});
        fundo[i]->SetBrushColor(R::kScreen);
        fundo[i]->SetPenColor(R::kScreen);
        // Stands behind the time button and shows as a border around it: the marker covers 2 to 53
        // across and the button 6 to 49, with 2 pixels left above and below. The button has to be
        // created after it to lie on top.
        deb[i] = vcl::Make<TShape>(grade, QStringLiteral("deb") + num, {2, y, 51, 17});
        deb[i]->SetBrushColor(R::kDebtor);
        deb[i]->SetPenColor(R::kDebtor);
        deb[i]->SetVisible(false);
        // Slot numbers start at 1 and array indexes at 0, so h[i] shows the time of slot i + 1:
        // h[0] is 05:00 and h[36] is 14:00.
        h[i] = vcl::Make<TButton>(grade, QStringLiteral("h") + num, R::SlotTime(i + 1), {6, y + 2, 43, 13});
        h[i]->Font().SetSize(7);
        h[i]->SetColor(R::kFree);
        h[i]->SetTabStop(false);
        h[i]->SetShowHint(true);
        n[i] = vcl::MakeLabel(grade, QString(), {62, y + 1, 481, 15});
        n[i]->SetName(QStringLiteral("n") + num);
        // Keeps the label at its full width of 481 whatever text ColorirHorario writes into it.
        n[i]->SetAutoSize(false);
        n[i]->Font().SetSize(7);
        h[i]->OnClick = [this](TObject* s) { h1Click(s); };
    }
    // The red mark beside the clicked slot. Its right edge, 53 + 6 = 59, stays within the 62
    // pixels of the narrow grid, so it remains visible while a booking is edited.
    shpMarcador = vcl::Make<TShape>(grade, QStringLiteral("shpMarcador"), {53, 5, 6, 7});
    shpMarcador->SetBrushColor(clRed);
    shpMarcador->SetPenColor(clRed);
    shpMarcador->SetVisible(false);

    // ---- Legend -------------------------------------------------------------------------------
    pnlLegenda = vcl::Make<TPanel>(this, QStringLiteral("pnlLegenda"), {8, 556, 992, 26});
    pnlLegenda->SetCaption(QString());
    pnlLegenda->SetColor(R::kScreen);
    // Describes one legend entry; Width is the room for its caption, from which the position of
    // the next entry follows.
    struct TLegenda {
        const char* Name;
        TColor Color;
        const char* Caption;
        int Width;
    };
    const TLegenda legenda[] = {{"shpDebito", R::kDebtor, "Em Débito", 90},
                                {"shpIndisponivel", R::kUnavailable, "Horário Indisponível", 150},
                                {"shpDisponivel", R::kFree, "Horário Disponível", 140},
                                {"shpOcupado", R::kBooked, "Horário Ocupado", 130},
                                {"shpConfirmado", R::kConfirmed, "Horário Confirmado", 145},
                                {"shpMultiplo", R::kPartner, "Múltiplo Agendamento", 170}};
    int x = 8;
    for (const TLegenda& item : legenda) {
        auto* s = vcl::Make<TShape>(pnlLegenda, QLatin1String(item.Name), {x, 5, 16, 16});
        s->SetBrushColor(item.Color);
        vcl::MakeLabel(pnlLegenda, QString::fromUtf8(item.Caption), {x + 22, 4, item.Width, 18});
        // Advances by the 22 pixels of the colour square and its gap, the caption width and 12 of
        // spacing: "Em Débito" moves x from 8 to 8 + 22 + 90 + 12 = 132.
        x += 22 + item.Width + 12;
    }

    // ---- Events -------------------------------------------------------------------------------
    OnShow = [this](TObject* s) { FormShow(s); };
    // Works together with SetKeyPreview(true), which lets the form see the function keys before
    // the focused control does.
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FlatComboBox2->OnChange = [this](TObject* s) { FlatComboBox2Change(s); };
    FlatButton41->OnClick = [this](TObject* s) { FlatButton41Click(s); };
    FlatButton42->OnClick = [this](TObject* s) { FlatButton42Click(s); };
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    FlatMemo1->OnKeyPress = [this](TObject* s, QChar& k) { FlatMemo1KeyPress(s, k); };
    // The description takes Enter for its lines.
    FlatMemo1->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    FlatMemo1->OnExit = [](TObject*) {
        // The flag lives in dadosF and outlasts this field, so it has to be cleared on leaving, or
        // Enter would stay reserved for the description elsewhere.
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    suiCheckBox2->OnClick = [this](TObject* s) { suiCheckBox2Click(s); };
    btnAnterior->OnClick = [this](TObject* s) { btnAnteriorClick(s); };
    btnProximo->OnClick = [this](TObject* s) { btnProximoClick(s); };
    // Skipped while navegando_ is set: code that changes month and year together builds the
    // calendar itself once both are right.
    cbMes->OnChange = [this](TObject*) {
        if (!navegando_) montadias();
    };
    edtAno->OnChange = [this](TObject*) {
        if (!navegando_) montadias();
    };
    lblIrHoje->OnClick = [this](TObject*) { hoje(); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatEdit2->OnChange = [this](TObject* s) { FlatEdit2Change(s); };
    btnF2->OnClick = [this](TObject* s) { btnF2Click(s); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnVerCadastro->OnClick = [this](TObject* s) { btnVerCadastroClick(s); };
    btnConsultarDebito->OnClick = [this](TObject* s) { btnConsultarDebitoClick(s); };
    btnAgendaCompleta->OnClick = [this](TObject* s) { btnAgendaCompletaClick(s); };
    btnImprimirAgenda->OnClick = [this](TObject* s) { FlatButton14Click(s); };
    btnHistAgendamento->OnClick = [this](TObject* s) { FlatButton11Click(s); };
    btnHistorico->OnClick = [this](TObject* s) { FlatButton9Click(s); };
    btnTermoQuiosque->OnClick = [this](TObject* s) { FlatButton12Click(s); };
    btnTermoSalao->OnClick = [this](TObject* s) { FlatButton13Click(s); };

    // Comes after the controls exist because limpar writes to nearly the whole panel. It leaves
    // the panel empty and locked until a slot is clicked.
    limpar();
    DoCreate();
}

TAgendaF::~TAgendaF()
{
    // Compares first, so that destroying another instance does not clear the pointer to the open
    // one.
    if (AgendaF == this) AgendaF = nullptr;
}

int TAgendaF::ProfissionalSelecionado() const
{
    const int i = FlatComboBox2->ItemIndex();
    if (i < 0 || i >= ListaCodigos.size()) return 0;
    return ListaCodigos[i].toInt();
}

// True for the 561-pixel grid and false for the 62-pixel one, the two widths GradeTamanho sets.
bool TAgendaF::GradeCheia() const { return ScrollBox1->Width() > 62; }

// Switches between the grid over the editing panel (true) and the time column alone with the panel
// uncovered beside it (false). The slots stay clickable in both sizes, so another slot can be
// opened straight from the editing view.
void TAgendaF::GradeTamanho(bool cheia)
{
    if (cheia) ScrollBox1->SetBounds(kGridLeft, kGridTop, 561, 544);
    else ScrollBox1->SetBounds(kGridLeft, kGridTop, 62, 543);
    // Needed for the full size: the grid and the editing panel overlap, and the grid has to be the
    // upper one.
    ScrollBox1->BringToFront();
}

void TAgendaF::Informa(const QString& text, TMsgDlgType type)
{
    MessageDlg(text, type, {mbOK}, QStringLiteral("Informação"));
}

// ---- Show, the chooser and the date ------------------------------------------------------------

void TAgendaF::FormShow(TObject*)
{
    const FuncoesU::TFlatButtonColors cores = FuncoesU::FlatButtonStateColors(false, ReceberRight);
    btnConsultarDebito->SetColor(TColor(cores.Color));
    GradeTamanho(true);

    FlatComboBox2->Items().Clear();
    ListaCodigos.clear();
    ListaParceiros.clear();
    ListaCodParceiros.clear();
    FlatComboBox2->Items().Add(QStringLiteral("TODOS"));
    ListaCodigos << QString();
    ListaParceiros << QString();
    ListaCodParceiros << QString();
    for (const R::TProfessional& prof : R::LoadProfessionals(*db_)) {
        FlatComboBox2->Items().Add(prof.Name);
        ListaCodigos << QString::number(prof.Code);
        ListaParceiros << prof.PartnerName;
        ListaCodParceiros << (prof.PartnerCode ? QString::number(prof.PartnerCode) : QString());
    }
    FlatComboBox2->SetItemIndex(0);
    hoje();
}

// Makes the date the selected one and shows its day. The open booking is dropped first, so a later
// save cannot write to a row of the day just left.
void TAgendaF::SelecionaData(rtl::TDateTime date)
{
    DataSelecionada = rtl::DateToStr(date);
    CodigoHorario = -1;
    limpar();
    // Runs after DataSelecionada is set, since it reads the date to query from that text.
    ColorirHorario();
    GradeTamanho(true);
}

// Sets the partner from the chosen item, then recounts the month and repaints the day.
// CodigoParceiro has to be set before ColorirHorario, which passes it to the day query. Incluir
// calls this directly after choosing an item in code.
void TAgendaF::FlatComboBox2Change(TObject*)
{
    const int i = FlatComboBox2->ItemIndex();
    const QString parceiro = i >= 0 && i < ListaParceiros.size() ? ListaParceiros[i] : QString();
    // The test is on the name, not on the code: a partner code that names nobody arrives with an
    // empty name and counts as no partner. A name that is not empty also proves that i lies within
    // the lists.
    if (!parceiro.isEmpty()) {
        lblJuntoCom->SetCaption(QStringLiteral("JUNTO COM ") + parceiro);
        CodigoParceiro = ListaCodParceiros[i].toInt();
    } else {
        lblJuntoCom->SetCaption(QString());
        CodigoParceiro = 0;
    }
    montadias();
    ColorirHorario();
    pnlSelecione->SetVisible(false);
}

// ---- The day grid -------------------------------------------------------------------------------

void TAgendaF::ColorirHorario()
{
    for (TShape* marca : deb) marca->SetVisible(false);
    const int profissional = ProfissionalSelecionado();
    // With no single professional there is no query: the buttons turn to the free colour, and the
    // kept paint is given the same colours so that both agree.
    if (profissional == 0) {
        for (int i = 0; i < R::kSlots; ++i) {
            h[i]->SetColor(R::kFree);
            pintura_.Slots[i].Color = R::kFree;
            pintura_.Slots[i].Debtor = false;
        }
        shpMarcador->SetVisible(false);
        return;
    }
    for (TButton* botao : h) botao->SetEnabled(true);
    // The trace function gets the statement before it runs, so the text is on file even when the
    // query then fails; R::Trace writes only while the activity log is on.
    const auto rows = R::ReadDay(*db_, profissional, CodigoParceiro, rtl::StrToDate(DataSelecionada), Now(),
                                 [this](const QString& sql) { R::Trace(ActivityLogOn, sql); });
    pintura_ = R::Paint(rows, profissional);
    for (int i = 0; i < R::kSlots; ++i) {
        const R::TSlotPaint& s = pintura_.Slots[i];
        h[i]->SetColor(s.Color);
        h[i]->SetHint(s.Hint);
        n[i]->SetCaption(s.Text);
        deb[i]->SetVisible(s.Debtor);
    }
    HorariosOcupados = pintura_.Occupied;
}

// ---- The panel --------------------------------------------------------------------------------

int TAgendaF::SlotDe(TObject* sender) const
{
    for (int i = 0; i < R::kSlots; ++i)
        if (static_cast<QObject*>(h[i]) == sender) return i + 1;
    return 0;
}

// Opens the clicked slot: the booking that covers it is loaded, otherwise a new one is started
// there. Slot 37 therefore opens a 13:00 to 15:00 booking as well, because the lookup goes by the
// covered time and not by the start.
void TAgendaF::h1Click(TObject* Sender)
{
    const int slot = SlotDe(Sender);
    if (slot == 0) return;
    const int profissional = ProfissionalSelecionado();
    if (profissional == 0) {
        Informa(R::RefusalMessage(R::TRefusal::NoProfessional), mtError);
        return;
    }
    // Has to come before the loading: Trava sets the reason box back to empty, which would wipe
    // the reason CarregaAgendamento has just selected.
    Libera();
    TButton* botao = h[slot - 1];
    // The hint painted for the slot takes precedence; a slot without one shows the professional of
    // the chooser.
    edtProfissional->SetText(botao->Hint().isEmpty() ? FlatComboBox2->Text() : botao->Hint());
    const auto carregado = R::ReadSlot(*db_, profissional, CodigoParceiro, rtl::StrToDate(DataSelecionada), slot);
    if (carregado) CarregaAgendamento(*carregado);
    else NovoAgendamento(slot);
    shpMarcador->SetTop(botao->Top() + 5);
    shpMarcador->SetVisible(true);
    shpMarcador->BringToFront();
    // A slot in the partner colour can be looked at but not saved, deleted or cancelled from here.
    // FormKeyDown tests the same buttons, so F4 and F5 are off as well. Trava does not touch
    // FlatButton6, which makes this loop the place that enables it again on the next slot.
    const bool doParceiro = pintura_.Slots[slot - 1].Color == R::kPartner;
    for (TButton* acao : {FlatButton41, FlatButton42, FlatButton6}) acao->SetEnabled(!doParceiro);
    FlatEdit1->SetFocus();
    GradeTamanho(false);
}

// Prepares the panel for a booking that starts at the given slot (1 to 96). CodigoHorario = -1
// makes the save an insert, and the empty originals mean there is no earlier text or time to
// compare with.
void TAgendaF::NovoAgendamento(int slot)
{
    CodigoHorario = -1;
    CodigoCliente = -1;
    UsuarioAlterou = -1;
    UsuarioReagendou = -1;
    DescricaoOriginal.clear();
    HorarioOriginal.clear();
    btnHistorico->SetEnabled(false);
    for (TEdit* e : {static_cast<TEdit*>(FlatEdit1), static_cast<TEdit*>(FlatEdit2), static_cast<TEdit*>(FlatEdit3),
                     edtAlteradoPor, edtReagendadoPor})
        e->SetText(QString());
    FlatMemo1->Clear();
    FlatEdit5->SetMirav_Value(0);
    for (TCheckBox* c : {suiCheckBox1, suiCheckBox2, suiCheckBox3, suiCheckBox4}) c->SetChecked(false);
    FlatComboBox3->SetItemIndex(0);
    FlatEdit4->SetText(DataSelecionada);
    edtAgendadoPor->SetText(UserLogin);
    FlatComboBox4->SetItemIndex(slot - 1);
    // The start is fixed because the ends offered below were worked out for this slot; another
    // start would not match them.
    FlatComboBox4->SetEnabled(false);
    FlatComboBox5->Items().Clear();
    // For slot 13 (08:00) with 09:00 as the next occupied time, the ends run 08:15, 08:30, 08:45
    // and 09:00: a booking may end at the moment the next one starts.
    for (const QString& t : R::NewBookingEnds(slot, HorariosOcupados)) FlatComboBox5->Items().Add(t);
    FlatComboBox5->SetItemIndex(0);
}

// Copies a stored booking into the panel. The originals are taken last, from the controls and not
// from the row, so that the save later compares texts which went through the same controls.
void TAgendaF::CarregaAgendamento(const R::TLoaded& l)
{
    FlatComboBox5->Items().Clear();
    // A stored booking may be moved to any time, so the full list is offered. It has to be filled
    // before the end is selected below.
    for (const QString& t : R::SlotTimes()) FlatComboBox5->Items().Add(t);
    EscreveCliente(l.Customer, l.Name, l.Phone);
    // -1 marks a booking whose name was typed without a registered customer.
    CodigoCliente = l.Customer.isEmpty() ? -1 : l.Customer.toInt();
    FlatEdit5->SetMirav_Value(l.Value);
    FlatMemo1->SetText(l.Description);
    edtAgendadoPor->SetText(l.BookedBy);
    edtAlteradoPor->SetText(l.ChangedBy);
    edtReagendadoPor->SetText(l.RescheduledBy);
    UsuarioAlterou = l.ChangedByCode;
    UsuarioReagendou = l.RescheduledByCode;
    suiCheckBox1->SetChecked(l.Confirmed == QLatin1String("S"));
    suiCheckBox3->SetChecked(l.Unavailable == QLatin1String("S"));
    suiCheckBox4->SetChecked(l.XRay == QLatin1String("S"));
    if (l.CalledOff == QLatin1String("S")) {
        // Ticked before the reason is selected: the box's click handler clears the reason only
        // while the box is unticked.
        suiCheckBox2->SetChecked(true);
        const int motivo = FlatComboBox3->Items().IndexOf(l.Reason);
        // IndexOf gives -1 for a reason that is not in the list, which then selects the empty
        // entry.
        FlatComboBox3->SetItemIndex(motivo > 0 ? motivo : 0);
    } else {
        suiCheckBox2->SetChecked(false);
        FlatComboBox3->SetItemIndex(0);
    }
    FlatEdit4->SetText(rtl::DateToStr(l.Start));
    auto seleciona = [](TComboBox* c, rtl::TDateTime t) {
        // In this format "nn" stands for minutes, since "mm" means the month. The result, such as
        // "08:15", has the form of the list items.
        const int i = c->Items().IndexOf(rtl::FormatDateTime(QStringLiteral("hh:nn"), t));
        if (i >= 0) c->SetItemIndex(i);
    };
    seleciona(FlatComboBox4, l.Start);
    seleciona(FlatComboBox5, l.End);
    FlatComboBox4->SetEnabled(true);
    CodigoHorario = l.Code;
    DescricaoOriginal = FlatMemo1->Text();
    // Date, start and end joined without separators, as in "10/05/202408:0009:00". Any code that
    // compares against it has to join the same three texts in the same order.
    HorarioOriginal = FlatEdit4->Text() + FlatComboBox4->Text() + FlatComboBox5->Text();
}

// Gathers the panel into a TBooking and lets Save check and store it. A refusal is shown and the
// focus moves to the field that can cure it; the panel keeps what was typed. If Save raises, the
// lines after it do not run and the form's state stays as it was.
void TAgendaF::FlatButton41Click(TObject*)
{
    R::TBooking b;
    // -1 asks for a new row, any other code for an update of that row.
    b.Code = CodigoHorario;
    b.Professional = ProfissionalSelecionado();
    b.Customer = FlatEdit1->Text();
    b.Date = FlatEdit4->Text();
    b.Start = FlatComboBox4->Text();
    b.End = FlatComboBox5->Text();
    b.Name = FlatEdit2->Text();
    b.Phone = FlatEdit3->Text();
    b.Description = FlatMemo1->Text();
    b.Confirmed = suiCheckBox1->Checked();
    b.Unavailable = suiCheckBox3->Checked();
    b.XRay = suiCheckBox4->Checked();
    b.CalledOff = suiCheckBox2->Checked();
    b.Reason = FlatComboBox3->Text();
    b.Value = rtl::Currency(FlatEdit5->Mirav_Value());
    b.OriginalDescription = DescricaoOriginal;
    b.OriginalSchedule = HorarioOriginal;
    b.ChangedBy = UsuarioAlterou;
    b.RescheduledBy = UsuarioReagendou;

    const R::TSaved saved = R::Save(*db_, b, UserCode);
    if (saved.Refusal != R::TRefusal::None) {
        Informa(R::RefusalMessage(saved.Refusal), mtError);
        switch (saved.Refusal) {
        case R::TRefusal::Range:
        // Both refusals concern the time range. The end box is used because the start box is
        // disabled for a new booking.
        case R::TRefusal::Overlap: FlatComboBox5->SetFocus(); break;
        case R::TRefusal::Description: FlatMemo1->SetFocus(); break;
        case R::TRefusal::Reason: FlatComboBox3->SetFocus(); break;
        case R::TRefusal::NoProfessional: FlatComboBox2->SetFocus(); break;
        case R::TRefusal::None: break;
        }
        return;
    }
    // Keeps the code of the stored row: after an insert a further save then updates that row and
    // does not add a second one.
    CodigoHorario = saved.Code;
    montadias();
    ColorirHorario();
    Informa(QStringLiteral("Salvo com sucesso!"), mtWarning);
    ColorirHorario();
    GradeTamanho(true);
}

// Asks first, and anything but "Sim" leaves the booking alone. A booking that was never stored
// (-1) has no row to delete, so only the panel is cleared.
void TAgendaF::FlatButton42Click(TObject*)
{
    const TModalResult r =
        MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, mbYesNo,
                   QStringLiteral("Informação"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
    if (r != mrYes) return;
    if (CodigoHorario == -1) {
        limpar();
    } else {
        R::Delete(*db_, CodigoHorario);
        limpar();
        ColorirHorario();
    }
    // Recounts after the deletion, so that the day's total in the calendar drops with it.
    montadias();
    Informa(QStringLiteral("Excluído com sucesso!"), mtInformation);
}

// Writes nothing: it reads calendar and day again from the database and puts the full grid back
// over the panel.
void TAgendaF::FlatButton6Click(TObject*)
{
    montadias();
    ColorirHorario();
    GradeTamanho(true);
}

// Changes the key by reference before the memo takes it, so the description is typed in capitals.
void TAgendaF::FlatMemo1KeyPress(TObject*, QChar& Key) { Key = Key.toUpper(); }

void TAgendaF::suiCheckBox2Click(TObject*)
{
    // A reason only belongs to a booking that was called off, so unticking the box drops it.
    if (!suiCheckBox2->Checked()) FlatComboBox3->SetItemIndex(0);
}

// Empties the panel and locks it. Unlike NovoAgendamento it also clears the date and leaves both
// times unselected, as no slot is open afterwards.
void TAgendaF::limpar()
{
    FlatEdit1->SetText(QString());
    CodigoCliente = -1;
    btnHistorico->SetEnabled(false);
    for (TEdit* e : {static_cast<TEdit*>(FlatEdit2), static_cast<TEdit*>(FlatEdit3), edtAgendadoPor, edtAlteradoPor,
                     edtReagendadoPor, static_cast<TEdit*>(FlatEdit4)})
        e->SetText(QString());
    FlatMemo1->Clear();
    FlatEdit5->SetMirav_Value(0);
    for (TCheckBox* c : {suiCheckBox1, suiCheckBox2, suiCheckBox3, suiCheckBox4}) c->SetChecked(false);
    FlatComboBox3->SetItemIndex(0);
    DescricaoOriginal.clear();
    HorarioOriginal.clear();
    FlatComboBox4->SetItemIndex(-1);
    FlatComboBox5->SetItemIndex(-1);
    shpMarcador->SetVisible(false);
    Bloqueia();
}

// Enables or disables the booking's fields together with save, delete and the F2 search.
// FormKeyDown tests those buttons, so this locks the keys too. FlatComboBox3 is not switched but
// is set to the empty reason on each call, also when unlocking, so load values only afterwards.
void TAgendaF::Trava(bool enabled)
{
    for (TControl* c : std::initializer_list<TControl*>{
             btnF2,         btnNovo,      FlatEdit1,    FlatEdit2,    FlatEdit3, FlatEdit5,
             suiCheckBox1,  suiCheckBox2, suiCheckBox3, suiCheckBox4, FlatEdit4, FlatComboBox4,
             FlatComboBox5, FlatMemo1,    FlatButton41, FlatButton42, lblCodigo, lblNome,
             lblTelefone,   lblData,      lblInicio,    lblFim})
        c->SetEnabled(enabled);
    FlatComboBox3->SetItemIndex(0);
}

void TAgendaF::Bloqueia() { Trava(false); }
void TAgendaF::Libera() { Trava(true); }

// ---- The calendar ---------------------------------------------------------------------------------

void TAgendaF::PintaDia(int i, const R::TCalendarDay& dia, int total)
{
    const TColor cor = dia.InMonth ? R::kMonth : R::kSilver;
    btnDia[i]->SetCaption(dia.Caption);
    btnDia[i]->SetColor(cor);
    btnDia[i]->SetHint(rtl::DateToStr(dia.Date));
    tot[i]->SetColor(cor);
    lbTot[i]->SetCaption(QString::number(total));
    tot[i]->SetVisible(total > 0);
    // The total lies on top of the day button and is raised so that the button does not cover it.
    if (total > 0) tot[i]->BringToFront();
}

// Rebuilds the 42 cells from the month, year and professional now chosen, then the moons, which
// take their caption and colour from the finished buttons and so have to come second.
void TAgendaF::montadias()
{
    // Both read before anything changes: a year that forms no date, or a count that fails,
    // leaves the calendar as it was.
    const auto dias = R::MontaDias(cbMes->ItemIndex() + 1, edtAno->Text());
    const auto totais = R::TotReservas(*db_, dias, ProfissionalSelecionado());
    dias_ = dias;
    for (int i = 0; i < R::kDays; ++i) PintaDia(i, dias_[i], totais[i]);
    // Cell 17 always belongs to the shown month: the first falls on index 1 to 7, so this cell
    // holds day 11 to 17. Its panel therefore tells whether the moons are on.
    const bool luas = pnlLua[17]->Visible();
    EsconderLua();
    PegarTodasLua();
    // MostrarLua toggles each panel, which is why they were all hidden above. Otherwise those
    // still visible would be switched off.
    if (luas) MostrarLua();
}

// One month back, from January to December of the year before. Month and year change under
// navegando_, so the calendar is not built for the state in between, such as December of the old
// year.
void TAgendaF::btnAnteriorClick(TObject*)
{
    navegando_ = true;
    if (cbMes->ItemIndex() == 0) {
        cbMes->SetItemIndex(11);
        edtAno->SetValue(edtAno->Value() - 1);
    } else {
        cbMes->SetItemIndex(cbMes->ItemIndex() - 1);
    }
    // Cleared before montadias, which may raise; the flag would otherwise stay set and later
    // changes by the user would be ignored.
    navegando_ = false;
    montadias();
}

// The counterpart of btnAnteriorClick: December goes on to January of the next year, with both
// boxes changed under the same flag.
void TAgendaF::btnProximoClick(TObject*)
{
    navegando_ = true;
    if (cbMes->ItemIndex() == 11) {
        cbMes->SetItemIndex(0);
        edtAno->SetValue(edtAno->Value() + 1);
    } else {
        cbMes->SetItemIndex(cbMes->ItemIndex() + 1);
    }
    navegando_ = false;
    montadias();
}

// Selects the clicked day. A silver day first turns the calendar to its own month, after which the
// date is put together from the day number and the month and year then shown.
void TAgendaF::b42Click(TObject* Sender)
{
    int i = 0;
    while (i < R::kDays && static_cast<QObject*>(btnDia[i]) != Sender) ++i;
    if (i == R::kDays) return;
    GradeTamanho(true);
    // Read before the calendar moves, because montadias gives the same button another day.
    const QString caption = btnDia[i]->Caption();
    if (caption.isEmpty()) return;
    shpMarcador->SetVisible(false);
    const int dia = caption.toInt();
    if (!dias_[i].InMonth) {
        // A day of the month before or after moves the calendar there first.
        if (dia < 16) btnProximoClick(btnProximo);
        else btnAnteriorClick(btnAnterior);
    }
    const QString texto = QStringLiteral("%1/%2/%3")
                              .arg(dia, 2, 10, QLatin1Char('0'))
                              .arg(cbMes->ItemIndex() + 1, 2, 10, QLatin1Char('0'))
                              .arg(edtAno->Text().trimmed());
    SelecionaData(rtl::StrToDate(texto));
    MarcaDia();
}

void TAgendaF::MarcaDia()
{
    // The first two characters of the date text are the day with its leading zero, the same form
    // as the captions.
    const QString dia = DataSelecionada.left(2);
    for (int i = 0; i < R::kDays; ++i)
        if (dias_[i].InMonth && btnDia[i]->Caption() == dia) {
            // Centres the larger frame on the button, 3 pixels out on each side.
            Moldura->move(btnDia[i]->Left() - 3, btnDia[i]->Top() - 3);
            Moldura->show();
            // Lowered again after showing, so that the neighbouring buttons, only 4 pixels away
            // across and 1 down, hide what reaches under them.
            Moldura->lower();
            return;
        }
}

// Shows the current month and selects today as if its button had been clicked, so that the click's
// own steps run too. No booking and no customer are open afterwards.
void TAgendaF::hoje()
{
    int y = 0, m = 0, dd = 0;
    rtl::DecodeDate(Now(), y, m, dd);
    navegando_ = true;
    cbMes->SetItemIndex(m - 1);
    edtAno->SetValue(y);
    navegando_ = false;
    montadias();
    const QString caption = QStringLiteral("%1").arg(dd, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < R::kDays; ++i)
        if (dias_[i].InMonth && btnDia[i]->Caption() == caption) {
            b42Click(btnDia[i]);
            break;
        }
    if (FlatComboBox2->CanFocus()) FlatComboBox2->SetFocus();
    CodigoHorario = -1;
    CodigoCliente = -1;
    DescricaoOriginal.clear();
    HorarioOriginal.clear();
    btnHistorico->SetEnabled(false);
}

// Prepares the moon panels from the day buttons without showing them. It needs dias_ and the
// painted buttons, so montadias calls it after its PintaDia loop.
void TAgendaF::PegarTodasLua()
{
    for (int i = 0; i < R::kDays; ++i) {
        pnlLua[i]->SetBounds(btnDia[i]->Left(), btnDia[i]->Top(), btnDia[i]->Width(), btnDia[i]->Height());
        pnlLua[i]->SetColor(btnDia[i]->Color());
        // The shadow has to match the panel's background in both brush and pen, or its outline
        // would show beside the disc.
        shpSombra[i]->SetBrushColor(btnDia[i]->Color());
        shpSombra[i]->SetPenColor(btnDia[i]->Color());
        lblLuaDia[i]->SetCaption(btnDia[i]->Caption());
        const R::TMoon lua = R::PegarLua(dias_[i].Date);
        lblLua[i]->SetCaption(lua.Label);
        shpSombra[i]->SetLeft(lua.ShadowLeft);
    }
}

void TAgendaF::EsconderLua()
{
    for (TPanel* painel : pnlLua) painel->SetVisible(false);
}

// Toggles the moons: visible panels go away, hidden ones appear for the days of the shown month,
// recognised by their button colour. F3 uses it as a switch, while montadias hides them all first
// to force them on.
void TAgendaF::MostrarLua()
{
    for (int i = 0; i < R::kDays; ++i) {
        if (pnlLua[i]->Visible()) {
            pnlLua[i]->SetVisible(false);
        } else if (btnDia[i]->Color() == R::kMonth) {
            pnlLua[i]->SetVisible(true);
            pnlLua[i]->BringToFront();
        }
    }
}

// ---- The customer -------------------------------------------------------------------------------

void TAgendaF::EscreveCliente(const QString& code, const QString& name, const QString& phone)
{
    programando_ = true;
    FlatEdit1->SetText(code);
    FlatEdit2->SetText(name);
    FlatEdit3->SetText(phone);
    programando_ = false;
}

// Links the customer with this code if it exists and is active, and fills in name and phone. The
// mobile number is used unless it is NULL, then the home number. A code that is not found empties
// the three fields and removes the link.
void TAgendaF::SelecionaCliente(int code)
{
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT CLIENTES.COD_CLIENTE,CLIENTES.NOME_RAZAO,CASE WHEN CELULAR IS NULL THEN "
                             "TELEFONE_RESIDENCIAL ELSE CELULAR END AS TELEFONE"));
    q.SQL.Add(QStringLiteral("from clientes where clientes.cod_cliente=:pCliente"));
    q.SQL.Add(QStringLiteral("and clientes.cli_status='ATIVO'"));
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(code);
    q.Open();
    if (q.Eof()) {
        CodigoCliente = -1;
        btnHistorico->SetEnabled(false);
        EscreveCliente(QString(), QString(), QString());
    } else {
        CodigoCliente = code;
        btnHistorico->SetEnabled(true);
        EscreveCliente(QString::number(code), q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString(),
                       q.FieldByName(QStringLiteral("TELEFONE"))->AsString());
    }
    q.Close();
}

// Shared check of the two term reports: returns true with the code filled in, or tells the user to
// choose a professional and returns false with code 0.
bool TAgendaF::ProfissionalDoTermo(int& code)
{
    code = ProfissionalSelecionado();
    if (code != 0) return true;
    Informa(R::RefusalMessage(R::TRefusal::NoProfessional), mtError);
    return false;
}

void TAgendaF::FlatButton14Click(TObject*)
{
    TfilAgendaF filtro(nullptr, db_);
    filtro.Profissional = ProfissionalSelecionado();
    // An empty login leaves the filter screen's own value in place.
    if (!UserLogin.isEmpty()) filtro.UserLogin = UserLogin;
    // Hands the form's clock on, so that the filter works with the same current time as the
    // agenda.
    filtro.Now = Now;
    filtro.ShowModal();
}

void TAgendaF::FlatButton11Click(TObject*)
{
    int codigo = -1;
    {
        // The inner block closes and destroys the search screen before the history opens, leaving
        // only the code behind.
        TcadBuscaClienteF busca(nullptr, db_);
        busca.ShowModal();
        codigo = busca.CustomerCode;
    }
    if (codigo < 0) return;
    TcadHistoricoAgendamentoF::Mostra(codigo, db_);
}

void TAgendaF::FlatButton9Click(TObject*) { TcadHistoricoAgendamentoF::Mostra(CodigoCliente, db_); }

void TAgendaF::FlatButton12Click(TObject*)
{
    // StrToDate further down raises on a text that is no date, so such a text ends the call
    // quietly here.
    if (!FuncoesU::IsDateTimeText(DataSelecionada)) return;
    int profissional = 0;
    if (!ProfissionalDoTermo(profissional)) return;
    TrelReservaQuiosqueF termo(db_);
    termo.DataTexto = DataSelecionada;
    termo.Profissional = FlatComboBox2->Text();
    // The amount is taken as it stands in the panel, whether or not the booking has been saved.
    termo.Valor = FlatEdit5->Text();
    termo.Open(rtl::StrToDate(DataSelecionada), profissional);
    termo.LoadLogo(AgendaPrintsRules::LogoFile(*db_));
    // The member keeps one copy, the club the other.
    TQRCompositeReport composto;
    composto.ReportTitle = termo.QuickRep1->ReportTitle;
    // The same report is listed twice, which puts both copies into one preview.
    composto.Reports = {termo.QuickRep1, termo.QuickRep1};
    composto.Preview();
}

void TAgendaF::FlatButton13Click(TObject*)
{
    int profissional = 0;
    if (!ProfissionalDoTermo(profissional)) return;
    TrelReservaSalaoF termo(db_);
    termo.DataTexto = DataSelecionada;
    termo.Profissional = FlatComboBox2->Text();
    termo.Valor = FlatEdit5->Text();
    termo.Open(rtl::StrToDate(DataSelecionada), profissional);
    termo.LoadLogo(AgendaPrintsRules::LogoFile(*db_));
    termo.QuickRep1->Preview();
}

// Looks the typed code up when the field is left, but only for a new booking; a loaded one keeps
// the name and phone stored with it. An emptied code removes the link and leaves the typed name
// alone.
void TAgendaF::FlatEdit1Exit(TObject*)
{
    if (CodigoHorario != -1) return;
    const QString codigo = FlatEdit1->Text().trimmed();
    if (!codigo.isEmpty()) {
        SelecionaCliente(rtl::StrToInt(codigo));
    } else if (CodigoCliente != -1) {
        CodigoCliente = -1;
        btnHistorico->SetEnabled(false);
    }
}

// Typing over the name means it may no longer be the linked customer's, so code and link are
// removed and the booking goes on with a free name.
void TAgendaF::FlatEdit2Change(TObject*)
{
    // Only what the user types unlinks; the program's own writes do not.
    if (programando_ || !FlatEdit2->Focused()) return;
    CodigoCliente = -1;
    btnHistorico->SetEnabled(false);
    programando_ = true;
    FlatEdit1->SetText(QString());
    programando_ = false;
}

void TAgendaF::btnF2Click(TObject*)
{
    // The old link is dropped before the search opens; it is set again only when a customer is
    // chosen there.
    CodigoCliente = -1;
    btnHistorico->SetEnabled(false);
    TcadBuscaClienteF busca(nullptr, db_);
    busca.ShowModal();
    if (busca.CustomerCode > 0) {
        CodigoCliente = busca.CustomerCode;
        btnHistorico->SetEnabled(true);
        EscreveCliente(QString::number(busca.CustomerCode), busca.CustomerName, busca.Phone);
    }
}

void TAgendaF::btnNovoClick(TObject*)
{
    const int novo = TCadClientesF::AddForCaller(db_);
    // Reads the new customer back from the database, so that the link and the fields follow the
    // same path as a typed code.
    if (novo > 0) SelecionaCliente(novo);
    if (FlatEdit2->CanFocus()) {
        // Comes after the customer is filled in: with the focus already on the name, only
        // programando_ would stand between that write and FlatEdit2Change.
        FlatEdit2->SetFocus();
        FlatEdit2->SelectAll();
    }
}

void TAgendaF::btnVerCadastroClick(TObject*)
{
    TCadClientesF cadastro(nullptr, db_);
    cadastro.CustomerToEdit = CodigoCliente;
    cadastro.ShowModal();
}

void TAgendaF::btnConsultarDebitoClick(TObject*)
{
    // Without the right, the supervisor's keypad every time.
    if (!ReceberRight && PrincipalHooks::Keypad()(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER")))
        return;
    // StrToInt raises on an empty or non-numeric code, so the console opens only for a customer
    // code. It is handed on joined to the name, as in "123-NAME".
    const int codigo = rtl::StrToInt(FlatEdit1->Text().trimmed());
    TcadConsultaReceberF console(nullptr, db_);
    console.edtCliente->SetText(QString::number(codigo) + QLatin1Char('-') + FlatEdit2->Text());
    console.cbTodosClientes->SetChecked(false);
    console.PorCliente = true;
    console.ShowModal();
}

// Opens the complete agenda and, when a slot was picked there, goes on to it here. The choice is
// copied into members inside the block because it belongs to the dialog, which is gone before
// Incluir runs.
void TAgendaF::btnAgendaCompletaClick(TObject*)
{
    {
        TcadAgendaGrandeF grade(nullptr, db_);
        grade.UserCode = UserCode;
        grade.ActivityLogOn = ActivityLogOn;
        grade.Now = Now;
        // -1 tells the complete agenda that no day has been chosen yet, which is the case while
        // the cover panel is still up.
        grade.DataEscolhida = pnlSelecione->Visible() ? -1 : rtl::StrToDate(DataSelecionada);
        // Reset before the dialog, so that a choice from an earlier call is not carried out again
        // when this one is closed without any.
        ProfissionalEscolhido = -1;
        grade.ShowModal();
        if (grade.Escolha.Profissional >= 0) {
            DataEscolhida = grade.Escolha.Data;
            UsuarioEscolha = grade.Escolha.Usuario;
            ProfissionalEscolhido = grade.Escolha.Profissional;
            HoraEscolhida = grade.Escolha.Hora;
        }
    }
    if (ProfissionalEscolhido >= 0) {
        pnlSelecione->SetVisible(false);
        Incluir(ProfissionalEscolhido, HoraEscolhida, DataEscolhida);
    }
}

// Opens the slot with the time hora ("HH:MM") on the day dia for a professional by replaying the
// user's steps: chooser, month, day, slot. The order matters: the day click clears and locks the
// panel, so the slot click that fills it has to be last.
void TAgendaF::Incluir(int professional, const QString& hora, const QString& dia)
{
    const int i = ListaCodigos.indexOf(QString::number(professional));
    if (i >= 0) FlatComboBox2->SetItemIndex(i);
    FlatComboBox2Change(FlatComboBox2);
    int y = 0, m = 0, dd = 0;
    rtl::DecodeDate(rtl::StrToDate(dia), y, m, dd);
    navegando_ = true;
    cbMes->SetItemIndex(m - 1);
    edtAno->SetValue(y);
    navegando_ = false;
    montadias();
    const QString caption = QStringLiteral("%1").arg(dd, 2, 10, QLatin1Char('0'));
    for (int k = 0; k < R::kDays; ++k)
        if (dias_[k].InMonth && btnDia[k]->Caption() == caption) {
            b42Click(btnDia[k]);
            break;
        }
    // Done before the slot click, since h1Click sets these again when the slot holds a booking.
    CodigoHorario = -1;
    CodigoCliente = -1;
    DescricaoOriginal.clear();
    HorarioOriginal.clear();
    btnHistorico->SetEnabled(false);
    for (TButton* botao : h)
        if (botao->Caption() == hora) {
            h1Click(botao);
            break;
        }
}

// ---- Keys -----------------------------------------------------------------------------------------

void TAgendaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_F4) {
        // Alt+F4 closes the screen.
        if (FlatButton41->Enabled() && !Shift.Contains(ssAlt) && !IsKeyDown(VK_MENU)) {
            Key = 0;
            FlatButton41Click(FlatButton41);
        }
    } else if (Key == VK_F5) {
        if (FlatButton42->Enabled()) {
            Key = 0;
            FlatButton42Click(FlatButton42);
        }
    } else if (Key == VK_F3) {
        Key = 0;
        MostrarLua();
    } else if (Key == VK_F2) {
        if (btnF2->Enabled()) {
            Key = 0;
            btnF2Click(btnF2);
        }
    }
}

// ---- Registry -------------------------------------------------------------------------------------

namespace AgendaU {

// Registers how the screen is opened by name. The form lives on the stack of the call, so it and
// AgendaF last exactly as long as the modal loop; with no database passed, the constructor falls
// back on the one in dadosF.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TAgendaF"), [](TprincipalF&) {
        TAgendaF form(nullptr);
        AgendaF = &form;
        form.ShowModal();
    });
}

} // namespace AgendaU
