// The line entry of the machine-rental screen: the fields by kind, the calculations, the
// commissions, the lookups of the line, the meter check and the list of lines.

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadBuscaProdutoU.h"
#include "core/DadosU.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/cadBuscaComDiferenciadaU.h"
#include "services/stays/cadBuscaOrigemU.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacaoU.h"

#include <QApplication>

namespace LR = cadLocacaoRules;
using LocacaoRules::TKind;
using rtl::Currency;

namespace {

// Reads a day typed in the line, or gives nothing. Fewer than six characters after trimming is
// taken as an unfinished date: 1/1/2 has five and is not tried, 1/1/24 has six and goes to the
// date parser.
std::optional<QDate> LineDay(const QString& text)
{
    rtl::TDateTime d = 0;
    if (text.trimmed().size() < 6 || !rtl::TryStrToDate(text.trimmed(), d)) return std::nullopt;
    return rtl::DateTimeToQDate(d);
}

// The kind panels start at 210. The 330 wide ones end at 540, just before the rate at 545; the
// product panel is 530 wide and ends at 740, so cbTipoChange moves rate and total 200 to the
// right, to 745 and 840.
constexpr int kRateLeft = 545, kTotalLeft = 640, kMovedRight = 200;

} // namespace

// Blank or unreadable text gives 0, so callers that must tell blank from zero test the text
// themselves, as Calcula does for the rate.
double TcadLocacaoF::Number(TEdit* field) const { return LR::ReadNumber(field->Text()).value_or(0); }

Currency TcadLocacaoF::Money(TEdit* field) const { return rtl::RoundCents(Currency(Number(field))); }

// Builds the format from the number of decimals: 3 gives 0.000. Writing goes through
// SetProgrammatic, so handlers that test Programmatic ignore it, and code that wants a
// recalculation has to call it.
void TcadLocacaoF::SetNumber(TEdit* field, double value, int decimals)
{
    SetProgrammatic(field, rtl::FormatFloat(QStringLiteral("0.") + QString(decimals, QLatin1Char('0')), value));
}

void TcadLocacaoF::SetMoney(TEdit* field, Currency value)
{
    SetProgrammatic(field, rtl::FormatCurr(QStringLiteral("0.00"), value));
}

QString TcadLocacaoF::Kind() const { return cbTipo->Text(); }

// Creates the controls, the query with its grid, and last the handlers, so that a handler is
// attached when the fields it uses exist. The query is not opened here; AbreItens does that with
// the rental's key.
void TcadLocacaoF::BuildLines()
{
    auto label = [](QWidget* parent, const QString& caption, int x, int y, int w) {
        return vcl::MakeLabel(parent, caption, {x, y, w, 16});
    };
    auto edit = [](QWidget* parent, const char* name, int x, int y, int w) {
        auto* e = new TEdit(parent);
        e->SetName(QLatin1String(name));
        e->SetBounds(x, y + 16, w, 24);
        return e;
    };
    auto button = [this](const char* name, const QString& caption, int x, int y, int w) {
        auto* b = new TButton(this);
        b->SetName(QLatin1String(name));
        b->SetCaption(caption);
        b->SetBounds(x, y, w, 26);
        return b;
    };
    constexpr int y1 = 114, y2 = 162, y3 = 208;
    label(this, QStringLiteral("Data*"), 10, y1, 80);
    edtDataItem = edit(this, "edtDataItem", 10, y1, 80);
    edtDataItem->SetMaxLength(10);
    label(this, QStringLiteral("Tipo"), 95, y1, 110);
    cbTipo = new TComboBox(this);
    cbTipo->SetName(QStringLiteral("cbTipo"));
    cbTipo->SetStyle(csDropDownList);
    cbTipo->SetBounds(95, y1 + 16, 110, 24);
    // The texts come from the rules, and the same texts are looked up again by KindOf and by
    // IndexOf when a stored line is loaded, so a line's kind text has to match an entry here.
    for (const LocacaoRules::TKindInfo& k : LocacaoRules::Kinds()) cbTipo->Items().Add(k.Name);
    lblEntrada = label(this, QStringLiteral("Entrada"), 210, y1, 60);
    edtEntrada = edit(this, "edtEntrada", 210, y1, 60);
    lblSaida = label(this, QStringLiteral("Saída"), 275, y1, 60);
    edtSaida = edit(this, "edtSaida", 275, y1, 60);
    lblTempo = label(this, QStringLiteral("Tempo de Trabalho"), 340, y1, 140);
    edtTempo = edit(this, "edtTempo", 340, y1, 70);
    edtHoraDecimal = edit(this, "edtHoraDecimal", 415, y1, 60);
    for (TEdit* e : {edtTempo, edtHoraDecimal}) e->SetReadOnly(true);

    // The three panels share one place and start hidden; cbTipoChange shows the one that the kind
    // needs.
    auto panel = [this](const char* name, int w) {
        auto* p = new TPanel(this);
        p->SetName(QLatin1String(name));
        p->SetBounds(210, 112, w, 46);
        p->SetVisible(false);
        return p;
    };
    pnlDiaria = panel("pnlDiaria", 330);
    label(pnlDiaria, QStringLiteral("Dt.Entrada"), 2, 2, 100);
    edtDtEntrada = edit(pnlDiaria, "edtDtEntrada", 2, 2, 100);
    label(pnlDiaria, QStringLiteral("Dt.Saída"), 106, 2, 100);
    edtDtSaida = edit(pnlDiaria, "edtDtSaida", 106, 2, 100);
    label(pnlDiaria, QStringLiteral("Diárias"), 210, 2, 80);
    edtDiarias = edit(pnlDiaria, "edtDiarias", 210, 2, 80);
    pnlHorimetro = panel("pnlHorimetro", 330);
    label(pnlHorimetro, QStringLiteral("Início"), 2, 2, 100);
    edtInicio = edit(pnlHorimetro, "edtInicio", 2, 2, 100);
    label(pnlHorimetro, QStringLiteral("Fim"), 106, 2, 100);
    edtFim = edit(pnlHorimetro, "edtFim", 106, 2, 100);
    label(pnlHorimetro, QStringLiteral("Total"), 210, 2, 100);
    edtTotalLeitura = edit(pnlHorimetro, "edtTotalLeitura", 210, 2, 100);
    edtTotalLeitura->SetReadOnly(true);
    pnlProduto = panel("pnlProduto", 530);
    label(pnlProduto, QStringLiteral("Produto:"), 2, 2, 150);
    edtProduto = edit(pnlProduto, "edtProduto", 2, 2, 150);
    label(pnlProduto, QStringLiteral("Unid."), 156, 2, 40);
    edtUnidade = edit(pnlProduto, "edtUnidade", 156, 2, 40);
    label(pnlProduto, QStringLiteral("Q.Carg."), 200, 2, 60);
    edtCargas = edit(pnlProduto, "edtCargas", 200, 2, 60);
    label(pnlProduto, QStringLiteral("Capac."), 264, 2, 70);
    edtCapacidade = edit(pnlProduto, "edtCapacidade", 264, 2, 70);
    label(pnlProduto, QStringLiteral("Qtde"), 338, 2, 70);
    edtQtde = edit(pnlProduto, "edtQtde", 338, 2, 70);
    label(pnlProduto, QStringLiteral("Origem:"), 412, 2, 114);
    edtOrigem = edit(pnlProduto, "edtOrigem", 412, 2, 114);
    edtProduto->SetCharCase(ecUpperCase);
    edtOrigem->SetCharCase(ecUpperCase);

    lblValor = label(this, QStringLiteral("Vlr.Hora"), kRateLeft, y1, 90);
    edtValor = edit(this, "edtValor", kRateLeft, y1, 90);
    lblTotalItem = label(this, QStringLiteral("Total*"), kTotalLeft, y1, 100);
    edtTotalItem = edit(this, "edtTotalItem", kTotalLeft, y1, 100);

    label(this, QStringLiteral("Vendedor:"), 10, y2, 220);
    edtVendedor = edit(this, "edtVendedor", 10, y2, 220);
    label(this, QStringLiteral("Comissão (%):"), 235, y2, 80);
    edtPcVendedor = edit(this, "edtPcVendedor", 235, y2, 80);
    label(this, QStringLiteral("(R$):"), 320, y2, 80);
    edtVlVendedor = edit(this, "edtVlVendedor", 320, y2, 80);
    btnUltVendedor = button("btnUltVendedor", QStringLiteral("..."), 404, y2 + 16, 26);
    label(this, QStringLiteral("Motorista:"), 440, y2, 220);
    edtMotorista = edit(this, "edtMotorista", 440, y2, 220);
    label(this, QStringLiteral("Veículo:"), 665, y2, 290);
    edtVeiculo = edit(this, "edtVeiculo", 665, y2, 290);
    btnUltMotorista = button("btnUltMotorista", QStringLiteral("..."), 960, y2 + 16, 26);
    for (TEdit* e : {edtVendedor, edtMotorista, edtVeiculo}) e->SetCharCase(ecUpperCase);

    lblComissaoTipo = label(this, QStringLiteral("Comissão por Hora:"), 10, y3, 130);
    edtComissaoTipo = edit(this, "edtComissaoTipo", 10, y3, 100);
    btnTipoComissao = button("btnTipoComissao", QStringLiteral("..."), 114, y3 + 16, 26);
    label(this, QStringLiteral("Comis.(R$):"), 150, y3, 90);
    edtVlComissao = edit(this, "edtVlComissao", 150, y3, 90);
    label(this, QStringLiteral("Comissão (%):"), 245, y3, 100);
    edtPcComissao = edit(this, "edtPcComissao", 245, y3, 100);
    btnSalvarItem = button("btnSalvarItem", QStringLiteral("SALVAR"), 360, y3 + 14, 90);
    btnNovoItem = button("btnNovoItem", QStringLiteral("NOVO"), 455, y3 + 14, 90);
    btnExcluirItem = button("btnExcluirItem", QStringLiteral("Excluir Item"), 550, y3 + 14, 100);
    btnConsultaProduto = button("btnConsultaProduto", QStringLiteral("Consulta Produto"), 655, y3 + 14, 130);

    qryItens = new TQuery(Db());
    // The left joins keep a line in the list when it has no product, driver, seller, vehicle or
    // origin. The employee table is joined twice, f for the driver and vd for the seller, and the
    // line key gives the order.
    qryItens->SQL.SetText(QStringLiteral(
        "select i.*, p.nome_produto, f.nm_funcionario, vd.nm_funcionario as nm_vendedor, v.veic_descricao, "
        "v.veic_fabricante, v.veic_modelo, v.veic_placa, v.veic_chassis, o.origem_descricao "
        "from cad_locacaoitem i left join produtos p on p.cod_produto = i.cod_produto "
        "left join funcionario f on f.cod_funcionario = i.cod_funcionario "
        "left join funcionario vd on vd.cod_funcionario = i.cod_vendedor "
        "left join cad_veic v on v.veic_codigo = i.veic_codigo "
        "left join cad_origem o on o.origem_codigo = i.origem_codigo "
        "where i.locacao_codigo = :pLocacao order by i.locacaoitem_codigo"));
    // These three fields are not in the SQL; OnCalcFields fills them, because what they show
    // depends on the line's kind.
    qryItens->AddCalcField(QStringLiteral("ENTRADA"), ftString, 20);
    qryItens->AddCalcField(QStringLiteral("SAIDA"), ftString, 20);
    qryItens->AddCalcField(QStringLiteral("TEMPO"), ftString, 20);
    qryItens->OnCalcFields = [](TDataSet* d) {
        auto text = [d](const char* c) { return d->FieldByName(QLatin1String(c))->AsString(); };
        auto num = [d](const char* c) { return d->FieldByName(QLatin1String(c))->AsFloat(); };
        auto day = [d](const char* c) {
            TField* f = d->FieldByName(QLatin1String(c));
            // A null date becomes an invalid QDate and a null time an empty text, so ListTexts can
            // tell a missing time from a real midnight.
            return f->IsNull() ? QDate() : rtl::DateTimeToQDate(f->AsDateTime());
        };
        auto time = [d](const char* c) {
            TField* f = d->FieldByName(QLatin1String(c));
            return f->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("hh:nn"), f->AsDateTime());
        };
        const LR::TListTexts t =
            LR::ListTexts(text("LOCACAOITEM_TIPO"), time("LOCACAOITEM_ENTRADAHORA"), time("LOCACAOITEM_SAIDAHORA"),
                          text("LOCACAOITEM_TOTALHORA"), day("LOCACAOITEM_ENTRADADATA"), day("LOCACAOITEM_SAIDADATA"),
                          num("LOCACAOITEM_TOTALDIARIA"), num("LOCACAOITEM_ENTRADAVALOR"),
                          num("LOCACAOITEM_SAIDAVALOR"), num("LOCACAOITEM_TOTALVALOR"), num("LOCACAOITEM_QTDE"));
        d->FieldByName(QStringLiteral("ENTRADA"))->SetAsString(t.Entrada);
        d->FieldByName(QStringLiteral("SAIDA"))->SetAsString(t.Saida);
        d->FieldByName(QStringLiteral("TEMPO"))->SetAsString(t.Tempo);
    };
    // The formats are set after each opening, since AbreItens closes and reopens the query for the
    // rental.
    qryItens->AfterOpen = [](TDataSet* d) {
        d->FieldByName(QStringLiteral("LOCACAOITEM_VLUNITARIO"))->DisplayFormat = QStringLiteral("###,###,##0.00");
        d->FieldByName(QStringLiteral("LOCACAOITEM_VLTOTAL"))->DisplayFormat = QStringLiteral("###,###,##0.00");
        d->FieldByName(QStringLiteral("LOCACAOITEM_VLCOMISSAO"))->DisplayFormat = QStringLiteral("###,###,##0.00");
        d->FieldByName(QStringLiteral("LOCACAOITEM_DATA"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    };
    dsItens = new TDataSource(qryItens);
    grdItens = new TDBGrid(this);
    grdItens->SetName(QStringLiteral("grdItens"));
    grdItens->SetBounds(10, 256, 980, 266);
    grdItens->SetDataSource(dsItens);
    grdItens->AddColumn(QStringLiteral("LOCACAOITEM_DATA"), QStringLiteral("Data"), 80);
    grdItens->AddColumn(QStringLiteral("ENTRADA"), QStringLiteral("Entrada"), 85);
    grdItens->AddColumn(QStringLiteral("SAIDA"), QStringLiteral("Saída"), 85);
    grdItens->AddColumn(QStringLiteral("TEMPO"), QStringLiteral("Temp.Trab./Qtde"), 105);
    grdItens->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 180);
    grdItens->AddColumn(QStringLiteral("LOCACAOITEM_VLUNITARIO"), QStringLiteral("Vlr.Unit/Diá."), 95);
    grdItens->AddColumn(QStringLiteral("LOCACAOITEM_VLTOTAL"), QStringLiteral("Total R$"), 95);
    grdItens->AddColumn(QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Motorista"), 150);
    grdItens->AddColumn(QStringLiteral("LOCACAOITEM_VLCOMISSAO"), QStringLiteral("Comissao"), 80);
    grdItens->SetReadOnly(true);
    // Row selection without editing: the lines are changed in the fields above, not in the grid.
    grdItens->SetOptions((grdItens->Options() | dgRowSelect) & ~dgEditing);

    // ---- Wiring of the entry ----
    cbTipo->OnChange = [this](TObject* s) { cbTipoChange(s); };
    cbTipo->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Escape goes back to the date; setting k to 0 here and in the handlers below marks the
        // key as used up.
        if (k != VK_ESCAPE) return;
        k = 0;
        edtDataItem->SetFocus();
    };
    edtDataItem->OnExit = [this](TObject*) {
        const std::optional<QDate> d = LineDay(edtDataItem->Text());
        // A day after today sends the focus back. Blank or unreadable text passes here and is left
        // to the save.
        if (d && LR::DayAfterToday(*d, Hoje())) edtDataItem->SetFocus();
    };
    for (TEdit* t : {edtEntrada, edtSaida}) {
        t->SetMaxLength(5);
        t->OnKeyPress = [this, t](TObject*, QChar& k) { TimeKeyPress(t, k); };
        t->OnKeyDown = [this, t](TObject*, Word& k, TShiftState) { TimeKeyDown(t, k); };
        t->OnChange = [this, t](TObject*) {
            // The completed text written below would otherwise run this handler again from inside
            // itself.
            if (Programmatic > 0) return;
            const QString full = LR::CompleteTime(t->Text());
            if (full != t->Text()) SetProgrammatic(t, full);
            Calcula();
        };
        // Selecting one character makes the next digit replace it; TimeKeyPress renews the same
        // selection after a digit.
        t->OnEnter = [t](TObject*) {
            t->SetSelStart(0);
            t->SetSelLength(1);
        };
    }
    for (TEdit* d : {edtDtEntrada, edtDtSaida}) d->OnExit = [this, d](TObject*) { DayExit(d); };
    // Typing in these four recalculates the total. Values written by code are skipped here, so
    // such code calls Calcula itself, as edtProdutoChange does for the price.
    for (TEdit* n : {edtInicio, edtFim, edtQtde, edtValor})
        n->OnChange = [this](TObject*) {
            if (Programmatic == 0) Calcula();
        };
    edtInicio->OnExit = [this](TObject*) { VerificaHorimetro(); };
    edtFim->OnExit = [this](TObject*) { VerificaHorimetro(); };
    for (TEdit* n : {edtCargas, edtCapacidade})
        n->OnExit = [this, n](TObject*) {
            // The quantity is worked out before the loads rule, because CalculaQTDE also renews
            // the total and edtCargasExit hands that total to the rule.
            if (n->Text().trimmed().isEmpty()) SetProgrammatic(n, QStringLiteral("0,00"));
            CalculaQTDE();
            if (n == edtCargas) edtCargasExit(n);
        };
    edtCapacidade->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && Number(edtCapacidade) > 0) {
            k = 0;
            edtQtde->SetFocus();
        }
    };
    // There is no test of Programmatic here, so a total written by code also reaches
    // CalculaComissao, which stops by itself while Loading.
    edtTotalItem->OnChange = [this](TObject*) { CalculaComissao(); };
    edtVlVendedor->OnChange = [this](TObject*) {
        if (Programmatic == 0) CalculaComissao();
    };
    for (TEdit* q : {edtDiarias, edtTotalLeitura, edtHoraDecimal})
        q->OnChange = [this](TObject*) {
            // Two of these fields are read-only and change through code, so the test is on Loading
            // and not on Programmatic. A new number of days, reading or hours thus renews the
            // driver's commission, except while a line is being loaded.
            if (!Loading)
                ApplyDriver(
                    [this](LR::TDriver& d) { LR::LeavePerUnit(d, edtComissaoTipo->Text().trimmed().isEmpty()); });
        };
    edtPcVendedor->OnExit = [this](TObject* s) { edtPcVendedorExit(s); };
    edtPcVendedor->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && Number(edtVlVendedor) > 0) {
            k = 0;
            edtVlVendedor->SetFocus();
        }
    };
    edtVlVendedor->OnExit = [this](TObject* s) { edtVlVendedorExit(s); };
    edtComissaoTipo->OnExit = [this](TObject* s) { edtComissaoTipoExit(s); };
    edtComissaoTipo->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && Number(edtComissaoTipo) > 0) {
            k = 0;
            edtPcComissao->SetFocus();
        }
    };
    edtComissaoTipo->OnKeyPress = [this](TObject*, QChar& k) {
        if (k != QLatin1Char(' ')) return;
        // A space opens the commission lookup and is not typed. btnTipoComissaoClick moves the
        // focus to the vehicle when there is an amount, so the focus on the save button has to be
        // set after it.
        k = QChar();
        btnTipoComissaoClick(edtComissaoTipo);
        if (Number(edtComissaoTipo) > 0) btnSalvarItem->SetFocus();
    };
    edtVlComissao->OnExit = [this](TObject* s) { edtVlComissaoExit(s); };
    edtVlComissao->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN && Number(edtVlComissao) > 0) {
            k = 0;
            edtPcComissao->SetFocus();
        }
    };
    edtPcComissao->OnExit = [this](TObject* s) { edtPcComissaoExit(s); };
    edtValor->OnExit = [this](TObject* s) { edtValorExit(s); };
    btnTipoComissao->OnClick = [this](TObject* s) { btnTipoComissaoClick(s); };
    btnUltVendedor->OnClick = [this](TObject*) { UltimaComissaoVendedor(true); };
    btnUltMotorista->OnClick = [this](TObject*) { UltimaComissaoMotorista(true); };
    edtVendedor->OnChange = [this](TObject* s) { edtVendedorChange(s); };
    edtMotorista->OnChange = [this](TObject* s) { edtMotoristaChange(s); };
    edtVeiculo->OnChange = [this](TObject* s) { edtVeiculoChange(s); };
    // The meter check uses the vehicle, so it is run again when the vehicle field is left.
    edtVeiculo->OnExit = [this](TObject*) { VerificaHorimetro(); };
    edtProduto->OnChange = [this](TObject* s) { edtProdutoChange(s); };
    edtOrigem->OnChange = [this](TObject* s) { edtOrigemChange(s); };
    for (TEdit* e : {edtVendedor, edtMotorista, edtVeiculo, edtProduto, edtOrigem}) {
        // A click selects the whole name so that typing replaces it and starts a new search; the
        // hint shows text too long for the field.
        e->OnClick = [e](TObject*) { e->SelectAll(); };
        e->OnMouseMove = [e](TObject*, TShiftState, int, int) { e->SetHint(e->Text()); };
        e->SetShowHint(true);
    }
    btnNovoItem->OnClick = [this](TObject* s) { btnNovoItemClick(s); };
    btnExcluirItem->OnClick = [this](TObject* s) { btnExcluirItemClick(s); };
    btnConsultaProduto->OnClick = [this](TObject* s) { btnConsultaProdutoClick(s); };
    // A click on the row that is already current does not move the dataset, so AfterScroll would
    // not fire; this loads the row into the fields in that case too.
    grdItens->OnCellClick = [this](TColumn*) { qryItemAfterScroll(); };
    grdItens->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            btnExcluirItemClick(grdItens);
        }
    };
    qryItens->AfterScroll = [this](TDataSet*) {
        // AbreItens reopens the query under Loading, so the scroll that comes with opening does
        // not overwrite the entry.
        if (!Loading) qryItemAfterScroll();
    };
}

// ---- Kinds and calculations ----------------------------------------------------------------------

void TcadLocacaoF::cbTipoChange(TObject*)
{
    // The old value of Loading is kept because this runs in two ways. When the user changes the
    // kind it is false, and the last commissions are proposed at the end. From Limpa2 and
    // qryItemAfterScroll it is true, so the lookups are skipped and Loading stays true for the
    // caller.
    const bool was = Loading;
    Loading = true;
    lblComissaoTipo->SetEnabled(true);
    edtComissaoTipo->SetEnabled(true);
    lblValor->SetLeft(kRateLeft);
    edtValor->SetLeft(kRateLeft);
    lblTotalItem->SetLeft(kTotalLeft);
    edtTotalItem->SetLeft(kTotalLeft);
    SetProgrammatic(edtDtEntrada, QString());
    SetProgrammatic(edtDtSaida, QString());
    SetNumber(edtDiarias, 0, 1);
    SetNumber(edtInicio, 0, 1);
    SetNumber(edtFim, 0, 1);
    SetNumber(edtTotalLeitura, 0, 1);
    SetMoney(edtValor, Currency(0));
    SetNumber(edtPcComissao, 0, 5);
    SetProgrammatic(edtProduto, QString());
    SetProgrammatic(edtUnidade, QString());
    SetProgrammatic(edtQtde, QString());
    mmObsCliente->SetWidth(560);
    // For a text that is no known kind the optional is empty and equals none of the values below,
    // so the time fields and the panels are all hidden and the captions stay as they were.
    const std::optional<TKind> kind = LocacaoRules::KindOf(Kind());
    const bool timeFields = kind == TKind::Hora;
    for (TControl* c : std::initializer_list<TControl*>{lblEntrada, edtEntrada, lblSaida, edtSaida, lblTempo, edtTempo,
                                                        edtHoraDecimal})
        c->SetVisible(timeFields);
    pnlDiaria->SetVisible(kind == TKind::Diaria);
    pnlHorimetro->SetVisible(kind == TKind::Horimetro || kind == TKind::Km);
    pnlProduto->SetVisible(kind == TKind::Produto);
    if (kind) {
        const LocacaoRules::TKindInfo& info = LocacaoRules::Info(*kind);
        lblValor->SetCaption(info.RateCaption);
        lblComissaoTipo->SetCaption(info.CommissionCaption);
    }
    if (kind == TKind::Produto) {
        SetMoney(edtComissaoTipo, Currency(0));
        lblValor->SetLeft(kRateLeft + kMovedRight);
        edtValor->SetLeft(kRateLeft + kMovedRight);
        lblTotalItem->SetLeft(kTotalLeft + kMovedRight);
        edtTotalItem->SetLeft(kTotalLeft + kMovedRight);
        mmObsCliente->SetWidth(360);
    } else {
        // Other kinds carry no product; without this the hidden code of an earlier product would
        // go into the line through EntryLine.
        ProductCode = -1;
    }
    Loading = was;
    if (Loading) return;
    UltimaComissaoVendedor(false);
    UltimaComissaoMotorista(false);
}

// Reads the measure that belongs to the kind, lets LR::LineTotal work out the total, and then
// renews the seller's commission. Does nothing while a line is loading, so stored totals are shown
// as saved, or when the kind is unknown.
void TcadLocacaoF::Calcula()
{
    if (Loading) return;
    const std::optional<TKind> kind = LocacaoRules::KindOf(Kind());
    if (!kind) return;
    LR::TMeasure m;
    m.Kind = *kind;
    m.Rate = Money(edtValor);
    // Money turns a blank rate into 0, so the rule is told separately that nothing was typed.
    m.RateBlank = edtValor->Text().trimmed().isEmpty();
    switch (*kind) {
    case TKind::Hora: {
        // A time that cannot be read is reported, set to 00:00 and given the focus. The return
        // leaves the total as it was until the next change.
        for (TEdit* t : {edtEntrada, edtSaida})
            if (!LR::ParseTime(t->Text())) {
                MessageDlg(LR::kInvalidTime, mtWarning, {mbOK});
                SetProgrammatic(t, QStringLiteral("00:00"));
                t->SetFocus();
                return;
            }
        const LR::THours h = LR::WorkedHours(edtEntrada->Text(), edtSaida->Text());
        SetProgrammatic(edtTempo, h.Worked);
        // ApplyDriver reads the decimal hours from this field, so it has to be written before the
        // call.
        SetNumber(edtHoraDecimal, h.Decimal, 2);
        ApplyDriver([this](LR::TDriver& d) { LR::LeavePerUnit(d, edtComissaoTipo->Text().trimmed().isEmpty()); });
        m.DecimalHours = h.Decimal;
        break;
    }
    case TKind::Diaria: m.Days = Number(edtDiarias); break;
    case TKind::Horimetro:
    case TKind::Km: {
        m.Start = Number(edtInicio);
        m.End = Number(edtFim);
        // The difference is written first for the same reason: ApplyDriver takes it from
        // edtTotalLeitura for both meter kinds.
        SetNumber(edtTotalLeitura, LocacaoRules::ReadingDifference(m.Start, m.End), 1);
        ApplyDriver([this](LR::TDriver& d) { LR::LeavePerUnit(d, edtComissaoTipo->Text().trimmed().isEmpty()); });
        break;
    }
    case TKind::Produto: m.Quantity = Number(edtQtde); break;
    }
    SetMoney(edtTotalItem, LR::LineTotal(m));
    CalculaComissao();
}

// Leaves quantity and total untouched when the rule gives no quantity from loads and capacity. A
// quantity written here does not trigger the field's own recalculation, hence the direct call.
void TcadLocacaoF::CalculaQTDE()
{
    if (const std::optional<double> q = LR::LoadsQuantity(Number(edtCargas), Number(edtCapacidade))) {
        SetNumber(edtQtde, *q, 3);
        Calcula();
    }
}

// Runs when either day of a daily rental is left. A day after today takes the focus back, and the
// number of days is renewed once both days can be read.
void TcadLocacaoF::DayExit(TEdit* field)
{
    const std::optional<QDate> day = LineDay(field->Text());
    if (day && LR::DayAfterToday(*day, Hoje())) {
        field->SetFocus();
        return;
    }
    const std::optional<QDate> first = LineDay(edtDtEntrada->Text());
    const std::optional<QDate> last = LineDay(edtDtSaida->Text());
    if (!first || !last) return;
    SetNumber(edtDiarias, LR::Days(*first, *last), 1);
    DaysChanged = true;
    Calcula();
    // For days, Calcula does not apply the driver's rule itself, so it is applied here, after the
    // total has been renewed, because the rule also receives the total.
    ApplyDriver([this](LR::TDriver& d) { LR::LeavePerUnit(d, edtComissaoTipo->Text().trimmed().isEmpty()); });
}

// Works as an overwrite field. Printable keys are swallowed, and a digit goes through
// TypeTimeDigit, which returns the new text and the next position. Control characters pass
// through.
void TcadLocacaoF::TimeKeyPress(TEdit* field, QChar& Key)
{
    if (!Key.isPrint()) return;
    const QChar typed = Key;
    Key = QChar();
    if (!typed.isDigit()) return;
    const LR::TTimeEdit e = LR::TypeTimeDigit(field->Text(), field->SelStart(), typed);
    SetProgrammatic(field, e.Text);
    field->SetSelStart(e.Pos);
    field->SetSelLength(1);
    Calcula();
}

// Left and Backspace both step back without deleting anything, and Right steps forward, so the
// text keeps its hh:mm shape.
void TcadLocacaoF::TimeKeyDown(TEdit* field, Word& Key)
{
    if (Key != VK_LEFT && Key != VK_BACK && Key != VK_RIGHT) return;
    const int pos = Key == VK_RIGHT ? LR::TimeStepForward(field->SelStart()) : LR::TimeStepBack(field->SelStart());
    Key = 0;
    // The last character of hh:mm has index 4, so a step to 5 is held at 4 and there is still a
    // character to select.
    field->SetSelStart(std::min(pos, 4));
    field->SetSelLength(1);
}

// ---- Commissions -----------------------------------------------------------------------------------

void TcadLocacaoF::CalculaComissao()
{
    // Keeps the seller's percentage and value in step with the total. Nothing happens while
    // loading, so stored figures are not recomputed, or when one of the three texts cannot be
    // read, for example half-typed.
    if (Loading) return;
    const std::optional<double> p = LR::ReadNumber(edtPcVendedor->Text());
    const std::optional<double> v = LR::ReadNumber(edtVlVendedor->Text());
    const std::optional<double> t = LR::ReadNumber(edtTotalItem->Text());
    if (!p || !v || !t) return;
    const Currency total = rtl::RoundCents(Currency(*t));
    // The focus decides the direction. While the value is being typed, the percentage follows from
    // it; otherwise the value follows from the percentage. Without this, a value being typed would
    // be overwritten from the percentage.
    if (QApplication::focusWidget() != edtVlVendedor) {
        // A percentage of 0 leaves the value alone, so an amount entered without a percentage is
        // kept.
        if (*p > 0 && total > Currency(0))
            SetMoney(edtVlVendedor, LR::SellerValue(*p, total, rtl::RoundCents(Currency(*v))));
    } else if (total > Currency(0)) {
        SetNumber(edtPcVendedor, LR::SellerPct(rtl::RoundCents(Currency(*v)), total), 2);
    }
}

void TcadLocacaoF::edtPcVendedorExit(TObject*)
{
    const double p = Number(edtPcVendedor);
    SetMoney(edtVlVendedor, LR::SellerValue(p, Money(edtTotalItem), Money(edtVlVendedor)));
}

void TcadLocacaoF::edtVlVendedorExit(TObject*)
{
    SetNumber(edtPcVendedor, LR::SellerPct(Money(edtVlVendedor), Money(edtTotalItem)), 2);
}

// The shared path for the driver's commission rules. It copies the screen into a TDriver, lets the
// given rule change it, and writes back the rate per unit, the value and the percentage. Changes a
// rule makes to other members are dropped.
void TcadLocacaoF::ApplyDriver(const std::function<void(LR::TDriver&)>& rule)
{
    const std::optional<TKind> kind = LocacaoRules::KindOf(Kind());
    LR::TDriver d;
    d.Kind = kind.value_or(TKind::Horimetro);
    // The measure of the current kind is filled and the rest stay 0. For a line by hours showing
    // 2.5 decimal hours, DecimalHours is 2.5 while Days, Difference and Loads are 0.
    d.DecimalHours = kind == TKind::Hora ? Number(edtHoraDecimal) : 0;
    d.Days = kind == TKind::Diaria ? Number(edtDiarias) : 0;
    d.Difference = kind == TKind::Horimetro || kind == TKind::Km ? Number(edtTotalLeitura) : 0;
    d.Loads = kind == TKind::Produto ? Number(edtCargas) : 0;
    d.Total = Money(edtTotalItem);
    d.PerUnit = Money(edtComissaoTipo);
    d.Value = Money(edtVlComissao);
    d.Pct = Number(edtPcComissao);
    rule(d);
    SetMoney(edtComissaoTipo, d.PerUnit);
    SetMoney(edtVlComissao, d.Value);
    SetNumber(edtPcComissao, d.Pct, 5);
}

void TcadLocacaoF::edtComissaoTipoExit(TObject*)
{
    // Blank is read here because ApplyDriver turns the text into 0 and the rule needs to tell the
    // two apart.
    const bool blank = edtComissaoTipo->Text().trimmed().isEmpty();
    ApplyDriver([blank](LR::TDriver& d) { LR::LeavePerUnit(d, blank); });
}

void TcadLocacaoF::edtVlComissaoExit(TObject*)
{
    ApplyDriver([](LR::TDriver& d) { LR::LeaveValue(d); });
}

void TcadLocacaoF::edtPcComissaoExit(TObject*)
{
    ApplyDriver([](LR::TDriver& d) { LR::LeavePct(d); });
}

void TcadLocacaoF::edtValorExit(TObject*)
{
    ApplyDriver([](LR::TDriver& d) { LR::LeaveRate(d); });
}

void TcadLocacaoF::edtCargasExit(TObject*)
{
    ApplyDriver([](LR::TDriver& d) { LR::LeaveLoads(d); });
}

void TcadLocacaoF::btnTipoComissaoClick(TObject*)
{
    TcadBuscaComDiferenciadaF f(this, Db());
    f.ShowModal();
    SetMoney(edtComissaoTipo, f.TypeCode > 0 ? f.TypeValue : Currency(0));
    // The amount was written by code and has not been applied yet. Passing the focus through this
    // field makes leaving it run edtComissaoTipoExit, which works out the commission.
    edtComissaoTipo->SetFocus();
    if (Number(edtComissaoTipo) > 0) edtVeiculo->SetFocus();
}

void TcadLocacaoF::UltimaComissaoVendedor(bool button)
{
    if (Kind().isEmpty() || SellerCode <= 0) return;
    const std::optional<LR::TLastSeller> last = LR::LastSellerCommission(*Db(), Kind(), SellerCode, ProductCode);
    // Nothing found counts as 0 percent, which replaces the former proposal instead of leaving it.
    const double pct = last ? last->Pct : 0;
    SetMoney(edtVlVendedor, Currency(0));
    SetNumber(edtPcVendedor, pct, 2);
    SetMoney(edtVlVendedor, LR::SellerValue(pct, Money(edtTotalItem), Currency(0)));
    // The button moves the focus to the percentage; callers that pass false, such as a change of
    // kind, keep the focus where it is.
    if (!button) return;
    if (pct == 0) SetMoney(edtVlVendedor, Currency(0));
    edtPcVendedor->SetFocus();
}

void TcadLocacaoF::UltimaComissaoMotorista(bool button)
{
    if (Kind().isEmpty() || DriverCode <= 0) return;
    const std::optional<LR::TLastDriver> last =
        LR::LastDriverCommission(*Db(), Kind(), DriverCode, VehicleCode, ProductCode);
    // Rentals by Km are proposed by percentage, the other kinds by amount per unit, and the
    // matching rule derives the rest. LeavePerUnit gets false because the amount was just written
    // and cannot be blank.
    if (LocacaoRules::KindOf(Kind()) == TKind::Km) {
        SetNumber(edtPcComissao, last ? last->Pct : 0, 5);
        ApplyDriver([](LR::TDriver& d) { LR::LeavePct(d); });
    } else {
        SetMoney(edtComissaoTipo, last ? last->PerUnit : Currency(0));
        ApplyDriver([](LR::TDriver& d) { LR::LeavePerUnit(d, false); });
    }
    if (!button) return;
    if (Number(edtPcComissao) == 0) SetMoney(edtVlComissao, Currency(0));
    if (edtComissaoTipo->Enabled()) edtComissaoTipo->SetFocus();
    else edtVlComissao->SetFocus();
}

// ---- The lookups of the line ------------------------------------------------------------------------

void TcadLocacaoF::ShowDriver(int code, const QString& name)
{
    DriverCode = code;
    SetProgrammatic(edtMotorista, name);
}

// An employee without a vehicle clears the field and the code, so the former driver's vehicle does
// not stay on the line.
void TcadLocacaoF::TakeEmployeeVehicle(int employee)
{
    if (const std::optional<LR::TVehicle> v = LR::EmployeeVehicle(*Db(), employee)) {
        VehicleCode = v->Code;
        SetProgrammatic(edtVeiculo, v->Text);
    } else {
        VehicleCode = -1;
        SetProgrammatic(edtVeiculo, QString());
    }
}

// Typing opens the employee search with the text typed so far. Closing it without a choice clears
// seller and code together, so the typed text does not stay as a name without a code.
void TcadLocacaoF::edtVendedorChange(TObject*)
{
    if (Programmatic > 0 || edtVendedor->Text().isEmpty()) return;
    TcadBuscaMotoristaF f(this, Db());
    f.SellersMode = true;
    f.suiEdit1->SetText(edtVendedor->Text());
    f.ShowModal();
    SellerCode = f.EmployeeCode > 0 ? f.EmployeeCode : -1;
    SetProgrammatic(edtVendedor, SellerCode > 0 ? f.EmployeeName : QString());
    if (SellerCode > 0) {
        const double proposed = f.RentalCommissionPct.ToDouble();
        SetNumber(edtPcVendedor, proposed, 2);
        SetMoney(edtVlVendedor, LR::SellerValue(proposed, Money(edtTotalItem), Currency(0)));
        // An earlier line of the kind decides; without one the proposal stays.
        if (LR::LastSellerCommission(*Db(), Kind(), SellerCode, ProductCode)) UltimaComissaoVendedor(false);
    }
    edtPcVendedor->SetFocus();
}

void TcadLocacaoF::edtMotoristaChange(TObject*)
{
    if (Programmatic > 0 || edtMotorista->Text().isEmpty()) return;
    TcadBuscaMotoristaF f(this, Db());
    f.suiEdit1->SetText(edtMotorista->Text());
    f.ShowModal();
    if (f.EmployeeCode <= 0) {
        DriverCode = -1;
        SetProgrammatic(edtMotorista, QString());
        return;
    }
    ShowDriver(f.EmployeeCode, f.EmployeeName);
    // The vehicle is taken before the last commission is looked up, because that lookup also uses
    // VehicleCode.
    TakeEmployeeVehicle(DriverCode);
    UltimaComissaoMotorista(false);
    if (VehicleCode <= 0) edtVeiculo->SetFocus();
}

void TcadLocacaoF::edtVeiculoChange(TObject*)
{
    if (Programmatic > 0) return;
    // Unlike in the other lookups, an emptied field counts here: the vehicle is dropped and the
    // driver's last commission is asked for again without it.
    if (edtVeiculo->Text().trimmed().isEmpty()) {
        VehicleCode = -1;
    } else {
        TcadBuscaVeiculoF f(this, Db());
        f.suiEdit1->SetText(edtVeiculo->Text());
        f.ShowModal();
        VehicleCode = f.VehicleCode > 0 ? f.VehicleCode : -1;
        SetProgrammatic(edtVeiculo, VehicleCode > 0 ? f.VehicleText : QString());
    }
    UltimaComissaoMotorista(false);
}

void TcadLocacaoF::edtProdutoChange(TObject*)
{
    if (Programmatic > 0 || edtProduto->Text().isEmpty()) return;
    TcadBuscaProdutoF f(this, Db());
    f.edtPesquisa->SetText(edtProduto->Text());
    f.ShowModal();
    if (f.ProductCode > 0) {
        ProductCode = f.ProductCode;
        SetProgrammatic(edtProduto, f.ProductName);
        SetProgrammatic(edtUnidade, f.Unit);
        // The product's price becomes the rate, and as the write is programmatic Calcula has to be
        // called. The commission comes last so that it works on the new total and ProductCode.
        SetMoney(edtValor, f.SalePrice);
        Calcula();
        UltimaComissaoMotorista(false);
    } else {
        ProductCode = -1;
        SetProgrammatic(edtProduto, QString());
        SetProgrammatic(edtUnidade, QString());
        SetMoney(edtValor, Currency(0));
    }
}

void TcadLocacaoF::edtOrigemChange(TObject*)
{
    if (Programmatic > 0 || edtOrigem->Text().isEmpty()) return;
    TcadBuscaOrigemF f(this, Db());
    f.SetSearchText(edtOrigem->Text());
    f.ShowModal();
    OriginCode = f.OriginCode > 0 ? f.OriginCode : -1;
    SetProgrammatic(edtOrigem, OriginCode > 0 ? f.OriginName : QString());
}

void TcadLocacaoF::VerificaHorimetro()
{
    // The check warns and does not block: the readings stay as typed and the focus is not moved.
    // Kinds without a meter leave at once.
    const std::optional<TKind> kind = LocacaoRules::KindOf(Kind());
    if (kind != TKind::Horimetro && kind != TKind::Km) return;
    // A rental not saved yet has no key and leaves no rental out.
    if (const std::optional<QString> w =
            LR::MeterWarning(*Db(), VehicleCode, RentalKey, Number(edtInicio), Number(edtFim)))
        MessageDlg(*w, mtWarning, {mbOK});
}

// ---- The list of lines ------------------------------------------------------------------------------

void TcadLocacaoF::AbreItens()
{
    // Reopens the list for RentalKey without touching the entry fields, since Loading mutes
    // AfterScroll. Callers that want the current row in the fields call qryItemAfterScroll
    // afterwards, as btnExcluirItemClick does.
    const bool was = Loading;
    Loading = true;
    qryItens->Close();
    qryItens->ParamByName(QStringLiteral("pLocacao")).SetAsInteger(RentalKey);
    qryItens->Open();
    Loading = was;
}

// Loads the current row into the entry fields and makes it the line being changed. The stored
// amounts are shown as they are: Loading keeps the calculations and lookups quiet until the end.
// With no rows the fields are emptied.
void TcadLocacaoF::qryItemAfterScroll()
{
    if (!qryItens->Active() || qryItens->IsEmpty()) {
        Limpa2();
        return;
    }
    auto field = [this](const char* c) { return qryItens->FieldByName(QLatin1String(c)); };
    auto day = [&field](const char* c) {
        TField* f = field(c);
        return f->IsNull() ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), f->AsDateTime());
    };
    auto time = [&field](const char* c) {
        TField* f = field(c);
        return f->IsNull() ? QStringLiteral("00:00") : rtl::FormatDateTime(QStringLiteral("hh:nn"), f->AsDateTime());
    };
    Loading = true;
    RentalKey = field("LOCACAO_CODIGO")->AsInteger();
    LineKey = field("LOCACAOITEM_CODIGO")->AsInteger();
    ChangingLine = true;
    Limpa2();
    // Limpa2 ends with Loading set to false, so it has to be set again before the fields are
    // filled.
    Loading = true;
    SetProgrammatic(edtDataItem, day("LOCACAOITEM_DATA"));
    // The kind goes first, because cbTipoChange clears the days, readings, rate and product fields
    // that are filled below.
    cbTipo->SetItemIndex(int(cbTipo->Items().IndexOf(field("LOCACAOITEM_TIPO")->AsString())));
    cbTipoChange(cbTipo);
    // Times, days and readings are read just for the line's own kind; the others keep the blanks
    // and zeros from Limpa2.
    const std::optional<TKind> kind = LocacaoRules::KindOf(field("LOCACAOITEM_TIPO")->AsString());
    if (kind == TKind::Hora) {
        SetProgrammatic(edtEntrada, time("LOCACAOITEM_ENTRADAHORA"));
        SetProgrammatic(edtSaida, time("LOCACAOITEM_SAIDAHORA"));
        SetProgrammatic(edtTempo, field("LOCACAOITEM_TOTALHORA")->AsString());
        SetNumber(edtHoraDecimal, field("LOCACAOITEM_TOTALHORADECIMAL")->AsFloat(), 2);
    } else if (kind == TKind::Diaria) {
        SetProgrammatic(edtDtEntrada, day("LOCACAOITEM_ENTRADADATA"));
        SetProgrammatic(edtDtSaida, day("LOCACAOITEM_SAIDADATA"));
        SetNumber(edtDiarias, field("LOCACAOITEM_TOTALDIARIA")->AsFloat(), 2);
    } else if (kind == TKind::Horimetro || kind == TKind::Km) {
        SetNumber(edtInicio, field("LOCACAOITEM_ENTRADAVALOR")->AsFloat(), 1);
        SetNumber(edtFim, field("LOCACAOITEM_SAIDAVALOR")->AsFloat(), 1);
        SetNumber(edtTotalLeitura, field("LOCACAOITEM_TOTALVALOR")->AsFloat(), 1);
    }
    SetMoney(edtValor, field("LOCACAOITEM_VLUNITARIO")->AsCurrency());
    SetMoney(edtTotalItem, field("LOCACAOITEM_VLTOTAL")->AsCurrency());
    // Null becomes -1, the mark for nothing chosen. This has to follow Limpa2, which sets the
    // driver and product codes to -1.
    DriverCode = field("COD_FUNCIONARIO")->IsNull() ? -1 : field("COD_FUNCIONARIO")->AsInteger();
    SetProgrammatic(edtMotorista, field("NM_FUNCIONARIO")->AsString());
    ProductCode = field("COD_PRODUTO")->IsNull() ? -1 : field("COD_PRODUTO")->AsInteger();
    SetProgrammatic(edtProduto, field("NOME_PRODUTO")->AsString());
    SetProgrammatic(edtUnidade, field("LOCACAOITEM_UNIDADE")->AsString());
    SetNumber(edtQtde, field("LOCACAOITEM_QTDE")->AsFloat(), 3);
    SetMoney(edtComissaoTipo, field("LOCACAOITEM_COMISSAOPORTIPO")->AsCurrency());
    OriginCode = field("ORIGEM_CODIGO")->IsNull() ? -1 : field("ORIGEM_CODIGO")->AsInteger();
    SetProgrammatic(edtOrigem, field("ORIGEM_DESCRICAO")->AsString());
    if (!field("COD_VENDEDOR")->IsNull() && field("COD_VENDEDOR")->AsInteger() > 0) {
        SellerCode = field("COD_VENDEDOR")->AsInteger();
        SetProgrammatic(edtVendedor, field("NM_VENDEDOR")->AsString());
        SetNumber(edtPcVendedor, field("LOCACAOITEM_PCCOMISSAOVENDEDOR")->AsFloat(), 2);
        SetMoney(edtVlVendedor, field("LOCACAOITEM_VLCOMISSAOVENDEDOR")->AsCurrency());
    }
    if (!field("VEIC_CODIGO")->IsNull() && field("VEIC_CODIGO")->AsInteger() > 0) {
        VehicleCode = field("VEIC_CODIGO")->AsInteger();
        SetProgrammatic(edtVeiculo,
                        LR::VehicleText(field("VEIC_DESCRICAO")->AsString(), field("VEIC_FABRICANTE")->AsString(),
                                        field("VEIC_MODELO")->AsString(), field("VEIC_PLACA")->AsString(),
                                        field("VEIC_CHASSIS")->AsString()));
    } else {
        VehicleCode = -1;
        SetProgrammatic(edtVeiculo, QString());
    }
    SetMoney(edtVlComissao, field("LOCACAOITEM_VLCOMISSAO")->AsCurrency());
    SetNumber(edtPcComissao, field("LOCACAOITEM_PCCOMISSAO")->AsFloat(), 5);
    // These two columns begin with LOCAOITEM_, unlike the rest, and the names have to match the
    // table's.
    SetNumber(edtCargas, field("LOCAOITEM_QTDECARGAS")->AsFloat(), 2);
    SetNumber(edtCapacidade, field("LOCAOITEM_CAPACIDADE")->AsFloat(), 3);
    Loading = false;
}

// Empties the line fields and picks HORÍMETRO as the kind. It clears the driver and product codes
// but not those of seller, vehicle and origin, nor ChangingLine; btnNovoItemClick resets these as
// well.
void TcadLocacaoF::Limpa2()
{
    Loading = true;
    SetProgrammatic(edtVendedor, QString());
    SetNumber(edtPcVendedor, 0, 2);
    SetMoney(edtVlVendedor, Currency(0));
    SetNumber(edtCargas, 0, 2);
    SetNumber(edtCapacidade, 0, 3);
    SetProgrammatic(edtDataItem, QString());
    // The text has to match one from LocacaoRules::Kinds, otherwise IndexOf gives -1 and no kind
    // is selected.
    cbTipo->SetItemIndex(int(cbTipo->Items().IndexOf(QStringLiteral("HORÍMETRO"))));
    SetProgrammatic(edtEntrada, QStringLiteral("00:00"));
    SetProgrammatic(edtSaida, QStringLiteral("00:00"));
    SetMoney(edtValor, Currency(0));
    SetMoney(edtComissaoTipo, Currency(0));
    SetNumber(edtQtde, 0, 3);
    SetMoney(edtTotalItem, Currency(0));
    SetNumber(edtDiarias, 0, 1);
    SetNumber(edtInicio, 0, 1);
    SetNumber(edtFim, 0, 1);
    SetNumber(edtTotalLeitura, 0, 1);
    SetNumber(edtHoraDecimal, 0, 2);
    SetProgrammatic(edtTempo, QStringLiteral("000:00"));
    for (TEdit* e : {edtProduto, edtUnidade, edtMotorista, edtVeiculo, edtOrigem}) SetProgrammatic(e, QString());
    SetMoney(edtVlComissao, Currency(0));
    SetNumber(edtPcComissao, 0, 5);
    cbTipoChange(cbTipo);
    Loading = false;
    DriverCode = -1;
    ProductCode = -1;
}

void TcadLocacaoF::btnNovoItemClick(TObject*)
{
    // With the flag down, EntryLine sends code 0 in the next save, although LineKey still holds
    // the old key.
    ChangingLine = false;
    Limpa2();
    // The fields just emptied hold no hidden codes either.
    SellerCode = -1;
    VehicleCode = -1;
    OriginCode = -1;
    edtDataItem->SetFocus();
    edtDataItem->SetSelStart(0);
    edtDataItem->SetSelLength(1);
}

void TcadLocacaoF::btnExcluirItemClick(TObject*)
{
    if (!qryItens->Active() || qryItens->IsEmpty() || LineKey <= 0) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    LocacaoRules::DeleteLine(*Db(), RentalKey, LineKey);
    AbreItens();
    // The caption has to be renewed before HeaderEntry, which reads the total from it; otherwise
    // the rental would be saved with a total that still counts the deleted line. The new figure is
    // worked out from the lines left in the database.
    lblTotal->SetCaption(
        rtl::FormatCurr(QStringLiteral("###,###,##0.00"), LocacaoRules::Total(LocacaoRules::Lines(*Db(), RentalKey))));
    // The header and the receivable follow the new total, on the rental shown.
    cadLocacaoRules::THeaderEntry h = HeaderEntry();
    if (const std::optional<cadLocacaoRules::TRefusal> refusal =
            cadLocacaoRules::SaveRental(*Db(), h, Station, UserCode))
        Refused(*refusal);
    else TakeHeader(h);
    VerificaDebitos();
    Recebidos();
    // After the last line is gone, Limpa2 empties the fields but does not reset this flag, and the
    // old LineKey would go into the next save.
    if (qryItens->IsEmpty()) ChangingLine = false;
    // AbreItens muted the scroll, so the row now current is loaded by hand.
    qryItemAfterScroll();
}

void TcadLocacaoF::btnConsultaProdutoClick(TObject*)
{
    // A plain price lookup: nothing is taken from the form into the line.
    TConsultaPrecoF f(this, Db());
    f.BrowseMode = true;
    f.ShowModal();
}
