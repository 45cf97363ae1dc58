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
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/CertificadoPdvRules.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesComposicao.h"
#include "pos/cadVendaMercadoRulesPosta.h"
#include "pos/cadVendaMercadoU.h"

#include <QFileInfo>

#include <stdexcept>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace P = cadVendaMercadoPlanos;

void TcadVendaMercadoF::FormCreate(TObject*)
{
    StockCountMode = false;
    LookupSaleNumber = 0;
    suiDBEdit1->OnExit = nullptr;
    suiEdit1->OnExit = nullptr;
    if (dadosF) DataFolder = cadVendaMercadoRules::DataFolder(dadosF->ServerName);
    TableKind = cadVendaMercadoRules::TableKind(Empresa(QStringLiteral("EMPRESA_MESA")), dadosF && dadosF->NoTables);
    if (dadosF) {
        dadosF->WeighForSaleItem = false;
        dadosF->PosScaleReading = [this](double w) { BalancaLePeso(w); };
    }
    if (IsSnackBarBusiness(LineOfBusiness())) tbItens->SQL.Add(QStringLiteral("AND VENDAITEM.QTDECANCELADA IS NULL"));
    // Signals written before the screen opened are not this screen's to handle.
    if (BancoDefault) LastSignalId = D::NewestSignal(*BancoDefault);
}

void TcadVendaMercadoF::FormShow(TObject*)
{
    const auto conferir = CheckBoxConferirMesas->OnClick;
    CheckBoxConferirMesas->OnClick = nullptr;
    SetCaption((principalF ? principalF->Caption() : QStringLiteral("Mirav")) + QStringLiteral(" - mirav.com.br"));
    CheckBoxConferirMesas->OnClick = conferir;
    ShowCertificate();
    ColocaChave();
    FormResize(this);
    if (Panel14->Visible()) suiEdit1->SetFocus();
}

void TcadVendaMercadoF::ShowCertificate()
{
    Panel42->SetVisible(true);
    try {
        const QString serial = dmNFEF ? dmNFEF->NFeSettings().Configuracoes.NumeroSerie : QString();
        const CertificadoPdvRules::TCertificadoLinha line = CertificadoPdvRules::Linha(
            serial, serial.trimmed().isEmpty() ? 0 : dmNFEF->CertificateExpiry(), rtl::Date());
        Label8->SetVisible(line.Visible);
        Label8->SetCaption(line.Text);
        Label8->Font().SetColor(line.Expired ? clRed : clNavy);
    } catch (const std::exception&) {
        Panel42->SetVisible(false);
    }
}

void TcadVendaMercadoF::FormPaint(TObject*)
{
    if (painted_) return;
    painted_ = true;
    OnPaint = nullptr;
    StartingUp = true;
    FlatEdit1->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date()));
    const P::TStartSettings settings = cadVendaMercadoPosta::StartSettings(
        TableKind, [this](const QString& c) { return Empresa(c); }, [this](const QString& c) { return Station(c); },
        [this](const QString& c) { return UserRight(c); }, suiCheckBox5->Checked(), suiDBEdit1->isEnabled());
    const P::TStartLook look = P::StartLook(settings);
    if (!settings.Touch) suiDBEdit2->SetWidth(120);
    if (!look.Table.Caption.isEmpty()) Label1->SetCaption(look.Table.Caption);
    if (look.Table.Width > 0) suiDBEdit1->SetWidth(look.Table.Width);
    if (settings.SellerField && !look.Table.SellerCaption.isEmpty()) Label41->SetCaption(look.Table.SellerCaption);
    ApplyLook(look.Controls);
    suiButton13->SetColor(UserRight(QStringLiteral("PRODUTOS")) == QLatin1String("S") ? clLime : clRed);
    suiDBEdit9->SetLeft(suiDBEdit1->Left() + suiDBEdit1->Width() + 8);
    Label4->SetLeft(suiDBEdit9->Left());
    if (Numbered()) {
        suiDBEdit1->SetDataField(QStringLiteral("NF"));
        suiDBEdit1->SetMaxLength(11);
    }

    // The program folder's config.ini.
    if (const std::optional<D::TStationIni> ini = D::ReadStationIni(dadosF ? dadosF->WorkingFolder() : QString())) {
        MaxComanda = ini->MaxComanda;
        ComEntrada = ini->ComEntrada;
        if (suiEdit2->Visible()) {
            suiEdit2->SetText(ini->SellerCode);
            Label42->SetCaption(ini->SellerName);
            if (!suiEdit2->Text().isEmpty()) {
                suiCheckBox5->SetChecked(true);
                suiEdit2->SetEnabled(false);
            }
        }
    }

    if (dadosF && dadosF->RegisterNumber.trimmed().isEmpty()) dadosF->RegisterNumber = QStringLiteral("1");
    Label20->SetCaption(CashLabel(CashNumber(), dadosF && dadosF->FiscalSeries > 0 ? dadosF->FiscalSeries : 1));
    Label16->SetCaption(QStringLiteral("OPERADOR: ") + (dadosF ? dadosF->UserLogin : QString()));

    Panel37->SetVisible(true);
    try {
        Panel37->SetCaption(QStringLiteral("Abrindo Tabela Preço..."));
        HasCostGroups = D::HasCostGroups(*BancoDefault);
        Panel37->SetCaption(QStringLiteral("Abrindo Tabela Recebimentos..."));
        if (!tbReceber->Active()) tbReceber->Open();
        Panel37->SetCaption(QStringLiteral("Abrindo Tabela Vendas..."));
        if (!tbVendaMercado->Active()) tbVendaMercado->Open();
        Panel37->SetCaption(QStringLiteral("Consultando Venda Aberta..."));
        qryConsultaVendaAberta->Close();
        qryConsultaVendaAberta->Open();
        Panel37->SetCaption(QStringLiteral("Carregando Itens"));
        try {
            CarregaItensInicio();
        } catch (const rtl::EAbort&) {
            // Aborted on purpose: the items loaded so far stay.
        } catch (const std::exception& e) {
            StartingUp = false;
            TDialogMark mark(*this);
            ShowMessage(QString::fromUtf8(e.what()));
        }
        if (label22->Caption() == QLatin1String("0,00") && OpenSaleNumber() == 0) {
            ShowOpenRegister();
            RichEdit1->Clear();
        }
    } catch (const std::exception&) {
        StartingUp = false;
    }
    if (Empresa(QStringLiteral("EMPRESA_COMANDA")) == QLatin1String("S") && Panel2->Visible()) {
        if (suiDBEdit1->isEnabled()) suiDBEdit1->SetFocus();
        else if (suiEdit2->isEnabled() && suiEdit2->Text().isEmpty()) suiEdit2->SetFocus();
        else suiEdit1->SetFocus();
    }
    // Without any open session of the operator the register is offered for opening whatever the
    // setting: selling on a register never opened would leave the sales out of every closing.
    if (Empresa(QStringLiteral("EMPRESA_CAIXAZERAAUTOMATICO")) != QLatin1String("N") && CashSessionOpen()) {
        Panel37->SetCaption(QStringLiteral("Verificando Retirada"));
        VerificaRetirada();
    } else {
        VerificaCaixaAberto();
    }
    suiEdit1->OnExit = [this](TObject* s) { suiEdit1Exit(s); };
    ListaAdmCartao();
    Panel37->SetVisible(false);
}

void TcadVendaMercadoF::CarregaItensInicio()
{
    CarregaItens();
    StartingUp = false;
    RichEdit1->SetVisible(false);
    RichEdit1->Refresh();
    RichEdit1->SetVisible(true);
}

void TcadVendaMercadoF::VerificaCaixaAberto()
{
    Panel37->SetCaption(QStringLiteral("Verificando se o caixa esta aberto"));
    const int user = dadosF ? dadosF->UserCode : 0;
    const QString cash = CashNumber();
    const bool pdv = dadosF && dadosF->PerRegisterCash;
    const cadVendaMercadoPosta::TSessionOutcome conflicts = cadVendaMercadoPosta::SessionOutcome(
        pdv ? P::SessionConflictMessages(*BancoDefault, user, cash) : QStringList(),
        UserRight(QStringLiteral("USUARIOS_CONFLITOCAIXA")) == QLatin1String("S"));
    for (const QString& message : conflicts.Told) ShowDialog(message, mtError);
    if (conflicts.Ends) {
        TerminateProgram();
        Close();
        return;
    }
    if (!CashSessionOpen()) {
        if (ShowDialog(QStringLiteral("Seu caixa esta fechado! Deseja abrir um caixa agora?"), mtConfirmation,
                       {mbYes, mbNo}) == mrYes) {
            CashClosed = false;
            Panel36->SetVisible(false);
            D::OpenCashSession(*BancoDefault, user, cash, rtl::DateTimeToQDateTime(rtl::Now()));
            CashSessionOpen();
            // The top-up stays a supervisor's button, as the first paint marked it.
            FlatButton1->SetEnabled(UserRight(QStringLiteral("SUPERVISOR")) == QLatin1String("S"));
        } else {
            CashClosed = true;
            Panel36->SetCaption(QStringLiteral("CAIXA FECHADO"));
            Panel36->SetVisible(true);
            FlatButton1->SetEnabled(false);
        }
        return;
    }
    if (const QString stale = StaleSessionMessage(
            pdv, dadosF->qryCaixaAberto->FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime(), rtl::Date());
        !stale.isEmpty()) {
        ShowDialog(stale, mtError);
        Panel36->SetCaption(QStringLiteral("FECHAR O CAIXA"));
        Panel36->SetVisible(true);
        Panel6->SetCaption(QStringLiteral("FECHAR O CAIXA"));
        return;
    }
    VerificaRetirada();
}

bool TcadVendaMercadoF::CashSessionOpen()
{
    if (!dadosF) return false;
    dadosF->qryCaixaAberto->Close();
    dadosF->qryCaixaAberto->Open();
    return !dadosF->qryCaixaAberto->IsEmpty();
}

void TcadVendaMercadoF::VerificaRetirada()
{
    const double limit = Station(QStringLiteral("ECF_LIMITEDINHEIRO")).toDouble();
    if (limit <= 0 || !dadosF) return;
    TQuery* open = dadosF->qryCaixaAberto;
    if (!open->Active()) open->Open();
    if (open->IsEmpty()) return;
    const rtl::Currency cash =
        D::CashInDrawerSince(*BancoDefault, dadosF->UserCode,
                             open->FieldByName(QStringLiteral("FECHAMENTO_ABERTURA"))->AsDateTime(), rtl::Now());
    if (cash > rtl::Currency(limit)) {
        Panel36->SetCaption(QStringLiteral("SOLICITAR RETIRADA DO CAIXA"));
        Panel36->SetVisible(true);
    } else if (!CashClosed) {
        Panel36->SetVisible(false);
    }
}

void TcadVendaMercadoF::parafrenteTimer(TObject*)
{
    parafrente->SetEnabled(false);
    BringToFront();
}

void TcadVendaMercadoF::FormClose(TObject*, TCloseAction&)
{
    if (dadosF) {
        dadosF->KeepEnterKey = false;
        dadosF->PosScaleReading = nullptr;
    }
    if (CashClosed) Panel36->SetVisible(false);
    CashClosed = false;
    if (principalF) principalF->setEnabled(true);
}

void TcadVendaMercadoF::FormResize(TObject*) { ApplyLook(P::ScreenLayout(Width(), Height(), suiEdit1->Left())); }

void TcadVendaMercadoF::ApplyLook(const QList<P::TControlLook>& looks)
{
    for (const P::TControlLook& l : looks) {
        // The screen's own control: a dialog open over it may have one of the same name.
        TControl* c = nullptr;
        for (QWidget* w : findChildren<QWidget*>(l.Name))
            if (w->window() == window() && (c = dynamic_cast<TControl*>(w))) break;
        if (!c) throw std::logic_error("no control " + l.Name.toStdString());
        if (l.Left && l.Top && l.Width && l.Height) c->SetBounds(*l.Left, *l.Top, *l.Width, *l.Height);
        else {
            if (l.Left) c->SetLeft(*l.Left);
            if (l.Top) c->SetTop(*l.Top);
            if (l.Width) c->SetWidth(*l.Width);
            if (l.Height) c->SetHeight(*l.Height);
        }
        if (l.Visible) c->SetVisible(*l.Visible);
        if (l.Enabled) c->SetEnabled(*l.Enabled);
    }
}

void TcadVendaMercadoF::ApplicationEvents1Deactivate() { suiEdit1->SetColor(clRed); }

void TcadVendaMercadoF::ApplicationEvents1Activate()
{
    if (suiEdit1->Color() == clRed) suiEdit1->SetColor(suiEdit1->Focused() ? clYellow : clWhite);
}
