/*
 * Drives the popup menu of the rental list: builds its entries once, recomputes captions and
 * enabling at each opening, and runs the action behind each entry. A typical action leaves on an
 * empty list or an unregistered dialog, copies the row, fills a shared request object, opens the
 * dialog by name and asks the list to reload; where an answer matters, it is read back from that
 * same object. Some actions pick their behaviour from the caption that the last opening put on the
 * entry, so captions are part of the control flow and not only display. Row writes go through
 * CadaLinha or a local try, which turn a database exception into a message.
 */
#include "consoles/browser/PesqVendaConsoleLocacao.h"

#include "consoles/browser/PesqVendaNota.h"
#include "consoles/browser/PesqVendaTroca.h"
#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "sales/cadEntregasParciaisU.h"

#include <QAction>
#include <QCoreApplication>

namespace PesqVendaLocacao {

namespace {

using E = TEntrada;
using F = TRecarga::TForma;

// The dialogs of the rental area by entry, with the title of their notice.
struct TTelaLocacao {
    E Entrada;
    // The address, not a copy: the name is read when the table is used, so the table does not
    // depend on the order in which static strings are initialised.
    const QString* Tela;
    // UTF-8 bytes, as in "Caçamba"; AvisoIndisponivel decodes them, and a Latin-1 conversion would
    // garble the accents.
    const char* Titulo;
};
// Five entries share kTelaAdiarEntrega, and with it the same notice title. An entry that opens a
// dialog from here must have its row in this table, or neither TelaPronta nor Abre will test
// whether the dialog is registered.
const TTelaLocacao kTelasLocacao[] = {
    {E::InformarMotorista, &kTelaInformaMotorista, "Informe o motorista"},
    {E::AlterarMotorista, &kTelaAlterarMotorista, "Alterar Motorista"},
    {E::ConfirmarEntrega, &kTelaEntrega, "Entrega"},
    {E::AlterarData, &kTelaAdiarEntrega, "Alterar data"},
    {E::AlterarCacamba, &kTelaAlterarCacamba, "Alterar Caçamba / OS"},
    {E::FazerTroca, &kTelaAdiarEntrega, "Alterar data"},
    {E::FazerRetirada, &kTelaAdiarEntrega, "Alterar data"},
    {E::ConfirmarTrocaRetirada, &kTelaAdiarEntrega, "Alterar data"},
    {E::Mensalidade, &kTelaAdiarEntrega, "Alterar data"},
};

QString AvisoIndisponivel(const char* titulo)
{
    return QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(QString::fromUtf8(titulo));
}

// The dialog of the entry when registered; else its notice, and false.
bool TelaPronta(E e)
{
    for (const TTelaLocacao& t : kTelasLocacao)
        if (t.Entrada == e) {
            // A missing main form counts as a missing dialog, because AbreTela would have nothing
            // to open it on.
            if (principalF && PrincipalScreens::Available(*t.Tela)) return true;
            MessageDlg(AvisoIndisponivel(t.Titulo), mtInformation, {mbOK});
            return false;
        }
    // An entry without a row in the table waits for no dialog, so it counts as ready.
    return true;
}

// Does nothing, without a message, when there is no main form; callers test availability first so
// that the user gets a notice instead.
void AbreTela(const QString& tela)
{
    if (principalF) PrincipalScreens::Open(tela, *principalF);
}

// Only an explicit "Sim" gives true; whatever else closes the box counts as a no.
bool Pergunta(const QString& texto)
{
    return MessageDlg(texto, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
}

void Informa(const QString& texto) { MessageDlg(texto, mtInformation, {mbOK}, QStringLiteral("Informação")); }

void Aviso(const QString& texto, const QString& titulo)
{
    MessageDlg(texto, titulo == QLatin1String("Atenção") ? mtWarning : mtInformation, {mbOK}, titulo);
}

void MostraErro(const std::exception& e)
{
    // rtl::Exception carries its own message text; for other exceptions what() is all there is,
    // read as UTF-8.
    const auto* r = dynamic_cast<const rtl::Exception*>(&e);
    MessageDlg(r ? r->Message() : QString::fromUtf8(e.what()), mtError, {mbOK});
}

// Each row written on its own; the first failure is shown and stops the rows after it.
template <class Escreve> void CadaLinha(const std::vector<TLinhaLocacao>& linhas, Escreve escreve)
{
    // With three rows and a failure on the second, the first has been handled, the second shows
    // its message and the third is not attempted. Nothing is returned, so a caller that must know
    // whether a row was written keeps its own flag, as DesfazerTroca does.
    for (const TLinhaLocacao& l : linhas) {
        try {
            escreve(l);
        } catch (const std::exception& e) {
            MostraErro(e);
            return;
        }
    }
}

// Without the data module the user is 0.
int Usuario() { return dadosF ? dadosF->UserCode : 0; }

} // namespace

// Entries are created in the order of TEntrada, so an enum value is also the index into both
// projeto and entradas_. The items belong to the menu; entradas_ holds plain pointers to them. The
// click handlers capture this, which is one reason the class must stay non-copyable.
TConsole::TConsole(QWidget* dono, TDatabase& db, TLista lista)
    : db_(db), lista_(std::move(lista)), menu_(std::make_unique<TPopupMenu>(dono))
{
    const TMenu projeto = MenuProjeto();
    // Separators go into the menu but not into entradas_, so they do not shift the index of any
    // entry.
    for (int i = 0; i < kEntradas; ++i) {
        // A separator follows the title and precedes the last entry.
        if (i == int(E::VerCadastro) || i == int(E::EntregasParciais)) menu_->Add(QStringLiteral("-"));
        TMenuItem* item = menu_->Add(projeto[size_t(i)].Titulo);
        item->SetName(NomeEntrada(E(i)));
        item->SetEnabled(projeto[size_t(i)].Ativa);
        entradas_[size_t(i)] = item;
    }
    // Binds the entries whose action takes no argument; the ones that need a customer or a flag
    // get their own lambda further down.
    const struct {
        E Entrada;
        void (TConsole::*Acao)();
    } acoes[] = {
        {E::AlterarCacamba, &TConsole::AlterarCacamba},
        {E::InformarMotorista, &TConsole::InformarMotorista},
        {E::AlterarMotorista, &TConsole::AlterarMotorista},
        {E::DesfazerMotorista, &TConsole::DesfazerMotorista},
        {E::ConfirmarEntrega, &TConsole::ConfirmarEntrega},
        {E::DesfazerEntrega, &TConsole::DesfazerEntrega},
        {E::AlterarData, &TConsole::AlterarData},
        {E::EntregasParciais, &TConsole::EntregasParciais},
        {E::FazerTroca, &TConsole::FazerTroca},
        {E::FazerRetirada, &TConsole::FazerRetirada},
        {E::ConfirmarTrocaRetirada, &TConsole::ConfirmarTroca},
        {E::DesfazerTrocaRetirada, &TConsole::DesfazerTroca},
        {E::DesfazerConfirmacao, &TConsole::DesfazerConfirmacao},
        {E::VoltarPrazo, &TConsole::VoltarPrazo},
        {E::ExibirTroca, &TConsole::ExibirTroca},
        {E::Mensalidade, &TConsole::Mensalidade},
        {E::TransformarCombinada, &TConsole::TransformarCombinada},
        {E::AdicionarNota, &TConsole::AdicionarNota},
    };
    for (const auto& a : acoes) {
        // Copied by value into the lambda: the table is local to the constructor and is gone by
        // the time of the first click.
        auto acao = a.Acao;
        Entrada(a.Entrada)->OnClick = [this, acao](TObject*) { (this->*acao)(); };
    }
    // VerCadastro takes a customer and knows nothing of the list, so the empty test has to be
    // here, before Atual() reads a row.
    Entrada(E::VerCadastro)->OnClick = [this](TObject*) {
        if (!Vazia()) VerCadastro(Atual().Cliente);
    };
    Entrada(E::AvisouEntregou)->OnClick = [this](TObject*) { Avisou(false); };
    Entrada(E::AvisouRetirou)->OnClick = [this](TObject*) { Avisou(true); };
}

// Defined here because the header only declares TPopupMenu, and unique_ptr needs the complete type
// to delete it.
TConsole::~TConsole() = default;

// Le moves the cursor, so after this call the current row is the last one read. An action that
// still needs its starting row must copy it beforehand and go back with Posiciona, as
// InformarMotorista does.
std::vector<TLinhaLocacao> TConsole::Linhas() const
{
    std::vector<TLinhaLocacao> linhas;
    for (int r : lista_.Marcadas()) linhas.push_back(lista_.Le(r));
    return linhas;
}

// A list that supplies no clock gets the system time.
QDateTime TConsole::Agora() const { return lista_.Relogio ? lista_.Relogio() : QDateTime::currentDateTime(); }

void TConsole::Abre(const TAbertura& a)
{
    TEntradaMenu entrada;
    entrada.TrocasErradas = a.TrocasErradas;
    entrada.GradeVazia = a.GradeVazia;
    entrada.Linhas = a.Linhas;
    // With several rows the last one decides; with none the partner counts as open, which is also
    // the initial value.
    ParceiraAberta = entrada.Linhas.empty() || entrada.Linhas.back().ParceiraAberta();
    // The state on show is handed to MenuLocacao next to the rows, so it has to be collected
    // before any entry is changed.
    TMenu anterior;
    for (int i = 0; i < kEntradas; ++i)
        anterior[size_t(i)] = {entradas_[size_t(i)]->Enabled(), entradas_[size_t(i)]->Caption()};
    const TMenu menu = MenuLocacao(anterior, entrada);
    for (int i = 0; i < kEntradas; ++i) {
        entradas_[size_t(i)]->SetCaption(menu[size_t(i)].Titulo);
        entradas_[size_t(i)]->SetEnabled(menu[size_t(i)].Ativa);
    }
    // The dialogs of the rental area not registered yet: their entries stay off with the notice.
    for (const TTelaLocacao& t : kTelasLocacao) {
        TMenuItem* item = Entrada(t.Entrada);
        const bool pronta = principalF && PrincipalScreens::Available(*t.Tela);
        // This only switches off: an entry that MenuLocacao disabled stays disabled even when its
        // dialog is registered. It must come after the loop above, which would otherwise enable
        // the entry again.
        if (!pronta) item->SetEnabled(false);
        item->Action()->setStatusTip(pronta ? QString() : AvisoIndisponivel(t.Titulo));
        // The caption serves as the tooltip of a ready entry, so it is read after the new captions
        // are in place.
        item->Action()->setToolTip(pronta ? item->Caption() : AvisoIndisponivel(t.Titulo));
    }
}

void TConsole::VerCadastro(int cliente)
{
    const QString tela = QStringLiteral("TCadClientesF");
    if (!principalF || !PrincipalScreens::Available(tela)) {
        MessageDlg(QStringLiteral("A tela \"Clientes / Fornecedores\" ainda não está disponível."), mtInformation,
                   {mbOK});
        return;
    }
    // The customer travels through the data module and is set before the screen opens, so that it
    // is already there when the screen starts.
    if (dadosF) dadosF->CustomerToEdit = cliente;
    PrincipalScreens::Open(tela, *principalF);
}

// A logged-in supervisor passes at once with his own code. Another user must first answer "Sim"
// and then give a supervisor's password; declining either step gives 0. The callers here only test
// for zero.
int TConsole::Supervisor() const
{
    if (dadosF && dadosF->IsSupervisor) return dadosF->UserCode;
    if (MessageDlg(QString::fromUtf8(MsgAcessoNegado), mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
        return 0;
    // The supervisors' passwords are checked against their hashes, with the station's lock-out.
    SenhaMaster::TCheck check;
    check.Right = QStringLiteral("SUPERVISOR");
    check.ExactCase = true;
    SenhaMaster::TBox box;
    box.Prompt = QString::fromUtf8(MsgSenhaMaster);
    box.Confirm = QStringLiteral("&Confirmar");
    box.Refusal = QString::fromUtf8(MsgSenhaInvalida);
    box.RefusalCaption = QStringLiteral("Atenção");
    if (SenhaMaster::Ask(db_, box, check) != SenhaMaster::TResult::Granted) return 0;
    // Without the data module there is no authorising user to name, so even a granted password
    // ends as 0, a refusal.
    return dadosF ? dadosF->AuthorisingUserCode : 0;
}

void TConsole::InformarMotorista()
{
    if (Vazia() || !TelaPronta(E::InformarMotorista)) return;
    // A copy, because the list is reloaded and its cursor moved before the last use of these
    // values.
    const TLinhaLocacao l = Atual();
    // The caption set at the last opening tells a change of driver from a first assignment.
    const bool trocar = Entrada(E::InformarMotorista)->Caption() == kTrocarMotorista;
    // A change of driver is a supervisor's; the sale itself is never touched here.
    if (trocar && !Supervisor()) return;
    // The rows marked now: the customer's refresh below drops the grid's marks.
    std::vector<TItemLocacao> selecao;
    for (const TLinhaLocacao& m : Linhas()) selecao.push_back({m.Referencia, m.Item});
    // Reading the marked rows moved the cursor; this brings it back to the row the action started
    // on.
    lista_.Posiciona({l.Referencia, l.Item});
    bool marca = false;
    // The sale is claimed for this user unless BoOrcamento is other than "S" and Retirada is set.
    // So "S" with Retirada set still takes the claim, and so does a row without Retirada whatever
    // its BoOrcamento.
    if (!(l.BoOrcamento != QLatin1String("S") && l.Retirada)) {
        const TAtendimento a = TomaAtendimento(db_, l.Referencia, Usuario());
        // Another user holds the sale: the action ends with that login on show, before the list is
        // narrowed or the dialog opened.
        if (!a.Livre) {
            Informa(QString::fromUtf8(MsgAtendidoPor) + a.Login);
            return;
        }
        marca = a.Colocada;
    }
    // A first assignment narrows the list to the customer, so that his other services can be seen
    // and marked along with this one. A count above 1 means there are some besides the current
    // row. A change of driver skips this.
    if (!trocar) {
        TRecarga r(F::MesmaLinha);
        r.Cliente = l.Cliente;
        lista_.Recarrega(r);
        if (lista_.Quantas() > 1) Informa(QString::fromUtf8(MsgOutrosServicos));
    }
    // Reset first: the request object is shared and would otherwise still hold the answer of an
    // earlier dialog.
    PedidoMotorista() = {};
    PedidoMotorista().Item = {l.Referencia, l.Item};
    PedidoMotorista().Selecao = selecao;
    PedidoMotorista().MarcaColocada = marca;
    // The claim must not outlive the dialog: it is released here when the dialog throws and below
    // when it returns. The exception goes on to the caller.
    try {
        AbreTela(kTelaInformaMotorista);
    } catch (...) {
        LiberaAtendimento(db_, l.Referencia);
        throw;
    }
    const bool confirmado = PedidoMotorista().Confirmado;
    LiberaAtendimento(db_, l.Referencia);
    TRecarga r(F::MesmaLinha);
    // When the dialog was not confirmed the list stays narrowed to the customer; after a
    // confirmation the reload asks for no customer.
    if (!confirmado) r.Cliente = l.Cliente;
    lista_.Recarrega(r);
}

void TConsole::AlterarMotorista()
{
    if (Vazia() || !TelaPronta(E::AlterarMotorista)) return;
    const TLinhaLocacao l = Atual();
    // The dialog starts from the two drivers the row has now. No answer is read back, so the list
    // reloads whether or not something was changed.
    PedidoAlterarMotorista() = {{l.Referencia, l.Item}, l.Motorista1, l.Motorista2};
    AbreTela(kTelaAlterarMotorista);
    Recarrega(F::MesmaLinha);
}

void TConsole::DesfazerMotorista()
{
    // There is no empty test before the question: with no rows Linhas() is empty and the loop has
    // nothing to write.
    if (!Pergunta(QString::fromUtf8(MsgDesfazerMotorista))) return;
    CadaLinha(Linhas(), [&](const TLinhaLocacao& l) { DesfazMotorista(db_, l); });
    Recarrega(F::MesmaLinha);
}

// Serves both notice entries: false for delivered, true for withdrawn.
void TConsole::Avisou(bool retirou)
{
    if (!Pergunta(QString::fromUtf8(MsgTemCerteza))) return;
    CadaLinha(Linhas(), [&](const TLinhaLocacao& l) { TrocaAviso(db_, l, retirou); });
    // The flag is the row's own: the next automatic pass recomputes every row, not this one only.
    TRecarga r(F::MesmaLinhaTodas);
    r.Atrasadas = true;
    lista_.Recarrega(r);
}

void TConsole::ConfirmarEntrega()
{
    // Cleared before the first exit, so that a call that goes no further does not leave the
    // reports of an earlier delivery behind.
    EntregaDeProduto = false;
    EntregaValorZero = false;
    if (Vazia() || !TelaPronta(E::ConfirmarEntrega)) return;
    const bool troca = Entrada(E::ConfirmarEntrega)->Caption() == kConfirmarTroca;
    const std::vector<int> marcadas = lista_.Marcadas();
    std::vector<TLinhaLocacao> linhas;
    // Carried from dialog to dialog: the second row's dialog opens with the fields the first one
    // returned, so shared data is typed once.
    TCamposEntrega campos;
    bool confirmou = false;
    for (int r : marcadas) {
        // Each row read after the dialog of the one before it.
        const TLinhaLocacao l = lista_.Le(marcadas.size() > 1 ? r : -1);
        linhas.push_back(l);
        TPedidoEntrega& p = PedidoEntrega();
        p = {};
        p.Item = {l.Referencia, l.Item};
        p.Titulo = TituloEntrega(l, troca);
        p.Campos = campos;
        AbreTela(kTelaEntrega);
        campos = PedidoEntrega().Campos;
        // The three answers accumulate over the rows: one confirmed dialog out of three is enough
        // for the reload below.
        confirmou = confirmou || PedidoEntrega().Confirmado;
        EntregaDeProduto = EntregaDeProduto || PedidoEntrega().EntregaDeProduto;
        EntregaValorZero = EntregaValorZero || PedidoEntrega().EntregaValorZero;
    }
    // Goods delivered at no charge whose containers are already back: the rental ends at once.
    if (EntregaDeProduto && EntregaValorZero && Pergunta(QString::fromUtf8(MsgCacambasRetiradas))) {
        CadaLinha(linhas, [&](const TLinhaLocacao& l) {
            // The flags speak for the whole batch, so each row is tested again: with totals of 0
            // and 150 only the first rental is closed.
            if (l.Total == rtl::Currency(0)) FechaEntregaValorZero(db_, l.Referencia, l.Item, Usuario());
        });
    }
    if (!confirmou) return;
    // The order matters: Receber works on the current row, so the reload must first have put the
    // cursor back on it. The units panel comes last, through a TRecarga of form Nenhuma, which
    // asks for no further search.
    Recarrega(F::SoALinha);
    lista_.Receber();
    TRecarga unidades;
    unidades.Unidades = true;
    lista_.Recarrega(unidades);
}

void TConsole::DesfazerEntrega()
{
    if (Vazia() || !Supervisor()) return;
    if (!Pergunta(QString::fromUtf8(MsgDesfazerEntrega))) return;
    // Read after the question and before the first write, so the loop works on the rows as they
    // stood when the user agreed.
    const std::vector<TLinhaLocacao> linhas = Linhas();
    TDesfazEntrega d;
    d.ControleOS = dadosF && dadosF->HasServiceOrderControl;
    d.Usuario = Usuario();
    // Taken once, so all rows of one undo carry the same moment.
    d.Agora = Agora();
    CadaLinha(linhas, [&](const TLinhaLocacao& l) {
        // Set before the write, so after a failure it describes the row that failed.
        ParceiraAberta = l.ParceiraAberta();
        DesfazEntrega(db_, l, d);
    });
    TRecarga r(F::MesmaLinha);
    r.Unidades = true;
    lista_.Recarrega(r);
}

void TConsole::AlterarData()
{
    if (Vazia() || !TelaPronta(E::AlterarData)) return;
    const TLinhaLocacao l = Atual();
    PedidoAdiarEntrega() = {};
    PedidoAdiarEntrega().Item = {l.Referencia, l.Item};
    // The proposed second date is the row's end when it has one, else the planned withdrawal: no
    // end and a DtRetirar of 10 March proposes 10 March.
    PedidoAdiarEntrega().SegundaData = l.TemFim ? l.Fim : l.DtRetirar;
    AbreTela(kTelaAdiarEntrega);
    Recarrega(F::DiariaDaLinha);
}

void TConsole::AlterarCacamba()
{
    if (Vazia() || !TelaPronta(E::AlterarCacamba)) return;
    const TLinhaLocacao l = Atual();
    TPedidoAlterarCacamba& p = PedidoAlterarCacamba();
    p = {};
    p.Item = {l.Referencia, l.Item};
    // A row without a container number sends an empty text, so that the dialog does not show a 0
    // as if it were one.
    p.Cacamba = l.TemProdApto ? QString::number(l.ProdApto) : QString();
    // Each order number is split in two, the number first and its letter second; delivery and
    // withdrawal have one each.
    const auto entrega = SeparaOs(l.NotaFiscal), retirada = SeparaOs(l.OsRetirada);
    p.Os = entrega.first;
    p.Letra = entrega.second;
    p.OsRetirada = retirada.first;
    p.LetraRetirada = retirada.second;
    AbreTela(kTelaAlterarCacamba);
    Recarrega(F::ReleUm);
}

void TConsole::EntregasParciais()
{
    if (Vazia()) return;
    const TLinhaLocacao l = Atual();
    {
        // The inner block destroys the dialog before the list is read again. It works on the
        // console's own database connection.
        TcadEntregasParciaisF f(nullptr, &db_);
        f.NotaFiscal = l.Referencia;
        f.CodVendaItem = l.Item;
        f.ShowModal();
    }
    Recarrega(F::MesmaLinha);
}

void TConsole::FazerTroca()
{
    if (Vazia() || !TelaPronta(E::FazerTroca)) return;
    // Stopped before the row is read, since a pending search could still move the cursor to
    // another one.
    lista_.Pausa();
    const TLinhaLocacao l = Atual();
    // A combined pair is exchanged under its own code; any other item takes a new one first.
    int nova = 0;
    // CodCombinada 0 means not combined: OrderExchange supplies the code for the request. For a
    // combined pair nova stays 0. If the order fails, the dialog does not open.
    if (l.CodCombinada == 0) {
        try {
            nova = SaleDocumentSave::OrderExchange(db_, {l.Referencia, l.Item});
        } catch (const std::exception& e) {
            MostraErro(e);
            return;
        }
    }
    PedidoAdiarEntrega() = PedidoTroca(l, nova, Agora());
    AbreTela(kTelaAdiarEntrega);
}

void TConsole::FazerRetirada()
{
    if (Vazia() || !TelaPronta(E::FazerRetirada)) return;
    std::optional<TItemLocacao> guardado;
    // The rows are copied before the first dialog, so the reloads inside the loop do not disturb
    // the iteration.
    for (const TLinhaLocacao& l : Linhas()) {
        ParceiraAberta = l.ParceiraAberta();
        const QDateTime agora = Agora();
        // Only a combined row whose partner is still open goes to the quantity dialog. A combined
        // row with the partner already closed is handled like a plain one, by the date dialog.
        if (!l.Comb() || !ParceiraAberta) {
            PedidoAdiarEntrega() = PedidoRetirada(l, agora);
            AbreTela(kTelaAdiarEntrega);
            guardado = TItemLocacao{l.Referencia, l.Item};
            Recarrega(F::MesmaLinha);
        } else {
            TPedidoQtdeTrocada& p = PedidoQtdeTrocada();
            p = {};
            p.Item = {l.Referencia, l.Item};
            p.Fim = agora;
            // This dialog is not in kTelasLocacao, so its availability is tested here, row by row.
            if (principalF && PrincipalScreens::Available(kTelaQtdeTrocada)) AbreTela(kTelaQtdeTrocada);
            else MessageDlg(QStringLiteral("A tela \"Retirar\" ainda não está disponível."), mtInformation, {mbOK});
            // The reload concerns the current row, so it is skipped when the item is no longer
            // listed.
            if (lista_.Posiciona({l.Referencia, l.Item})) Recarrega(F::DiariaDaLinha);
        }
    }
    // Ends on the last row that went through the date dialog; if there was none, the cursor stays
    // where the loop left it.
    if (guardado) lista_.Posiciona(*guardado);
}

void TConsole::ConfirmarTroca()
{
    if (Vazia() || !TelaPronta(E::ConfirmarTrocaRetirada)) return;
    const bool troca = Entrada(E::ConfirmarTrocaRetirada)->Caption() == kConfirmarTroca;
    QString os, letra; // what the previous row's dialog returned
    for (const TLinhaLocacao& l : Linhas()) {
        // The first row starts with an empty order number and letter; each later one is offered
        // what the dialog before it returned.
        PedidoAdiarEntrega() = PedidoConfirmacao(l, troca, os, letra, Agora());
        AbreTela(kTelaAdiarEntrega);
        os = PedidoAdiarEntrega().OsRetirada;
        letra = PedidoAdiarEntrega().Letra;
    }
    TRecarga r(F::DiariaDaLinha);
    r.Unidades = true;
    lista_.Recarrega(r);
}

void TConsole::DesfazerTroca()
{
    if (Vazia() || !Supervisor()) return;
    // The question is worded from the current row, while the undo covers all marked rows.
    if (!Pergunta(PerguntaDesfazer(Atual()))) return;
    const std::vector<TLinhaLocacao> linhas = Linhas();
    TDesfazTroca d;
    d.ControleOS = dadosF && dadosF->HasServiceOrderControl;
    d.Usuario = Usuario();
    d.Agora = Agora();
    bool escrita = false;
    CadaLinha(linhas, [&](const TLinhaLocacao& l) {
        ParceiraAberta = l.ParceiraAberta();
        DesfazTroca(db_, l, d);
        escrita = true;
    });
    // False when the first row already failed: nothing was undone, so no forced pass is asked for.
    if (escrita) {
        TRecarga r;
        r.ForcarDiarias = true;
        lista_.Recarrega(r);
    }
    // Tested again because the reload may have emptied the list, and Atual() needs a row.
    if (Vazia()) return;
    // A failed release is shown but does not keep the list from being reloaded.
    try {
        LiberaAtendimento(db_, Atual().Referencia);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    Recarrega(F::DiariaDaLinha);
}

void TConsole::DesfazerConfirmacao()
{
    // The empty test comes first, so that nobody is asked for a password with nothing to undo.
    if (Vazia() || !Supervisor()) return;
    if (!Pergunta(QString::fromUtf8(MsgDesfazerConfirmacao))) return;
    CadaLinha(Linhas(), [&](const TLinhaLocacao& l) {
        SaleDocumentSave::UndoExchangeConfirmation(db_, {l.Referencia, l.Item}, l.Comb());
    });
    Recarrega(F::DiariaDaLinha);
}

void TConsole::VoltarPrazo()
{
    if (Vazia() || !Pergunta(QString::fromUtf8(MsgTemCerteza))) return;
    // Acts on the current row alone, even when several are marked. The one-element list is there
    // to reuse the error handling of CadaLinha.
    CadaLinha({Atual()}, [&](const TLinhaLocacao& r) {
        SaleDocumentSave::BackToRentalPeriod(db_, {r.Referencia, r.Item});
    });
    Recarrega(F::Pesquisa);
}

void TConsole::ExibirTroca()
{
    if (Vazia()) return;
    TRecarga r(F::Pesquisa);
    // Writes nothing: it searches again with a condition built from the current row, valid for
    // that one search.
    r.Condicao = CondicaoTroca(Atual());
    lista_.Recarrega(r);
}

void TConsole::Mensalidade()
{
    if (Vazia()) return;
    const TLinhaLocacao l = Atual();
    const SaleDocumentSave::TRentalItemKey chave{l.Referencia, l.Item};
    // The caption tells the direction: it puts the item on the monthly plan or takes it off. Only
    // the first way needs the date dialog, so only there is it tested.
    if (ColocaNaMensalidade(Entrada(E::Mensalidade)->Caption())) {
        if (!TelaPronta(E::Mensalidade)) return;
        PedidoAdiarEntrega() = PedidoMensalidade(l);
        AbreTela(kTelaAdiarEntrega);
        if (PedidoAdiarEntrega().Confirmado) {
            const TPlano plano = PlanoDoCliente(db_, l.Cliente);
            // Without a configured plan there is no monthly price: nothing is put on the plan, and
            // the customer's record opens so that it can be filled in.
            if (!plano.Configurado()) {
                Aviso(QString::fromUtf8(MsgConfigurarMensalidade), QStringLiteral("Informação"));
                VerCadastro(l.Cliente);
                return;
            }
            try {
                SaleDocumentSave::PutOnPlan(db_, chave, PrecoMensal(plano));
            } catch (const std::exception& e) {
                MostraErro(e);
                return;
            }
        }
    } else {
        // The value first: the plan ends only with a value accepted.
        QString texto = ValorProposto(l.VlCombinada);
        if (!InputQuery(QStringLiteral("Tirar da Mensalidade"), QStringLiteral("Valor"), texto)) {
            Aviso(QString::fromUtf8(MsgTransacaoNaoEfetuada), QStringLiteral("Atenção"));
            return;
        }
        const std::optional<rtl::Currency> valor = ValorDigitado(texto);
        // Tests whether the text could be read as a value, not whether the value is zero.
        if (!valor) {
            Aviso(QString::fromUtf8(MsgValorInvalido), QStringLiteral("Atenção"));
            return;
        }
        try {
            SaleDocumentSave::TakeOffPlan(db_, chave, *valor);
        } catch (const std::exception& e) {
            MostraErro(e);
            return;
        }
    }
    Recarrega(F::MesmaLinha);
    // Receber works on the current row, so it runs only when the item is still listed and the
    // cursor could be put on it.
    if (lista_.Posiciona({l.Referencia, l.Item})) lista_.Receber();
}

void TConsole::TransformarCombinada()
{
    if (Vazia() || !Pergunta(QString::fromUtf8(MsgTransformarCombinada))) return;
    std::vector<SaleDocumentSave::TRentalItemKey> itens;
    for (const TLinhaLocacao& l : Linhas()) itens.push_back({l.Referencia, l.Item});
    try {
        // All items go in one call, unlike the row-by-row actions, because a combination concerns
        // the set. The list reloads after a failure too.
        SaleDocumentSave::CombineRentals(db_, itens);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    Recarrega(F::SoALinha);
}

void TConsole::AdicionarNota()
{
    if (Vazia()) return;
    const TLinhaLocacao l = Atual();
    SaleDocumentSave::TRentalNoteResult r;
    try {
        // An empty answer means the note can be made; any other text is the reason it cannot, and
        // is shown as it is.
        const QString falta = ChecaNota(db_, l.Referencia);
        if (!falta.isEmpty()) {
            MessageDlg(falta, mtInformation, {mbOK}, QStringLiteral("Informação"));
            return;
        }
        SaleDocumentSave::TRentalNote n = NotaDaLinha(db_, l);
        n.User = Usuario();
        n.Now = Agora();
        // The department is filled in only when its query is open and has the field; otherwise the
        // note keeps its default.
        if (dadosF && dadosF->qryDepartamentos && dadosF->qryDepartamentos->Active())
            if (TField* f = dadosF->qryDepartamentos->FindField(QStringLiteral("COD_DEPARTAMENTO")))
                n.Department = f->AsInteger();
        r = SaleDocumentSave::StoreRentalNote(db_, n);
    } catch (const std::exception& e) {
        MostraErro(e);
        return;
    }
    // Stored before the screen is looked for, so the number is known even when the sale screen
    // cannot be opened.
    NotaDestino = r.Target;
    NotaDestinoNova = r.New;
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) return;
    principalF->ShowSplash(QStringLiteral("Iniciando tela de venda!"));
    // Lets the splash paint itself before opening the screen keeps the event loop busy.
    QCoreApplication::processEvents();
    // The sale screen gets its instructions through these fields of the main form, so they are set
    // before it opens.
    principalF->OpenAsPurchase = false;
    principalF->OpenDocumentNumber = NotaDestino;
    principalF->OpenDocumentRequest = true;
    principalF->ModoLocacao = true;
    try {
        PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    } catch (...) {
        // The rental mode and the splash are ended on both ways out; left on, the mode would also
        // apply to the next sale screen opened.
        principalF->ModoLocacao = false;
        principalF->HideSplash();
        throw;
    }
    principalF->ModoLocacao = false;
    principalF->HideSplash();
}

} // namespace PesqVendaLocacao
