/*
 * Runs the dialog that turns a set of selected debts into a new instalment plan. The boxes give
 * the interest, down payment, number of instalments and first due date; GerarParcelas builds Plano
 * from them and Mostra draws it in the grid. Editando switches between viewing, where a plan can
 * be generated or confirmed, and editing, where changes can only be saved or dropped. Plano is the
 * state they share: it is replaced only once a new plan or an edit has passed its checks, and
 * Confirmar hands it to ReparcelamentoRules::Confirma to be written.
 */
#include "finance/receivables/cadReparcelamentoU.h"

#include "core/DadosU.h"
#include "finance/cash/CaixaRules.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

namespace R = ReparcelamentoRules;

namespace {

const char* const kMascara = "###,###,##0.00";
// The zeros in the mask force a units digit and two decimals, so zero prints as 0,00 and 1234.5 as
// 1.234,50 with Brazilian separators. These texts are read back later with TypedAmount.
QString Dinheiro(rtl::Currency c) { return rtl::FormatCurr(QString::fromLatin1(kMascara), c); }

} // namespace

TcadReparcelamentoF::TcadReparcelamentoF(QWidget* owner, TDatabase* db, const R::TContexto& contexto,
                                         const QList<ReceberDesfazerRules::TLinhaVista>& antigas,
                                         const QStringList& referencias, rtl::Currency bruto, rtl::Currency liquido)
    : TForm(owner), db_(db ? db : dadosF->Dados), contexto_(contexto), antigas_(antigas), referencias_(referencias),
      bruto_(bruto)
{
    setObjectName(QStringLiteral("cadReparcelamentoF"));
    SetCaption(QStringLiteral("Reparcelamento"));
    SetClientSize(560, 420);
    SetPosition(poScreenCenter);
    const vcl::TLabels label(this, 18, 120);
    auto edit = [this](const QString& name, int l, int t, int w = 110) {
        return vcl::Make<TEdit>(this, name, {l, t, w, 24});
    };
    auto button = [this](const QString& name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TButton>(this, name, caption, {l, t, w, 30});
    };
    label(QStringLiteral("Total da dívida"), 10, 8);
    edtTotal = edit(QStringLiteral("edtTotal"), 10, 28);
    edtTotal->SetReadOnly(true);
    label(QStringLiteral("Juros"), 130, 8);
    edtJuros = edit(QStringLiteral("edtJuros"), 130, 28, 90);
    label(QStringLiteral("Nº de Parcelas:"), 10, 60);
    edtParcelas = edit(QStringLiteral("edtParcelas"), 10, 80, 60);
    edtParcelas->SetText(QStringLiteral("01"));
    label(QStringLiteral("Valor Entrada:"), 90, 60);
    edtEntrada = edit(QStringLiteral("edtEntrada"), 90, 80, 100);
    edtEntrada->SetText(QStringLiteral("0,00"));
    label(QStringLiteral("Dias p/ Vencim.:"), 210, 60);
    edtDias = edit(QStringLiteral("edtDias"), 210, 80, 60);
    edtDias->SetText(QStringLiteral("01"));
    label(QStringLiteral("1º Vencimento:"), 290, 60);
    edtVencimento = new TMaskEdit(this);
    edtVencimento->SetName(QStringLiteral("edtVencimento"));
    // The 1 in the middle part of a VCL edit mask keeps the slashes in Text, so TryStrToDate later
    // gets a whole date and not bare digits.
    edtVencimento->SetEditMask(QStringLiteral("!99/99/00;1;_"));
    edtVencimento->SetBounds(290, 80, 90, 24);
    edtVencimento->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), contexto_.Agora));
    cbAVista = new TCheckBox(this);
    cbAVista->SetName(QStringLiteral("cbAVista"));
    cbAVista->SetCaption(QStringLiteral("1ª à vista"));
    cbAVista->SetBounds(400, 82, 120, 20);
    grdParcelas = new TStringGrid(this);
    grdParcelas->SetName(QStringLiteral("grdParcelas"));
    grdParcelas->SetBounds(10, 116, 360, 250);
    grdParcelas->SetColCount(3);
    grdParcelas->SetRowCount(1);
    grdParcelas->SetFixedRows(1);
    grdParcelas->SetCells(0, 0, QStringLiteral("Parcela"));
    grdParcelas->SetCells(1, 0, QStringLiteral("Dt. Vencimento"));
    grdParcelas->SetCells(2, 0,
                          contexto_.Modo == R::TModo::Pagar ? QStringLiteral("VLR_PARCELA") : QStringLiteral("Valor"));
    grdParcelas->SetColWidths(0, 70);
    grdParcelas->SetColWidths(1, 130);
    grdParcelas->SetColWidths(2, 130);
    label(QStringLiteral("Soma das Parcelas"), 10, 376);
    edtSoma = edit(QStringLiteral("edtSoma"), 130, 372);
    edtSoma->SetReadOnly(true);
    label(QStringLiteral("Total Dívida"), 250, 376, 90);
    edtTotalDivida = edit(QStringLiteral("edtTotalDivida"), 340, 372);
    edtTotalDivida->SetReadOnly(true);
    btnGerar = button(QStringLiteral("btnGerar"), QStringLiteral("&Gerar Parcelas"), 380, 116, 170);
    btnAlterar = button(QStringLiteral("btnAlterar"), QStringLiteral("Alterar Venc/Valores"), 380, 156, 170);
    btnSalvar = button(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar Alterações"), 380, 196, 170);
    btnCancelar = button(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar Alterações"), 380, 236, 170);
    btnConfirmar = button(QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"), 380, 336, 170);
    edtTotal->SetText(Dinheiro(liquido));
    edtTotalDivida->SetText(Dinheiro(liquido));
    // Interest starts as net less gross: with bruto 1000 and liquido 1050 the box shows 50,00. For
    // payables it starts at zero.
    edtJuros->SetText(Dinheiro(contexto_.Modo == R::TModo::Pagar ? rtl::Currency() : liquido - bruto));
    edtJuros->OnExit = [this](TObject*) { JurosExit(); };
    edtDias->OnExit = [this](TObject*) { DiasExit(); };
    btnGerar->OnClick = [this](TObject*) { GerarParcelas(); };
    btnAlterar->OnClick = [this](TObject*) { AlterarVencValores(); };
    btnSalvar->OnClick = [this](TObject*) { SalvarAlteracoes(); };
    btnCancelar->OnClick = [this](TObject*) { CancelarAlteracoes(); };
    btnConfirmar->OnClick = [this](TObject*) { Confirmar(); };
    // Has to come after the buttons and the grid exist, because Editando dereferences all of them.
    Editando(false);
    DoCreate();
}

// Rebuilds the total from the gross amount plus the typed interest, so repeated changes never pile
// up: with a gross of 1000, typing 50 gives 1050 and then typing 80 gives 1080. GerarParcelas
// reads the total back from edtTotal, so this text feeds the next plan.
void TcadReparcelamentoF::JurosExit()
{
    if (edtJuros->Text().trimmed().isEmpty()) edtJuros->SetText(QStringLiteral("0,00"));
    const QString total = Dinheiro(CaixaRules::TypedAmount(edtJuros->Text()) + bruto_);
    edtTotal->SetText(total);
    edtTotalDivida->SetText(total);
}

// Counts the first due date from the day in contexto_.Agora and overwrites whatever date the box
// held. The floor drops the time of day: 45000.75 with 30 days gives day 45030. Blank or
// non-numeric text counts as 0 days.
void TcadReparcelamentoF::DiasExit()
{
    const int dias = edtDias->Text().trimmed().toInt();
    edtVencimento->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), std::floor(contexto_.Agora) + dias));
}

// Redraws the grid and the sum from Plano, discarding anything typed in the cells. Row 0 is the
// heading, so instalment i sits in row i + 1 and three instalments need four rows.
void TcadReparcelamentoF::Mostra()
{
    grdParcelas->SetRowCount(Plano.size() + 1);
    for (int i = 0; i < Plano.size(); ++i) {
        grdParcelas->SetCells(0, i + 1, QString::number(Plano[i].Parcela));
        grdParcelas->SetCells(1, i + 1, rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), Plano[i].Vencimento));
        grdParcelas->SetCells(2, i + 1, Dinheiro(Plano[i].Valor));
    }
    edtSoma->SetText(Dinheiro(R::Soma(Plano)));
}

void TcadReparcelamentoF::Editando(bool on)
{
    btnGerar->SetEnabled(!on);
    btnAlterar->SetEnabled(!on);
    btnConfirmar->SetEnabled(!on);
    btnSalvar->SetEnabled(on);
    btnCancelar->SetEnabled(on);
    TGridOptions o = grdParcelas->Options();
    // The cells open for typing only when there is a plan behind them. Only the goEditing bit is
    // touched, so the grid's other options survive the switch.
    grdParcelas->SetOptions(on && !Plano.isEmpty() ? (o | goEditing) : (o & ~goEditing));
    if (on && !Plano.isEmpty()) grdParcelas->SetFocus();
}

void TcadReparcelamentoF::GerarParcelas()
{
    rtl::TDateTime d1 = 0;
    if (!rtl::TryStrToDate(edtVencimento->Text().trimmed(), d1)) {
        MessageDlg(QStringLiteral("Data Inválida!"), mtInformation, {mbOK});
        edtVencimento->SetFocus();
        return;
    }
    // The amounts come from the text of the boxes, as the user sees them. A number of instalments
    // that can't be parsed arrives as 0, and judging it is left to GeraPlano.
    const R::TPlano p = R::GeraPlano(
        {CaixaRules::TypedAmount(edtTotal->Text()), CaixaRules::TypedAmount(edtEntrada->Text()),
         edtParcelas->Text().trimmed().toInt(), d1, std::floor(contexto_.Agora), cbAVista->Checked(), referencias_});
    // A refusal comes back as text in Erro, with Campo telling which box to focus. Plano and the
    // grid keep the previous plan.
    if (!p.Erro.isEmpty()) {
        MessageDlg(p.Erro, mtInformation, {mbOK});
        (p.Campo == R::TCampo::Entrada ? edtEntrada : edtParcelas)->SetFocus();
        return;
    }
    Plano = p.Linhas;
    Mostra();
}

void TcadReparcelamentoF::AlterarVencValores() { Editando(true); }

// Works on a copy, so a refused edit leaves Plano as it was and Cancelar can still restore it. The
// instalment numbers in column 0 are not read back.
void TcadReparcelamentoF::SalvarAlteracoes()
{
    QList<R::TParcelaPlano> editado = Plano;
    for (int i = 0; i < editado.size(); ++i) {
        rtl::TDateTime d = 0;
        // A date that doesn't parse, such as 31/02/2025, leaves the row's earlier due date in
        // place, and Mostra puts that date back in the cell after a successful save.
        if (rtl::TryStrToDate(grdParcelas->Cells(1, i + 1).trimmed(), d)) editado[i].Vencimento = d;
        editado[i].Valor = CaixaRules::TypedAmount(grdParcelas->Cells(2, i + 1));
    }
    // Shown before the check, so that after a refusal the user can compare the new sum with the
    // total. The early return below keeps the grid in editing mode.
    edtSoma->SetText(Dinheiro(R::Soma(editado)));
    const QString erro = R::ConfereSoma(editado, CaixaRules::TypedAmount(edtTotal->Text()));
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtInformation, {mbOK});
        grdParcelas->SetFocus();
        return;
    }
    Plano = editado;
    Mostra();
    Editando(false);
}

void TcadReparcelamentoF::CancelarAlteracoes()
{
    // Leaves editing mode first, as GerarParcelas may stop at a message. Plano can be empty here
    // because editing mode can be entered without a plan; one is then generated from the boxes.
    Editando(false);
    if (Plano.isEmpty()) GerarParcelas();
    else Mostra();
}

void TcadReparcelamentoF::Confirmar()
{
    if (Plano.isEmpty()) {
        MessageDlg(QStringLiteral("Favor Gerar Parcelas!"), mtInformation, {mbOK});
        btnGerar->SetFocus();
        return;
    }
    // Either kind of exception ends in a message and an early return, so the dialog stays open and
    // Confirmado stays false.
    try {
        Numero = R::Confirma(*db_, contexto_, antigas_, Plano);
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtInformation, {mbOK});
        return;
    }
    // Reached only when Confirma returned normally, so for the caller Confirmado and mrOk go with
    // a valid Numero.
    Confirmado = true;
    MessageDlg(QStringLiteral("Reparcelamento efetuado com sucesso!"), mtInformation, {mbOK});
    SetModalResult(mrOk);
}
