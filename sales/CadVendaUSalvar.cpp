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
    TDataSet* h = tbClientes;
    CadVendaSalvar::TEntrada in;
    in.Ramo = RamoAtividade();
    in.Editando = HeaderEditing();
    in.Inserindo = inserting;
    in.EntradaSaida = CampoTexto(h, "ENTRADA_SAIDA");
    in.Cfop = CampoTexto(h, "COD_CFOP");
    in.Liquido = CampoNumero(h, "TOTAL_LIQUIDO");
    in.TotalBase = TotalBase;
    in.Restante = CampoNumero(h, "NOTA_TOT_RESTANTE");
    in.Orcamento = CampoTexto(h, "BO_ORCAMENTO");
    in.TipoAoEditar = TipoAoEditar;
    in.FormaPagamento = CampoTexto(h, "FORMA_PAGAMENTO");
    in.SoUmaOperacao = dadosF && (dadosF->SaleOnlyRun || dadosF->PurchaseOnlyRun);
    in.ExigePlaca = CompanyText("EXIGIRPLACA") == QLatin1String("S");
    in.Placa = CampoTexto(h, "PLACA");
    in.Km = CampoTexto(h, "KM");
    in.Numero = DBEdit1->Text();
    in.NumeroDuplicado = NumeroDuplicado == QLatin1String("S");
    in.FiscalCompra = pnlFiscalCompra->Visible();
    in.Cliente = CampoTexto(h, "COD_CLIENTE");
    in.ClienteDigitado = edtCliente->Text();
    in.CheckIn = ModoCheckIn;
    in.ModoCompra = principalF && principalF->PurchaseMode;
    in.Departamento = CampoTexto(h, "COD_DEPARTAMENTO");
    in.DepartamentoCodigo = CampoNumero(h, "COD_DEPARTAMENTO");
    in.DespesasNota = CadVendaMoneyRows::HasNoteExpenses(h);
    in.ListaCliente = qryListaClientes->Active() && !qryListaClientes->IsEmpty();
    in.ClienteMarcado = in.ListaCliente ? CampoTexto(qryListaClientes, "CLI_CLI_SN") : QString();
    in.AlterandoSalvo = AlterandoSalvo;
    in.ParcelasAtivas = tbParcelas->Active();
    in.GerarSped = CampoTexto(h, "NOTA_GERAR_SPED");
    in.Modelo = CampoTexto(h, "NOTA_MODELO");
    in.Chave = CampoTexto(h, "NOTA_CHAVE_NFE");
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
            case S::TPasso::NumeroVenda: {
                const qint64 highest = CadVendaNumbers::HighestSaleNumber(
                    *db_,
                    CadVendaNumbers::BlockedRange(CompanyText("EMPRESA_BLOQNF1"), CompanyText("EMPRESA_BLOQNF2")));
                if (highest > 0 && highest == CampoTexto(h, "NF").toLongLong()) DefineOrcamento();
                break;
            }
            case S::TPasso::NumeroOrcamento: {
                const bool exit = S::SaidaPeloCfop(CampoTexto(h, "COD_CFOP"));
                const QVariant customer = !exit && !CampoTexto(h, "COD_CLIENTE").isEmpty()
                                              ? h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value()
                                              : QVariant();
                if (CadVendaNumbers::QuoteNumberTaken(*db_, h->FieldByName(QStringLiteral("NR_ORCAMENTO"))->Value(),
                                                      customer, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()))
                    DefineOrcamento();
                break;
            }
            case S::TPasso::Reinicia:
                SetActiveControl(nullptr);
                if (principalF) principalF->BaixaDaVenda = principalF->BaixaDaOS = false;
                Cancelando = false;
                break;
            case S::TPasso::Alterada: {
                // An altered sale: its old cash rows go when its total changed.
                tbParcelas->First();
                const int lines = tbVendaItem->Active() ? tbVendaItem->RecordCount() : 0;
                switch (S::Alterada(TotalBase, CampoNumero(h, "TOTAL_LIQUIDO"), CampoNumero(h, "VL_DEVOLVIDO"),
                                    CampoTexto(tbParcelas, "BO_RECEBIDA") == RecebidaBase, lines,
                                    !tbParcelas->IsEmpty())) {
                case S::TAlterada::RepostaParcelas:
                    for (tbParcelas->Last();; tbParcelas->Prior()) {
                        if (CampoTexto(tbParcelas, "DESCRICAO").isEmpty()) {
                            tbParcelas->Edit();
                            tbParcelas->Post();
                        }
                        if (tbParcelas->RecNo() <= 1) break;
                    }
                    break;
                case S::TAlterada::BaixasPendentes:
                    BaixasPendentes = true;
                    TotalBase = rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO"));
                    break;
                case S::TAlterada::Nada: break;
                }
                if (BaixasPendentes)
                    gravacao.ApagarBaixas =
                        SaleDocumentSave::HasSettlements(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
                break;
            }
            case S::TPasso::Rateio: Rateio(); break;
            case S::TPasso::VendaRapida:
                // The quick sale's payment; the instalments carry the header's customer.
                PreencheVendaRapida();
                if (tbParcelas->Active())
                    for (tbParcelas->First(); !tbParcelas->Eof(); tbParcelas->Next()) {
                        TField* c = tbParcelas->FieldByName(QStringLiteral("COD_CLIENTE"));
                        const QVariant customer = h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
                        if (c->Value() == customer && c->IsNull() == customer.isNull()) continue;
                        tbParcelas->Edit();
                        CampoGrava(tbParcelas, "COD_CLIENTE", customer);
                        tbParcelas->Post();
                    }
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
        const TDataSetNotifyEvent scroll = h->AfterScroll;
        h->AfterScroll = nullptr;
        bool closed = false;
        try {
            closed = run(S::Fechamento);
        } catch (...) {
            h->AfterScroll = scroll;
            throw;
        }
        h->AfterScroll = scroll;
        if (!closed) return;
    } else if (!run(S::Orcamento)) {
        return;
    }
    GravaVenda(gravacao);
}

// ---- Second half: one transaction -----------------------------------------------------------------

bool TcadVendaF::GravaVenda(const TGravacao& gravacao)
{
    TDataSet* h = tbClientes;
    const QString business = RamoAtividade();
    const bool exit = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    const bool hotel = business == QLatin1String("HOTEL");
    const bool altered = AlterandoSalvo;
    // The header's status, numbers and date.
    NotaAtual = CampoTexto(h, "NOTA_FISCAL");
    const QString status = CampoTexto(h, "STATUS_NOTA");
    if (status != R::Valor::Pdv && status != R::Valor::Emitida) CampoGrava(h, "STATUS_NOTA", R::Valor::Venda);
    if (open && CampoTexto(h, "STATUS_NOTA") != R::Valor::Emitida) CampoGrava(h, "STATUS_NOTA", R::Valor::Orcamento);
    if (!CampoTexto(h, "NF_ENTRADA").isEmpty() && exit)
        CampoGrava(h, "NF", h->FieldByName(QStringLiteral("NF_ENTRADA"))->Value());
    Ocupado = false;
    if (!pnlFiscalCompra->Visible()) CampoGrava(h, "NF_ENTRADA", QVariant());
    if (TField* date = h->FindField(QStringLiteral("DT_VENDA"));
        date && !date->IsNull() && rtl::DateTimeToQDateTime(date->AsDateTime()).date() == QDate::currentDate())
        date->SetValue(QDateTime::currentDateTime());
    const bool stockControlled = CompanyText("NAOCONTROLAESTOQUE") != QLatin1String("S");
    const DadosEstoque::TStockRequest stock =
        CadVendaExclusaoRules::SaveStock(h, dadosF ? dadosF->qryEmpresa : nullptr, dadosF ? dadosF->UserCode : 0);

    const QString digitadoAntes = NumeroDigitado;
    const TDataSetNotifyEvent scroll = h->AfterScroll;
    // While the document is collected and written its details do not follow the header (a posted
    // header would read them again and lose what is cached), and the header itself is held in the
    // cache, so that a failed save leaves every change to be saved again.
    std::vector<std::pair<TTable*, TDataSource*>> links;
    for (TTable* t : {tbVendaItem, tbParcelas, tbPagar, tbFrete, tbPgtoNfe, tbRemovidoCondicional, tbOdontoGrama,
                      tbColunas, tbPecas}) {
        links.emplace_back(t, t->MasterSource());
        t->SetMasterSource(nullptr);
    }
    const bool headerCached = h->CachedUpdates();
    h->SetCachedUpdates(true);
    auto relink = [&] {
        for (auto& [t, source] : links) t->SetMasterSource(source);
    };

    SaleDocumentSave::TDocument in;
    const QVariant key = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    in.Document = key.toInt();
    const R::TDocumentState state = R::TDocumentState::FromRow(*h);
    in.NumberSource =
        R::DefinitiveNumberSource(state, h->State() == dsInsert || EstadoInsercao,
                                  CampoTexto(h, "BO_LOCACAO") == QLatin1String("S"), !NumeroDigitado.isEmpty());
    in.NumberColumn = DBEdit1->DataField().isEmpty() ? QStringLiteral("NF") : DBEdit1->DataField();
    in.DrawnNumber = NumeroSorteadoDe == in.Document ? NumeroSorteado : 0;
    in.Exit = exit;
    in.Altered = altered;
    in.Hotel = hotel;
    if (!AlterandoSalvo && (hotel || business == QStringLiteral("CAÇAMBAS"))) in.Rooms = open;
    in.FiscalQuantities = !exit && CampoTexto(h, "NOTA_GERAR_SPED") == QLatin1String("S");
    in.StockControlled = stockControlled;
    in.Stock = stock;
    in.UserCode = dadosF ? dadosF->UserCode : 0;
    in.Reservation = ModoReserva ? ReservaCodigo : -1;
    // The header as it will be stored: the stay summary, then its post into the cache (the save
    // draws the number, so the post does not).
    if (h->State() == dsBrowse) {
        const TDataSetNotifyEvent afterEdit = h->AfterEdit;
        h->AfterEdit = nullptr;
        h->Edit();
        h->AfterEdit = afterEdit;
    }
    if (hotel) {
        TcadVendaBusy busy(Ocupado);
        Resumo();
    }
    NumeroDigitado = QStringLiteral("S");
    const TDataSetNotifyEvent afterPost = h->AfterPost;
    h->AfterScroll = nullptr;
    h->AfterPost = nullptr;
    try {
        h->Post();
    } catch (...) {
        h->AfterPost = afterPost;
        h->AfterScroll = scroll;
        NumeroDigitado = digitadoAntes;
        relink();
        throw;
    }
    h->AfterPost = afterPost;
    h->AfterScroll = scroll;
    // The instalments and payables as they stand, with the header's customer.
    for (TDataSet* money : std::initializer_list<TDataSet*>{tbParcelas, tbPagar})
        if (money->Active() && money->State() != dsBrowse) money->Post();
    ClienteNasParcelas();
    in.Money.Receivables = SaleDocumentMoney::Receivables(tbParcelas->Active() ? tbParcelas->PendingChanges()
                                                                               : std::vector<TPendingChange>());
    in.Money.Payables =
        SaleDocumentMoney::Payables(tbPagar->Active() ? tbPagar->PendingChanges() : std::vector<TPendingChange>());
    in.Money.PayablesHeld = tbPagar->Active() && !tbPagar->IsEmpty();
    in.Money.EntryNumber = h->FieldByName(QStringLiteral("NF_ENTRADA"))->Value();
    // The header's row and change.
    for (int i = 0; i < h->FieldCount(); ++i)
        if (TField* f = h->Fields(i); f->FieldKind() == fkData) in.HeaderRow.append({f->FieldName(), f->Value()});
    if (std::vector<TPendingChange> header = h->PendingChanges(); !header.empty()) in.Header = header.front();
    // Every cached detail but the money rows, in the order they are written.
    const bool clothing = business == QLatin1String("LOJA DE ROUPA");
    std::vector<std::pair<TDataSet*, QString>> details{{tbVendaItem, QStringLiteral("VENDAITEM")}};
    if (tbVendaitemCompl->Active() && !tbVendaitemCompl->IsEmpty())
        details.emplace_back(tbVendaitemCompl, QStringLiteral("CAD_VENDAITEMCOMPL"));
    details.emplace_back(tbFrete, QStringLiteral("CAD_FRETE"));
    if (tbOdontoGrama->Active()) details.emplace_back(tbOdontoGrama, QStringLiteral("CAD_ODONTOGRAMA"));
    if (clothing && exit) details.emplace_back(tbRemovidoCondicional, QStringLiteral("VENDAITEM"));
    if (tsFormaPagamento->TabVisible()) details.emplace_back(tbPgtoNfe, QStringLiteral("CAD_FORMAPGTONFE"));
    if (business == QLatin1String("LAVANDERIA") && tbPecas->Active() && tbPecas->UpdatesPending())
        details.emplace_back(tbPecas, QStringLiteral("CAD_ROUPAS"));
    details.emplace_back(tbDevolucao, QStringLiteral("CAD_NFREF"));
    details.emplace_back(tbTransporte, QStringLiteral("CAD_CTE"));
    details.emplace_back(tbMDFe, QStringLiteral("CAD_MDFE"));
    if (tbColunas->Active()) details.emplace_back(tbColunas, QStringLiteral("CAD_COLUNAS"));
    std::vector<TDataSet*> written;
    for (auto& [s, table] : details) {
        if (!s->Active()) continue;
        if (s->State() != dsBrowse) s->Post();
        if (!s->CachedUpdates() || !s->UpdatesPending()) continue;
        in.Details.push_back({table, s->PendingChanges()});
        written.push_back(s);
    }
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
        if (h->State() == dsBrowse) {
            const TDataSetNotifyEvent afterEdit = h->AfterEdit;
            h->AfterEdit = nullptr;
            h->Edit();
            h->AfterEdit = afterEdit;
        }
        relink();
        // The message of the failure, then its cause in words the user reads; the whole text goes
        // to the error file.
        try {
            std::rethrow_exception(saved.Failure);
        } catch (const std::exception& e) {
            const CadVendaSalvar::TFalha falha = CadVendaSalvar::Falha(QString::fromUtf8(e.what()), saved.StockFailure,
                                                                       ShownErrorTexts(e), DatabaseCause(e));
            ArquivoErro(falha.Arquivo);
            for (const QString& text : falha.Mensagens) MessageDlg(text, mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
        }
        return false;
    }
    // Everything is stored now: the rows forget their changes and show what the save set.
    for (TDataSet* s : written) s->CommitUpdates();
    for (TDataSet* money : std::initializer_list<TDataSet*>{tbParcelas, tbPagar})
        if (money->Active()) money->CommitUpdates();
    h->CommitUpdates();
    for (const auto& [column, value] : saved.Stored)
        if (TField* f = h->FindField(column)) h->SetStoredValue(f, value);
    // An exit's rows are read again with the header below; an entry's queries are refreshed here.
    if (!exit)
        for (TQuery* q : {tbDevolucao, tbTransporte, tbMDFe})
            if (q->Active() && std::find(written.begin(), written.end(), q) != written.end()) q->Refresh();
    h->SetCachedUpdates(headerCached);
    NumeroSorteadoDe = 0;
    NumeroSorteado = 0;
    // The header's filter follows the saved key now that nothing is pending.
    tbClientesAfterPost(h);
    relink();
    NumeroDigitado = digitadoAntes;
    // After the commit: other stations' pending stock rows, which cannot fail the save.
    if (stockControlled) {
        try {
            DadosEstoque::Replay(*db_);
        } catch (const std::exception&) {
            // The pending rows stay for the next replay (above).
        }
    }
    if (ModoReserva) ReservaCodigo = -1;
    // The first instalment already due is settled at once, on the stored row.
    BaixaImediata();
    if (cashDeleted) SavNotice(QStringLiteral("Atenção, a antiga baixa no caixa foi extornada!"));
    BaixasPendentes = false;
    if (gravacao.ClienteCredito > 0) {
        const double credit =
            db_->QueryValue(QStringLiteral("select clientes.cli_credito from clientes where clientes.cod_cliente=?"),
                            {gravacao.ClienteCredito})
                .toDouble();
        SavNotice(QStringLiteral("Foi adicionado ") + rtl::FormatFloat(QStringLiteral("######0.00"), gravacao.Credito) +
                  QStringLiteral(" ao crédito do cliente!\rCrédito atual: ") +
                  rtl::FormatFloat(QStringLiteral("######0.00"), credit));
        TotalBase = rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO"));
    }
    // The imported supplier XML, renamed in its own folder.
    if (!XmlImportado.isEmpty()) {
        CadVendaImporta::MarcaImportado(XmlImportado);
        XmlImportado.clear();
    }
    CadVendaSalvar::TDepois after;
    after.Ramo = business;
    after.Saida = exit;
    after.Aberto = open;
    after.Reserva = ModoReserva;
    after.CheckIn = ModoCheckIn;
    after.EmissaoFiscal = dadosF && (dadosF->DocSaleNumber > 0 || dadosF->NfceSaleNumber > 0);
    after.IncluirVenda = UserText("INCLUIR_VENDA") == QLatin1String("S");
    after.Devolucao = CampoTexto(h, "DEVOLUCAO") == QLatin1String("S");
    after.ModoCompra = principalF && principalF->PurchaseMode;
    after.Estadia = dadosF && dadosF->ModoEstadia;
    after.SemNfe = !CampoTexto(h, "NOTA_SONFE").isEmpty();
    after.NfseOferecida = OfertaNFSe || (SalesScreens::NfseService().Descricao && SalesScreens::NfseService().Envia);
    after.NfsePendente =
        CampoTexto(h, "NFSE_TRANSMITIDA").isEmpty() || CampoTexto(h, "NFSE_CANCELADA") == QLatin1String("SIM");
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
    if (RamoAtividade() == QStringLiteral("CAÇAMBAS") && dadosF && dadosF->ModoEstadia && tbVendaItem->Active() &&
        !tbVendaItem->IsEmpty()) {
        for (tbVendaItem->Last();; tbVendaItem->Prior()) {
            tbVendaItem->Edit();
            CampoGravaTodos(tbVendaItem,
                            CadVendaItemDados::SubstituicaoLocacao(open, CampoNumero(tbVendaItem, "VL_VENDIDO")));
            tbVendaItem->Post();
            if (tbVendaItem->RecNo() <= 1) break;
        }
    }
    // The number edit follows the kind of a new document.
    if (h->State() != dsInsert) return;
    if (CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Entrada) {
        CampoGrava(h, "NF", QVariant());
        DBEdit1->SetDataField(QStringLiteral("NF_ENTRADA"));
        return;
    }
    CampoGrava(h, "NF_ENTRADA", QVariant());
    if (open) {
        DBEdit1->SetDataField(QStringLiteral("NR_ORCAMENTO"));
        CampoGrava(h, "NF", QVariant());
        CampoGrava(h, "TEMP", QVariant());
    } else {
        DBEdit1->SetDataField(QStringLiteral("NF"));
    }
    if (NumeroAnterior > 0) CampoGrava(h, "NF", NumeroAnterior);
}
