// The tab "Receber": the payment-form combo and its effects by form, the payment plan, "&Gerar
// Parcelas" (the refusals, the rows of a sale or a purchase, the weekend questions, the blocked
// customer and the credit check), the manual changes of due dates and values, and what every
// insert and post of a receivable or payable row does. Every row stays in its dataset's cache
// until the document is saved, card rows included, so that a refusal leaves nothing stored.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaParcelasRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

#include <cmath>

namespace {

namespace L = CadVendaLeituras;
namespace P = CadVendaParcelasRules;
namespace R = CadVendaRules;

const char* const kNaoGerar = "NÃO GERAR COBRANÇA";
const char* const kCredito = "CRÉDITO CLIENTE";

QString ParText(const char* utf8) { return QString::fromUtf8(utf8); }

void ParNotice(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("ATENÇÃO")); }

bool ParAsk(const QString& text)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) == mrYes;
}

void ParFocus(TControl* c)
{
    if (c && c->CanFocus()) c->SetFocus();
}

QDate ParDate(const TDataSet* s, const char* column)
{
    TField* f = s && s->Active() ? s->FindField(QLatin1String(column)) : nullptr;
    if (!f || f->IsNull()) return QDate();
    return rtl::DateTimeToQDateTime(f->AsDateTime()).date();
}

QVariant ParDay(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

QString ParMoney(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }

// The button comes back on every way out of the generation.
// The button is disabled while its work runs. Enabled again, it takes back the focus that the
// work took from every control, so that the next key (F4 to save) still reaches the screen.
class TParButtonBack {
public:
    explicit TParButtonBack(TButton* b) : b_(b) { b_->SetEnabled(false); }
    ~TParButtonBack()
    {
        b_->SetEnabled(true);
        if (!b_->window()->focusWidget() && b_->CanFocus()) b_->SetFocus();
    }
    TParButtonBack(const TParButtonBack&) = delete;
    TParButtonBack& operator=(const TParButtonBack&) = delete;

private:
    TButton* b_;
};

// Every row of a dataset, its filter lifted for the walk.
template <typename F> void ParEveryRow(TDataSet* s, F&& f)
{
    if (!s->Active()) return;
    const bool filtered = s->Filtered();
    s->SetFiltered(false);
    try {
        f();
    } catch (...) {
        s->SetFiltered(filtered);
        throw;
    }
    s->SetFiltered(filtered);
}

// Every row, or the hidden rows (STATUS "OCULTA"), deleted from the cache, the filter lifted.
void ParDropAll(TDataSet* rows)
{
    ParEveryRow(rows, [rows] {
        while (!rows->IsEmpty()) rows->Delete();
    });
}

void ParDropHidden(TDataSet* rows)
{
    ParEveryRow(rows, [rows] {
        for (rows->First(); !rows->Eof();) {
            if (CampoTexto(rows, "STATUS") == QLatin1String("OCULTA")) rows->Delete();
            else rows->Next();
        }
    });
}

// The header's values every generated row repeats.
CadVendaParcelasRules::TRowHeader ParRowHeader(TDataSet* h, const char* number, int nrParcelas)
{
    CadVendaParcelasRules::TRowHeader head;
    head.NrParcelas = nrParcelas;
    head.Department = h->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->Value();
    head.Customer = h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    head.Document = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    head.Number = h->FieldByName(QLatin1String(number))->Value();
    head.DocDate = h->FieldByName(QStringLiteral("DT_VENDA"))->Value();
    return head;
}

void ParAppendRow(TDataSet* rows, const CadVendaParcelasRules::TRowValues& v)
{
    rows->Append();
    for (const auto& [column, value] : v.Columns) CampoGrava(rows, column, value);
    for (const auto& [column, value] : v.Money) CampoGravaMoeda(rows, column, value);
    rows->Post();
}

// The members over the controls of the tab's form file.
const vcl::TFieldEntry<TcadVendaF> kParcelasFields[] = {
    VCL_FIELD(TcadVendaF, edtNrParcelas),         VCL_FIELD(TcadVendaF, edtVlEntrada),
    VCL_FIELD(TcadVendaF, chkPrimeiraAVista),     VCL_FIELD(TcadVendaF, edtDiasVencimento),
    VCL_FIELD(TcadVendaF, edtDt1Vencimento),      VCL_FIELD(TcadVendaF, chkBoleto),
    VCL_FIELD(TcadVendaF, chkDeposito),           VCL_FIELD(TcadVendaF, btnSalvarAlteracoes),
    VCL_FIELD(TcadVendaF, btnCancelarAlteracoes), VCL_FIELD(TcadVendaF, lblValorParcela),
};

} // namespace

// ---- Controls -------------------------------------------------------------------------------------

void TcadVendaF::CreateParcelasControls()
{
    vcl::LoadFormFile(this, tsReceber->Widget(), QStringLiteral(":/forms/sales/CadVendaUParcelas.dfm"));
    vcl::BindFields<TcadVendaF>(*this, kParcelasFields);
    for (const auto& c : std::initializer_list<std::pair<const char*, const char*>>{{"PARCELA", "Parcela"},
                                                                                    {"DT_VENCIMENTO", "Vencimento"},
                                                                                    {"VL_PARCELA", "Valor"},
                                                                                    {"DESCRICAO", "Descrição"},
                                                                                    {"BO_RECEBIDA", "Recebida"}})
        gridParcelas->AddColumn(QLatin1String(c.first), QString::fromUtf8(c.second));
    for (const auto& c : std::initializer_list<std::pair<const char*, const char*>>{
             {"NR_PARCELA", "Parcela"}, {"DT_VENCIMENTO", "Vencimento"}, {"VLR_PARCELA", "Valor"}})
        gridPagar->AddColumn(QLatin1String(c.first), QString::fromUtf8(c.second));
}

void TcadVendaF::WireParcelas()
{
    cbFormaPagamento->OnChange = [this](TObject* s) { cbFormaPagamentoChange(s); };
    cbFormaPagamento->OnExit = [this](TObject* s) { cbFormaPagamentoExit(s); };
    cbFormaPagamento->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { cbFormaPagamentoKeyDown(s, k, sh); };
    btnGerarParcelas->OnClick = [this](TObject* s) { btnGerarParcelasClick(s); };
    btnAlterarVencValores->OnClick = [this](TObject* s) { btnAlterarVencValoresClick(s); };
    btnSalvarAlteracoes->OnClick = [this](TObject* s) { btnSalvarAlteracoesClick(s); };
    btnCancelarAlteracoes->OnClick = [this](TObject* s) { btnCancelarAlteracoesClick(s); };
    btnCalcularAntecipacao->OnClick = [this](TObject* s) { btnCalcularAntecipacaoClick(s); };
    tbParcelas->BeforeInsert = [this](TDataSet* d) { tbParcelasBeforeInsert(d); };
    tbParcelas->AfterInsert = [this](TDataSet* d) { tbParcelasAfterInsert(d); };
    tbParcelas->BeforePost = [this](TDataSet* d) { tbParcelasBeforePost(d); };
    tbParcelas->AfterPost = [this](TDataSet* d) { tbParcelasAfterPost(d); };
    tbPagar->AfterInsert = [this](TDataSet* d) { tbPagarAfterInsert(d); };
    tbPagar->BeforePost = [this](TDataSet* d) { tbPagarBeforePost(d); };
    tbPagar->AfterScroll = [this](TDataSet* d) { tbPagarAfterScroll(d); };
    // Count, entry, days: a changed figure drops the rows made from the old ones.
    for (TDBEdit* e : {edtNrParcelas, edtVlEntrada, edtDiasVencimento}) {
        e->OnChange = [this](TObject*) {
            if (!Ocupado && !GerandoParcelas && HeaderEditing() && !IniciandoEdicao) ApagaParcelas();
        };
    }
    edtVlEntrada->OnExit = [this](TObject*) {
        if (!HeaderEditing()) return;
        TDataSet* h = tbClientes;
        if (CampoTexto(h, "VL_ENTRADA").isEmpty()) CampoGravaNumero(h, "VL_ENTRADA", 0);
        if (CampoNumero(h, "VL_ENTRADA") > 0 && CampoNumero(h, "NR_PARCELAS") == 1) CampoGrava(h, "NR_PARCELAS", 2);
    };
    edtDt1Vencimento->OnExit = [this](TObject*) {
        if (!HeaderEditing()) return;
        const QDate first = ParDate(tbClientes, "DT_1VENCIMENTO"), doc = ParDate(tbClientes, "DT_VENDA");
        if (first.isValid() && doc.isValid()) CampoGrava(tbClientes, "DIAS_VENCIMENTO", int(doc.daysTo(first)));
    };
    edtDiasVencimento->OnExit = [this](TObject*) {
        if (!HeaderEditing()) return;
        CampoGrava(tbClientes, "DT_1VENCIMENTO",
                   ParDay(QDate::currentDate().addDays(CampoTexto(tbClientes, "DIAS_VENCIMENTO").toInt())));
    };
    gridParcelas->OnDrawColumnCell = [this](TObject*, const TRect& rect, int c, TColumn* col, TGridDrawState st) {
        if (TCanvas* canvas = gridParcelas->Canvas(); canvas && tbParcelas->Active() && !tbParcelas->IsEmpty())
            canvas->Font().SetColor(TColor(P::RowColour(CampoTexto(tbParcelas, "BO_RECEBIDA") == QLatin1String("S"),
                                                        ParDate(tbParcelas, "DT_VENCIMENTO"), QDate::currentDate())));
        gridParcelas->DefaultDrawColumnCell(rect, c, col, st);
    };
    gridParcelas->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_DELETE || !HeaderEditing() || !tbParcelas->Active() || tbParcelas->IsEmpty()) return;
        key = 0;
        if (ParAsk(QStringLiteral("Tem certeza que deseja excluir os itens selecionados? "))) tbParcelas->Delete();
    };
    edtFormaPgto->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) EscolhePlano();
    };
    edtFormaPgto->OnClick = [this](TObject*) { edtFormaPgto->SelectAll(); };
    rbFixas->OnClick = [this](TObject*) {
        for (TControl* c : std::initializer_list<TControl*>{edtFormaPgto, lblFormaPgto}) c->SetVisible(true);
        ParFocus(edtFormaPgto);
    };
    rbOutras->OnClick = [this](TObject*) {
        for (TControl* c : std::initializer_list<TControl*>{edtFormaPgto, lblFormaPgto}) c->SetVisible(false);
        ParFocus(cbFormaPagamento);
    };
    // The money figures the tab compares as displayed texts.
    const auto afterOpen = tbClientes->AfterOpen;
    tbClientes->AfterOpen = [afterOpen](TDataSet* d) {
        if (afterOpen) afterOpen(d);
        for (const char* name : {"NOTA_TOT_RESTANTE", "TOTAL_LIQUIDO", "TOTAL_BRUTO", "VL_ENTRADA"})
            if (TField* f = d->FindField(QLatin1String(name))) {
                f->DisplayFormat = QStringLiteral("###,###,##0.00");
                f->EditFormat = QStringLiteral("########0.00");
            }
    };
    // The combo follows the document's payment form.
    const auto dataChange = dsClientes->OnDataChange;
    dsClientes->OnDataChange = [this, dataChange](TDataSource* s, TField* f) {
        if (dataChange) dataChange(s, f);
        if (!f || f->FieldName().compare(QLatin1String("FORMA_PAGAMENTO"), Qt::CaseInsensitive) == 0) {
            const QString form = CampoTexto(tbClientes, "FORMA_PAGAMENTO");
            if (cbFormaPagamento->Text() != form) {
                const int index = cbFormaPagamento->Items().IndexOf(form);
                if (index >= 0) cbFormaPagamento->SetItemIndex(index);
                else cbFormaPagamento->SetItemIndex(-1);
            }
        }
    };
}

// ---- Rows -----------------------------------------------------------------------------------------

void TcadVendaF::ApagaParcelas(bool payables)
{
    if (tbParcelas->Active())
        while (!tbParcelas->IsEmpty()) tbParcelas->Delete();
    if (payables && tbPagar->Active() && !CampoTexto(tbClientes, "NOTA_FISCAL").isEmpty())
        while (!tbPagar->IsEmpty()) tbPagar->Delete();
}

void TcadVendaF::SomaParcelas()
{
    rtl::Currency sum;
    TDataSet* rows =
        CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada ? static_cast<TDataSet*>(tbPagar) : tbParcelas;
    const char* column = rows == tbPagar ? "VLR_PARCELA" : "VL_PARCELA";
    if (rows->Active())
        for (rows->First(); !rows->Eof(); rows->Next()) sum += CampoMoeda(rows, column);
    lblSomaParcelas->SetCaption(ParMoney(sum));
}

void TcadVendaF::tbParcelasBeforeInsert(TDataSet*)
{
    // No row is appended from the grid.
    if (gridParcelas->Focused()) throw rtl::EAbort();
}

void TcadVendaF::tbParcelasAfterInsert(TDataSet* d)
{
    CampoGrava(d, "REC_CODIGO", QVariant::fromValue(db_->GenId(QStringLiteral("GEN_RECEBER_ID"))));
    CampoGrava(d, "NOTA_FISCAL", tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
    // A row carries the header's customer from the start (the closing would copy it anyway).
    CampoGrava(d, "COD_CLIENTE", tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
    const QString station = CampoTexto(tbClientes, "ECF_CODIGO");
    const QString logged = dadosF ? CampoTexto(dadosF->qryECF, "ECF_CODIGO") : QString();
    if (!station.isEmpty()) CampoGrava(d, "ECF_CODIGO", station.toInt());
    else if (!logged.isEmpty()) CampoGrava(d, "ECF_CODIGO", logged.toInt());
}

void TcadVendaF::tbParcelasBeforePost(TDataSet* d)
{
    TDataSet* h = tbClientes;
    // a.
    if (CampoNumero(h, "VL_ENTRADA") > 0 && CampoTexto(d, "PARCELA").isEmpty()) CampoGrava(d, "PARCELA", 1);
    // b.
    if (!CampoTexto(d, "DT_VENCIMENTO").isEmpty())
        CampoGrava(d, "DT_PROGRAMACAO", d->FieldByName(QStringLiteral("DT_VENCIMENTO"))->Value());
    // c.-e.
    const bool card = CampoNumero(d, "NR_CARTAO") > 0;
    QString service;
    if (!card && tbVendaItem->Active() && !tbVendaItem->IsEmpty()) {
        tbVendaItem->First();
        service = CampoTexto(tbVendaItem, "SERVICO");
    }
    const bool barter = CampoTexto(h, "FORMA_PAGAMENTO") == QLatin1String("PERMUTA");
    if (barter) CampoGrava(d, "DT_PGTO", d->FieldByName(QStringLiteral("DT_VENCIMENTO"))->Value());
    CampoGrava(d, "DESCRICAO",
               P::ReceivableDescription(card, CampoNumero(h, "ECF_CODIGO"), service, barter,
                                        CampoTexto(h, "DEPOSITO") == QLatin1String("S")));
}

void TcadVendaF::tbParcelasAfterPost(TDataSet* d)
{
    if (GerandoParcelas || Ocupado) return;
    const int posted = CampoTexto(d, "PARCELA").toInt();
    std::vector<rtl::Currency> values;
    for (d->First(); !d->Eof(); d->Next()) values.push_back(CampoMoeda(d, "VL_PARCELA"));
    rtl::Currency sum;
    for (rtl::Currency v : values) sum += v;
    lblSomaParcelas->SetCaption(ParMoney(sum));
    // Balanced against the net amount the tab shows (none before a plan is shown).
    const QString net = FuncoesU::NumericChars(lblValorLiquido->Caption());
    const rtl::Currency last =
        net.isEmpty() ? rtl::Currency() : P::BalancedLastValue(values, rtl::StrToCurrDef(net, rtl::Currency()));
    if (!net.isEmpty() && !values.empty() && last != values.back()) {
        // The last row takes the difference; its own post finds the sums equal.
        d->Last();
        d->Edit();
        CampoGravaMoeda(d, "VL_PARCELA", last);
        d->Post();
    }
    if (d->Active() && !d->IsEmpty()) d->Locate(QStringLiteral("PARCELA"), posted, {});
}

void TcadVendaF::tbPagarAfterInsert(TDataSet* d)
{
    if (CampoTexto(d, "CD_CONTASPAGAR").isEmpty())
        CampoGrava(d, "CD_CONTASPAGAR", QVariant::fromValue(db_->GenId(QStringLiteral("GEN_PARCELASPAGAR_ID"))));
}

void TcadVendaF::tbPagarAfterScroll(TDataSet* d)
{
    if (!d->Active() || d->State() != dsBrowse) return;
    if (d->IsEmpty()) {
        FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
        return;
    }
    const bool byDocument = !CampoTexto(d, "NOTA_FISCAL").isEmpty() && CampoTexto(d, "CD_CONTASPAGAR").isEmpty();
    const auto chosen = L::EscolhasPagar(
        *db_, byDocument,
        d->FieldByName(byDocument ? QStringLiteral("NOTA_FISCAL") : QStringLiteral("CD_CONTASPAGAR"))->Value(),
        d->FieldByName(QStringLiteral("NR_PARCELA"))->Value());
    // A row only in the cache is not found: the panel keeps what was chosen for the new rows.
    if (!chosen) return;
    auto show = [this](TEdit* picker, int& code, const L::TEscolha& e) {
        code = e.Code;
        SetPickerText(picker, e.Text);
    };
    show(FlatEdit20, FuncionarioEscolhido, chosen->Funcionario);
    show(FlatEdit7, GrupoEscolhido, chosen->Grupo);
    show(FlatEdit22, VeiculoEscolhido, chosen->Veiculo);
    show(FlatEdit8, DepartamentoEscolhido, chosen->Departamento);
}

void TcadVendaF::tbPagarBeforePost(TDataSet* d)
{
    const std::pair<int, const char*> chosen[] = {{FuncionarioEscolhido, "COD_FUNCIONARIO"},
                                                  {GrupoEscolhido, "COD_SETOR"},
                                                  {DepartamentoEscolhido, "COD_DEPARTAMENTO"},
                                                  {VeiculoEscolhido, "VEIC_CODIGO"}};
    for (const auto& [code, column] : chosen)
        if (code >= 0) CampoGrava(d, column, code);
    const QString company = dadosF ? CampoTexto(dadosF->qryEmpresa, "COD_EMPRESA") : QString();
    if (!company.isEmpty()) CampoGrava(d, "CD_EMPRESA", company.toInt());
    CampoGrava(d, "MOEDA_ID", 1);
}

// ---- The payment form -----------------------------------------------------------------------------

void TcadVendaF::cbFormaPagamentoChange(TObject*)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const QString form = cbFormaPagamento->Text();
    const bool changing = AlterandoSalvo || ModoAlteracao;
    CampoGrava(h, "FORMA_PAGAMENTO", form.isEmpty() ? QVariant() : QVariant(form));
    for (TButton* b : {btnAlterarVencValores, btnSalvarAlteracoes, btnCancelarAlteracoes}) b->SetEnabled(false);
    const bool purchase = principalF && principalF->PurchaseMode;
    if (edtCliente->Text().trimmed().isEmpty()) {
        ParNotice(purchase ? QStringLiteral("Favor escolher um fornecedor!")
                           : QStringLiteral("Favor escolher um cliente!"));
        if (!changing) {
            CampoGrava(h, "FORMA_PAGAMENTO", QVariant());
            CampoGrava(h, "FORMAPGTO_CODIGO", QVariant());
        }
        ParFocus(edtCliente);
        return;
    }
    CampoGrava(h, "VENDA_FINAN_CODIGO", QVariant());
    const bool sale = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    auto edits = [this](bool on) {
        for (TControl* c : std::initializer_list<TControl*>{edtNrParcelas, edtVlEntrada, chkPrimeiraAVista,
                                                            edtDiasVencimento, edtDt1Vencimento})
            c->SetEnabled(on);
        btnGerarParcelas->SetEnabled(on);
        for (TLabel* l : lblParcelas) l->Font().SetColor(on ? clWindowText : clBlue);
    };
    auto zeroDisplays = [this] {
        lblValorVenda->SetCaption(QStringLiteral("0,00"));
        lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
    };
    const QDate today = QDate::currentDate();
    const QDate docDate = ParDate(h, "DT_VENDA").isValid() ? ParDate(h, "DT_VENDA") : today;
    if (form == ParText(kNaoGerar) || form == ParText(kCredito)) {
        if (form == ParText(kNaoGerar)) {
            ApagaParcelas();
            zeroDisplays();
        } else if (sale) {
            ParNotice(QStringLiteral("Apenas na devolução você poderá adicionar um crédito ao cliente!"));
            if (!changing) {
                CampoGrava(h, "FORMA_PAGAMENTO", QVariant());
                CampoGrava(h, "FORMAPGTO_CODIGO", QVariant());
                cbFormaPagamento->SetItemIndex(-1);
            }
            ParFocus(edtCliente);
        }
        if (sale) ParDropHidden(tbParcelas);
        if (tbPagar->Active())
            while (!tbPagar->IsEmpty()) tbPagar->Delete();
        btnGerarParcelas->SetEnabled(false);
        return;
    }
    auto single = [&](const QDate& firstDue) {
        edits(false);
        ApagaParcelas();
        CampoGrava(h, "NR_PARCELAS", 1);
        CampoGrava(h, "DIAS_VENCIMENTO", 0);
        CampoGravaNumero(h, "VL_ENTRADA", 0);
        CampoGrava(h, "DT_1VENCIMENTO", ParDay(firstDue));
        btnAlterarVencValores->SetEnabled(true);
        btnGerarParcelasClick(nullptr);
    };
    if (form == QLatin1String("OUTRO")) {
        edits(true);
        CampoGrava(h, "DIAS_VENCIMENTO", 30);
        CampoGrava(h, "DT_1VENCIMENTO", ParDay(today.addDays(30)));
        ApagaParcelas();
        zeroDisplays();
        btnAlterarVencValores->SetEnabled(false);
        ParFocus(edtNrParcelas);
    } else if (const std::optional<QDate> due =
                   P::SingleRowDue(form, RamoAtividade() == QLatin1String("LAVANDERIA"), ParDate(h, "VALIDADE_ORC"),
                                   today, docDate, ParDate(h, "DT_1VENCIMENTO"))) {
        single(*due);
        if ((form == ParText("À VISTA") || form == QLatin1String("CHEQUE")) && !edtDepartamento->Focused())
            ParFocus(cbFormaPagamento);
    }
}

void TcadVendaF::cbFormaPagamentoExit(TObject*)
{
    if (!HeaderEditing() || cbFormaPagamento->Text() != ParText(kNaoGerar)) return;
    const QString cfop = CampoTexto(tbClientes, "COD_CFOP");
    if (!R::CfopHasDigits(cfop)) return;
    const QString charging = L::CfopFinanceiro(*db_, cfop);
    if ((charging == QLatin1String("S") || charging.isEmpty()) &&
        UserText("VENDA_SEM_FINANCEIRO") == QLatin1String("N")) {
        cbFormaPagamento->SetItemIndex(-1);
        CampoGrava(tbClientes, "FORMA_PAGAMENTO", QVariant());
        ParNotice(QStringLiteral("Você não tem permissões fazer venda sem cobrança!"));
    }
}

void TcadVendaF::cbFormaPagamentoKeyDown(TObject*, Word& key, TShiftState)
{
    const QString form = cbFormaPagamento->Text();
    if (key == VK_DELETE) {
        if (HeaderEditing()) {
            CampoGrava(tbClientes, "FORMA_PAGAMENTO", QVariant());
            CampoGrava(tbClientes, "FORMAPGTO_CODIGO", QVariant());
        }
        cbFormaPagamento->SetItemIndex(-1);
        for (TControl* c : std::initializer_list<TControl*>{edtNrParcelas, edtVlEntrada, chkPrimeiraAVista,
                                                            edtDiasVencimento, edtDt1Vencimento})
            c->SetEnabled(false);
        if (HeaderEditing()) ApagaParcelas();
        lblValorVenda->SetCaption(QStringLiteral("0,00"));
        lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
        key = 0;
    } else if (key == VK_RETURN) {
        if (form == QLatin1String("OUTRO")) ParFocus(edtNrParcelas);
        else if (form == ParText("À VISTA") || form == QLatin1String("CHEQUE") || form == ParText(kNaoGerar) ||
                 form == ParText(kCredito))
            ParFocus(gridParcelas);
        key = 0;
    } else if (key == VK_ESCAPE) {
        SelectNext(cbFormaPagamento, false, true);
        key = 0;
    }
}

// ---- The payment plan -----------------------------------------------------------------------------

void TcadVendaF::EscolhePlano()
{
    if (!tbClientes->Active() || !HeaderEditing() || !SalesScreens::PlanLookup()) return;
    TDataSet* h = tbClientes;
    SalesScreens::TPlanLookupRequest request;
    request.SearchText = edtFormaPgto->Text();
    const QString group = CampoTexto(qryListaClientes, "GRUPOCLI_CODIGO");
    if (!group.isEmpty()) request.GroupFilter = group.toInt();
    SalesScreens::PlanLookup()(request);
    if (request.ChosenPlanCode < 0) return;
    PlanoEscolhido.Codigo = request.ChosenPlanCode;
    PlanoEscolhido.Parcelas = request.PlanInstalments;
    PlanoEscolhido.Dias = request.PlanFirstDueDays;
    PlanoEscolhido.Entrada = request.PlanWithEntry;
    PlanoEscolhido.Juros = request.PlanInterest;
    PlanoEscolhido.Adicional = request.PlanSurcharge;
    PlanoEscolhido.PcEntrada = request.PlanMinEntryPercent;
    EntradaExigida = request.PlanWithEntry;
    CampoGrava(h, "FORMAPGTO_CODIGO", request.ChosenPlanCode);
    CampoGrava(h, "FORMA_PAGAMENTO", request.PlanDescription);
    edtVlEntrada->SetEnabled(false);
    CampoGravaNumero(h, "VL_ENTRADA", 0);
    {
        TcadVendaBusy busy(Ocupado);
        CampoGrava(h, "NR_PARCELAS", 1);
    }
    CampoGravaNumero(h, "NOTA_VL_OUTRAS_DESP",
                     rtl::RoundCents(CampoNumero(h, "TOTAL_BRUTO") * PlanoEscolhido.Juros.ToDouble() / 100.0));
    RecalculaDesconto();
    Rateio();
    RecalculaTotais();
    const bool none = PlanoEscolhido.Parcelas == 0 || request.PlanDescription == ParText(kNaoGerar);
    {
        TcadVendaBusy busy(Ocupado);
        CampoGrava(h, "NR_PARCELAS", none ? 1 : PlanoEscolhido.Parcelas);
        CampoGrava(h, "DIAS_VENCIMENTO", PlanoEscolhido.Dias);
        if (PlanoEscolhido.Entrada && PlanoEscolhido.Parcelas > 1) CampoGrava(h, "VL_ENTRADA", QVariant());
    }
    ApagaParcelas(false);
    CampoGrava(h, "FORMA_PAGAMENTO", PlanoEscolhido.Parcelas == 0 ? ParText(kNaoGerar) : QStringLiteral("OUTRO"));
    if (none && PlanoEscolhido.Adicional == 0) CampoGrava(h, "FORMA_PAGAMENTO", ParText(kNaoGerar));
    CampoGrava(h, "VENDA_ENTRADA_AVISTA", QStringLiteral("N"));
    const QDate docDate = ParDate(h, "DT_VENDA").isValid() ? ParDate(h, "DT_VENDA") : QDate::currentDate();
    if (PlanoEscolhido.Parcelas == 0) {
        for (TControl* c :
             std::initializer_list<TControl*>{edtNrParcelas, chkPrimeiraAVista, edtDiasVencimento, edtDt1Vencimento})
            c->SetEnabled(true);
        edtVlEntrada->SetEnabled(false);
        CampoGrava(h, "DT_1VENCIMENTO", ParDay(docDate));
        CampoGrava(h, "DIAS_VENCIMENTO", 0);
        ParFocus(edtNrParcelas);
        return;
    }
    for (TControl* c : std::initializer_list<TControl*>{edtNrParcelas, edtVlEntrada, chkPrimeiraAVista,
                                                        edtDiasVencimento, edtDt1Vencimento})
        c->SetEnabled(false);
    int days = PlanoEscolhido.Dias;
    const QVariant second = L::DiasSegundaParcela(*db_, PlanoEscolhido.Codigo);
    if (PlanoEscolhido.Entrada) {
        CampoGrava(h, "VENDA_ENTRADA_AVISTA", QStringLiteral("S"));
        if (second.isValid()) days = second.toInt();
    }
    CampoGrava(h, "DT_1VENCIMENTO", ParDay(docDate.addDays(days)));
    CampoGrava(h, "DIAS_VENCIMENTO", days);
    btnGerarParcelasClick(nullptr);
}

// ---- "&Gerar Parcelas" ----------------------------------------------------------------------------

void TcadVendaF::btnGerarParcelasClick(TObject*)
{
    if (!tbClientes->Active()) return;
    TDataSet* h = tbClientes;
    SetActiveControl(nullptr);
    if (tsReceber->TabVisible()) suiPageControl1->SetActivePage(tsReceber);
    const bool planShown = edtFormaPgto->Visible();
    if ((!planShown && CampoTexto(h, "FORMA_PAGAMENTO") == ParText(kNaoGerar)) ||
        (planShown && edtFormaPgto->Text() == ParText(kNaoGerar))) {
        ParDropHidden(tbParcelas);
        return;
    }
    const TParButtonBack buttonBack(btnGerarParcelas);
    if (h->State() == dsBrowse) h->Edit();
    const bool planMode = planShown && rbFixas->Checked() && PlanoEscolhido.Codigo > 0;
    if (planMode) {
        CampoGravaNumero(h, "NOTA_VL_OUTRAS_DESP",
                         rtl::RoundCents(CampoNumero(h, "TOTAL_BRUTO") * PlanoEscolhido.Juros.ToDouble() / 100.0));
        RecalculaTotais();
        if (PlanoEscolhido.Adicional > 0) {
            CampoGravaNumero(h, "NOTA_VL_OUTRAS_DESP",
                             rtl::RoundCents(CampoNumero(h, "NOTA_VL_OUTRAS_DESP") +
                                             CampoNumero(h, "NR_PARCELAS") * PlanoEscolhido.Adicional.ToDouble()));
            RecalculaTotais();
        }
    }
    if (EntradaExigida) {
        if (CampoNumero(h, "VL_ENTRADA") <= 0) {
            ParNotice(QStringLiteral("Favor informar o valor da entrada!"));
            edtVlEntrada->SetEnabled(true);
            ParFocus(edtVlEntrada);
            return;
        }
        const rtl::Currency shortfall = P::MinimumEntryShortfall(
            CampoMoeda(h, "VL_ENTRADA"), CampoMoeda(h, "NOTA_TOT_RESTANTE"), PlanoEscolhido.PcEntrada.ToDouble());
        if (PlanoEscolhido.PcEntrada > 0 && shortfall > 0) {
            ParNotice(P::MinimumEntryText(shortfall));
            return;
        }
        EntradaExigida = false;
    }
    if (tbParcelas->Active() && tbParcelas->State() != dsBrowse) tbParcelas->Cancel();
    if (CampoTexto(h, "COD_DEPARTAMENTO").isEmpty()) {
        ParNotice(QStringLiteral("Favor informar um departamento!"));
        ParFocus(edtDepartamento);
        return;
    }
    const rtl::Currency rest = CampoMoeda(h, "NOTA_TOT_RESTANTE");
    const rtl::Currency other = CampoMoeda(h, "NOTA_VL_OUTRAS_DESP");
    lblValorVenda->SetCaption(ParMoney(rest - other));
    const bool sale = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    const QDate today = QDate::currentDate();
    const QDate docDate = ParDate(h, "DT_VENDA").isValid() ? ParDate(h, "DT_VENDA") : today;
    P::TPlanFigures figures;
    figures.Entrada = CampoMoeda(h, "VL_ENTRADA");
    figures.Restante = rest;
    figures.NrParcelas = CampoTexto(h, "NR_PARCELAS").toInt();
    figures.Sale = sale;
    figures.PlanMode = planMode;
    figures.DocDate = docDate;
    figures.FirstDue = ParDate(h, "DT_1VENCIMENTO");
    if (const QString refusal = P::PlanRefusal(figures); !refusal.isEmpty()) {
        ParNotice(refusal);
        return;
    }
    if (sale) ParDropAll(tbParcelas);
    else ApagaParcelas(true);
    if (sale && CompanyText("APROVARAPRAZO") == QLatin1String("S"))
        CampoGrava(h, "VENDA_APROVADO", QStringLiteral("N"));
    const QString form = CampoTexto(h, "FORMA_PAGAMENTO");
    const bool aVista = form == ParText("À VISTA");
    ParcelasGeradas = 0;
    if (!sale) {
        // The payables of a purchase.
        if (aVista) CampoGrava(h, "DT_1VENCIMENTO", ParDay(docDate));
        const std::vector<P::TInstalment> rows =
            P::Payables(rest, figures.Entrada, figures.NrParcelas, ParDate(h, "DT_1VENCIMENTO"), docDate, aVista);
        GrupoEscolhido = -2;
        SetPickerText(FlatEdit7, QStringLiteral("COMPRAS"));
        if (tbDepartamentos->Active() && !tbDepartamentos->IsEmpty()) {
            tbDepartamentos->First();
            DepartamentoEscolhido = CampoTexto(tbDepartamentos, "COD_DEPARTAMENTO").toInt();
            SetPickerText(FlatEdit8, CampoTexto(tbDepartamentos, "DEPARTAMENTO"));
        }
        P::TRowHeader head = ParRowHeader(h, "NF_ENTRADA", figures.NrParcelas);
        head.Hidden = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
        for (const P::TInstalment& row : rows) {
            ParAppendRow(tbPagar, P::PayableRow(head, row));
            ++ParcelasGeradas;
        }
    } else {
        // The receivables of a sale.
        P::TReceivableInput in;
        in.Restante = rest;
        in.Entrada = figures.Entrada;
        in.NrParcelas = figures.NrParcelas;
        in.DocDate = docDate;
        in.FirstDue = figures.FirstDue.isValid() ? figures.FirstDue : docDate;
        in.PrimeiraAVista = CampoTexto(h, "VENDA_ENTRADA_AVISTA") == QLatin1String("S");
        in.PlanMode = planMode;
        if (planMode) in.PlanDays = L::DiasDoPlano(*db_, PlanoEscolhido.Codigo, PlanoEscolhido.Entrada);
        in.Financing = CampoNumero(h, "VENDA_FINAN_CODIGO") >= 1;
        in.TaxaFinan = CampoNumero(h, "TAXA_FINAN");
        if (in.Financing && in.TaxaFinan <= 0) in.Financing = false;
        const P::TReceivablePlan plan = P::Receivables(in);
        if (in.Financing) {
            CampoGravaMoeda(h, "VENDA_JUROS_FINAN", plan.JurosFinan);
            CampoGravaMoeda(h, "VENDA_VALOR_FINAN", plan.ValorFinan);
            CampoGravaMoeda(h, "VENDA_PARCELA_FINAN", plan.ParcelaFinan);
        } else {
            CampoGrava(h, "VENDA_JUROS_FINAN", QVariant());
            CampoGrava(h, "VENDA_VALOR_FINAN", QVariant());
        }
        const QString business = RamoAtividade();
        const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
        const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
        const bool blocked = CampoTexto(qryListaClientes, "CLI_BLOQUEADO") == QLatin1String("S") ||
                             (!consumer.isEmpty() && CampoTexto(h, "COD_CLIENTE") == consumer && !open);
        const QString card = CampoTexto(qryListaClientes, "CARTAO_CODIGO");
        QDate cardLatest;
        if (!card.isEmpty() && card.toLongLong() > 0)
            cardLatest = L::UltimoVencimentoCartao(*db_, card.toLongLong(),
                                                   h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
        P::TRowHeader head = ParRowHeader(h, "NF", figures.NrParcelas);
        head.User = CampoTexto(h, "USUARIO_CODIGO").isEmpty()
                        ? QVariant(dadosF ? dadosF->UserCode : 0)
                        : h->FieldByName(QStringLiteral("USUARIO_CODIGO"))->Value();
        head.Hidden = business != ParText("CAÇAMBAS") && open;
        head.Barter = form == QLatin1String("PERMUTA");
        head.Card = card.isEmpty() ? 0 : std::max<qint64>(card.toLongLong(), 0);
        TcadVendaBusy generating(GerandoParcelas);
        const P::TDueDates dues =
            P::DueDates(plan.Rows, {blocked, today, head.Card > 0, cardLatest, aVista}, [](Qt::DayOfWeek day) {
                return ParAsk(day == Qt::Saturday
                                  ? QStringLiteral("Detectado Parcela em um Sábado. Deseja Lançar na Segunda-Feira?")
                                  : QStringLiteral("Detectado Parcela em um Domingo. Deseja Lançar na Segunda-Feira?"));
            });
        for (size_t i = 0; i < dues.Due.size(); ++i, ++ParcelasGeradas)
            ParAppendRow(tbParcelas, P::ReceivableRow(head, plan.Rows[i], dues.Due[i]));
        if (dues.Blocked) {
            ParNotice(QStringLiteral("Bloqueado para vendas a prazo!"));
            return;
        }
    }
    if (form == QLatin1String("OUTRO")) {
        pnlParcelasAlterar->SetVisible(true);
        btnAlterarVencValores->SetEnabled(true);
    }
    lblValorVenda->SetCaption(ParMoney(rest - other));
    lblJurosParcelas->SetCaption(ParMoney(other));
    lblValorLiquido->SetCaption(ParMoney(rest));
    lblSomaParcelas->SetCaption(ParMoney(rest));
    TDataSet* rowsSet = sale ? static_cast<TDataSet*>(tbParcelas) : tbPagar;
    if (!CampoTexto(h, "TAXA_FINAN").isEmpty() && figures.NrParcelas > 0 && rowsSet->Active() && !rowsSet->IsEmpty()) {
        rowsSet->Last();
        lblValorParcela->SetCaption(
            QStringLiteral("Valor da Parcela: ") +
            rtl::FormatFloat(QStringLiteral("######0.00"),
                             CampoNumero(rowsSet, sale ? "VL_PARCELA" : "VLR_PARCELA") / figures.NrParcelas));
    } else {
        lblValorParcela->SetCaption(QString());
    }
    // The credit check of a sale.
    if (!sale || !tbParcelas->Active() || CampoTexto(h, "COD_CLIENTE").isEmpty()) return;
    P::TCreditFigures credit;
    credit.Limite = LimiteMensalCliente;
    credit.Hotel = RamoAtividade() == QLatin1String("HOTEL");
    for (tbParcelas->First(); !tbParcelas->Eof(); tbParcelas->Next()) {
        const QDate due = ParDate(tbParcelas, "DT_VENCIMENTO");
        if (due > today) credit.Futuro += CampoMoeda(tbParcelas, "VL_PARCELA");
        credit.LastDue = due;
    }
    const L::TEmAberto open = L::EmAberto(*db_, h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value(),
                                          h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), today);
    credit.Aberto = open.Aberto;
    credit.Vencido = open.Vencido;
    const P::TCreditOutcome outcome = P::CreditCheck(credit);
    if (outcome.Refused) {
        ParNotice(outcome.Message);
        ParDropAll(tbParcelas);
        ParcelasGeradas = 0;
        lblSomaParcelas->SetCaption(QStringLiteral("0,00"));
        return;
    }
    if (!outcome.Message.isEmpty()) ParNotice(outcome.Message);
}

// ---- Manual changes -------------------------------------------------------------------------------

void TcadVendaF::btnAlterarVencValoresClick(TObject*)
{
    if (dadosF) dadosF->AuthorisingUserCode = -1;
    if (UserText("EXCLUIR_RECEBER") != QLatin1String("S")) {
        auto& keypad = PrincipalHooks::Keypad();
        const bool refused =
            keypad ? keypad(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("ALTERAR VENC.PARC.VENDA"))
                   : ExecutaSenhaTeclado(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("ALTERAR VENC.PARC.VENDA"));
        if (refused) return;
    }
    if (dadosF && dadosF->AuthorisingUserCode == -1) dadosF->AuthorisingUserCode = dadosF->UserCode;
    btnAlterarVencValores->SetEnabled(false);
    btnGerarParcelas->SetEnabled(false);
    btnSalvarAlteracoes->SetEnabled(true);
    btnCancelarAlteracoes->SetEnabled(true);
    pnlPagarLateral->SetVisible(false);
    ParcelasEmAlteracao = true;
    TDBGrid* grid = CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada ? gridPagar : gridParcelas;
    grid->SetReadOnly(false);
    grid->Font().SetColor(clBlack);
    ParFocus(grid);
}

void TcadVendaF::btnSalvarAlteracoesClick(TObject*)
{
    const bool purchase = CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada;
    TDataSet* rows = purchase ? static_cast<TDataSet*>(tbPagar) : tbParcelas;
    if (rows->Active() && rows->State() != dsBrowse) rows->Post();
    SomaParcelas();
    TDBGrid* grid = purchase ? gridPagar : gridParcelas;
    if (FuncoesU::NumericChars(lblSomaParcelas->Caption()) != FuncoesU::NumericChars(lblValorLiquido->Caption())) {
        ParNotice(purchase ? QStringLiteral("Parcelas a pagar diferente do valor final da compra!")
                           : QStringLiteral("Parcelas a receber diferente do valor final da venda!"));
        ParFocus(grid);
        return;
    }
    grid->SetReadOnly(true);
    grid->Font().SetColor(clGray);
    ParcelasEmAlteracao = false;
    btnGerarParcelas->SetEnabled(true);
    btnAlterarVencValores->SetEnabled(true);
    btnSalvarAlteracoes->SetEnabled(false);
    btnCancelarAlteracoes->SetEnabled(false);
}

void TcadVendaF::btnCancelarAlteracoesClick(TObject*)
{
    const bool purchase = CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Entrada;
    if (purchase) {
        if (tbPagar->Active()) {
            if (tbPagar->State() != dsBrowse) tbPagar->Cancel();
            tbPagar->CancelUpdates();
        }
        pnlPagarLateral->SetVisible(true);
    } else if (tbParcelas->Active() && tbParcelas->State() != dsBrowse) {
        tbParcelas->Cancel();
    }
    TDBGrid* grid = purchase ? gridPagar : gridParcelas;
    grid->SetReadOnly(true);
    grid->Font().SetColor(clGray);
    ParcelasEmAlteracao = false;
    TDataSet* rows = purchase ? static_cast<TDataSet*>(tbPagar) : tbParcelas;
    if (rows->Active() && rows->IsEmpty() && HeaderEditing()) btnGerarParcelasClick(nullptr);
    btnGerarParcelas->SetEnabled(true);
    btnAlterarVencValores->SetEnabled(true);
    btnSalvarAlteracoes->SetEnabled(false);
    btnCancelarAlteracoes->SetEnabled(false);
}

void TcadVendaF::btnCalcularAntecipacaoClick(TObject*)
{
    // The right is the user's CUSTO_PRODUTO, not the button's look.
    if (UserText("CUSTO_PRODUTO") != QLatin1String("S")) {
        auto& keypad = PrincipalHooks::Keypad();
        const bool refused =
            keypad ? keypad(QStringLiteral("CUSTO_PRODUTO"), QStringLiteral("ANTECIPAÇÃO DE CARTÃO"))
                   : ExecutaSenhaTeclado(QStringLiteral("CUSTO_PRODUTO"), QStringLiteral("ANTECIPAÇÃO DE CARTÃO"));
        if (refused) return;
    }
    if (SalesScreens::CardFeeCalculator())
        SalesScreens::CardFeeCalculator()(rtl::Currency(CampoNumero(tbClientes, "TOTAL_LIQUIDO")),
                                          rtl::Currency(CampoNumero(tbClientes, "TOTAL_CUSTO")));
}

// ---- Closing: the quick sale and the immediate settlement ----------------------------------------

void TcadVendaF::PreencheVendaRapida()
{
    if (!principalF || !principalF->VendaRapidaDocumento) return;
    if (tbParcelas->Active() && !tbParcelas->IsEmpty()) return;
    TDataSet* h = tbClientes;
    for (TControl* c : std::initializer_list<TControl*>{edtNrParcelas, edtVlEntrada, chkPrimeiraAVista,
                                                        edtDiasVencimento, edtDt1Vencimento})
        c->SetEnabled(false);
    for (TLabel* l : lblParcelas) l->Font().SetColor(clBlue);
    {
        TcadVendaBusy busy(Ocupado);
        ApagaParcelas();
        CampoGrava(h, "NR_PARCELAS", 1);
        CampoGrava(h, "DIAS_VENCIMENTO", 0);
        CampoGrava(h, "DT_1VENCIMENTO", ParDay(QDate::currentDate()));
    }
    btnAlterarVencValores->SetEnabled(true);
    suiPageControl1->SetActivePage(tsReceber);
    static const char* const forms[] = {"À VISTA", "OUTRO", kNaoGerar, kNaoGerar};
    if (FormaVendaRapida >= 0 && FormaVendaRapida < 4) {
        cbFormaPagamento->SetItemIndex(cbFormaPagamento->Items().IndexOf(ParText(forms[FormaVendaRapida])));
        cbFormaPagamentoChange(cbFormaPagamento);
        if (FormaVendaRapida == 2) btnGerarParcelasClick(nullptr);
    } else {
        cbFormaPagamento->SetItemIndex(-1);
        cbFormaPagamentoChange(cbFormaPagamento);
    }
    suiPageControl1->SetActivePageIndex(0);
}

void TcadVendaF::BaixaImediata()
{
    TDataSet* h = tbClientes;
    if (CampoTexto(h, "BO_ORCAMENTO") != QLatin1String("N") || UserText("BAIXA_RECEBER") != QLatin1String("S")) return;
    const QVariant key = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    const bool sale = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    if (sale && CampoTexto(h, "FORMA_PAGAMENTO") == QLatin1String("RETIRADA")) return;
    const QString dialog = sale ? QStringLiteral("TcadBaixaReceberF") : QStringLiteral("TcadBaixaPagarF");
    if (!principalF || !PrincipalScreens::Available(dialog)) return;
    const auto first = L::PrimeiraParcela(*db_, key, sale);
    if (!first) return;
    const QDate today = QDate::currentDate();
    if (!first->Due.isValid() || first->Due > today || first->Received) return;
    SalesScreens::TSettlementRequest& request = SalesScreens::SettlementRequest();
    request = {};
    request.DocumentKey = key.toInt();
    request.RowKey = first->Key;
    request.LockInterestAndDiscount = sale;
    request.DaysLate = std::max(0, int(first->Due.daysTo(today)));
    request.Department = first->Department;
    request.Amount = first->Amount;
    principalF->BaixaDaVenda = true;
    principalF->BaixaDaOS = false;
    // The saving's splash would stay on top of the dialog and hide its middle.
    principalF->HideSplash();
    PrincipalScreens::Open(dialog, *principalF);
    for (TTable* rows : {tbParcelas, tbPagar})
        if (rows->Active()) rows->Refresh();
}
