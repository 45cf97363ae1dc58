// The payables console's entries on settled instalments and their papers: "Alterar Data Baixa",
// "&Imprimir Recibo" and "Desfazer Recibo", "Re&parcelamento" and "Desfa&zer Reparcelamento",
// "&Ver Cadastro" and "* Visualizar Cheques *". The landed dialogs write what they always wrote;
// the receipt number and the audit marks go through AlteraPagarRules.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "finance/cadAlteraDataBancoU.h"
#include "finance/cadReciboU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/cadChequesU.h"
#include "finance/payables/AlteraPagarRules.h"
#include "finance/payables/ReciboPagarRules.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/receivables/ReparcelamentoRules.h"
#include "finance/receivables/cadReparcelamentoU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

namespace A = AlteraPagarRules;
namespace P = ReciboPagarRules;
namespace RP = ReparcelamentoRules;

namespace {

// Clears the authorising user when the action's scope ends, so an authorisation given for one
// action does not carry into the next. It is declared before the rights check, which makes a
// refusal, a cancelled dialog and an exception all pass through it.
struct TFimDaAcao {
    ~TFimDaAcao()
    {
        if (dadosF) dadosF->AuthorisingUserCode = -1;
    }
};

// Reads a field of the current record and gives 0 both when the query lacks the field and when it
// is null. Callers therefore test for a code with "> 0" and need no null check of their own.
int Inteiro(TQuery* q, const char* field)
{
    TField* f = q->FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// Same contract as Inteiro for text: a missing or null field comes back as an empty string.
QString Texto(TQuery* q, const char* field)
{
    TField* f = q->FindField(QLatin1String(field));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Takes a column of the company record, or an empty string when the data module, its company query
// or the column is not there.
QString Empresa(const char* field)
{
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

QString Login() { return dadosF ? dadosF->UserLogin : QString(); }

} // namespace

// Compares the payment's date in the database before and after the dialog, and writes the audit
// mark only when the two differ. A dialog closed without a change leaves no mark, though the
// listing is refreshed either way.
void TcadConsultaPagarF::AlterarDataBaixa()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int pgto = Inteiro(qryReceber, "PGTO_CODIGO");
    // An instalment without a payment reads as 0 here, so there is no date to alter.
    if (pgto <= 0) return;
    TFimDaAcao fim;
    if (!Direito(QStringLiteral("EXCLUIR_PAGAR"), QStringLiteral("ALTERAR DATA BAIXA PAGAR"))) return;
    // A lambda because the same query must run twice. MAX reduces the instalments that share the
    // payment to one comparable value.
    auto pagoEm = [&] {
        return db_->QueryValue(QStringLiteral("SELECT MAX(DT_PAGAMENTO) FROM PARCELAS_PAGAR WHERE PGTO_CODIGO = ?"),
                               {pgto});
    };
    const QVariant antes = pagoEm();
    TcadAlteraDataBancoF d(this, nullptr, dadosF);
    d.PayablesMode = true;
    d.SettlementCode = pgto;
    d.UseDateTime();
    d.ShowModal();
    // The dialog moved the payment: who authorised it is written on its instalments.
    if (pagoEm() != antes) A::Audita(*db_, Operador(), Login(), MoneyRows::TPayables::Payment, pgto);
    Filtrar();
}

// The name and document come from the current row, while the reference text and the amount come
// from the whole selection. The receipt form is filled and driven from here without being shown by
// this method: its button handler is called directly, and its fields then tell whether a number
// has to be stored.
void TcadConsultaPagarF::ImprimirRecibo()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    TcadReciboF g(this, db_);
    const int atual = Inteiro(qryReceber, "NR_RECIBO");
    // A reprint keeps its number.
    if (atual > 0) g.ReceiptNumber = atual;
    const QString nome = Texto(qryReceber, "NOME_RAZAO");
    g.suiComboBox1->SetText(nome);
    // Today is only the proposed date. Cancelling the question leaves before the form is filled
    // and before any number is stored.
    QString texto = rtl::DateToStr(rtl::Date());
    if (!InputQuery(QStringLiteral("Recibo"), QStringLiteral("Data Recibo"), texto)) return;
    const rtl::TDateTime dia = rtl::StrToDate(texto.trimmed());
    const QString documento = Texto(qryReceber, "CPF_CNPJ");
    g.SetDocumentKind(P::DocumentoCnpj(documento));
    // The second box holds the business's own state registration.
    g.Label4->SetCaption(QStringLiteral("I.E.:"));
    g.MaskEdit1->SetText(FuncoesU::OnlyDigits(documento));
    // Copied back from MaskEdit1 instead of from the digits, so this box shows the document as the
    // mask holds it.
    g.suiEdit1->SetText(g.MaskEdit1->Text());
    g.suiEdit2->SetText(Empresa("IE"));
    g.Localidade(dia);
    const std::vector<int> rows = Selecao();
    // The two lists run in parallel over the selection: parcelas holds what is read from the
    // database for the receipt's text, linhas identifies the rows that get the number afterwards.
    QList<P::TParcela> parcelas;
    QList<PagarDesfazerRules::TLinha> linhas;
    for (int rec : rows) {
        linhas << Linha(rec);
        parcelas << P::Le(*db_, linhas.last().Chave);
    }
    const P::TConsole r = P::Console(parcelas);
    g.suiEdit4->SetText(r.Referente);
    g.suiEdit3->SetText(r.Valor);
    // A row without a creditor name belongs to an employee's account, so the employee's name is
    // used.
    g.suiEdit7->SetText(!nome.isEmpty() ? nome : Texto(qryReceber, "NM_FUNCIONARIO"));
    for (TControl* c :
         std::initializer_list<TControl*>{g.suiComboBox1, g.suiEdit1, g.suiEdit2, g.suiEdit4, g.suiEdit3, g.suiEdit5,
                                          g.suiEdit6, g.suiEdit8, g.suiEdit9, g.suiEdit10, g.suiMemo1})
        c->SetEnabled(false);
    // The cheques are looked up through the payment of the last selected instalment, and only when
    // that instalment is settled.
    if (!parcelas.isEmpty() && !parcelas.last().Aberta && parcelas.last().PgtoCodigo > 0) {
        const QList<ChequesRules::TCheque> cheques = P::ChequesDoPagamento(*db_, parcelas.last().PgtoCodigo);
        if (!cheques.isEmpty()) g.MemoCheques->Lines().SetText(P::Cheques(*db_, cheques).join(u'\n'));
    }
    g.IssuedByCompany = true;
    // The form keeps its own company code when the row has none.
    if (const int empresa = Inteiro(qryReceber, "CD_EMPRESA"); empresa > 0) g.CompanyCode = empresa;
    g.suiButton3Click(nullptr);
    // Only a receipt that reached the preview keeps its number on the instalments.
    if (g.Previewed && g.ReceiptNumber > 0) {
        try {
            // A failure here is only reported, since the preview has already been shown; the
            // listing is refreshed all the same.
            A::GravaRecibo(*db_, linhas, g.ReceiptNumber);
        } catch (const rtl::Exception& e) {
            MessageDlg(e.Message(), mtInformation, {mbOK});
        }
    }
    Filtrar();
}

// Removes the number by storing 0 through the same routine that stores it when printing. The
// operator is passed only in this direction.
void TcadConsultaPagarF::DesfazerRecibo()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    TFimDaAcao fim;
    if (!Direito(QStringLiteral("EXCLUIR_PAGAR"), QStringLiteral("DESFAZER RECIBO PAGAR"))) return;
    if (MessageDlg(QStringLiteral("Tem certeza que desfazer o recibo?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QList<PagarDesfazerRules::TLinha> linhas;
    // Rows without a receipt are left out: with 15, null and 0 selected, only the first is
    // written, because a null converts to 0.
    for (int rec : Selecao())
        if (qryReceber->RecordValue(rec, qryReceber->FieldByName(QStringLiteral("NR_RECIBO"))).toInt() > 0)
            linhas << Linha(rec);
    const PagarDesfazerRules::TOperador op = Operador();
    try {
        A::GravaRecibo(*db_, linhas, 0, &op);
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    Filtrar();
}

// Passes the selected open instalments to the renegotiation dialog, then audits the result under
// the number the dialog reports.
void TcadConsultaPagarF::Reparcelar()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    TFimDaAcao fim;
    if (!Direito(QStringLiteral("EXCLUIR_PAGAR"), QStringLiteral("REPARCELAR PAGAR"))) return;
    QList<ReceberDesfazerRules::TLinhaVista> antigas;
    QStringList refs;
    for (int rec : Selecao()) {
        const PagarDesfazerRules::TLinha l = Linha(rec);
        antigas << ReceberDesfazerRules::TLinhaVista{l.Chave, l.Paga, l.Excluida};
        refs << qryReceber->RecordValue(rec, qryReceber->FieldByName(QStringLiteral("NF"))).toString();
    }
    // One settled or deleted row refuses the whole selection; nothing is renegotiated in part.
    for (const ReceberDesfazerRules::TLinhaVista& v : antigas)
        if (v.Baixada || v.Excluida) {
            MessageDlg(QString::fromUtf8(RP::kSomenteAbertas), mtInformation, {mbOK});
            return;
        }
    // The "Selecionados:" sum of the selection, at rate 1 without a currency.
    Soma();
    // The amount is read back from the box that Soma fills, so Soma has to run first or an older
    // selection's total would be used.
    const rtl::Currency soma = CaixaRules::TypedAmount(suiEdit6->Text());
    RP::TContexto c;
    c.Modo = RP::TModo::Pagar;
    c.Usuario = dadosF ? dadosF->UserCode : 0;
    // Creditor, department, sector and currency are taken from the current row and stand for the
    // whole selection.
    c.CodCliente = Inteiro(qryReceber, "COD_CLIENTE");
    c.CodDepartamento = Inteiro(qryReceber, "COD_DEPARTAMENTO");
    c.CodSetor = Inteiro(qryReceber, "COD_SETOR");
    c.MoedaId = Inteiro(qryReceber, "MOEDA_ID");
    c.Agora = rtl::Now();
    TcadReparcelamentoF d(this, db_, c, antigas, refs, soma, soma);
    d.ShowModal();
    // Without confirmation there is no number to audit and the listing is left as it was.
    if (!d.Confirmado) return;
    A::Audita(*db_, Operador(), Login(), MoneyRows::TPayables::Renegotiation, d.Numero);
    Filtrar();
}

// Undoes the renegotiation the current instalment belongs to. The keys of the replaced rows are
// collected first, the undo runs next, and the audit marks are written only once it has succeeded.
void TcadConsultaPagarF::DesfazerReparcelamento()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    TFimDaAcao fim;
    if (!Direito(QStringLiteral("EXCLUIR_PAGAR"), QStringLiteral("DESFAZER REPARCELAMENTO PAGAR"))) return;
    const int chave = Inteiro(qryReceber, "CD_CONTASPAGAR");
    // Read from the table by key, not from the listing. Null means the instalment was never
    // renegotiated, invalid that no value came back.
    const QVariant numero =
        db_->QueryValue(QStringLiteral("SELECT REPARCELAMENTO FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?"), {chave});
    if (numero.isNull() || !numero.isValid()) {
        MessageDlg(A::kSemReparcelamento, mtInformation, {mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja desfazer reparcelamento?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    // The replaced rows, which come back: who authorised it is written on them.
    QVariantList voltam;
    {
        // Collected before the undo, while the number and STATUS still pick out these rows. The
        // inner block ends the query before the undo starts.
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral(
            "SELECT CD_CONTASPAGAR FROM PARCELAS_PAGAR WHERE REPARCELAMENTO = :pNumero AND STATUS IS NOT NULL"));
        q.ParamByName(QStringLiteral("pNumero")).SetAsInteger(numero.toInt());
        q.Open();
        for (; !q.Eof(); q.Next()) voltam << q.Fields(0)->AsInteger();
    }
    try {
        // False means there was nothing to undo although a number was read above, so the listing
        // is refreshed to show the present state.
        if (!RP::Desfaz(*db_, RP::TModo::Pagar, chave)) {
            MessageDlg(A::kSemReparcelamento, mtInformation, {mbOK});
            Filtrar();
            return;
        }
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    for (const QVariant& k : voltam) A::Audita(*db_, Operador(), Login(), MoneyRows::TPayables::Instalment, k.toInt());
    Filtrar();
}

// Opens the creditor's record for the current row. The code is set on the shared data module as
// well as on the form, and the listing is not refreshed on return.
void TcadConsultaPagarF::VerCadastro()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int cliente = Inteiro(qryReceber, "COD_CLIENTE");
    TCadClientesF form(nullptr, db_);
    if (dadosF) dadosF->CustomerToEdit = cliente;
    form.CustomerToEdit = cliente;
    form.ShowModal();
}

// Opens the cheque window limited to the current row's payment; an instalment without a payment
// opens nothing.
void TcadConsultaPagarF::VisualizarCheques()
{
    if (!qryReceber->Active() || qryReceber->IsEmpty()) return;
    const int pgto = Inteiro(qryReceber, "PGTO_CODIGO");
    if (pgto <= 0) return;
    TcadChequesF form(nullptr, db_);
    form.PaymentCodeFilter = pgto;
    form.ShowModal();
}
