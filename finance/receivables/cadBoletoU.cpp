/*
 * Builds the three boleto dialogs (issue options, bank choice, manual number) and carries out the
 * console's boleto actions. An action first copies the chosen grid rows into a TSelecao and gives
 * up when that is empty, then asks what it needs in a modal form. The writes themselves are done
 * by BoletoGrava and BoletoRemessa, with Replica passed along as the replication callback of
 * issue, undo and manual entry. After a write the listing is refiltered and put back on the row
 * that was current. Gerar also renders the PDFs and gathers them into one e-mail per run of groups
 * of the same customer. HookConsole must run on a console before its menu items reach these
 * actions.
 */
#include "finance/receivables/cadBoletoU.h"

#include "banking/RvdBoletoFC.h"
#include "core/ConfigFiscalU.h"
#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/BoletoRemessa.h"
#include "finance/receivables/BoletoRules.h"
#include "finance/receivables/ConsoleAcoes.h"
#include "finance/receivables/cadBoletoPublicaU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadRemessaBoletoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QFileInfo>

using rtl::Currency;
using rtl::TDateTime;
namespace G = BoletoGrava;
namespace R = BoletoRules;

namespace {

// The four builders here place controls by absolute pixels with a fixed height per kind (label 18,
// check box 20, edit 24, button 30), so a form gives left, top and width.
TLabel* Label(QWidget* parent, const QString& caption, int l, int t, int w = 110)
{
    auto* x = new TLabel(parent);
    x->SetCaption(caption);
    x->SetBounds(l, t, w, 18);
    return x;
}
TCheckBox* Check(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w, bool on)
{
    auto* c = new TCheckBox(parent);
    c->SetName(name);
    c->SetCaption(caption);
    c->SetBounds(l, t, w, 20);
    c->SetChecked(on);
    return c;
}
TEdit* Edit(QWidget* parent, const QString& name, int l, int t, int w)
{
    auto* e = new TEdit(parent);
    e->SetName(name);
    e->SetBounds(l, t, w, 24);
    return e;
}
TButton* Button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w = 110)
{
    auto* b = new TButton(parent);
    b->SetName(name);
    b->SetCaption(caption);
    b->SetBounds(l, t, w, 30);
    return b;
}

// The replication log of an instalment written by a boleto action.
void Replica(int recCodigo)
{
    // Without the data module there is no replica to write, and the callback quietly does nothing.
    if (dadosF)
        DadosReplica::GravaReplica(*dadosF, QStringLiteral("RECEBER"), QStringLiteral("U"), recCodigo,
                                   QStringLiteral("REC_CODIGO"));
}

// Kept in Windows form; Gerar passes it through win::MapFolder before handing it on as the output
// folder.
const QString kPastaBoletos = QStringLiteral("c:\\rivurudi\\mirav\\boletos\\");

// Declared ahead because the account query below needs it while its body stands after the member
// that wraps it. Both sit in the file's unnamed namespace, so they are the same function.
QString AccountTextOf(const QString& banco, const QString& agencia, const QString& digito, const QString& conta,
                      const QString& digito2);

// The accounts that issue boletos, by bank name, with their texts.
QList<std::pair<int, QString>> BoletoAccountTexts(TDatabase* db)
{
    QList<std::pair<int, QString>> out;
    TQuery q(db);
    // An account counts as issuing boletos when BOLETO_BANCO holds something other than blanks.
    // The LEFT JOIN keeps an account whose bank row is missing, with an empty bank name. The
    // trailing 1 in ORDER BY is the first column, so accounts of the same bank come in code order
    // and the list is stable.
    q.SQL.SetText(
        QStringLiteral("SELECT ce.COD_CONTAS_EMPRESA, b.BANCO, ce.AGENCIA, ce.DIGITO, ce.CONTA, ce.DIGITO2 FROM "
                       "CONTAS_EMPRESAS ce LEFT JOIN BANCOS b ON b.COD_BANCO = ce.COD_BANCO WHERE "
                       "TRIM(COALESCE(ce.BOLETO_BANCO, '')) <> '' ORDER BY b.BANCO, 1"));
    q.Open();
    for (; !q.Eof(); q.Next())
        out.append({q.Fields(0)->AsInteger(),
                    AccountTextOf(q.Fields(1)->AsString(), q.Fields(2)->AsString(), q.Fields(3)->AsString(),
                                  q.Fields(4)->AsString(), q.Fields(5)->AsString())});
    return out;
}

} // namespace

// ---- "Boleto" ----------------------------------------------------------------------------------

TcadBoletoF::TcadBoletoF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadBoletoF"));
    SetCaption(QStringLiteral("Boleto"));
    SetClientSize(470, 330);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    cbUmPorArquivo =
        Check(this, QStringLiteral("cbUmPorArquivo"), QStringLiteral("&1 boleto por arquivo"), 12, 10, 300, false);
    cbCobrarJuros = Check(this, QStringLiteral("cbCobrarJuros"), QStringLiteral("&Cobrar Juros"), 12, 34, 300, true);
    cbJuntar =
        Check(this, QStringLiteral("cbJuntar"), QStringLiteral("&Juntar contas em apenas 1 boleto"), 12, 58, 400, true);
    cbVencParcela = Check(this, QStringLiteral("cbVencParcela"),
                          QStringLiteral("&Vencimento da parcela como vencimento do boleto"), 12, 82, 440, true);
    lblVencimento = Label(this, QStringLiteral("Venc. Boleto:"), 12, 114, 90);
    edtVencimento = new TMaskEdit(this);
    edtVencimento->SetName(QStringLiteral("edtVencimento"));
    edtVencimento->SetEditMask(QStringLiteral("99/99/99;1;_"));
    edtVencimento->SetBounds(104, 110, 90, 24);
    lblValor = Label(this, QStringLiteral("Valor Boleto:"), 12, 146, 90);
    edtValor = Edit(this, QStringLiteral("edtValor"), 104, 142, 110);
    lblNr = Label(this, QStringLiteral("| Nr:"), 222, 146, 36);
    edtNr = Edit(this, QStringLiteral("edtNr"), 260, 142, 110);
    lblTipo = Label(this, QStringLiteral("Tipo:"), 12, 178, 90);
    cbxTipo = new TComboBox(this);
    cbxTipo->SetName(QStringLiteral("cbxTipo"));
    cbxTipo->SetStyle(csDropDownList);
    cbxTipo->SetBounds(104, 174, 200, 24);
    // Tipo() and SetTipo() cast between the item index and TTipo, so the items must be added in
    // the enum's order. Sorting this list or inserting an item would issue another layout than the
    // one shown.
    for (G::TTipo t : {G::TTipo::Carne, G::TTipo::PadraoComRecibo, G::TTipo::PadraoSemRecibo})
        cbxTipo->Items().Add(G::TipoText(t));
    cbImprimir = Check(this, QStringLiteral("cbImprimir"), QStringLiteral("&Imprimir PDF"), 12, 206, 200, true);
    lblObs = Label(this, QStringLiteral("OBS"), 12, 236, 90);
    edtObs = Edit(this, QStringLiteral("edtObs"), 104, 232, 354);
    edtObs->SetCharCase(ecUpperCase);
    cbDesconto = Check(this, QStringLiteral("cbDesconto"), QStringLiteral("10% &Desconto até o vencimento"), 12, 266,
                       300, false);
    btnGerar = Button(this, QStringLiteral("btnGerar"), QStringLiteral("&Gerar Boleto"), 338, 290, 120);
    // Runs before the handlers are assigned. It also ticks cbUmPorArquivo, which was created
    // unticked, because the type chosen here is not Carne.
    SetTipo(G::TTipo::PadraoComRecibo);

    // Changing the type by hand applies the same rule as SetTipo: a Carne goes into one file, the
    // other types into one file per boleto. The user can still change the box afterwards.
    cbxTipo->OnChange = [this](TObject*) { cbUmPorArquivo->SetChecked(Tipo() != G::TTipo::Carne); };
    cbxTipo->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) {
            // Zeroing the key marks it as handled, so the same Enter or Esc is not processed again
            // after the focus has moved.
            key = 0;
            btnGerar->SetFocus();
        } else if (key == VK_ESCAPE) {
            key = 0;
            cbJuntar->SetFocus();
        }
    };
    cbCobrarJuros->OnClick = [this](TObject*) { CobrarJurosClick(); };
    cbJuntar->OnClick = [this](TObject*) { JuntarClick(); };
    cbVencParcela->OnClick = [this](TObject*) {
        // A date fixed by FixarVencimentoValor is read-only and must stay enabled whatever this
        // box says, hence the test.
        if (!edtVencimento->ReadOnly()) edtVencimento->SetEnabled(!cbVencParcela->Checked());
    };
    btnGerar->OnClick = [this](TObject*) {
        // Gerar goes on only when this flag is set. Typed text is not checked here: Opcoes() turns
        // an unreadable date into today, and Valor() turns an unreadable amount into zero.
        Confirmado = true;
        Close();
    };
    // The caller fills the boxes and fields between construction and ShowModal, so the enabled
    // states are brought into line here, when the final values are known. A read-only date is left
    // enabled.
    OnShow = [this](TObject*) {
        JuntarClick();
        edtVencimento->SetEnabled(edtVencimento->ReadOnly() || !cbVencParcela->Checked());
        cbxTipo->SetFocus();
    };
    DoCreate();
}

// Liqui already includes Juros, so unticking subtracts the interest instead of ticking adding it.
// With Liqui 110.00 and Juros 10.00, the field shows 110.00 when ticked and 100.00 when not.
// Anything typed in the field before is overwritten, and both amounts must be set by the caller
// beforehand.
void TcadBoletoF::CobrarJurosClick()
{
    // The value of an existing boleto was fixed by FixarVencimentoValor and must not follow the
    // interest box.
    if (edtValor->ReadOnly()) return;
    const Currency v = cbCobrarJuros->Checked() ? Liqui : Liqui - Juros;
    edtValor->SetText(rtl::FormatFloat(QStringLiteral("########0.00"), v.ToDouble()));
}

// A typed total and number belong to a single joined boleto, so both fields are disabled
// otherwise. Opcoes() then ignores the number, though it still passes the value along with Juntar
// false.
void TcadBoletoF::JuntarClick()
{
    edtValor->SetEnabled(cbJuntar->Checked());
    edtNr->SetEnabled(cbJuntar->Checked());
}

// Locks the dialog to the date and value of a boleto that already exists. The instalment's own due
// date is unticked first, so that Opcoes() reports the fixed date as the one to use.
void TcadBoletoF::FixarVencimentoValor(TDateTime vencimento, Currency valor)
{
    cbVencParcela->SetChecked(false);
    edtVencimento->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), vencimento));
    edtValor->SetText(rtl::FormatFloat(QStringLiteral("########0.00"), valor.ToDouble()));
    // ReadOnly is more than display here: the handlers of the interest and due date boxes test it
    // to leave the fixed date and value alone.
    for (TEdit* e : {static_cast<TEdit*>(edtVencimento), edtValor}) e->SetReadOnly(true);
    for (TLabel* l : {lblVencimento, lblValor}) l->Font().SetColor(clBlue);
}

void TcadBoletoF::SetTipo(G::TTipo tipo)
{
    cbxTipo->SetItemIndex(int(tipo));
    cbUmPorArquivo->SetChecked(tipo != G::TTipo::Carne);
}

// An index of -1, meaning nothing selected, becomes 0 and so the first type of the list.
G::TTipo TcadBoletoF::Tipo() const { return G::TTipo(std::max(0, cbxTipo->ItemIndex())); }

Currency TcadBoletoF::Valor() const { return rtl::StrToCurrDef(FuncoesU::NumericChars(edtValor->Text()), Currency()); }

bool TcadBoletoF::ImprimirPdf() const { return cbImprimir->Checked(); }

// Takes a snapshot of the dialog as plain values, which is what the writing code receives in place
// of the form.
G::TOpcoes TcadBoletoF::Opcoes() const
{
    G::TOpcoes o;
    o.UmPorArquivo = cbUmPorArquivo->Checked();
    o.CobrarJuros = cbCobrarJuros->Checked();
    o.Juntar = cbJuntar->Checked();
    o.VencimentoDaParcela = cbVencParcela->Checked();
    o.Desconto10 = cbDesconto->Checked();
    o.Vencimento = rtl::StrToDateDef(edtVencimento->Text(), rtl::Date());
    o.Valor = Valor();
    const QString nr = FuncoesU::OnlyDigits(edtNr->Text());
    // The first number is handed over only when the field is enabled, visible and holds at least
    // one digit. Otherwise PrimeiroNumero keeps its default, as on an unjoined issue or a row that
    // already has a boleto.
    if (edtNr->Enabled() && edtNr->Visible() && !nr.isEmpty()) o.PrimeiroNumero = nr.toLongLong();
    o.Tipo = Tipo();
    o.Obs = edtObs->Text().toUpper();
    return o;
}

// ---- "Selecione o banco" -------------------------------------------------------------------------

QString TcadBancoBoletoF::AccountText(const QString& banco, const QString& agencia, const QString& digito,
                                      const QString& conta, const QString& digito2)
{
    return AccountTextOf(banco, agencia, digito, conta, digito2);
}

namespace {
// The agency digit is left out when blank, while the account digit is always written. Agency 1234
// without a digit and account 567 with digit 8 give "BANCO - AGÊNCIA:1234 CONTA:567 DÍGITO:8",
// where BANCO stands for the bank's name.
QString AccountTextOf(const QString& banco, const QString& agencia, const QString& digito, const QString& conta,
                      const QString& digito2)
{
    QString t = banco + QString::fromUtf8(" - AGÊNCIA:") + agencia;
    if (!digito.trimmed().isEmpty()) t += QString::fromUtf8(" DÍGITO:") + digito;
    return t + QStringLiteral(" CONTA:") + conta + QString::fromUtf8(" DÍGITO:") + digito2;
}
} // namespace

TcadBancoBoletoF::TcadBancoBoletoF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    setObjectName(QStringLiteral("cadBancoBoletoF"));
    SetCaption(QStringLiteral("Selecione o banco"));
    SetClientSize(460, 230);
    SetPosition(poScreenCenter);
    Label(this, QString::fromUtf8("Conta Bancária"), 10, 8, 200);
    lstContas = new TListBox(this);
    lstContas->SetName(QStringLiteral("lstContas"));
    lstContas->SetBounds(10, 28, 440, 150);
    btnOK = Button(this, QStringLiteral("btnOK"), QStringLiteral("&OK"), 340, 188);
    // Codigos and the list items are filled in step, so an item's index is also the index of its
    // account code. The list must therefore not be sorted or filtered on its own.
    for (const auto& [codigo, texto] : BoletoAccountTexts(db)) {
        Codigos << codigo;
        lstContas->Items().Add(texto);
    }
    if (!Codigos.isEmpty()) lstContas->SetItemIndex(0);
    // Shared by the button and the Enter key. With nothing selected Escolhida becomes 0, which
    // Gerar takes as no account and stops.
    auto ok = [this] {
        const int i = lstContas->ItemIndex();
        Escolhida = i >= 0 && i < Codigos.size() ? Codigos[i] : 0;
        Close();
    };
    btnOK->OnClick = [ok](TObject*) { ok(); };
    lstContas->OnKeyDown = [ok](TObject*, Word& key, TShiftState) {
        if (key == VK_RETURN) {
            key = 0;
            ok();
        }
    };
    DoCreate();
}

// ---- "Informe o número do boleto" --------------------------------------------------------------

TcadNrBoletoManualF::TcadNrBoletoManualF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    setObjectName(QStringLiteral("cadNrBoletoManualF"));
    SetCaption(QString::fromUtf8("Informe o número do boleto"));
    SetClientSize(460, 230);
    SetPosition(poScreenCenter);
    Label(this, QString::fromUtf8("Conta Bancária"), 10, 8, 200);
    cbxConta = new TComboBox(this);
    cbxConta->SetName(QStringLiteral("cbxConta"));
    cbxConta->SetStyle(csDropDownList);
    cbxConta->SetBounds(10, 28, 440, 24);
    Label(this, QString::fromUtf8("Nosso Número"), 10, 60, 200);
    edtNossoNumero = Edit(this, QStringLiteral("edtNossoNumero"), 10, 80, 140);
    edtNossoNumero->SetMaxLength(9);
    Label(this, QString::fromUtf8("Obs. Sem dígito Verificador"), 160, 84, 220);
    Label(this, QStringLiteral("Caminho Arquivo Boleto PDF"), 10, 112, 260);
    edtCaminho = Edit(this, QStringLiteral("edtCaminho"), 10, 132, 400);
    edtCaminho->SetMaxLength(200);
    btnProcurar = Button(this, QStringLiteral("btnProcurar"), QStringLiteral("..."), 416, 130, 34);
    lblStatus = Label(this, QString(), 10, 160, 300);
    btnOK = Button(this, QStringLiteral("btnOK"), QStringLiteral("OK"), 340, 190);
    for (const auto& [codigo, texto] : BoletoAccountTexts(db)) {
        Codigos << codigo;
        cbxConta->Items().Add(texto);
    }
    // A single account is preselected. With several, or none, nothing is, so Conta() returns 0
    // until the user picks one, and the account is not chosen by accident.
    cbxConta->SetItemIndex(Codigos.size() == 1 ? 0 : -1);
    // Strips everything but digits as the user types or pastes: "12a3" becomes "123". The text is
    // set only when it differs, which ends the recursion, since the change event raised by SetText
    // finds nothing left to strip.
    edtNossoNumero->OnChange = [this](TObject*) {
        const QString d = FuncoesU::OnlyDigits(edtNossoNumero->Text());
        if (d != edtNossoNumero->Text()) edtNossoNumero->SetText(d);
    };
    edtCaminho->OnChange = [this](TObject*) { CaminhoChange(); };
    btnProcurar->OnClick = [this](TObject*) {
        TOpenDialog d;
        d.Title = QStringLiteral("Selecione o Boleto");
        d.Filter = QStringLiteral("Arquivos PDF (*.pdf)|*.pdf");
        if (d.Execute()) edtCaminho->SetText(d.FileName);
    };
    btnOK->OnClick = [this](TObject*) { OK(); };
    DoCreate();
}

int TcadNrBoletoManualF::Conta() const
{
    const int i = cbxConta->ItemIndex();
    return i >= 0 && i < Codigos.size() ? Codigos[i] : 0;
}

// Only informs the user. OK() looks at the number and the account, so a path that is not found
// does not hold the form open.
void TcadNrBoletoManualF::CaminhoChange()
{
    const bool existe = !edtCaminho->Text().trimmed().isEmpty() && win::FileExists(edtCaminho->Text());
    lblStatus->SetCaption(existe ? QStringLiteral("Arquivo encontrado.")
                                 : QString::fromUtf8("Arquivo não encontrado."));
    lblStatus->Font().SetColor(existe ? clBlue : clRed);
}

void TcadNrBoletoManualF::OK()
{
    // A refusal text keeps the form open with the typed data; an empty one means the number and
    // account are accepted. Confirmado is set only after that, and InformarManual writes nothing
    // without it.
    const QString recusa = G::ManualNumberRefusal(edtNossoNumero->Text(), Conta());
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtInformation, {mbOK});
        return;
    }
    Confirmado = true;
    Close();
}

// ---- The console's actions -----------------------------------------------------------------

namespace cadBoletoU {

namespace {

// A copy of the chosen rows, taken before any dialog or write, so the action no longer depends on
// the grid's selection. Atual is the row under the cursor and need not be among Linhas when
// several other rows are marked.
struct TSelecao {
    QList<G::TLinha> Linhas;
    int Atual = 0; // REC_CODIGO of the current row
    QList<int> Codigos() const
    {
        QList<int> out;
        for (const G::TLinha& l : Linhas) out << l.RecCodigo;
        return out;
    }
};

// Walks the dataset cursor over the marked rows, copies what the actions need and puts the cursor
// back. A closed or empty listing gives no rows, which the actions here treat as nothing to do.
TSelecao Selecionadas(TcadConsultaReceberF& c)
{
    TSelecao s;
    TQuery* q = c.qryReceber;
    if (!q->Active() || q->IsEmpty()) return s;
    // A missing column and a NULL both read as 0, which here means no code.
    auto intOf = [q](const char* n) {
        TField* f = q->FindField(QLatin1String(n));
        return f && !f->IsNull() ? f->AsInteger() : 0;
    };
    s.Atual = intOf("REC_CODIGO");
    std::vector<int> rows = c.suiDBGrid1->SelectedRows();
    // With fewer than two rows marked, the row under the cursor is used, even if the single marked
    // row is another one. RecNo counts from 1 and the grid from 0, so record 5 is grid row 4; the
    // loop below adds the 1 back.
    if (rows.size() < 2) {
        c.suiDBGrid1->SelectRow(q->RecNo() - 1, true);
        rows = {q->RecNo() - 1};
    }
    const int keep = q->RecNo();
    for (int r : rows) {
        q->SetRecNo(r + 1);
        G::TLinha l;
        l.RecCodigo = intOf("REC_CODIGO");
        // A row without an instalment code cannot be written to, so it is dropped and the result
        // may hold fewer rows than are marked.
        if (l.RecCodigo < 1) continue;
        l.BoletoCodigo = intOf("BOLETO_CODIGO");
        l.Baixada = q->FieldByName(QStringLiteral("BO_RECEBIDA"))->AsString() == QLatin1String("S");
        l.Excluida = !q->FieldByName(QStringLiteral("USUARIO_EXCLUIU"))->IsNull();
        // These two columns may be absent from the listing's query, hence FindField with a test.
        // The columns above read with FieldByName are required, and that call raises when they are
        // missing.
        if (TField* f = q->FindField(QStringLiteral("vl_divida"))) l.VlDivida = f->AsCurrency();
        if (TField* f = q->FindField(QStringLiteral("nr_venda"))) l.NrVenda = f->AsString();
        s.Linhas << l;
    }
    // Callers go on reading the current row from this dataset, such as the due date in Gerar and
    // the manual number in InformarManual, so the cursor must be back where the user left it.
    q->SetRecNo(keep);
    return s;
}

// The listing and the "Remessa Boleto" page's counters follow every boleto write.
void Reabrir(TcadConsultaReceberF& c, int rec)
{
    // The console may have no remittance page yet, in which case only the listing is refreshed.
    if (auto* p = cadRemessaBoletoU::PaginaDe(c)) p->Atualizar();
    c.Filtrar();
    // Must follow Filtrar, which would lose a position set earlier. A row that no longer passes
    // the filter is simply not found.
    if (rec > 0) c.qryReceber->Locate(QStringLiteral("REC_CODIGO"), rec);
}

// Takes the caption from after its first space to the end, so "Total: 150,00" yields "150,00". The
// caption's label must therefore stay a single word, or part of it would end up in the amount.
Currency TotalDe(TLabel* l) { return CaixaRules::TypedAmount(l->Caption().section(QLatin1Char(' '), 1)); }

// Reads one column of the company's record. No data module, no record or an unknown column all
// give an empty string, so the comparisons made by callers turn out false.
QString Empresa(const char* coluna)
{
    if (!dadosF) return {};
    dadosF->PositionEmpresa();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(coluna));
    return f && !dadosF->qryEmpresa->IsEmpty() ? f->AsString().trimmed() : QString();
}

// Runs a write of the action and reopens the listing on the row that was current.
template <typename F> void Gravar(TcadConsultaReceberF& c, const TSelecao& sel, F&& gravar)
{
    // The listing is reopened after a failure too, so the screen shows what is really stored. As
    // the exception ends here, a caller that must know whether the write succeeded needs its own
    // flag, as NaoGerarRemessa has.
    try {
        gravar();
    } catch (const std::exception& e) {
        ConsoleAcoes::Falha(QString::fromUtf8(e.what()));
    }
    Reabrir(c, sel.Atual);
}

// The e-mail of one group: asked once per customer, sent when both questions were answered.
struct TEmail {
    bool Perguntado = false, Enviar = false;
    // No customer yet, so the first group is seen as a change of customer and brings up the
    // questions.
    int Cliente = -1;
    QString Enderecos, Assunto;
    QList<int> Boletos;
    QStringList Anexos;
};

// Sends what has been gathered for one customer and empties it. Does nothing when the user
// declined or no PDF was attached, so it can be called at each change of customer, including the
// first. The flag ultimo only affects the failure message.
void Enviar(TEmail& e, bool ultimo)
{
    if (!e.Enviar || e.Anexos.isEmpty() || !dadosF) return;
    // The mail component belongs to the data module and is shared, so it is cleared before use and
    // again afterwards, to keep these addresses and files out of the next message.
    rvd::TRERuZuze& m = *dadosF->RERuZuze1;
    m.Clear();
    FuncoesU::LoadMailSettings();
    m.Body = QStringList{QStringLiteral("BOLETO")};
    m.IsHTML = false;
    m.Subject = e.Assunto;
    const QStringList para = R::Recipients(e.Enderecos);
    for (const QString& a : para) m.AddAddress(a);
    for (const QString& a : e.Anexos) m.AddAttachment(win::MapPath(a));
    try {
        m.Send();
        // Stands after Send so that boletos are marked as e-mailed only when sending raised no
        // exception.
        G::MarkEmailed(*dadosF->Dados, e.Boletos, rtl::Now());
        MessageDlg(R::SentMessage(para), mtInformation, {mbOK});
    } catch (const std::exception&) {
        MessageDlg(R::FailedMessage(para, ultimo), mtInformation, {mbOK});
    }
    m.Clear();
    m.Body = QStringList{QStringLiteral("BOLETO")};
    e.Anexos.clear();
    e.Boletos.clear();
    e.Enviar = false;
}

} // namespace

void RegisterScreen()
{
    // Opened from the console only; the registration enables its "Boleto" entries.
    PrincipalScreens::Register(QStringLiteral("TcadBoletoF"), [](TprincipalF&) {});
    cadBoletoPublicaU::RegisterScreen();
}

void HookConsole(TcadConsultaReceberF& console)
{
    auto hook = [&console](const char* key, void (*action)(TcadConsultaReceberF&)) {
        // Items are found by their exact caption, with the & of the shortcut included, and a
        // caption that does not match is skipped without a message. Renaming a menu entry
        // therefore means changing its key here too. The handler keeps a reference to the console,
        // which must outlive the item.
        if (TMenuItem* item = console.ItensMenu.value(QString::fromUtf8(key)))
            item->OnClick = [&console, action](TObject*) { action(console); };
    };
    hook("Gerar Bo&leto", &Gerar);
    hook("Desfazer B&oleto", &Desfazer);
    hook("Informar Nº Manualmente", &InformarManual);
    hook("Reimprimir Boleto", &Reimprimir);
    hook("Não gerar remessa", &NaoGerarRemessa);
    cadBoletoPublicaU::HookConsole(console);
}

// Issues boletos for the chosen rows in stages: check the payers, choose the account, prepare and
// show the dialog, then write, with one callback per group of instalments. The early returns
// before the write leave the listing as it is; an exception at any stage is shown and the listing
// is reopened.
void Gerar(TcadConsultaReceberF& c)
{
    const TSelecao sel = Selecionadas(c);
    if (sel.Linhas.isEmpty() || !dadosF) return;
    TDatabase& db = *dadosF->Dados;
    TQuery* q = c.qryReceber;
    try {
        // The payers of the whole selection are checked before anything is asked or written, so
        // one invalid document stops the batch rather than leaving it half issued.
        for (const G::TLinha& l : sel.Linhas)
            if (!R::PayerDocumentValid(
                    db.QueryValue(QStringLiteral("SELECT c.CPF_CNPJ FROM RECEBER r JOIN CLIENTES c ON "
                                                 "c.COD_CLIENTE = r.COD_CLIENTE WHERE r.REC_CODIGO = ?"),
                                  {l.RecCodigo})
                        .toString())) {
                MessageDlg(R::InvalidDocumentMessage(), mtInformation, {mbOK});
                return;
            }
        const QList<int> contas = G::BoletoAccounts(db);
        int conta = 0;
        // One account is taken without asking and several bring up the choice. With none, conta
        // stays 0 and the action ends silently below.
        if (contas.size() == 1) {
            conta = contas.first();
        } else if (contas.size() > 1) {
            TcadBancoBoletoF escolha(&c, &db);
            escolha.ShowModal();
            conta = escolha.Escolhida;
        }
        if (conta <= 0) return;
        const G::TConta dados = G::LoadAccount(db, conta);
        const QString ramo = Empresa("EMPRESA_RAMOATIVIDADE");
        const TDateTime hoje = rtl::Date();
        // The current row's boleto: shared by other instalments, and of one date and value.
        const G::TLinha& atual = sel.Linhas.first();
        bool compartilhado = false;
        std::optional<std::pair<TDateTime, Currency>> fixo;
        if (atual.BoletoCodigo > 0) {
            // Excluded instalments are not counted. Two or more remaining ones mean the boleto is
            // a joined one, which later forces the join box on.
            compartilhado = db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE BOLETO_CODIGO = ? AND "
                                                         "USUARIO_EXCLUIU IS NULL"),
                                          {atual.BoletoCodigo})
                                .toInt() >= 2;
            // Collects the distinct pairs of due date and boleto value. Three instalments all due
            // on 10/05 with a boleto of 300.00 give one pair, and the dialog is locked to it. If
            // one of them is due on 10/06 there are two pairs, and the date and value stay
            // editable.
            TQuery pares(&db);
            pares.SQL.SetText(
                QStringLiteral("SELECT DISTINCT r.DT_VENC_COBRANCA, b.BOLETO_VLDOCUMENTO FROM RECEBER r JOIN "
                               "CAD_BOLETO b ON b.BOLETO_CODIGO = r.BOLETO_CODIGO WHERE r.BOLETO_CODIGO = :p"));
            pares.ParamByName(QStringLiteral("p")).SetAsInteger(atual.BoletoCodigo);
            pares.Open();
            QList<std::pair<TDateTime, Currency>> lista;
            for (; !pares.Eof(); pares.Next())
                lista << std::pair{pares.Fields(0)->AsDateTime(), pares.Fields(1)->AsCurrency()};
            if (lista.size() == 1) fixo = lista.first();
        }

        TcadBoletoF d(&c);
        // The totals of the selection must be in place before the dialog is shown, since its
        // interest box computes the value from them.
        d.Liqui = TotalDe(c.lblSelLiqui);
        d.Juros = TotalDe(c.lblSelJuros);
        TField* vencCob = q->FindField(QStringLiteral("DT_VENC_COBRANCA"));
        const TDateTime padrao = R::DefaultDueDate(hoje, dados.DiasVenc);
        d.edtVencimento->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"),
                                                     vencCob && !vencCob->IsNull() ? vencCob->AsDateTime() : padrao));
        // Replaces the ticked default of the constructor: joining is proposed for these three
        // lines of business or when the boleto is already shared.
        const bool juntar = ramo == QStringLiteral("HOTEL") || ramo == QString::fromUtf8("CAÇAMBAS") ||
                            ramo == QString::fromUtf8("LOCAÇÕES") || compartilhado;
        d.cbJuntar->SetChecked(juntar);
        TField* vlBoleto = q->FindField(QStringLiteral("BOLETO_VLDOCUMENTO"));
        // A stored boleto value is proposed only when above zero; otherwise the selection's total
        // is.
        const Currency valorBoleto = vlBoleto && !vlBoleto->IsNull() ? vlBoleto->AsCurrency() : Currency();
        d.edtValor->SetText(rtl::FormatFloat(QStringLiteral("########0.00"),
                                             (valorBoleto > Currency() ? valorBoleto : d.Liqui).ToDouble()));
        d.edtNr->SetVisible(atual.BoletoCodigo <= 0);
        d.lblNr->SetVisible(atual.BoletoCodigo <= 0);
        // Comes after the date and value proposed above because it overwrites both.
        if (fixo) d.FixarVencimentoValor(fixo->first, fixo->second);
        if (atual.BoletoCodigo > 0)
            for (TCheckBox* b : {d.cbJuntar, d.cbVencParcela, d.cbCobrarJuros}) b->SetEnabled(false);
        // Also sets the one-per-file box, so it must stay ahead of the discount variant below,
        // which ticks that box on its own account.
        d.SetTipo(sel.Linhas.size() < 2 ? G::TTipo::PadraoComRecibo : G::TTipo::Carne);
        d.edtObs->SetText(dados.Obs);
        const QString variante = FuncoesU::MiravSetting(QStringLiteral("BoletoEmpresaDesconto"));
        // The setting is looked for inside the trade name, ignoring case. The blank test is needed
        // because any text contains the empty string, and an empty setting would otherwise switch
        // the variant on everywhere.
        if (!variante.trimmed().isEmpty() && Empresa("FANTASIA").contains(variante.trimmed(), Qt::CaseInsensitive)) {
            d.cbUmPorArquivo->SetChecked(true);
            d.cbDesconto->SetChecked(true);
            d.cbImprimir->SetChecked(false);
        }
        if (ramo == QString::fromUtf8("CAÇAMBAS")) d.cbVencParcela->SetChecked(false);
        d.ShowModal();
        if (!d.Confirmado) return;

        G::TAmbiente amb;
        amb.Agora = rtl::Now();
        amb.PastaBoletos = win::MapFolder(kPastaBoletos);
        amb.Ramo = ramo;
        amb.VendaBoleto = Empresa("EMPRESA_VENDABOLETO") == QLatin1String("S");
        amb.ParcelaGravada = &Replica;
        rvd::TRvdBoleto boleto;
        rvd::TRvdBoletoFCFortes fc;
        // The third type, without receipt, falls through to the plain layout.
        fc.LayOut = d.Tipo() == G::TTipo::Carne             ? rvd::lCarne
                    : d.Tipo() == G::TTipo::PadraoComRecibo ? rvd::lPadraoEntrega
                                                            : rvd::lPadrao;
        const bool imprimir = d.ImprimirPdf();
        TEmail email;
        QString ultimoAssunto;
        // The callback renders from the same boleto object that is passed to G::Gerar. The PDF has
        // to be generated first, because opening and attaching it both need the file at g.Pdf.
        G::Gerar(db, boleto, dados, sel.Linhas, d.Opcoes(), amb, [&](const G::TGrupo& g) {
            fc.NomeArquivo = g.Pdf;
            fc.GerarPDF(boleto);
            if (imprimir) win::ShellExecute(QStringLiteral("open"), g.Pdf, QString(), QString(), win::SW_SHOWMAXIMIZED);
            // Customers are told apart by comparing with the previous group only. For groups of
            // customers 7, 7 and 9, the first asks for address and subject, the second just adds
            // its PDF, and the third sends customer 7 both files before asking about 9. The same
            // customer coming back later would be asked again.
            if (g.CodCliente != email.Cliente) {
                Enviar(email, false);
                email = {};
                email.Cliente = g.CodCliente;
                QString enderecos = g.Email;
                // Cancelling either question means no e-mail for this customer, while the PDFs are
                // still generated. An accepted subject is proposed to the next customer;
                // cancelling the subject clears that proposal.
                if (InputQuery(g.Nome, QStringLiteral("email"), enderecos)) {
                    QString assunto = ultimoAssunto;
                    if (InputQuery(QFileInfo(g.Pdf).fileName(), QStringLiteral("Assunto"), assunto)) {
                        email.Enviar = true;
                        email.Enderecos = enderecos;
                        email.Assunto = ultimoAssunto = assunto;
                    } else {
                        ultimoAssunto.clear();
                    }
                }
            }
            if (email.Enviar) {
                email.Anexos << g.Pdf;
                email.Boletos << g.Boletos;
            }
        });
        // No change of customer follows the last group, so its e-mail has to be sent here.
        Enviar(email, true);
    } catch (const std::exception& e) {
        ConsoleAcoes::Falha(QString::fromUtf8(e.what()));
    }
    Reabrir(c, sel.Atual);
}

void Desfazer(TcadConsultaReceberF& c)
{
    const TSelecao sel = Selecionadas(c);
    if (sel.Linhas.isEmpty() || !dadosF) return;
    if (MessageDlg(R::UndoQuestion(), mtConfirmation, {mbOK, mbCancel}) != mrOk) return;
    Gravar(c, sel, [&] {
        // A boleto leaves the site first; one whose file stays published is not undone.
        const QList<int> livres = cadBoletoPublicaU::RemoverPublicados(sel.Codigos());
        // Works on the rows returned by the publishing step, not on the full selection. The
        // question is put for a boleto already sent in a remittance, and only Yes returns true.
        G::Desfazer(
            *dadosF->Dados, livres,
            [](int remessa) { return MessageDlg(R::SentToBankQuestion(remessa), mtConfirmation, mbYesNo) == mrYes; },
            &Replica);
    });
}

void InformarManual(TcadConsultaReceberF& c)
{
    const TSelecao sel = Selecionadas(c);
    if (sel.Linhas.isEmpty() || !dadosF) return;
    TcadNrBoletoManualF d(&c, dadosF->Dados);
    // The number and path come from the row under the cursor, though the answer is written to the
    // whole selection.
    if (TField* f = c.qryReceber->FindField(QStringLiteral("BOLETO_CODIGOMANUAL")); f && !f->IsNull())
        d.edtNossoNumero->SetText(f->AsString());
    if (TField* f = c.qryReceber->FindField(QStringLiteral("BOLETO_CAMINHO")); f && !f->IsNull())
        d.edtCaminho->SetText(f->AsString());
    d.ShowModal();
    if (!d.Confirmado) return;
    Gravar(c, sel, [&] {
        G::InformarManual(*dadosF->Dados, sel.Codigos(), d.edtNossoNumero->Text().toLongLong(), d.Conta(),
                          win::MapPath(d.edtCaminho->Text()), &Replica);
    });
}

// Writes nothing, so the listing is not reopened.
void Reimprimir(TcadConsultaReceberF& c)
{
    const TSelecao sel = Selecionadas(c);
    if (sel.Linhas.isEmpty() || !dadosF) return;
    for (const QString& f : G::ReprintFiles(*dadosF->Dados, sel.Codigos()))
        win::ShellExecute(QStringLiteral("open"), f, QString(), QString(), win::SW_SHOWMAXIMIZED);
}

void NaoGerarRemessa(TcadConsultaReceberF& c)
{
    const TSelecao sel = Selecionadas(c);
    if (sel.Linhas.isEmpty() || !dadosF) return;
    // Taking boletos out of the bank's files is an exclusion's right.
    if (principalF && !principalF->AutorizaAcesso(QStringLiteral("EXCLUIR_RECEBER"))) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja continuar?"), mtConfirmation, {mbOK, mbCancel}) != mrOk)
        return;
    // Gravar swallows the exception after showing it, so this flag, set after the write, keeps the
    // success message from appearing on a failure. The message comes once the listing has been
    // reopened.
    bool feito = false;
    Gravar(c, sel, [&] {
        BoletoRemessa::MarkWithoutRemittance(*dadosF->Dados, sel.Codigos());
        feito = true;
    });
    if (feito) MessageDlg(QStringLiteral("Boletos marcados como sem remessa com sucesso!"), mtInformation, {mbOK});
}

} // namespace cadBoletoU
