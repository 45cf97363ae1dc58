// "F4  -  Salvar": the corrections and checks that may still refuse a document, the closing checks,
// then everything the save writes in one transaction (the customer's flag and credit, the old cash
// rows of an altered sale, the stock reversal, every cached detail, the payables, the numbers on
// the instalments, the fiscal quantities, the stock posting, the receipt totals, the rooms and the
// header), and what the screen does after the commit. A failure rolls all of it back and leaves
// the screen editing with its cached changes, so that the save can simply be pressed again.

#include "core/DadosEstoque.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaImportaRules.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaSalvarRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace {

namespace R = CadVendaRules;

void SavNotice(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO")); }

void SavFocus(TControl* c)
{
    if (c->CanFocus()) c->SetFocus();
}

// The splash form for the life of the save.
class TSavSplash {
public:
    explicit TSavSplash(const QString& text)
    {
        if (principalF) principalF->ShowSplash(text);
    }
    ~TSavSplash()
    {
        if (principalF) principalF->HideSplash();
    }
    TSavSplash(const TSavSplash&) = delete;
    TSavSplash& operator=(const TSavSplash&) = delete;
};

} // namespace

// ---- First half: corrections and checks -----------------------------------------------------------

CadVendaSalvar::TEntrada TcadVendaF::EntradaSalvar(bool inserting) const
{
    CadVendaSalvar::TEntrada in = CadVendaSalvar::TEntrada::FromRow(*tbClientes);
    in.Ramo = RamoAtividade();
    in.Editando = HeaderEditing();
    in.Inserindo = inserting;
    in.TotalBase = TotalBase;
    in.TipoAoEditar = TipoAoEditar;
    in.SoUmaOperacao = dadosF && (dadosF->SaleOnlyRun || dadosF->PurchaseOnlyRun);
    in.ExigePlaca = CompanyText("EXIGIRPLACA") == QLatin1String("S");
    in.Numero = DBEdit1->Text();
    in.NumeroDuplicado = NumeroDuplicado == QLatin1String("S");
    in.FiscalCompra = pnlFiscalCompra->Visible();
    in.ClienteDigitado = edtCliente->Text();
    in.CheckIn = ModoCheckIn;
    in.ModoCompra = principalF && principalF->PurchaseMode;
    in.DespesasNota = CadVendaMoneyRows::HasNoteExpenses(tbClientes);
    in.ListaCliente = qryListaClientes->Active() && !qryListaClientes->IsEmpty();
    in.ClienteMarcado = in.ListaCliente ? CampoTexto(qryListaClientes, "CLI_CLI_SN") : QString();
    in.AlterandoSalvo = AlterandoSalvo;
    in.ParcelasAtivas = tbParcelas->Active();
    in.Parcelas = tbParcelas->Active() && !tbParcelas->IsEmpty();
    in.Pagar = tbPagar->Active() && !tbPagar->IsEmpty();
    in.SomaConfere = lblSomaParcelas->Caption() == edtRestante->Text();
    in.PlanoVisivel = edtFormaPgto->Visible();
    in.AbasPagamento = tsReceber->TabVisible() || tsFormaPagamento->TabVisible();
    in.Estadia = dadosF && dadosF->ModoEstadia;
    return in;
}

void TcadVendaF::btnSalvarClick(TObject*)
{
    namespace S = CadVendaSalvar;
    if (!tbClientes->Active()) return;
    TDataSet* h = tbClientes;
    TGravacao gravacao;
    // A new document (also one a failed save left editing) has no payment form to lose.
    const bool inserting = h->State() == dsInsert || (h->State() == dsEdit && EstadoInsercao);
    std::optional<TSavSplash> splash;
    // The steps in order, each decided on the header as the steps before it left it.
    auto run = [&](std::span<const S::TPasso> passos) {
        for (const S::TPasso passo : passos) {
            const S::TDecisao d = S::Decide(passo, EntradaSalvar(inserting));
            if (d.Recusa) {
                TTabSheet* tab = d.Recusa->Aba == S::TAba::Veiculo   ? tsVeiculo
                                 : d.Recusa->Aba == S::TAba::Receber ? tsReceber
                                                                     : nullptr;
                if (tab && d.Recusa->AbaAntes) suiPageControl1->SetActivePage(tab);
                SavNotice(d.Recusa->Texto);
                if (tab && !d.Recusa->AbaAntes) suiPageControl1->SetActivePage(tab);
                TControl* const foco[] = {nullptr,         edtPlaca,         edtKm,   DBEdit1, edtCliente,
                                          edtDepartamento, cbFormaPagamento, edtCfop, edtChave};
                if (TControl* c = foco[int(d.Recusa->Foco)]) SavFocus(c);
                if (d.Recusa->Fechamento) FechamentoRecusado = true;
                return false;
            }
            if (d.Para) {
                NumeroDuplicado.clear();
                return false;
            }
            if (!d.Age) continue;
            switch (passo) {
            case S::TPasso::LimpaPagamento:
                CampoGrava(h, "FORMA_PAGAMENTO", QVariant());
                CampoGrava(h, "FORMAPGTO_CODIGO", QVariant());
                break;
            case S::TPasso::MarcaCliente:
                gravacao.ClienteMarcado = qryListaClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
                break;
            case S::TPasso::Direcao: CampoGrava(h, "ENTRADA_SAIDA", d.Valor); break;
            case S::TPasso::SemCobranca:
                CampoGrava(h, "FORMA_PAGAMENTO", QStringLiteral("NÃO GERAR COBRANÇA"));
                btnGerarParcelas->Click();
                break;
            case S::TPasso::Credito:
                gravacao.ClienteCredito = CampoTexto(h, "COD_CLIENTE").toInt();
                gravacao.Credito = d.Credito;
                break;
            case S::TPasso::NumeroVenda:
            case S::TPasso::NumeroOrcamento:
                if (CadVendaColeta::NumeroTomado(*db_, *h, passo == S::TPasso::NumeroVenda,
                                                 CompanyText("EMPRESA_BLOQNF1"), CompanyText("EMPRESA_BLOQNF2")))
                    DefineOrcamento();
                break;
            case S::TPasso::Reinicia:
                SetActiveControl(nullptr);
                if (principalF) principalF->BaixaDaVenda = principalF->BaixaDaOS = false;
                Cancelando = false;
                break;
            case S::TPasso::Alterada:
                // An altered sale: its old cash rows go when its total changed.
                if (CadVendaColeta::Alterada(tbParcelas, tbVendaItem, *h, TotalBase, RecebidaBase)) {
                    BaixasPendentes = true;
                    TotalBase = rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO"));
                }
                if (BaixasPendentes)
                    gravacao.ApagarBaixas =
                        SaleDocumentSave::HasSettlements(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
                break;
            case S::TPasso::Rateio: Rateio(); break;
            case S::TPasso::VendaRapida:
                // The quick sale's payment; the instalments carry the header's customer.
                PreencheVendaRapida();
                CadVendaColeta::ClienteNasLinhas(tbParcelas, h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
                break;
            default: break;
            }
        }
        return true;
    };
    if (!run(S::Inicio)) return;
    splash.emplace(S::TextoAguarde(CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida));
    if (dadosF) dadosF->StockMode.clear();
    if (h->State() == dsBrowse) h->Edit();
    // No payment-plan check here: its lookup shows no text of its own yet.
    if (!run(S::Marca)) return;
    SetActiveControl(nullptr);
    suiPageControl1->SetActivePageIndex(0);
    if (!run(S::Verificacoes)) return;
    if (S::Fecha(EntradaSalvar(inserting))) {
        FechamentoRecusado = false;
        const CadVendaColeta::TSemEventos quiet(*h, {&TDataSet::AfterScroll});
        if (!run(S::Fechamento)) return;
    } else if (!run(S::Orcamento)) {
        return;
    }
    GravaVenda(gravacao);
}

// ---- Second half: one transaction -----------------------------------------------------------------

bool TcadVendaF::GravaVenda(const TGravacao& gravacao)
{
    namespace C = CadVendaColeta;
    TDataSet* h = tbClientes;
    const QString business = RamoAtividade();
    const bool exit = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    const bool hotel = business == QLatin1String("HOTEL");
    // The header's status, numbers and date.
    NotaAtual = CampoTexto(h, "NOTA_FISCAL");
    C::StatusAoGravar(*h);
    Ocupado = false;
    C::EntradaAoGravar(*h, pnlFiscalCompra->Visible());
    const bool stockControlled = CompanyText("NAOCONTROLAESTOQUE") != QLatin1String("S");
    const QString digitadoAntes = NumeroDigitado;
    // While the document is collected and written the header is held in the cache, so that a
    // failed save leaves every change to be saved again.
    C::TDesligados links({tbVendaItem, tbParcelas, tbPagar, tbFrete, tbPgtoNfe, tbRemovidoCondicional, tbOdontoGrama,
                          tbColunas, tbPecas});
    const bool headerCached = h->CachedUpdates();
    h->SetCachedUpdates(true);

    SaleDocumentSave::TDocument in =
        C::Documento(*h, {business, EstadoInsercao, !NumeroDigitado.isEmpty(), DBEdit1->DataField(), NumeroSorteadoDe,
                          NumeroSorteado, AlterandoSalvo, stockControlled, dadosF ? dadosF->qryEmpresa : nullptr,
                          dadosF ? dadosF->UserCode : 0, ModoReserva ? ReservaCodigo : -1});
    // The header as it will be stored: the stay summary, then its post into the cache (the save
    // draws the number, so the post does not).
    C::EditaSemEventos(*h);
    if (hotel) {
        TcadVendaBusy busy(Ocupado);
        Resumo();
    }
    NumeroDigitado = QStringLiteral("S");
    try {
        const C::TSemEventos quiet(*h, {&TDataSet::AfterScroll, &TDataSet::AfterPost});
        h->Post();
    } catch (...) {
        NumeroDigitado = digitadoAntes;
        throw;
    }
    // The instalments and payables as they stand, with the header's customer.
    for (TDataSet* money : std::initializer_list<TDataSet*>{tbParcelas, tbPagar})
        if (money->Active() && money->State() != dsBrowse) money->Post();
    ClienteNasParcelas();
    C::Dinheiro(tbParcelas, tbPagar, *h, in);
    C::Cabecalho(*h, in);
    const std::vector<TDataSet*> written =
        C::Detalhes({tbVendaItem, tbVendaitemCompl, tbFrete, tbOdontoGrama, tbRemovidoCondicional, tbPgtoNfe, tbPecas,
                     tbDevolucao, tbTransporte, tbMDFe, tbColunas, business, exit, tsFormaPagamento->TabVisible()},
                    in);
    // The money rows carry the header's customer.
    in.Customer = h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    const SaleDocumentSave::TResult saved = SaleDocumentSave::Save(
        *db_, in, {gravacao.ClienteMarcado, gravacao.ClienteCredito, gravacao.Credito, gravacao.ApagarBaixas});
    if (saved.DrawnNumber > 0) {
        NumeroSorteado = saved.DrawnNumber;
        NumeroSorteadoDe = in.Document;
    }
    const bool cashDeleted = saved.CashDeleted;
    if (!saved.Saved) {
        NumeroDigitado = digitadoAntes;
        // Back to editing the same document, its header and details still to be written.
        C::EditaSemEventos(*h);
        links.Religa();
        // The message of the failure, then its cause in words the user reads; the whole text goes
        // to the error file.
        try {
            std::rethrow_exception(saved.Failure);
        } catch (const std::exception& e) {
            const CadVendaSalvar::TFalha falha = CadVendaSalvar::Falha(QString::fromUtf8(e.what()), saved.StockFailure,
                                                                       ShownErrorTexts(e), DatabaseCause(e));
            CadVendaColeta::ArquivoErro(falha.Arquivo);
            for (const QString& text : falha.Mensagens) MessageDlg(text, mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
        }
        return false;
    }
    // Everything is stored now: the rows forget their changes and show what the save set.
    C::Confirma(*h, written, {tbParcelas, tbPagar}, saved.Stored, exit, {tbDevolucao, tbTransporte, tbMDFe});
    h->SetCachedUpdates(headerCached);
    NumeroSorteadoDe = 0;
    NumeroSorteado = 0;
    // The header's filter follows the saved key now that nothing is pending.
    tbClientesAfterPost(h);
    links.Religa();
    NumeroDigitado = digitadoAntes;
    // After the commit: other stations' pending stock rows, which cannot fail the save.
    if (stockControlled) C::RepeteEstoque(*db_);
    if (ModoReserva) ReservaCodigo = -1;
    // The first instalment already due is settled at once, on the stored row.
    BaixaImediata();
    if (cashDeleted) SavNotice(QStringLiteral("Atenção, a antiga baixa no caixa foi extornada!"));
    BaixasPendentes = false;
    if (gravacao.ClienteCredito > 0) {
        SavNotice(CadVendaColeta::TextoCredito(*db_, gravacao.ClienteCredito, gravacao.Credito));
        TotalBase = rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO"));
    }
    // The imported supplier XML, renamed in its own folder.
    if (!XmlImportado.isEmpty()) {
        CadVendaImporta::MarcaImportado(XmlImportado);
        XmlImportado.clear();
    }
    CadVendaSalvar::TDepois after = CadVendaSalvar::TDepois::FromRow(*h);
    after.Ramo = business;
    after.Saida = exit;
    after.Aberto = open;
    after.Reserva = ModoReserva;
    after.CheckIn = ModoCheckIn;
    after.EmissaoFiscal = dadosF && (dadosF->DocSaleNumber > 0 || dadosF->NfceSaleNumber > 0);
    after.IncluirVenda = UserText("INCLUIR_VENDA") == QLatin1String("S");
    after.ModoCompra = principalF && principalF->PurchaseMode;
    after.Estadia = dadosF && dadosF->ModoEstadia;
    after.NfseOferecida = OfertaNFSe || (SalesScreens::NfseService().Descricao && SalesScreens::NfseService().Envia);
    const CadVendaSalvar::TPlanoDepois plan = CadVendaSalvar::Depois(after);
    if (!plan.Sucesso.isEmpty()) SavNotice(plan.Sucesso);
    if (exit) tbClientesAfterScroll(h);
    for (TButton* b : {btnSalvar, btnFunrural, btnCancelar, btnRessomar}) b->SetEnabled(false);
    DesabilitaTodos();
    suiPageControl1->SetActivePageIndex(0);
    if (plan.Seguinte == CadVendaSalvar::TSeguinte::NovaCompra) {
        btnNovo->SetEnabled(true);
        btnNovoClick(nullptr);
        return true;
    }
    // The check-in learns which stay it handed over was stored.
    if (ModoCheckIn && SalesScreens::CheckinStay().Active)
        SalesScreens::CheckinStay().Stored = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    if (plan.Seguinte == CadVendaSalvar::TSeguinte::EncerraModo) {
        ModoReserva = false;
        if (principalF) principalF->ModoReserva = false;
        TimerClose->SetEnabled(true);
        return true;
    }
    auto ask = [](const QString& text) {
        return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                          {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
    };
    if (!plan.PerguntaImprimir.isEmpty() && ask(plan.PerguntaImprimir)) btnImpVenda->Click();
    if (plan.PerguntaNfse && ask(QStringLiteral("Deseja fazer uma NFS-E?"))) {
        if (OfertaNFSe) OfertaNFSe();
        else GerarNFSe1Click(nullptr);
    }
    if (plan.Seguinte == CadVendaSalvar::TSeguinte::Fecha) {
        TimerClose->SetEnabled(true);
        return true;
    }
    const bool purchase = principalF && principalF->PurchaseMode;
    btnNovo->SetEnabled(!purchase);
    btnAlterar->SetEnabled(!purchase);
    return true;
}

// ---- The quote switch -----------------------------------------------------------------------------

void TcadVendaF::timerOrcamentoTimer(TObject*)
{
    timerOrcamento->SetEnabled(false);
    SavFocus(suiDBCheckBox1);
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    DefineOrcamento();
    const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    if (!open) CampoGrava(h, "DT_VENDA", QDateTime::currentDateTime());
    // Rentals in stay mode carry the substitution of a quote.
    if (RamoAtividade() == QStringLiteral("CAÇAMBAS") && dadosF && dadosF->ModoEstadia)
        CadVendaColeta::SubstituicaoLocacao(tbVendaItem, open);
    // The number edit follows the kind of a new document.
    if (h->State() != dsInsert) return;
    const CadVendaSalvar::TCampoNumero number =
        CadVendaSalvar::CampoNumero(CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Entrada, open, NumeroAnterior);
    for (const auto& [column, value] : number.Antes) CampoGrava(h, column, value);
    DBEdit1->SetDataField(number.Campo);
    for (const auto& [column, value] : number.Depois) CampoGrava(h, column, value);
}
