/*
 * Connects the print buttons and menus to their handlers and carries each print to one of three
 * ends: a screen opened through PrincipalScreens, the A4 report, or a row in the print queue.
 * ImprimeVenda chooses between the first two by Layout, while ImprimeCupom and GravaVias end in
 * GravaFila. The choices and texts come from CadVendaImpressaoRules; what stays here is the state
 * of buttons and timers and the showing of errors. The sale row is read when a command runs, and
 * the session's settings come from the shared dadosF and principalF, which most places test for
 * null before use.
 */
#include "sales/CadVendaImpressaoMenu.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaFiscalDados.h"
#include "sales/CadVendaTela.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/relVendaNovoU.h"

#include <QDateTime>
#include <QThread>

#include <optional>

namespace {

namespace ImpM = CadVendaImpressaoRules;

const QString kImpMNaoDisponivel = QStringLiteral("Esta impressão ainda não está disponível.");

// The print menu's items that open another subsystem's layout, offered once it is registered.
const std::pair<TMenuItem * TCadVendaImpressaoUi::*, const char*> kImpMLayouts[] = {
    {&TCadVendaImpressaoUi::MenuItem1, "TrelCarneF"},
    {&TCadVendaImpressaoUi::ImprimirPromissria1, "TrelPromissoria2F"},
    {&TCadVendaImpressaoUi::mnuImprimirColunas, "TrelColunasF"},
};

QString ImpMEmpresa(const char* column) { return CampoTexto(dadosF ? dadosF->qryEmpresa : nullptr, column); }

// True when the print was asked from outside the screen, in one copy or two. The timers that hide
// and close the screen are started only then.
bool ImpMPedido() { return principalF && (principalF->ImprimirVenda || principalF->ImprimirDuasVias); }

// A closed or empty header has no row to print, so the print commands turn back on this before
// they touch a button.
bool ImpMMostrada(const TDataSet& sale) { return sale.Active() && !sale.IsEmpty(); }

} // namespace

TCadVendaImpressaoMenu::TCadVendaImpressaoMenu(QObject* owner, TDatabase& db, const TCadVendaImpressaoUi& ui,
                                               const TDataSet& sale, TImpressaoVenda venda)
    : QObject(owner), TCadVendaImpressaoUi(ui), db_(db), sale_(sale), venda_(std::move(venda))
{
    // The handlers hold this object and its references, so it, the database and the sale dataset
    // must stay alive as long as the widgets can fire.
    btnImpVenda->OnClick = [this](TObject*) { ImprimeVenda(); };
    btnImpCupom->OnClick = [this](TObject*) { ImprimeCupom(); };
    ImprimirVendaem1via1->OnClick = [this](TObject*) { ImprimeA4(false, false, false); };
    relven->OnClick = [this](TObject*) { ImprimeA4(true, false, false); };
    ImprimirVendaemduasVias2SemValor1->OnClick = [this](TObject*) { ImprimeA4(true, true, false); };
    ImprimirNotaAvulsta1->OnClick = [](TObject*) {
        // The paper invoice's number dialog belongs to the fiscal documents; offered once registered.
        if (!PrincipalScreens::Open(QStringLiteral("TcadNF_EmissorF"), *principalF))
            CadVendaTela::Aviso(kImpMNaoDisponivel);
    };
    // Items are reached through member pointers, so the one table serves both the wiring here and
    // the enabling in AtualizaMenu. A layout added to it gets both.
    for (const auto& [item, layout] : kImpMLayouts)
        (this->*item)->OnClick = [layout](TObject*) { PrincipalScreens::Open(QLatin1String(layout), *principalF); };
    // Availability is asked at each opening of the menu, so a screen registered after this
    // constructor ran is still offered.
    suiPopupMenu3->OnPopup = [this](TObject*) { AtualizaMenu(); };
    // The customer's copies are jobs of type N, two proposed and written back to back;
    // production's are type P, one proposed, with a pause between jobs.
    MenuItem3->OnClick = [this](TObject*) { GravaVias(QStringLiteral("N"), QStringLiteral("2"), false); };
    MenuItem4->OnClick = [this](TObject*) { GravaVias(QStringLiteral("P"), QStringLiteral("1"), true); };
}

CadVendaImpressaoRules::TLayoutVenda TCadVendaImpressaoMenu::Layout() const
{
    return ImpM::LayoutVenda(CampoTexto(&sale_, "BO_LOCACAO"), venda_.Ramo(), ImpMEmpresa("EMPRESA_BO_SEMLOGO"));
}

void TCadVendaImpressaoMenu::AtualizaMenu()
{
    for (const auto& [item, layout] : kImpMLayouts)
        (this->*item)->SetEnabled(PrincipalScreens::Available(QLatin1String(layout)));
    ImprimirNotaAvulsta1->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadNF_EmissorF")));
}

void TCadVendaImpressaoMenu::ImprimeVenda()
{
    if (!ImpMMostrada(sale_)) return;
    const ImpM::TLayoutVenda layout = Layout();
    if (!layout.Locacao) btnImpVenda->SetEnabled(false);
    if (layout.Locacao || layout.Estacionamento) {
        if (!PrincipalScreens::Open(layout.Tela, *principalF)) CadVendaTela::Aviso(kImpMNaoDisponivel);
        return;
    }
    const QString caption = btnImpVenda->Caption();
    btnImpVenda->SetCaption(QStringLiteral("AGUARDE..."));
    // Read before the print, so the button's final state follows the setting as it stood at the
    // start: with HideValues on, the button ends up disabled.
    const bool hide = dadosF && dadosF->HideValues;
    // The message is kept instead of being shown in the catch, so that the button has its caption
    // back before the error dialog opens.
    std::optional<QString> failure;
    try {
        if (!layout.Tela.isEmpty()) {
            if (!PrincipalScreens::Open(layout.Tela, *principalF)) CadVendaTela::Aviso(kImpMNaoDisponivel);
        } else {
            ImprimeA4(false, false, true);
            if (ImpMPedido()) {
                // A print asked from outside leaves at once, with the caption still at AGUARDE...,
                // because this timer is about to close the screen.
                TimerClose->SetEnabled(true);
                return;
            }
        }
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    btnImpVenda->SetCaption(caption);
    btnImpVenda->SetEnabled(!hide);
    if (!failure) return;
    CadVendaTela::Aviso(*failure, mtError);
    // The error goes to the shared list in upper case and is filed from there; without dadosF the
    // plain message is filed.
    if (dadosF) dadosF->ScratchList = QStringList{QStringLiteral("IMPRIME VENDA - ") + failure->toUpper()};
    ImpM::GravaErroImpressao(dadosF ? dadosF->ScratchList : QStringList{*failure}, QDateTime::currentDateTime());
}

void TCadVendaImpressaoMenu::ImprimeA4(bool duasVias, bool segundaSemValor, bool comoF8, bool daPesquisa)
{
    if (!ImpMMostrada(sale_)) return;
    TrelVendaNovoF rel(&db_, duasVias);
    if (dadosF) rel.Empresa = CadVendaFiscalDados::CamposDaLinha(dadosF->qryEmpresa);
    rel.Site = CadVendaExclusaoRules::SiteFabricante();
    rel.UsuarioLogin = dadosF ? dadosF->UserLogin : QString();
    rel.JurosMes = ImpM::JurosMes(db_);
    const bool request = ImpMPedido();
    rel.PrintRequest = request;
    const ImpM::TOpcoesA4 o =
        ImpM::OpcoesA4(&sale_, {duasVias, comoF8, daPesquisa, FuncoesU::SettingOn(QString::fromLatin1(kSemAgrupamento)),
                                venda_.Cliente("EMAIL")});
    rel.SemBlocoDefeito = o.SemBlocoDefeito;
    rel.SemAgrupamento = o.SemAgrupamento;
    rel.SemBlocoVeiculo = o.SemBlocoVeiculo;
    // The supplier and the marked teeth are handed over for F8 alone; the menu's prints and the
    // sales browser's leave the report's own defaults.
    if (comoF8) {
        rel.FornecedorVisivel = !CampoTexto(&sale_, "COD_FORNECEDOR").isEmpty();
        rel.DentesMarcados = venda_.Dentes();
    }
    rel.SegundaViaSemValor = segundaSemValor;
    if (request) timerhide->SetEnabled(true);
    // The address and subject are put in the shared data before the report opens. OpcoesA4 turns
    // e-mail off for two copies, so those leave both untouched.
    if (o.Email && dadosF) {
        dadosF->ReportEmailTo = o.EmailPara;
        dadosF->ReportEmailSubject = o.Assunto;
    }
    rel.Abre(sale_.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger());
    const bool ok = rel.Preview();
    // Cleared before the error check below, so a failed preview does not leave this customer's
    // address to the next report either.
    if (o.Email && dadosF) dadosF->ReportEmailTo.clear();
    // A preview that returns false without an error text is not treated as a failure. ImprimeVenda
    // catches this exception to show and file it; the menu handlers let it pass on.
    if (!ok && !rel.ErrorText().isEmpty()) throw rtl::Exception(rel.ErrorText());
    // ImprimeVenda starts this timer for the single copy it prints, so only the two-copy print has
    // to do it here.
    if (duasVias && request) TimerClose->SetEnabled(true);
}

int TCadVendaImpressaoMenu::ProximoNumeroA1() const
{
    return ImpM::ProximoNumeroA1(db_, sale_.FieldByName(QStringLiteral("NF_EMISSOR"))->Value());
}

// ---- "F9 - Imp.Cupom" ---------------------------------------------------------------------------

bool TCadVendaImpressaoMenu::GravaFila(const QString& tipo, const QString& soImprime)
{
    // An error is shown here and turned into false, so callers need no message of their own and
    // GravaVias can stop at the first failure.
    try {
        ImpM::GravaFila(db_, sale_.FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), tipo, soImprime,
                        dadosF ? dadosF->PrinterRegisterNumber : QString(), dadosF ? dadosF->RegisterNumber : QString(),
                        dadosF ? dadosF->UserLogin : QString());
        return true;
    } catch (const std::exception& e) {
        CadVendaTela::Aviso(
            QStringLiteral("Não foi possível enviar a impressão para a fila: ") + QString::fromUtf8(e.what()), mtError);
        return false;
    }
}

void TCadVendaImpressaoMenu::ImprimeCupom()
{
    if (!ImpMMostrada(sale_)) return;
    // For a business that keeps garments nothing is written yet: the menu opens at the mouse, and
    // its items write the jobs through GravaVias.
    if (SaleBusiness::FatosDoRamo(venda_.Ramo()).KeepsGarments) {
        CadVendaTela::MenuNoMouse(suiPopupMenu6);
        return;
    }
    const ImpM::TFilaJob job =
        ImpM::CupomJob(CampoTexto(&sale_, "ENTRADA_SAIDA"), sale_.FieldByName(QStringLiteral("NF_EMISSOR"))->Value(),
                       CampoTexto(&sale_, "STATUS_NOTA"));
    // CupomJob asks for no job unless the document is an outgoing one.
    if (!job.Write) return;
    GravaFila(job.Tipo, job.SoImprime);
    btnImpCupom->SetEnabled(true);
}

void TCadVendaImpressaoMenu::GravaVias(const QString& tipo, const QString& vias, bool espaca)
{
    QString answer = vias;
    if (!InputQuery(QStringLiteral("Quantidade de vias"), QStringLiteral("Qtde"), answer)) return;
    // Converted before the first job is written, so an answer that is not a number queues nothing.
    // Zero or a negative number passes and writes no job either.
    const int copies = rtl::StrToInt(answer.trimmed());
    // The loop ends at the first job that fails, keeping those already written. The pause blocks
    // the calling thread for 250 ms after each job, the last included.
    for (int i = 0; i < copies && GravaFila(tipo, QString()); ++i)
        if (espaca) QThread::msleep(250);
}
