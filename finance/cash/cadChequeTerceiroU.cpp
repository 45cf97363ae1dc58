/*
 * Lets the user pick a received cheque to pass on, and hands it to the caller through the cached
 * list in Pending. Reopen rebuilds the query when the form shows, when either search field changes
 * and after a cheque is registered. OK, a double click or Enter all lead to suiButton3Click, which
 * copies the current row, ties it to the caller's document, sets Chosen and closes. The caller
 * must therefore fill Pending, Document, the recipient and the purpose flags before a cheque is
 * chosen. The choice itself changes only that list, not the database.
 */
#include "finance/cash/cadChequeTerceiroU.h"

#include "core/DadosU.h"
#include "finance/cash/cadChequesRecebidosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>

#include <cmath>

namespace cadChequeTerceiroU {

// Offers only cheques that are uncleared, without a status, not passed to a customer and not the
// company's own; a null SN_EMPRESA counts as not its own. The inner joins also drop cheques whose
// bank or customer is missing. Each flag adds a condition with its own parameter, so the caller
// must set exactly the parameters it asked for. The number is matched as text from its start: 12
// finds 12, 120 and 1234.
QString ListStatement(bool numero, bool emitente)
{
    QString s = QStringLiteral(
        "SELECT c.*, b.BANCO, cl.NOME_RAZAO AS CLIENTE FROM CHEQUES c "
        "JOIN BANCOS b ON b.COD_BANCO = c.COD_BANCO JOIN CLIENTES cl ON cl.COD_CLIENTE = c.COD_CLIENTE "
        "WHERE COALESCE(c.SN_EMPRESA, 'N') <> 'S' "
        "AND (c.DS_REPASSADO IS NULL OR c.DS_REPASSADO = '' OR c.DS_REPASSADO = 'REPASSADO') "
        "AND c.SN_COMPENSADO = 'N' AND (c.STATUS IS NULL OR c.STATUS = '') AND c.COD_CLIENTE_REPASSADO IS NULL");
    if (numero) s += QStringLiteral(" AND CAST(c.NR_CHEQUE AS VARCHAR(20)) STARTING WITH :pNumero");
    if (emitente) s += QStringLiteral(" AND cl.NOME_RAZAO LIKE :pEmitente");
    return s;
}

} // namespace cadChequeTerceiroU

// Without a database argument the form uses the shared data module's; if that is absent too, db_
// stays null and Reopen does nothing.
TcadChequeTerceiroF::TcadChequeTerceiroF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadChequeTerceiroF"));
    SetCaption(QStringLiteral("Cheques de Terceiro"));
    SetClientSize(760, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    qryChequesTerceiros = new TQuery(db_);
    dsCheques = new TDataSource(qryChequesTerceiros);

    lblSelecione = new TLabel(this);
    lblSelecione->SetCaption(QStringLiteral("Selecione um cheque"));
    lblSelecione->SetBounds(10, 8, 200, 20);
    lblSelecione->Font().SetBold(true);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&Lançar Chq.Terceiro"));
    suiButton1->SetBounds(600, 6, 150, 26);
    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Localizar cheque pelo nº"));
    l1->SetBounds(10, 36, 170, 18);
    suiMaskEdit10 = new TMaskEdit(this);
    suiMaskEdit10->SetName(QStringLiteral("suiMaskEdit10"));
    suiMaskEdit10->SetBounds(10, 54, 170, 24);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Emitente:"));
    l2->SetBounds(190, 36, 100, 18);
    suiMaskEdit1 = new TMaskEdit(this);
    suiMaskEdit1->SetName(QStringLiteral("suiMaskEdit1"));
    suiMaskEdit1->SetBounds(190, 54, 360, 24);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 86, 740, 290);
    suiDBGrid1->SetDataSource(dsCheques);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(QStringLiteral("NR_CHEQUE"), QStringLiteral("Nº Cheque"), 80);
    suiDBGrid1->AddColumn(QStringLiteral("DT_PREDATADO"), QStringLiteral("Data Predatado"), 100);
    suiDBGrid1->AddColumn(QStringLiteral("VL_CHEQUE"), QStringLiteral("Valor"), 90);
    suiDBGrid1->AddColumn(QStringLiteral("BANCO"), QStringLiteral("Banco"), 140);
    suiDBGrid1->AddColumn(QStringLiteral("CLIENTE"), QStringLiteral("Emitente Cheque"), 170);
    suiDBGrid1->AddColumn(QStringLiteral("TITULAR"), QStringLiteral("Titular"), 140);
    suiButton3 = new TButton(this);
    suiButton3->SetName(QStringLiteral("suiButton3"));
    suiButton3->SetCaption(QStringLiteral("&OK"));
    suiButton3->SetBounds(650, 386, 100, 26);

    suiMaskEdit10->OnChange = [this](TObject*) { Reopen(); };
    suiMaskEdit1->OnChange = [this](TObject*) { Reopen(); };
    suiMaskEdit10->OnKeyPress = [](TObject*, QChar& key) {
        // Character 8 is Backspace, which must pass for the field to stay editable; clearing the
        // key discards anything else that is not a digit.
        if (!key.isDigit() && key != QChar(8)) key = QChar();
    };
    suiDBGrid1->OnDblClick = [this](TObject*) { suiButton3Click(); };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            // Zeroing the key marks it as handled, so the grid does not act on Enter as well.
            k = 0;
            suiButton3Click();
        } else if (k == VK_ESCAPE) {
            k = 0;
            if (suiMaskEdit1->CanFocus()) suiMaskEdit1->SetFocus();
        }
    };
    suiButton3->OnClick = [this](TObject*) { suiButton3Click(); };
    // Held as a replaceable function, which is why the button tests it before calling. Clock is
    // read when the dialog opens, so a value set after construction still counts.
    RegisterReceived = [this] {
        TcadChequesRecebidosF f(nullptr, db_);
        f.Mode = QStringLiteral("MANUAL");
        f.Clock = Clock;
        f.InsertManual();
        f.ShowModal();
    };
    suiButton1->OnClick = [this](TObject*) {
        if (RegisterReceived) RegisterReceived();
        // Runs the query again so that a cheque just registered can appear, provided it meets the
        // current search.
        Reopen();
    };
    OnShow = [this](TObject*) {
        Reopen();
        if (suiMaskEdit10->CanFocus()) suiMaskEdit10->SetFocus();
    };
}

void TcadChequeTerceiroF::Reopen()
{
    if (!db_) return;
    const QString numero = suiMaskEdit10->Text().trimmed(), emitente = suiMaskEdit1->Text().trimmed();
    // The query is closed before its text changes, since the set of parameters depends on which
    // fields are filled.
    qryChequesTerceiros->Close();
    qryChequesTerceiros->SQL.SetText(cadChequeTerceiroU::ListStatement(!numero.isEmpty(), !emitente.isEmpty()));
    if (!numero.isEmpty()) qryChequesTerceiros->ParamByName(QStringLiteral("pNumero")).SetValue(numero);
    // The percent signs match the typed text anywhere in the name, while the number search is tied
    // to the start.
    if (!emitente.isEmpty())
        qryChequesTerceiros->ParamByName(QStringLiteral("pEmitente"))
            .SetValue(QLatin1Char('%') + emitente + QLatin1Char('%'));
    qryChequesTerceiros->Open();
}

void TcadChequeTerceiroF::suiButton3Click()
{
    TQuery* q = qryChequesTerceiros;
    // With no row to take or no list to receive it, the form just closes and leaves Chosen as it
    // was.
    if (!q->Active() || q->IsEmpty() || !Pending) {
        Close();
        return;
    }
    // Keeps a null column apart from a stored 0, so optional links stay empty in the copy.
    auto opt = [q](const char* name) -> std::optional<int> {
        TField* f = q->FieldByName(QString::fromLatin1(name));
        if (f->IsNull()) return std::nullopt;
        return f->AsInteger();
    };
    auto text = [q](const char* name) { return q->FieldByName(QString::fromLatin1(name))->AsString().trimmed(); };
    ChequesRules::TCheque c;
    c.NrSeq = q->FieldByName(QStringLiteral("NR_SEQ"))->AsInteger();
    c.NrCheque = q->FieldByName(QStringLiteral("NR_CHEQUE"))->AsInteger();
    c.CodBanco = opt("COD_BANCO");
    // The value arrives as floating point; rounding to four decimals removes the binary residue
    // before it is kept as money.
    c.Valor = rtl::RoundDecimals(rtl::Currency(q->FieldByName(QStringLiteral("VL_CHEQUE"))->AsFloat()), 4);
    c.Emissao = q->FieldByName(QStringLiteral("DT_EMISSAO"))->AsDateTime();
    c.Predatado = q->FieldByName(QStringLiteral("DT_PREDATADO"))->AsDateTime();
    c.Cidade = text("CIDADE");
    c.Titular = text("TITULAR");
    c.CpfCnpj = text("CHEQ_CPF_CNPJ");
    c.Agencia = text("CHEQ_AGENCIA");
    c.DigitoA = text("CHEQ_DIGITO_A");
    c.Conta = text("CHEQ_CONTA");
    c.DigitoC = text("CHEQ_DIGITO_C");
    c.CodCliente = opt("COD_CLIENTE");
    c.CodContasEmpresa = opt("COD_CONTAS_EMPRESA");
    c.CodDepartamento = opt("COD_DEPARTAMENTO").value_or(0);
    // A null department becomes 0 but a null group becomes -3; the two defaults are not
    // interchangeable.
    c.CodSetor = opt("COD_SETOR").value_or(-3);
    c.SnEmpresa = QStringLiteral("N");
    c.EmMaos = true;
    c.DsRepassado = RecipientName.left(60);
    // A negative RecipientCustomer means no customer, leaving the link empty; 0 is stored as a
    // real code.
    if (RecipientCustomer >= 0) c.CodClienteRepassado = RecipientCustomer;
    // The purposes exclude one another and are tested in this order: if both flags are set, the
    // payable wins and SeqVales is not filled.
    if (ForPayablePayment) {
        c.CodFuncionario = Document.Funcionario;
        c.CdContasPagar = Document.CdContasPagar;
        c.PgtoCodigo = Document.PgtoCodigo;
        c.Parcela = Document.Parcela;
    } else if (ForAdvance) {
        c.SeqVales = Document.SeqVales;
        c.CodFuncionario = Document.Funcionario;
    } else {
        // Change given to the paying customer, counted by the settlement through its receivable.
        c.ChequeTroco = true;
        c.RecCodigo = Document.RecCodigo;
        c.Parcela = Document.Parcela;
    }
    // The same cheque chosen again edits its cached row.
    int found = -1;
    // Both sequence and number must match. Choosing the same cheque twice leaves one row, replaced
    // whole, so it carries the recipient and document of the latest choice.
    for (int i = 0; i < Pending->Rows.size(); ++i)
        if (Pending->Rows[i].NrSeq == c.NrSeq && Pending->Rows[i].NrCheque == c.NrCheque) found = i;
    if (found >= 0) Pending->Rows[found] = c;
    else Pending->Rows << c;
    // Set before closing, so the caller can tell a choice from a plain close.
    Chosen = true;
    Close();
}
