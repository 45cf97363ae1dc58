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
#include "sales/CadVendaU.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

namespace R = CadVendaRules;

void SavNotice(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO")); }

void SavFocus(TControl* c)
{
    if (c->CanFocus()) c->SetFocus();
}

void SavErrorFile(const QString& text)
{
    try {
        const QDateTime now = QDateTime::currentDateTime();
        const QString name = QStringLiteral("c:\\rivurudi\\erros\\") +
                             FuncoesU::OnlyDigits(now.toString(QStringLiteral("dd/MM/yyyy"))) + QLatin1Char('-') +
                             FuncoesU::OnlyDigits(now.toString(QStringLiteral("hh:mm:ss"))) + QStringLiteral(".txt");
        rtl::SaveToFile(QStringList{text}, win::MapFileForWriting(name));
    } catch (...) {
        // The error file itself cannot be written: nowhere is left to tell.
    }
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

void TcadVendaF::btnSalvarClick(TObject*)
{
    if (!tbClientes->Active()) return;
    TDataSet* h = tbClientes;
    const QString business = RamoAtividade();
    TGravacao gravacao;
    // The total changed after the payment form was chosen.
    // A new document (also one a failed save left editing) has no payment form to lose.
    const bool inserting = h->State() == dsInsert || (h->State() == dsEdit && EstadoInsercao);
    if (business != QLatin1String("HOTEL") && HeaderEditing() && !inserting &&
        rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO")) != TotalBase) {
        CampoGrava(h, "FORMA_PAGAMENTO", QVariant());
        CampoGrava(h, "FORMAPGTO_CODIGO", QVariant());
    }
    const TSavSplash splash(CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida ? QStringLiteral("Salvando Venda!")
                                                                              : QStringLiteral("Salvando Compra!"));
    if (dadosF) dadosF->StockMode.clear();
    if (h->State() == dsBrowse) h->Edit();
    // The customer's flag, written with the document.
    if (qryListaClientes->Active() && !qryListaClientes->IsEmpty() &&
        CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida &&
        CampoTexto(qryListaClientes, "CLI_CLI_SN") != QLatin1String("S"))
        gravacao.ClienteMarcado = qryListaClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    // No payment-plan check here: its lookup shows no text of its own yet.
    SetActiveControl(nullptr);
    suiPageControl1->SetActivePageIndex(0);
    if (CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Entrada && CampoNumero(h, "TOTAL_LIQUIDO") <= 0) {
        SavNotice(QStringLiteral("Não é possível salvar uma compra com valor igual a zero(0,00)!"));
        return;
    }
    const QString cfop = CampoTexto(h, "COD_CFOP");
    const bool exitCfop =
        !cfop.isEmpty() && (cfop[0] == QLatin1Char('5') || cfop[0] == QLatin1Char('6') || cfop[0] == QLatin1Char('7'));
    // Written only when it changes: the direction's handlers lay the screen out again.
    if (CampoTexto(h, "ENTRADA_SAIDA") != (exitCfop ? R::Valor::Saida : R::Valor::Entrada))
        CampoGrava(h, "ENTRADA_SAIDA", exitCfop ? R::Valor::Saida : R::Valor::Entrada);
    const bool exit = exitCfop;
    if (!exit && NumeroDuplicado == QLatin1String("S")) {
        NumeroDuplicado.clear();
        return;
    }
    const bool onlyOne = dadosF && (dadosF->SaleOnlyRun || dadosF->PurchaseOnlyRun);
    if ((CampoNumero(h, "NOTA_TOT_RESTANTE") <= 0 && CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N") &&
         CampoTexto(h, "FORMA_PAGAMENTO") != QStringLiteral("NÃO GERAR COBRANÇA")) ||
        onlyOne) {
        CampoGrava(h, "FORMA_PAGAMENTO", QStringLiteral("NÃO GERAR COBRANÇA"));
        btnGerarParcelas->Click();
    }
    if (CompanyText("EXIGIRPLACA") == QLatin1String("S") && business == QStringLiteral("OFICINA MECÂNICA") && exit) {
        const bool plate = CampoTexto(h, "PLACA").isEmpty();
        if (plate || CampoTexto(h, "KM").isEmpty()) {
            SavNotice(plate ? QStringLiteral("Favor informar a placa!")
                            : QStringLiteral("Favor informar a kilometragem!"));
            suiPageControl1->SetActivePage(tsVeiculo);
            SavFocus(plate ? static_cast<TControl*>(edtPlaca) : edtKm);
            return;
        }
    }
    if (DBEdit1->Text().trimmed().isEmpty() && exit) {
        SavNotice(QStringLiteral("Favor informar o nº da venda!"));
        SavFocus(DBEdit1);
        return;
    }
    // A return paid as the customer's credit, written with the document.
    if (!pnlFiscalCompra->Visible() && !exit && rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO")) > TotalBase &&
        CampoTexto(h, "FORMA_PAGAMENTO") == QStringLiteral("CRÉDITO CLIENTE") &&
        !CampoTexto(h, "COD_CLIENTE").isEmpty()) {
        gravacao.ClienteCredito = CampoTexto(h, "COD_CLIENTE").toInt();
        gravacao.Credito = (rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO")) - TotalBase).ToDouble();
    }
    // Numbers another document took meanwhile.
    const bool kindChanged = CampoTexto(h, "BO_ORCAMENTO") != TipoAoEditar;
    if (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N")) {
        if (inserting || kindChanged) {
            const qint64 highest = CadVendaNumbers::HighestSaleNumber(
                *db_, CadVendaNumbers::BlockedRange(CompanyText("EMPRESA_BLOQNF1"), CompanyText("EMPRESA_BLOQNF2")));
            if (highest > 0 && highest == CampoTexto(h, "NF").toLongLong()) DefineOrcamento();
        }
    } else if (inserting || kindChanged) {
        const QVariant customer = !exit && !CampoTexto(h, "COD_CLIENTE").isEmpty()
                                      ? h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value()
                                      : QVariant();
        if (CadVendaNumbers::QuoteNumberTaken(*db_, h->FieldByName(QStringLiteral("NR_ORCAMENTO"))->Value(), customer,
                                              h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value()))
            DefineOrcamento();
    }
    SetActiveControl(nullptr);
    if (principalF) principalF->BaixaDaVenda = principalF->BaixaDaOS = false;
    Cancelando = false;
    if (!ModoCheckIn && edtCliente->Text().trimmed().isEmpty()) {
        SavNotice(principalF && principalF->PurchaseMode ? QStringLiteral("Favor escolher um fornecedor!")
                                                         : QStringLiteral("Favor escolher um cliente!"));
        SavFocus(edtCliente);
        return;
    }
    if (!CampoTexto(h, "COD_DEPARTAMENTO").isEmpty() && CampoNumero(h, "COD_DEPARTAMENTO") < 0) {
        SavNotice(QStringLiteral("Favor escolher um departamento!"));
        SavFocus(edtDepartamento);
        return;
    }
    // An altered sale: its old cash rows go when its total changed.
    if (AlterandoSalvo && tbParcelas->Active()) {
        tbParcelas->First();
        const QString before = rtl::FloatToStr(TotalBase.ToDouble());
        const QString now = rtl::FloatToStr(CampoNumero(h, "TOTAL_LIQUIDO") + CampoNumero(h, "VL_DEVOLVIDO"));
        if (before == now && CampoTexto(tbParcelas, "BO_RECEBIDA") == RecebidaBase) {
            if (tbVendaItem->Active() && tbVendaItem->RecordCount() == 1 && !tbParcelas->IsEmpty()) {
                for (tbParcelas->Last();; tbParcelas->Prior()) {
                    if (CampoTexto(tbParcelas, "DESCRICAO").isEmpty()) {
                        tbParcelas->Edit();
                        tbParcelas->Post();
                    }
                    if (tbParcelas->RecNo() <= 1) break;
                }
            }
        } else if (before != now) {
            BaixasPendentes = true;
            TotalBase = rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO"));
        }
        if (BaixasPendentes)
            gravacao.ApagarBaixas =
                SaleDocumentSave::HasSettlements(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
    }
    if (CadVendaMoneyRows::HasNoteExpenses(h) && CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N")) Rateio();
    if (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N") || business == QLatin1String("LOJA DE ROUPA")) {
        FechamentoRecusado = false;
        const TDataSetNotifyEvent scroll = h->AfterScroll;
        h->AfterScroll = nullptr;
        try {
            FechaVenda();
        } catch (...) {
            h->AfterScroll = scroll;
            throw;
        }
        h->AfterScroll = scroll;
        if (FechamentoRecusado) return;
    } else if (exit && tbParcelas->Active() && !tbParcelas->IsEmpty() && !(dadosF && dadosF->ModoEstadia) &&
               CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S") &&
               (tsReceber->TabVisible() || tsFormaPagamento->TabVisible()) &&
               CampoTexto(h, "FORMA_PAGAMENTO") != QStringLiteral("NÃO GERAR COBRANÇA") &&
               CampoTexto(h, "FORMA_PAGAMENTO") != QStringLiteral("CRÉDITO CLIENTE")) {
        const bool sumDiffers = edtFormaPgto->Visible() && lblSomaParcelas->Caption() != edtRestante->Text();
        if (sumDiffers || (CampoTexto(h, "FORMA_PAGAMENTO").isEmpty() && business != QStringLiteral("CAÇAMBAS"))) {
            SavNotice(QStringLiteral("Favor escolher uma forma de pagamento!"));
            suiPageControl1->SetActivePage(tsReceber);
            SavFocus(cbFormaPagamento);
            FechamentoRecusado = true;
            return;
        }
    }
    GravaVenda(gravacao);
}

// ---- Closing checks -------------------------------------------------------------------------------

void TcadVendaF::FechaVenda()
{
    TDataSet* h = tbClientes;
    auto refuse = [this](const QString& text, TControl* focus) {
        SavNotice(text);
        if (focus) SavFocus(focus);
        FechamentoRecusado = true;
    };
    if (!R::CfopHasDigits(CampoTexto(h, "COD_CFOP"))) return refuse(QStringLiteral("Favor informar um CFOP!"), edtCfop);
    if (CampoTexto(h, "COD_DEPARTAMENTO").isEmpty())
        return refuse(QStringLiteral("Favor informar o departamento!"), edtDepartamento);
    if (CampoTexto(h, "NOTA_GERAR_SPED") == QLatin1String("S") && pnlFiscalCompra->Visible() &&
        CampoTexto(h, "NOTA_MODELO").startsWith(QLatin1String("55")) &&
        !FuncoesU::IsValidAccessKey(FuncoesU::OnlyDigits(CampoTexto(h, "NOTA_CHAVE_NFE"))))
        return refuse(QStringLiteral("Favor informar a chave correta ao gerar SPED!"), edtChave);
    // The quick sale's payment.
    PreencheVendaRapida();
    // The instalments carry the header's customer; they are written with the document.
    const QVariant customer = h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    if (tbParcelas->Active())
        for (tbParcelas->First(); !tbParcelas->Eof(); tbParcelas->Next()) {
            TField* c = tbParcelas->FieldByName(QStringLiteral("COD_CLIENTE"));
            if (c->Value() == customer && c->IsNull() == customer.isNull()) continue;
            tbParcelas->Edit();
            CampoGrava(tbParcelas, "COD_CLIENTE", customer);
            tbParcelas->Post();
        }
    const QString form = CampoTexto(h, "FORMA_PAGAMENTO");
    const bool noCharge = form == QStringLiteral("NÃO GERAR COBRANÇA") || form == QStringLiteral("CRÉDITO CLIENTE");
    const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    const bool stay = dadosF && dadosF->ModoEstadia;
    if (CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida) {
        const bool rows = tbParcelas->Active() && !tbParcelas->IsEmpty();
        const bool given = rows && (lblSomaParcelas->Caption() == edtRestante->Text() || !edtFormaPgto->Visible()) &&
                           (!form.isEmpty() || RamoAtividade() == QStringLiteral("CAÇAMBAS"));
        if (!given && (tsReceber->TabVisible() || tsFormaPagamento->TabVisible()) && !noCharge && (!open || rows) &&
            !stay) {
            suiPageControl1->SetActivePage(tsReceber);
            return refuse(QStringLiteral("Favor escolher uma forma de pagamento!"), cbFormaPagamento);
        }
    } else if ((!tbPagar->Active() || tbPagar->IsEmpty()) && !noCharge && !open) {
        suiPageControl1->SetActivePage(tsReceber);
        return refuse(QStringLiteral("Favor escolher uma forma de pagamento!"), cbFormaPagamento);
    }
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
            const QString cause = QString::fromUtf8(e.what());
            SavErrorFile((saved.StockFailure ? QStringLiteral("ESTOQUE - ") : QStringLiteral("TcadVendaF - ")) +
                         cause.toUpper());
            QStringList texts = ShownErrorTexts(e);
            if (texts.isEmpty()) texts << cause;
            const QString reason = DatabaseCause(e);
            if (!reason.isEmpty() && !texts.last().contains(reason)) texts.last() += QLatin1Char('\n') + reason;
            for (const QString& text : texts) MessageDlg(text, mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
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
    // The success message.
    const bool nfeRun = dadosF && (dadosF->DocSaleNumber > 0 || dadosF->NfceSaleNumber > 0);
    if ((!hotel && business != QStringLiteral("CAÇAMBAS")) || open)
        if (!ModoReserva && !ModoCheckIn && !nfeRun) SavNotice(R::SaveSuccessText(open, exit, business));
    if (exit) tbClientesAfterScroll(h);
    for (TButton* b : {btnSalvar, btnFunrural, btnCancelar, btnRessomar}) b->SetEnabled(false);
    DesabilitaTodos();
    suiPageControl1->SetActivePageIndex(0);
    // A new purchase at once.
    if (!exit && business != QLatin1String("ESTACIONAMENTO") && !hotel && business != QStringLiteral("CAÇAMBAS") &&
        UserText("INCLUIR_VENDA") == QLatin1String("S") && CampoTexto(h, "DEVOLUCAO") != QLatin1String("S")) {
        btnNovo->SetEnabled(true);
        btnNovoClick(nullptr);
        return true;
    }
    // The check-in learns which stay it handed over was stored.
    if (ModoCheckIn && SalesScreens::CheckinStay().Active)
        SalesScreens::CheckinStay().Stored = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    if (ModoReserva || ModoCheckIn) {
        ModoReserva = false;
        if (principalF) principalF->ModoReserva = false;
        TimerClose->SetEnabled(true);
        return true;
    }
    auto ask = [](const QString& text) {
        return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                          {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
    };
    const bool rental = business == QStringLiteral("CAÇAMBAS") && !(principalF && principalF->PurchaseMode) &&
                        !(dadosF && dadosF->ModoEstadia) && CampoTexto(h, "NOTA_SONFE").isEmpty();
    if ((hotel && !open) || rental) {
        if (ask(hotel ? QStringLiteral("Deseja imprimir o checkout agora?")
                      : QStringLiteral("Deseja imprimir o fechamento agora?")))
            btnImpVenda->Click();
        const SalesScreens::TNfseService& nfse = SalesScreens::NfseService();
        const bool offered = OfertaNFSe || (nfse.Descricao && nfse.Envia);
        if (offered &&
            (CampoTexto(h, "NFSE_TRANSMITIDA").isEmpty() || CampoTexto(h, "NFSE_CANCELADA") == QLatin1String("SIM")) &&
            ask(QStringLiteral("Deseja fazer uma NFS-E?"))) {
            if (OfertaNFSe) OfertaNFSe();
            else GerarNFSe1Click(nullptr);
        }
        TimerClose->SetEnabled(true);
        return true;
    }
    if (hotel && open && ask(QStringLiteral("Deseja imprimir o check-in agora?"))) btnImpVenda->Click();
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
