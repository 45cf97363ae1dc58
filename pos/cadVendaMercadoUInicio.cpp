// The point-of-sale screen's creation, showing and first paint, the operator's cash-session check,
// the cash-limit warning and the small handlers of the form's life.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/dmNFEU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlLook.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/CertificadoPdvRules.h"
#include "pos/PosHeaderFields.h"
#include "pos/PosScale.h"
#include "pos/cadVendaMercadoAbertura.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesComposicao.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"

#include <QCloseEvent>
#include <QFileInfo>

using namespace cadVendaMercadoRules;
namespace A = cadVendaMercadoAbertura;
namespace D = cadVendaMercadoDados;
namespace P = cadVendaMercadoPlanos;

// Prepares what must be known before the first paint: the data folder, the table mode, the scale
// callback, the item filter and the newest signal. The dadosF module may be absent, so each use
// allows for null.
void TcadVendaMercadoF::FormCreate(TObject*)
{
    if (dadosF) DataFolder = cadVendaMercadoRules::DataFolder(dadosF->ServerName);
    TableKind = cadVendaMercadoRules::TableKind(Empresa(QStringLiteral("EMPRESA_MESA")), dadosF && dadosF->NoTables);
    // The callback captures this screen; FormClose makes the matching LeaveStation call.
    A::EnterStation(dadosF, [this](double w) { Scale->Reading(w); });
    // The condition starts with AND, so the query text must already end inside a WHERE clause. It
    // leaves out lines with a cancelled quantity, and it has to be added before the items are
    // opened.
    if (IsSnackBarBusiness(LineOfBusiness())) tbItens->SQL.Add(QStringLiteral("AND VENDAITEM.QTDECANCELADA IS NULL"));
    // Signals written before the screen opened are not this screen's to handle.
    if (BancoDefault) LastSignalId = D::NewestSignal(*BancoDefault);
}

void TcadVendaMercadoF::FormShow(TObject*)
{
    SetCaption((principalF ? principalF->Caption() : QStringLiteral("Mirav")) + QStringLiteral(" - mirav.com.br"));
    ShowCertificate();
    ColocaChave();
    FormResize(this);
    if (Panel14->Visible()) suiEdit1->SetFocus();
}

// The panel is shown first so that the look can still change it. A failure to read the certificate
// only hides the panel and does not stop the screen from opening.
void TcadVendaMercadoF::ShowCertificate()
{
    Panel42->SetVisible(true);
    try {
        ApplyLook(A::CertificateLook(A::CertificateLine(dmNFEF, rtl::Date())));
    } catch (const std::exception&) {
        Panel42->SetVisible(false);
    }
}

// Starts the screen in a fixed order: settings and looks, config.ini, the tables, the items, then
// the cash session. Panel37 names the running step and is hidden at the end.
void TcadVendaMercadoF::FormPaint(TObject*)
{
    // The paint event starts the screen once; the stock count and the change of operator (F12)
    // start it again by calling here.
    OnPaint = nullptr;
    // AdicionaProduto passes this flag to the stop check; CarregaItensInicio clears it once the
    // items are loaded.
    StartingUp = true;
    FlatEdit1->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date()));
    const P::TStartSettings settings = cadVendaMercadoPosta::StartSettings(
        TableKind, [this](const QString& c) { return Empresa(c); }, [this](const QString& c) { return Station(c); },
        [this](const QString& c) { return UserRight(c); }, suiCheckBox5->Checked(), suiDBEdit1->isEnabled(),
        suiDBEdit1->Left(), suiDBEdit1->Width());
    ApplyLook(P::StartLook(settings).Controls);
    if (Numbered()) HeaderFields->NumberedBills();

    // The program folder's config.ini.
    if (const std::optional<D::TStationIni> ini = D::ReadStationIni(dadosF ? dadosF->WorkingFolder() : QString())) {
        // Without the file both values stay as they were. The kept seller is shown only if the
        // seller field is visible, which is tested after the start look has been applied.
        MaxComanda = ini->MaxComanda;
        ComEntrada = ini->ComEntrada;
        if (suiEdit2->Visible()) ApplyLook(P::KeptSellerLook(ini->SellerCode, ini->SellerName));
    }

    // A blank register number becomes "1" before the label below is built. A fiscal series of 0 or
    // less, or no dadosF, is shown as 1.
    if (dadosF && dadosF->RegisterNumber.trimmed().isEmpty()) dadosF->RegisterNumber = QStringLiteral("1");
    Label20->SetCaption(CashLabel(CashNumber(), dadosF && dadosF->FiscalSeries > 0 ? dadosF->FiscalSeries : 1));
    Label16->SetCaption(QStringLiteral("OPERADOR: ") + (dadosF ? dadosF->UserLogin : QString()));

    Panel37->SetVisible(true);
    try {
        Panel37->SetCaption(QStringLiteral("Abrindo Tabela Preço..."));
        // Read once per start; LineSettings passes it on with each line, without another query.
        HasCostGroups = D::HasCostGroups(*BancoDefault);
        A::OpenStartTables(*tbVendaMercado, *qryConsultaVendaAberta,
                           [this](const QString& step) { Panel37->SetCaption(step); });
        Panel37->SetCaption(QStringLiteral("Carregando Itens"));
        // The inner try keeps an item failure apart from a table failure. The first shows its
        // message, the second skips the item load, and both go on to the focus and the session
        // check.
        try {
            CarregaItensInicio();
        } catch (const rtl::EAbort&) {
            // Aborted on purpose: the items loaded so far stay.
        } catch (const std::exception& e) {
            StartingUp = false;
            TDialogMark mark(*this);
            ShowMessage(QString::fromUtf8(e.what()));
        }
        // Both tests are needed: an open sale whose total is 0,00 has a number and keeps its list.
        if (label22->Caption() == QLatin1String("0,00") && OpenSaleNumber() == 0) {
            ShowOpenRegister();
            RichEdit1->Clear();
        }
    } catch (const std::exception&) {
        StartingUp = false;
    }
    if (Empresa(QStringLiteral("EMPRESA_COMANDA")) == QLatin1String("S") && Panel2->Visible())
        FocusEntry(cadVendaMercadoLinha::TEntryMove::Start);
    // Without any open session of the operator the register is offered for opening whatever the
    // setting: selling on a register never opened would leave the sales out of every closing.
    if (Empresa(QStringLiteral("EMPRESA_CAIXAZERAAUTOMATICO")) != QLatin1String("N") && CashSessionOpen()) {
        // Reached only with an open session and a setting other than N; an empty setting counts as
        // yes.
        Panel37->SetCaption(QStringLiteral("Verificando Retirada"));
        VerificaRetirada();
    } else {
        VerificaCaixaAberto();
    }
    // The exit handlers are attached last, so on the first start the focus moves above do not set
    // off suiEdit1Exit, which could cancel a pending line.
    HeaderFields->ArmTableExit(true);
    suiEdit1->OnExit = [this](TObject* s) { suiEdit1Exit(s); };
    ListaAdmCartao();
    Panel37->SetVisible(false);
}

void TcadVendaMercadoF::CarregaItensInicio()
{
    CarregaItens();
    // Cleared only when CarregaItens returns normally; FormPaint handles the exceptions.
    StartingUp = false;
    RichEdit1->SetVisible(false);
    RichEdit1->Refresh();
    RichEdit1->SetVisible(true);
}

// Checks the operator's session and applies the outcome to the screen. CashClosed goes in with the
// check and comes back updated, and AdicionaProduto reads it right after this call.
void TcadVendaMercadoF::VerificaCaixaAberto()
{
    Panel37->SetCaption(QStringLiteral("Verificando se o caixa esta aberto"));
    // The values are matched by position, so their order must follow TSessionCheck. A blank cash
    // limit converts to 0.
    const A::TSessionCheck check{dadosF ? dadosF->UserCode : 0,
                                 CashNumber(),
                                 dadosF && dadosF->PerRegisterCash,
                                 UserRight(QStringLiteral("USUARIOS_CONFLITOCAIXA")) == QLatin1String("S"),
                                 UserRight(QStringLiteral("SUPERVISOR")) == QLatin1String("S"),
                                 Station(QStringLiteral("ECF_LIMITEDINHEIRO")).toDouble(),
                                 CashClosed,
                                 rtl::Now(),
                                 rtl::Date()};
    // CheckSession speaks to the operator only through these two callbacks; the second returns
    // true for Yes alone.
    const A::TSessionResult r =
        A::CheckSession(*BancoDefault, dadosF ? dadosF->qryCaixaAberto : nullptr, check,
                        {[this](const QString& message) { ShowDialog(message, mtError); },
                         [this] {
                             return ShowDialog(QStringLiteral("Seu caixa esta fechado! Deseja abrir um caixa agora?"),
                                               mtConfirmation, {mbYes, mbNo}) == mrYes;
                         }});
    // Stored before Close, because FormClose reads it to decide whether to hide Panel36. When the
    // program ends, the look is not applied.
    CashClosed = r.CashClosed;
    if (r.Ends) {
        TerminateProgram();
        Close();
        return;
    }
    ApplyLook(r.Look);
}

bool TcadVendaMercadoF::CashSessionOpen() { return dadosF && A::SessionFound(*dadosF->qryCaixaAberto); }

void TcadVendaMercadoF::VerificaRetirada()
{
    if (dadosF)
        ApplyLook(A::WithdrawalLook(*BancoDefault, *dadosF->qryCaixaAberto, dadosF->UserCode,
                                    Station(QStringLiteral("ECF_LIMITEDINHEIRO")).toDouble(), CashClosed, rtl::Now()));
}

// The timer switches itself off first, so it brings the window forward once each time it is
// enabled.
void TcadVendaMercadoF::parafrenteTimer(TObject*)
{
    parafrente->SetEnabled(false);
    BringToFront();
}

// Undoes what the open screen held: the station callback, the closed-register notice and its flag,
// and the main form's disabled state, without which the main window would take no input.
void TcadVendaMercadoF::FormClose(TObject*, TCloseAction&)
{
    A::LeaveStation(dadosF);
    if (CashClosed) Panel36->SetVisible(false);
    CashClosed = false;
    if (principalF) principalF->setEnabled(true);
}

// A sale number alone is not enough: sale 57 without lines returns false, and the window then
// closes without a question.
bool TcadVendaMercadoF::SaleInProgress() const
{
    return CurrentSale() != 0 && tbItens->Active() && !tbItens->IsEmpty();
}

void TcadVendaMercadoF::closeEvent(QCloseEvent* e)
{
    // The window closed with a sale rung up would leave it open without a word.
    if (isVisible() && SaleInProgress() &&
        ShowDialog(QStringLiteral("Existe uma venda em aberto! Deseja fechar a tela de vendas assim mesmo?"),
                   mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}, mbNo) != mrYes) {
        // Any answer but Yes lands here: the event is refused, the window stays and the focus
        // returns to the entry.
        e->ignore();
        ReturnFocus();
        return;
    }
    TForm::closeEvent(e);
}

void TcadVendaMercadoF::FormResize(TObject*) { ApplyLook(P::ScreenLayout(Width(), Height(), suiEdit1->Left())); }

void TcadVendaMercadoF::ApplyLook(const QList<vcl::TControlLook>& looks) { vcl::ApplyLooks(*this, looks); }

void TcadVendaMercadoF::ApplicationEvents1Deactivate() { suiEdit1->SetColor(clRed); }

void TcadVendaMercadoF::ApplicationEvents1Activate()
{
    // Only the red set on deactivation is undone, so a colour given by other code meanwhile stays.
    // The field turns yellow if it has the focus, white if not.
    if (suiEdit1->Color() == clRed) suiEdit1->SetColor(suiEdit1->Focused() ? clYellow : clWhite);
}
