// The fiscal document manager's opening and closing: the show sequence of each opening mode
// (browse, show or generate a sale's document, print a sale's NFC-e), the company whose fiscal
// settings apply, the self-closing timers, the maximised window, the queue program start when it
// closes, and its registration with the main window.

#include "fiscal/issuing/cadNFeUAbertura.h"

#include "core/DadosU.h"
#include "core/cadSelecionaEmpresaU.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

#include <QFileInfo>
#include <QPointer>

#include <memory>

namespace nfe_acoes {
dfe::TRvdNFe& Nfe();
void CarregaDocumento(const QString& nfeCaminho);
} // namespace nfe_acoes

namespace A = cadNFeAbertura;

namespace {

// The manager being shown, for the main window's direct receipt.
QPointer<TcadNFeF> gerenciadorAtual;

QString Linha(TQuery* q, const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString().trimmed(); }

QString NaoFiscal()
{
    try {
        if (!dadosF->qryECF->Active()) dadosF->ReopenECF();
    } catch (const std::exception&) {
        return QString();
    }
    return dadosF->qryECF->IsEmpty()
               ? QString()
               : dadosF->qryECF->FieldByName(QStringLiteral("ECF_IMPRESSORA_NFISCAL"))->AsString().trimmed();
}

// Puts the list on the sale's NFC-e row (a sale may have an NF-e row too), a transmitted one first.
bool LocalizaNfce(TQuery* q, int venda)
{
    int achada = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        if (q->FieldByName(QStringLiteral("VENDA_NOTAFISCAL"))->AsInteger() != venda ||
            Linha(q, "NFE_MODELO") != QLatin1String("NFC-E"))
            continue;
        if (achada == 0 || Linha(q, "NFE_TRANSMITIDA") == QLatin1String("SIM"))
            achada = q->FieldByName(QStringLiteral("NFE_CODIGO"))->AsInteger();
        if (Linha(q, "NFE_TRANSMITIDA") == QLatin1String("SIM")) break;
    }
    return achada > 0 && q->Locate(QStringLiteral("NFE_CODIGO"), achada);
}

} // namespace

namespace cadNFeAbertura {

std::function<int()>& CompanyChooser()
{
    static std::function<int()> chooser = [] {
        TcadSelecionaEmpresaF dialog(nullptr);
        dialog.CompanyMode = true;
        dialog.ShowModal();
        return dialog.Confirmed ? dialog.ChosenCompany : 0;
    };
    return chooser;
}

std::function<void(const TNfceReport&)>& NfceReportPreview()
{
    static std::function<void(const TNfceReport&)> preview;
    return preview;
}

// The main window's logged-off state, read when the manager closes.
bool LoggedOff() { return principalF && principalF->LoggedOff; }

void Apply(TcadNFeF& m, const TAbertura& a)
{
    m.ModoConsulta = a.ModoConsulta;
    m.TipoNotaGerar = a.TipoNotaGerar;
    m.NotaGerar = a.NotaGerar;
    m.NotaImprimir = a.NotaImprimir;
}

} // namespace cadNFeAbertura

void TcadNFeF::BuildAbertura()
{
    timer2 = new TTimer(this);
    timer2->SetName(QStringLiteral("timer2"));
    timer2->SetInterval(1);
    timer2->SetEnabled(false);
    timer2->OnTimer = [this](TObject* s) { timer2Timer(s); };
    fechatela = new TTimer(this);
    fechatela->SetName(QStringLiteral("fechatela"));
    fechatela->SetInterval(100);
    fechatela->SetEnabled(false);
    fechatela->OnTimer = [this](TObject* s) { fechatelaTimer(s); };
    tmrFila = new TTimer(this);
    tmrFila->SetName(QStringLiteral("tmrFila"));
    tmrFila->SetInterval(2000);
    tmrFila->SetEnabled(false);
    tmrFila->OnTimer = [this](TObject*) { tmrFilaTimer(); };
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TcadNFeF::timer2Timer(TObject*)
{
    timer2->SetEnabled(false);
    ModoImpressao = false;
    if (principalF) PrincipalServices(*principalF).BrowserPrintRequest = false;
    Close();
}

void TcadNFeF::fechatelaTimer(TObject*)
{
    fechatela->SetEnabled(false);
    Close();
}

void TcadNFeF::FormPaint(TObject*)
{
    if (WindowState() != wsMaximized) SetWindowState(wsMaximized);
}

void TcadNFeF::FormShow(TObject*)
{
    gerenciadorAtual = this;
    Showing = true;
    const A::TAbertura abertura{ModoConsulta, TipoNotaGerar, NotaGerar, NotaImprimir};
    // The company filter on "TODAS"; the calendar on today. The manager formats its own dates
    // and numbers: no program-wide format is changed.
    LoadCompanies();
    MonthCalendar1->SetDate(rtl::Date());
    // The sale's NFC-e rows that never reached the authority give way to the new one.
    A::DeletePendingRows(db_, abertura);
    // The list, when no sale's document is to be made.
    if (NotaGerar < 1) Pesquisa();
    // The company whose fiscal settings apply.
    TQuery* empresas = dadosF ? dadosF->qryEmpresa : nullptr;
    if (empresas && !empresas->Active()) dadosF->PositionEmpresa();
    if (empresas && !empresas->IsEmpty()) {
        empresas->First();
        CodEmpresaAtual = empresas->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger();
    }
    const QString linhaEmpresa = qryNFE->Active() && !qryNFE->IsEmpty() ? Linha(qryNFE, "COD_EMPRESA") : QString();
    const bool varias = dadosF && QFileInfo::exists(dadosF->WorkingFolder() + QStringLiteral("nfe2.ini"));
    const QString empresa = A::CompanyToApply(ModoConsulta, linhaEmpresa, CodEmpresaAtual, varias, A::CompanyChooser());
    if (empresas && !empresas->IsEmpty()) empresas->Locate(QStringLiteral("COD_EMPRESA"), empresa.toInt());
    if (issuing::dmNFEF) {
        issuing::dmNFEF->ApplyCompanySettings(empresa.toInt(), true);
        TokenCSC = issuing::dmNFEF->TokenCSC;
    }
    // The focus on the list.
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    // Show or generate the sale's document.
    if (NotaGerar > 0) {
        if (ModoConsulta) {
            if (!qryNFE->Active()) Pesquisa();
            qryNFE->Locate(QStringLiteral("VENDA_NOTAFISCAL"), NotaGerar);
            NotaGerar = -1;
            Showing = false;
            return;
        }
        const auto reacao = dsNFE->OnDataChange;
        dsNFE->OnDataChange = nullptr;
        try {
            if (!qryNFE->Active()) Pesquisa();
            GeraNfe();
        } catch (...) {
            dsNFE->OnDataChange = reacao;
            NotaGerar = -1;
            Showing = false;
            throw;
        }
        dsNFE->OnDataChange = reacao;
        NotaGerar = -1;
    }
    // Print the sale's NFC-e and close.
    if (NotaImprimir > 0) {
        if (!qryNFE->Active()) Pesquisa();
        const bool achou =
            LocalizaNfce(qryNFE, NotaImprimir) && Linha(qryNFE, "NFE_TRANSMITIDA") == QLatin1String("SIM");
        if (!achou) {
            // Decided: no other document is printed in its place.
            ShowMessage(A::NotTransmittedText(NotaImprimir));
        } else if (NaoFiscal().toUpper() != QLatin1String("NENHUMA")) {
            try {
                nfe_acoes::Nfe().NotasFiscais().Clear();
                nfe_acoes::CarregaDocumento(Linha(qryNFE, "NFE_CAMINHO"));
            } catch (const std::exception&) {
                // The receipt reads the row; the document is only needed for a consultation.
            }
            Button1Click(Button1);
        } else {
            btnImprimir->Click();
        }
        timer2->SetEnabled(true);
    }
    // The buttons follow the current row; the manager comes to the front.
    dsNFEDataChange();
    BringToFront();
    Showing = false;
    // An issue dialog left without OK closes the manager.
    if (!IssueDialogConfirmed && !ModoConsulta) fechatela->SetEnabled(true);
}

void TcadNFeF::FormClose(TObject*, TCloseAction&)
{
    if (gerenciadorAtual == this) gerenciadorAtual = nullptr;
    if (!dadosF) return;
    TQuery* empresas = dadosF->qryEmpresa;
    if (!empresas->Active()) dadosF->PositionEmpresa();
    if (empresas->IsEmpty()) return;
    empresas->First();
    const QString usaFila = empresas->FieldByName(QStringLiteral("EMPRESA_USAFILA"))->AsString();
    dadosF->PositionEmpresa();
    if (A::StartQueueProgram(usaFila, LoginHooks::FilaLauncher()) && !A::LoggedOff()) BringToFront();
}

void RegisterFiscalManager()
{
    // The main menu and the sale screen's "F10 - NF-e" and "F12 - NFC-e"; on the queue's signal for
    // a sales browser's request, the print mode.
    PrincipalScreens::Register(QStringLiteral("TcadNFeF"), [](TprincipalF& main) {
        TPrincipalServices& services = PrincipalServices(main);
        A::TAbertura abertura = A::Browse();
        if (services.BrowserPrintRequest) abertura = A::Print(services.LastNfceSaleNumber);
        else if (dadosF && dadosF->VendaDocFiscal > 0)
            abertura = A::FromSaleScreen(dadosF->ModeloDocFiscal, dadosF->VendaDocFiscal,
                                         SalesScreens::FiscalManagerRequest().NotaExistente);
        TcadNFeF manager;
        A::Apply(manager, abertura);
        manager.ModoImpressao = services.BrowserPrintRequest;
        manager.ShowModal();
        services.BrowserPrintRequest = false;
    });
    // The queue program signalled the manager's NFC-e hand-off: that sale's receipt is drawn here,
    // by the open manager or, once it is closed, by one that is never shown.
    PrincipalScreens::Register(QStringLiteral("TcadNFeF.QRCODE"), [](TprincipalF&) {
        const int venda = TcadNFeF::NotaFiscalAtual;
        if (venda <= 0) return;
        std::unique_ptr<TcadNFeF> oculto;
        TcadNFeF* m = gerenciadorAtual;
        if (!m) {
            oculto = std::make_unique<TcadNFeF>();
            m = oculto.get();
        }
        m->AguardaImpressaoNFCe = false;
        if (!m->qryNFE->Active()) m->qryNFE->Open();
        if (LocalizaNfce(m->qryNFE, venda)) m->Button1Click(m->Button1);
    });
}
