/*
 * Charges many customers at once: a filter lists them, and one value, description and due date are
 * then passed to M::Lanca for the whole list or for the selected rows. Filtrar fills Clientes, and
 * the grid, its colours and Lancar all rely on customer i standing in grid row i + 1. Queries and
 * writing belong to ReceberMultiploRules, and after a successful launch the filter runs again.
 * ContaBoleto, which looks for a bank slip account, reaches the writing step as a callback.
 */
#include "finance/receivables/cadReceberMultiploU.h"

#include "core/DadosU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadDesfazerLctoU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "platform/win/Workbook.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>

#include <cmath>

namespace M = ReceberMultiploRules;

namespace {

// The last statement a screen built, without its values.
void Busca(const M::TComando& c)
{
    // Each call truncates the file, so after a full run of Filtrar it holds the totals statement
    // and no longer the list. A file that can't be opened is passed over, and the search goes on.
    QFile f(win::MapPath(QStringLiteral("c:\\rivurudi\\busca.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(c.Sql.toUtf8());
}

QString Dinheiro(rtl::Currency c) { return rtl::FormatCurr(QStringLiteral("########0.00"), c); }

} // namespace

// Counts the accounts that have a slip bank filled in; null and empty text both count as none.
// With no account it shows the message and returns false, with exactly one it returns true without
// a question, and with several it first shows TcadBancoBoletoF.
bool cadReceberMultiploU::ContaBoleto(TDatabase& db, QWidget* owner)
{
    const int contas =
        db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CONTAS_EMPRESAS WHERE BOLETO_BANCO IS NOT NULL AND "
                                     "BOLETO_BANCO <> ''"))
            .toInt();
    if (contas == 0) {
        MessageDlg(QStringLiteral("Favor selecionar uma conta!"), mtInformation, {mbOK});
        return false;
    }
    if (contas > 1) {
        TcadBancoBoletoF escolha(owner, &db);
        escolha.ShowModal();
    }
    return true;
}

// A hoje of 0 means the current moment. The value serves to prefill the month and year of the due
// date; the time recorded with a launch is read from the clock in Lancar.
TcadReceberMultiploF::TcadReceberMultiploF(QWidget* owner, TDatabase* db, rtl::TDateTime hoje)
    : TForm(owner), db_(db ? db : dadosF->Dados), hoje_(hoje != 0 ? hoje : rtl::Now())
{
    setObjectName(QStringLiteral("cadReceberMultiploF"));
    SetCaption(QStringLiteral("Lançamento Múltiplo"));
    SetClientSize(760, 560);
    SetPosition(poScreenCenter);
    const vcl::TLabels label(this, 18, 130);
    auto edit = [this](const QString& name, int l, int t, int w) {
        return vcl::Make<TEdit>(this, name, {l, t, w, 24});
    };
    auto combo = [this](const QString& name, int l, int t, int w) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetBounds(l, t, w, 24);
        return c;
    };
    auto check = [this](const QString& name, const QString& caption, int l, int t, int w) {
        auto* c = new TCheckBox(this);
        c->SetName(name);
        c->SetCaption(caption);
        c->SetBounds(l, t, w, 20);
        c->SetChecked(true);
        return c;
    };
    auto button = [this](const QString& name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TButton>(this, name, caption, {l, t, w, 30});
    };
    label(QStringLiteral("Grupo de Clientes:"), 10, 8);
    FlatComboBox1 = combo(QStringLiteral("FlatComboBox1"), 10, 28, 200);
    label(QStringLiteral("Valor à Lancar:"), 220, 8);
    edtValor = edit(QStringLiteral("edtValor"), 220, 28, 100);
    label(QStringLiteral("Data Vencimento:"), 330, 8);
    edtVencimento = new TMaskEdit(this);
    edtVencimento->SetName(QStringLiteral("edtVencimento"));
    edtVencimento->SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    edtVencimento->SetBounds(330, 28, 100, 24);
    label(QStringLiteral("Tipo de Cobrança:"), 440, 8);
    cbxTipo = combo(QStringLiteral("cbxTipo"), 440, 28, 150);
    for (const char* t : {"TODOS", "BOLETO", "CARTÃO", "CHEQUE", "DÉB.AUTOMÁTICO", "DEPÓSITO", "EM MÃOS", "GRÁTIS",
                          "PERMUTA", "TRANSFERÊNCIA"})
        cbxTipo->Items().Add(QString::fromUtf8(t));
    label(QStringLiteral("Descrição:"), 600, 8);
    edtDescricao = edit(QStringLiteral("edtDescricao"), 600, 28, 150);
    edtDescricao->SetCharCase(ecUpperCase);
    edtDescricao->SetText(QStringLiteral("MENSALIDADE"));
    label(QStringLiteral("Cliente:"), 10, 60, 60);
    edtCliente = edit(QStringLiteral("edtCliente"), 70, 56, 360);
    edtCliente->SetCharCase(ecUpperCase);
    cbSemCobranca = check(QStringLiteral("cbSemCobranca"), QStringLiteral("Sem Cobrança"), 10, 88, 120);
    cbAReceber = check(QStringLiteral("cbAReceber"), QStringLiteral("À Receber"), 140, 88, 100);
    cbRecebido = check(QStringLiteral("cbRecebido"), QStringLiteral("Recebido"), 250, 88, 100);
    cbSomenteSem = check(QStringLiteral("cbSomenteSem"), QStringLiteral("Lançar somente sem cobrança"), 360, 88, 220);
    // The legend: each box in the colour its rows are painted.
    cbAReceber->setStyleSheet(QStringLiteral("background-color: #C0DCC0"));
    cbRecebido->setStyleSheet(QStringLiteral("background-color: #A6CAF0"));
    FlatButton1 = button(QStringLiteral("FlatButton1"), QStringLiteral("&Filtar"), 10, 114, 110);
    FlatButton2 = button(QStringLiteral("FlatButton2"), QStringLiteral("Lançar Débitos"), 126, 114, 130);
    FlatButton3 = button(QStringLiteral("FlatButton3"), QStringLiteral("Lançar Selecionados"), 262, 114, 150);
    FlatButton39 = button(QStringLiteral("FlatButton39"), QStringLiteral("Exportar"), 418, 114, 100);
    FlatButton4 = button(QStringLiteral("FlatButton4"), QStringLiteral("Desfazer Lançamentos"), 524, 114, 170);
    grdClientes = new TStringGrid(this);
    grdClientes->SetName(QStringLiteral("grdClientes"));
    grdClientes->SetBounds(10, 152, 740, 356);
    grdClientes->SetColCount(4);
    grdClientes->SetRowCount(1);
    grdClientes->SetFixedRows(1);
    const char* titles[] = {"Código", "Cliente", "Cobrança", "Grupo"};
    const int widths[] = {70, 330, 150, 170};
    for (int c = 0; c < 4; ++c) {
        grdClientes->SetCells(c, 0, QString::fromUtf8(titles[c]));
        grdClientes->SetColWidths(c, widths[c]);
    }
    // Lancar uses selectedRows(), which reports only rows selected across all their columns, so
    // clicks have to select whole rows.
    grdClientes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdClientes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblClientes = label(QStringLiteral("Clientes: "), 10, 520, 140);
    lblReceber = label(QStringLiteral("Receber: "), 160, 520, 180);
    lblRecebido = label(QStringLiteral("Recebido: "), 350, 520, 180);
    lblTotal = label(QStringLiteral("Total: "), 540, 520, 200);
    // Stored as a function and not called here: Lancar hands it to M::Lanca, so no account
    // question appears while the form opens.
    ContaDebito = [this] { return cadReceberMultiploU::ContaBoleto(*db_, this); };
    // ClienteChange judges the result by the code alone: below 0 means that no customer was
    // chosen.
    CustomerLookup = [this](const QString& typed) {
        TcadBuscaClienteF lookup(this, db_);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return std::pair<int, QString>{lookup.CustomerCode, lookup.CustomerName};
    };
    edtCliente->OnChange = [this](TObject*) { ClienteChange(); };
    edtCliente->OnClick = [this](TObject*) { edtCliente->SelectAll(); };
    grdClientes->OnDrawCell = [this](TObject*, int c, int r, const TRect& rect, TGridDrawState st) {
        DrawCell(c, r, rect, st);
    };
    FlatComboBox1->OnChange = [this](TObject*) { FlatComboBox1Change(); };
    FlatButton1->OnClick = [this](TObject*) { Filtrar(); };
    FlatButton2->OnClick = [this](TObject*) { Lancar(false); };
    FlatButton3->OnClick = [this](TObject*) { Lancar(true); };
    FlatButton39->OnClick = [this](TObject*) {
        const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("lancamento_multiplo.xlsx"));
        if (Exporta(path)) win::ShellExecute(QStringLiteral("open"), path, QString(), QString(), win::SW_SHOWMAXIMIZED);
    };
    FlatButton4->OnClick = [this](TObject*) {
        TcadDesfazerLctoF d(this, db_);
        d.ShowModal();
    };
    // Called directly, once the combo boxes and edits exist, to fill the group list and the
    // starting texts.
    FormShow();
    DoCreate();
}

void TcadReceberMultiploF::FormShow()
{
    FlatComboBox1->Items().Clear();
    grupos_.clear();
    valores_.clear();
    FlatComboBox1->Items().Add(QStringLiteral("TODOS"));
    TQuery q(db_);
    q.SQL.SetText(QStringLiteral(
        "SELECT GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO, GRUPOCLI_VALOR FROM CAD_GRUPOCLI ORDER BY GRUPOCLI_DESCRICAO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        FlatComboBox1->Items().Add(q.Fields(1)->AsString());
        grupos_ << q.Fields(0)->AsInteger();
        valores_ << q.Fields(2)->AsFloat();
    }
    FlatComboBox1->SetItemIndex(0);
    cbxTipo->SetItemIndex(0);
    // The day is left for the user to type.
    edtVencimento->SetText(QStringLiteral("00") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), hoje_).mid(2));
    edtValor->SetText(QStringLiteral("0,00"));
}

void TcadReceberMultiploF::FlatComboBox1Change()
{
    const int i = FlatComboBox1->ItemIndex() - 1;
    edtValor->SetText(rtl::FormatCurr(QStringLiteral("0.00"), rtl::Currency(i >= 0 ? valores_[i] : 0.0)));
}

// FormShow writes the day as 00, which is no valid date, so this stays false until the user types
// a day. Filtrar and Lancar both stop on that.
bool TcadReceberMultiploF::DataTela(rtl::TDateTime& d) const
{
    return rtl::TryStrToDate(edtVencimento->Text().trimmed(), d);
}

// Returns false only for an unreadable due date, before Clientes or the grid is touched, so the
// earlier list stays on screen. Otherwise it replaces the list, the grid, the customer count and
// the totals together.
bool TcadReceberMultiploF::Filtrar()
{
    rtl::TDateTime venc = 0;
    if (!DataTela(venc)) {
        MessageDlg(QStringLiteral("Favor informar o vencimento!"), mtInformation, {mbOK});
        edtVencimento->SetFocus();
        return false;
    }
    M::TFiltro f;
    f.Vencimento = venc;
    f.Cliente = ClienteEscolhido;
    // The first entry sets no group; position 2 picks grupos_[1].
    if (FlatComboBox1->ItemIndex() > 0) f.Grupo = grupos_[FlatComboBox1->ItemIndex() - 1];
    if (cbxTipo->ItemIndex() > 0) f.TipoCobranca = cbxTipo->Text();
    f.SemCobranca = cbSemCobranca->Checked();
    f.ComAReceber = cbAReceber->Checked();
    f.ComRecebido = cbRecebido->Checked();
    // Written before the query runs, so a statement that fails can still be read in the file.
    Busca(M::ListaSql(f));
    Clientes = M::Lista(*db_, f);
    // One row more than there are customers, for the titles; an empty result leaves the title row
    // alone.
    grdClientes->SetRowCount(Clientes.size() + 1);
    for (int i = 0; i < Clientes.size(); ++i) {
        const M::TCliente& c = Clientes[i];
        grdClientes->SetCells(0, i + 1, QString::number(c.Codigo));
        grdClientes->SetCells(1, i + 1, c.Nome);
        grdClientes->SetCells(2, i + 1, c.TipoCobranca);
        grdClientes->SetCells(3, i + 1, c.Grupo);
    }
    lblClientes->SetCaption(QStringLiteral("Clientes: ") + QString::number(Clientes.size()));
    Busca(M::TotaisSql(f));
    // The sums come from a query of their own on the same filter, not from adding up Clientes.
    const M::TTotais t = M::Totais(*db_, f);
    lblReceber->SetCaption(QStringLiteral("Receber: ") + Dinheiro(t.Receber));
    lblRecebido->SetCaption(QStringLiteral("Recebido: ") + Dinheiro(t.Recebido));
    lblTotal->SetCaption(QStringLiteral("Total: ") + Dinheiro(t.Total()));
    return true;
}

// Checks value and due date, gathers the customers, and passes one M::TLancamento for all of them
// to M::Lanca. A failed check puts the focus on its box and writes nothing. The customers come
// from the last Filtrar, so before a first filter the target list is empty.
void TcadReceberMultiploF::Lancar(bool selecionados)
{
    const rtl::Currency valor = CaixaRules::TypedAmount(edtValor->Text());
    if (valor <= rtl::Currency()) {
        MessageDlg(QStringLiteral("Favor informar o valor!"), mtInformation, {mbOK});
        edtValor->SetFocus();
        return;
    }
    rtl::TDateTime venc = 0;
    if (!DataTela(venc)) {
        MessageDlg(QStringLiteral("Favor informar o vencimento!"), mtInformation, {mbOK});
        edtVencimento->SetFocus();
        return;
    }
    QList<M::TCliente> alvo;
    if (selecionados) {
        // Grid row 3 stands for Clientes[2]. The range test drops the title row, which can be part
        // of a selection, and rows beyond the list.
        for (const QModelIndex& i : grdClientes->selectionModel()->selectedRows())
            if (i.row() >= 1 && i.row() <= Clientes.size()) alvo << Clientes[i.row() - 1];
    } else {
        alvo = Clientes;
    }
    M::TLancamento l;
    l.Valor = valor;
    l.Descricao = edtDescricao->Text().toUpper();
    l.Vencimento = venc;
    // The clock is read once, so the whole launch shares one time.
    l.Agora = rtl::Now();
    l.SomenteSemCobranca = cbSomenteSem->Checked();
    if (dadosF) {
        l.Usuario = dadosF->UserCode;
        l.Departamento = dadosF->DepartmentCode;
        // Each test protects the next: the query must exist, be open and have a row before its
        // field is looked at. If one of them fails, l.Ecf keeps its default.
        if (dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty() &&
            !dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->IsNull())
            l.Ecf = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger();
    }
    int n = 0;
    // An error shows its text and returns before the count message and the new search, so the list
    // on screen stays as it was.
    try {
        n = M::Lanca(*db_, l, alvo, ContaDebito);
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    MessageDlg(QString::number(n) + QStringLiteral(" Parcelas geradas!"), mtInformation, {mbOK});
    // Runs the search again because the launch can change the row colours and the totals.
    Filtrar();
}

// Opens the customer lookup as soon as the box is edited and replaces the typed text with the name
// chosen. loading_ blocks the further change event that writing the name would cause, which would
// open the lookup again.
void TcadReceberMultiploF::ClienteChange()
{
    if (loading_) return;
    const QString typed = edtCliente->Text();
    // The old choice is dropped first, so an edited or emptied box never filters by the customer
    // chosen before.
    ClienteEscolhido.reset();
    if (!typed.trimmed().isEmpty() && CustomerLookup) {
        const auto [code, name] = CustomerLookup(typed);
        loading_ = true;
        if (code >= 0) {
            ClienteEscolhido = code;
            edtCliente->SetText(name);
        } else {
            // Without a choice the box is emptied, to match ClienteEscolhido, which holds no
            // customer.
            edtCliente->SetText(QString());
        }
        loading_ = false;
    }
    edtCliente->SetHint(edtCliente->Text());
}

// Received money is tested first: a customer with 50 received and 30 still open is painted blue,
// not green. The two colours have to match the legend set on cbRecebido and cbAReceber in the
// constructor.
TColor TcadReceberMultiploF::CorLinha(const M::TCliente& c)
{
    if (c.Recebido > 0) return clSkyBlue;
    if (c.AReceber > 0) return clMoneyGreen;
    return clWhite;
}

void TcadReceberMultiploF::DrawCell(int col, int row, const TRect& rect, int state)
{
    TCanvas* canvas = grdClientes->Canvas();
    if (!canvas) return;
    // True only for rows backed by a customer. It guards the index into Clientes below, as the
    // grid can ask for a row the list doesn't have.
    const bool linha = row >= 1 && row <= Clientes.size();
    // The title row is tested before the selection, so it keeps its button colour even when
    // selected.
    if (row == 0) {
        canvas->Brush().SetColor(clBtnFace);
        canvas->Font().SetColor(clBlack);
    } else if (linha && (state & gdSelected)) {
        canvas->Brush().SetColor(clHighlight);
        canvas->Font().SetColor(clHighlightText);
    } else {
        canvas->Brush().SetColor(linha ? CorLinha(Clientes[row - 1]) : clWhite);
        canvas->Font().SetColor(clBlack);
    }
    TCellDelegate::DrawDefault(*canvas, rect, grdClientes->Cells(col, row), taLeftJustify);
}

// Copies the grid's texts, so the workbook matches what is on screen, titles included. Workbook
// cells count from 1 and grid cells from 0: the first customer, in grid row 1, goes to workbook
// row 2. On a failed save the message is shown and false returned, which keeps the caller from
// opening the file.
bool TcadReceberMultiploF::Exporta(const QString& path)
{
    win::TWorkbook w;
    for (int c = 0; c < grdClientes->ColCount(); ++c) w.SetCell(1, c + 1, grdClientes->Cells(c, 0));
    for (int r = 1; r < grdClientes->RowCount(); ++r)
        for (int c = 0; c < grdClientes->ColCount(); ++c) w.SetCell(r + 1, c + 1, grdClientes->Cells(c, r));
    w.AutoFit();
    QString erro;
    if (!w.SaveToFile(path, &erro)) {
        MessageDlg(erro, mtInformation, {mbOK});
        return false;
    }
    return true;
}
