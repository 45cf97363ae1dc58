// The document screen's frame: opening the datasets, showing and closing, the key map, browse and
// edit state, tab changes, timers and the command bar's layout.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadConfigU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTeclasRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SalesScreens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>

namespace R = CadVendaRules;

namespace {

TModalResult Notice(const QString& text) { return MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO")); }

} // namespace

// Reads one column of the company row as trimmed text, and gives empty text when the data module,
// the open dataset or the column is missing. An absent setting therefore fails a test such as ==
// "S" but passes one such as != "N", so choose the form of a new test by what absence should mean.
QString TcadVendaF::CompanyText(const char* column) const
{
    if (!dadosF || !dadosF->qryEmpresa || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// Works as CompanyText does, over the user's row. Rights are tested as == "S", so a missing row or
// column reads as a right not granted.
QString TcadVendaF::UserText(const char* column) const
{
    if (!dadosF || !dadosF->qryUsuarios || !dadosF->qryUsuarios->Active()) return QString();
    TField* f = dadosF->qryUsuarios->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

QString TcadVendaF::RamoAtividade() const { return CompanyText("EMPRESA_RAMOATIVIDADE"); }

// A closed dataset is in neither state, so callers need no separate Active test before asking.
// True also means that the header's fields can be written.
bool TcadVendaF::HeaderEditing() const { return tbClientes->State() == dsEdit || tbClientes->State() == dsInsert; }

// Lets keys and start steps run a command under the same condition as a mouse click: a disabled
// button stays without effect.
void TcadVendaF::ClickIfEnabled(TButton* button)
{
    if (button->Enabled()) button->Click();
}

// ---- OpenDataSets ---------------------------------------------------------------------------------

void TcadVendaF::OpenDataSets()
{
    namespace C = CadVendaColeta;
    // The sources are bound on the first run and skipped afterwards, because FormShow calls this
    // method again whenever a document is requested.
    if (!dsClientes->DataSet()) {
        dsClientes->SetDataSet(tbClientes);
        gridItens->SetDataSource(dsVendaItem);
        gridParcelas->SetDataSource(dsReceber);
        gridPagar->SetDataSource(dsPagar);
    }
    TcadVendaBusy busy(Ocupado);
    // A requested document is filtered into the header before the general opening below. The
    // header is then already active, so the unfiltered opening is skipped and the requested row
    // stays the one shown.
    if (principalF && principalF->OpenDocumentRequest) {
        try {
            C::FiltraDocumento(*tbClientes, principalF->OpenDocumentNumber);
            IniciandoEdicao = false;
            // The lines and their complement open as a pair, with the state of tbVendaItem
            // standing for both.
            if (!tbVendaItem->Active()) {
                tbVendaItem->Open();
                tbVendaitemCompl->Open();
            }
            VerificaEntradaSaida();
        } catch (const std::exception&) {
            // The item lists stay closed; the next edit opens them again.
        }
    }
    if (!tbClientes->Active()) {
        // AfterScroll is muted while the header opens, since its handler would otherwise run
        // before the lines, instalments and lookups below are open. FormShow calls that handler
        // itself once a requested document is loaded.
        const C::TSemEventos quiet(*tbClientes, {&TDataSet::AfterScroll});
        C::Abre({tbClientes});
    }
    C::Abre({tbPagar, qryUsuarios});
    if (RamoAtividade() == QLatin1String("LAVANDERIA")) C::Abre({tbPecas});
    C::Abre({tbFuncionarios, tbDepartamentos, tbFinancimentos, qryTransportadoras});
    // The freight cache starts empty.
    C::ReabreVazio(tbFrete);
    C::Abre({tbVendaItem, tbVendaitemCompl, tbParcelas});
    // The payments dataset is opened only when its page can be seen, so code that uses tbPgtoNfe
    // must allow for it being closed.
    if (tsFormaPagamento->TabVisible()) C::Abre({tbPgtoNfe});
    // Opening ends in browse state, with entry locked until an edit command unlocks it.
    DesabilitaTodos();
}

// ---- Show -------------------------------------------------------------------------------------------

void TcadVendaF::FormShow(TObject*)
{
    // A print from the end-of-sale screen left the screen off the desktop at 1x1: an opening that
    // is not such a print brings it back where it stood.
    const bool printing = principalF && (principalF->ImprimirVenda || principalF->ImprimirDuasVias);
    if (!printing && width() <= 1 && hiddenFrom_.isValid()) setGeometry(hiddenFrom_);
    const QString business = RamoAtividade();
    EstadoMudou = false;
    btnFunrural->SetVisible(CompanyText("EMPRESA_FUNRURAL") == QLatin1String("S"));
    suiPageControl2->SetActivePageIndex(0);
    pnlResumoFiscal->SetVisible(false);
    // Rights painted on the buttons; both stay clickable.
    auto paint = [](TButton* b, bool allowed) {
        b->SetColor(TColor(FuncoesU::FlatButtonStateColors(false, allowed).Color));
    };
    paint(btnCalcularAntecipacao, UserText("CUSTO_PRODUTO") == QLatin1String("S"));
    paint(btnReceber, UserText("RECEBER") == QLatin1String("S"));
    if (principalF) {
        // The modes are copied from the main window at each showing. FormClose and TimerCloseTimer
        // clear the screen's own copies, so a mode lasts beyond one showing only if the main
        // window still holds it.
        ModoReserva = principalF->ModoReserva;
        ModoCheckIn = principalF->ModoCheckIn;
    }
    // This changes the default locale of the whole process, not just of this screen: a default
    // QLocale made afterwards formats 1234.5 as 1.234,5. Text meant for files or protocols needs
    // an explicit locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Interest of a line: supervisors only.
    if (TColumn* juros = gridItens->ColumnByField(QStringLiteral("JUROS")))
        juros->SetReadOnly(UserText("SUPERVISOR") != QLatin1String("S"));
    StatusBar1->SetPanelText(0, QStringLiteral("USUÁRIO: ") + (dadosF ? dadosF->UserLogin : QString()));
    if (dadosF && principalF && !principalF->ModoReserva && !principalF->ModoCheckIn) dadosF->KeepEnterKey = false;
    // Entry starts locked; the start steps below may unlock it by beginning a new document.
    SetHeaderEntry(false);
    // Rights and start modes.
    namespace C = CadVendaComandos;
    C::TModos modes;
    // Any one of the three conditions is enough to allow a new sale. The result drives both the
    // Novo button and the choice of start steps, so the two cannot disagree.
    modes.PodeIncluir = (dadosF && dadosF->SaleOnlyRun) || UserText("INCLUIR_VENDA") == QLatin1String("S") ||
                        UserText("USARIOS_RESTRITO") == QLatin1String("S");
    modes.VendaRapida = principalF && principalF->VendaRapidaDocumento;
    modes.Reserva = principalF && principalF->ModoReserva;
    modes.CheckIn = principalF && principalF->ModoCheckIn;
    modes.CheckInCombinado = CheckInCombinado;
    btnNovo->SetEnabled(modes.PodeIncluir);
    if (!modes.PodeIncluir) BotoesImportacao(true);
    // The rule returns the start steps in the order they must run, and this loop just carries them
    // out. Steps that fill the header test HeaderEditing again, because the Novo step may have
    // left the header out of edit and a field write would then fail.
    for (const C::TInicio step : C::Inicio(modes)) {
        switch (step) {
        case C::TInicio::Novo: btnNovo->Click(); break;
        case C::TInicio::Consumidor:
            if (HeaderEditing() && !CompanyText("EMPRESA_COD_CONSUMIDOR").isEmpty())
                tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))
                    ->SetAsString(CompanyText("EMPRESA_COD_CONSUMIDOR"));
            break;
        case C::TInicio::Datas:
            // Zero means that no dates were handed over. The sale date decides for both fields, so
            // an entry date handed over alone is not written.
            if (HeaderEditing() && principalF->DataVendaEntregue > 0) {
                tbClientes->FieldByName(QStringLiteral("DT_VENDA"))->SetAsFloat(principalF->DataVendaEntregue);
                tbClientes->FieldByName(QStringLiteral("NOTA_DT_ENTRADA"))->SetAsFloat(principalF->DataEntradaEntregue);
            }
            break;
        case C::TInicio::Reserva:
            if (HeaderEditing() && ReservaCodigo >= 0) ReservaNoCabecalho();
            break;
        case C::TInicio::FocoGrade:
            if (suiPageControl1->ActivePageIndex() == 0 && gridItens->CanFocus()) gridItens->SetFocus();
            break;
        case C::TInicio::CheckInCliente: {
            // The check-in's customer and, for a hotel, the guests' names.
            const SalesScreens::TCheckinStay& stay = SalesScreens::CheckinStay();
            if (!HeaderEditing() || !stay.Active) break;
            if (stay.Customer > 0) tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(stay.Customer);
            if (business == QLatin1String("HOTEL"))
                tbClientes->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(stay.Guests);
            // Shown after the customer code is in the row, so that the partners displayed belong
            // to the check-in's customer.
            MostraParceiros();
            break;
        }
        case C::TInicio::ModoCheckIn:
            if (principalF) principalF->ModoCheckIn = true;
            break;
        case C::TInicio::Item: CadastraItem(); break;
        case C::TInicio::Desconto:
            // A closed header yields a null field and ends the step. A zero discount is skipped
            // too, as there is nothing to spread.
            if (TField* f = tbClientes->Active() ? tbClientes->FindField(QStringLiteral("TOTAL_DESCONTO")) : nullptr;
                f && f->AsFloat() > 0)
                RecalculaDesconto();
            break;
        case C::TInicio::ZeraCheckIn:
            ValorCheckIn = 0;
            CheckInCombinado = false;
            break;
        // Goes through the button's state, so an opening in which no edit was started saves
        // nothing.
        case C::TInicio::Salvar: ClickIfEnabled(btnSalvar); break;
        }
    }
    // The handed-over date serves one opening: back at zero, it fails the test of the date step
    // the next time the screen is shown.
    if (modes.PodeIncluir && principalF) principalF->DataVendaEntregue = 0;
    SemCadastro = false;
    LayoutRamoAtividade();
    // Any value but N counts as commission in use, including an empty or missing setting.
    const bool commission = CompanyText("EMPRESA_CONTROLA_COMISSAO") != QLatin1String("N");
    edtFuncionario->SetEnabled(commission);
    lblFuncionario->SetEnabled(commission);
    btnNovoFuncionario->SetEnabled(commission);
    try {
        ConfigNFSE();
    } catch (const std::exception&) {
        // No NFS-e settings: the sale goes without the service document's fields.
    }
    // The request flag must still be set here, because OpenDataSets reads it to filter the header.
    // The scroll handler is called by hand afterwards to bring the screen in line with the loaded
    // row. The flag is cleared further down.
    if (principalF && principalF->OpenDocumentRequest) {
        OpenDataSets();
        tbClientesAfterScroll(tbClientes);
    }
    // A print opening loads the sale just finished, then runs the print command in place of
    // starting a new document. When no key function is registered the filter is given -1.
    if (principalF && (principalF->ImprimirVenda || principalF->ImprimirDuasVias)) {
        {
            TcadVendaBusy loading(CarregandoDeFora);
            try {
                CadVendaColeta::FiltraDocumento(*tbClientes,
                                                SalesScreens::PosSaleKey() ? SalesScreens::PosSaleKey()() : -1);
            } catch (const std::exception&) {
                // Stays closed; the lines are shown all the same.
            }
            // Lines left open by an earlier showing would still hold that sale's rows, so they are
            // read again; closed ones are opened together with their complement.
            if (tbVendaItem->Active()) tbVendaItem->Refresh();
            else CadVendaColeta::Abre({tbVendaItem, tbVendaitemCompl});
            tbClientesAfterScroll(tbClientes);
            DesabilitaTodos();
        }
        // With both print flags set, the single print wins and the two-copy print is not run.
        if (principalF->ImprimirVenda) btnImpVenda->Click();
        else ImprimeDuasVias();
    } else if (principalF && principalF->OpenDocumentRequest) {
        principalF->OpenDocumentRequest = false;
    } else {
        // An ordinary opening goes straight into a new sale. Quick sale, a search asked for on
        // showing, the parking business and a disabled Novo button are the exceptions.
        AbertoComoVenda = false;
        if (!modes.VendaRapida && !PesquisarAoMostrar && business != QLatin1String("ESTACIONAMENTO") &&
            btnNovo->Enabled())
            btnNovo->Click();
    }
    // Repeated outside the branches because the print branch does not clear the flag; left set, it
    // would make the next showing load the old document again.
    if (principalF) principalF->OpenDocumentRequest = false;
    if (PesquisarAoMostrar) ClickIfEnabled(btnPesquisar);
    // A closed or empty header counts as a sale, so the payment controls are hidden only for a
    // loaded purchase.
    const bool entry = tbClientes->Active() && !tbClientes->IsEmpty() &&
                       tbClientes->FieldByName(QStringLiteral("ENTRADA_SAIDA"))->AsString() == R::Valor::Entrada;
    for (TControl* c : std::initializer_list<TControl*>{edtFormaPgto, lblFormaPgto, rbFixas, rbOutras})
        c->SetVisible(!entry);
    if (principalF) principalF->HideSplash();
    TrocaLabel();
    ApplyScreenAvailability();
    FormCanResize();
}

// ---- Close ------------------------------------------------------------------------------------------

void TcadVendaF::ReservaNoCabecalho()
{
    // The caller must have the header in edit. Codes of zero or less and an invalid date leave
    // their fields as they are, whereas the observation is always written, so an empty one
    // replaces the text already there.
    const TReservaCabecalho& r = ReservaCabecalho;
    if (r.Cliente > 0) tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(r.Cliente);
    tbClientes->FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(r.Observacao);
    if (r.Data.isValid())
        tbClientes->FieldByName(QStringLiteral("DT_RESERVA"))->SetAsDateTime(rtl::QDateTimeToDateTime(r.Data));
    if (r.Usuario > 0) tbClientes->FieldByName(QStringLiteral("USUARIO_RESERVA"))->SetAsInteger(r.Usuario);
}

// Drops the pending changes of the lines, then of the header, then of the remaining detail sets,
// all under the busy flag so that handlers which respect it stay quiet. A new dataset with cached
// changes must be added here, or its changes outlive the abandoned sale.
void TcadVendaF::DiscardAndCancelHeader()
{
    TcadVendaBusy busy(Ocupado);
    for (TDataSet* s : std::initializer_list<TDataSet*>{tbVendaitemCompl, tbVendaItem, tbColunas})
        if (s->Active()) s->CancelUpdates();
    CadVendaColeta::CancelaCabecalho(*tbClientes);
    const QString business = RamoAtividade();
    std::vector<TDataSet*> rest{tbOdontoGrama, tbParcelas, tbPagar};
    // These two sets are used by one line of business each, so they join the list only there.
    if (business == QLatin1String("LOJA DE ROUPA")) rest.push_back(tbRemovidoCondicional);
    if (business == QLatin1String("LAVANDERIA")) rest.push_back(tbPecas);
    for (TDataSet* s : rest)
        if (s->Active()) s->CancelUpdates();
}

// Action decides the outcome: caNone keeps the screen open, caHide hides it without destroying it.
// The object and its fields therefore survive until the next FormShow, which is why modes and
// flags are reset here.
void TcadVendaF::FormClose(TObject*, TCloseAction& Action)
{
    AlterandoSalvo = false;
    // Focus is taken off the current field before the header's state is tested below.
    SetActiveControl(nullptr);
    if (principalF) principalF->OpenDocumentRequest = false;
    const QString business = RamoAtividade();
    if (business == QLatin1String("HOTEL")) {
        // The stay business goes back to its browser; nothing is asked.
        PrincipalScreens::Open(QStringLiteral("TpesqVendaF"), *principalF);
        if (principalF) principalF->HideSplash();
        Action = caHide;
        return;
    }
    if (tbClientes->Active() && HeaderEditing()) {
        const TModalResult answer =
            MessageDlg(QStringLiteral("Tem certeza que deseja sair sem salvar?"), mtConfirmation, {mbYes, mbNo},
                       QStringLiteral("ATENÇÃO"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
        // Any answer but Yes keeps the screen and the edit as they were; nothing has been
        // discarded up to this point.
        if (answer != mrYes) {
            Action = caNone;
            return;
        }
        DiscardAndCancelHeader();
        if (principalF) principalF->HideSplash();
        DesabilitaTodos();
    }
    // Browse state: the busy flag stays set until the next load or command clears it.
    Ocupado = true;
    if (principalF) {
        principalF->IncluirVendaPedido = false;
        principalF->AlterarVendaPedido = false;
        principalF->PurchaseMode = false;
    }
    const bool rental = principalF && principalF->ModoLocacao;
    if (!rental && (business == QStringLiteral("CAÇAMBAS") || business == QLatin1String("ESTACIONAMENTO")) &&
        VoltarAoNavegador && SalesScreens::BrowserRequest().ModeText != QStringLiteral("COMÉRCIO") &&
        business == QStringLiteral("CAÇAMBAS")) {
        // The return to the browser is taken once per request: the flag is cleared before the
        // browser opens, so a later close does not open it again.
        VoltarAoNavegador = false;
        if (principalF) PrincipalScreens::Open(QStringLiteral("TpesqVendaF"), *principalF);
    }
    // Reservation mode ends with the close, but the reservations screen is reopened only under
    // rental mode. That mode was read into a local before any other screen opened.
    if (ModoReserva && !HeaderEditing()) {
        ModoReserva = false;
        if (rental && principalF) PrincipalScreens::Open(QStringLiteral("TcadReservasF"), *principalF);
    }
    // A last guard: if the header is in edit at this point, after the discard and after any
    // screens opened above, hiding would leave an unsaved document out of sight.
    if (tbClientes->Active() && HeaderEditing()) {
        Action = caNone;
        return;
    }
    if (principalF) principalF->HideSplash();
    Action = caHide;
}

// ---- Keys -------------------------------------------------------------------------------------------

void TcadVendaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    namespace K = CadVendaTeclas;
    // The decision is left to a rule that sees just the key, the modifiers, the edit state and
    // whether Salvar is enabled. This method only carries out the command it returns.
    const K::TTecla t = K::Tecla({Key, Shift.Contains(ssCtrl), Shift.Contains(ssShift), Shift.Contains(ssAlt),
                                  HeaderEditing(), btnSalvar->Enabled()});
    // Zero is the VCL sign that a key has been handled. It is set before the command runs, and
    // also when the rule consumes a key without giving a command.
    if (t.Consome) Key = 0;
    switch (t.Comando) {
    case K::TComando::Nenhum: return;
    case K::TComando::Fecha: Close(); return;
    case K::TComando::Aba: {
        QList<bool> visible;
        for (int i = 0; i < suiPageControl1->PageCount(); ++i) visible << suiPageControl1->Pages(i)->TabVisible();
        // The visibility list has one entry per page, in page order, so the rule can pass over
        // hidden tabs and the index it returns fits the page control directly.
        suiPageControl1->SetActivePageIndex(
            K::ProximaAba(suiPageControl1->ActivePageIndex(), visible, Shift.Contains(ssShift)));
        return;
    }
    case K::TComando::Item:
        if (gridItens->CanFocus()) gridItens->SetFocus();
        CadastraItem();
        return;
    case K::TComando::Salvar: btnSalvar->Click(); return;
    case K::TComando::Cte: btnCte->Click(); return;
    case K::TComando::Mdfe: btnMdfe->Click(); return;
    default: break;
    }
    TButton* const buttons[] = {btnNovo,     btnAlterar,  btnCancelar, btnExcluir, btnPesquisar,
                                btnImpVenda, btnImpCupom, btnNfe,      btnNfse,    btnNfce};
    // The command's distance from Novo is the index into the array: Novo gives 0 and btnNovo, the
    // command two places later gives 2 and btnCancelar. The array must follow the order of the
    // enumeration and cover every command not handled in the switch; a value inserted between them
    // would shift all later buttons, and one added past the tenth would read beyond the array.
    ClickIfEnabled(buttons[int(t.Comando) - int(K::TComando::Novo)]);
}

void TcadVendaF::FormKeyPress(TObject*, QChar& Key)
{
    // While the header is being edited the letter belongs to the field being typed in. In browse,
    // T or t is swallowed and opens the printer settings.
    if (HeaderEditing() || (Key != QLatin1Char('T') && Key != QLatin1Char('t'))) return;
    Key = QChar();
    if (!principalF || !PrincipalScreens::Open(QStringLiteral("TcadECFF"), *principalF)) {
        Notice(QStringLiteral("A tela \"Impressoras\" ainda não está disponível."));
        return;
    }
    try {
        if (dadosF) dadosF->ReopenECF();
    } catch (const std::exception&) {
        // The register's row is read again at the next print.
    }
}

// ---- Browse and edit state --------------------------------------------------------------------------

void TcadVendaF::SetHeaderEntry(bool on)
{
    // This is the broad switch for entry, with no rule applied. HabilitaTodos calls it first and
    // then narrows single fields, so a field that depends on the model, the business or the
    // direction needs its own rule after that call.
    for (TControl* c : std::initializer_list<TControl*>{
             DBEdit1,         edtCliente,       edtFornecedor,    edtCfop,           edtDtVenda, edtFuncionario,
             edtDepartamento, edtModelo,        edtSerie,         edtFinalidade,     edtFrete,   edtDesconto,
             edtPcDesconto,   edtFormaPgto,     cbFormaPagamento, suiDBEdit15,       suiDBEdit8, chkGerarSped,
             suiDBCheckBox1,  edtCelularModelo, edtVeiculo,       cbModalidadeFrete, edtCte,     edtChaveReferenciada,
             cbPgtoNfe,       edtChave,         lblChave,         btnAdicionarChave})
        c->SetEnabled(on);
    // The freight buttons wait for a modality to be chosen.
    if (!on)
        for (TButton* b : {btnLancarFrete, btnRemoverFrete}) b->SetEnabled(false);
    for (TControl* c : std::initializer_list<TControl*>{edtDescontoServico,
                                                        edtPcDescontoServico,
                                                        edtBcIcmsSubst,
                                                        edtVlIcmsSubst,
                                                        edtVlIpi,
                                                        edtVlFrete,
                                                        edtVlSeguro,
                                                        edtVlOutrasDesp,
                                                        edtComissaoVenda,
                                                        edtComissaoIndicacao,
                                                        edtPlaca,
                                                        edtAno,
                                                        edtCor,
                                                        edtKm,
                                                        edtChassis,
                                                        edtOutras,
                                                        memoDefeito,
                                                        memoAcessorios,
                                                        edtCelularCor,
                                                        edtCelularFabricante,
                                                        edtCelularImei,
                                                        edtCelularAcessorios,
                                                        memoCelularDefeito,
                                                        memoCelularComplementares,
                                                        btnFunrural})
        c->SetEnabled(on);
}

// Everything is unlocked first and the exceptions follow, so the order matters: moved to the end,
// SetHeaderEntry would reopen the fields that the rules below had locked.
void TcadVendaF::HabilitaTodos()
{
    if (!tbClientes->Active()) return;
    SetHeaderEntry(true);
    gridItens->SetReadOnly(false);
    gridParcelas->SetReadOnly(false);
    memoObservacao->SetReadOnly(false);
    // Only models that carry an access key keep the key field and its caption enabled, overriding
    // what SetHeaderEntry has just set.
    const bool key = R::ModelHasAccessKey(edtModelo->Text());
    lblChave->SetEnabled(key);
    edtChave->SetEnabled(key);
    // Kept as the rule stands: no instalment count is below -2, so the flag is never cleared here.
    if (TField* n = tbClientes->FindField(QStringLiteral("NR_PARCELAS")); n && !n->IsNull() && n->AsInteger() < -2)
        if (TField* b = tbClientes->FindField(QStringLiteral("BOLETO_ENTRADA"))) b->SetAsString(QStringLiteral("N"));
    // The department cannot be changed while an already saved sale is being altered.
    if (AlterandoSalvo) edtDepartamento->SetEnabled(false);
    // Printing waits until the edit ends; DesabilitaTodos decides afterwards whether it is
    // available again.
    btnImpVenda->SetEnabled(false);
    const bool entry = tbClientes->FieldByName(QStringLiteral("ENTRADA_SAIDA"))->AsString() == R::Valor::Entrada;
    // A seller can be entered on sales alone, and only where the company setting is exactly S; an
    // empty setting keeps the field locked.
    edtFuncionario->SetEnabled(!entry && CompanyText("EMPRESA_CONTROLA_COMISSAO") == QLatin1String("S"));
    const bool hotel = RamoAtividade() == QLatin1String("HOTEL");
    memoEstadia->SetEnabled(hotel);
    cbModalidadeFrete->SetEnabled(!hotel);
}

// The counterpart of HabilitaTodos. It works with a closed header too, so OpenDataSets and the
// load for printing can call it in any state.
void TcadVendaF::DesabilitaTodos()
{
    SetHeaderEntry(false);
    gridItens->SetReadOnly(true);
    gridParcelas->SetReadOnly(true);
    memoObservacao->SetReadOnly(true);
    memoEstadia->SetEnabled(false);
    for (TLabel* l : lblParcelas) l->Font().SetColor(clBlue);
    edtModelo->SetColor(clSilver);
    edtSerie->SetColor(clSilver);
    edtFinalidade->SetColor(clSilver);
    // Printing needs a row that has its number: a closed or empty header, or a row with an empty
    // NOTA_FISCAL, leaves the button off. HideValues turns it off even for a numbered sale.
    const bool shown = tbClientes->Active() && !tbClientes->IsEmpty() &&
                       !tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsString().isEmpty();
    btnImpVenda->SetEnabled(shown && !(dadosF && dadosF->HideValues));
}

// ---- Tabs, timers, layout ---------------------------------------------------------------------------

void TcadVendaF::suiPageControl1Change(TObject*)
{
    auto focus = [](TControl* c) {
        if (c->CanFocus()) c->SetFocus();
    };
    // The cases are page positions, so inserting or moving a page means renumbering them. A
    // control that cannot take focus, as when entry is locked, is passed over.
    switch (suiPageControl1->ActivePageIndex()) {
    case 3: focus(edtCelularModelo); break;
    case 4: focus(edtVeiculo); break;
    // Purchases hide edtFormaPgto, so the focus then goes to the combo box on the same page.
    case 6: focus(edtFormaPgto->Visible() ? static_cast<TControl*>(edtFormaPgto) : cbFormaPagamento); break;
    case 7: focus(edtChaveReferenciada); break;
    case 8: focus(cbPgtoNfe); break;
    default: break;
    }
    // The two groups of menu items exclude each other: the column items replace the line items on
    // page 1 of the FERRAGENS business and nowhere else.
    const bool columns = RamoAtividade() == QLatin1String("FERRAGENS") && suiPageControl1->ActivePageIndex() == 1;
    for (TMenuItem* m : mnuColunas) m->SetVisible(columns);
    for (TMenuItem* m : mnuLinhas) m->SetVisible(!columns);
}

void TcadVendaF::suiPageControl2Change(TObject*)
{
    // The first two pages have an entry control to start from; any other page gives null and
    // leaves the focus where it is.
    TControl* target = suiPageControl2->ActivePageIndex() == 0   ? static_cast<TControl*>(cbModalidadeFrete)
                       : suiPageControl2->ActivePageIndex() == 1 ? static_cast<TControl*>(edtCte)
                                                                 : nullptr;
    if (target && target->CanFocus()) target->SetFocus();
}

void TcadVendaF::TimerCloseTimer(TObject*)
{
    // The timer is stopped before closing because Close may ask its question in a dialog, whose
    // message loop would let a running timer fire again.
    TimerClose->SetEnabled(false);
    if (!(principalF && principalF->ModoLocacao)) {
        Close();
        return;
    }
    // In rental mode the screen is hidden directly, so FormClose does not run: no question is
    // asked and no other screen is opened. The two modes it would have carried over are cleared
    // here.
    Hide();
    ModoReserva = false;
    ModoCheckIn = false;
}

void TcadVendaF::timerhideTimer(TObject*)
{
    timerhide->SetEnabled(false);
    SetWindowState(wsNormal);
    // The place is remembered for FormShow to restore. The width test keeps a second run from
    // storing the 1x1 parking place over the real one. The window state is set to normal
    // beforehand, so the stored geometry is not that of a maximised window.
    if (width() > 1) hiddenFrom_ = geometry();
    SetBounds(-300, -300, 1, 1);
}

void TcadVendaF::TimerTABTimer(TObject*)
{
    TimerTAB->SetEnabled(false);
    // The key is posted, not sent, so it is handled after this event returns. Qt's queue takes
    // ownership of the event and deletes it, which is why it is created with new.
    if (QWidget* focused = QApplication::focusWidget())
        QCoreApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

// Lays out the customer row and both command bars from the client width. FormShow calls it last,
// since the split of the row depends on a company setting.
void TcadVendaF::FormCanResize()
{
    const int width = ClientWidth();
    // At a width of 1280 the customer gets 463, or 463 / 2 - 8 = 223 when the supplier shares the
    // row. At 900 the shared figure is 33, which the lower bound lifts to 60; the bound also
    // catches the negative values of windows narrower than 817.
    int customer = width - 817;
    const bool supplier = CompanyText("EMPRESA_FORN_VENDA") == QLatin1String("S");
    if (supplier) customer = customer / 2 - 8;
    edtCliente->SetWidth(std::max(customer, 60));
    // The customer's buttons follow its lookup on the same row, its warning sits on the caption's
    // line, so neither lies over the row below.
    int x = edtCliente->Left() + edtCliente->Width() + 2;
    // Each button is 46 wide with a gap of 2. After the three, x stands 146 past the lookup's
    // right edge, and the supplier field starts from there.
    for (TButton* b : {btnAlterarCliente, btnHist, suiButton13}) {
        b->SetBounds(x, edtCliente->Top(), 46, 22);
        x += 48;
    }
    lblAvisoCliente->SetBounds(edtCliente->Left() + 64, 4, std::max(edtCliente->Width() - 64, 60), 16);
    for (TControl* c :
         std::initializer_list<TControl*>{lblFornecedor, edtFornecedor, btnAlterarFornecedor, btnNovoFornecedor})
        c->SetVisible(supplier);
    if (supplier) {
        edtFornecedor->SetBounds(x + 6, edtCliente->Top(), std::max(customer, 60), 22);
        lblFornecedor->SetBounds(edtFornecedor->Left(), 4, 110, 16);
        btnAlterarFornecedor->SetBounds(edtFornecedor->Left() + edtFornecedor->Width() + 2, edtFornecedor->Top(), 50,
                                        22);
        btnNovoFornecedor->SetBounds(btnAlterarFornecedor->Left() + 52, edtFornecedor->Top(), 40, 22);
    }
    pnlBotoes->SetWidth(width);
    TButton* row1[] = {btnNovo,      btnAlterar,  btnSalvar,   btnCancelar,    btnExcluir,
                       btnPesquisar, btnImpVenda, btnImpCupom, btnNotasLancar, btnLocalizarKit};
    TButton* row2[] = {btnNfe,      btnNfse,    btnNfce,        btnCte,      btnMdfe,        btnDuplicar,
                       btnUnificar, btnReceber, btnCorrPesagem, btnRessomar, btnConsProdutos};
    const auto bar1 = R::BarRow(width, 1);
    const auto bar2 = R::BarRow(width, 2);
    // The number of slots drives the loop, so the rule may return at most 10 for the first row and
    // 11 for the second, in the order of the arrays. Just the left edge and the width change; top
    // and height stay as designed.
    for (size_t i = 0; i < bar1.size(); ++i)
        row1[i]->SetBounds(bar1[i].Left, row1[i]->Top(), bar1[i].Width, row1[i]->Height());
    for (size_t i = 0; i < bar2.size(); ++i)
        row2[i]->SetBounds(bar2[i].Left, row2[i]->Top(), bar2[i].Width, row2[i]->Height());
    // At a width of 1280 the stay memo gets 578; below 762 it stays at 60.
    if (RamoAtividade() == QLatin1String("HOTEL")) memoEstadia->SetWidth(std::max(width - 702, 60));
}

void TcadVendaF::Configuraes1Click(TObject*)
{
    // The dialog has no owner and lives on the stack, so it is destroyed once, when this method
    // returns.
    TcadConfigF dialog(nullptr, dadosF);
    dialog.ShowModal();
}
