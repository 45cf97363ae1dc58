// The document screen's commands: New (or the resume of the user's open stay), Alter with the
// receipt warning and the check-out hand-over, Cancel, Search through the sales browser and the
// receivables or payables console. Commands that open another subsystem's screen are enabled only
// when it is registered. Saving, excluding, printing and the fiscal documents are their own areas'.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

namespace {

namespace R = CadVendaRules;

TModalResult CmdAsk(const QString& text, const QString& title)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, title,
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
}

} // namespace

namespace {

// The supervisor keypad; true when refused.
bool CmdKeypadRefused(const QString& permission, const QString& text)
{
    auto& keypad = PrincipalHooks::Keypad();
    return keypad ? keypad(permission, text) : ExecutaSenhaTeclado(permission, text);
}

} // namespace

QString TcadVendaF::ScreenOf(const TButton* button) const
{
    if (button == btnPesquisar) return QStringLiteral("TpesqVendaF");
    if (button == btnNfe || button == btnNfce) return QStringLiteral("TcadNFeF");
    if (button == btnReceber)
        return btnReceber->Caption() == QLatin1String("Pagar") ? QStringLiteral("TcadConsultaPagarF")
                                                               : QStringLiteral("TcadConsultaReceberF");
    if (button == btnUnificar) return QStringLiteral("TcadUnificarNotasF");
    return QString();
}

void TcadVendaF::ApplyScreenAvailability()
{
    // The search needs no document; the others are enabled by the document's state as well.
    btnPesquisar->SetEnabled(PrincipalScreens::Available(ScreenOf(btnPesquisar)));
    for (TButton* b : {btnNfe, btnNfce, btnReceber, btnUnificar})
        if (!PrincipalScreens::Available(ScreenOf(b))) b->SetEnabled(false);
    // The service invoice waits for the NFS-e area's hand-over.
    if (!SalesScreens::NfseService().Descricao || !SalesScreens::NfseService().Envia) btnNfse->SetEnabled(false);
    if (!PrincipalScreens::Available(QStringLiteral("TCadFuncionariosF")))
        for (TButton* b : {btnNovoFuncionario, btnNovoFuncionarioComissao}) b->SetEnabled(false);
    if (!PrincipalScreens::Available(QStringLiteral("TcadDepartamentosF"))) btnNovoDepartamento->SetEnabled(false);
    // The prints of later subsystems (compact, stay, rental, parking) wait for their layouts.
    if (tbClientes->Active() && !LayoutImpVenda().isEmpty() && !PrincipalScreens::Available(LayoutImpVenda()))
        btnImpVenda->SetEnabled(false);
}

// ---- New ------------------------------------------------------------------------------------------

namespace {

void CmdEditButtons(TcadVendaF& f)
{
    f.btnNovo->SetEnabled(false);
    f.BotoesImportacao(true);
    f.btnAlterar->SetEnabled(false);
    f.btnSalvar->SetEnabled(true);
    f.btnFunrural->SetEnabled(true);
    for (TButton* b : {f.btnExcluir, f.btnImpCupom, f.btnNfe, f.btnNfce, f.btnCte, f.btnMdfe, f.btnNfse})
        b->SetEnabled(false);
    f.btnCancelar->SetEnabled(true);
    f.btnRessomar->SetEnabled(true);
}

} // namespace

void TcadVendaF::btnNovoClick(TObject*)
{
    if (!tbClientes->Active()) return;
    try {
        const bool purchase = principalF && principalF->PurchaseMode;
        // The user's open stay document is resumed instead.
        if (!purchase && dadosF && dadosF->ModoEstadia) {
            VerificaVendaUsuario();
            SomaFormasPagamento();
            if (VendaPendenteUsuario > 0) {
                if (HeaderEditing()) tbClientes->Cancel();
                tbClientes->SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(VendaPendenteUsuario));
                tbClientes->SetFiltered(true);
                tbClientesAfterScroll(tbClientes);
                EscondeListaClientes();
                btnAlterarClick(nullptr);
                if (HeaderEditing()) {
                    tbClientes->FieldByName(QStringLiteral("ENTRADA_SAIDA"))->SetAsString(R::Valor::Saida);
                    Label1DblClick(nullptr);
                }
                return;
            }
        }
        SetPickerText(edtCliente, QString());
        SetPickerText(edtFornecedor, QString());
        TextoAoEntrar = edtPcDesconto->Text();
        Ocupado = true;
        pnlResumoFiscal->SetVisible(false);
        pnlInformacoes->SetVisible(false);
        ModoAlteracao = false;
        AlterandoSalvo = false;
        BaixasPendentes = false;
        suiPageControl1->SetActivePageIndex(0);
        qryNF->Close();
        MaiorColuna = 0;
        CmdEditButtons(*this);
        suiDBCheckBox1->SetEnabled(false);
        IniciandoEdicao = true;
        for (TDataSet* s : std::initializer_list<TDataSet*>{tbFinancimentos, qryUsuarios, tbFuncionarios}) s->Close();
        if (HeaderEditing()) tbClientes->Cancel();
        const TNotifyEvent quoteClick = suiDBCheckBox1->OnClick;
        suiDBCheckBox1->OnClick = nullptr;
        // The master link follows the header only once a new row is posted, so a new document
        // appended on a shown one would show that one's details and its save would take them over.
        CadVendaColeta::SaiDoMostrado(tbClientes,
                                      {tbVendaItem, tbVendaitemCompl, tbParcelas, tbPagar, tbFrete, tbPgtoNfe,
                                       tbRemovidoCondicional, tbPecas, tbOdontoGrama, tbColunas});
        tbClientes->Append();
        // The transport row of the new document.
        IniciaCte();
        IniciaMDFe();
        // A list that cannot open stays closed; the fields that use it show nothing.
        CadVendaColeta::Abre({tbFinancimentos, qryUsuarios, tbFuncionarios});
        VerificaEntradaSaida();
        HabilitaTodos();
        Ocupado = false;
        TField* nf = tbClientes->FieldByName(QStringLiteral("NF"));
        nf->SetValue(nf->Value());
        suiDBCheckBox1->OnClick = quoteClick;
        suiDBCheckBox1->SetEnabled(true);
        Cancelando = false;
        if (!CampoTexto(tbClientes, "COD_CFOP").isEmpty()) {
            if (purchase && edtChave->CanFocus()) {
                edtChave->SetFocus();
                edtChave->SelectAll();
            }
        } else if (DBEdit1->CanFocus()) {
            DBEdit1->SetFocus();
        }
        if (principalF && principalF->IncluirVendaPedido) CadastraItem();
        // The consumer as the default customer, its name ready to be typed over.
        if (!purchase) {
            const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
            if (!consumer.isEmpty() && HeaderEditing()) {
                {
                    TcadVendaBusy busy(Ocupado);
                    tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->SetAsInteger(consumer.toInt());
                    const CadVendaColeta::TSemEventos quiet(*qryListaClientes, {&TDataSet::AfterScroll});
                    CadVendaColeta::AbreListaCliente(*qryListaClientes, consumer.toInt());
                }
                SetPickerText(edtCliente, CadVendaLeituras::NomeCliente(*db_, consumer.toInt()));
                EscondeListaClientes();
            }
            if (edtCliente->CanFocus()) {
                edtCliente->SetFocus();
                edtCliente->SelectAll();
            }
        }
    } catch (const std::exception& e) {
        // Written to the error file and shown; the screen goes back to browse state.
        const QString message = QString::fromUtf8(e.what());
        CadVendaColeta::ArquivoErro(QStringLiteral("NOVA VENDA - ") + message.toUpper());
        try {
            if (HeaderEditing()) tbClientes->Cancel();
        } catch (const std::exception&) {
            // The error is already written and shown (above).
        }
        Ocupado = false;
        IniciandoEdicao = false;
        DesabilitaTodos();
        btnNovo->SetEnabled(UserText("INCLUIR_VENDA") == QLatin1String("S"));
        btnSalvar->SetEnabled(false);
        btnCancelar->SetEnabled(false);
        MessageDlg(QStringLiteral("NOVA VENDA - ") + message, mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
    }
}

// ---- Alter ----------------------------------------------------------------------------------------

void TcadVendaF::btnAlterarClick(TObject*)
{
    if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
    TDataSet* h = tbClientes;
    const QString business = RamoAtividade();
    pnlResumoFiscal->SetVisible(false);
    TextoAoEntrar = edtPcDesconto->Text();
    IniciandoEdicao = true;
    BaixasPendentes = false;
    // A saved sale (or a clothing shop's conditional).
    if (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N") || business == QLatin1String("LOJA DE ROUPA")) {
        AlterandoSalvo = true;
        const bool exit = CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada;
        const bool supervisor = UserText("SUPERVISOR") == QLatin1String("S");
        if (exit && !supervisor && tbParcelas->Active() && !tbParcelas->IsEmpty()) {
            if (CadVendaColeta::RecebidoAte(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(),
                                            QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)))) {
                TimerTAB->SetEnabled(true);
                if (CmdAsk(QStringLiteral(
                               "Está Venda já possui recebimentos!\rCaso alterar o valor da venda. Os mesmos serão "
                               "extornados.\rDeseja continuar?"),
                           QStringLiteral("ATENÇÃO")) != mrYes) {
                    AlterandoSalvo = false;
                    IniciandoEdicao = false;
                    return;
                }
                if (CmdKeypadRefused(QStringLiteral("SUPERVISOR"), QStringLiteral("ALTERAR VENDA COM RECEBIMENTO"))) {
                    // The header stays in browse state: the discount edits show the remembered pair.
                    edtDesconto->SetText(FuncoesU::MoneyDisplay(DescontoLembrado));
                    edtPcDesconto->SetText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), PcDescontoLembrado));
                    IniciandoEdicao = false;
                    return;
                }
            }
        }
        cbFormaPagamento->SetEnabled(true);
        TotalBase = rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO") + CampoNumero(h, "VL_DEVOLVIDO"));
        RecebidaBase =
            tbParcelas->Active() && !tbParcelas->IsEmpty() ? CampoTexto(tbParcelas, "BO_RECEBIDA") : QString();
        if (tbVendaItem->Active()) tbVendaItem->Last();
    } else {
        // An open document (a quote, a stay or a parking entry being closed): the payment form
        // chosen now is lost only when the total moves after this point.
        TotalBase = rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO") + CampoNumero(h, "VL_DEVOLVIDO"));
    }
    ModoAlteracao = true;
    OrcamentoAoAlterar = CampoTexto(h, "NR_ORCAMENTO");
    NotaAtual = CampoTexto(h, "NOTA_FISCAL");
    Cancelando = false;
    CmdEditButtons(*this);
    HabilitaTodos();
    Ocupado = false;
    h->Edit();
    IniciaCte();
    IniciaMDFe();
    // Corrections on entry.
    const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
    if (!CampoTexto(h, "NOTA_IDENTIFICACAO").isEmpty() && !consumer.isEmpty() &&
        CampoTexto(h, "COD_CLIENTE") == consumer) {
        Label4->SetCaption(QStringLiteral("Sem cadastro*"));
        SetPickerText(edtCliente, CampoTexto(h, "NOTA_IDENTIFICACAO"));
    }
    if (CampoTexto(h, "STATUS_NOTA") == R::Valor::Orcamento)
        h->FieldByName(QStringLiteral("BO_ORCAMENTO"))->SetAsString(QStringLiteral("S"));
    if (CampoNumero(h, "VL_DEVOLVIDO") > 0) h->FieldByName(QStringLiteral("VL_DEVOLVIDO"))->SetAsFloat(0);
    edtCliente->SetEnabled(true);
    DBEdit1->SetEnabled(CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S"));
    edtFuncionario->SetEnabled(CompanyText("EMPRESA_CONTROLA_COMISSAO") == QLatin1String("S"));
    edtFrete->SetEnabled(business != QLatin1String("HOTEL") && business != QLatin1String("ESTACIONAMENTO"));
    for (TControl* c : std::initializer_list<TControl*>{
             edtDepartamento, edtModelo, edtSerie, edtFinalidade, edtDesconto, edtPcDesconto, edtDescontoServico,
             edtPcDescontoServico, edtBcIcmsSubst, edtVlIcmsSubst, edtVlIpi, edtVlFrete, edtVlSeguro, edtVlOutrasDesp,
             cbFormaPagamento, edtCfop})
        c->SetEnabled(true);
    // The check-out hand-over of the sales browser or a stay.
    const bool closing = principalF && principalF->EncerrarVendaPedido;
    if (closing) {
        suiPageControl1->SetActivePageIndex(6);
        const double net = CampoNumero(h, "TOTAL_LIQUIDO");
        if (net > 0 && rtl::Currency(CampoNumero(h, "NOTA_TOT_REC_PARCIAL")) == rtl::Currency(net))
            h->FieldByName(QStringLiteral("FORMA_PAGAMENTO"))->SetAsString(QStringLiteral("À VISTA"));
        h->FieldByName(QStringLiteral("BO_ORCAMENTO"))->SetAsString(QStringLiteral("N"));
        if (business == QLatin1String("HOTEL")) {
            h->FieldByName(QStringLiteral("DT_1VENCIMENTO"))->SetValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            h->FieldByName(QStringLiteral("FORMA_PAGAMENTO"))->SetAsString(QStringLiteral("À VISTA"));
            btnGerarParcelas->Click();
        } else if (cbFormaPagamento->CanFocus()) {
            cbFormaPagamento->SetFocus();
        }
    }
    if (suiPageControl1->ActivePageIndex() == 0 && gridItens->CanFocus()) gridItens->SetFocus();
    if (CampoTexto(h, "FORMA_PAGAMENTO") == QLatin1String("OUTRO")) {
        for (TLabel* l : lblParcelas) l->Font().SetColor(clWindowText);
        btnGerarParcelas->SetEnabled(true);
    }
    if (!closing) {
        if (DBEdit1->Enabled()) {
            if (edtCfop->CanFocus()) edtCfop->SetFocus();
        } else if (suiPageControl1->ActivePageIndex() == 0 && gridItens->CanFocus()) {
            gridItens->SetFocus();
        }
    }
    if (principalF) principalF->EncerrarVendaPedido = false;
}

// ---- Cancel ---------------------------------------------------------------------------------------

void TcadVendaF::btnCancelarClick(TObject*)
{
    if (!tbClientes->Active()) return;
    Cancelando = true;
    if (CmdAsk(QStringLiteral("Tem certeza que deseja Cancelar?"), QStringLiteral("Informação")) != mrYes) return;
    const QString business = RamoAtividade();
    if (UserText("INCLUIR_VENDA") == QLatin1String("S")) {
        btnNovo->SetEnabled(true);
        BotoesImportacao(false);
    }
    btnSalvar->SetEnabled(false);
    btnFunrural->SetEnabled(false);
    if (CampoTexto(tbClientes, "BO_ORCAMENTO") == QLatin1String("N") || business == QStringLiteral("CAÇAMBAS"))
        for (TButton* b : {btnNfe, btnNfce, btnNfse, btnCte, btnMdfe}) b->SetEnabled(true);
    btnCancelar->SetEnabled(false);
    btnRessomar->SetEnabled(false);
    suiPageControl1->SetActivePageIndex(0);
    SetHeaderEntry(false);
    // Every cache discarded on its own.
    Descartando = true;
    {
        TcadVendaBusy busy(Ocupado);
        CadVendaColeta::Descarta({tbVendaitemCompl, tbVendaItem, tbColunas, tbOdontoGrama});
        if (business == QLatin1String("LOJA DE ROUPA")) CadVendaColeta::Descarta({tbRemovidoCondicional});
        CadVendaColeta::Descarta({tbParcelas, tbPagar, tbDevolucao, tbTransporte, tbMDFe});
        if (tsFormaPagamento->TabVisible()) CadVendaColeta::Descarta({tbPgtoNfe});
        if (business == QLatin1String("LAVANDERIA")) CadVendaColeta::Descarta({tbPecas});
    }
    const bool wasNew = tbClientes->State() == dsInsert || (tbClientes->State() != dsEdit && EstadoInsercao);
    if (HeaderEditing()) tbClientes->Cancel();
    // A header a failed save left in the cache goes with the rest.
    if (tbClientes->CachedUpdates()) {
        tbClientes->CancelUpdates();
        tbClientes->SetCachedUpdates(false);
    }
    XmlImportado.clear();
    Descartando = false;
    if (principalF && principalF->ModoLocacao && principalF->IncluirVendaPedido) {
        Hide();
        return;
    }
    TrocaLabel();
    tbClientesAfterScroll(tbClientes);
    if (tbClientes->IsEmpty()) {
        for (TButton* b : {btnAlterar, btnNfe, btnNfce, btnNfse, btnCte, btnMdfe}) b->SetEnabled(false);
    } else {
        btnAlterar->SetEnabled(UserText("ALTERAR_VENDA") == QLatin1String("S"));
    }
    ApplyScreenAvailability();
    if (wasNew) btnNovoClick(nullptr);
    else DesabilitaTodos();
}

// ---- Search ---------------------------------------------------------------------------------------

void TcadVendaF::btnPesquisarClick(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(ScreenOf(btnPesquisar))) return;
    SetActiveControl(nullptr);
    // A pending change is given up only after confirmation.
    if (tbClientes->Active() && HeaderEditing() && CampoNumero(tbClientes, "TOTAL_LIQUIDO") > 0 &&
        !edtCliente->Text().isEmpty()) {
        const QString question = tbClientes->State() == dsInsert ? QStringLiteral("Deseja cancelar esta venda?")
                                                                 : QStringLiteral("Deseja sair sem salvar alterações?");
        if (CmdAsk(question, QStringLiteral("ATENÇÃO")) != mrYes) return;
        {
            TcadVendaBusy busy(Ocupado);
            CadVendaColeta::Descarta(
                {tbVendaitemCompl, tbVendaItem, tbOdontoGrama, tbColunas, tbRemovidoCondicional, tbParcelas, tbPagar});
            if (RamoAtividade() == QLatin1String("LAVANDERIA")) CadVendaColeta::Descarta({tbPecas});
            tbClientes->Cancel();
        }
        btnNovoClick(nullptr);
    }
    suiPageControl1->SetActivePageIndex(0);
    XmlImportado.clear();
    Descartando = false;
    const bool rental = principalF->ModoLocacao;
    if (rental && principalF->IncluirVendaPedido) {
        Hide();
        return;
    }
    principalF->IncluirVendaPedido = false;
    principalF->AlterarVendaPedido = false;
    if (gridItens->CanFocus()) gridItens->SetFocus();
    // The sales browser.
    SalesScreens::TBrowserRequest& request = SalesScreens::BrowserRequest();
    const bool stay = (dadosF && dadosF->ModoEstadia) || ModoEstadia;
    request.ModeText = stay || rental ? QStringLiteral("SONFE") : QString();
    request.Picked = false;
    request.PickedKey = -1;
    request.AskInstalmentTab = false;
    request.FromDocumentScreen = true;
    request.TickAllKinds = true;
    request.Modal = !rental;
    PrincipalScreens::Open(ScreenOf(btnPesquisar), *principalF);
    if (rental) {
        Hide();
        return;
    }
    if (stay) request.ModeText = QStringLiteral("SONFE");
    if (request.Picked) {
        VerificaEntradaSaida();
        if (memoObservacao->CanFocus()) memoObservacao->SetFocus();
    } else if (PesquisarAoMostrar && !request.AskInstalmentTab) {
        TimerClose->SetEnabled(true);
        return;
    }
    if (edtCliente->Enabled()) {
        if (request.AskInstalmentTab) {
            suiPageControl1->SetActivePageIndex(6);
            request.AskInstalmentTab = false;
        } else if (edtCliente->CanFocus()) {
            edtCliente->SetFocus();
            edtCliente->SelectAll();
        }
    }
}

// ---- Receive --------------------------------------------------------------------------------------

void TcadVendaF::suiButton5Click(TObject*)
{
    if (!principalF || !tbClientes->Active() || tbClientes->IsEmpty()) return;
    SalesScreens::TConsoleRequest& request = SalesScreens::ConsoleRequest();
    request = {};
    request.DocumentMode = true;
    if (btnReceber->Caption() == QLatin1String("Pagar")) {
        request.NumberFilter = CampoTexto(tbClientes, "NF_ENTRADA");
    } else {
        // The right is read from the user's row; the button's colour only shows it.
        if (UserText("RECEBER") != QLatin1String("S") &&
            CmdKeypadRefused(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER")))
            return;
        request.NumberFilter = CampoTexto(tbClientes, "NF");
        request.CustomerCode =
            CampoTexto(tbClientes, "COD_CLIENTE").isEmpty() ? -1 : CampoTexto(tbClientes, "COD_CLIENTE").toInt();
    }
    PrincipalScreens::Open(ScreenOf(btnReceber), *principalF);
}

// Filled by the areas that own them.
void TcadVendaF::AtualizaBotoesFrete() {}

void TcadVendaF::EscondeListaClientes() { suiDBGrid3->SetVisible(false); }
bool TcadVendaF::ListaClientesVisivel() const { return suiDBGrid3->Visible(); }
