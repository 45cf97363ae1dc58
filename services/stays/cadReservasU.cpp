/*
 * Runs the hotel reservations screen: a coloured list, an edit panel that follows the current row,
 * and a grid of free rooms laid over the list while a date is entered. The queries and writes of
 * reservations are left to cadReservasRules, and the form keeps the state around them. estado_
 * tells browsing from inserting and editing, and AjustaEstado turns it into captions and enabled
 * controls, so it has to be set before Carrega or AjustaEstado runs. The date handlers requery the
 * free rooms, EscolheApto puts the chosen one in produto_, and Grava gathers the panel into a
 * TReserva, stores it and reloads. btnUtilizarClick passes a reservation to the sale screen
 * through state shared with other forms.
 */
#include "services/stays/cadReservasU.h"

#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaItemU.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"
#include "services/stays/StaysHandover.h"
#include "services/stays/cadCheckinRules.h"
#include "services/stays/cadTrocaDataEntradaU.h"
#include "services/stays/relVoucherU.h"

#include <QEventLoop>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

namespace ReservasTelaR = cadReservasRules;

// The one format for every date written into the edit fields. Momento reads the same text back, so
// a change here has to remain readable there.
const QString kReservaFmt = QStringLiteral("dd/MM/yyyy HH:mm");

TLabel* ReservaRotulo(QWidget* parent, const QString& caption, int x, int y, int w)
{
    return vcl::MakeLabel(parent, caption, {x, y, w, 18});
}

// The name given here becomes the control's name; the height defaults to that of a one-line field.
template <class T> T* ReservaCaixa(QWidget* parent, const char* name, int x, int y, int w, int h = 24)
{
    return vcl::Make<T>(parent, QLatin1String(name), {x, y, w, h});
}

// A small globe: the row came from the booking site.
QImage ReservaFiguraWeb()
{
    QImage img(14, 14, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn on it.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(20, 70, 160), 1.2));
    p.setBrush(QColor(120, 180, 240));
    p.drawEllipse(QRectF(1, 1, 12, 12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4.5, 1, 5, 12));
    p.drawLine(QPointF(1, 7), QPointF(13, 7));
    return img;
}

} // namespace

// Builds the controls and wires their events; no reservation is read until FormShow. Without a
// `db` the data module's database is taken, and db_ stays null when there is no data module
// either, which is why the handlers that touch data test it first.
TcadReservasF::TcadReservasF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("cadReservasF"));
    SetCaption(QStringLiteral("Reservas"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    Web = ReservaFiguraWeb();
    // Waits in a local event loop, so the window goes on painting during the pause. It is a
    // replaceable member, and its caller accepts an empty one.
    Espera = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };

    qryReservas = new TQuery(db_);
    dsReservas = new TDataSource(qryReservas);
    grdReservas = ReservaCaixa<TDBGrid>(this, "grdReservas", 8, 8, 904, 300);
    grdReservas->SetDataSource(dsReservas);
    grdReservas->SetReadOnly(true);
    grdReservas->SetOptions((grdReservas->Options() | dgRowSelect) & ~dgEditing);
    // This column has no field: its cells are filled by the drawing handler below, which
    // recognises it by index 0. It has to remain the first column.
    grdReservas->AddColumn(QString(), QStringLiteral("Web"), 36);
    grdReservas->AddColumn(QStringLiteral("NOME_RAZAO"), QStringLiteral("Cliente"), 200);
    grdReservas->AddColumn(QStringLiteral("RESERVA_ENTRADA"), QStringLiteral("Entrada"), 112);
    grdReservas->AddColumn(QStringLiteral("RESERVA_SAIDA"), QStringLiteral("Saída"), 112);
    grdReservas->AddColumn(QStringLiteral("RESERVA_VALOR"), QStringLiteral("Valor"), 80);
    grdReservas->AddColumn(QStringLiteral("RESERVA_PESSOAS"), QStringLiteral("Qtde"), 40);
    grdReservas->AddColumn(QStringLiteral("PROD_APTO"), QStringLiteral("Apto"), 50);
    grdReservas->AddColumn(QStringLiteral("LOGIN"), QStringLiteral("Usuário"), 80);
    grdReservas->AddColumn(QStringLiteral("RESERVA_DESCRICAO"), QStringLiteral("Observação"), 180);
    // The colours go on the canvas before the default drawing, which paints the cell with them,
    // and the globe goes on afterwards, or the cell's background would cover it. A selected row
    // whose colour is clWindow is left alone and keeps the grid's usual highlight.
    grdReservas->OnDrawColumnCell = [this](TObject*, const TRect& rect, int col, TColumn* column,
                                           TGridDrawState state) {
        TCanvas* canvas = grdReservas->Canvas();
        const bool web = qryReservas->FieldByName(QStringLiteral("RESERVA_ONLINE"))->AsString() == QLatin1String("S");
        TField* e = qryReservas->FieldByName(QStringLiteral("RESERVA_ENTRADA"));
        // A null check-in becomes an invalid date, which CorDaLinha answers with the plain window
        // colour.
        const QDateTime entrada = e->IsNull() ? QDateTime() : rtl::DateTimeToQDateTime(e->AsDateTime());
        const int cor = CorDaLinha(entrada);
        // The current row keeps its colour too, in bold.
        if (cor != clWindow || !(state & gdSelected)) {
            canvas->Brush().SetColor(cor);
            canvas->Font().SetColor(clBlack);
            if (state & gdSelected) canvas->Font().SetStyle(fsBold);
        }
        grdReservas->DefaultDrawColumnCell(rect, col, column, state);
        if (col == 0 && web) canvas->Draw(rect.left() + 11, rect.top() + 3, Web);
    };
    grdReservas->OnEnter = [this](TObject*) { MostraDisponivel(false); };
    grdReservas->OnClick = [this](TObject*) { MostraDisponivel(false); };
    // Moving through the list refreshes the panel only while browsing. During an insert or edit it
    // would overwrite what was typed, and during Carrega the reopening and the Locate would each
    // read a reservation for nothing.
    qryReservas->AfterScroll = [this](TDataSet*) {
        if (!carregando_ && estado_ == TEstado::Navegando) MostraAtual();
    };
    qryReservas->AfterOpen = [this](TDataSet* d) {
        // These masks follow the data layer's notation, where "nn" is the minutes, unlike
        // kReservaFmt, where "mm" is the minutes and "MM" the month.
        d->FieldByName(QStringLiteral("RESERVA_ENTRADA"))->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
        d->FieldByName(QStringLiteral("RESERVA_SAIDA"))->DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
        d->FieldByName(QStringLiteral("RESERVA_VALOR"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    };

    // The legend of the list's colours.
    pnlLegenda = ReservaCaixa<TPanel>(this, "pnlLegenda", 8, 312, 904, 28);
    pnlLegenda->SetCaption(QString());
    auto legenda = [this](const char* nome, int cor, const QString& texto, int x) {
        auto* s = ReservaCaixa<TShape>(pnlLegenda, nome, x, 6, 16, 16);
        s->SetBrushColor(cor);
        ReservaRotulo(pnlLegenda, texto, x + 22, 5, 190);
        return s;
    };
    // The legend takes its colours from the same constants that Cor returns, so the list and its
    // key cannot drift apart.
    shpHoje = legenda("shpHoje", ReservasTelaR::ReservaHoje, QStringLiteral("Reservas p/ Hoje"), 8);
    shpPerdidas = legenda("shpPerdidas", ReservasTelaR::ReservaPerdida, QStringLiteral("Reservas Perdidas"), 200);
    shpSemana = legenda("shpSemana", ReservasTelaR::ReservaSemana, QStringLiteral("Reservas p/ Próxima semana"), 392);
    shpFuturas = legenda("shpFuturas", ReservasTelaR::ReservaFutura, QStringLiteral("Reservas futuras"), 640);

    // The edit panel of the current reservation.
    pnlEdicao = ReservaCaixa<TPanel>(this, "pnlEdicao", 8, 344, 904, 150);
    pnlEdicao->SetCaption(QString());
    // Places a label at `y` and its date field 18 pixels below, and gives the three date fields
    // the same type and mask.
    auto campoData = [this](const char* nome, const QString& rotulo, int x, int y) {
        ReservaRotulo(pnlEdicao, rotulo, x, y, 140);
        auto* e = ReservaCaixa<TFlatEdit>(pnlEdicao, nome, x, y + 18, 140);
        e->SetMirav_Tipo(Tmiravtipo::DataHora);
        e->SetMirav_Casasdecimais(4); // "DD/MM/YYYY HH:MM"
        return e;
    };
    edtData = campoData("edtData", QStringLiteral("Data Reserva"), 8, 6);
    edtEntrada = campoData("edtEntrada", QStringLiteral("Entrada*"), 156, 6);
    edtSaida = campoData("edtSaida", QStringLiteral("Saída*"), 304, 6);
    ReservaRotulo(pnlEdicao, QStringLiteral("Cliente*"), 452, 6, 200);
    cbCliente = ReservaCaixa<TComboBox>(pnlEdicao, "cbCliente", 452, 24, 350);
    cbCliente->SetStyle(csDropDownList);
    btnNovoCliente =
        vcl::Make<TButton>(pnlEdicao, QStringLiteral("btnNovoCliente"), QStringLiteral("N&ovo"), {808, 22, 88, 28});
    ReservaRotulo(pnlEdicao, QStringLiteral("Apartamento*"), 8, 54, 200);
    cbApto = ReservaCaixa<TComboBox>(pnlEdicao, "cbApto", 8, 72, 250);
    cbApto->SetStyle(csDropDownList);
    btnNovoApto =
        vcl::Make<TButton>(pnlEdicao, QStringLiteral("btnNovoApto"), QStringLiteral("&Novo"), {264, 70, 80, 28});
    ReservaRotulo(pnlEdicao, QStringLiteral("Valor*"), 352, 54, 110);
    edtValor = ReservaCaixa<TFlatEdit>(pnlEdicao, "edtValor", 352, 72, 110);
    edtValor->SetMirav_Tipo(Tmiravtipo::Moeda);
    edtValor->SetMirav_Value(0);
    btnCalc = vcl::Make<TButton>(pnlEdicao, QStringLiteral("btnCalc"), QStringLiteral("&Calc."), {468, 70, 70, 28});
    ReservaRotulo(pnlEdicao, QStringLiteral("Qtde Pessoas"), 546, 54, 100);
    edtPessoas = ReservaCaixa<TFlatEdit>(pnlEdicao, "edtPessoas", 546, 72, 90);
    edtPessoas->SetMirav_Tipo(Tmiravtipo::Numero);
    edtPessoas->SetMirav_Casasdecimais(0);
    ReservaRotulo(pnlEdicao, QStringLiteral("Forma de Pagamento"), 644, 54, 200);
    cbFormaPgto = ReservaCaixa<TComboBox>(pnlEdicao, "cbFormaPgto", 644, 72, 252);
    cbFormaPgto->SetStyle(csDropDownList);
    // The offered arrangements fill the box in their own order, which MostraAtual relies on when
    // it uses a position in FormasPgto as the item index.
    for (const QString& f : ReservasTelaR::FormasPgto()) cbFormaPgto->Items().Add(f);
    ReservaRotulo(pnlEdicao, QStringLiteral("Observação / Hóspede(s)"), 8, 102, 300);
    edtObs = ReservaCaixa<TEdit>(pnlEdicao, "edtObs", 8, 120, 888);
    edtObs->SetCharCase(ecUpperCase);
    edtObs->SetMaxLength(150);

    // The rooms free in the period, over the list while a date is typed.
    grdDisponivel = ReservaCaixa<TStringGrid>(this, "grdDisponivel", 452, 8, 460, 300);
    grdDisponivel->SetColCount(2);
    grdDisponivel->SetFixedCols(0);
    // Only the header row exists until ConsultaDisponibilidade first sizes the grid.
    grdDisponivel->SetRowCount(1);
    grdDisponivel->SetOptions(grdDisponivel->Options() | goRowSelect);
    grdDisponivel->SetCells(0, 0, QStringLiteral("Apartamentos Disponíveis"));
    grdDisponivel->SetCells(1, 0, QStringLiteral("Disponível Até"));
    grdDisponivel->SetColWidths(0, 280);
    grdDisponivel->SetColWidths(1, 150);
    grdDisponivel->SetVisible(false);
    grdDisponivel->OnDblClick = [this](TObject*) { EscolheApto(grdDisponivel->Row()); };
    // While a reservation is being typed, btnExcluir cancels the edit, so Delete here abandons the
    // typing and removes no stored reservation. Setting the key to 0 marks it as used.
    grdDisponivel->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE && estado_ != TEstado::Navegando) {
            k = 0;
            btnExcluir->Click();
        } else if (k == VK_RETURN && estado_ != TEstado::Navegando) {
            // Return takes the room, as the double click does.
            k = 0;
            EscolheApto(grdDisponivel->Row());
        }
    };

    auto botao = [this](const char* nome, const QString& texto, int x) {
        return vcl::Make<TButton>(this, QLatin1String(nome), texto, {x, 502, 144, 32});
    };
    btnCadastrar = botao("btnCadastrar", QStringLiteral("F2 - Cadastrar"), 8);
    btnAlterar = botao("btnAlterar", QStringLiteral("F3 - Alterar"), 158);
    btnExcluir = botao("btnExcluir", QStringLiteral("F4 - Excluir"), 308);
    btnUtilizar = botao("btnUtilizar", QStringLiteral("F5 - Utilizar Reserva"), 458);
    btnVoucher = botao("btnVoucher", QStringLiteral("F5 - Voucher"), 608);
    btnAtualizar = botao("btnAtualizar", QStringLiteral("F6 - Atualizar"), 758);
    lblAtualizacao = ReservaRotulo(this, QString(), 8, 542, 560);
    lblAtualizacao->SetName(QStringLiteral("lblAtualizacao"));
    pbAtualizacao = ReservaCaixa<TProgressBar>(this, "pbAtualizacao", 576, 542, 336, 18);
    pbAtualizacao->SetVisible(false);

    btnCadastrar->OnClick = [this](TObject* s) { btnCadastrarClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnUtilizar->OnClick = [this](TObject* s) { btnUtilizarClick(s); };
    btnVoucher->OnClick = [this](TObject* s) { btnVoucherClick(s); };
    btnAtualizar->OnClick = [this](TObject* s) { btnAtualizarClick(s); };
    btnCalc->OnClick = [this](TObject* s) { btnCalcClick(s); };
    btnNovoCliente->OnClick = [this](TObject* s) { btnNovoClienteClick(s); };
    btnNovoApto->OnClick = [this](TObject* s) { btnNovoAptoClick(s); };
    pnlLegenda->OnClick = [this](TObject*) { MostraDisponivel(false); };
    pnlEdicao->OnClick = [this](TObject*) { MostraDisponivel(false); };
    cbApto->OnEnter = [this](TObject*) { MostraDisponivel(false); };

    // The date fields keep their own typing and add the list's rules.
    auto encadeia = [](TNotifyEvent& evento, std::function<void()> depois) {
        // The earlier handler is copied before the event is overwritten, and the new one holds
        // that copy by value. Capturing the event by reference would make the handler call itself
        // without end.
        TNotifyEvent antes = evento;
        evento = [antes, depois](TObject* s) {
            if (antes) antes(s);
            depois();
        };
    };
    // Selects just the first character, the same selection EntradaEnter and SaidaEnter make, so a
    // click into the field starts at its beginning too.
    auto umCaractere = [](TFlatEdit* e) {
        e->SetSelStart(0);
        e->SetSelLength(1);
    };
    encadeia(edtEntrada->OnEnter, [this] { EntradaEnter(); });
    encadeia(edtEntrada->OnExit, [this] { EntradaExit(); });
    encadeia(edtSaida->OnEnter, [this] { SaidaEnter(); });
    encadeia(edtSaida->OnExit, [this] { SaidaExit(); });
    encadeia(edtEntrada->OnClick, [this, umCaractere] { umCaractere(edtEntrada); });
    encadeia(edtSaida->OnClick, [this, umCaractere] { umCaractere(edtSaida); });
    // A value entered by a click still shows its "0,00" whole, so that what is typed replaces it
    // (typed after it, 600,00 would read "0,0060000").
    encadeia(edtValor->OnClick, [this] {
        if (edtValor->Mirav_Value() == 0) edtValor->SelectAll();
    });

    // Escape goes to the value, Return to the notes, and Delete clears the customer, after which
    // Cliente() gives 0. Other keys return before the key is zeroed, so the box still handles them
    // itself.
    cbCliente->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) edtValor->SetFocus();
        else if (k == VK_RETURN) edtObs->SetFocus();
        else if (k == VK_DELETE) cbCliente->SetItemIndex(-1);
        else return;
        k = 0;
    };
    cbFormaPgto->OnKeyDown = [this](TObject*, Word& k, TShiftState) { vcl::FocusByKey(k, btnAlterar, edtObs); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState shift) { FormKeyDown(s, k, shift); };
    OnShow = [this](TObject* s) { FormShow(s); };
    SetClientSize(920, 568);
    DoCreate();
}

TcadReservasF::~TcadReservasF() = default;

// A user already set on the form is kept; only 0 is replaced by the logged-in one. That user is
// the one Grava stores with the reservation.
void TcadReservasF::FormShow(TObject*)
{
    if (dadosF) {
        if (User == 0) User = dadosF->UserCode;
        dadosF->KeepEnterKey = false;
    }
    if (!SiteConfigurado())
        btnAtualizar->SetHint(
            QStringLiteral("Informe o site de reservas (seção ReservaOnline do mirav.ini) para atualizar."));
    Carrega();
}

// Rereads customers, rooms and reservations, then shows the current row. The two lists come first
// because MostraAtual finds the customer and the room by searching them. A positive `codigo` moves
// the list to that reservation; with 0 the cursor stays where opening the query leaves it.
void TcadReservasF::Carrega(int codigo)
{
    if (!db_) return;
    // Silences AfterScroll while the query is reopened and positioned; the single MostraAtual
    // below then reads the final row once.
    carregando_ = true;
    CarregaClientes(-1);
    CarregaAptos();
    ReservasTelaR::AbreLista(*qryReservas);
    if (codigo > 0) qryReservas->Locate(QStringLiteral("RESERVA_CODIGO"), QVariantList{codigo});
    carregando_ = false;
    MostraAtual();
    AjustaEstado();
}

// Gives 0 when the list is closed or empty, so callers also use it to ask whether there is a row
// to act on.
int TcadReservasF::ReservaAtual() const
{
    if (!qryReservas->Active() || qryReservas->IsEmpty()) return 0;
    return qryReservas->FieldByName(QStringLiteral("RESERVA_CODIGO"))->AsInteger();
}

// Rows lose their colours while the free rooms grid is visible, and a row without a check-in has
// none. This runs for every cell painted, so it has to stay cheap.
int TcadReservasF::CorDaLinha(const QDateTime& entrada) const
{
    if (grdDisponivel->Visible() || !entrada.isValid()) return clWindow;
    return ReservasTelaR::Cor(entrada, Now().date());
}

// Selects `escolhido` when it is positive, otherwise keeps the customer already chosen.
void TcadReservasF::CarregaClientes(int escolhido)
{
    // Read before the list is replaced: Cliente() looks up the box's position in clientes_, and
    // against the new list the same position could be another customer.
    const int atual = escolhido > 0 ? escolhido : Cliente();
    clientes_ = ReservasTelaR::Clientes(*db_);
    cbCliente->Items().Clear();
    for (const ReservasTelaR::TCliente& c : clientes_) cbCliente->Items().Add(c.Nome);
    SelecionaCliente(atual);
}

// The items stand in the same order as clientes_, so an index in one is an index in the other;
// sorting the box alone would break this. A code that is 0 or not in the list leaves the box
// empty.
void TcadReservasF::SelecionaCliente(int codigo)
{
    int indice = -1;
    for (size_t i = 0; i < clientes_.size(); ++i)
        if (codigo > 0 && clientes_[i].Codigo == codigo) indice = int(i);
    cbCliente->SetItemIndex(indice);
}

void TcadReservasF::CarregaAptos()
{
    aptos_ = ReservasTelaR::Apartamentos(*db_);
    cbApto->Items().Clear();
    for (const ReservasTelaR::TApto& a : aptos_) cbApto->Items().Add(a.Nome);
    SelecionaApto();
}

// Shows the room held in produto_. The box is only a display: a room missing from the list leaves
// it blank, but produto_ keeps its value and is what Grava stores.
void TcadReservasF::SelecionaApto()
{
    int indice = -1;
    for (size_t i = 0; i < aptos_.size(); ++i)
        if (produto_ > 0 && aptos_[i].Produto == produto_) indice = int(i);
    cbApto->SetItemIndex(indice);
}

// 0 means no customer is chosen. Codes start above 0 as far as this form is concerned, so Grava
// tests for a positive one.
int TcadReservasF::Cliente() const
{
    const int i = cbCliente->ItemIndex();
    return i >= 0 && i < int(clientes_.size()) ? clientes_[size_t(i)].Codigo : 0;
}

// The text is tested before it is converted, so an empty or half-typed date comes back as an
// invalid QDateTime instead of an error. Callers test isValid() before using it.
QDateTime TcadReservasF::Momento(const TFlatEdit* e) const
{
    const QString texto = e->Text().trimmed();
    if (!FuncoesU::IsDateTimeText(texto)) return QDateTime();
    return rtl::DateTimeToQDateTime(rtl::StrToDateTime(texto));
}

// Fills the panel from the stored reservation rather than from the list's fields. With no database
// or no row it shows a default TReserva, which empties the panel. carregando_ is a plain flag and
// not a count: this method leaves it false, so a caller that still needs it set must set it again.
void TcadReservasF::MostraAtual()
{
    const ReservasTelaR::TReserva r =
        db_ && ReservaAtual() ? ReservasTelaR::Le(*db_, ReservaAtual()) : ReservasTelaR::TReserva{};
    carregando_ = true;
    edtData->SetText(r.Data.isValid() ? r.Data.toString(kReservaFmt) : QString());
    edtEntrada->SetText(r.Entrada.isValid() ? r.Entrada.toString(kReservaFmt) : QString());
    edtSaida->SetText(r.Saida.isValid() ? r.Saida.toString(kReservaFmt) : QString());
    SelecionaCliente(r.Cliente);
    // produto_ must be set before SelecionaApto, which searches for it.
    produto_ = r.Produto;
    SelecionaApto();
    edtValor->SetMirav_Value(r.Valor.ToDouble());
    // The default record has one guest, so the code is tested to show an empty field when there is
    // no reservation. UpdateValue then brings the field's number in line with the text just set.
    edtPessoas->SetText(r.Codigo ? QString::number(r.Pessoas) : QString());
    edtPessoas->UpdateValue();
    edtObs->SetText(r.Descricao);
    // An arrangement not among those offered gives -1, which becomes 0, the empty item.
    cbFormaPgto->SetItemIndex(std::max(0, int(ReservasTelaR::FormasPgto().indexOf(r.FormaPgto))));
    dias_ = r.Codigo ? r.Dias : 1;
    carregando_ = false;
}

// Derives captions and enabled controls from estado_ and from whether the list has a row, and
// changes neither. btnAlterar and btnExcluir serve twice: while browsing they alter and delete and
// need a row, while typing they save and cancel and are enabled even with an empty list.
void TcadReservasF::AjustaEstado()
{
    const bool navegando = estado_ == TEstado::Navegando;
    const bool linhas = ReservaAtual() > 0;
    btnAlterar->SetCaption(navegando ? QStringLiteral("F3 - Alterar") : QStringLiteral("F3 - Salvar"));
    btnExcluir->SetCaption(navegando ? QStringLiteral("F4 - Excluir") : QStringLiteral("F4 - Cancelar"));
    btnAlterar->SetEnabled(!navegando || linhas);
    btnExcluir->SetEnabled(!navegando || linhas);
    btnCadastrar->SetEnabled(navegando);
    btnUtilizar->SetEnabled(navegando && linhas);
    btnVoucher->SetEnabled(navegando && linhas);
    btnAtualizar->SetEnabled(navegando && SiteConfigurado());
    // The list is locked while typing, so the user cannot move to another row under the
    // reservation being edited.
    grdReservas->SetEnabled(navegando);
    for (TControl* c : std::initializer_list<TControl*>{edtData, edtEntrada, edtSaida, cbCliente, cbFormaPgto, edtValor,
                                                        edtPessoas, edtObs, btnCalc, btnNovoCliente, btnNovoApto})
        c->SetEnabled(!navegando);
    // The room is never picked from this box: it comes from the free rooms grid, through
    // EscolheApto.
    cbApto->SetEnabled(false);
    if (navegando) MostraDisponivel(false);
}

// The list's colours depend on this grid being visible, so a change of visibility has to repaint
// the list as well. When nothing changes it returns at once, which keeps the many focus and click
// handlers that call it cheap.
void TcadReservasF::MostraDisponivel(bool on)
{
    if (grdDisponivel->Visible() == on) return;
    grdDisponivel->SetVisible(on);
    grdReservas->update();
    grdReservas->viewport()->update();
}

// The stored value and its display are cleared together; clearing the box alone would leave Grava
// saving the old room.
void TcadReservasF::EsvaziaApto()
{
    produto_ = 0;
    cbApto->SetItemIndex(-1);
}

// Refills disponiveis_ and the grid from the dates as typed, without showing or hiding the grid.
// With no valid arrival the list is empty; with no valid departure the query is asked without an
// end.
void TcadReservasF::ConsultaDisponibilidade()
{
    const QDateTime entrada = Momento(edtEntrada);
    disponiveis_.clear();
    if (db_ && entrada.isValid()) {
        const QDateTime saida = Momento(edtSaida);
        disponiveis_ =
            ReservasTelaR::Disponibilidade(*db_, entrada, saida.isValid() ? std::optional(saida) : std::nullopt);
    }
    // Grid row n holds disponiveis_[n - 1], with the header in row 0. Three free rooms give 4
    // rows; none gives max(2, 1) = 2, a header and one blank row, which is why row 1 is cleared
    // before the loop.
    grdDisponivel->SetRowCount(std::max(2, int(disponiveis_.size()) + 1));
    grdDisponivel->SetCells(0, 1, QString());
    grdDisponivel->SetCells(1, 1, QString());
    for (size_t i = 0; i < disponiveis_.size(); ++i) {
        const ReservasTelaR::TDisponivel& d = disponiveis_[i];
        grdDisponivel->SetCells(0, int(i) + 1, d.Nome);
        // A blank second column means the room is free with no end known.
        grdDisponivel->SetCells(1, int(i) + 1, d.Ate.isValid() ? d.Ate.toString(kReservaFmt) : QString());
    }
}

// Takes the room shown in grid row `row`. The header gives row 0 and is ignored, and so is the
// blank row of an empty result, since 1 is greater than a size of 0. While browsing nothing is
// taken.
void TcadReservasF::EscolheApto(int row)
{
    if (estado_ == TEstado::Navegando || row < 1 || row > int(disponiveis_.size())) return;
    produto_ = disponiveis_[size_t(row - 1)].Produto;
    SelecionaApto();
    MostraDisponivel(false);
    edtPessoas->SetFocus();
}

void TcadReservasF::EntradaEnter()
{
    if (carregando_ || estado_ == TEstado::Navegando) return;
    edtEntrada->SetSelStart(0);
    edtEntrada->SetSelLength(1);
    MostraDisponivel(true);
    // The text on entry, compared on exit to tell whether the date was changed. Both date fields
    // share this member, which works because each sets it when it gains the focus.
    lembrado_ = edtEntrada->Text();
}

// Leaving the arrival requeries the free rooms, adjusts the departure and drops the room when the
// date changed, since the room was chosen for another period. An arrival that is not a full date
// changes nothing here.
void TcadReservasF::EntradaExit()
{
    if (carregando_ || estado_ == TEstado::Navegando) return;
    const QDateTime entrada = Momento(edtEntrada);
    if (!entrada.isValid()) return;
    ConsultaDisponibilidade();
    const QDateTime saida = Momento(edtSaida);
    // A missing or earlier departure becomes the same time on the next day: with an arrival of
    // 10/03 14:00 and a departure of 09/03 12:00, it turns into 11/03 14:00. An equal departure is
    // left as it is, for Recusa to refuse on saving.
    if (!saida.isValid() || saida < entrada) edtSaida->SetText(entrada.addDays(1).toString(kReservaFmt));
    if (edtEntrada->Text() != lembrado_) EsvaziaApto();
}

void TcadReservasF::SaidaEnter()
{
    if (carregando_ || estado_ == TEstado::Navegando) return;
    edtSaida->SetSelStart(0);
    edtSaida->SetSelLength(1);
    MostraDisponivel(true);
    const QDateTime entrada = Momento(edtEntrada);
    // The suggested departure is written before the text is remembered, so leaving the field with
    // the suggestion untouched does not count as a change and keeps the room.
    if (!Momento(edtSaida).isValid() && entrada.isValid()) edtSaida->SetText(entrada.addDays(1).toString(kReservaFmt));
    lembrado_ = edtSaida->Text();
}

void TcadReservasF::SaidaExit()
{
    if (carregando_ || estado_ == TEstado::Navegando) return;
    if (edtSaida->Text() != lembrado_) EsvaziaApto();
    // Asked on every exit, changed or not, so the grid reflects both dates as they now stand.
    ConsultaDisponibilidade();
}

// The function keys go through the buttons, so a disabled button disables its key too. The key is
// consumed even then; keys not listed here are passed on.
void TcadReservasF::FormKeyDown(TObject*, Word& k, TShiftState shift)
{
    auto aperta = [](TButton* b) {
        if (!b->Enabled()) return false;
        b->Click();
        return true;
    };
    switch (k) {
    case VK_F2: aperta(btnCadastrar); break;
    case VK_F3: aperta(btnAlterar); break;
    case VK_F4:
        // Alt+F4 is left unconsumed for the system, which uses it to close the window.
        if (shift.Contains(ssAlt)) return;
        aperta(btnExcluir);
        break;
    case VK_F5:
        aperta(btnUtilizar);
        aperta(btnVoucher);
        break;
    case VK_F6: aperta(btnAtualizar); break;
    default: return;
    }
    k = 0;
}

// Starts a new reservation with default values. codigo_ = 0 is what makes Grava store a new record
// instead of rewriting one.
void TcadReservasF::btnCadastrarClick(TObject*)
{
    if (!btnCadastrar->Enabled() || !db_) return;
    estado_ = TEstado::Inserindo;
    codigo_ = 0;
    dias_ = 1;
    const QDateTime agora = Now();
    carregando_ = true;
    edtData->SetText(agora.toString(kReservaFmt));
    // Arrival and departure both start at noon today, so the departure has to be moved before the
    // reservation can be saved.
    const QString hoje = agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 12:00");
    edtEntrada->SetText(hoje);
    edtSaida->SetText(hoje);
    cbCliente->SetItemIndex(-1);
    EsvaziaApto();
    edtValor->SetMirav_Value(0);
    edtPessoas->SetText(QStringLiteral("1"));
    edtPessoas->UpdateValue();
    edtObs->Clear();
    cbFormaPgto->SetItemIndex(0);
    carregando_ = false;
    // The order matters: this enables the fields, the query fills the free rooms grid, and only
    // then does the arrival take the focus, whose handler makes the grid visible.
    AjustaEstado();
    ConsultaDisponibilidade();
    edtEntrada->SetFocus();
}

void TcadReservasF::btnAlterarClick(TObject*)
{
    if (!btnAlterar->Enabled() || !db_) return;
    MostraDisponivel(false);
    // While typing, this same button is the save.
    if (estado_ != TEstado::Navegando) {
        Grava();
        return;
    }
    // The code is remembered here, so both the save and the cancel refer to this reservation.
    codigo_ = ReservaAtual();
    if (!codigo_) return;
    estado_ = TEstado::Editando;
    AjustaEstado();
    edtData->SetFocus();
}

// Checks the dates, then the refusals, then writes. Each failed check returns with estado_ and
// codigo_ unchanged, so the user can correct the field and save again.
void TcadReservasF::Grava()
{
    const QDateTime entrada = Momento(edtEntrada);
    if (!entrada.isValid()) {
        edtEntrada->SetFocus();
        return;
    }
    const QDateTime saida = Momento(edtSaida);
    if (!saida.isValid()) {
        edtSaida->SetFocus();
        return;
    }
    ReservasTelaR::TReserva r;
    r.Codigo = codigo_;
    r.Cliente = Cliente();
    r.Produto = produto_;
    r.Descricao = edtObs->Text().trimmed();
    // Counted afresh from the dates on screen, not taken from dias_: 10/03 14:00 to 13/03 12:00 is
    // 3 nights, and a stay within one day counts as 1.
    r.Dias = ReservasTelaR::Noites(entrada, saida);
    r.Data = Momento(edtData);
    r.Entrada = entrada;
    r.Saida = saida;
    // The value as shown, to the cent.
    r.Valor = rtl::RoundCents(rtl::Currency(edtValor->Mirav_Value()));
    // Brings the field's number up to date with the typed text before it is read.
    edtPessoas->UpdateValue();
    r.Pessoas = int(edtPessoas->Mirav_Value());
    r.FormaPgto = cbFormaPgto->Text();
    // The missing customer or room is named first, by the save.
    if (const auto recusa = r.Cliente > 0 && r.Produto > 0 ? ReservasTelaR::Recusa(*db_, r) : std::nullopt) {
        MessageDlg(recusa->Mensagem, mtWarning, {mbOK}, QStringLiteral("Atenção"));
        (recusa->Campo == ReservasTelaR::TRecusa::Saida ? edtSaida : edtEntrada)->SetFocus();
        return;
    }
    int codigo = 0;
    try {
        codigo = ReservasTelaR::Grava(*db_, r, User);
    } catch (const std::exception& e) {
        // The reservation stays in edit with what was typed.
        Application->ShowException(e);
        return;
    }
    // Set before Carrega, which ends in AjustaEstado: that enables the list again, and only then
    // can the list take the focus. The returned code puts the cursor on the saved reservation,
    // including a new one.
    estado_ = TEstado::Navegando;
    Carrega(codigo);
    if (grdReservas->CanFocus()) grdReservas->SetFocus();
}

void TcadReservasF::btnExcluirClick(TObject*)
{
    if (!btnExcluir->Enabled() || !db_) return;
    MostraDisponivel(false);
    if (estado_ != TEstado::Navegando) {
        estado_ = TEstado::Navegando;
        // Cancelling rereads everything, which discards the typed values and returns to the
        // reservation being edited. After an insert codigo_ is 0, so no row is searched for.
        Carrega(codigo_);
        return;
    }
    const int codigo = ReservaAtual();
    if (!codigo) return;
    // Anything but an explicit yes, closing the dialog included, leaves the reservation in place.
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Atenção"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    ReservasTelaR::Exclui(*db_, codigo);
    ShowMessage(QStringLiteral("Reserva excluída com sucesso!"));
    Carrega();
}

// Suggests the value of the whole stay from the chosen room, the guests and the dates. With a rate
// of 150,00 for that number of guests and 3 nights it is 450,00. The result only goes into the
// field; nothing is stored until the save.
void TcadReservasF::btnCalcClick(TObject*)
{
    if (!btnCalc->Enabled()) return;
    std::optional<rtl::Currency> diaria, tarifa;
    edtPessoas->UpdateValue();
    const int pessoas = int(edtPessoas->Mirav_Value());
    for (const ReservasTelaR::TApto& a : aptos_) {
        // With no room chosen every entry is skipped, and `diaria` stays empty, which
        // ValorSugerido takes as no room.
        if (produto_ <= 0 || a.Produto != produto_) continue;
        diaria = a.Diaria;
        // The room's own rate for the guests, as the check-in takes it.
        cadCheckinRules::TRoomRates rates;
        for (int i = 0; i < 5; ++i) rates.Rates[i] = a.Tarifas[i];
        // A rate of zero means the room has none for that many guests: `tarifa` stays empty and
        // the daily price is used instead.
        if (const rtl::Currency t = cadCheckinRules::RoomRate(rates, pessoas); t > rtl::Currency()) tarifa = t;
    }
    // Every night of the stay.
    dias_ = ReservasTelaR::Noites(Momento(edtEntrada), Momento(edtSaida));
    const rtl::Currency atual(edtValor->Mirav_Value());
    const rtl::Currency v = ReservasTelaR::ValorSugerido(atual, diaria, dias_, pessoas, tarifa);
    if (v != atual) edtValor->SetMirav_Value(v.ToDouble());
}

void TcadReservasF::btnNovoClienteClick(TObject*)
{
    if (!btnNovoCliente->Enabled() || !db_) return;
    // A positive code from the customer screen becomes the selection; anything else keeps the
    // customer chosen before.
    CarregaClientes(TCadClientesF::AddForCaller(db_));
}

void TcadReservasF::btnNovoAptoClick(TObject*)
{
    if (!btnNovoApto->Enabled() || !db_) return;
    {
        TCadProdutosBasicoF form(nullptr, db_);
        form.ShowModal();
    }
    CarregaAptos();
}

void TcadReservasF::btnVoucherClick(TObject*)
{
    if (!btnVoucher->Enabled() || !db_) return;
    relVoucher::TVoucher v;
    // Nothing is shown when the voucher's data cannot be loaded.
    if (!relVoucher::Carrega(*db_, ReservaAtual(), v)) return;
    TrelVoucherF report(v, {}, Now());
    if (dadosF) {
        // Defaults for sending the report by e-mail: the subject carries the company's FANTASIA
        // and the recipient is the voucher's own address. They live in the shared data module, so
        // they must not outlast this report.
        dadosF->ReportEmailSubject =
            QStringLiteral("VOUCHER ") + report.Empresa.value(QStringLiteral("FANTASIA")).toString().trimmed();
        dadosF->ReportEmailTo = v.Email;
    }
    // The defaults are the preview's only while it is shown.
    struct TLimpaEnvio {
        ~TLimpaEnvio()
        {
            if (!dadosF) return;
            dadosF->ReportEmailSubject.clear();
            dadosF->ReportEmailTo.clear();
        }
    } limpa;
    // When MostraVoucher is set it receives the report in place of the preview. The report is a
    // local object, so it must not be kept after the call.
    if (MostraVoucher) MostraVoucher(report);
    else report.QuickRep1->Preview();
}

// Turns a reservation into a stay: the dates dialog runs first and, if it is confirmed, the sale
// screen opens with the reservation's data. The dialog and the sale screen take their input from
// shared state, so it is filled before each opens and reset afterwards; left behind, it would
// affect the next ordinary stay.
void TcadReservasF::btnUtilizarClick(TObject*)
{
    if (!btnUtilizar->Enabled() || !db_) return;
    // A copy read from the database now; everything handed on below comes from it, not from the
    // panel. A reservation that is gone gives code 0 and stops here.
    const ReservasTelaR::TReserva r = ReservasTelaR::Le(*db_, ReservaAtual());
    if (!r.Codigo) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    // Keeps a second click or F5 from starting the same handover while the dialog is open.
    btnUtilizar->SetEnabled(false);
    if (principalF) principalF->ModoReserva = true;
    StaysScreens::EntryDates() = {};
    // The stay may not run into another reservation of the room.
    StaysScreens::EntryDates().Refusal = [this, r](const QDateTime& entrada, const QDateTime& saida) {
        return ReservasTelaR::RecusaUso(*db_, r, entrada, saida);
    };
    StaysScreens::ReservationCheckOut() = r.Saida;
    {
        TcadTrocaDataEntradaF datas(nullptr);
        datas.ShowModal();
    }
    StaysScreens::ReservationCheckOut() = QDateTime();
    btnUtilizar->SetEnabled(true);
    // Read before the reset on the next line, which would lose the answer.
    const bool confirmada = StaysScreens::EntryDates().Confirmed;
    StaysScreens::EntryDates() = {};
    if (confirmada && principalF && PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) {
        // The sale form must exist before it is opened, because the reservation's data is written
        // into its members first.
        if (!cadVendaF) PrincipalScreens::Open(QStringLiteral("TcadVendaF.Create"), *principalF);
        if (cadVendaF) {
            // The sale screen starts the stay from the reservation and deletes it with the stay.
            SalesScreens::AttachLineForm(*cadVendaF);
            cadVendaF->ReservaCodigo = r.Codigo;
            cadVendaF->ReservaCabecalho = {r.Cliente, r.Descricao, r.Data, r.Usuario};
            // Stays 0 when the reservation's room is not in the loaded list.
            int numero = 0;
            for (const ReservasTelaR::TApto& a : aptos_)
                if (a.Produto == r.Produto) numero = a.Numero;
            // The reservation's value is the whole stay's: the room line takes a night's.
            const rtl::Currency diaria = rtl::RoundCents(rtl::Currency(r.Valor.ToDouble() / std::max(1, r.Dias)));
            if (CadVendaItemF) CadVendaItemF->Reservation = {r.Produto, diaria.ToDouble(), numero, r.Pessoas};
        }
        try {
            PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
        } catch (...) {
            // Reservation mode is switched off before the error goes on, or the main form would
            // stay in it.
            principalF->ModoReserva = false;
            throw;
        }
        // Tested again because the sale form may have been destroyed while it was open. -1 and an
        // empty header mark that no reservation is attached.
        if (cadVendaF) {
            cadVendaF->ReservaCodigo = -1;
            cadVendaF->ReservaCabecalho = {};
        }
    }
    if (principalF) principalF->ModoReserva = false;
    if (dadosF) dadosF->KeepEnterKey = false;
    // The list is read again because the reservation may now be gone, and this also restores the
    // buttons through AjustaEstado.
    Carrega();
}

// Exchanges reservations with the booking site and reloads the list whatever the outcome. The
// button is off meanwhile, so events handled during the wait cannot start a second run.
void TcadReservasF::btnAtualizarClick(TObject*)
{
    if (!btnAtualizar->Enabled()) return;
    btnAtualizar->SetEnabled(false);
    const QDateTime agora = Now();
    lblAtualizacao->Font().SetColor(clBlue);
    lblAtualizacao->SetCaption(QStringLiteral("Ultima comunicação com a página da internet: ") +
                               agora.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                               agora.toString(QStringLiteral("HH:mm:ss")));
    pbAtualizacao->SetPosition(0);
    pbAtualizacao->SetMax(1);
    pbAtualizacao->SetVisible(true);
    ReservasOnlineSync::TResult r;
    try {
        r = Sincroniza([this](int posicao, int maximo) {
            // The range is kept at 1 or more and the position within it: a maximum of 0 gives a
            // range of 1, and position 5 of 3 shows as 3.
            pbAtualizacao->SetMax(std::max(1, maximo));
            pbAtualizacao->SetPosition(std::min(posicao, std::max(1, maximo)));
        });
    } catch (const std::exception&) {
        // An exception is treated like a reported failure, so the label, the reload and the button
        // below are handled in one place.
        r.Ok = false;
    }
    if (r.Ok) {
        pbAtualizacao->SetPosition(pbAtualizacao->Max());
        if (Espera) Espera(200);
    } else {
        lblAtualizacao->Font().SetColor(clRed);
        lblAtualizacao->SetCaption(ReservasOnlineSync::Mensagem(r));
        // A reservation being typed is abandoned.
        if (estado_ != TEstado::Navegando) estado_ = TEstado::Navegando;
    }
    pbAtualizacao->SetVisible(false);
    // The current code is taken before the list is reopened, so the cursor returns to the same
    // reservation.
    Carrega(ReservaAtual());
    // Needed besides Carrega, which returns before AjustaEstado when there is no database and
    // would leave the button off.
    btnAtualizar->SetEnabled(estado_ == TEstado::Navegando && SiteConfigurado());
    // Shown last, when the list behind the message is already up to date, and after a failed run
    // as well if there is anything to report.
    const QString pendencias = ReservasOnlineSync::Pendencias(r);
    if (!pendencias.isEmpty()) MessageDlg(pendencias, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
}
